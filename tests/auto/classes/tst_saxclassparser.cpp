#include "classdb.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "paramcore.h"
#include "recordinglog.h"
#include "saxclassparser.h"
#include "share.h"
#include "typechanger.h"
#include "utils.h"

#include <QBuffer>
#include <QJSEngine>
#include <QtTest>

#include <memory>

namespace
{
const QString kFile = QStringLiteral("snippet.xml");
const QString kConsumerStop =
    QStringLiteral("E: Error [L, C]: error triggered by consumer (file snippet.xml)");

// A class A with the given body, inside a class list.
QByteArray inClass(const QByteArray& body)
{
    return "<classlist><class name=\"A\" interface=\"i\">" + body + "</class></classlist>";
}
QByteArray inParam(const QByteArray& attrs, const QByteArray& body)
{
    return inClass("<param name=\"p\"" + attrs + ">" + body + "</param>");
}
} // namespace

class TestSaxClassParser : public QObject
{
    Q_OBJECT
private:
    RecordingLog m_log;
    QJSEngine m_engine;
    std::unique_ptr<ClassDb> m_db;

    bool parse(const QByteArray& xml)
    {
        QBuffer buf;
        buf.setData(xml);
        buf.open(QIODevice::ReadOnly);
        SaxClassParser parser(kFile, m_db.get());
        return parser.parse(&buf);
    }
    QStringList loadedClasses() const
    {
        QStringList names;
        for (DeviceClass* c : m_db->deviceClasses)
            names << c->name;
        names.removeFirst(); // SERVICE
        return names;
    }
    ParamClass* param(const QString& cls, const QString& key) const
    {
        DeviceClass* c = m_db->deviceClassMap.value(cls);
        return c ? c->paramClassMap.value(key) : nullptr;
    }

private slots:
    void initTestCase()
    {
        share::pLog = &m_log;
        share::scriptEngine = &m_engine;
    }
    void cleanupTestCase()
    {
        m_db.reset();
        share::pLog = nullptr;
        share::scriptEngine = nullptr;
    }
    void init()
    {
        share::xmlClassesPath = QStringLiteral("/nonexistent/xml_classes");
        m_db.reset(new ClassDb);
        m_log.lines.clear();
    }

    void refusals_data();
    void refusals();
    void countsAtTheirBounds_data();
    void countsAtTheirBounds();
    void successfulFileLogsDone();
    void undeclaredCp1251File_data();
    void undeclaredCp1251File();
    void undeclaredUtf8FileWithAStrayByte();
    void fullParam();
    void typeWords_data();
    void typeWords();
    void accessWords_data();
    void accessWords();
    void variants_data();
    void variants();
    void variantsBeforeFailingItemStay();
    void repeatedTextsReadForEachType();
    void attributeEdges();
    void infoText_data();
    void infoText();
    void sharedChildrenTargets();
    void references();
    void textInSeveralDeliveries();
    void scriptTextShapes_data();
    void scriptTextShapes();
    void emptyElementsAreNoError();
    void emptyTextDelivered();
    void parserWithoutClassDb();
    void scriptCheck();
    void scriptCheckFailsAlikeWhenRepeated();
};

