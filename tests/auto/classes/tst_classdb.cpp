#include "classdb.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "recordinglog.h"
#include "share.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace
{
const QString kFixture = QStringLiteral(FIXTURE_DIR "/fixture_classes");
const QString kSample = QStringLiteral(FIXTURE_DIR "/../../../resources/sample/xml_classes");

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QStringList classNames(const ClassDb& db)
{
    QStringList names;
    for (DeviceClass* c : db.deviceClasses)
        names << c->name;
    return names;
}

QStringList paramNames(const DeviceClass* cls)
{
    QStringList names;
    for (ParamClass* p : cls->paramClasses)
        names << p->name;
    return names;
}
} // namespace

class TestClassDb : public QObject
{
    Q_OBJECT
private:
    RecordingLog m_log;
    QJSEngine m_engine;

    std::unique_ptr<ClassDb> load(const QString& dir)
    {
        share::xmlClassesPath = dir;
        m_log.lines.clear();
        return std::make_unique<ClassDb>();
    }

private slots:
    void initTestCase()
    {
        share::pLog = &m_log;
        share::scriptEngine = &m_engine;
    }
    void cleanupTestCase()
    {
        share::pLog = nullptr;
        share::scriptEngine = nullptr;
    }

    void withoutFolderOnlyService();
    void fixtureFolder();
    void arrayAndPlainParamKeys();
    void placeholderAndNewVirtualParams();
    void firstFileWinsDuplicateClass();
    void scriptsSplitByCommentsAndCdataLoad();
    void missingFile();
    void oversizedFileIsNotRead();
    void systemClassNotCreatedTwice();
    void refusedClassStaysWithCaller();
    void sampleClassesLoadCleanly();
    void folderFilesEndAtTheirOwnRefusalInOrder();
};

void TestClassDb::withoutFolderOnlyService()
{
    auto db = load("/nonexistent/xml_classes");
    QCOMPARE(m_log.lines, QStringList{"E: Directory '/nonexistent/xml_classes' is not exits"});
    QCOMPARE(classNames(*db), QStringList{"SERVICE"});
    QCOMPARE(db->deviceClassMap.size(), 1);

    DeviceClass* service = db->deviceClassMap.value("SERVICE");
    QCOMPARE(service->parent(), db.get());
    QVERIFY(service->interfaceName.isEmpty());
    QVERIFY(service->oid.isEmpty());
    QCOMPARE(paramNames(service), (QStringList{"alarm", "root"}));

    ParamClass* alarm = service->paramClasses.at(0);
    QVERIFY(alarm->isVirtual && alarm->isPlaceholder);
    QCOMPARE(alarm->type, Vexo::INT);
    QCOMPARE(alarm->access, 1);
    QVERIFY(alarm->script.isEmpty());

    ParamClass* root = service->paramClassMap.value("root");
    QCOMPARE(root->humanName, QStringLiteral("Administrator"));
    QCOMPARE(root->info, QStringLiteral("Parameter is used for system control."));
    QCOMPARE(root->type, Vexo::ASCIIZ);
    QCOMPARE(root->access, 3);
    QCOMPARE(root->dim, 1);
    QCOMPARE(root->bit, -1);
    QCOMPARE(root->snmpType, 2);
    QVERIFY(!root->hasDefValue && !root->hasMinValue && !root->hasMaxValue);
    QVERIFY(!root->isVirtual);
    QCOMPARE(root->parent(), service);
}

