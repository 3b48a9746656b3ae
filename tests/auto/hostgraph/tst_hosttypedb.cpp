#include "hostgraphenv.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "saxhosttypeparser.h"

#include <QBuffer>
#include <QXmlInputSource>
#include <QXmlSimpleReader>
#include <QtTest>

namespace
{
const QRegularExpression
    kConsumerStop(QStringLiteral("^Error \\[\\d+, \\d+\\]: error triggered by consumer \\(file (.*)\\)$"));

QStringList names(const QList<HostType*>& types)
{
    QStringList out;
    for (const HostType* type : types)
        out << type->hostTypeName();
    return out;
}
} // namespace

class TstHostTypeDb : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void missingFolderLeavesOnlyNone();
    void readsTreeAndDefaults();
    void refusals_data();
    void refusals();
    void laterFileCannotRedefineType();
    void typeNamedNoneIsShadowed();
    void compatibility_data();
    void compatibility();
    void sampleTypesFitTheTerminals();
    void databaseMissing();

private:
    HostTypeDb* loadFrom(const QString& dir);

    QTemporaryDir m_dir;
    RecordingLog* m_log = nullptr;
    HostTypeDb* m_db = nullptr;
};

void TstHostTypeDb::init()
{
    QVERIFY(m_dir.isValid());
    m_log = new RecordingLog;
    share::pLog = m_log;
}

void TstHostTypeDb::cleanup()
{
    delete m_db;
    m_db = nullptr;
    share::pLog = nullptr;
    delete m_log;
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
}

HostTypeDb* TstHostTypeDb::loadFrom(const QString& dir)
{
    share::xmlNodeTypesPath = dir;
    delete m_db;
    m_log->lines.clear();
    m_db = new HostTypeDb;
    return m_db;
}

void TstHostTypeDb::missingFolderLeavesOnlyNone()
{
    const QString missing = m_dir.path() + "/absent";
    HostTypeDb* db = loadFrom(missing);
    QCOMPARE(m_log->errors(), QStringList()
                                  << "[HostTypeDb::loadDir()] Directory '" + missing + "' is not exits");
    QCOMPARE(names(db->getHostTypeList()), QStringList() << "none");
    HostType* none = db->findHostType(NULL_HOST_TYPE);
    QVERIFY(none);
    QCOMPARE(NULL_HOST_TYPE, QStringLiteral("none"));
    QVERIFY(none->protocolName().isEmpty());
    QVERIFY(none->devClasses().isEmpty());
    const QStringList classes{"board"};
    QVERIFY(!none->checkCompatibilityList(&classes));
    QVERIFY(db->checkTypeName("none"));
    QVERIFY(!db->checkTypeName(""));
}

void TstHostTypeDb::readsTreeAndDefaults()
{
    QVERIFY(writeFile(m_dir.path() + "/a.xml",
                      "<nodetypelist>\n"
                      "  <nodetype name=\"plain\"><device>x</device><device>y</device>"
                      "<device>x</device></nodetype>\n"
                      "  <nodetype name=\"agent\" protocol=\"snmp\"/>\n"
                      "  <nodetype name=\"blank\" protocol=\"\"><device/></nodetype>\n"
                      "</nodetypelist>\n"));
    QVERIFY(writeFile(
        m_dir.path() + "/deep/er/b.XML",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><nodetypelist><nodetype name=\"\xD3\xE7\xE5\xEB\">"
        "<device> spaced </device></nodetype></nodetypelist>"));
    QVERIFY(writeFile(m_dir.path() + "/c.txt", "<nodetypelist><nodetype name=\"ignored\"/></nodetypelist>"));
    HostTypeDb* db = loadFrom(m_dir.path());
    QVERIFY(m_log->errors().isEmpty());
    QVERIFY(m_log->has("M [HostTypeDb::loadDir()] Check directory '" + m_dir.path() +
                       "' for the hosts database"));
    QVERIFY(m_log->has("M Parsing for '" + m_dir.path() + "/a.xml' is done successfull"));
    QStringList found = names(db->getHostTypeList());
    QCOMPARE(found.takeLast(), QStringLiteral("none"));
    found.sort();
    QCOMPARE(found, (QStringList{"agent", "blank", "plain", QStringLiteral("Узел")}));

    HostType* plain = db->getHostType("plain");
    QVERIFY(plain);
    QCOMPARE(plain->protocolName(), QStringLiteral("vexo"));
    QCOMPARE(plain->devClasses(), (QStringList{"x", "y", "x"}));
    QCOMPARE(db->findHostType("agent")->protocolName(), QStringLiteral("snmp"));
    QCOMPARE(db->findHostType("blank")->protocolName(), QStringLiteral("vexo"));
    QVERIFY(db->findHostType("blank")->devClasses().isEmpty());
    QCOMPARE(db->findHostType(QStringLiteral("Узел"))->devClasses(), QStringList{" spaced "});
    QVERIFY(!db->findHostType("Plain"));
    QVERIFY(!db->getHostType(""));
    QVERIFY(!db->findHostType("ignored"));
}