void TestSaxClassParser::refusals_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("classes");

    const QStringList none;
    auto stop = [](const QString& line) { return QStringList{line, kConsumerStop}; };

    QTest::newRow("class without name")
        << QByteArray("<classlist><class interface=\"i\"/></classlist>")
        << stop("E: Attribute 'name' is absent for 'class' tag in 'snippet.xml'") << none;
    QTest::newRow("class with empty name")
        << QByteArray("<classlist><class name=\"\" interface=\"i\"/></classlist>")
        << stop("E: Attribute 'name' is absent for 'class' tag in 'snippet.xml'") << none;
    QTest::newRow("class without interface")
        << QByteArray("<classlist><class name=\"A\"/></classlist>")
        << stop("E: Attribute 'interface' is absent for 'class' tag in 'snippet.xml'") << none;
    QTest::newRow("class oid not dotted")
        << QByteArray("<classlist><class name=\"A\" interface=\"i\" oid=\"1.3..6\"/></classlist>")
        << stop("E: Attribute 'oid' is not a dotted decimal number (1.3..6) in 'snippet.xml'") << none;
    QTest::newRow("param without name keeps earlier classes")
        << QByteArray("<classlist><class name=\"A\" interface=\"i\"><param name=\"x\"/></class>"
                      "<class name=\"B\" interface=\"i\"><param/></class>"
                      "<class name=\"C\" interface=\"i\"/></classlist>")
        << stop("E: Attribute 'name' is absent for 'param' tag in 'snippet.xml'") << QStringList{"A"};
    QTest::newRow("basename without bit")
        << inClass("<param name=\"b\" basename=\"w\"/>")
        << stop("E: Attribute 'bit' absent for 'basename' attribute in 'snippet.xml'") << none;
    QTest::newRow("bit not integer") << inClass("<param name=\"b\" basename=\"w\" bit=\"x\"/>")
                                     << stop("E: Attribute 'bit' is not integer value in 'snippet.xml'")
                                     << none;
    QTest::newRow("bit negative") << inClass("<param name=\"b\" basename=\"w\" bit=\"-1\"/>")
                                  << stop("E: Attribute 'bit' must be in range 0..31 in 'snippet.xml'")
                                  << none;
    QTest::newRow("bit beyond the word")
        << inClass("<param name=\"b\" basename=\"w\" bit=\"32\"/>")
        << stop("E: Attribute 'bit' must be in range 0..31 in 'snippet.xml'") << none;
    QTest::newRow("bit plus dim beyond the word")
        << inClass("<param name=\"b\" basename=\"w\" bit=\"31\" dim=\"2\"/>")
        << stop("E: Sum 'dim + bit > 32' is impossible case in 'snippet.xml'.") << none;
    QTest::newRow("dim not integer") << inClass("<param name=\"p\" dim=\"2x\"/>")
                                     << stop("E: Attribute 'dim' is not integer value in 'snippet.xml'")
                                     << none;
    QTest::newRow("dim zero") << inClass("<param name=\"p\" dim=\"0\"/>")
                              << stop("E: Attribute 'dim' must be >= 1 in 'snippet.xml'") << none;
    QTest::newRow("dim negative") << inClass("<param name=\"p\" dim=\"-2\"/>")
                                  << stop("E: Attribute 'dim' must be >= 1 in 'snippet.xml'") << none;
    // A device of the class holds every element: a huge dim would take gigabytes at the first
    // connection.
    QTest::newRow("dim beyond its bound") << inClass("<param name=\"p\" dim=\"4097\"/>")
                                          << stop("E: Attribute 'dim' must be <= 4096 in 'snippet.xml'")
                                          << none;
    QTest::newRow("dim of twenty million")
        << QByteArray("<classlist><class name=\"A\" interface=\"i\"><param name=\"x\"/></class>"
                      "<class name=\"B\" interface=\"i\"><param name=\"p\" dim=\"20000000\"/></class>"
                      "</classlist>")
        << stop("E: Attribute 'dim' must be <= 4096 in 'snippet.xml'") << QStringList{"A"};
    {
        QByteArray params;
        for (int i = 0; i < 17; ++i)
            params += "<param name=\"p" + QByteArray::number(i) + "\" dim=\"4096\"/>";
        QTest::newRow("elements of a class beyond their bound")
            << inClass(params)
            << stop("E: Class 'A' has more than 65536 parameter elements in 'snippet.xml'") << none;
    }
    {
        // Virtual parameters, their arguments, aliases and references are parameters of every
        // device of the class as well.
        QByteArray full;
        for (int i = 0; i < 16; ++i)
            full += "<param name=\"p" + QByteArray::number(i) + "\" dim=\"4096\"/>";
        const QStringList beyond =
            stop("E: Class 'A' has more than 65536 parameter elements in 'snippet.xml'");
        QTest::newRow("a virtual parameter beyond the class's bound")
            << inClass(full + "<vparam name=\"v\"><script>return 1;</script></vparam>") << beyond << none;
        QTest::newRow("a reference beyond the class's bound")
            << inClass(full + "<reference name=\"r\" target_class=\"B\" target_param=\"q\"/>") << beyond
            << none;
        QByteArray almost = full;
        almost.replace(almost.lastIndexOf("4096"), 4, "4095");
        QTest::newRow("an alias beyond the class's bound")
            << inClass(almost + "<param name=\"q\"><alias name=\"a\"/></param>") << beyond << none;
        QTest::newRow("an argument beyond the class's bound")
            << inClass(almost + "<vparam name=\"v\"><arg id=\"a\" param=\"p0_0\"/></vparam>") << beyond
            << none;
    }
    QTest::newRow("param type invalid")
        << inClass("<param name=\"p\" type=\"Word\"/>")
        << stop("E: Attribute 'type' is invalid (Word) in 'snippet.xml'") << none;
    QTest::newRow("placeholder in a value stays text")
        << inClass("<param name=\"p\" type=\"%2\"/>")
        << stop("E: Attribute 'type' is invalid (%2) in 'snippet.xml'") << none;
    QTest::newRow("alias type GAUGE")
        << inParam("", "<alias name=\"a\" type=\"GAUGE\"/>")
        << stop("E: Attribute 'type' is invalid (GAUGE) in 'snippet.xml'") << none;
    QTest::newRow("reference type counter")
        << inClass("<reference name=\"r\" target_class=\"B\" target_param=\"q\" type=\"counter\"/>")
        << stop("E: Attribute 'type' is invalid (counter) in 'snippet.xml'") << none;
    QTest::newRow("reference without name")
        << inClass("<reference target_class=\"B\" target_param=\"q\"/>")
        << stop("E: Attribute 'name' is absent for 'reference' tag in 'snippet.xml'") << none;
    QTest::newRow("reference without target_class")
        << inClass("<reference name=\"r\" target_param=\"q\"/>")
        << stop("E: Attribute 'target_class' is absent for 'reference' tag in 'snippet.xml'") << none;
    QTest::newRow("reference without target_param")
        << inClass("<reference name=\"r\" target_class=\"B\"/>")
        << stop("E: Attribute 'target_param' is absent for 'reference' tag in 'snippet.xml'") << none;
    QTest::newRow("alias without name")
        << inParam("", "<alias/>") << stop("E: Attribute 'name' is absent for 'alias' tag in 'snippet.xml'")
        << none;
    QTest::newRow("vparam without name")
        << inClass("<vparam/>") << stop("E: Attribute 'name' is absent for 'vparam' tag in 'snippet.xml'")
        << none;
    QTest::newRow("arg without id") << inClass("<vparam name=\"v\"><arg param=\"p\"/></vparam>")
                                    << stop("E: Attribute 'id' is absent for 'arg' tag in 'snippet.xml'")
                                    << none;
    QTest::newRow("arg without param")
        << inClass("<vparam name=\"v\"><arg id=\"a\"/></vparam>")
        << stop("E: Attribute 'param' is absent for 'arg' tag in 'snippet.xml'") << none;

    QTest::newRow("alias directly in class")
        << inClass("<alias name=\"a\"/>") << stop("E: Unexpected tag 'alias' in file 'snippet.xml'") << none;
    QTest::newRow("human_name in alias")
        << inParam("", "<alias name=\"a\"><human_name>x</human_name></alias>")
        << stop("E: Unexpected tag 'human_name' in file 'snippet.xml'") << none;
    QTest::newRow("human_name in reference")
        << inClass("<reference name=\"r\" target_class=\"B\" target_param=\"q\"><human_name>x</human_name>"
                   "</reference>")
        << stop("E: Unexpected tag 'human_name' in file 'snippet.xml'") << none;
    QTest::newRow("arg outside vparam") << inClass("<arg id=\"a\" param=\"p\"/>")
                                        << stop("E: Unexpected tag 'arg' in file 'snippet.xml'") << none;
    QTest::newRow("info in vparam") << inClass("<vparam name=\"v\"><info>x</info></vparam>")
                                    << stop("E: Unexpected tag 'info' in file 'snippet.xml'") << none;
    QTest::newRow("param in param") << inParam("", "<param name=\"q\"/>")
                                    << stop("E: Unexpected tag 'param' in file 'snippet.xml'") << none;
    QTest::newRow("class as outermost element")
        << QByteArray("<class name=\"A\" interface=\"i\"/>")
        << stop("E: Unexpected tag 'class' in file 'snippet.xml'") << none;
    QTest::newRow("classlist inside classlist")
        << QByteArray("<classlist><classlist/></classlist>")
        << stop("E: Unexpected tag 'classlist' in file 'snippet.xml'") << none;
    QTest::newRow("names are case-sensitive")
        << inClass("<Param name=\"p\"/>") << stop("E: Unknown tag 'Param' in file 'snippet.xml'") << none;
    QTest::newRow("unknown outermost element")
        << QByteArray("<classes/>") << stop("E: Unknown tag 'classes' in file 'snippet.xml'") << none;

    QTest::newRow("variants without items")
        << inParam("", "<variants>,</variants>") << stop("E: 'variants' tag has no value list") << none;
    QTest::newRow("variants item with two names")
        << inParam("", "<variants>0:x,1:a:b</variants>")
        << stop("E: 'variants' tag has invalid item - '1:a:b'") << none;
    QTest::newRow("variants UINT not a number")
        << inParam("", "<variants>-1:minus</variants>")
        << stop("E: Expected unsigned integer value in 'variants' tag, but found - '-1'") << none;
    QTest::newRow("variants INT not a number")
        << inParam(" type=\"INT\"", "<variants>abc</variants>")
        << stop("E: Expected integer value in 'variants' tag, but found - 'abc'") << none;
    QTest::newRow("variants FLOAT not a number")
        << inParam(" type=\"FLOAT\"", "<variants>1.5,x1</variants>")
        << stop("E: Expected float value in 'variants' tag, but found - 'x1'") << none;
    QTest::newRow("variants on ASCIIZ") << inParam(" type=\"ASCIIZ\"", "<variants>1</variants>")
                                        << stop("E: Tag 'variants' match for numeric types only") << none;
    QTest::newRow("access with a blank")
        << inParam("", "<access> RW</access>") << stop("E: Unrecognize access value ' RW' in 'snippet.xml'")
        << none;
    QTest::newRow("access word unknown") << inParam("", "<access>rx</access>")
                                         << stop("E: Unrecognize access value 'rx' in 'snippet.xml'") << none;
    QTest::newRow("defvalue not a number")
        << inParam("", "<defvalue>abc</defvalue>")
        << stop("E: [imageToNumericType()] Expected unsigned integer value but 'abc' found") << none;
    QTest::newRow("minvalue on ASCIIZ")
        << inParam(" type=\"ASCIIZ\"", "<minvalue>1</minvalue>")
        << stop("E: [imageToNumericType()] Target variable is not passed") << none;
    QTest::newRow("step not a number")
        << inParam(" type=\"INT\"", "<step>one</step>")
        << stop("E: [imageToNumericType()] Expected integer value but 'one' found") << none;

    QTest::newRow("same param twice")
        << inClass("<param name=\"p\"/><param name=\"p\"/>")
        << QStringList{"E: Param class 'p' already exists in device class 'A'.",
                       "E: Can't append param 'p'. File 'snippet.xml'", kConsumerStop}
        << none;
    QTest::newRow("same class twice")
        << QByteArray("<classlist><class name=\"A\" interface=\"i\"/><class name=\"A\" interface=\"j\"/>"
                      "<class name=\"B\" interface=\"i\"/></classlist>")
        << QStringList{"W: Device class 'A' already exists!",
                       "W: [SaxClassParser::] Can't append device class 'A'. File 'snippet.xml'",
                       kConsumerStop}
        << QStringList{"A"};
    QTest::newRow("class SERVICE")
        << QByteArray("<classlist><class name=\"SERVICE\" interface=\"i\"/></classlist>")
        << QStringList{"W: Device class 'SERVICE' already exists!",
                       "W: [SaxClassParser::] Can't append device class 'SERVICE'. File 'snippet.xml'",
                       kConsumerStop}
        << none;
    QTest::newRow("alarm defined twice")
        << inClass("<vparam name=\"alarm\"><script>return 1;</script></vparam>"
                   "<vparam name=\"alarm\"><script>return 2;</script></vparam>")
        << QStringList{"E: Virtual param class with name 'alarm' is already setted",
                       "E: Can't set virtual param class 'alarm'. File 'snippet.xml'", kConsumerStop}
        << none;
    QTest::newRow("vparam named like an ordinary param")
        << inClass("<param name=\"p\"/><vparam name=\"p\"><script>return 1;</script></vparam>")
        << QStringList{"E: Virtual param class with name 'p' is already setted",
                       "E: Can't set virtual param class 'p'. File 'snippet.xml'", kConsumerStop}
        << none;

    QTest::newRow("truncated file keeps completed classes")
        << QByteArray("<classlist><class name=\"A\" interface=\"i\"/><class name=\"B\" interface=\"i\"><par")
        << QStringList{"E: Error [L, C]: Premature end of document. (file snippet.xml)"} << QStringList{"A"};
    QTest::newRow("wrongly encoded text")
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><classlist><class name=\"A\" interface=\"i\"/>"
               "<class name=\"B\" interface=\"i\"><param name=\"p\"><human_name>\xff\xfe</human_name>"
               "</param></class></classlist>")
        << QStringList{"E: Error [L, C]: Encountered incorrectly encoded content. (file snippet.xml)"}
        << QStringList{"A"};
    QTest::newRow("encoding fault behind the document")
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<classlist><class name=\"A\" interface=\"i\"/></classlist>\n<!-- \xc3 -->")
        << QStringList{"E: Error [L, C]: Encountered incorrectly encoded content. (file snippet.xml)"}
        << QStringList{"A"};
    QTest::newRow("overlong and surrogate sequences")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<classlist><class name=\"A\" interface=\"i\"/><class name=\"B\" interface=\"i\">"
                      "<param name=\"p\"><info>\xed\xa0\x80 \xc0\xaf</info></param></class></classlist>")
        << QStringList{"E: Error [L, C]: Encountered incorrectly encoded content. (file snippet.xml)"}
        << QStringList{"A"};
    QTest::newRow("mismatched end tag")
        << QByteArray("<classlist><class name=\"A\" interface=\"i\"></param></classlist>")
        << QStringList{"E: Error [L, C]: Opening and ending tag mismatch. (file snippet.xml)"} << none;
    QTest::newRow("empty file")
        << QByteArray() << QStringList{"E: Error [L, C]: Premature end of document. (file snippet.xml)"}
        << none;
}