// Subfolders and any letter case of ".xml" are read; other names are not; a broken file keeps
// the classes completed before its fault and the walk goes on.
void TestClassDb::fixtureFolder()
{
    auto db = load(kFixture);

    const QString board = kFixture + "/board.xml";
    const QString lines = kFixture + "/sub/lines.XML";
    const QString mixed = kFixture + "/sub/deeper/mixed.Xml";
    const QString broken = kFixture + "/broken.xml";
    const QList<QPair<QString, QStringList>> blocks = {
        {board, {"M: Parsing for '" + board + "' is done successfull"}},
        {lines, {"M: Parsing for '" + lines + "' is done successfull"}},
        {mixed, {"M: Parsing for '" + mixed + "' is done successfull"}},
        {broken,
         {"E: Attribute 'dim' is not integer value in '" + broken + "'",
          "E: Error [8, 29]: error triggered by consumer (file " + broken + ")"}},
    };

    QVERIFY(!m_log.lines.isEmpty());
    QCOMPARE(m_log.lines.first(),
             "M: [ClassDb::loadDir()] Check directory '" + kFixture + "' for the device class database.");
    // The walk's order is the file system's: put the expected blocks in the order they appear.
    QList<QPair<int, QStringList>> ordered;
    for (const auto& b : blocks) {
        const auto it = std::find_if(m_log.lines.cbegin(), m_log.lines.cend(),
                                     [&](const QString& l) { return l.contains(b.first); });
        QVERIFY2(it != m_log.lines.cend(), qPrintable(b.first));
        ordered.append({int(it - m_log.lines.cbegin()), b.second});
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    QStringList expected{m_log.lines.first()};
    for (const auto& o : ordered)
        expected << o.second;
    QCOMPARE(m_log.lines, expected);

    QStringList names = classNames(*db);
    QCOMPARE(names.takeFirst(), QStringLiteral("SERVICE"));
    names.sort();
    QCOMPARE(names, (QStringList{"BOARD_A", "GOOD_C", "LINE_B", "MIXED_M"}));
    QCOMPARE(db->deviceClassMap.size(), 5);

    DeviceClass* good = db->deviceClassMap.value("GOOD_C");
    QCOMPARE(paramNames(good), (QStringList{"alarm", "a"}));
    QCOMPARE(good->parent(), db.get());

    DeviceClass* board_ = db->deviceClassMap.value("BOARD_A");
    QCOMPARE(board_->oid, QStringLiteral("1.3.6.1.4.1.99.1.1.0"));
    QCOMPARE(board_->interfaceName, QStringLiteral("native"));
    QCOMPARE(db->deviceClassMap.value("LINE_B")->paramClassMap.value("rate")->maxValue, quint32(5696));
    // Declared CP1251, decoded as such.
    QCOMPARE(db->deviceClassMap.value("MIXED_M")->paramClassMap.value("name")->humanName,
             QString::fromUtf8("Имя"));
}

void TestClassDb::arrayAndPlainParamKeys()
{
    auto db = load(kFixture);
    DeviceClass* cls = db->deviceClassMap.value("BOARD_A");
    QVERIFY(cls);
    ParamClass* arr = cls->paramClassMap.value("port[]");
    ParamClass* plain = cls->paramClassMap.value("port");
    QVERIFY(arr && plain && arr != plain);
    QCOMPARE(arr->dim, 4);
    QCOMPARE(plain->dim, 1);
    QCOMPARE(arr->variants, (QVector<quint32>{0, 1}));
    QCOMPARE(cls->paramClassMap.value("ready")->baseName, QStringLiteral("status"));
    QCOMPARE(cls->paramClassMap.value("ready")->bit, 0);
    QCOMPARE(cls->paramClassMap.size(), cls->paramClasses.size());
    for (ParamClass* p : cls->paramClasses)
        QCOMPARE(p->parent(), cls);
}

void TestClassDb::placeholderAndNewVirtualParams()
{
    auto db = load(kFixture);
    DeviceClass* cls = db->deviceClassMap.value("BOARD_A");
    // The alarm placeholder is filled in place; a new virtual parameter lands where its element ends.
    QCOMPARE(paramNames(cls),
             (QStringList{"alarm", "status", "ready", "port", "port", "after_alarm", "ports_up", "last"}));
    ParamClass* alarm = cls->paramClasses.at(0);
    QCOMPARE(cls->paramClassMap.value("alarm"), alarm);
    QVERIFY(alarm->isVirtual);
    QVERIFY(!alarm->isPlaceholder);
    QCOMPARE(alarm->script, QStringLiteral("return s == 0 ? -1 : 3;"));
    QCOMPARE(alarm->args, (QMap<QString, QString>{{"s", "status"}}));
    QCOMPARE(alarm->type, Vexo::INT);
    QCOMPARE(alarm->access, 1);

    ParamClass* vp = cls->paramClassMap.value("ports_up");
    QVERIFY(vp->isVirtual && !vp->isPlaceholder);
    QCOMPARE(vp->type, Vexo::INT);
    QCOMPARE(vp->access, 1);
    QCOMPARE(vp->args, (QMap<QString, QString>{{"p", "port"}}));
    QCOMPARE(vp->script, QStringLiteral("return p;"));

    // Classes without a vparam "alarm" keep the bare placeholder.
    ParamClass* other = db->deviceClassMap.value("LINE_B")->paramClasses.at(0);
    QCOMPARE(other->name, QStringLiteral("alarm"));
    QVERIFY(other->isPlaceholder);
    QVERIFY(other->script.isEmpty());
}

void TestClassDb::firstFileWinsDuplicateClass()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString one = dir.filePath("one.xml");
    const QString two = dir.filePath("two.xml");
    QVERIFY(writeFile(one, "<classlist><class name=\"X\" interface=\"one\"/>"
                           "<class name=\"ONLY1\" interface=\"one\"/></classlist>"));
    QVERIFY(writeFile(two, "<classlist><class name=\"ONLY2\" interface=\"two\"/>"
                           "<class name=\"X\" interface=\"two\"/><class name=\"AFTER2\" interface=\"two\"/>"
                           "</classlist>"));
    auto db = load(dir.path());

    const int posOne = m_log.lines.indexOf(QRegularExpression(".*" + QRegularExpression::escape(one) + ".*"));
    const int posTwo = m_log.lines.indexOf(QRegularExpression(".*" + QRegularExpression::escape(two) + ".*"));
    QVERIFY(posOne > 0 && posTwo > 0);
    QStringList names = classNames(*db);
    names.sort();
    if (posOne < posTwo) {
        QCOMPARE(db->deviceClassMap.value("X")->interfaceName, QStringLiteral("one"));
        QCOMPARE(names, (QStringList{"ONLY1", "ONLY2", "SERVICE", "X"}));
        QVERIFY(
            m_log.lines.contains("W: [SaxClassParser::] Can't append device class 'X'. File '" + two + "'"));
    } else {
        QCOMPARE(db->deviceClassMap.value("X")->interfaceName, QStringLiteral("two"));
        QCOMPARE(names, (QStringList{"ONLY2", "SERVICE", "X"}));
        QVERIFY(
            m_log.lines.contains("W: [SaxClassParser::] Can't append device class 'X'. File '" + one + "'"));
    }
    QVERIFY(m_log.lines.contains("W: Device class 'X' already exists!"));
    QCOMPARE(db->deviceClasses.size(), db->deviceClassMap.size());
}

