// Class scripts that keep running away, through the real engine, the native plug-in and the node
// simulator: values are written to the node and read back, and each arrival runs the class's
// alarm or virtual-parameter script. Stops are counted per class record on every host, whatever
// the time between them; a value the script gives takes back its own parameter's stops. The alarm watch's own periods are
// run on the test's clock, so no case waits for them.

#include "alarmmonitor.h"
#include "device.h"
#include "eventmonitor.h"
#include "param.h"
#include "paramclass.h"
#include "runawayscripts.h"
#include "scriptcache.h"
#include "simhost.h"
#include "soundplayer.h"
#include "utils.h"
#include "vexotypes.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace
{
const QString kDevice = QStringLiteral("SPIN_0101");
const int kLimitMs = 20;

class Player : public SoundPlayer
{
public:
    void play(const QString& path) override { played << path; }
    QStringList played;
};

// One or two hosts serving one SPIN device each, watched by one alarm monitor.
struct Rig {
    SimHost host;
    std::unique_ptr<AlarmMonitor> monitor;
    Player player;
    QList<QList<int>> opened;

    ~Rig() { monitor.reset(); }

    bool start(int hosts)
    {
        host.beforeConnect = [this] {
            if (monitor)
                return;
            monitor.reset(new AlarmMonitor);
            monitor->eventMonitor()->setSoundPlayer(&player);
            QObject::connect(monitor->eventMonitor(), &EventMonitor::signalOpenTerminal,
                             [this](QList<int> keys) { opened << keys; });
        };
        const QString classes = QStringLiteral(FIXTURE_DIR "/runaway");
        if (!host.start(classes, QStringLiteral("SPIN@1-1")))
            return false;
        if (hosts > 1 && !host.startSecond(classes, QStringLiteral("SPIN@1-1")))
            return false;
        // The monitor's first read of every host brings the default value.
        return host.tickUntil([&] {
            for (int h = 1; h <= hosts; ++h) {
                const Param* level = param(h, QStringLiteral("level"));
                if (!level || level->alarmState != Vexo::NORM)
                    return false;
            }
            return true;
        });
    }

    Engine* engine(int h) const { return h == 2 ? host.engine2 : host.engine; }

    Param* param(int h, const QString& name) const
    {
        Engine* e = engine(h);
        return e ? e->deviceDb()->getParam(kDevice, name) : nullptr;
    }

    // The node takes the value; then the parameter (or, for a virtual one, its argument) is read
    // back, which runs the script on arrival.
    bool arrive(int h, const QString& name, quint32 value)
    {
        DeviceDb* db = engine(h)->deviceDb();
        Param* vp = param(h, name);
        const QString source = vp && vp->isVirtual() ? QStringLiteral("a") : name;
        Param* p = param(h, source);
        Device* device = db->findDevice(kDevice);
        if (!p || !device || !db->writeQuery(kDevice, source, value, true))
            return false;
        if (!host.tickUntil([&] { return !device->m_pWriteItems || device->m_pWriteItems->isEmpty(); }))
            return false;
        p->readValid = false;
        if (!db->readQuery(kDevice, name, 1, true))
            return false;
        return host.tickUntil(
            [&] { return p->readValid && p->readValue == value && p->m_iOutstandingReads == 0; });
    }
};
} // namespace

class tst_RunawayScripts : public QObject
{
    Q_OBJECT

private:
    QJSEngine* js = nullptr;
    QTranslator kernelRu;
    QTemporaryDir settings;