void TstHostTypeDb::refusals_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error"); // "@" stands for the file name
    QTest::addColumn<QStringList>("registered");

    QTest::newRow("nodetype without name")
        << QByteArray("<nodetypelist><nodetype name=\"a\"/><nodetype protocol=\"snmp\"/>"
                      "<nodetype name=\"b\"/></nodetypelist>")
        << "Nodetype name is absent" << QStringList{"a"};
    QTest::newRow("same name twice in a file")
        << QByteArray("<nodetypelist><nodetype name=\"a\"/><nodetype name=\"a\"><device>d</device></nodetype>"
                      "</nodetypelist>")
        << "Nodetype 'a' already exists in file '@'" << QStringList{"a"};
    QTest::newRow("device in the list") << QByteArray("<nodetypelist><device>d</device></nodetypelist>")
                                        << "Unexpected tag 'device' in file '@'" << QStringList();
    QTest::newRow("nodetype in nodetype")
        << QByteArray("<nodetypelist><nodetype name=\"a\"><nodetype name=\"b\"/></nodetype></nodetypelist>")
        << "Unexpected tag 'nodetype' in file '@'" << QStringList();
    QTest::newRow("root is a nodetype")
        << QByteArray("<nodetype name=\"a\"/>") << "Unexpected tag 'nodetype' in file '@'" << QStringList();
    QTest::newRow("root unknown") << QByteArray("<types/>") << "Unknown tag 'types' in file '@'"
                                  << QStringList();
    QTest::newRow("unknown in nodetype")
        << QByteArray("<nodetypelist><nodetype name=\"a\"><Device>d</Device></nodetype></nodetypelist>")
        << "Unknown tag 'Device' in file '@'" << QStringList();
}

void TstHostTypeDb::refusals()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);
    QFETCH(QStringList, registered);

    const QString path = m_dir.path() + "/types.xml";
    QVERIFY(writeFile(path, document));
    HostTypeDb* db = loadFrom(m_dir.path());
    QStringList logged = m_log->errors();
    QCOMPARE(logged.size(), 2);
    const QRegularExpressionMatch fatal = kConsumerStop.match(logged.takeLast());
    QVERIFY(fatal.hasMatch());
    QCOMPARE(fatal.captured(1), path);
    QCOMPARE(logged.at(0), error.replace('@', path));
    QStringList found = names(db->getHostTypeList());
    QCOMPARE(found.takeLast(), QStringLiteral("none"));
    QCOMPARE(found, registered);
    // A type cut short is gone, not left among the database's children.
    QCOMPARE(db->findChildren<HostType*>().size(), registered.size() + 1);
}

void TstHostTypeDb::laterFileCannotRedefineType()
{
    QVERIFY(writeFile(m_dir.path() + "/one/a.xml",
                      "<nodetypelist><nodetype name=\"t\"><device>first</device></nodetype></nodetypelist>"));
    QVERIFY(
        writeFile(m_dir.path() + "/one/b.xml",
                  "<nodetypelist><nodetype name=\"t\"><device>second</device></nodetype></nodetypelist>"));
    share::xmlNodeTypesPath = m_dir.path() + "/none_here";
    m_db = new HostTypeDb;
    m_log->lines.clear();
    QVERIFY(m_db->loadDb(m_dir.path() + "/one/a.xml"));
    QVERIFY(!m_db->loadDb(m_dir.path() + "/one/b.xml"));
    QCOMPARE(m_log->errors().at(0), "Nodetype 't' already exists in file '" + m_dir.path() + "/one/b.xml'");
    QCOMPARE(m_db->findHostType("t")->devClasses(), QStringList{"first"});

    m_log->lines.clear();
    QVERIFY(!m_db->loadDb(m_dir.path() + "/gone.xml"));
    QCOMPARE(m_log->errors(), QStringList() << "File not found: " + m_dir.path() + "/gone.xml");

    m_log->lines.clear();
    QVERIFY(writeFile(m_dir.path() + "/broken.xml", "<nodetypelist><nodetype name=\"u\">"));
    QVERIFY(!m_db->loadDb(m_dir.path() + "/broken.xml"));
    QCOMPARE(m_log->errors().size(), 1);
    QVERIFY(m_log->errors().at(0).startsWith("Error ["));
    QVERIFY(!m_db->findHostType("u"));
}

