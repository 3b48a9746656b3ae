#include "boxdeviceitem.h"
#include "folderitem.h"
#include "hostgraph.h"
#include "hostgraphenv.h"
#include "hosttype.h"
#include "nodeattr.h"
#include "saxhostgraphparser.h"

#include <QBuffer>
#include <QXmlInputSource>
#include <QXmlSimpleReader>
#include <QtTest>

namespace
{
const QByteArray kLink = "<link parent_key=\"0\" alias=\"h\"/>";
const QByteArray kUrl = "<url autoconnect=\"0\">10.0.0.1</url>";
const QByteArray kPort = "<port>1</port>";
const QByteArray kType = "<type>lab</type>";
const QByteArray kProtocol = "<protocol>testproto</protocol>";
const QByteArray kHostBody = kLink + kUrl + kPort + kType + kProtocol;

QByteArray host(const QByteArray& key, const QByteArray& body)
{
    return "<host key=\"" + key + "\">" + body + "</host>";
}

QByteArray folder(const QByteArray& key, const QByteArray& body)
{
    return "<folder key=\"" + key + "\">" + body + "</folder>";
}

// A folder and a host that read well, so that each row also shows what stays after a refusal.
const QByteArray kGoodItems =
    folder("100", "<parent_key>0</parent_key><alias>ok</alias>") + "\n" + host("100", kHostBody) + "\n";

const QRegularExpression
    kConsumerStop(QStringLiteral("^Error \\[\\d+, \\d+\\]: error triggered by consumer \\(file (.*)\\)$"));
} // namespace

class TstSaxHostGraphParser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void malformedXmlReachesFatalError();
    void acceptedEdgeCases();
    void graphMissing();

private:
    bool load(const QByteArray& document);

    QTemporaryDir m_config;
    QTemporaryDir m_files;
    HostGraphEnv* m_env = nullptr;
    HostGraph* m_graph = nullptr;
    QString m_path;
};

void TstSaxHostGraphParser::initTestCase()
{
    QVERIFY(HostGraphEnv::isolateSettings(m_config));
    QVERIFY(m_files.isValid());
}

void TstSaxHostGraphParser::init()
{
    m_env = new HostGraphEnv;
    QVERIFY(m_env->setUp());
    // Single-host mode keeps the constructor from loading; loadFromFile is called directly.
    share::isSingleMode = true;
    m_graph = new HostGraph;
    share::isSingleMode = false;
    m_path = m_files.path() + QStringLiteral("/%1.xml").arg(QTest::currentTestFunction());
}