void TestClassDb::scriptsSplitByCommentsAndCdataLoad()
{
    // A script written with a comment or a CDATA section in it is one script, and the classes
    // after it in the file are read too.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("split.xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<classlist>"
                      "<class name=\"FIRST\" interface=\"i\"><param name=\"t\"><access>R</access>"
                      "<alarm>return value &gt; 5 <!-- five --> ? 4 : -1;</alarm></param></class>"
                      "<class name=\"SECOND\" interface=\"i\"><param name=\"u\"><access>R</access>"
                      "<alarm>if (value <![CDATA[<]]> 3) return 2; return -1;</alarm></param></class>"
                      "</classlist>\n"));
    auto db = load(dir.path());
    QCOMPARE(classNames(*db), (QStringList{"SERVICE", "FIRST", "SECOND"}));
    QCOMPARE(db->deviceClassMap.value("FIRST")->paramClassMap.value("t")->alarmScript,
             QStringLiteral("return value > 5  ? 4 : -1;"));
    QCOMPARE(db->deviceClassMap.value("SECOND")->paramClassMap.value("u")->alarmScript,
             QStringLiteral("if (value < 3) return 2; return -1;"));
    QVERIFY2(m_log.lines.filter(QStringLiteral("E: ")).isEmpty(), qPrintable(m_log.lines.join('\n')));
}

void TestClassDb::missingFile()
{
    auto db = load("/nonexistent");
    m_log.lines.clear();
    QVERIFY(!db->loadFromFile("/nonexistent/x.xml"));
    QCOMPARE(m_log.lines, QStringList{"E: File not found: /nonexistent/x.xml"});
    QCOMPARE(db->deviceClasses.size(), 1);
}

void TestClassDb::oversizedFileIsNotRead()
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.xml");
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("<classlist><class name=\"BIG\" interface=\"i\"/></classlist>") > 0);
        QVERIFY(f.resize(64 * 1024 * 1024 + 1)); // sparse: no disk space used
    }
    auto db = load(dir.path());
    QCOMPARE(m_log.lines.mid(1),
             QStringList{"E: Can't open file '" + big + "': the file is larger than 67108864 bytes"});
    QVERIFY(!db->deviceClassMap.contains("BIG"));
}