// Every refusal logs its own line and ends the file; classes whose end was read stay.
void TestSaxClassParser::refusals()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, classes);

    QVERIFY(!parse(xml));
    QCOMPARE(m_log.positionFreeLines(), expected);
    QCOMPARE(loadedClasses(), classes);
    // What was refused is gone completely; what stayed is complete and usable.
    for (const QString& name : classes)
        QVERIFY(m_db->deviceClassMap.value(name)->parent() == m_db.get());
}

void TestSaxClassParser::countsAtTheirBounds_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("key");
    QTest::newRow("parameters only") << QByteArray("<param name=\"p15\" dim=\"4096\"/>") << "p15[]";
    // 4092 elements, an alias, a virtual parameter with one argument and a reference.
    QTest::newRow("every kind of element")
        << QByteArray("<param name=\"p15\" dim=\"4092\"><alias name=\"a\"/></param>"
                      "<vparam name=\"v\"><arg id=\"x\" param=\"p0_0\"/><script>return x;</script></vparam>"
                      "<reference name=\"r\" target_class=\"B\" target_param=\"q\"/>")
        << "v";
}

void TestSaxClassParser::countsAtTheirBounds()
{
    QFETCH(QByteArray, tail);
    QFETCH(QString, key);
    // 15 parameters of dim 4096 and a tail: every bound reached, none passed.
    QByteArray params;
    for (int i = 0; i < 15; ++i)
        params += "<param name=\"p" + QByteArray::number(i) + "\" dim=\"4096\"/>";
    QVERIFY(parse(inClass(params + tail)));
    QCOMPARE(m_log.lines, QStringList{"M: Parsing for 'snippet.xml' is done successfull"});
    QCOMPARE(loadedClasses(), QStringList{"A"});
    QVERIFY(param("A", key));
    QCOMPARE(param("A", "p14[]")->dim, 4096);
}