void TstSaxHostGraphParser::cleanup()
{
    delete m_graph;
    m_graph = nullptr;
    m_env->tearDown();
    delete m_env;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TstSaxHostGraphParser::load(const QByteArray& document)
{
    if (!writeFile(m_path, document))
        return false;
    m_env->log->lines.clear();
    return true;
}

void TstSaxHostGraphParser::refusals_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("errors"); // "@" stands for the file name
    QTest::addColumn<bool>("stops");
    QTest::addColumn<int>("folders");
    QTest::addColumn<int>("hosts");

    auto row = [](const char* name, const QByteArray& items, const QStringList& errors, bool stops = true,
                  int hosts = 1) {
        QTest::newRow(name) << QByteArray("<?xml version=\"1.0\"?>\n<hostgraph>\n" + kGoodItems + items +
                                          "\n</hostgraph>\n")
                            << errors << stops << 1 << hosts;
    };
    const QByteArray folderBody = "<parent_key>0</parent_key><alias>a</alias>";

    row("folder key absent", "<folder>" + folderBody + "</folder>",
        {"Attribute 'key' is absent for 'folder' tag in '@'"});
    row("folder key empty", folder("", folderBody), {"Attribute 'key' is absent for 'folder' tag in '@'"});
    row("folder key text", folder("1a", folderBody), {"Folder attribute 'key' is not integer value in '@'"});
    row("folder key 0", folder("0", folderBody), {"Folder attribute 'key' must be > 0 in '@'"});
    row("host key absent", "<host>" + kHostBody + "</host>",
        {"Attribute 'key' is absent for 'host' tag in '@'"});
    row("host key text", host("x", kHostBody), {"Node attribute 'key' is not integer value in '@'"});
    row("host key 0", host("0", kHostBody), {"Node attribute 'key' must be > 0 in '@'"});
    row("host key negative", host("-3", kHostBody), {"Node attribute 'key' must be > 0 in '@'"});
    row("link parent absent", host("2", "<link alias=\"h\"/>"),
        {"Attribute 'parent' is absent for 'link' tag in '@'"});
    row("link parent text", host("2", "<link parent_key=\"top\" alias=\"h\"/>"),
        {"Link attribute 'parent_key' is not integer value in '@'"});
    row("link parent -1", host("2", "<link parent_key=\"-1\" alias=\"h\"/>"),
        {"Link attribute 'parent_key' must be > 0 in '@'"});
    row("link alias absent", host("2", "<link parent_key=\"0\"/>"),
        {"Attribute 'alias' is absent for 'link' tag in '@'"});
    row("url autoconnect absent", host("2", kLink + "<url>10.0.0.2</url>"),
        {"Attribute 'autoconnect' is absent for 'url' tag in '@'"});
    row("url autoconnect text", host("2", kLink + "<url autoconnect=\"on\">10.0.0.2</url>"),
        {"Link attribute 'autoconnect' is not integer value in '@'"});
    row("var name absent", host("2", kHostBody + "<var value=\"v\"/>"),
        {"Attribute 'name' is absent for 'var' tag in '@'"});
    row("parent_key text", folder("2", "<parent_key>abc</parent_key>"),
        {"'parent_key' tag has not integer value ('abc') in '@'"});
    row("parent_key blank", folder("2", "<parent_key> </parent_key>"),
        {"'parent_key' tag has not integer value (' ') in '@'"});
    row("parent_key -1", folder("2", "<parent_key>-1</parent_key>"),
        {"'parent_key' value must be >0 in '@'"});
    row("port text", host("2", kLink + kUrl + "<port>31x</port>"), {"Invalid port: '31x'"});
    row("port 65536", host("2", kLink + kUrl + "<port>65536</port>"),
        {"Invalid port: '65536'. Must be in range [0..65535]"});
    row("port -1", host("2", kLink + kUrl + "<port>-1</port>"),
        {"Invalid port: '-1'. Must be in range [0..65535]"});
    row("host inside folder", folder("2", "<parent_key>0</parent_key>" + host("3", kHostBody)),
        {"Unexpected tag 'host' in file '@'"});
    row("folder element in host", host("2", "<alias>x</alias>"), {"Unexpected tag 'alias' in file '@'"});
    row("host element in folder", folder("2", "<link parent_key=\"0\" alias=\"h\"/>"),
        {"Unexpected tag 'link' in file '@'"});
    row("unknown element", "<hosts/>", {"Unknown tag 'hosts' in file '@'"});
    row("unknown element in host", host("2", kHostBody + "<Port>1</Port>"),
        {"Unknown tag 'Port' in file '@'"});
    row("folder without parent_key", folder("2", "<alias>a</alias>"),
        {"Folder 'parent_key' is undefined in '@'"});
    row("folder without alias", folder("2", "<parent_key>0</parent_key>"),
        {"Folder 'alias' tag has empty value in '@'"});
    // Characters XML cannot carry are dropped on reading, as the writer drops them.
    row("folder alias of control characters",
        folder("2", QByteArray("<parent_key>0</parent_key><alias>\x01\x02\x07</alias>")),
        {"'alias' tag has empty value in '@'"});
    row("folder key taken", folder("100", folderBody), {"Can't create folder with key '100' in file '@'"});
    row("host without link", host("2", kUrl + kPort + kType + kProtocol), {"Link is undefined in '@'"});
    row("host without url", host("2", kLink + kPort + kType + kProtocol), {"Host URL is null in '@'"});
    row("host with empty url", host("2", kLink + "<url autoconnect=\"0\"></url>" + kPort + kType),
        {"Host URL is null in '@'"});
    row("host without port", host("2", kLink + kUrl + kType + kProtocol), {"Host port is undefined in '@'"});
    row("host without type", host("2", kLink + kUrl + kPort + kProtocol), {"Host type is undefined in '@'"});

    // Refused hosts are skipped and reading goes on.
    row("host key taken", host("100", kHostBody) + host("101", kHostBody),
        {"[HostGraph::createHost()] Key 100 already exists.", "Can't create node '10.0.0.1' in file '@'"},
        false, 2);
    // A host whose protocol is not loaded is kept with a warning, not refused with errors.
    row("protocol not loaded",
        host("2", kLink + kUrl + kPort + kType + "<protocol>nope</protocol>") + host("101", kHostBody), {},
        false, 2);
    row("protocol missing", host("2", kLink + kUrl + kPort + kType), {}, false, 1);

    QTest::newRow("root is a folder") << QByteArray("<folder key=\"1\">" + folderBody + "</folder>")
                                      << QStringList{"Unexpected tag 'folder' in file '@'"} << true << 0 << 0;
    QTest::newRow("root unknown") << QByteArray("<graph/>") << QStringList{"Unknown tag 'graph' in file '@'"}
                                  << true << 0 << 0;
}

