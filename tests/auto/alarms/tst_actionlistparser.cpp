#include "actionlistparser.h"
#include "alarmsenv.h"
#include "eventmonitor.h"

#include <QBuffer>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtTest>

// Renders every attached list: "CLS.key@level=[type:address:text,...]" in map order, lists of one
// level in lookup order (most recently attached first).
static QString attached(const ClassDb* db)
{
    static const char* const kinds[] = {"terminal", "sound", "email", "sms"};
    QStringList out;
    for (const DeviceClass* cls : db->deviceClassMap) {
        for (auto p = cls->paramClassMap.cbegin(); p != cls->paramClassMap.cend(); ++p) {
            const auto& map = p.value()->alarmActions;
            const QList<Vexo::AlarmType> levels = map.uniqueKeys();
            for (Vexo::AlarmType level : levels) {
                for (const QList<AlarmAction>& list : map.values(level)) {
                    QStringList items;
                    for (const AlarmAction& a : list)
                        items << QStringLiteral("%1:%2:%3")
                                     .arg(QLatin1String(kinds[a.type]), a.address, a.text);
                    out << QStringLiteral("%1.%2@%3=[%4]")
                               .arg(cls->name, p.key())
                               .arg(int(level))
                               .arg(items.join(QLatin1Char(',')));
                }
            }
        }
    }
    return out.join(QLatin1Char(' '));
}

class tst_ActionListParser : public QObject
{
    Q_OBJECT

private:
    AlarmsEnv* env = nullptr;

    void makeClasses()
    {
        env->addClass(QStringLiteral("BRD"),
                      {AlarmsEnv::param(QStringLiteral("temp"), Vexo::INT, QStringLiteral("return -1;")),
                       AlarmsEnv::param(QStringLiteral("state"), Vexo::UINT),
                       AlarmsEnv::param(QStringLiteral("line"), Vexo::UINT, QString(), 4)});
        env->addClass(QStringLiteral("PORT"), {AlarmsEnv::param(QStringLiteral("los"), Vexo::UINT)});
    }

private slots:
    void init()
    {
        env = new AlarmsEnv;
        makeClasses();
    }
    void cleanup()
    {
        delete env;
        env = nullptr;
    }

    void location()
    {
        QCOMPARE(ActionListParser::actionListPath(),
                 QDir(env->settings.path()).filePath(QStringLiteral("vexo-client/vexo_action_list.xml.ini")));
    }

    void rules_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("error");