void TestClassDb::systemClassNotCreatedTwice()
{
    auto db = load("/nonexistent");
    m_log.lines.clear();
    db->createSystemDeviceClass();
    QCOMPARE(
        m_log.lines,
        QStringList{"W: [ClassDb::] Can't create device class 'SERVICE', because class already exists."});
    QCOMPARE(db->deviceClasses.size(), 1);
    QCOMPARE(db->deviceClassMap.value("SERVICE")->paramClasses.size(), 2);
}

void TestClassDb::refusedClassStaysWithCaller()
{
    auto db = load("/nonexistent");
    m_log.lines.clear();
    auto* extra = new DeviceClass;
    extra->name = "EXTRA";
    QVERIFY(db->appendDeviceClass(extra));
    QCOMPARE(extra->parent(), db.get());
    QCOMPARE(db->deviceClasses.last(), extra);

    DeviceClass dup;
    dup.name = "EXTRA";
    QVERIFY(!db->appendDeviceClass(&dup));
    QCOMPARE(m_log.lines, QStringList{"W: Device class 'EXTRA' already exists!"});
    QCOMPARE(dup.parent(), nullptr);
    QCOMPARE(db->deviceClassMap.value("EXTRA"), extra);
    QCOMPARE(db->deviceClasses.size(), 2);
    QVERIFY(!db->appendDeviceClass(nullptr));
}

// The shipped sample classes load without a single warning and carry the features that the
// protocols and the node simulator rely on.
void TestClassDb::sampleClassesLoadCleanly()
{
    auto db = load(QDir::cleanPath(kSample));
    for (const QString& line : m_log.lines)
        QVERIFY2(line.startsWith("M: "), qPrintable(line));
    for (const char* name : {"2SHDSL_2E1", "PCM30", "SHDSL", "SOC_IF", "TOLM5v1_3", "TOLM2v2_1", "XDSL",
                             "E1_PORT", "SNMP_SYSTEM", "SNMP_IF"})
        QVERIFY2(db->deviceClassMap.contains(name), name);
    for (const char* name : {"2SHDSL_2E1", "PCM30", "SHDSL", "SOC_IF", "TOLM5v1_3", "TOLM2v2_1"})
        QCOMPARE(db->deviceClassMap.value(name)->interfaceName, QStringLiteral("wembjson"));

    DeviceClass* xdsl = db->deviceClassMap.value("XDSL");
    QCOMPARE(xdsl->paramClassMap.value("admin[]")->dim, 8);
    QCOMPARE(xdsl->paramClassMap.value("los[]")->baseName, QStringLiteral("line_alarms"));
    QVERIFY(xdsl->paramClassMap.value("lines_down")->isVirtual);
    QVERIFY(xdsl->paramClassMap.value("firmware")->hasXAccess);

    DeviceClass* board = db->deviceClassMap.value("2SHDSL_2E1");
    QVERIFY(!board->paramClasses.at(0)->isPlaceholder);
    QVERIFY(!board->paramClassMap.value("temperature")->alarmScript.isEmpty());
    QVERIFY(board->paramClassMap.value("temperature")->hasMinValue);
    QCOMPARE(board->referenceMap.value("e1_mode")->targetClass, QStringLiteral("PCM30"));

    DeviceClass* shdsl = db->deviceClassMap.value("SHDSL");
    QCOMPARE(shdsl->paramClassMap.value("line_state")->valueNames.value(3), QStringLiteral("up"));
    QCOMPARE(shdsl->paramClassMap.value("rate")->step, quint32(64));
    QCOMPARE(db->deviceClassMap.value("PCM30")->paramClassMap.value("mode")->aliases.size(), 1);

    DeviceClass* ifs = db->deviceClassMap.value("SNMP_IF");
    QCOMPARE(ifs->oid, QStringLiteral("1.3.6.1.2.1.2.2.1.1"));
    QCOMPARE(ifs->paramClassMap.value("ifInOctets")->snmpType, 0x41);
    QCOMPARE(ifs->paramClassMap.value("ifSpeed")->snmpType, 0x42);
    QCOMPARE(ifs->paramClassMap.value("ifDescr")->oid, QStringLiteral("1.3.6.1.2.1.2.2.1.2"));
    QVERIFY(db->deviceClassMap.value("TOLM2v2_1")->paramClassMap.contains("wavelength"));
    QVERIFY(!db->deviceClassMap.value("TOLM5v1_3")->paramClassMap.contains("wavelength"));
}