void TstSaxHostGraphParser::refusals()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, errors);
    QFETCH(bool, stops);
    QFETCH(int, folders);
    QFETCH(int, hosts);

    QVERIFY(load(document));
    QCOMPARE(m_graph->loadFromFile(m_path), !stops);
    QStringList logged = m_env->log->errors();
    if (stops) {
        QVERIFY(!logged.isEmpty());
        const QRegularExpressionMatch fatal = kConsumerStop.match(logged.takeLast());
        QVERIFY2(fatal.hasMatch(), qPrintable(m_env->log->lines.join('\n')));
        QCOMPARE(fatal.captured(1), m_path);
        QVERIFY(!m_env->log->has("M Parsing for '" + m_path + "' is done successfull"));
    } else {
        QVERIFY(m_env->log->has("M Parsing for '" + m_path + "' is done successfull"));
    }
    for (QString& line : errors)
        line.replace('@', m_path);
    QCOMPARE(logged, errors);
    QCOMPARE(m_graph->m_listFolderItems.size(), folders);
    QCOMPARE(m_graph->m_listNodeAttrs.size(), hosts);
    QCOMPARE(m_env->box->enginesList().size(), hosts);
    QVERIFY(!m_graph->isGraphChanged());
}

void TstSaxHostGraphParser::malformedXmlReachesFatalError()
{
    QVERIFY(load("<hostgraph>\n" + kGoodItems + "<folder key=\"1\"><parent_key>0</parent_key>\n"));
    QVERIFY(!m_graph->loadFromFile(m_path));
    const QStringList logged = m_env->log->errors();
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.at(0).startsWith("Error ["));
    QVERIFY(!logged.at(0).contains("error triggered by consumer"));
    QVERIFY(logged.at(0).endsWith("(file " + m_path + ")"));
    QCOMPARE(m_graph->m_listFolderItems.size(), 1);
    QCOMPARE(m_graph->m_listNodeAttrs.size(), 1);

    m_env->log->lines.clear();
    QVERIFY(!m_graph->loadFromFile(m_path + ".absent"));
    QCOMPARE(m_env->log->errors(),
             QStringList() << "[HostGraph::loadFromFile()] File not found: " + m_path + ".absent");
}