void TestSaxClassParser::successfulFileLogsDone()
{
    QVERIFY(parse("<?xml version=\"1.0\"?>\n<!-- c -->\n<classlist>\n  <class name=\"A\" interface=\"i\"/>\n"
                  "</classlist>\n"));
    QCOMPARE(m_log.lines, QStringList{"M: Parsing for 'snippet.xml' is done successfull"});
    QCOMPARE(loadedClasses(), QStringList{"A"});
}

void TestSaxClassParser::undeclaredCp1251File_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("asCp1251");
    QTest::newRow("no declaration") << QByteArray() << true;
    QTest::newRow("declaration without encoding") << QByteArray("<?xml version=\"1.0\"?>\n") << true;
    QTest::newRow("declared windows-1251") << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n")
                                           << false;
}

// A hand-written file in the client's code page that names no encoding loads with its names
// intact, and one line says how it was read; a declared one is read as declared, silently.
void TestSaxClassParser::undeclaredCp1251File()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, asCp1251);
    // "Линия" and "Порт" in CP1251.
    QVERIFY(parse(head + "<classlist><class name=\"A\" interface=\"i\"><param name=\"p\">"
                         "<human_name>\xcb\xe8\xed\xe8\xff</human_name></param></class>"
                         "<class name=\"B\" interface=\"i\"><param name=\"q\"><human_name>\xcf\xee\xf0\xf2"
                         "</human_name></param></class></classlist>"));
    QCOMPARE(loadedClasses(), QStringList({"A", "B"}));
    QCOMPARE(param(QStringLiteral("A"), QStringLiteral("p"))->humanName, QStringLiteral("Линия"));
    QCOMPARE(param(QStringLiteral("B"), QStringLiteral("q"))->humanName, QStringLiteral("Порт"));
    QStringList expected{"M: Parsing for 'snippet.xml' is done successfull"};
    if (asCp1251)
        expected.prepend("W: [SaxClassParser::parse()] File 'snippet.xml' names no encoding and is not UTF-8: read "
                         "as CP1251");
    QCOMPARE(m_log.lines, expected);
}

// A UTF-8 file that names no encoding, with one stray byte in a comment: read as UTF-8, the byte
// replaced, with one warning.
void TestSaxClassParser::undeclaredUtf8FileWithAStrayByte()
{
    QVERIFY(parse("<classlist><!-- caf\xe9 --><class name=\"A\" interface=\"i\"><param name=\"p\">"
                  "<human_name>" +
                  QStringLiteral("Узел").toUtf8() + "</human_name></param></class></classlist>"));
    QCOMPARE(loadedClasses(), QStringList{"A"});
    QCOMPARE(param(QStringLiteral("A"), QStringLiteral("p"))->humanName, QStringLiteral("Узел"));
    QCOMPARE(m_log.lines,
             (QStringList{"W: [SaxClassParser::parse()] File 'snippet.xml' names no encoding and is "
                          "UTF-8 with 1 invalid bytes: read as UTF-8, the bytes replaced",
                          "M: Parsing for 'snippet.xml' is done successfull"}));
}