void TstHostTypeDb::typeNamedNoneIsShadowed()
{
    QVERIFY(writeFile(m_dir.path() + "/n.xml",
                      "<nodetypelist><nodetype name=\"none\" protocol=\"snmp\"><device>d</device></nodetype>"
                      "</nodetypelist>"));
    HostTypeDb* db = loadFrom(m_dir.path());
    QCOMPARE(names(db->getHostTypeList()), (QStringList{"none", "none"}));
    HostType* none = db->findHostType("none");
    QCOMPARE(none, db->getHostTypeList().last());
    QVERIFY(none->protocolName().isEmpty());
    QVERIFY(none->devClasses().isEmpty());
}

void TstHostTypeDb::compatibility_data()
{
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("compatible");

    QTest::newRow("empty list") << QStringList{"a"} << QStringList() << false;
    QTest::newRow("type without classes") << QStringList() << QStringList{"a"} << false;
    QTest::newRow("repeats") << QStringList{"a"} << QStringList{"a", "a"} << true;
    QTest::newRow("case differs") << QStringList{"a"} << QStringList{"A"} << false;
    QTest::newRow("subset, any order") << QStringList{"a", "b", "c"} << QStringList{"c", "a"} << true;
    QTest::newRow("one missing") << QStringList{"a", "b"} << QStringList{"a", "d"} << false;
}

void TstHostTypeDb::compatibility()
{
    QFETCH(QStringList, own);
    QFETCH(QStringList, asked);
    QFETCH(bool, compatible);
    HostType type("t");
    for (const QString& name : own)
        type.addDeviceClassName(name);
    QCOMPARE(type.checkCompatibilityList(&asked), compatible);
    QVERIFY(!type.checkCompatibilityList(nullptr));
}

void TstHostTypeDb::sampleTypesFitTheTerminals()
{
    HostTypeDb* db = loadFrom(QStringLiteral(SAMPLE_DIR "/xml_nodetypes"));
    QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->errors().join('\n')));
    HostType* brix7 = db->findHostType("brix7");
    HostType* tdmip = db->findHostType("tdmip");
    QVERIFY(brix7 && tdmip);
    QCOMPARE(brix7->protocolName(), QStringLiteral("vexo"));
    QCOMPARE(tdmip->protocolName(), QStringLiteral("vexo"));
    // The device-class lists of the terminals that these node types carry.
    const QList<QStringList> brix7Terminals = {
        {"vmt", "vmt_iface_dslambr", "vmt_iface_comm", "vmt_port_uplink", "vmt_iface_atm", "vmt_iface_aal5",
         "vmt_profile_pvc", "vmt_profile_mac", "vmt_profile_vlan", "vmt_profile_multicast",
         "vmt_profile_portqos"},
        {"board"},
        {"network", "net_iface"},
        {"dolk"},
        {"zor_au_port_ak", "zor_au_port_eth", "dolk", "board"},
        {"switch_VLAN_static_table", "switch_port_VLAN_table", "switch_agent_system_group"},
        {"eth_iface_table", "eth_iface_extra_table"},
    };
    for (const QStringList& classes : brix7Terminals)
        QVERIFY2(brix7->checkCompatibilityList(&classes), qPrintable(classes.join(',')));
    const QList<QStringList> tdmipTerminals = {
        {"tdmip_board", "tdmip_tdm", "tdmip_pll", "tdmip_pcm30", "tdmip"},
        {"tdmip_tdm", "tdmip", "tdmip_proc"},
    };
    for (const QStringList& classes : tdmipTerminals) {
        QVERIFY2(tdmip->checkCompatibilityList(&classes), qPrintable(classes.join(',')));
        QVERIFY(!brix7->checkCompatibilityList(&classes));
    }
    const QStringList dslam = brix7Terminals.first();
    QVERIFY(!tdmip->checkCompatibilityList(&dslam));
}

void TstHostTypeDb::databaseMissing()
{
    QByteArray document = "<nodetypelist/>";
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QXmlInputSource source(&buffer);
    QXmlSimpleReader reader;
    SaxHostTypeParser parser("mem.xml", nullptr);
    reader.setContentHandler(&parser);
    reader.setErrorHandler(&parser);
    QVERIFY(!reader.parse(&source));
    QCOMPARE(m_log->errors().size(), 2);
    QCOMPARE(m_log->errors().at(0), QStringLiteral("Nodetype database object is not set for parsing"));
    QVERIFY(kConsumerStop.match(m_log->errors().at(1)).hasMatch());
}

QTEST_GUILESS_MAIN(TstHostTypeDb)
#include "tst_hosttypedb.moc"
