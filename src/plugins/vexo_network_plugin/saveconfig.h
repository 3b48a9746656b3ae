#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "configcollector.h"

class Action;
class Engine;
class ParamCore;

namespace net
{

// One answer to a save request: reads the settings of every net_iface device of the node and,
// once each has answered, hands the action list to the page's messager and deletes itself.
class SaveConfig : public kit::ConfigCollector
{
    Q_OBJECT
public:
    // Every one of the thirteen settings has answered.
    static const quint16 FULL_MASK = 0x1FFF;

    SaveConfig(Engine* engine, QObject* parent);
    ~SaveConfig() override;

    void requestSave();
    QList<Action*> createConfig();
    void appendClearParam(QString ifaceName, QString paramName, QList<Action*>& list);

    const QMap<int, quint16>& answerMasks() const { return m_mapMasks; }

    // How long a save waits for a new answer before it sends what it has (ms).
    static int timeoutMs() { return s_timeoutMs; }
    static void setTimeoutMs(int ms) { s_timeoutMs = ms; }

public slots:
    void paramHasRead(int, int, int, const ParamCore* pcore);
    // The answers are overdue: the list goes out with the settings that did answer.
    void timeOut();

    // What the last list left out, and why; named in the save's question.
    const QStringList& leftOut() const { return m_leftOut; }

private:
    bool complete() const;
    void sendComplete();

    QMap<int, quint16> m_mapMasks;
    // After the time-out: settings that have not answered are left out of the list.
    bool m_bPartial = false;
    int m_iArrived = 0; // settings that answered since the request
    QStringList m_leftOut;

    static int s_timeoutMs;
};

} // namespace net
