#include "adapter.h"
#include "alarmmonitor.h"
#include "alarmsenv.h"
#include "eventmonitor.h"
#include "runawayscripts.h"
#include "scriptcache.h"
#include "scriptwatchdog.h"

#include <QtTest>

#include <memory>

namespace
{
struct Change {
    const Param* param;
    int newState;
    int oldState;
};

const char* const kTemp = "if (value > 85) return 2; if (value > 70) return 4; return -1;";
const char* const kBroken =
    "if (value == 1) throw 'bad'; if (value == 2) return; if (value == 3) return 'abc'; return value;";
} // namespace

class tst_AlarmMonitor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AlarmsEnv> env;
    std::unique_ptr<AlarmMonitor> monitor;
    RecordingPlayer player;
    QList<Change> changes;
    QList<QList<int>> opened;
    QList<int> alarmLinesAtOpen; // how many alarm lines were written when a terminal was asked for

    void makeClasses()
    {
        env->addClass(QStringLiteral("ALM"),
                      {AlarmsEnv::param(QStringLiteral("temp"), Vexo::INT, QLatin1String(kTemp)),
                       AlarmsEnv::param(QStringLiteral("plain"), Vexo::UINT),
                       AlarmsEnv::param(QStringLiteral("echo"), Vexo::UINT, QStringLiteral("return value;")),
                       AlarmsEnv::param(QStringLiteral("secho"), Vexo::INT, QStringLiteral("return value;")),
                       AlarmsEnv::param(QStringLiteral("name"), Vexo::ASCIIZ,
                                        QStringLiteral("return value == 'ok' ? -1 : 3;")),
                       AlarmsEnv::param(QStringLiteral("ratio"), Vexo::FLOAT, QStringLiteral("return 1;")),
                       AlarmsEnv::param(QStringLiteral("broken"), Vexo::UINT, QLatin1String(kBroken)),
                       AlarmsEnv::param(QStringLiteral("count"), Vexo::UINT,
                                        QStringLiteral("return value > 100 ? 4 : -1;")),
                       AlarmsEnv::param(QStringLiteral("mode"), Vexo::ASCIIZ,
                                        QStringLiteral("return value == 'Авария' ? 2 : -1;"))});
        env->addClass(QStringLiteral("QUIET"), {AlarmsEnv::param(QStringLiteral("x"), Vexo::UINT)});
        env->addClass(QStringLiteral("ARR"), {AlarmsEnv::param(QStringLiteral("line"), Vexo::UINT,
                                                               QStringLiteral("return value;"), 3)});
    }

    void makeMonitor()
    {
        monitor.reset(new AlarmMonitor);
        monitor->eventMonitor()->setSoundPlayer(&player);
        connect(monitor.get(), &AlarmMonitor::paramStateChanged, this, [this](const Param* p, int n, int o) {
            changes.append(Change{p, n, o});
        });
        connect(monitor->eventMonitor(), &EventMonitor::signalOpenTerminal, this, [this](QList<int> keys) {
            opened.append(keys);
            alarmLinesAtOpen.append(int(env->log->alarms.size()));
        });
    }

    static void processDeferredDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QStringList alarmParams() { return {"temp", "echo", "secho", "name", "ratio", "broken", "count", "mode"}; }

