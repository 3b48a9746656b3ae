#pragma once

#include "devicedb.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include "configcollector.h"

class Action;
class Engine;
class ParamCore;

namespace zorau
{

// The ZOR-AU terminal's share of a saved configuration: the enabled state of the three network
// interfaces of every AU board, each board followed by its network "write". Reads the values,
// waits for every interface device found to report once, sends the list through the parent
// terminal's messager and deletes itself.
class SaveConfig : public kit::ConfigCollector
{
    Q_OBJECT
public:
    static const int InterfaceTags[3];

    SaveConfig(Engine* engine, QObject* parent);

    void requestSave();
    QList<Action*> createConfig();

    quint16 boardMask() const { return m_boardMask; }

    // How long a save waits for a new answer before it sends what it has (ms).
    static int timeoutMs() { return s_timeoutMs; }
    static void setTimeoutMs(int ms) { s_timeoutMs = ms; }
    // The database to read; the engine's unless set.
    void setDeviceDb(DeviceDb* db) { m_pDb = db; }

public slots:
    void paramHasRead(int, int, int, const ParamCore*);
    // The answers are overdue: the list goes out without the interfaces that did not report.
    void timeOut();

private slots:
    void deviceAboutToGo(QString sDevName);

private:
    void finishIfComplete();
    static int valueCount(const QList<Action*>& list);

    DeviceDb* deviceDb() const;

    QPointer<DeviceDb> m_pDb;
    quint16 m_answerMask21 = 0;
    quint16 m_answerMask25 = 0;
    quint16 m_answerMask26 = 0;
    quint16 m_boardMask = 0;
    QSet<QString> m_expected; // interface devices that have not reported yet
    QSet<QString> m_gone;     // devices removed since the request (still listed while they go)

    static int s_timeoutMs;
};

} // namespace zorau
