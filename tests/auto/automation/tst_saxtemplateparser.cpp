#include "automationfixture.h"

#include "action.h"
#include "actionbox.h"
#include "saxtemplateparser.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// One line per action: device class | condition type:name:value:btag:tag | param
// execute:type:name:value, "-" for a record the action lacks.
static QString dump(const QList<Action*>& actions)
{
    QStringList lines;
    for (const Action* a : actions) {
        const QString dev = a->device ? a->device->className : QStringLiteral("-");
        const QString cond = a->condition ? QStringLiteral("%1:%2:%3:%4:%5")
                                                .arg(a->condition->type)
                                                .arg(a->condition->name, a->condition->value,
                                                     a->condition->btag, a->condition->tag)
                                          : QStringLiteral("-");
        const QString prm =
            a->param ? QStringLiteral("%1:%2:%3:%4")
                           .arg(a->param->execute)
                           .arg(ParamHelper::typeName(a->param->type), a->param->name, a->param->value)
                     : QStringLiteral("-");
        lines << dev + QLatin1Char('|') + cond + QLatin1Char('|') + prm;
    }
    return lines.join(QLatin1Char('\n'));
}

static const char kHead[] = "<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<!DOCTYPE PROFILE>\n";

class TestSaxTemplateParser : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readFile_data();
    void readFile();
    void readFileCannotOpen();
    void readFileTooLarge();
    void parserIsReusable();
    void isTemplate_data();
    void isTemplate();
    void supportedDeviceClass_data();
    void supportedDeviceClass();

    void roundTrip_data();
    void roundTrip();
    void writtenBytesAreCp1251();
    void asciizBytesSurviveSaveAndRead();
    void unwritableFileIsReported();
    void charactersXmlCannotHold();

private:
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("t.xml"))
    {
        const QString path = dir->filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write(bytes);
        return path;
    }

    AutomationEnv* env = nullptr;
    QTemporaryDir* dir = nullptr;
};

void TestSaxTemplateParser::init()
{
    env = new AutomationEnv;
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
}

void TestSaxTemplateParser::cleanup()
{
    delete dir;
    dir = nullptr;
    delete env;
    env = nullptr;
}

