// The alarm road against the node simulator over the real native plug-in: the monitor's first
// read and its auto-read, the level from the value, the terminal action, the alarm line and the
// sound. Ticks and auto-read times are driven by hand; waits are only for the socket.

#include "alarmmonitor.h"
#include "alarmsenv.h"
#include "eventmonitor.h"
#include "protocolmanager.h"
#include "scriptcache.h"
#include "scriptwatchdog.h"
#include "simprocess.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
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

    bool startSim(const QString& devices)
    {
        QString why;
        const bool started =
            SimProcess::launch(sim,
                               {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--classes"),
                                QStringLiteral(FIXTURE_DIR "/e2e"), QStringLiteral("--devices"), devices},
                               kWaitMs, &port, &why);
        if (!started)
            qWarning("%s", qPrintable(why));
        return started;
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

    Engine* connectEngine()
    {
        auto* node = new NodeAttr(7, 0, QStringLiteral("sim"), QString(), QStringLiteral("127.0.0.1"),
                                  QStringLiteral("vexo"), port, env->box);
        Engine* engine = env->box->createEngine(node);
        if (!engine)
            return nullptr;
        engine->setTickInterval(0);
        engine->connectToHost();
        return engine;
    }

    // Every watched parameter of the engine due for its auto-read now.
    static void autoReadAll(Engine* engine, const QList<Param*>& params)
    {
        QTime now = QTime::currentTime();
        for (Param* p : params)
            p->autoReadTime = now;
        QTime due = now.addSecs(60);
        engine->makeUpParamAutoReadQueries(due);
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(SimProcess::simulatorPath()))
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
    }

    void cleanup()
    {
        if (sim.state() != QProcess::NotRunning) {
            sim.kill();
            sim.waitForFinished(kWaitMs);
        }
        if (env)
            env->box->deleteEngine(7);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (env)
            env->log->clear();
    }

    void cleanupTestCase()
    {
        env.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete manager;
        share::protocolManager = nullptr;
    }

    void alarmRoad()
    {
        QVERIFY(startSim(QStringLiteral("BOARD@1-2")));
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

    // Every element of an array is watched: a value over the limit on the last line raises the
    // level of that line only.
    void arrayElements()
    {
        QVERIFY(startSim(QStringLiteral("LINES@1-2")));
        AlarmMonitor monitor;
        RecordingPlayer player;
        monitor.eventMonitor()->setSoundPlayer(&player);
        QStringList changes;
        connect(&monitor, &AlarmMonitor::paramStateChanged, this, [&](const Param* p, int n, int o) {
            changes << QStringLiteral("%1:%2/%3").arg(p->m_sName).arg(n).arg(o);
        });
        Engine* engine = connectEngine();
        QVERIFY(engine);
        QVERIFY(QTest::qWaitFor([&] { return engine->deviceDb()->findDevice(QStringLiteral("LINES_0201")); },
                                kWaitMs));
        Device* dev = engine->deviceDb()->findDevice(QStringLiteral("LINES_0201"));
        QList<Param*> lines;
        for (int i = 0; i < 4; ++i) {
            Param* line = dev->getParam(QStringLiteral("line_%1").arg(i));
            QVERIFY(line && line->ticketCount() == 1);
            lines << line;
        }
        // The first reads bring the default value of every line.
        QVERIFY(tickUntil(engine, [&] { return changes.size() == 4; }));
        QCOMPARE(changes, (QStringList{"line_0:-1/-2", "line_1:-1/-2", "line_2:-1/-2", "line_3:-1/-2"}));

        QVERIFY(engine->deviceDb()->writeQuery(QStringLiteral("LINES_0201"), QStringLiteral("line_3"),
                                               quint32(80)));
        QVERIFY(tickUntil(engine, [&] { return !dev->m_pWriteItems || dev->m_pWriteItems->isEmpty(); }));
        for (Param* line : std::as_const(lines))
            line->readValid = false;
        autoReadAll(engine, lines);
        QVERIFY(tickUntil(engine, [&] {
            return std::all_of(lines.cbegin(), lines.cend(), [](const Param* p) { return p->readValid; });
        }));
        QCOMPARE(changes.mid(4), QStringList{"line_3:3/-1"});
        QCOMPARE(lines.at(3)->alarmState, 3);
        QCOMPARE(lines.at(0)->alarmState, -1);
        QCOMPARE(env->log->alarms.last(),
                 QStringLiteral("3|[EventMonitor]: Device name: LINES_0201, Param name: line_3, State: ERR, "
                                "Actions: "));
    }

    // A script that never returns, on 64 devices of its class: a few stops, one line that sets it
    // aside, and later values run no script at all (no more stops, no more lines).
    void runawayScriptOnManyDevices()
    {
        QVERIFY(startSim(QStringLiteral("LOOP@1..64-4")));
        ScriptCache::of(share::scriptEngine)->setTimeLimit(20);
        AlarmMonitor monitor;
        RecordingPlayer player;
        monitor.eventMonitor()->setSoundPlayer(&player);
        int changes = 0;
        connect(&monitor, &AlarmMonitor::paramStateChanged, this, [&](const Param*, int, int) { ++changes; });
        Engine* engine = connectEngine();
        QVERIFY(engine);
        QList<Param*> spins;
        QVERIFY(QTest::qWaitFor(
            [&] {
                spins.clear();
                for (int tag = 1; tag <= 64; ++tag) {
                    QString name;
                    DeviceDb::makeUpDeviceName(name, QStringLiteral("LOOP"), tag, 4);
                    Param* p = engine->deviceDb()->getParam(name, QStringLiteral("spin"));
                    if (p)
                        spins << p;
                }
                return spins.size() == 64;
            },
            kWaitMs));
        auto allRead = [&] {
            return std::all_of(spins.cbegin(), spins.cend(), [](const Param* p) { return p->readValid; });
        };
        QVERIFY(tickUntil(engine, allRead));
        const QString loop = QStringLiteral("while (value > 100) {} return value > 50 ? 3 : -1;");
        const QStringList stopped = env->log->errors.filter(QStringLiteral("was stopped after 20 ms"));
        QCOMPARE(int(stopped.size()), AlarmMonitor::stopsToSetAside);
        QCOMPARE(env->log->errors.filter(QStringLiteral("set aside")),
                 QStringList{QStringLiteral("[AlarmMonitor] Alarm script of param 'spin' of class 'LOOP' was "
                                            "stopped 3 times in a row and is set aside until the classes "
                                            "are loaded again; its level is unknown. Script: %1")
                                 .arg(loop)});
        // Every parameter of the record reads unknown, once.
        QCOMPARE(changes, 64);
        for (const Param* p : std::as_const(spins))
            QCOMPARE(p->alarmState, int(Vexo::UNKNOWN));

        // An auto-read round brings every value again: nothing is run for any of them.
        const QStringList before = env->log->errors;
        for (Param* p : std::as_const(spins))
            p->readValid = false;
        autoReadAll(engine, spins);
        QVERIFY(tickUntil(engine, allRead));
        QCOMPARE(env->log->errors, before);
        QCOMPARE(changes, 64);
        ScriptCache::of(share::scriptEngine)->setTimeLimit(ScriptWatchdog::defaultLimitMs);
    }
};

QTEST_GUILESS_MAIN(tst_AlarmsEnd2End)
#include "tst_alarmsend2end.moc"