void TestSaxClassParser::fullParam()
{
    QVERIFY(parse(inParam(" type=\"int\"", "<human_name> Line  rate </human_name>"
                                           "<info>  first\n\t [b]bold[/b]  line </info>"
                                           "<access>rwx</access>"
                                           "<defvalue>-5</defvalue>"
                                           "<minvalue>-10</minvalue>"
                                           "<maxvalue>0x10</maxvalue>"
                                           "<step>2</step>"
                                           "<oid>1.3.6.1.4.1.99.5</oid>"
                                           "<variants>-1:minus,0:zero</variants>"
                                           "<alarm>if (value &lt; 0) return 3; return -1;</alarm>")));
    ParamClass* p = param("A", "p");
    QVERIFY(p);
    QCOMPARE(p->type, Vexo::INT);
    QCOMPARE(p->snmpType, 2);
    QCOMPARE(p->humanName, QStringLiteral(" Line  rate "));
    QCOMPARE(p->info, QStringLiteral("first <b>bold</b> line"));
    QCOMPARE(p->access, 3);
    QVERIFY(p->hasXAccess);
    QVERIFY(p->hasDefValue);
    QCOMPARE(p->defValue, quint32(0xFFFFFFFBu));
    QVERIFY(p->hasMinValue);
    QCOMPARE(p->minValue, quint32(0xFFFFFFF6u));
    QVERIFY(p->hasMaxValue);
    QCOMPARE(p->maxValue, quint32(16));
    QCOMPARE(p->step, quint32(2));
    QCOMPARE(p->oid, QStringLiteral("1.3.6.1.4.1.99.5"));
    QCOMPARE(p->variants, (QVector<quint32>{0xFFFFFFFFu, 0}));
    QCOMPARE(p->valueNames.value(0xFFFFFFFFu), QStringLiteral("minus"));
    QCOMPARE(p->alarmScript, QStringLiteral("if (value < 0) return 3; return -1;"));
    QCOMPARE(p->dim, 1);
    QCOMPARE(p->bit, -1);
    QVERIFY(!p->isVirtual && !p->isAlias && !p->isReference);
    QCOMPARE(p->parent(), m_db->deviceClassMap.value("A"));

    // The class's parameter order: the placeholder first, then the file's records.
    DeviceClass* a = m_db->deviceClassMap.value("A");
    QCOMPARE(a->paramClasses.size(), 2);
    QCOMPARE(a->paramClasses.at(0)->name, QStringLiteral("alarm"));
    QCOMPARE(a->paramClasses.at(1), p);
    QCOMPARE(a->interfaceName, QStringLiteral("i"));
}

void TestSaxClassParser::typeWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("snmpType");
    QTest::addColumn<bool>("aliasAccepts");

    QTest::newRow("UINT") << "UINT" << int(Vexo::UINT) << 2 << true;
    QTest::newRow("Uint") << "Uint" << int(Vexo::UINT) << 2 << true;
    QTest::newRow("INT") << "INT" << int(Vexo::INT) << 2 << true;
    QTest::newRow("FLOAT") << "float" << int(Vexo::FLOAT) << 2 << true;
    QTest::newRow("ASCIIZ") << "ASCIIZ" << int(Vexo::ASCIIZ) << 4 << true;
    QTest::newRow("BYTE_ARRAY") << "byte_array" << int(Vexo::BYTE_ARRAY) << 4 << true;
    QTest::newRow("FILE") << "FILE" << int(Vexo::FILE) << 2 << true;
    QTest::newRow("COUNTER") << "COUNTER" << int(Vexo::UINT) << 0x41 << false;
    QTest::newRow("COUNTER32") << "Counter32" << int(Vexo::UINT) << 0x41 << false;
    QTest::newRow("COUNTER64") << "counter64" << int(Vexo::UINT) << 0x46 << false;
    QTest::newRow("GAUGE") << "GAUGE" << int(Vexo::UINT) << 0x42 << false;
    QTest::newRow("GAUGE32") << "GAUGE32" << int(Vexo::UINT) << 0x42 << false;
    QTest::newRow("UINTEGER32") << "UInteger32" << int(Vexo::UINT) << 0x47 << false;
}

void TestSaxClassParser::typeWords()
{
    QFETCH(QString, word);
    QFETCH(int, type);
    QFETCH(int, snmpType);
    QFETCH(bool, aliasAccepts);

    QVERIFY(parse(inParam(" type=\"" + word.toLatin1() + "\"", {})));
    QCOMPARE(int(param("A", "p")->type), type);
    QCOMPARE(param("A", "p")->snmpType, snmpType);

    init();
    const QByteArray aliasAndRef = inParam("", "<alias name=\"a\" type=\"" + word.toLatin1() + "\"/>");
    QCOMPARE(parse(aliasAndRef), aliasAccepts);
    if (aliasAccepts) {
        ParamClass* alias = param("A", "p")->aliasMap.value("a");
        QCOMPARE(int(alias->type), type);
        QCOMPARE(alias->snmpType, 2); // only parameters carry an SNMP type
    }
    init();
    QCOMPARE(parse(inClass("<reference name=\"r\" target_class=\"B\" target_param=\"q\" type=\"" +
                           word.toLatin1() + "\"/>")),
             aliasAccepts);
    if (aliasAccepts) {
        ParamClass* ref = m_db->deviceClassMap.value("A")->referenceMap.value("r");
        QCOMPARE(int(ref->type), type);
        QCOMPARE(ref->snmpType, 2);
    }
}

void TestSaxClassParser::accessWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("x");

    QTest::newRow("R") << "R" << true << 1 << false;
    QTest::newRow("w") << "w" << true << 2 << false;
    QTest::newRow("Rw") << "Rw" << true << 3 << false;
    QTest::newRow("WX") << "WX" << true << 2 << true;
    QTest::newRow("rwx") << "rwx" << true << 3 << true;
    QTest::newRow("X") << "X" << false << 0 << false;
    QTest::newRow("RW newline") << "RW\n" << false << 0 << false;
}

void TestSaxClassParser::accessWords()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, access);
    QFETCH(bool, x);

    QCOMPARE(parse(inParam("", "<access>" + text.toLatin1() + "</access>")), ok);
    if (!ok)
        return;
    QCOMPARE(param("A", "p")->access, access);
    QCOMPARE(param("A", "p")->hasXAccess, x);
}