void TestSaxTemplateParser::readFile_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("error"); // start of the one error line, empty for none

    const QByteArray h(kHead);
    QTest::newRow("device_tag") << h + "<profile><action><device class=\"L\"/>"
                                       "<condition type=\"device_tag\" btag=\"1,2\" tag=\"0-3\"/>"
                                       "<param name=\"word\" type=\"UINT\" value=\"5\"/></action></profile>"
                                << true << "L|2:::1,2:0-3|0:UINT:word:5"
                                << "";
    QTest::newRow("param_value, every attribute read")
        << h + "<template><action><device class=\"M\"/>"
               "<condition type=\"param_value\" name=\"x\" value=\"1*\" btag=\"7\" tag=\"8\"/>"
               "<param name=\"x\" type=\"INT\" value=\"-1\"/></action></template>"
        << true << "M|1:x:1*:7:8|0:INT:x:-1"
        << "";
    QTest::newRow("no condition is null, order of children free")
        << h + "<profile><action><param name=\"p\" type=\"ASCIIZ\" value=\"v\"/><device "
               "class=\"L\"/></action></profile>"
        << true << "L|-|0:ASCIIZ:p:v"
        << "";
    QTest::newRow("records missing")
        << h + "<profile><action/><action><device class=\"L\"/></action></profile>" << true << "-|-|-\nL|-|-"
        << "";
    QTest::newRow("missing attributes")
        << h + "<profile><action><device/><condition/><param/></action></profile>" << true
        << "|0::::|0:UINT::"
        << "";
    QTest::newRow("condition types") << h + "<profile>"
                                            "<action><condition type=\"DEVICE_TAG\"/></action>"
                                            "<action><condition type=\"param_valu\"/></action>"
                                            "<action><condition type=\"device_tag\"/></action></profile>"
                                     << true << "-|0::::|-\n-|0::::|-\n-|2::::|-"
                                     << "";
    QTest::newRow("type words")
        << h + "<profile>"
               "<action><param type=\"FLOAT\"/></action><action><param type=\"BYTE_ARRAY\"/></action>"
               "<action><param type=\"FILE\"/></action><action><param type=\"uint\"/></action>"
               "<action><param type=\"Int\"/></action><action><param type=\"\"/></action>"
               "</profile>"
        << true
        << "-|-|0:FLOAT::\n-|-|0:BYTE_ARRAY::\n-|-|0:FILE::\n-|-|0:UINT::\n-|-|0:UINT::\n"
           "-|-|0:UINT::"
        << "";
    QTest::newRow("execute words") << h + "<profile>"
                                          "<action><param execute=\"create\"/></action>"
                                          "<action><param execute=\"destroy\"/></action>"
                                          "<action><param execute=\"clear\"/></action>"
                                          "<action><param execute=\"Create\"/></action></profile>"
                                   << true << "-|-|1:UINT::\n-|-|2:UINT::\n-|-|0:UINT::\n-|-|0:UINT::"
                                   << "";
    QTest::newRow("unknown elements skipped whole")
        << h + "<profile><note a=\"1\"><action><device class=\"X\"/></action></note>\n"
               "  <action>\n    <junk><device class=\"Y\"/></junk>\n    <device class=\"L\">"
               "<param name=\"inner\"/>text</device>\n    <param name=\"p\" value=\"1\"/>\n  </action>\n"
               "  <!-- comment --><?pi data?>text between\n</profile>\n"
        << true << "L|-|0:UINT:p:1"
        << "";
    QTest::newRow("the later element wins")
        << h + "<profile><action><device class=\"A\"/><device class=\"B\"/><param name=\"1\"/>"
               "<param name=\"2\"/><condition type=\"device_tag\"/><condition "
               "type=\"param_value\"/></action></profile>"
        << true << "B|1::::|0:UINT:2:"
        << "";
    QTest::newRow("escapes")
        << h + "<profile><action><param name=\"a&amp;b\" value=\"&lt;&#10;&quot;&#x41;\"/>"
               "</action></profile>"
        << true << "-|-|0:UINT:a&b:<\n\"A"
        << "";
    QTest::newRow("CP1251 text") << h + "<profile><action><device class=\"\xcf\xf0\xe8\"/></action></profile>"
                                 << true << QString::fromUtf8("При|-|-") << "";
    QTest::newRow("UTF-8 without declaration")
        << QByteArray("<template><action><device class=\"\xd0\x9f\"/></action></template>") << true
        << QString::fromUtf8("П|-|-") << "";
    QTest::newRow("empty root") << h + "<profile/>" << true << ""
                                << "";
    QTest::newRow("another root") << h + "<templates><action><device class=\"L\"/></action></templates>"
                                  << false << ""
                                  << "Failed to parse file %1: Not a template file";
    QTest::newRow("malformed after an action keeps it")
        << h + "<profile><action><device class=\"L\"/></action><action><device "
               "class=\"M\"></action></profile>"
        << false << "L|-|-\nM|-|-"
        << "Failed to parse file %1: ";
    QTest::newRow("truncated") << h + "<profile><action><device class=\"L\"/></action><act" << false
                               << "L|-|-"
                               << "Failed to parse file %1: ";
    QTest::newRow("empty file") << QByteArray() << false << ""
                                << "Failed to parse file %1: ";
    QTest::newRow("second root") << h + "<profile/><profile/>" << false << ""
                                 << "Failed to parse file %1: ";
    QTest::newRow("unknown encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"NO-SUCH\"?><profile/>") << false << ""
        << "Failed to parse file %1: ";
}

void TestSaxTemplateParser::readFile()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, ok);
    QFETCH(QString, actions);
    QFETCH(QString, error);
    const QString path = write(xml);
    SaxTemplateParser parser;
    QList<Action*> got;
    QCOMPARE(parser.readFile(path, got), ok);
    QCOMPARE(dump(got), actions);
    qDeleteAll(got);
    if (error.isEmpty()) {
        QCOMPARE(env->log->errors, QStringList());
    } else {
        QCOMPARE(env->log->errors.size(), 1);
        QVERIFY2(env->log->errors.first().startsWith(error.arg(path)), qPrintable(env->log->errors.first()));
    }
}

void TestSaxTemplateParser::readFileCannotOpen()
{
    const QString missing = dir->filePath(QStringLiteral("none.xml"));
    SaxTemplateParser parser;
    QList<Action*> got;
    QVERIFY(!parser.readFile(missing, got));
    QVERIFY(got.isEmpty());
    QCOMPARE(SaxTemplateParser::isTemplate(missing), 0);
    QCOMPARE(SaxTemplateParser::supportedDeviceClass(missing), QStringList());
    QCOMPARE(env->log->errors.size(), 3);
    for (const QString& e : std::as_const(env->log->errors))
        QVERIFY2(e.startsWith(QStringLiteral("Cannot read file %1: ").arg(missing)) &&
                     e.endsWith(QLatin1Char('.')),
                 qPrintable(e));
}