        QTest::newRow("two events share the rule's two actions")
            << QByteArray("<actionlist><new>"
                          "<events_or><event to='4' device='BRD' param='temp'/>"
                          "<event to='3' device='PORT' param='los'/></events_or>"
                          "<actions_and><action type='terminal'/>"
                          "<action type='email' address='ops@example.org' text='hot'/></actions_and>"
                          "</new></actionlist>")
            << QStringLiteral("BRD.temp@4=[terminal::,email:ops@example.org:hot] "
                              "PORT.los@3=[terminal::,email:ops@example.org:hot]")
            << QString();
        QTest::newRow("two rules on one event: later one first")
            << QByteArray("<actionlist>"
                          "<new><events_or><event to='2' device='BRD' param='temp'/></events_or>"
                          "<actions_and><action type='sound'/></actions_and></new>"
                          "<new><events_or><event to='2' device='BRD' param='temp'/></events_or>"
                          "<actions_and><action type='sms' address='+100' text='t'/></actions_and></new>"
                          "</actionlist>")
            << QStringLiteral("BRD.temp@2=[sms:+100:t] BRD.temp@2=[sound::]") << QString();
        QTest::newRow("level that is no number is EMERG")
            << QByteArray("<actionlist><new><events_or><event to='high' device='BRD' param='temp'/>"
                          "<event to='-1' device='BRD' param='state'/></events_or>"
                          "<actions_and><action type='sound'/></actions_and></new></actionlist>")
            << QStringLiteral("BRD.state@-1=[sound::] BRD.temp@0=[sound::]") << QString();
        QTest::newRow("unknown class or parameter attaches nothing")
            << QByteArray("<actionlist><new><events_or><event to='1' device='NONE' param='temp'/>"
                          "<event to='1' device='BRD' param='nothing'/>"
                          "<event to='1' device='BRD' param='line'/></events_or>"
                          "<actions_and><action type='sound'/></actions_and></new></actionlist>")
            << QString() << QString();
        QTest::newRow("array parameter keyed with brackets")
            << QByteArray(
                   "<actionlist><new><events_or><event to='5' device='BRD' param='line[]'/></events_or>"
                   "<actions_and><action type='terminal'/></actions_and></new></actionlist>")
            << QStringLiteral("BRD.line[]@5=[terminal::]") << QString();
        QTest::newRow("events without actions, actions without events")
            << QByteArray(
                   "<actionlist><new><events_or><event to='6' device='PORT' param='los'/></events_or></new>"
                   "<new><actions_and><action type='sound'/></actions_and></new></actionlist>")
            << QStringLiteral("PORT.los@6=[]") << QString();
        QTest::newRow("several groups add to one rule")
            << QByteArray("<actionlist><new><events_or><event to='4' device='PORT' param='los'/></events_or>"
                          "<actions_and><action type='sound'/></actions_and>"
                          "<events_or><event to='5' device='PORT' param='los'/></events_or>"
                          "<actions_and><action type='terminal'/></actions_and></new></actionlist>")
            << QStringLiteral("PORT.los@4=[sound::,terminal::] PORT.los@5=[sound::,terminal::]") << QString();
        QTest::newRow("unexpected elements are skipped whole")
            << QByteArray(
                   "<actionlist>\n  <comment><new><events_or><event to='1' device='PORT' param='los'/>"
                   "</events_or><actions_and><action type='sound'/></actions_and></new></comment>\n"
                   "  <new>\n    <events_or><group><event to='2' device='PORT' param='los'/></group>\n"
                   "      <event to='3' device='PORT' param='los'><action type='sms'/></event>\n"
                   "    </events_or>\n    <note>x</note>\n"
                   "    <actions_and><event to='4' device='PORT' param='los'/>"
                   "<action type='terminal'>text<b/></action></actions_and>\n  </new>\n</actionlist>\n")
            << QStringLiteral("PORT.los@3=[terminal::]") << QString();
        QTest::newRow("event without level and action of unknown type are dropped")
            << QByteArray(
                   "<actionlist><new><events_or><event device='PORT' param='los'/>"
                   "<event to='1' device='PORT' param='los'/></events_or>"
                   "<actions_and><action type='Terminal'/><action/><action type='sound'/></actions_and>"
                   "</new></actionlist>")
            << QStringLiteral("PORT.los@1=[sound::]") << QStringLiteral("is ignored");
        QTest::newRow("wrong document element")
            << QByteArray("<actions><new><events_or><event to='1' device='PORT' param='los'/></events_or>"
                          "<actions_and><action type='sound'/></actions_and></new></actions>")
            << QString() << QStringLiteral("Failed to parse file %1: Not a actionlist file");
        QTest::newRow("malformed XML keeps what was read")
            << QByteArray("<actionlist><new><events_or><event to='1' device='PORT' param='los'/></events_or>"
                          "<actions_and><action type='sound'/></actions_and></new>"
                          "<new><events_or><event to='2' device='PORT' param='los'/></events_or>"
                          "<actions_and><action type='terminal'/></oops></new></actionlist>")
            << QStringLiteral("PORT.los@1=[sound::] PORT.los@2=[terminal::]")
            << QStringLiteral("Failed to parse file %1: ");
    }

    void rules()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        QFETCH(QString, error);
        QVERIFY(env->writeActionList(xml));
        const int classes = int(env->classDb->deviceClassMap.size());
        const int brdParams =
            int(env->classDb->deviceClassMap.value(QStringLiteral("BRD"))->paramClassMap.size());

        ActionListParser parser;
        parser.readFile();

        QCOMPARE(attached(env->classDb), expected);
        QCOMPARE(int(env->classDb->deviceClassMap.size()), classes);
        QCOMPARE(int(env->classDb->deviceClassMap.value(QStringLiteral("BRD"))->paramClassMap.size()),
                 brdParams);
        if (error.isEmpty()) {
            QVERIFY2(env->log->errors.isEmpty(), qPrintable(env->log->errors.join(QLatin1Char('\n'))));
        } else {
            if (error.contains(QLatin1String("%1")))
                error = error.arg(ActionListParser::actionListPath());
            QVERIFY(!env->log->errors.isEmpty());
            QVERIFY2(env->log->errors.last().contains(error), qPrintable(env->log->errors.last()));
        }
    }

    void missingFile()
    {
        // With Qt's Russian texts installed, as the client runs, the line stays in one language.
        QTranslator qt;
        const bool russian = qt.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (russian)
            QCoreApplication::installTranslator(&qt);
        ActionListParser parser;
        parser.readFile();
        QCoreApplication::removeTranslator(&qt);
        QCOMPARE(env->log->errors.size(), 1);
        QCOMPARE(env->log->errors.first(), QStringLiteral("Cannot read file %1: No such file or directory.")
                                               .arg(ActionListParser::actionListPath()));
        QCOMPARE(attached(env->classDb), QString());
    }

    void encodingFromDeclaration()
    {
        QByteArray xml(
            "<?xml version='1.0' encoding='windows-1251'?><actionlist><new><events_or>"
            "<event to='4' device='PORT' param='los'/></events_or><actions_and>"
            "<action type='sms' address='1' text='\xCF\xF0\xE8'/></actions_and></new></actionlist>");
        QVERIFY(env->writeActionList(xml));
        ActionListParser parser;
        parser.readFile();
        QCOMPARE(attached(env->classDb), QStringLiteral("PORT.los@4=[sms:1:\u041F\u0440\u0438]"));
    }

    // A list written by hand names no encoding: CP1251 bytes are read as CP1251, UTF-8 with one
    // stray byte as UTF-8; either way with one warning, the rule attached.
    void encodingWithoutDeclaration_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<QString>("warning");
        const QByteArray utf8 = QStringLiteral("Привет").toUtf8();
        QTest::newRow("CP1251") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << QByteArray("x")
                                << QStringLiteral("read as CP1251");
        QTest::newRow("UTF-8 with a stray byte")
            << utf8 << QByteArray("caf\xE9") << QStringLiteral("read as UTF-8, the bytes replaced");
        QTest::newRow("UTF-8") << utf8 << QByteArray("x") << QString();
    }
    void encodingWithoutDeclaration()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, comment);
        QFETCH(QString, warning);
        QVERIFY(env->writeActionList("<actionlist><!-- " + comment +
                                     " --><new><events_or><event to='4' device='PORT' param='los'/>"
                                     "</events_or><actions_and><action type='sms' address='1' text='" +
                                     text + "'/></actions_and></new></actionlist>"));
        ActionListParser parser;
        parser.readFile();
        QVERIFY2(env->log->errors.isEmpty(), qPrintable(env->log->errors.join(QLatin1Char('\n'))));
        QCOMPARE(attached(env->classDb), QStringLiteral("PORT.los@4=[sms:1:Привет]"));
        if (warning.isEmpty()) {
            QCOMPARE(env->log->warnings, QStringList());
        } else {
            QCOMPARE(env->log->warnings.size(), 1);
            QVERIFY2(env->log->warnings.first().contains(warning), qPrintable(env->log->warnings.first()));
        }
    }

    // The event monitor reads the list once, at its construction.
    void readByEventMonitor()
    {
        QVERIFY(env->writeActionList("<actionlist><new><events_or><event to='4' device='PORT' param='los'/>"
                                     "</events_or><actions_and><action type='sound'/></actions_and></new>"
                                     "</actionlist>"));
        EventMonitor first;
        QCOMPARE(attached(env->classDb), QStringLiteral("PORT.los@4=[sound::]"));
    }

    void readFromDevice()
    {
        QByteArray xml("<actionlist><new><events_or><event to='7' device='PORT' param='los'/></events_or>"
                       "<actions_and><action type='terminal'/></actions_and></new></actionlist>");
        QBuffer buffer(&xml);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        ActionListParser parser;
        parser.read(&buffer, QStringLiteral("mem"));
        QCOMPARE(attached(env->classDb), QStringLiteral("PORT.los@7=[terminal::]"));
        QVERIFY(!buffer.isOpen());
    }
};

QTEST_GUILESS_MAIN(tst_ActionListParser)
#include "tst_actionlistparser.moc"