void TestSaxClassParser::variants_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVector<quint32>>("values");
    QTest::addColumn<QStringList>("names"); // "value=name"

    QTest::newRow("names and empty item") << QByteArray("UINT") << QByteArray("0:off,,1:on")
                                          << QVector<quint32>{0, 1} << QStringList{"0=off", "1=on"};
    QTest::newRow("item without name") << QByteArray("UINT") << QByteArray("0:off,1:on,2")
                                       << QVector<quint32>{0, 1, 2} << QStringList{"0=off", "1=on"};
    QTest::newRow("empty name part skipped")
        << QByteArray("UINT") << QByteArray("1::on") << QVector<quint32>{1} << QStringList{"1=on"};
    QTest::newRow("prefixes") << QByteArray("UINT") << QByteArray("0x10,010,10")
                              << QVector<quint32>{16, 8, 10} << QStringList{};
    QTest::newRow("names as written, last wins, duplicates kept")
        << QByteArray("UINT") << QByteArray("1: one ,1:uno") << QVector<quint32>{1, 1}
        << QStringList{"1=uno"};
    QTest::newRow("INT bits") << QByteArray("INT") << QByteArray("-1:minus,-0x10")
                              << QVector<quint32>{0xFFFFFFFFu, 0xFFFFFFF0u}
                              << QStringList{"4294967295=minus"};
    QTest::newRow("FLOAT bits") << QByteArray("FLOAT") << QByteArray("1.5:half,1e3")
                                << QVector<quint32>{TypeChanger(1.5f).uValue, TypeChanger(1000.0f).uValue}
                                << QStringList{QString::number(TypeChanger(1.5f).uValue) + "=half"};
}

void TestSaxClassParser::variants()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, text);
    QFETCH(QVector<quint32>, values);
    QFETCH(QStringList, names);

    QVERIFY(parse(inParam(" type=\"" + type + "\"", "<variants>" + text + "</variants>")));
    ParamClass* p = param("A", "p");
    QCOMPARE(p->variants, values);
    QStringList got;
    for (auto it = p->valueNames.constBegin(); it != p->valueNames.constEnd(); ++it)
        got << QString::number(it.key()) + "=" + it.value();
    QCOMPARE(got, names);
}

void TestSaxClassParser::variantsBeforeFailingItemStay()
{
    // Driven by hand to look at the record before the failure resets it: good items stay appended.
    SaxClassParser parser(kFile, m_db.get());
    QVERIFY(parser.startDocument());
    QXmlStreamAttributes atts;
    QVERIFY(parser.startElement({}, {}, u"classlist", atts));
    atts.append("name", "A");
    atts.append("interface", "i");
    QVERIFY(parser.startElement({}, {}, u"class", atts));
    QXmlStreamAttributes patts;
    patts.append("name", "p");
    QVERIFY(parser.startElement({}, {}, u"param", patts));
    QVERIFY(parser.startElement({}, {}, u"variants", {}));
    QVERIFY(!parser.characters(u"3:a,4:b:c"));
    QCOMPARE(parser.curParam->variants, QVector<quint32>{3});
    QCOMPARE(parser.curParam->valueNames.value(3), QStringLiteral("a"));
}

void TestSaxClassParser::repeatedTextsReadForEachType()
{
    // The same value texts for parameters of other types in one file are words of their own type.
    QVERIFY(parse(inClass("<param name=\"a\"><variants>1:x,2:y</variants><defvalue>2</defvalue></param>"
                          "<param name=\"b\" type=\"FLOAT\"><variants>1:x,2:y</variants>"
                          "<defvalue>2</defvalue></param>"
                          "<param name=\"c\"><variants>1:x,2:y</variants></param>"
                          "<param name=\"d\" type=\"INT\"><variants>1:x,2:y</variants>"
                          "<minvalue>2</minvalue></param>"
                          "<param name=\"e\" type=\"FLOAT\"><variants>1:x,2:y</variants>"
                          "<maxvalue>2</maxvalue></param>")));
    const quint32 f1 = TypeChanger(1.0f).uValue, f2 = TypeChanger(2.0f).uValue;
    const QMap<quint32, QString> plainNames{{1, "x"}, {2, "y"}}, floatNames{{f1, "x"}, {f2, "y"}};
    for (const char* name : {"a", "c", "d"}) {
        QCOMPARE(param("A", name)->variants, (QVector<quint32>{1, 2}));
        QCOMPARE(param("A", name)->valueNames, plainNames);
    }
    for (const char* name : {"b", "e"}) {
        QCOMPARE(param("A", name)->variants, (QVector<quint32>{f1, f2}));
        QCOMPARE(param("A", name)->valueNames, floatNames);
    }
    QCOMPARE(param("A", "a")->defValue, 2u);
    QCOMPARE(param("A", "b")->defValue, f2);
    QCOMPARE(param("A", "d")->minValue, 2u);
    QCOMPARE(param("A", "e")->maxValue, f2);

    // A faulty float text is reported again on its second use.
    const QByteArray bad = inParam(" type=\"FLOAT\"", "<step>x1</step>");
    init();
    QVERIFY(!parse(bad));
    const QStringList first = m_log.lines;
    init();
    QVERIFY(!parse(bad));
    QCOMPARE(m_log.lines, first);
}

void TestSaxClassParser::attributeEdges()
{
    QVERIFY(parse(inClass("<param name=\"one\" dim=\"1\"/>"
                          "<param name=\"arr\" dim=\"4\"/>"
                          "<param name=\"hi\" basename=\"w\" bit=\"30\" dim=\"2\"/>"
                          "<param name=\"nobase\" bit=\"7\"/>"
                          "<param name=\"emptytype\" type=\"\"/>")));
    QCOMPARE(param("A", "one")->dim, 1);
    QCOMPARE(param("A", "arr[]")->dim, 4);
    QVERIFY(!param("A", "arr"));
    QCOMPARE(param("A", "hi[]")->bit, 30);
    QCOMPARE(param("A", "hi[]")->baseName, QStringLiteral("w"));
    QCOMPARE(param("A", "nobase")->bit, -1); // bit without basename is not read
    QCOMPARE(param("A", "emptytype")->type, Vexo::UINT);
}

void TestSaxClassParser::infoText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Mode of the line.";
    QTest::newRow("markup") << "a [b]bold[/b] [x] word[br]next";
    QTest::newRow("escape") << "a \\[b] \\n";
    QTest::newRow("double blank") << "a  b";
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("line breaks and markup") << "\n  first [i]line[/i]\r\n second  ";
    QTest::newRow("leading blank") << " a";
    QTest::newRow("unfinished tag") << "a [br";
}

