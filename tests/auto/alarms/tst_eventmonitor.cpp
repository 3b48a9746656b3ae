#include "alarmmonitor.h"
#include "alarmsenv.h"
#include "eventmonitor.h"

#include <QtTest>
#include <QTranslator>

#include <memory>

// The road from a value to its actions, alarm line and sound, with the event-to-action list
// written to the test's own settings folder before the monitor reads it.
class tst_EventMonitor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AlarmsEnv> env;
    std::unique_ptr<AlarmMonitor> monitor;
    RecordingPlayer player;
    QList<QList<int>> opened;
    QList<int> alarmLinesAtOpen;
    Engine* engine = nullptr;
    Device* device = nullptr;

    void start(const QByteArray& actionList = QByteArray())
    {
        if (!actionList.isEmpty())
            QVERIFY(env->writeActionList(actionList));
        engine = env->addEngine(42);
        monitor.reset(new AlarmMonitor);
        monitor->eventMonitor()->setSoundPlayer(&player);
        connect(monitor->eventMonitor(), &EventMonitor::signalOpenTerminal, this, [this](QList<int> keys) {
            opened.append(keys);
            alarmLinesAtOpen.append(int(env->log->alarms.size()));
        });
        device = AlarmsEnv::addDevice(engine, QStringLiteral("BRD"), 0x10, 0x02, 0x0210);
        env->log->clear();
    }

    void set(quint32 value) { AlarmsEnv::setValue(engine, device, QStringLiteral("echo"), value); }

