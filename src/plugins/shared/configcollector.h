#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "device.h"

class Action;
class DeviceDb;
class Engine;
class ParamCore;

namespace kit
{

// The flow a terminal's answer to a save request shares with the others: it asks for the
// parameters, watches their devices, bounds the wait with a timer, hands its list to the parent
// terminal's messager once and deletes itself. The terminal's subclass names the parameters,
// marks their arrivals and builds the list.
//
// The bound is a window of no progress of the collector's own, not a fixed time: a slow link
// whose answers keep coming is never cut, a node that stops answering ends the save after one
// window. Progress is the first arrival of a parameter the collector asked for since it asked;
// values it did not ask for, repeated values and the pages' periodic reads are none, or they
// would keep a stuck save open for ever.
class ConfigCollector : public QObject
{
    Q_OBJECT
public:
    // Reads asked of the node in one request. The node answers a read request as a whole, so a
    // larger batch shows no progress until all of it has crossed the link; this one's answer
    // (about 5 KB with the codes learnt on the way) crosses a link of 1 KB/s inside a window.
    // The next batch goes out as soon as the last has left the socket, so a fast link does not
    // pay a tick or a round trip per batch.
    static constexpr int kAskBatch = 128;

    ConfigCollector(Engine* engine, QObject* parent);

    bool isSent() const { return m_bSent; }

protected:
    // Arrivals from the device go to the subclass's slot until the list is sent; those of the
    // asked parameters are the collector's progress.
    template <typename Receiver>
    void watch(Device* device, void (Receiver::*slot)(int, int, int, const ParamCore*))
    {
        if (!device)
            return;
        connect(device, &Device::signalParamHasRead, static_cast<Receiver*>(this), slot, Qt::UniqueConnection);
        // After the subclass's slot: an arrival that completes the list is no progress to report.
        connect(device, &Device::signalParamHasRead, this, &ConfigCollector::noteArrival,
                Qt::UniqueConnection);
        if (!m_watched.contains(device))
            m_watched << device;
    }

    // Reads a parameter for the list: queued on the device database in batches of kAskBatch,
    // the next one once the last has left the socket (or the node answered it). False for a
    // device or parameter the database does not have. Only watched devices bring progress.
    bool ask(DeviceDb* db, const QString& device, const QString& param);

    // The single-shot timer that bounds the wait; a child, made on first use. Each own arrival
    // starts it again with its interval.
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

private slots:
    void noteArrival(int, int, int, const ParamCore* pcore);

private:
    using Asked = QPair<QString, QString>; // device, parameter

    QTimer* makeBound();
    // The node refused a read: its batch has been answered all the same (no progress, though).
    void noteRefusal(int devCode, int paramCode);
    void fillBatch();
    void nextBatch(int answered);
    void followSending();
    void passDone();
    // The last batch has left once the plug-in has put each of its reads into a frame (a read
    // that waits for its code is still owed) and neither the engine nor Qt's socket buffer holds
    // any of it.
    void checkBatchLeft();

    QList<QPointer<Device>> m_watched;
    QTimer* m_pBound = nullptr;
    QPointer<DeviceDb> m_pAskDb;
    QList<Asked> m_toAsk;      // not asked of the node yet
    QHash<Asked, int> m_asked; // asked and not arrived since, with the number of their batch
    int m_iBatch = 0;          // the last batch asked
    int m_iInBatch = 0;        // reads asked in it
    QList<Asked> m_batchReads; // those reads
    bool m_bBatchQueued = false; // the last batch waits for a scheduler pass
    bool m_bBatchHanded = false; // a pass took it; it leaves with the engine's and socket's bytes
    QPointer<QObject> m_pFollowedSocket;
};

} // namespace kit