// Descriptions are trimmed and converted exactly as the two helpers in a row would do it.
void TestSaxClassParser::infoText()
{
    QFETCH(QString, text);
    QString escaped = text.toHtmlEscaped();
    QVERIFY(parse(inParam("", "<info>" + escaped.toUtf8() + "</info>")));
    QCOMPARE(param("A", "p")->info, utils::wikiHandling(utils::fullTrimmed(text)));
}

void TestSaxClassParser::sharedChildrenTargets()
{
    QVERIFY(parse(inParam(" type=\"ASCIIZ\"", "<info>param text</info>"
                                              "<alias name=\"a\" type=\"UINT\"><info>alias text</info>"
                                              "<access>WX</access><defvalue>0x20</defvalue></alias>"
                                              "<alias name=\"a\"><info>second</info></alias>"
                                              "<info>param again</info><defvalue>abc</defvalue>")));
    ParamClass* p = param("A", "p");
    QCOMPARE(p->info, QStringLiteral("param again"));
    QCOMPARE(p->access, 0);
    QVERIFY(!p->hasXAccess);
    QCOMPARE(p->defBytes, QByteArray("abc"));
    QCOMPARE(p->aliases.size(), 2);
    ParamClass* first = p->aliases.at(0);
    QVERIFY(first->isAlias);
    QCOMPARE(first->info, QStringLiteral("alias text"));
    QCOMPARE(first->access, 2);
    QVERIFY(first->hasXAccess);
    QVERIFY(first->hasDefValue);
    QCOMPARE(first->defValue, quint32(0x20));
    QCOMPARE(p->aliasMap.value("a"), p->aliases.at(1)); // a later alias replaces the earlier in the map
    // Aliases belong to the class, not to the parameter.
    QCOMPARE(first->parent(), m_db->deviceClassMap.value("A"));
    QCOMPARE(m_db->deviceClassMap.value("A")->paramClasses.size(), 2);
}

void TestSaxClassParser::references()
{
    QVERIFY(parse(inClass("<reference name=\"r\" target_class=\"B\" target_param=\"q\" type=\"BYTE_ARRAY\">"
                          "<info>ref</info><access>rw</access><defvalue>0A.0b</defvalue></reference>"
                          "<reference name=\"r\" target_class=\"C\" target_param=\"s\"/>")));
    DeviceClass* a = m_db->deviceClassMap.value("A");
    QCOMPARE(a->references.size(), 2);
    ParamClass* r = a->references.at(0);
    QVERIFY(r->isReference);
    QCOMPARE(r->targetClass, QStringLiteral("B"));
    QCOMPARE(r->targetParam, QStringLiteral("q"));
    QCOMPARE(r->type, Vexo::BYTE_ARRAY);
    QCOMPARE(r->info, QStringLiteral("ref"));
    QCOMPARE(r->access, 3);
    QCOMPARE(r->defBytes, QByteArray("\x0a\x0b", 2));
    QCOMPARE(r->parent(), a);
    QCOMPARE(a->referenceMap.value("r"), a->references.at(1));
    QCOMPARE(a->paramClasses.size(), 1); // references are no parameters
}

void TestSaxClassParser::textInSeveralDeliveries()
{
    // Comments, CDATA sections and processing instructions split an element's text: the pieces
    // are one text.
    QVERIFY(parse(inParam("", "<human_name>first<!-- c --> last</human_name>"
                              "<variants>0:a<!-- c -->,1<?pi x?>0:b</variants>"
                              "<oid><![CDATA[1.3]]><!-- c -->.6</oid>"
                              "<access>R<!-- c -->W</access>"
                              "<defvalue>1<!-- c -->2</defvalue>"
                              "<info>one<!-- c --> two</info>")));
    ParamClass* p = param("A", "p");
    QCOMPARE(p->humanName, QStringLiteral("first last"));
    QCOMPARE(p->variants, (QVector<quint32>{0, 10}));
    QCOMPARE(p->valueNames.value(10), QStringLiteral("b"));
    QCOMPARE(p->oid, QStringLiteral("1.3.6"));
    QCOMPARE(p->access, 3);
    QCOMPARE(p->defValue, 12u);
    QCOMPARE(p->info, QStringLiteral("one two"));
}

void TestSaxClassParser::scriptTextShapes_data()
{
    QTest::addColumn<QByteArray>("body"); // the alarm element's content as written
    QTest::addColumn<QString>("script");  // as stored
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("level"); // that the stored script gives for value

    QTest::newRow("comment") << QByteArray("return value &gt; 5 <!-- five --> ? 4 : -1;")
                             << QStringLiteral("return value > 5  ? 4 : -1;") << 6 << 4;
    QTest::newRow("CDATA") << QByteArray("if (value <![CDATA[<]]> 3) return 2; return -1;")
                           << QStringLiteral("if (value < 3) return 2; return -1;") << 1 << 2;
    QTest::newRow("whole script in CDATA")
        << QByteArray("<![CDATA[return value < 3 && value > 0 ? 2 : -1;]]>")
        << QStringLiteral("return value < 3 && value > 0 ? 2 : -1;") << 1 << 2;
    QTest::newRow("entities") << QByteArray("return value &lt; 3 &amp;&amp; value &#x3E;= 0 ? 2 : -1;")
                              << QStringLiteral("return value < 3 && value >= 0 ? 2 : -1;") << 0 << 2;
    QTest::newRow("declared entity")
        << QByteArray("return value &gt; &limit; ? 4 : -1;") << QStringLiteral("return value > 5 ? 4 : -1;") << 9
        << 4;
    QTest::newRow("several lines with a comment line")
        << QByteArray("\n  if (value &gt; 5)\n    <!-- above five -->\n    return 4;\n  return -1;\n")
        << QStringLiteral("\n  if (value > 5)\n    \n    return 4;\n  return -1;\n") << 7 << 4;
}