    RunawayScripts* runaways() const { return ScriptCache::of(js)->runaways(); }
    static qint64 s_clockMs;
    static qint64 testClock() { return s_clockMs; }

private slots:
    void initTestCase()
    {
        if (!SimHost::available())
            QSKIP("the node simulator or the native plug-in is not built");
        QVERIFY(kernelRu.load(QStringLiteral(":/i18n/translations/vexo_kernel_ru")));
        QCoreApplication::installTranslator(&kernelRu);
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // NORM and ERR of the alarm parameter open the host's terminals.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        const QString list =
            QDir(settings.path()).filePath(QStringLiteral("vexo-client/vexo_action_list.xml.ini"));
        QDir().mkpath(QFileInfo(list).path());
        QFile f(list);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<actionlist><new><events_or><event to='-1' device='SPIN' param='level'/>"
                "<event to='3' device='SPIN' param='level'/></events_or>"
                "<actions_and><action type='terminal'/></actions_and></new></actionlist>");
    }

    void cleanupTestCase()
    {
        QCoreApplication::removeTranslator(&kernelRu);
        QLocale::setDefault(QLocale::c());
    }

    void init()
    {
        // A fresh engine: no record is set aside from an earlier case.
        js = new QJSEngine;
        share::scriptEngine = js;
        ScriptCache::of(js)->setTimeLimit(kLimitMs);
    }

    void cleanup()
    {
        utils::setClock(nullptr);
        share::scriptEngine = nullptr;
        delete js;
        js = nullptr;
    }

    void runaway_data()
    {
        QTest::addColumn<QString>("param"); // "level" (alarm script) or a virtual parameter
        QTest::addColumn<int>("hosts");
        QTest::addColumn<QString>("values"); // "[host:]value" in arrival order
        QTest::addColumn<int>("stops");      // stop lines
        QTest::addColumn<bool>("setAside");
        QTest::addColumn<QString>("result"); // per host: the level, or the virtual value ("-" not valid)

        // alarm script: while (value > 100) {} return value > 50 ? 3 : -1;
        QTest::newRow("alarm: three stops in a row") << "level" << 1 << "60 200 200 200 60" << 3 << true << "-3";
        QTest::newRow("alarm: a good value between starts the count again")
            << "level" << 1 << "200 60 200 10 200 60" << 3 << false << "3";
        QTest::newRow("alarm: unknown from the first stop") << "level" << 1 << "60 200" << 1 << false << "-3";
        QTest::newRow("alarm: runs away twice, then behaves") << "level" << 1 << "200 200 60 10" << 2 << false << "-1";
        QTest::newRow("alarm: stops on two hosts count together")
            << "level" << 2 << "1:60 2:200 1:200 2:200 1:60" << 3 << true << "-3 -3";
        QTest::newRow("alarm: a good value takes back only its own host's stops")
            << "level" << 2 << "1:200 2:200 1:10 2:200" << 3 << false << "-1 -3";
        QTest::newRow("alarm: set aside on one host, set aside on both")
            << "level" << 2 << "1:60 2:10 1:200 1:200 1:200" << 3 << true << "-3 -3";
        // virtual parameters: "half" is while (a > 100) {} return a; "spin" is while (a > 0) {} return a;
        QTest::newRow("virtual: always loops") << "spin" << 1 << "5 5 5 5 5" << 3 << true << "-";
        QTest::newRow("virtual: a good value between starts the count again")
            << "half" << 1 << "200 50 200 60 200 70" << 3 << false << "70";
        QTest::newRow("virtual: runs away twice, then behaves") << "half" << 1 << "200 200 50" << 2 << false << "50";
        QTest::newRow("virtual: set aside on one host, set aside on both")
            << "half" << 2 << "2:40 1:200 1:200 1:200 2:30" << 3 << true << "- 40";
    }

    void runaway()
    {
        QFETCH(QString, param);
        QFETCH(int, hosts);
        QFETCH(QString, values);
        QFETCH(int, stops);
        QFETCH(bool, setAside);
        QFETCH(QString, result);
        Rig rig;
        QVERIFY2(rig.start(hosts), qPrintable(rig.host.why()));
        rig.host.log.lines.clear();

        for (const QString& item : values.split(QLatin1Char(' '))) {
            const QStringList hv = item.split(QLatin1Char(':'));
            const int h = hv.size() == 2 ? hv.at(0).toInt() : 1;
            QVERIFY2(rig.arrive(h, param, hv.last().toUInt()),
                     qPrintable(item + QLatin1Char('\n') + rig.host.why()));
        }

        const QStringList errors = rig.host.log.texts('e');
        const bool alarm = param == QLatin1String("level");
        QCOMPARE(int(errors.filter(QStringLiteral("was stopped after %1 ms").arg(kLimitMs)).size()), stops);
        const QStringList aside = errors.filter(QStringLiteral("is set aside"));
        QCOMPARE(int(aside.size()), setAside ? 1 : 0);
        QCOMPARE(int(errors.size()), stops + int(aside.size()));
        if (setAside) {
            const QString line =
                alarm ? QStringLiteral("[AlarmMonitor] Alarm script of param 'level' of class 'SPIN' was stopped 3 "
                                       "times in a row and is set aside until the classes are loaded again; "
                                       "its level is unknown. Script: while (value > 100) {} return value > 50 ? "
                                       "3 : -1;")
                      : QStringLiteral("Script for param '%1' of class 'SPIN' was stopped 3 times in a row and "
                                       "is set aside until the classes are loaded again; its value is not "
                                       "computed any more: '%2'")
                            .arg(param, rig.param(1, param)->makeScriptText());
            QCOMPARE(aside.first(), line);
        }

        QStringList got;
        for (int h = 1; h <= hosts; ++h) {
            const Param* p = rig.param(h, param);
            if (alarm)
                got << QString::number(p->alarmState);
            else
                got << (p->readValid ? QString::number(p->readValue) : QStringLiteral("-"));
        }
        QCOMPARE(got.join(QLatin1Char(' ')), result);
        if (!alarm || !setAside)
            return;

        // Unknown on every host: one alarm line each, in the level's own name, and no NORM line,
        // no actions and no sound for it or after it.
        const QStringList alarms = rig.host.log.texts('a');
        const QStringList unknown = alarms.filter(QStringLiteral("State: UNKNOWN, Actions: "));
        QCOMPARE(int(unknown.size()), hosts);
        QCOMPARE(unknown.first(),
                 QStringLiteral("[EventMonitor]: Device name: SPIN_0101, Param name: level, State: UNKNOWN, "
                                "Actions: "));
        const int first = int(alarms.indexOf(unknown.first()));
        QVERIFY2(alarms.mid(first).filter(QStringLiteral("State: NORM")).isEmpty(), qPrintable(alarms.join('\n')));
        const int opened = int(rig.opened.size());
        const int played = int(rig.player.played.size());
        for (int h = 1; h <= hosts; ++h)
            QVERIFY(rig.arrive(h, param, 10));
        QCOMPARE(int(rig.opened.size()), opened);
        QCOMPARE(int(rig.player.played.size()), played);
        QCOMPARE(rig.host.log.texts('e'), errors);
        QCOMPARE(rig.param(1, param)->alarmState, int(Vexo::UNKNOWN));
    }

    // The alarm watch reads its parameters every 31 to 60 s: a script that runs away on the value
    // the node keeps is stopped once per period, reads unknown from its first stop and is set
    // aside at its third, however far apart the periods put the stops.
    void setAsideAtTheWatchPeriods()
    {
        Rig rig;
        QVERIFY2(rig.start(1), qPrintable(rig.host.why()));
        rig.host.log.lines.clear();
        Param* level = rig.param(1, QStringLiteral("level"));
        const int periodMs = level->shortestPeriod() * 1000;
        QVERIFY(periodMs >= 31000 && periodMs <= 60000);
        QVERIFY(rig.arrive(1, QStringLiteral("level"), 200));
        auto stops = [&] {
            return int(rig.host.log.texts('e').filter(QStringLiteral("was stopped after")).size());
        };
        QCOMPARE(stops(), 1);
        QCOMPARE(level->alarmState, int(Vexo::UNKNOWN));

        // From here on only the watch reads, on the test's clock.
        s_clockMs = 12 * 3600 * 1000;
        utils::setClock(&tst_RunawayScripts::testClock);
        QVERIFY(rig.host.tickUntil([&] { return level->autoReadTime.msecsSinceStartOfDay() == int(s_clockMs); }, 60));
        rig.host.tickUntil([] { return false; }, 10);
        QCOMPARE(stops(), 2);
        QVERIFY(rig.host.log.texts('e').filter(QStringLiteral("is set aside")).isEmpty());
        for (int period = 0; stops() < 3; ++period) {
            QVERIFY2(period < 4, qPrintable(rig.host.log.texts('e').join('\n')));
            const qint64 lastRead = level->autoReadTime.msecsSinceStartOfDay();
            const int before = stops();
            s_clockMs = lastRead + periodMs - 1000;
            rig.host.tickUntil([] { return false; }, 25);
            QCOMPARE(stops(), before);
            s_clockMs = lastRead + periodMs;
            QVERIFY2(rig.host.tickUntil([&] { return stops() > before; }, 60), qPrintable(rig.host.why()));
            QCOMPARE(level->alarmState, int(Vexo::UNKNOWN));
        }
        const QStringList aside = rig.host.log.texts('e').filter(QStringLiteral("is set aside"));
        QCOMPARE(int(aside.size()), 1);
        QCOMPARE(stops(), 3);

        // Set aside: the next periods read the value without running the script.
        const qint64 lastRead = level->autoReadTime.msecsSinceStartOfDay();
        s_clockMs = lastRead + periodMs;
        QVERIFY(rig.host.tickUntil([&] { return level->autoReadTime.msecsSinceStartOfDay() == int(s_clockMs); }, 60));
        rig.host.tickUntil([] { return false; }, 10);
        QCOMPARE(stops(), 3);
        QCOMPARE(level->alarmState, int(Vexo::UNKNOWN));
        utils::setClock(nullptr);
    }

    // A host that reconnects brings new devices of the set-aside record: their first value reads
    // unknown at once, without running the script again.
    void setAsideOutlivesReconnect()
    {
        Rig rig;
        QVERIFY2(rig.start(1), qPrintable(rig.host.why()));
        for (int s = 0; s < 3; ++s)
            QVERIFY(rig.arrive(1, QStringLiteral("level"), 200));
        QVERIFY(runaways()->isSetAside(rig.param(1, QStringLiteral("level"))->classRecord(),
                                       RunawayScripts::AlarmScript));
        const QStringList errors = rig.host.log.texts('e');
        Engine* engine = rig.host.engine;
        const QPointer<Device> old = engine->deviceDb()->findDevice(kDevice);
        engine->disconnectFromHost();
        QVERIFY(rig.host.tickUntil([&] { return !engine->isConnected(); }));
        engine->connectToHost();
        QVERIFY2(rig.host.tickUntil([&] {
                     const Device* now = engine->deviceDb()->findDevice(kDevice);
                     const Param* p = rig.param(1, QStringLiteral("level"));
                     return now && now != old && p && p->readValid && p->alarmState == Vexo::UNKNOWN;
                 }),
                 qPrintable(rig.host.why()));
        QCOMPARE(rig.host.log.texts('e'), errors);
    }
};

qint64 tst_RunawayScripts::s_clockMs = 0;

QTEST_GUILESS_MAIN(tst_RunawayScripts)
#include "tst_runawayscripts.moc"
