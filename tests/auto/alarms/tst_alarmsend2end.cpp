// The alarm road against the node simulator over the real native plug-in: the monitor's first
// read and its auto-read, the level from the value, the terminal action, the alarm line and the
// sound. Ticks and auto-read times are driven by hand; waits are only for the socket.

#include "alarmmonitor.h"
#include "alarmsenv.h"
#include "eventmonitor.h"
#include "protocolmanager.h"

#include <QProcess>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
const QString kSim = QStringLiteral(VEXO_BIN_DIR "/vexo-node-sim");
const QString kProtocols = QStringLiteral(VEXO_BIN_DIR "/protocols");
const int kWaitMs = 10000;
} // namespace

class tst_AlarmsEnd2End : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AlarmsEnv> env;
    ProtocolManager* manager = nullptr;
    QProcess sim;
    quint16 port = 0;

    bool startSim()
    {
        sim.setProgram(kSim);
        sim.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--classes"),
                          QStringLiteral(FIXTURE_DIR "/e2e"), QStringLiteral("--devices"),
                          QStringLiteral("BOARD@1-2")});
        sim.start();
        if (!sim.waitForStarted(kWaitMs))
            return false;
        QByteArray out;
        while (!out.contains('\n') && sim.waitForReadyRead(kWaitMs))
            out += sim.readAllStandardOutput();
        const QByteArray line = out.left(out.indexOf('\n')).trimmed();
        if (!line.startsWith("listening on "))
            return false;
        port = quint16(line.mid(13).toUInt());
        return port != 0;
    }

    static bool tickUntil(Engine* engine, const std::function<bool()>& done, int maxTicks = 400)
    {
        for (int i = 0; i < maxTicks; ++i) {
            if (done())
                return true;
            engine->tick();
            QTest::qWait(5);
        }
        return done();
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(kSim))
            QSKIP("the node simulator is not built");
        if (!QFileInfo::exists(kProtocols + QStringLiteral("/libvexoproto_native_plugin.so")))
            QSKIP("the native plug-in is not built");
        env.reset(new AlarmsEnv);
        env->classDb->loadDir(QStringLiteral(FIXTURE_DIR "/e2e"));
        manager = new ProtocolManager;
        share::protocolManager = manager;
        manager->loadPlugins(kProtocols);
        QVERIFY(manager->m_names.contains(QStringLiteral("vexo")));
        QVERIFY(env->classDb->deviceClassMap.contains(QStringLiteral("BOARD")));
        QVERIFY(startSim());
    }

    void cleanupTestCase()
    {
        if (sim.state() != QProcess::NotRunning) {
            sim.kill();
            sim.waitForFinished(kWaitMs);
        }
        env.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete manager;
        share::protocolManager = nullptr;
    }

    void alarmRoad()
    {
        QVERIFY(env->writeActionList("<actionlist><new><events_or><event to='4' device='BOARD' param='TEMP'/>"
                                     "</events_or><actions_and><action type='terminal'/></actions_and></new>"
                                     "</actionlist>"));
        AlarmMonitor monitor;
        RecordingPlayer player;
        monitor.eventMonitor()->setSoundPlayer(&player);
        QList<int> changes;
        connect(&monitor, &AlarmMonitor::paramStateChanged, this,
                [&](const Param*, int n, int o) { changes << n << o; });
        QList<QList<int>> opened;
        connect(monitor.eventMonitor(), &EventMonitor::signalOpenTerminal, this,
                [&](QList<int> keys) { opened << keys; });

        // The host is added after the monitor.
        auto* node = new NodeAttr(7, 0, QStringLiteral("sim"), QString(), QStringLiteral("127.0.0.1"),
                                  QStringLiteral("vexo"), port, env->box);
        Engine* engine = env->box->createEngine(node);
        QVERIFY(engine);
        engine->setTickInterval(0);
        engine->connectToHost();
        QVERIFY(QTest::qWaitFor([&] { return engine->deviceDb()->findDevice(QStringLiteral("BOARD_0201")); },
                                kWaitMs));
        Param* temp = engine->deviceDb()->getParam(QStringLiteral("BOARD_0201"), QStringLiteral("TEMP"));
        QVERIFY(temp && temp->ticketCount() == 1);
        const int period = temp->shortestPeriod();
        QVERIFY(period >= 31 && period <= 60);

        // The read asked at once brings the default value: NORM, reported from -2.
        QVERIFY(tickUntil(engine, [&] { return !changes.isEmpty(); }));
        QCOMPARE(changes, (QList<int>{-1, -2}));
        QVERIFY(player.played.isEmpty());

        // The node keeps what is written; the write goes out before any later read.
        Device* board = engine->deviceDb()->findDevice(QStringLiteral("BOARD_0201"));
        QVERIFY(engine->deviceDb()->writeQuery(QStringLiteral("BOARD_0201"), QStringLiteral("TEMP"),
                                               quint32(80)));
        QVERIFY(tickUntil(engine, [&] { return !board->m_pWriteItems || board->m_pWriteItems->isEmpty(); }));

        // Auto-read: not before its period, then once it is due.
        QTime now = QTime::currentTime();
        temp->autoReadTime = now;
        QTime early = now.addSecs(period - 1);
        engine->makeUpParamAutoReadQueries(early);
        QCOMPARE(temp->m_iOutstandingReads, 0);
        QTime due = now.addSecs(period);
        engine->makeUpParamAutoReadQueries(due);
        QCOMPARE(temp->m_iOutstandingReads, 1);
        QVERIFY(tickUntil(engine, [&] { return changes.size() == 4; }));
        QCOMPARE(changes, (QList<int>{-1, -2, 4, -1}));
        QCOMPARE(opened, QList<QList<int>>{{7}});
        QCOMPARE(
            env->log->alarms.last(),
            QStringLiteral("4|[EventMonitor]: Device name: BOARD_0201, Param name: TEMP, State: WARNING, "
                           "Actions: terminal"));
        QCOMPARE(player.played, QStringList{QStringLiteral("/snd/warning.wav")});

        env->box->deleteEngine(7);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(monitor.adapterCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_AlarmsEnd2End)
#include "tst_alarmsend2end.moc"