private slots:
    void init()
    {
        env.reset(new AlarmsEnv);
        env->addClass(
            QStringLiteral("BRD"),
            {AlarmsEnv::param(QStringLiteral("echo"), Vexo::INT, QStringLiteral("return value;")),
             AlarmsEnv::param(QStringLiteral("other"), Vexo::INT, QStringLiteral("return value;"))});
        player.played.clear();
        opened.clear();
        alarmLinesAtOpen.clear();
    }

    void cleanup()
    {
        monitor.reset();
        env.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void levelLineAndSound_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("played");

        QTest::newRow("EMERG") << 0 << "EMERG" << QStringList{"/snd/alert.wav"};
        QTest::newRow("ALERT") << 1 << "ALERT" << QStringList{"/snd/alert.wav"};
        QTest::newRow("CRIT") << 2 << "CRIT" << QStringList{"/snd/alarm.wav"};
        QTest::newRow("ERR") << 3 << "ERR" << QStringList{"/snd/alarm.wav"};
        QTest::newRow("WARNING") << 4 << "WARNING" << QStringList{"/snd/warning.wav"};
        QTest::newRow("NOTICE") << 5 << "NOTICE" << QStringList{"/snd/info.wav"};
        QTest::newRow("INFO") << 6 << "INFO" << QStringList{"/snd/info.wav"};
        QTest::newRow("DEBUG") << 7 << "DEBUG" << QStringList{"/snd/info.wav"};
        QTest::newRow("NORM plays nothing") << -1 << "NORM" << QStringList{};
        QTest::newRow("outside the levels plays the empty name") << 12 << "NORM" << QStringList{QString()};
    }

    // Without actions: one alarm line ending in "Actions: " and the level's sound.
    void levelLineAndSound()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(QStringList, played);
        start();
        set(quint32(level));
        QCOMPARE(env->log->alarms,
                 QStringList{QStringLiteral("%1|[EventMonitor]: Device name: BRD_0210, Param name: echo, "
                                            "State: %2, Actions: ")
                                 .arg(level)
                                 .arg(name)});
        QCOMPARE(player.played, played);
        QVERIFY(opened.isEmpty());
    }

    // terminal, sound and email in file order: the terminal request with the host key comes
    // first, then the line, then the sound.
    void actionsThenLineThenSound()
    {
        start(
            "<actionlist><new><events_or><event to='4' device='BRD' param='echo'/></events_or>"
            "<actions_and><action type='terminal'/><action type='sound'/>"
            "<action type='email' address='noc@example.org' text='warm'/></actions_and></new></actionlist>");
        set(4);
        QCOMPARE(opened, QList<QList<int>>{{42}});
        QCOMPARE(alarmLinesAtOpen, QList<int>{0});
        QCOMPARE(env->log->alarms, QStringList{QStringLiteral(
                                       "4|[EventMonitor]: Device name: BRD_0210, Param name: echo, "
                                       "State: WARNING, Actions: terminal, sound, email:noc@example.org (not sent)")});
        QCOMPARE(player.played, QStringList{"/snd/warning.wav"});

        // Other levels and other parameters have no actions.
        set(3);
        AlarmsEnv::setValue(engine, device, QStringLiteral("other"), 4);
        QCOMPARE(opened.size(), 1);
        QVERIFY(env->log->alarms.last().endsWith(QLatin1String("Actions: ")));
    }

    // The later group runs first; each terminal action asks once.
    void twoGroupsOnOneLevel()
    {
        start("<actionlist>"
              "<new><events_or><event to='2' device='BRD' param='echo'/></events_or>"
              "<actions_and><action type='terminal'/><action type='sms' address='+7001' text='x'/>"
              "</actions_and></new>"
              "<new><events_or><event to='2' device='BRD' param='echo'/></events_or>"
              "<actions_and><action type='terminal'/><action type='email' address='a@b' text='y'/>"
              "</actions_and></new></actionlist>");
        set(2);
        QCOMPARE(opened, (QList<QList<int>>{{42}, {42}}));
        QCOMPARE(env->log->alarms, QStringList{QStringLiteral(
                                       "2|[EventMonitor]: Device name: BRD_0210, Param name: echo, "
                                       "State: CRIT, Actions: terminal, email:a@b (not sent), terminal, sms:+7001 (not sent)")});
        QCOMPARE(player.played, QStringList{"/snd/alarm.wav"});
    }

    // The line is plain text: the log sink escapes it when it makes it HTML, so nothing here
    // may escape it a second time.
    void lineIsPlainText()
    {
        start("<actionlist><new><events_or><event to='5' device='BRD' param='echo'/></events_or>"
              "<actions_and><action type='email' address='&lt;b&gt;x&amp;y' text=''/></actions_and></new>"
              "</actionlist>");
        set(5);
        QCOMPARE(env->log->alarms.size(), 1);
        QVERIFY2(env->log->alarms.first().endsWith(QLatin1String("Actions: email:<b>x&y (not sent)")),
                 qPrintable(env->log->alarms.first()));
    }

    // No log sink: actions and sound as usual.
    void withoutLog()
    {
        start("<actionlist><new><events_or><event to='1' device='BRD' param='echo'/></events_or>"
              "<actions_and><action type='terminal'/></actions_and></new></actionlist>");
        share::pLog = nullptr;
        set(1);
        share::pLog = env->log;
        QCOMPARE(opened.size(), 1);
        QCOMPARE(player.played, QStringList{"/snd/alert.wav"});
        QVERIFY(env->log->alarms.isEmpty());
    }

    // The level of a script set aside: no actions (not those of NORM, not those filed under its
    // number), no sound, one line, English like the rest of it even under the Russian catalogue
    // (the translated name is the host tool tip's).
    void unknownLevelRunsNothing()
    {
        QTranslator kernelRu;
        QVERIFY(kernelRu.load(QStringLiteral(":/i18n/translations/vexo_kernel_ru")));
        QCoreApplication::installTranslator(&kernelRu);
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        start("<actionlist><new><events_or><event to='-1' device='BRD' param='echo'/>"
              "<event to='-3' device='BRD' param='echo'/></events_or>"
              "<actions_and><action type='terminal'/><action type='sound'/></actions_and></new></actionlist>");
        set(3);
        QCOMPARE(player.played.size(), 1);
        Param* echo = device->getParam(QStringLiteral("echo"));
        echo->alarmState = Vexo::UNKNOWN;
        QVERIFY(QMetaObject::invokeMethod(monitor->eventMonitor(), "stateChanged", Q_ARG(const Param*, echo),
                                          Q_ARG(int, int(Vexo::UNKNOWN)), Q_ARG(int, 3)));
        QCoreApplication::removeTranslator(&kernelRu);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(env->log->alarms.last(),
                 QStringLiteral("-3|[EventMonitor]: Device name: BRD_0210, Param name: echo, State: UNKNOWN, "
                                "Actions: "));
        QVERIFY(opened.isEmpty());
        QCOMPARE(player.played.size(), 1);
    }

    void soundFileNames()
    {
        QCOMPARE(EventMonitor::soundFileName(-1), QString());
        QCOMPARE(EventMonitor::soundFileName(-2), QString());
        QCOMPARE(EventMonitor::soundFileName(8), QString());
        QCOMPARE(EventMonitor::soundFileName(1), QStringLiteral("alert.wav"));
    }

    // Each sample sound is a short PCM WAV file of our own.
    void sampleSounds()
    {
        for (const char* name : {"alert.wav", "alarm.wav", "warning.wav", "info.wav"}) {
            QFile f(QStringLiteral(VEXO_BIN_DIR "/sounds/") + QLatin1String(name));
            QVERIFY2(f.open(QIODevice::ReadOnly), name);
            const QByteArray head = f.read(44);
            QVERIFY(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ");
            QVERIFY(f.size() < 50 * 1024);
        }
    }
};

QTEST_GUILESS_MAIN(tst_EventMonitor)
#include "tst_eventmonitor.moc"