QTEST_GUILESS_MAIN(TestClassDb)
#include "tst_classdb.moc"

// A folder's files are read in the walk's order, each ending at its own first refusal: duplicates
// across files are decided in that order, a refused script is checked again in the next file that
// carries it, and the log lines follow the files.
void TestClassDb::folderFilesEndAtTheirOwnRefusalInOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto cls = [](const QByteArray& name, const QByteArray& body) {
        return "<class name=\"" + name + "\" interface=\"native\">" + body + "</class>";
    };
    const QByteArray plain =
        "<param name=\"mode\" dim=\"2\"><human_name>Mode</human_name><access>RW</access>"
        "<defvalue>1</defvalue><variants>0:off,1:on</variants></param>"
        "<param name=\"temp\" type=\"INT\"><access>R</access>"
        "<alarm>return value &gt; 70 ? 4 : -1;</alarm></param>";
    const QByteArray badScript = "<param name=\"x\"><access>R</access><alarm>return (;</alarm></param>";
    const QList<QByteArray> bodies = {
        cls("A1", plain) + cls("A2", plain),
        cls("B1", plain) + cls("A1", plain) + cls("B2", plain), // a class of an earlier file
        cls("C1", plain) + cls("C2", badScript) + cls("C3", plain),
        cls("D1", badScript) + cls("D2", plain), // the same refused script, in a file of its own
        cls("F1", plain) + cls("F2", "<param name=\"z\" dim=\"two\"/>") + cls("F3", plain),
        cls("H1", plain) + "<bogus/>" + cls("H2", plain),
    };
    // Files are named so that the walk meets them in this order.
    for (int i = 0; i < bodies.size(); ++i)
        QVERIFY(writeFile(dir.filePath(QStringLiteral("f%1.xml").arg(i)),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<classlist>" + bodies.at(i) +
                              "</classlist>\n"));

    auto db = load(dir.path());
    // The walk's order, as the loader meets the files.
    QStringList walk;
    QDirIterator it(dir.path(), {QStringLiteral("*.xml"), QStringLiteral("*.XML")},
                    QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        walk << it.next();
    QCOMPARE(walk.size(), bodies.size());
    int last = -1;
    for (const QString& line : std::as_const(m_log.lines)) {
        const auto at = std::find_if(walk.cbegin(), walk.cend(), [&](const QString& f) { return line.contains(f); });
        if (at == walk.cend())
            continue;
        QVERIFY2(int(at - walk.cbegin()) >= last, qPrintable(m_log.lines.join('\n')));
        last = int(at - walk.cbegin());
    }
    for (const char* text : {"Can't append device class 'A1'", "Script 'function myFunc(param) { return (; }'",
                             "Attribute 'dim' is not integer value", "Unknown tag 'bogus'"})
        QVERIFY2(!m_log.lines.filter(QLatin1String(text)).isEmpty(), text);
    QCOMPARE(m_log.lines.filter("Script 'function myFunc(param) { return (; }'").size(), 2);
    // Of the two files that both hold A1, the one walked first keeps it; the other ends there.
    const bool aFirst = walk.indexOf(dir.filePath("f0.xml")) < walk.indexOf(dir.filePath("f1.xml"));
    const QStringList present = aFirst ? QStringList{"A1", "A2", "B1"} : QStringList{"A1", "B1", "B2"};
    const QStringList absent = aFirst ? QStringList{"B2"} : QStringList{"A2"};
    for (const QString& name : present + QStringList{"C1", "F1", "H1"})
        QVERIFY2(db->deviceClassMap.contains(name), qPrintable(name));
    for (const QString& name : absent + QStringList{"C3", "D2", "F3", "H2"})
        QVERIFY2(!db->deviceClassMap.contains(name), qPrintable(name));
    for (const DeviceClass* c : db->deviceClasses)
        QCOMPARE(c->parent(), db.get());
}
