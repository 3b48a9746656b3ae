#pragma once

// A node simulator on loopback and one engine connected to it through the real native plug-in,
// for end-to-end tests of terminals and windows. Ticks are driven by hand (tickUntil); waits are
// only for the socket and the simulator's start.
//
//   SimHost host;                       // sets share::pLog, classDb, protocolManager, engineBox
//   QVERIFY2(host.start(classesFolder, "board@0-0;net_iface@1-0"), qPrintable(host.why()));
//   QVERIFY(host.waitForDevices({"board_0000", "net_iface_0100"}));
//   host.engine->deviceDb()->readQuery(...); host.tickUntil([&] { return ...; });

#include "recordinglog.h"
#include "simprocess.h"
#include "throttleproxy.h"

#include "classdb.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "nodeattr.h"
#include "protocolmanager.h"
#include "share.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

class SimHost
{
public:
    static QString simulatorPath() { return SimProcess::simulatorPath(); }
    static QString protocolsPath() { return QStringLiteral(VEXO_BIN_DIR "/protocols"); }
    // The sample class folder copied beside the program.
    static QString sampleClassesPath() { return QStringLiteral(VEXO_BIN_DIR "/xml_classes"); }
    // False when the simulator or the native plug-in is not built; the test should QSKIP.
    static bool available()
    {
        return QFileInfo::exists(simulatorPath()) &&
               QFileInfo::exists(protocolsPath() + QStringLiteral("/libvexoproto_native_plugin.so"));
    }

    explicit SimHost(int waitMs = 10000) : m_waitMs(waitMs)
    {
        qRegisterMetaType<DbEntity::NotifyMessage>("DbEntity::NotifyMessage");
        m_oldLog = share::pLog;
        share::pLog = &log;
        share::filesPath = m_dir.path() + QStringLiteral("/files");
        QDir().mkpath(share::filesPath);
    }

    ~SimHost()
    {
        stop();
        delete box;
        share::engineBox = nullptr;
        delete manager;
        share::protocolManager = nullptr;
        delete share::classDb;
        share::classDb = nullptr;
        share::pLog = m_oldLog;
    }

    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // Starts the simulator serving classesFolder with the given devices ("CLASS@TAG-BASETAG;...", "board@0-0" is board_0000),
    // loads the classes and the protocol plug-ins once, and connects an engine.
    bool start(const QString& classesFolder, const QString& devices, const QStringList& extraArgs = {},
               const QString& protocol = QStringLiteral("vexo"))
    {
        if (!share::classDb || share::xmlClassesPath != classesFolder) {
            delete share::classDb;
            share::xmlClassesPath = classesFolder;
            share::classDb = new ClassDb;
        }
        if (!manager) {
            manager = new ProtocolManager;
            share::protocolManager = manager;
            manager->loadPlugins(protocolsPath());
            box = new EngineBox;
            share::engineBox = box;
        }
        sim = new QProcess;
        QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--classes"), classesFolder};
        if (!devices.isEmpty())
            args << QStringLiteral("--devices") << devices;
        if (!SimProcess::launch(*sim, args + extraArgs, m_waitMs, &port, &m_why))
            return false;
        quint16 nodePort = port;
        if (viaProxy) {
            proxy = new ThrottleProxy;
            if (!proxy->listen(port))
                return fail(QStringLiteral("the proxy does not listen"));
            nodePort = proxy->port();
        }
        node = new NodeAttr(nextKey++, 0, QStringLiteral("sim"), QString(), QStringLiteral("127.0.0.1"), protocol,
                            nodePort);
        engine = box->createEngine(node);
        if (!engine)
            return fail(QStringLiteral("no engine for the protocol ") + protocol);
        engine->setTickInterval(0);
        if (beforeConnect)
            beforeConnect();
        engine->connectToHost();
        if (!QTest::qWaitFor([&] { return engine->isConnected(); }, m_waitMs))
            return fail(QStringLiteral("the engine does not connect"));
        return true;
    }

