#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "device.h"

class Action;
class Engine;
class ParamCore;

namespace kit
{

// The flow a terminal's answer to a save request shares with the others: it watches the devices
// whose parameters it has asked for, bounds the wait with a timer, hands its list to the parent
// terminal's messager once and deletes itself. The terminal's subclass names the parameters,
// marks their arrivals and builds the list.
class ConfigCollector : public QObject
{
    Q_OBJECT
public:
    ConfigCollector(Engine* engine, QObject* parent);

    bool isSent() const { return m_bSent; }

protected:
    // Arrivals from the device go to the subclass's slot until the list is sent.
    template <typename Receiver>
    void watch(Device* device, void (Receiver::*slot)(int, int, int, const ParamCore*))
    {
        if (!device)
            return;
        connect(device, &Device::signalParamHasRead, static_cast<Receiver*>(this), slot, Qt::UniqueConnection);
        if (!m_watched.contains(device))
            m_watched << device;
    }

    // The single-shot timer that bounds the wait; a child, made on first use.
    template <typename Receiver>
    QTimer* bound(void (Receiver::*slot)())
    {
        QTimer* timer = makeBound();
        connect(timer, &QTimer::timeout, static_cast<Receiver*>(this), slot, Qt::UniqueConnection);
        return timer;
    }

    // The bound's interval; 0 before it is made.
    int boundMs() const { return m_pBound ? m_pBound->interval() : 0; }

    // Sends the list once, as the answer about the engine it was asked about (also when that
    // host has been deleted since, so that it never counts toward another host's save): later
    // arrivals and a late time-out find the answer gone. `missing` names what did not answer in
    // time, `values` counts the node's values the list holds (-1: every action is one). Without
    // a messager to take the actions over they are freed.
    void finish(const QList<Action*>& list, const QStringList& missing = QStringList(), int values = -1);

    QPointer<Engine> m_pEngine; // a host deleted during the save takes it
    Engine* const m_pAsked;     // names the request the answer belongs to; never used
    bool m_bSent = false;

private:
    QTimer* makeBound();

    QList<QPointer<Device>> m_watched;
    QTimer* m_pBound = nullptr;
};

} // namespace kit