void TestSaxClassParser::scriptTextShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, script);
    QFETCH(int, value);
    QFETCH(int, level);
    // The class after the one with the script is read too.
    QVERIFY(parse("<!DOCTYPE classlist [<!ENTITY limit \"5\">]>" +
                  inParam("", "<alarm>" + body + "</alarm>").replace(
                      "</classlist>", "<class name=\"B\" interface=\"i\"><vparam name=\"v\"><script>" + body +
                                          "</script></vparam></class></classlist>")));
    QCOMPARE(loadedClasses(), (QStringList{"A", "B"}));
    QCOMPARE(param("A", "p")->alarmScript, script);
    QCOMPARE(param("B", "v")->script, script);
    QCOMPARE(m_log.lines, QStringList{"M: Parsing for 'snippet.xml' is done successfull"});
    QCOMPARE(ParamCore().calcAlarmState(script, value), level);
}

void TestSaxClassParser::emptyElementsAreNoError()
{
    QVERIFY(parse(inParam("", "<human_name/><info></info><oid/>")));
    QCOMPARE(m_log.lines, QStringList{"M: Parsing for 'snippet.xml' is done successfull"});
    QVERIFY(param("A", "p")->humanName.isEmpty());
}

void TestSaxClassParser::emptyTextDelivered()
{
    // A reader may deliver empty text; the handler refuses it in the states that need a value.
    struct Case {
        SaxClassParser::State state;
        QString line;
    };
    const Case cases[] = {
        {SaxClassParser::inHumanName, "E: 'human_name' tag has empty value in 'snippet.xml'"},
        {SaxClassParser::inInfo, "E: 'info' tag has empty value in 'snippet.xml'"},
        {SaxClassParser::inScript, "E: Script is empty for param 'v' in 'snippet.xml'"},
        {SaxClassParser::inAlarm, "E: Script is empty for param 'v' in 'snippet.xml'"},
    };
    for (const Case& c : cases) {
        m_log.lines.clear();
        SaxClassParser parser(kFile, m_db.get());
        parser.curParam = new ParamClass;
        parser.curParam->name = "v";
        parser.state = c.state;
        QVERIFY(!parser.characters(QStringView()));
        QCOMPARE(m_log.lines, QStringList{c.line});
    }
    m_log.lines.clear();
    SaxClassParser parser(kFile, m_db.get());
    parser.state = 9;
    QVERIFY(!parser.characters(u"x"));
    QCOMPARE(m_log.lines, QStringList{"E: Undefined state for characters ('x') call in file 'snippet.xml'"});
}

void TestSaxClassParser::parserWithoutClassDb()
{
    QBuffer buf;
    buf.setData(inClass({}));
    buf.open(QIODevice::ReadOnly);
    SaxClassParser parser(kFile, nullptr);
    QVERIFY(!parser.parse(&buf));
    QCOMPARE(m_log.positionFreeLines(),
             (QStringList{"E: Class database object is not set for parsing", kConsumerStop}));
}

void TestSaxClassParser::scriptCheck()
{
    // Arguments in ascending order of their ids; undeclared names pass the definition.
    QVERIFY(parse(
        inClass("<vparam name=\"v\"><arg id=\"b\" param=\"p2\"/><arg id=\"a\" param=\"p1\"/>"
                "<script>return a * 10 + b + undeclared;</script><arg id=\"1x\" param=\"p3\"/></vparam>")));
    ParamClass* v = param("A", "v");
    QVERIFY(v && v->isVirtual && !v->isPlaceholder);
    QCOMPARE(v->script, QStringLiteral("return a * 10 + b + undeclared;"));
    QCOMPARE(v->args.size(), 3); // an id declared after the script is stored, not checked
    QCOMPARE(v->type, Vexo::INT);
    QCOMPARE(v->access, 1);
    QJSValue myFunc = m_engine.globalObject().property("myFunc");
    QVERIFY(myFunc.isCallable());
    // The checked program stays defined: its parameters are the ids in ascending order.
    m_engine.globalObject().setProperty("undeclared", 100);
    QCOMPARE(myFunc.call({QJSValue(1), QJSValue(2)}).toInt(), 112);

    init();
    QVERIFY(!parse(
        inClass("<vparam name=\"v\"><arg id=\"1x\" param=\"p\"/><script>return 1;</script></vparam>")));
    QCOMPARE(m_log.lines.size(), 2);
    QVERIFY2(
        m_log.lines.at(0).startsWith(
            "E: Script 'function myFunc(1x) { return 1; }' for param 'v' in 'snippet.xml' : SyntaxError"),
        qPrintable(m_log.lines.at(0)));
    QVERIFY(m_log.lines.at(0).endsWith('.'));

    init();
    QVERIFY(!parse(inParam("", "<alarm>return (</alarm>")));
    QVERIFY2(
        m_log.lines.at(0).startsWith(
            "E: Script 'function myFunc(param) { return ( }' for param 'p' in 'snippet.xml' : SyntaxError"),
        qPrintable(m_log.lines.at(0)));
    QCOMPARE(RecordingLog::positionFree(m_log.lines.at(1)), kConsumerStop);
}

void TestSaxClassParser::scriptCheckFailsAlikeWhenRepeated()
{
    // Checked programs are compiled once; a repeated program must give the same outcome.
    const QByteArray bad = inParam("", "<alarm>return (;</alarm>");
    QVERIFY(!parse(bad));
    const QStringList first = m_log.lines;
    init();
    QVERIFY(!parse(bad));
    QCOMPARE(m_log.lines, first);

    const QByteArray good =
        "<classlist><class name=\"A\" interface=\"i\"><param name=\"p\"><alarm>return 7;"
        "</alarm></param></class><class name=\"B\" interface=\"i\"><param name=\"p\"><alarm>"
        "return 7;</alarm></param></class></classlist>";
    init();
    m_engine.globalObject().setProperty("myFunc", 0);
    QVERIFY(parse(good));
    QJSValue f = m_engine.globalObject().property("myFunc");
    QVERIFY(f.isCallable());
    QCOMPARE(f.call({QJSValue(1)}).toInt(), 7);
    QCOMPARE(param("B", "p")->alarmScript, QStringLiteral("return 7;"));
}

QTEST_GUILESS_MAIN(TestSaxClassParser)
#include "tst_saxclassparser.moc"