void TestSaxTemplateParser::readFileTooLarge()
{
    const QString path = write(QByteArray(kHead) + "<profile>");
    QFile f(path);
    QVERIFY(f.resize(SaxTemplateParser::MaxFileSize + 1));
    SaxTemplateParser parser;
    QList<Action*> got;
    QVERIFY(!parser.readFile(path, got));
    QCOMPARE(SaxTemplateParser::isTemplate(path), 0);
    QCOMPARE(env->log->errors.size(), 2);
    QCOMPARE(env->log->errors.first(),
             QStringLiteral("Cannot read file %1: the file is larger than 16777216 bytes.").arg(path));
}

void TestSaxTemplateParser::parserIsReusable()
{
    const QString bad = write(QByteArray(kHead) + "<other/>", QStringLiteral("bad.xml"));
    const QString good =
        write(QByteArray(kHead) + "<profile><action><device class=\"L\"/></action></profile>",
              QStringLiteral("good.xml"));
    SaxTemplateParser parser;
    QList<Action*> got;
    QVERIFY(!parser.readFile(bad, got));
    QVERIFY(parser.readFile(good, got));
    QVERIFY(parser.readFile(good, got));
    QCOMPARE(dump(got), QStringLiteral("L|-|-\nL|-|-"));
    qDeleteAll(got);
    QCOMPARE(env->log->errors.size(), 1);
}

void TestSaxTemplateParser::isTemplate_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("error");
    const QByteArray h(kHead);
    QTest::newRow("template") << h + "<template/>" << 1 << "";
    QTest::newRow("profile") << h + "<profile><action/></profile>" << 2 << "";
    QTest::newRow("comment first") << QByteArray("<!-- c --><?pi x?><profile/>") << 2 << "";
    QTest::newRow("profile, malformed further on") << h + "<profile><action></profile>" << 2 << "";
    QTest::newRow("another root") << h + "<Profile/>" << 0 << "Failed to parse file %1: Not a template file";
    QTest::newRow("empty file") << QByteArray() << 0 << "Failed to parse file %1: ";
    QTest::newRow("not XML") << QByteArray("\x01\x02garbage") << 0 << "Failed to parse file %1: ";
}

void TestSaxTemplateParser::isTemplate()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, result);
    QFETCH(QString, error);
    const QString path = write(xml);
    QCOMPARE(SaxTemplateParser::isTemplate(path), result);
    if (error.isEmpty()) {
        QCOMPARE(env->log->errors, QStringList());
    } else {
        QCOMPARE(env->log->errors.size(), 1);
        QVERIFY2(env->log->errors.first().startsWith(error.arg(path)), qPrintable(env->log->errors.first()));
    }
}

void TestSaxTemplateParser::supportedDeviceClass_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<bool>("error");
    const QByteArray h(kHead);
    QTest::newRow("in order, duplicates kept")
        << h + "<profile><action><device class=\"L\"/></action><action><device class=\"M\"/></action>"
               "<action><device class=\"L\"/></action></profile>"
        << QStringList{"L", "M", "L"} << false;
    QTest::newRow("named devices left out, any root")
        << h + "<anything><action><device class=\"L\" name=\"n\"/><device "
               "class=\"M\"/><device/></action></anything>"
        << QStringList{"M"} << false;
    QTest::newRow("only from the first action on")
        << h + "<profile><device class=\"A\"/><x><device class=\"B\"/></x><action/><x><device "
               "class=\"C\"/></x>"
               "</profile>"
        << QStringList{"C"} << false;
    QTest::newRow("malformed gives nothing")
        << h + "<profile><action><device class=\"L\"/></action><action></profile>" << QStringList() << true;
}

void TestSaxTemplateParser::supportedDeviceClass()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, classes);
    QFETCH(bool, error);
    const QString path = write(xml);
    QCOMPARE(SaxTemplateParser::supportedDeviceClass(path), classes);
    QCOMPARE(env->log->errors.size(), error ? 1 : 0);
    if (error)
        QVERIFY(env->log->errors.first().startsWith(QStringLiteral("Failed to parse file %1: ").arg(path)));
}