    // A second host on the same kernel: its own simulator and engine (engine2), sharing the
    // files folder as two hosts of one client do. start() comes first.
    bool startSecond(const QString& classesFolder, const QString& devices, const QStringList& extraArgs = {})
    {
        if (!box)
            return fail(QStringLiteral("start() first"));
        sim2 = new QProcess;
        QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--classes"), classesFolder};
        if (!devices.isEmpty())
            args << QStringLiteral("--devices") << devices;
        quint16 port2 = 0;
        if (!SimProcess::launch(*sim2, args + extraArgs, m_waitMs, &port2, &m_why))
            return false;
        node2 = new NodeAttr(nextKey++, 0, QStringLiteral("sim2"), QString(), QStringLiteral("127.0.0.1"),
                             QStringLiteral("vexo"), port2);
        engine2 = box->createEngine(node2);
        if (!engine2)
            return fail(QStringLiteral("no second engine"));
        engine2->setTickInterval(0);
        engine2->connectToHost();
        if (!QTest::qWaitFor([&] { return engine2->isConnected(); }, m_waitMs))
            return fail(QStringLiteral("the second engine does not connect"));
        return true;
    }

    // Ticks until every named device is in the engine's device database.
    bool waitForDevices(const QStringList& names, int maxTicks = 400)
    {
        return tickUntil(
            [&] {
                for (const QString& n : names)
                    if (!engine->deviceDb()->findDevice(n))
                        return false;
                return true;
            },
            maxTicks);
    }

    // Drives the engine's tick by hand, letting the socket work in between.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 400)
    {
        for (int i = 0; i < maxTicks; ++i) {
            if (done())
                return true;
            engine->tick();
            if (engine2)
                engine2->tick();
            QTest::qWait(5);
        }
        return done();
    }

    // Disconnects, deletes the engine and its host record, and ends the simulator.
    void stop()
    {
        if (node2 && box)
            box->deleteEngine(node2->key());
        engine2 = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete node2;
        node2 = nullptr;
        if (sim2) {
            SimProcess::end(*sim2, m_waitMs);
            delete sim2;
            sim2 = nullptr;
        }
        if (node && box)
            box->deleteEngine(node->key());
        engine = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete node;
        node = nullptr;
        if (sim) {
            SimProcess::end(*sim, m_waitMs);
            delete sim;
            sim = nullptr;
        }
        delete proxy;
        proxy = nullptr;
    }

    // The first node stops answering (its process stopped, its connections open) and comes back.
    bool pauseNode() { return sim && SimProcess::pause(*sim); }
    bool resumeNode() { return sim && SimProcess::resume(*sim); }

    QString why() const { return m_why + QStringLiteral("\n") + log.all(); }

    // For a simulator started with "--verbose": the writes it took since the last call, each as
    // "device.parameter", in arrival order.
    QStringList takeWrites()
    {
        QStringList writes;
        if (!sim)
            return writes;
        QTest::qWait(20);
        m_simLog += QString::fromLocal8Bit(sim->readAllStandardError());
        const int end = m_simLog.lastIndexOf(QLatin1Char('\n')) + 1;
        static const QRegularExpression rx(QStringLiteral("'([^']*)' of '([^']*)' written"));
        for (auto it = rx.globalMatch(m_simLog.left(end)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            writes << m.captured(2) + QLatin1Char('.') + m.captured(1);
        }
        m_simLog.remove(0, end);
        return writes;
    }

    RecordingLog log;
    // Run by start() once the engine exists and before it connects, for windows that must hear
    // the node's first answers.
    std::function<void()> beforeConnect;
    // Set before start(): the first engine reaches its node through a ThrottleProxy (proxy).
    bool viaProxy = false;
    ThrottleProxy* proxy = nullptr;
    ProtocolManager* manager = nullptr;
    EngineBox* box = nullptr;
    NodeAttr* node = nullptr;
    Engine* engine = nullptr;
    QProcess* sim = nullptr;
    quint16 port = 0;
    NodeAttr* node2 = nullptr;
    Engine* engine2 = nullptr;
    QProcess* sim2 = nullptr;

private:
    bool fail(const QString& why)
    {
        m_why = why;
        return false;
    }

    int m_waitMs;
    int nextKey = 7;
    AbstractLog* m_oldLog = nullptr;
    QTemporaryDir m_dir;
    QString m_why;
    QString m_simLog;
};
