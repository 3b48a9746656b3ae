#pragma once

#include "kernel_global.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class Action;
class DeviceDb;
class Engine;
class Param;
class ParamCore;
class QTimer;
class WriteItem;

// Applies templates and profiles to the devices of open connections: a template at once to one
// device, a profile connection by connection in up to four steps (destroy devices, create
// devices, read what the conditions test, write), each wait bounded by a timer.
class VEXO_KERNEL_EXPORT ActionBox : public QObject
{
    Q_OBJECT
public:
    // Tag lists longer than this are refused: every number of a list is a device to write.
    static const int MaxTagListSize = 4096;
    static const int DefaultWaitInterval = 5000;

    explicit ActionBox(QObject* parent = nullptr);
    ~ActionBox() override;

    // Filled by the caller before evaluateProfile(); the run deletes the actions at its end.
    QList<Action*> m_actions;
    // Node keys of the connections to run the profile on, in order; the run removes each key
    // when it is done with it.
    QList<int> m_engineKeys;

    bool evaluateTemplate(QList<Action*>& actions, int engineKey, const QString& deviceName);
    void evaluateProfile();

    // Writes the actions as a profile file in CP1251; false (and a log line) when the file
    // could not be written. The actions stay the caller's.
    static bool createTemplate(const QString& file, const QList<Action*>& actions);

    static QList<int> splitTagCond(const QString& list);
    static bool checkDevTagCond(int tag, const QString& list);
    static bool checkDevTagCond(int btag, int tag, const QString& btagList, const QString& tagList);
    static bool checkPrmValueCond(const QString& value, const QString& pattern);
    static bool writeParam(DeviceDb* db, const QString& deviceName, const Action* action);
    static bool writeParam(DeviceDb* db, const Action* action);

    static QList<Action*> executableActionList(QList<Action*>& actions);
    static QList<Action*> cActionList(QList<Action*>& actions);
    static QList<Action*> dActionList(QList<Action*>& actions);
    static QList<Action*> prmValueActionList(QList<Action*>& actions);

    // ASCIIZ values: the text of a value is the CP1251 reading of the device's bytes.
    static QByteArray asciizBytes(const QString& value);
    static QString asciizText(const QByteArray& bytes);

    // The wait of each step (5000 ms unless set).
    void setWaitInterval(int ms);
    int waitInterval() const;
    bool isWaiting() const;
    int stage() const { return m_iStage; }

signals:
    void signalEvaluateProfileFinish();
    void signalCheckProfile(int iIndex, bool bOk);

public slots:
    void deviceAppend(QString sClassName, int iTag, int iBaseTag);
    void deviceDelete(QString sDevName);
    void paramHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void timeout();

private slots:
    void readDeviceDestroyed(QObject* device);
    void queriesSent();
    void socketBytesWritten();
    void protocolProgress(int kind);
    void uploadEnded(QString fileName, bool confirmed);

private:
    enum Stage {
        StageStart = 0,
        StageCreate = 1,
        StageDestroy = 2,
        StageRead = 3,
        StageTimedOut = 4,
        StageSend = 5 // final writes queued, waiting for them to leave
    };

    bool funcDestroyDev(QList<Action*>& actions, DeviceDb* db);
    bool funcCreateDev(QList<Action*>& actions, DeviceDb* db);
    void funcReadParam(QList<Action*>& actions, DeviceDb* db);
    bool funcMain(QList<Action*>& actions, DeviceDb* db);
    // The final writes have left: no written device holds a write item and the connection has
    // handed every block to its socket.
    bool writesSent();
    // What the final writes still have to do: one for each queued write item, one more for
    // each whose parameter still waits for its code, and one more while that code's request has
    // not left. It falls as the requests leave, as the node answers and as the items leave.
    int ownWritesLeft() const;
    // The write queues of the devices this run has written to.
    QList<const QList<WriteItem*>*> ownWriteQueues() const;
    // Some of those items have their codes: only the socket holds them back.
    bool ownWritesWaitForSocket() const;
    // Some of those items wait for codes whose request has left for the node (left), or has not
    // yet left it.
    bool ownCodeRequestsAt(bool left) const;

    void startWait();
    void stopWait();
    void dropConnections();
    // Ends the current connection; false when this object was deleted by a receiver.
    bool endConnection(bool ok);
    void finish();

    int m_iStage;
    int m_iDeleteCount;
    int m_iAppendCount;
    int m_iReadCount;
    int m_iEngineIndex;
    QTimer* m_pTimer;
    bool m_bFinished;
    bool m_bChecked; // the actions were checked for refusals
    bool m_bRefused; // an action is refused: every connection fails without a write

    // The connection being run, and what its waiting step listens to.
    QPointer<Engine> m_pEngine;
    QPointer<DeviceDb> m_pDb;
    QList<QPointer<QObject>> m_readDevices;
    // Devices the final writes went to.
    QStringList m_writtenDevices;
    // The stage's own progress within the current window: one of its answers came, or its own
    // bytes left (a streaming file, the tail of its writes). The engine's ticks are no progress.
    bool m_bStepProgress = false;
    int m_iOwnWritesLeft = 0;
    // Once every item of the final writes is in the socket: the stream's sent count then, which
    // the node's side must have taken (-1 before), and the taken count at the last look.
    qint64 m_iSendTarget = -1;
    qint64 m_iTakenSeen = 0;
    // Reads still awaited: per device, the parameters asked for.
    QHash<QObject*, QSet<const ParamCore*>> m_pendingReads;
};