static Action* make(const QString& cls, int condType, const QString& c1, const QString& c2, int execute,
                    Vexo::ParamType type, const QString& name, const QString& value)
{
    auto* d = new DeviceHelper;
    d->className = cls;
    auto* p = new ParamHelper;
    p->execute = execute;
    p->type = type;
    p->name = name;
    p->value = value;
    ConditionHelper* c = nullptr;
    if (condType >= 0) {
        c = new ConditionHelper;
        c->type = condType;
        if (condType == ConditionHelper::DeviceTag) {
            c->btag = c1;
            c->tag = c2;
        } else {
            c->name = c1;
            c->value = c2;
        }
        // 3: a param_value condition on boards 0 and 3.
        if (condType == 3) {
            c->type = ConditionHelper::ParamValue;
            c->btag = QStringLiteral("0,3");
        }
    }
    return new Action(d, p, c);
}

void TestSaxTemplateParser::roundTrip_data()
{
    QTest::addColumn<int>("condType"); // -1: no condition record
    QTest::addColumn<QString>("c1");
    QTest::addColumn<QString>("c2");
    QTest::addColumn<int>("execute");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("UINT device_tag") << 2 << "1"
                                     << "0-3" << 0 << int(Vexo::UINT) << "4294967295"
                                     << "L|2:::1:0-3|0:UINT:p:4294967295";
    QTest::newRow("INT param_value") << 1 << "x"
                                     << "1?" << 0 << int(Vexo::INT) << "-1"
                                     << "L|1:x:1?::|0:INT:p:-1";
    QTest::newRow("param_value on boards") << 3 << "x"
                                           << "eth0" << 0 << int(Vexo::ASCIIZ) << "v"
                                           << "L|1:x:eth0:0,3:|0:ASCIIZ:p:v";
    QTest::newRow("FLOAT no condition") << -1 << ""
                                        << "" << 0 << int(Vexo::FLOAT) << "1.5"
                                        << "L|-|0:FLOAT:p:1.5";
    QTest::newRow("FILE create") << 2 << "0"
                                 << "0" << 1 << int(Vexo::FILE) << "/tmp/a b.dat"
                                 << "L|2:::0:0|1:FILE:p:/tmp/a b.dat";
    QTest::newRow("BYTE_ARRAY destroy") << 2 << "0"
                                        << "0" << 2 << int(Vexo::BYTE_ARRAY) << "clear"
                                        << "L|2:::0:0|2:BYTE_ARRAY:p:clear";
    QTest::newRow("condition type 0 comes back as none") << 0 << "n"
                                                         << "v" << 0 << int(Vexo::UINT) << "1"
                                                         << "L|-|0:UINT:p:1";
    QTest::newRow("markup and white space") << 1 << "a\"b"
                                            << "<&>'" << 0 << int(Vexo::ASCIIZ) << " a\tb\r\nc "
                                            << "L|1:a\"b:<&>'::|0:ASCIIZ:p: a\tb\r\nc ";
    QTest::newRow("Cyrillic") << 1 << QString::fromUtf8("имя") << QString::fromUtf8("Зн*") << 0
                              << int(Vexo::ASCIIZ) << QString::fromUtf8("Привет, мир №1")
                              << QString::fromUtf8("L|1:имя:Зн*::|0:ASCIIZ:p:Привет, мир №1");
    QTest::newRow("outside the code page") << -1 << ""
                                           << "" << 0 << int(Vexo::FILE) << QString::fromUtf8("/tmp/é中😀.bin")
                                           << QString::fromUtf8("L|-|0:FILE:p:/tmp/é中😀.bin");
}

void TestSaxTemplateParser::roundTrip()
{
    QFETCH(int, condType);
    QFETCH(QString, c1);
    QFETCH(QString, c2);
    QFETCH(int, execute);
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QList<Action*> out{make(QStringLiteral("L"), condType, c1, c2, execute, Vexo::ParamType(type),
                            QStringLiteral("p"), value)};
    const QString path = dir->filePath(QStringLiteral("rt.xml"));
    QVERIFY(ActionBox::createTemplate(path, out));
    QCOMPARE(SaxTemplateParser::isTemplate(path), 2);
    SaxTemplateParser parser;
    QList<Action*> in;
    QVERIFY(parser.readFile(path, in));
    QCOMPARE(dump(in), expected);
    qDeleteAll(in);
    qDeleteAll(out);
    QCOMPARE(env->log->errors, QStringList());
}