private slots:
    void init()
    {
        env.reset(new AlarmsEnv);
        makeClasses();
        player.played.clear();
        changes.clear();
        opened.clear();
        alarmLinesAtOpen.clear();
    }

    void cleanup()
    {
        monitor.reset();
        processDeferredDeletes();
        env.reset();
        processDeferredDeletes();
    }

    // One adapter per device with alarm parameters; each of them read once now and given a
    // period of 31..60 s; the others untouched.
    void registersAlarmParameters()
    {
        Engine* engine = env->addEngine(1);
        makeMonitor();
        monitor->setSeedSource([] { return 4711u; });
        Device* alm = AlarmsEnv::addDevice(engine, QStringLiteral("ALM"), 2, 1, 0x0102);
        Device* quiet = AlarmsEnv::addDevice(engine, QStringLiteral("QUIET"), 3, 1, 0x0103);
        QVERIFY(alm && quiet);

        Adapter* adapter = monitor->adapterFor(engine, QStringLiteral("ALM_0102"));
        QVERIFY(adapter);
        QCOMPARE(adapter->parent(), monitor.get());
        QCOMPARE(monitor->adapterCount(), 1);
        QVERIFY(!monitor->adapterFor(engine, QStringLiteral("QUIET_0103")));
        QCOMPARE(quiet->getParam(QStringLiteral("x"))->ticketCount(), 0);
        QCOMPARE(quiet->getParam(QStringLiteral("x"))->m_iOutstandingReads, 0);

        QList<int> periods;
        for (const QString& name : alarmParams()) {
            Param* p = alm->getParam(name);
            QCOMPARE(p->m_iOutstandingReads, 1);
            QCOMPARE(p->ticketCount(), 1);
            QCOMPARE(p->ticketAt(0)->m_iId, adapter->ticketId());
            QVERIFY2(p->shortestPeriod() >= 31 && p->shortestPeriod() <= 60, qPrintable(name));
            periods << p->shortestPeriod();
        }
        QCOMPARE(alm->getParam(QStringLiteral("plain"))->ticketCount(), 0);
        QCOMPARE(alm->getParam(QStringLiteral("plain"))->m_iOutstandingReads, 0);

        // The same seed (two devices within one millisecond) gives the same periods.
        Device* twin = AlarmsEnv::addDevice(engine, QStringLiteral("ALM"), 4, 1, 0x0104);
        QList<int> twinPeriods;
        for (const QString& name : alarmParams())
            twinPeriods << twin->getParam(name)->shortestPeriod();
        QCOMPARE(twinPeriods, periods);
    }

    void periodsCoverTheRange()
    {
        Engine* engine = env->addEngine(1);
        makeMonitor();
        quint32 seed = 0;
        monitor->setSeedSource([&seed] { return seed++; });
        QSet<int> seen;
        for (int i = 0; i < 60; ++i) {
            Device* d = AlarmsEnv::addDevice(engine, QStringLiteral("ALM"), i, 2, 0x0200 + i);
            for (const QString& name : alarmParams()) {
                const int period = d->getParam(name)->shortestPeriod();
                QVERIFY(period >= 31 && period <= 60);
                seen << period;
            }
        }
        QCOMPARE(seen.size(), 30);
    }

    // The scheduler refuses reads while blocked: the period is still set.
    void refusedFirstRead()
    {
        Engine* engine = env->addEngine(1);
        makeMonitor();
        engine->deviceDb()->setSchedulerEnabled(false, QStringLiteral("test"));
        Device* alm = AlarmsEnv::addDevice(engine, QStringLiteral("ALM"), 2, 1, 0x0102);
        QCOMPARE(alm->getParam(QStringLiteral("temp"))->m_iOutstandingReads, 0);
        QCOMPARE(alm->getParam(QStringLiteral("temp"))->ticketCount(), 1);
    }

    void levels_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expected"); // "new/old" per emitted change

        QTest::newRow("thresholds") << QStringLiteral("temp") << QVariantList{20, 30, 75, 90, 20}
                                    << QStringLiteral("-1/-2 4/-1 2/4 -1/2");
        QTest::newRow("UINT word with all bits set is -1")
            << QStringLiteral("echo") << QVariantList{0xFFFFFFFFu, 12u} << QStringLiteral("-1/-2 12/-1");
        QTest::newRow("UINT at 2^31 and above stays positive")
            << QStringLiteral("count") << QVariantList{0xFFFFFFFFu, 0x80000000u, 100u}
            << QStringLiteral("4/-2 -1/4");
        QTest::newRow("INT word with all bits set is -1")
            << QStringLiteral("secho") << QVariantList{0xFFFFFFFFu, 0xFFFFFFFFu, 3u}
            << QStringLiteral("-1/-2 3/-1");
        QTest::newRow("text up to its first zero byte")
            << QStringLiteral("name")
            << QVariantList{QByteArray("ok\0x", 4), QByteArray("okay"), QByteArray("ok")}
            << QStringLiteral("-1/-2 3/-1 -1/3");
        QTest::newRow("text in CP1251")
            << QStringLiteral("mode")
            << QVariantList{QByteArray("\xc0\xe2\xe0\xf0\xe8\xff\0", 7), QByteArray("\xd3\xe7\xe5\xeb")}
            << QStringLiteral("2/-2 -1/2");
        QTest::newRow("FLOAT is NORM without the script")
            << QStringLiteral("ratio") << QVariantList{1u, 0x40490FDBu} << QStringLiteral("-1/-2");
        QTest::newRow("failed evaluations leave the level unknown")
            << QStringLiteral("broken") << QVariantList{1u, 2u, 3u} << QString();
        QTest::newRow("a failure keeps the last level")
            << QStringLiteral("broken") << QVariantList{5u, 1u, 2u, 6u} << QStringLiteral("5/-2 6/5");
    }

    void levels()
    {
        QFETCH(QString, param);
        QFETCH(QVariantList, values);
        QFETCH(QString, expected);
        Engine* engine = env->addEngine(1);
        makeMonitor();
        Device* alm = AlarmsEnv::addDevice(engine, QStringLiteral("ALM"), 2, 1, 0x0102);
        Param* p = alm->getParam(param);
        for (const QVariant& v : values) {
            if (v.typeId() == QMetaType::QByteArray)
                AlarmsEnv::setText(engine, alm, param, v.toByteArray());
            else
                AlarmsEnv::setValue(engine, alm, param, v.toUInt());
        }
        QStringList got;
        for (const Change& c : std::as_const(changes)) {
            QCOMPARE(c.param, p);
            got << QStringLiteral("%1/%2").arg(c.newState).arg(c.oldState);
        }
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
        QCOMPARE(p->alarmState, changes.isEmpty() ? -2 : changes.last().newState);
        // Only changes reach the log and the sound.
        QCOMPARE(int(env->log->alarms.size()), int(changes.size()));
    }

    // A script that throws or gives no number raises no EMERG, runs no actions and plays nothing;
    // the class model says why in a warning.
    void brokenScriptRaisesNothing()
    {
        ParamClass* broken = env->classDb->deviceClassMap.value(QStringLiteral("ALM"))
                                 ->paramClassMap.value(QStringLiteral("broken"));
        // A text of its own: the class model reports each broken script once per process.
        broken->alarmScript = QLatin1String(kBroken) + QStringLiteral(" // once more");
        broken->alarmActions.insert(Vexo::NORM, {AlarmAction(AlarmAction::TERMINAL, QString(), QString())});
        broken->alarmActions.insert(Vexo::EMERG, {AlarmAction(AlarmAction::TERMINAL, QString(), QString())});
        Engine* engine = env->addEngine(7);
        makeMonitor();
        Device* alm = AlarmsEnv::addDevice(engine, QStringLiteral("ALM"), 2, 1, 0x0102);
        env->log->clear();
        for (quint32 v : {1u, 2u, 3u})
            AlarmsEnv::setValue(engine, alm, QStringLiteral("broken"), v);
        QVERIFY(changes.isEmpty());
        QVERIFY(opened.isEmpty());
        QVERIFY(player.played.isEmpty());
        QVERIFY(env->log->alarms.isEmpty());
        QCOMPARE(alm->getParam(QStringLiteral("broken"))->alarmState, -2);
        QVERIFY(!env->log->warnings.isEmpty());
        QVERIFY(env->log->warnings.first().contains(QLatin1String("[ParamCore::calcAlarmState()]")));
    }

    // A script that never returns is stopped: its level is unknown, one line naming class,
    // parameter and script; the next value of another parameter is evaluated as usual.
    void endlessScriptIsStopped()
    {
        const QString loop = QStringLiteral("while (value >= 0) {} return 3;");
        env->addClass(QStringLiteral("LOOP"), {AlarmsEnv::param(QStringLiteral("spin"), Vexo::UINT, loop),
                                               AlarmsEnv::param(QStringLiteral("temp"), Vexo::INT,
                                                                QLatin1String(kTemp))});
        ScriptCache::of(share::scriptEngine)->setTimeLimit(20);
        Engine* engine = env->addEngine(5);
        makeMonitor();
        Device* dev = AlarmsEnv::addDevice(engine, QStringLiteral("LOOP"), 1, 1, 0x0101);
        env->log->clear();
        AlarmsEnv::setValue(engine, dev, QStringLiteral("spin"), 1);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).newState, int(Vexo::UNKNOWN));
        QCOMPARE(dev->getParam(QStringLiteral("spin"))->alarmState, int(Vexo::UNKNOWN));
        QCOMPARE(env->log->errors,
                 QStringList{QStringLiteral("[AlarmMonitor] Alarm script of param 'spin' of class 'LOOP' was "
                                            "stopped after 20 ms; the level is unknown. Script: %1")
                                 .arg(loop)});
        AlarmsEnv::setValue(engine, dev, QStringLiteral("temp"), 90);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1).newState, 2);
        ScriptCache::of(share::scriptEngine)->setTimeLimit(ScriptWatchdog::defaultLimitMs);
    }

    // A script with three stops standing is no longer run for any device of its class until the
    // classes are loaded again; the parameters of its record then read unknown, never NORM. A
    // stopped parameter reads unknown from its first stop; a value the script gives on a
    // parameter takes back that parameter's stops.
    void runawayScriptSetAside_data()
    {
        QTest::addColumn<QString>("values");   // "device:value" in arrival order
        QTest::addColumn<QString>("expected"); // "device:new/old" per emitted change
        QTest::addColumn<int>("stops");        // stop lines
        QTest::addColumn<bool>("setAside");

        QTest::newRow("three stops in a row") << QStringLiteral("1:60 1:200 1:200 1:200 1:60 1:200")
                                              << QStringLiteral("1:3/-2 1:-3/3 2:-3/-2 3:-3/-2") << 3 << true;
        QTest::newRow("a good value of another device does not start the count again")
            << QStringLiteral("1:200 1:200 2:10 1:200") << QStringLiteral("1:-3/-2 2:-1/-2 2:-3/-1 3:-3/-2") << 3
            << true;
        QTest::newRow("a good value between starts the count again")
            << QStringLiteral("1:200 1:200 1:60 1:200 1:200 1:10")
            << QStringLiteral("1:-3/-2 1:3/-3 1:-3/3 1:-1/-3") << 4 << false;
        QTest::newRow("stops on several devices count together")
            << QStringLiteral("1:60 2:10 3:200 2:200 3:200 1:10 2:10")
            << QStringLiteral("1:3/-2 2:-1/-2 3:-3/-2 2:-3/-1 1:-3/3") << 3 << true;
        QTest::newRow("a good value takes back only its own device's stops")
            << QStringLiteral("1:200 2:200 1:10 2:200") << QStringLiteral("1:-3/-2 2:-3/-2 1:-1/-3") << 3 << false;
        QTest::newRow("runs away once, then behaves")
            << QStringLiteral("1:200 1:60 1:10") << QStringLiteral("1:-3/-2 1:3/-3 1:-1/3") << 1 << false;
        QTest::newRow("runs away twice, then behaves")
            << QStringLiteral("1:200 2:200 1:60 2:10 1:10") << QStringLiteral("1:-3/-2 2:-3/-2 1:3/-3 2:-1/-3 1:-1/3")
            << 2 << false;
    }

    void runawayScriptSetAside()
    {
        QFETCH(QString, values);
        QFETCH(QString, expected);
        QFETCH(int, stops);
        QFETCH(bool, setAside);
        const QString loop = QStringLiteral("while (value > 100) {} return value > 50 ? 3 : -1;");
        auto makeLoopClass = [&] {
            return env->addClass(QStringLiteral("LOOP"),
                                 {AlarmsEnv::param(QStringLiteral("spin"), Vexo::UINT, loop),
                                  AlarmsEnv::param(QStringLiteral("temp"), Vexo::INT, QLatin1String(kTemp))});
        };
        DeviceClass* cls = makeLoopClass();
        ScriptCache::of(share::scriptEngine)->setTimeLimit(20);
        Engine* engine = env->addEngine(5);
        makeMonitor();
        QList<Device*> devices;
        for (int d = 1; d <= 3; ++d)
            devices << AlarmsEnv::addDevice(engine, QStringLiteral("LOOP"), d, 1, 0x0100 + d);
        env->log->clear();
        for (const QString& item : values.split(QLatin1Char(' '))) {
            const QStringList parts = item.split(QLatin1Char(':'));
            AlarmsEnv::setValue(engine, devices.at(parts.at(0).toInt() - 1), QStringLiteral("spin"),
                                parts.at(1).toUInt());
        }
        QStringList got;
        for (const Change& c : std::as_const(changes))
            got << QStringLiteral("%1:%2/%3")
                       .arg(devices.indexOf(qobject_cast<Device*>(c.param->parent())) + 1)
                       .arg(c.newState)
                       .arg(c.oldState);
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
        const QString asideLine =
            QStringLiteral("[AlarmMonitor] Alarm script of param 'spin' of class 'LOOP' was stopped 3 times "
                           "in a row and is set aside until the classes are loaded again; its level is unknown. "
                           "Script: %1")
                .arg(loop);
        QCOMPARE(int(env->log->errors.filter(QStringLiteral("was stopped after 20 ms")).size()), stops);
        QCOMPARE(env->log->errors.contains(asideLine), setAside);
        QCOMPARE(int(env->log->errors.size()), stops + (setAside ? 1 : 0));
        if (!setAside)
            return;
        for (Device* d : std::as_const(devices))
            QCOMPARE(d->getParam(QStringLiteral("spin"))->alarmState, int(Vexo::UNKNOWN));
        // A device appended after the set-aside reads unknown from its first value, unrun.
        const int linesBefore = int(env->log->errors.size());
        Device* late = AlarmsEnv::addDevice(engine, QStringLiteral("LOOP"), 8, 1, 0x0108);
        AlarmsEnv::setValue(engine, late, QStringLiteral("spin"), 60);
        QCOMPARE(late->getParam(QStringLiteral("spin"))->alarmState, int(Vexo::UNKNOWN));
        QCOMPARE(int(env->log->errors.size()), linesBefore);
        // The other alarm parameters of the class are evaluated as before.
        AlarmsEnv::setValue(engine, devices.at(0), QStringLiteral("temp"), 90);
        QCOMPARE(devices.at(0)->getParam(QStringLiteral("temp"))->alarmState, 2);

        // Classes loaded again: their script is run again.
        env->classDb->deviceClassMap.remove(cls->name);
        env->classDb->deviceClasses.removeAll(cls);
        delete cls;
        QVERIFY(makeLoopClass());
        Device* fresh = AlarmsEnv::addDevice(engine, QStringLiteral("LOOP"), 9, 1, 0x0109);
        AlarmsEnv::setValue(engine, fresh, QStringLiteral("spin"), 60);
        QCOMPARE(fresh->getParam(QStringLiteral("spin"))->alarmState, 3);
        ScriptCache::of(share::scriptEngine)->setTimeLimit(ScriptWatchdog::defaultLimitMs);
    }

    // Every element of an array is read, given a period and evaluated under its own name; the
    // actions filed under "line[]" run for each of them.
    void arrayElement()
    {
        Engine* engine = env->addEngine(3);
        env->classDb->deviceClassMap.value(QStringLiteral("ARR"))
            ->paramClassMap.value(QStringLiteral("line[]"))
            ->alarmActions.insert(Vexo::CRIT, {AlarmAction(AlarmAction::TERMINAL, QString(), QString())});
        makeMonitor();
        Device* arr = AlarmsEnv::addDevice(engine, QStringLiteral("ARR"), 1, 5, 0x0501);
        for (const char* name : {"line_0", "line_1", "line_2"}) {
            Param* element = arr->getParam(QLatin1String(name));
            QVERIFY2(element && element->isAlarmType(), name);
            QCOMPARE(element->m_iOutstandingReads, 1);
            QCOMPARE(element->ticketCount(), 1);
        }
        Param* last = arr->getParam(QStringLiteral("line_2"));
        AlarmsEnv::setValue(engine, arr, QStringLiteral("line_2"), 2);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).param, last);
        QCOMPARE(last->alarmState, 2);
        QCOMPARE(arr->getParam(QStringLiteral("line_0"))->alarmState, -2);
        QCOMPARE(opened, QList<QList<int>>{{3}});
        QCOMPARE(env->log->alarms.first(),
                 QStringLiteral("2|[EventMonitor]: Device name: ARR_0501, Param name: line_2, State: CRIT, "
                                "Actions: terminal"));

        // Evaluated under a name the device does not file it by, the element is found all the same.
        Param* first = arr->getParam(QStringLiteral("line_0"));
        first->name = QStringLiteral("line");
        AlarmsEnv::setValue(engine, arr, QStringLiteral("line_0"), 4);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1).param, first);
        QCOMPARE(first->alarmState, 4);
    }

    // Hosts reporting devices of the same name keep separate adapters: one host's delete
    // notice leaves the other's polling alone.
    void adaptersPerEngine()
    {
        Engine* a = env->addEngine(1, QStringLiteral("10.0.0.1"));
        Engine* b = env->addEngine(2, QStringLiteral("10.0.0.2"));
        makeMonitor();
        AlarmsEnv::addDevice(a, QStringLiteral("ALM"), 2, 1, 0x0102);
        Device* onB = AlarmsEnv::addDevice(b, QStringLiteral("ALM"), 2, 1, 0x0102);
        Adapter* adapterB = monitor->adapterFor(b, QStringLiteral("ALM_0102"));
        QVERIFY(monitor->adapterFor(a, QStringLiteral("ALM_0102")));
        QVERIFY(adapterB && adapterB != monitor->adapterFor(a, QStringLiteral("ALM_0102")));
        QCOMPARE(monitor->adapterCount(), 2);

        a->deviceDb()->removeDevice(QStringLiteral("ALM_0102"));
        QVERIFY(!monitor->adapterFor(a, QStringLiteral("ALM_0102")));
        QCOMPARE(monitor->adapterFor(b, QStringLiteral("ALM_0102")), adapterB);
        QCOMPARE(onB->getParam(QStringLiteral("temp"))->ticketCount(), 1);
        processDeferredDeletes();

        // A notice for a name without an entry changes nothing.
        b->deviceDb()->removeDevice(QStringLiteral("ALM_0999"));
        QCOMPARE(monitor->adapterCount(), 1);

        b->deviceDb()->removeDevice(QStringLiteral("ALM_0102"));
        QCOMPARE(monitor->adapterCount(), 0);
        QCOMPARE(onB->getParam(QStringLiteral("temp"))->ticketCount(), 0);
    }

    // Hosts added after the monitor (later hosts, the single-host mode's host) are watched too.
    void laterEngines()
    {
        makeMonitor();
        Engine* later = env->addEngine(-1);
        Device* alm = AlarmsEnv::addDevice(later, QStringLiteral("ALM"), 2, 1, 0x0102);
        QVERIFY(monitor->adapterFor(later, QStringLiteral("ALM_0102")));
        AlarmsEnv::setValue(later, alm, QStringLiteral("temp"), 80);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().newState, 4);
    }

    // Adapters go with their engine: at its delete notice, and with devices destroyed without
    // any notice.
    void adaptersNeverOutliveEngines()
    {
        Engine* a = env->addEngine(1, QStringLiteral("10.0.0.1"));
        Engine* b = env->addEngine(2, QStringLiteral("10.0.0.2"));
        makeMonitor();
        AlarmsEnv::addDevice(a, QStringLiteral("ALM"), 2, 1, 0x0102);
        AlarmsEnv::addDevice(a, QStringLiteral("ARR"), 1, 5, 0x0501);
        AlarmsEnv::addDevice(b, QStringLiteral("ALM"), 2, 1, 0x0102);
        QCOMPARE(monitor->adapterCount(), 3);

        QVERIFY(env->box->deleteEngine(1));
        QCOMPARE(monitor->adapterCount(), 1);
        processDeferredDeletes();
        QCOMPARE(monitor->adapterCount(), 1);

        // An engine deleted outright takes its devices along without notices.
        delete b;
        QCOMPARE(monitor->adapterCount(), 0);
        monitor.reset();
    }

    // A host's reconnection removes and appends its devices: a new adapter, new reads, levels
    // reported again from -2.
    void reconnection()
    {
        Engine* engine = env->addEngine(1);
        makeMonitor();
        Device* first = AlarmsEnv::addDevice(engine, QStringLiteral("ALM"), 2, 1, 0x0102);
        AlarmsEnv::setValue(engine, first, QStringLiteral("temp"), 90);
        engine->deviceDb()->clearDevices();
        QCOMPARE(monitor->adapterCount(), 0);
        processDeferredDeletes();
        Device* again = AlarmsEnv::addDevice(engine, QStringLiteral("ALM"), 2, 1, 0x0102);
        QCOMPARE(monitor->adapterCount(), 1);
        QCOMPARE(again->getParam(QStringLiteral("temp"))->m_iOutstandingReads, 1);
        AlarmsEnv::setValue(engine, again, QStringLiteral("temp"), 90);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.last().oldState, -2);
        QCOMPARE(changes.last().param, again->getParam(QStringLiteral("temp")));
    }

    // The monitor's destruction drops its adapters and their tickets.
    void destructionDropsTickets()
    {
        Engine* engine = env->addEngine(1);
        makeMonitor();
        Device* alm = AlarmsEnv::addDevice(engine, QStringLiteral("ALM"), 2, 1, 0x0102);
        QCOMPARE(alm->getParam(QStringLiteral("temp"))->ticketCount(), 1);
        monitor.reset();
        QCOMPARE(alm->getParam(QStringLiteral("temp"))->ticketCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_AlarmMonitor)
#include "tst_alarmmonitor.moc"
