#pragma once

#include <QObject>
#include <QPointer>

namespace zorau
{

class ZorAuPlugin;

// A deferred call of a ZorAuPlugin member with two integers, served by exactly one single-shot
// timer. It is a child of its terminal, so a terminal that goes away takes its pending calls
// (and their timers) with it.
class Functor : public QObject
{
    Q_OBJECT
public:
    typedef void (ZorAuPlugin::*Member)(int, int);

    Functor(ZorAuPlugin* target, Member member, int first, int second);

    int first() const { return m_iFirst; }
    int second() const { return m_iSecond; }
    Member member() const { return m_pMember; }

public slots:
    // Calls the member once, then schedules its own deletion.
    void singleSlot();

private:
    QPointer<ZorAuPlugin> m_pTarget;
    int m_iFirst;
    int m_iSecond;
    Member m_pMember;
    bool m_bDone = false;
};

} // namespace zorau