void TstSaxHostGraphParser::acceptedEdgeCases()
{
    QVERIFY(
        load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE HOSTGRAPH>\n<hostgraph>\n"
             "  <!-- a comment between items -->\n"
             "  <folder key=\"1\"><alias>first</alias><parent_key>0</parent_key><alias>top</alias></folder>\n"
             "  <folder key=\"2\"><parent_key>77</parent_key><alias>orphan</alias>"
             "<config_file>box.xml</config_file></folder>\n"
             "  <host key=\"1\">\n"
             "    <port>0</port>\n"
             "    <link parent_key=\"1\" alias=\"same key as a folder\"/>\n"
             "    <url autoconnect=\"2\">10.0.0.1</url><url autoconnect=\"7\">10.0.0.9</url>\n"
             "    <type>lab</type><type>zzz</type>\n"
             "    <protocol>testproto</protocol>\n"
             "    <description/>\n"
             "    <var name=\"community\" value=\"\"/>\n"
             "    <var name=\"mode\" value=\"slow\"/><var name=\"mode\" value=\"slower\"/>\n"
             "    <var name=\"bogus\" value=\"x\"/>\n"
             "  </host>\n"
             "  <host key=\"3\">" +
             kLink + "<url autoconnect=\"3\">10.0.0.3</url><port>65535</port>" + kType + kProtocol +
             "</host>\n"
             "</hostgraph>\n"));
    QVERIFY(m_graph->loadFromFile(m_path));
    QVERIFY(m_env->log->errors().isEmpty());
    QCOMPARE(m_graph->m_listFolderItems.size(), 2);
    QCOMPARE(m_graph->m_listFolderItems.at(0)->alias(), QStringLiteral("top"));
    BoxDeviceItem* box = qobject_cast<BoxDeviceItem*>(m_graph->m_listFolderItems.at(1));
    QVERIFY(box);
    QCOMPARE(box->parentKey(), 77);
    QCOMPARE(box->configFile, QStringLiteral("box.xml"));

    NodeAttr* first = m_graph->m_mapNodeAttrs.value(1);
    QVERIFY(first);
    QCOMPARE(first->port(), quint16(0));
    QCOMPARE(first->parentKey(), 1);
    QCOMPARE(first->url(), QStringLiteral("10.0.0.9"));
    QCOMPARE(first->m_iAutoConnectState, 2);
    QCOMPARE(first->hostTypeName(), NULL_HOST_TYPE);
    QVERIFY(first->m_sDescription.isEmpty());
    QCOMPARE(first->customVars().value("community"), QStringLiteral("public"));
    QCOMPARE(first->customVars().value("mode"), QStringLiteral("slower"));
    QVERIFY(!first->customVars().contains("bogus"));
    NodeAttr* third = m_graph->m_mapNodeAttrs.value(3);
    QVERIFY(third);
    QCOMPARE(third->m_iAutoConnectState, 0);
    QCOMPARE(third->port(), quint16(65535));

    const QString again = m_path + ".saved";
    QVERIFY(m_graph->saveToFile(again));
    const QByteArray bytes = readFile(again);
    QVERIFY(bytes.contains("<type>none</type>"));
    QVERIFY(!bytes.contains("bogus"));
    QVERIFY(bytes.contains("<var name=\"mode\" value=\"slower\"/>"));
    QVERIFY(!bytes.contains("name=\"community\""));
}

void TstSaxHostGraphParser::graphMissing()
{
    QByteArray document = "<hostgraph/>";
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QXmlInputSource source(&buffer);
    QXmlSimpleReader reader;
    SaxHostGraphParser parser("mem.xml", nullptr);
    reader.setContentHandler(&parser);
    reader.setErrorHandler(&parser);
    m_env->log->lines.clear();
    QVERIFY(!reader.parse(&source));
    const QStringList logged = m_env->log->errors();
    QCOMPARE(logged.size(), 2);
    QCOMPARE(logged.at(0), QStringLiteral("HostGraph object is not set for parsing"));
    QVERIFY(kConsumerStop.match(logged.at(1)).hasMatch());
}

QTEST_GUILESS_MAIN(TstSaxHostGraphParser)
#include "tst_saxhostgraphparser.moc"