void TestSaxTemplateParser::writtenBytesAreCp1251()
{
    Action* partial = new Action;
    partial->param = new ParamHelper;
    partial->param->name = QStringLiteral("only");
    QList<Action*> out{make(QStringLiteral("L"), 2, QStringLiteral("1"), QStringLiteral("2"), 1, Vexo::ASCIIZ,
                            QStringLiteral("text"), QString::fromUtf8("Ёж")),
                       make(QStringLiteral("M"), 1, QStringLiteral("x"), QStringLiteral("7"), 0, Vexo::UINT,
                            QStringLiteral("x"), QStringLiteral("1")),
                       partial};
    const QString path = dir->filePath(QStringLiteral("bytes.xml"));
    QVERIFY(ActionBox::createTemplate(path, out));
    qDeleteAll(out);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"CP1251\"?>\n"
        "<!DOCTYPE PROFILE>\n"
        "<profile>\n"
        "    <action>\n"
        "        <device class=\"L\"/>\n"
        "        <condition type=\"device_tag\" btag=\"1\" tag=\"2\"/>\n"
        "        <param name=\"text\" type=\"ASCIIZ\" value=\"\xa8\xe6\" execute=\"create\"/>\n"
        "    </action>\n"
        "    <action>\n"
        "        <device class=\"M\"/>\n"
        "        <condition type=\"param_value\" name=\"x\" value=\"7\"/>\n"
        "        <param name=\"x\" type=\"UINT\" value=\"1\"/>\n"
        "    </action>\n"
        "    <action>\n"
        "        <param name=\"only\" type=\"UINT\" value=\"\"/>\n"
        "    </action>\n"
        "</profile>\n";
    QCOMPARE(f.readAll(), expected);
}

void TestSaxTemplateParser::asciizBytesSurviveSaveAndRead()
{
    // Every byte that XML can carry, as a device would hold it, through a saved value and back.
    QByteArray device("\t\n\r");
    for (int b = 0x20; b < 256; ++b)
        device.append(char(b));
    QList<Action*> out{make(QStringLiteral("L"), -1, QString(), QString(), 0, Vexo::ASCIIZ,
                            QStringLiteral("text"), ActionBox::asciizText(device))};
    const QString path = dir->filePath(QStringLiteral("bytes.xml"));
    QVERIFY(ActionBox::createTemplate(path, out));
    qDeleteAll(out);
    SaxTemplateParser parser;
    QList<Action*> in;
    QVERIFY(parser.readFile(path, in));
    QCOMPARE(in.size(), 1);
    QCOMPARE(ActionBox::asciizBytes(in.first()->param->value), device);
    qDeleteAll(in);
}

void TestSaxTemplateParser::unwritableFileIsReported()
{
    const QString path = dir->filePath(QStringLiteral("no/such/folder/p.xml"));
    QList<Action*> out{make(QStringLiteral("L"), -1, QString(), QString(), 0, Vexo::UINT, QStringLiteral("p"),
                            QStringLiteral("1"))};
    QVERIFY(!ActionBox::createTemplate(path, out));
    qDeleteAll(out);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(env->log->errors.size(), 1);
    QVERIFY2(env->log->errors.first().startsWith(QStringLiteral("Cannot write file %1: ").arg(path)),
             qPrintable(env->log->errors.first()));
}

void TestSaxTemplateParser::charactersXmlCannotHold()
{
    QList<Action*> out{make(QStringLiteral("L"), -1, QString(), QString(), 0, Vexo::ASCIIZ,
                            QStringLiteral("p"), QStringLiteral("a\x01z"))};
    const QString path = dir->filePath(QStringLiteral("ctl.xml"));
    QVERIFY(ActionBox::createTemplate(path, out));
    qDeleteAll(out);
    QCOMPARE(env->log->errors.size(), 1);
    QVERIFY(env->log->errors.first().contains(QStringLiteral("cannot hold")));
    // The file stays readable.
    SaxTemplateParser parser;
    QList<Action*> in;
    QVERIFY(parser.readFile(path, in));
    QCOMPARE(dump(in), QStringLiteral("L|-|0:ASCIIZ:p:az"));
    qDeleteAll(in);
}

QTEST_GUILESS_MAIN(TestSaxTemplateParser)
#include "tst_saxtemplateparser.moc"
