#include "boxdeviceitem.h"
#include "engine.h"
#include "folderitem.h"
#include "hostgraph.h"
#include "hostgraphenv.h"
#include "hosttype.h"
#include "nodeattr.h"

#include <QPointer>
#include <QTextCodec>
#include <QtTest>

#include <unistd.h>

class TstHostGraph : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createKeySharesOneSpace();
    void folderKeysAreCheckedPerKind();
    void hostsCreateAndDeleteTheirEngines();
    void createNodeAttrRefusals();
    void deleteFolderTakesEverythingBelow();
    void roundTripThroughSettingsLocation();
    void textOutsideCp1251Survives();
    void checkSaveWritesOnlyWhenChanged();
    void singleModeNeitherLoadsNorSaves();
    void failedSaveKeepsFileAndFlag_data();
    void failedSaveKeepsFileAndFlag();
    void savedFilesAreOwnerOnly();
    void unreadFileIsCopiedBeforeOverwrite();
    void hostsOfMissingProtocolStayInFile();
    void keptHostsKeepTheirPlace_data();
    void keptHostsKeepTheirPlace();

private:
    HostGraph* newGraph();
    void freshEngineBox();
    QString settingsFile() const;

    QTemporaryDir m_config;
    HostGraphEnv* m_env = nullptr;
    QList<HostGraph*> m_graphs;
};

void TstHostGraph::initTestCase()
{
    QVERIFY(HostGraphEnv::isolateSettings(m_config));
}

void TstHostGraph::init()
{
    m_env = new HostGraphEnv;
    QVERIFY(m_env->setUp());
    // One file per test function, all in the private settings location.
    share::xmlHostGraphFile = QStringLiteral("host_graph_%1.xml").arg(QTest::currentTestFunction());
}

void TstHostGraph::cleanup()
{
    qDeleteAll(m_graphs);
    m_graphs.clear();
    m_env->tearDown();
    delete m_env;
    m_env = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

HostGraph* TstHostGraph::newGraph()
{
    HostGraph* graph = new HostGraph;
    m_graphs.append(graph);
    return graph;
}

void TstHostGraph::freshEngineBox()
{
    delete m_env->box;
    m_env->box = new EngineBox;
    share::engineBox = m_env->box;
}

QString TstHostGraph::settingsFile() const
{
    return m_config.path() + QStringLiteral("/vexo-client/") + share::xmlHostGraphFile +
           QStringLiteral(".ini");
}

void TstHostGraph::createKeySharesOneSpace()
{
    HostGraph* graph = newGraph();
    QCOMPARE(graph->createKey(), 1);
    QVERIFY(graph->createNodeAttr(1, "lab", "testproto", "10.0.0.1", 1, 0, "a"));
    QVERIFY(graph->createNodeAttr(3, "lab", "testproto", "10.0.0.3", 1, 0, "c"));
    QVERIFY(graph->createFolder(2, 0, "f"));
    QCOMPARE(graph->createKey(), 4);

    HostGraph* other = newGraph();
    QVERIFY(other->createFolder(1, 0, "f"));
    QCOMPARE(other->createKey(), 2);
    FolderItem* fresh = other->createFolder(-1, 0, "g");
    QVERIFY(fresh);
    QCOMPARE(fresh->key(), 2);
    NodeAttr* host = other->createNodeAttr(-1, "lab", "testproto", "h", 1, 0, "h");
    QVERIFY(host);
    QCOMPARE(host->key(), 3);
}

void TstHostGraph::folderKeysAreCheckedPerKind()
{
    HostGraph* graph = newGraph();
    m_env->log->lines.clear();
    QVERIFY(graph->createNodeAttr(5, "lab", "testproto", "u", 1, 0, "h"));
    FolderItem* folder = graph->createFolder(5, 0, "f");
    QVERIFY(folder);
    QVERIFY(!folder->inherits("BoxDeviceItem"));
    QVERIFY(!graph->createFolder(5, 0, "again"));
    QVERIFY(!graph->createBoxFolder(5, 0, "box", "box.xml"));
    BoxDeviceItem* box = graph->createBoxFolder(6, 5, "box", "box.xml");
    QVERIFY(box);
    QVERIFY(box->inherits("BoxDeviceItem"));
    QCOMPARE(box->configFile, QStringLiteral("box.xml"));
    QCOMPARE(graph->m_listFolderItems, (QList<FolderItem*>() << folder << box));
    QCOMPARE(graph->m_mapFolderItems.value(6), box);
    // A folder with no error line: the file reader reports refusals itself.
    QVERIFY2(m_env->log->errors().isEmpty(), qPrintable(m_env->log->errors().join("|")));
}

void TstHostGraph::hostsCreateAndDeleteTheirEngines()
{
    HostGraph* graph = newGraph();
    QVERIFY(!graph->isGraphChanged());
    NodeAttr* host = graph->createNodeAttr(-1, "brix7", "testproto", "10.1.1.5", 4000, 0, "node");
    QVERIFY(host);
    QVERIFY(graph->isGraphChanged());
    QCOMPARE(host->hostTypeName(), QStringLiteral("brix7"));
    QCOMPARE(host->port(), quint16(4000));
    QCOMPARE(host->customVars().value("community"), QStringLiteral("public"));
    QPointer<Engine> engine = m_env->box->getEngine(host->key());
    QVERIFY(engine);
    QCOMPARE(engine->nodeAttr(), host);
    QCOMPARE(host->m_iEngineIndex, 0);
    QVERIFY(!engine->isConnected());

    NodeAttr* second = graph->createNodeAttr(-1, "brix7", "testproto", "10.1.1.6", 4000, 0, "node 2");
    QVERIFY(second);
    QCOMPARE(m_env->box->enginesList().size(), 2);

    QPointer<NodeAttr> gone = host;
    graph->setGraphChangedFlag(false);
    QVERIFY(graph->deleteHost(host->key()));
    QVERIFY(graph->isGraphChanged());
    QVERIFY(!m_env->box->getEngine(gone->key()));
    QCOMPARE(m_env->box->enginesList().size(), 1);
    QCOMPARE(second->m_iEngineIndex, 0);
    QVERIFY(!graph->m_mapNodeAttrs.contains(1));
    QCOMPARE(graph->m_listNodeAttrs, QList<NodeAttr*>() << second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!engine);
    QVERIFY(!gone);
    QVERIFY(!graph->deleteHost(1));
}

void TstHostGraph::createNodeAttrRefusals()
{
    HostGraph* graph = newGraph();
    QVERIFY(graph->createNodeAttr(7, "brix7", "testproto", "u", 1, 0, "h"));
    m_env->log->lines.clear();

    QVERIFY(!graph->createNodeAttr(7, "brix7", "testproto", "v", 1, 0, "again"));
    QCOMPARE(m_env->log->errors(), QStringList() << "[HostGraph::createHost()] Key 7 already exists.");

    m_env->log->lines.clear();
    QVERIFY(!graph->createNodeAttr(-1, "brix7", "nosuchproto", "w", 1, 0, "x"));
    QCOMPARE(m_env->log->errors(),
             QStringList() << "[HostGraph::createHost()] Protocol 'nosuchproto' does not exists.");
    QCOMPARE(m_env->box->enginesList().size(), 1);
    QCOMPARE(graph->m_listNodeAttrs.size(), 1);

    // Unknown types fall back to the empty type silently; the port is kept as given.
    m_env->log->lines.clear();
    NodeAttr* odd = graph->createNodeAttr(-1, "Brix7", "testproto", "w", 0, 99, "x");
    QVERIFY(odd);
    QCOMPARE(odd->hostTypeName(), NULL_HOST_TYPE);
    QCOMPARE(odd->port(), quint16(0));
    QCOMPARE(odd->parentKey(), 99);
    QVERIFY(m_env->log->errors().isEmpty());
}

void TstHostGraph::deleteFolderTakesEverythingBelow()
{
    HostGraph* graph = newGraph();
    QVERIFY(graph->createFolder(1, 0, "top"));
    QVERIFY(graph->createBoxFolder(2, 1, "sub", "box.xml"));
    QVERIFY(graph->createFolder(3, 0, "other"));
    NodeAttr* a = graph->createNodeAttr(10, "lab", "testproto", "a", 1, 2, "a");
    NodeAttr* b = graph->createNodeAttr(11, "lab", "testproto", "b", 1, 2, "b");
    NodeAttr* c = graph->createNodeAttr(12, "lab", "testproto", "c", 1, 1, "c");
    NodeAttr* d = graph->createNodeAttr(13, "lab", "testproto", "d", 1, 3, "d");
    QVERIFY(a && b && c && d);
    QCOMPARE(m_env->box->enginesList().size(), 4);

    graph->setGraphChangedFlag(false);
    QVERIFY(graph->deleteFolder(1));
    QVERIFY(graph->isGraphChanged());
    QCOMPARE(graph->m_mapFolderItems.keys(), QList<int>() << 3);
    QCOMPARE(graph->m_listNodeAttrs, QList<NodeAttr*>() << d);
    QCOMPARE(m_env->box->enginesList().size(), 1);
    QVERIFY(m_env->box->getEngine(13));
    QVERIFY(!m_env->box->getEngine(10) && !m_env->box->getEngine(11) && !m_env->box->getEngine(12));
    QVERIFY(!graph->deleteFolder(1));

    // Parent keys that form a loop end too.
    QVERIFY(graph->createFolder(7, 8, "x"));
    QVERIFY(graph->createFolder(8, 7, "y"));
    QVERIFY(graph->createFolder(9, 9, "self"));
    QVERIFY(graph->deleteFolder(7));
    QVERIFY(graph->deleteFolder(9));
    QCOMPARE(graph->m_mapFolderItems.keys(), QList<int>() << 3);
    QCOMPARE(graph->m_listFolderItems.size(), 1);
}

void TstHostGraph::roundTripThroughSettingsLocation()
{
    const QString cyrillic = QStringLiteral("Узел связи №1");
    QString path;
    {
        HostGraph* graph = newGraph();
        path = graph->fileName();
        QCOMPARE(QFileInfo(path).absoluteFilePath(), QFileInfo(settingsFile()).absoluteFilePath());
        QVERIFY(graph->createFolder(1, 0, cyrillic));
        QVERIFY(graph->createBoxFolder(2, 1, "Box", "boxes/dslam.xml"));
        QVERIFY(graph->createBoxFolder(3, 1, "Plain after all", QString()));
        NodeAttr* host =
            graph->createNodeAttr(4, "brix7", "testproto", "10.1.1.5", 4000, 2, QStringLiteral("Стойка 5"));
        QVERIFY(host);
        host->setDescription(QStringLiteral("R&D <lab> \"west\" – это тест"));
        host->m_iAutoConnectState = 2;
        QVERIFY(host->setCustomVarValue("community", "private"));
        NodeAttr* plain = graph->createNodeAttr(5, "lab", "testproto", "host.example", 65535, 0, "plain");
        QVERIFY(plain);
        plain->m_iAutoConnectState = 1;
        QVERIFY(graph->isGraphChanged());
        graph->checkSave();
        QVERIFY(!graph->isGraphChanged());
        QVERIFY(m_env->log->has("M Host graph has successfully written to file " + path));
    }

    const QByteArray bytes = readFile(path);
    QVERIFY(
        bytes.startsWith("<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<!DOCTYPE HOSTGRAPH>\n<hostgraph>\n"));
    QTextCodec* cp1251 = QTextCodec::codecForName("windows-1251");
    QVERIFY(cp1251);
    const QByteArray encoded = cp1251->fromUnicode(cyrillic);
    QCOMPARE(encoded.left(4), QByteArray("\xD3\xE7\xE5\xEB"));
    QVERIFY(bytes.contains("<alias>" + encoded + "</alias>"));
    QVERIFY(!bytes.contains(cyrillic.toUtf8()));
    QVERIFY(bytes.contains("<config_file>boxes/dslam.xml</config_file>"));
    QVERIFY(bytes.contains("<config_file></config_file>"));
    // Only the variable that differs from the plug-in's default is written.
    QVERIFY(bytes.contains("<var name=\"community\" value=\"private\"/>"));
    QVERIFY(!bytes.contains("name=\"mode\""));
    QCOMPARE(bytes.count("<var "), 1);
    QVERIFY(bytes.lastIndexOf("<folder ") < bytes.indexOf("<host "));

    freshEngineBox();
    m_env->log->lines.clear();
    HostGraph* back = newGraph();
    QVERIFY(m_env->log->has("M Parsing for '" + path + "' is done successfull"));
    QVERIFY(m_env->log->errors().isEmpty());
    QVERIFY(!back->isGraphChanged());
    QCOMPARE(back->m_listFolderItems.size(), 3);
    FolderItem* top = back->m_listFolderItems.at(0);
    QCOMPARE(top->key(), 1);
    QCOMPARE(top->parentKey(), 0);
    QCOMPARE(top->alias(), cyrillic);
    QVERIFY(!top->inherits("BoxDeviceItem"));
    BoxDeviceItem* box = qobject_cast<BoxDeviceItem*>(back->m_listFolderItems.at(1));
    QVERIFY(box);
    QCOMPARE(box->key(), 2);
    QCOMPARE(box->parentKey(), 1);
    QCOMPARE(box->configFile, QStringLiteral("boxes/dslam.xml"));
    QVERIFY(!back->m_listFolderItems.at(2)->inherits("BoxDeviceItem"));
    QCOMPARE(back->m_listFolderItems.at(2)->alias(), QStringLiteral("Plain after all"));

    QCOMPARE(back->m_listNodeAttrs.size(), 2);
    NodeAttr* host = back->m_listNodeAttrs.at(0);
    QCOMPARE(host->key(), 4);
    QCOMPARE(host->parentKey(), 2);
    QCOMPARE(host->alias(), QStringLiteral("Стойка 5"));
    QCOMPARE(host->url(), QStringLiteral("10.1.1.5"));
    QCOMPARE(host->port(), quint16(4000));
    QCOMPARE(host->hostTypeName(), QStringLiteral("brix7"));
    QCOMPARE(host->protocolName(), QStringLiteral("testproto"));
    QCOMPARE(host->m_sDescription, QStringLiteral("R&D <lab> \"west\" – это тест"));
    QCOMPARE(host->m_iAutoConnectState, 2);
    QCOMPARE(host->customVars().value("community"), QStringLiteral("private"));
    QCOMPARE(host->customVars().value("mode"), QStringLiteral("fast"));
    NodeAttr* plain = back->m_listNodeAttrs.at(1);
    QCOMPARE(plain->parentKey(), 0);
    QCOMPARE(plain->port(), quint16(65535));
    QCOMPARE(plain->m_iAutoConnectState, 1);
    QVERIFY(plain->m_sDescription.isEmpty());
    QCOMPARE(m_env->box->enginesList().size(), 2);
    QVERIFY(m_env->box->getEngine(4));
}

void TstHostGraph::textOutsideCp1251Survives()
{
    const QString alias = QStringLiteral("中继 \U0001F600 Ω");
    const QString description = QStringLiteral("line 1\nline 2\ttab\r\n");
    const QString path = m_config.path() + QStringLiteral("/elsewhere/wide.xml");
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        HostGraph* graph = newGraph();
        NodeAttr* host = graph->createNodeAttr(1, "lab", "testproto", "u", 1, 0, alias);
        QVERIFY(host);
        host->setDescription(description);
        QVERIFY(host->setCustomVarValue("community", "a\"b\tc"));
        QVERIFY(graph->createFolder(2, 0, QStringLiteral("<&>")));
        QVERIFY(graph->saveAs(path));
    }
    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.contains("&#20013;"));
    QVERIFY(bytes.contains("&#128512;"));
    freshEngineBox();
    share::isSingleMode = true;
    HostGraph* back = newGraph();
    share::isSingleMode = false;
    QVERIFY(back->loadFromFile(path));
    QCOMPARE(back->m_listNodeAttrs.size(), 1);
    QCOMPARE(back->m_listNodeAttrs.at(0)->alias(), alias);
    QCOMPARE(back->m_listNodeAttrs.at(0)->m_sDescription, description);
    QCOMPARE(back->m_listNodeAttrs.at(0)->customVars().value("community"), QStringLiteral("a\"b\tc"));
    QCOMPARE(back->m_listFolderItems.at(0)->alias(), QStringLiteral("<&>"));
}

void TstHostGraph::checkSaveWritesOnlyWhenChanged()
{
    QDir(m_config.path() + QStringLiteral("/vexo-client")).removeRecursively();
    HostGraph* graph = newGraph();
    QCOMPARE(m_env->log->errors(), QStringList()
                                       << "[HostGraph::loadFromFile()] File not found: " + graph->fileName());
    QVERIFY(graph->m_listNodeAttrs.isEmpty());
    graph->checkSave();
    QVERIFY(!QFileInfo::exists(settingsFile()));

    QVERIFY(graph->createFolder(-1, 0, "f"));
    graph->checkSave();
    QVERIFY(QFileInfo::exists(settingsFile()));
    QVERIFY(!graph->isGraphChanged());

    // Unchanged since: the file is not written again.
    QVERIFY(writeFile(settingsFile(), "untouched"));
    graph->checkSave();
    QCOMPARE(readFile(settingsFile()), QByteArray("untouched"));
    graph->setGraphChangedFlag(true);
    graph->checkSave();
    QVERIFY(readFile(settingsFile()).contains("<alias>f</alias>"));
}

void TstHostGraph::singleModeNeitherLoadsNorSaves()
{
    const QByteArray stored = "<?xml version=\"1.0\"?><hostgraph><folder key=\"1\"><parent_key>0</parent_key>"
                              "<alias>a</alias></folder></hostgraph>";
    QVERIFY(writeFile(settingsFile(), stored));
    share::isSingleMode = true;
    HostGraph* graph = newGraph();
    QVERIFY(graph->fileName().isEmpty());
    QVERIFY(graph->m_listFolderItems.isEmpty());
    QVERIFY(graph->createFolder(-1, 0, "new"));
    graph->checkSave();
    QCOMPARE(readFile(settingsFile()), stored);
}

// The line gives the system's reason for the failure, in English like the line.
void TstHostGraph::failedSaveKeepsFileAndFlag_data()
{
    QTest::addColumn<QString>("where"); // below the configuration folder
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("asRoot"); // the case also holds for the super-user
    QTest::newRow("no folder") << "no/such/folder/graph.xml"
                               << "No such file or directory" << true;
    QTest::newRow("a file in the folder's place") << "plain/graph.xml"
                                                  << "Not a directory" << true;
    QTest::newRow("name too long") << QString(300, QLatin1Char('g')) + ".xml"
                                   << "File name too long" << true;
    QTest::newRow("folder not writable") << "locked/graph.xml"
                                         << "Permission denied" << false;
}

void TstHostGraph::failedSaveKeepsFileAndFlag()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    QFETCH(bool, asRoot);
    if (!asRoot && ::geteuid() == 0)
        QSKIP("the super-user writes into any folder");
    QFile plain(m_config.path() + QStringLiteral("/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString locked = m_config.path() + QStringLiteral("/locked");
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    HostGraph* graph = newGraph();
    QVERIFY(graph->createFolder(1, 0, "f"));
    const QString missing = m_config.path() + QLatin1Char('/') + where;
    m_env->log->lines.clear();
    const bool saved = graph->saveToFile(missing);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!saved);
    QVERIFY(graph->isGraphChanged());
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(m_env->log->errors().size(), 1);
    QCOMPARE(m_env->log->errors().at(0),
             "[HostGraph::saveToFile()] Can't write file " + missing + ": " + reason);
}

static bool ownerOnly(const QString& path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions p = QFile::permissions(path);
    return QFileInfo::exists(path) && (p & others) == 0 && (p & QFileDevice::ReadOwner) &&
           (p & QFileDevice::WriteOwner);
}

void TstHostGraph::savedFilesAreOwnerOnly()
{
    // A new file, and one that an earlier save left readable by everybody: after every save
    // only the owner reads them; the text is what it was.
    QDir(m_config.path() + QStringLiteral("/vexo-client")).removeRecursively();
    HostGraph* graph = newGraph();
    NodeAttr* host = graph->createNodeAttr(4, "brix7", "testproto", "10.1.1.5", 4000, 0, "rack");
    QVERIFY(host && host->setCustomVarValue("community", "private"));
    graph->checkSave();
    QVERIFY(ownerOnly(settingsFile()));
    QVERIFY(QFile::setPermissions(settingsFile(), QFile::permissions(settingsFile()) | QFileDevice::ReadOther |
                                                      QFileDevice::ReadGroup));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(host->setCustomVarValue("community", QStringLiteral("private%1").arg(i)));
        graph->setGraphChangedFlag(true);
        graph->checkSave();
        QVERIFY2(ownerOnly(settingsFile()), qPrintable(QString::number(i)));
        QVERIFY(readFile(settingsFile()).contains(QStringLiteral("<var name=\"community\" value=\"private%1\"/>")
                                                      .arg(i)
                                                      .toLatin1()));
    }
}

void TstHostGraph::unreadFileIsCopiedBeforeOverwrite()
{
    // Stops at the second folder: the host behind it is never read.
    const QByteArray stored = "<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<hostgraph>\n"
                              "<folder key=\"1\"><parent_key>0</parent_key><alias>a</alias></folder>\n"
                              "<folder key=\"1\"><parent_key>0</parent_key><alias>b</alias></folder>\n"
                              "<host key=\"9\"><link parent_key=\"0\" alias=\"lost\"/>"
                              "<url autoconnect=\"0\">10.9.9.9</url><port>1</port><type>lab</type>"
                              "<protocol>testproto</protocol></host>\n</hostgraph>\n";
    QVERIFY(writeFile(settingsFile(), stored));
    HostGraph* graph = newGraph();
    QCOMPARE(graph->m_listFolderItems.size(), 1);
    QVERIFY(graph->m_listNodeAttrs.isEmpty());
    QVERIFY(!graph->isGraphChanged());

    QVERIFY(graph->createFolder(-1, 0, "edited"));
    m_env->log->lines.clear();
    graph->checkSave();
    const QString copy = QFileInfo(settingsFile()).absoluteFilePath() + ".unread";
    QCOMPARE(readFile(copy), stored);
    QVERIFY(ownerOnly(copy));
    QVERIFY(m_env->log->has("W [HostGraph::saveToFile()] File " +
                            QFileInfo(settingsFile()).absoluteFilePath() +
                            " was not read to its end; its former content is kept in " + copy));
    const QByteArray written = readFile(settingsFile());
    QVERIFY(written.contains("<alias>edited</alias>"));

    // The file now reads to its end: later saves make no further copies.
    graph->setGraphChangedFlag(true);
    graph->checkSave();
    QVERIFY(!QFileInfo::exists(copy + ".1"));
    freshEngineBox();
    HostGraph* back = newGraph();
    QCOMPARE(back->m_listFolderItems.size(), 2);
}

void TstHostGraph::hostsOfMissingProtocolStayInFile()
{
    const QByteArray stored = "<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<hostgraph>\n"
                              "<folder key=\"1\"><parent_key>0</parent_key><alias>f</alias></folder>\n"
                              "<host key=\"2\"><link parent_key=\"1\" alias=\"gone host\"/>"
                              "<url autoconnect=\"2\">10.2.2.2</url><port>161</port><type>brix7</type>"
                              "<protocol>later</protocol><description>kept</description>"
                              "<var name=\"read community\" value=\"secret\"/></host>\n"
                              "<host key=\"3\"><link parent_key=\"0\" alias=\"live\"/>"
                              "<url autoconnect=\"0\">10.3.3.3</url><port>1</port><type>lab</type>"
                              "<protocol>testproto</protocol></host>\n</hostgraph>\n";
    QVERIFY(writeFile(settingsFile(), stored));
    HostGraph* graph = newGraph();
    // One warning for the host, nothing else.
    QStringList notices;
    for (const QString& line : m_env->log->lines)
        if (line.startsWith(QLatin1String("W ")) || line.startsWith(QLatin1String("E ")))
            notices << line;
    QCOMPARE(notices, QStringList{"W host '10.2.2.2' kept: protocol 'later' is not loaded"});
    QCOMPARE(graph->m_listNodeAttrs.size(), 1);
    QCOMPARE(graph->m_listKeptHosts.size(), 1);
    QCOMPARE(m_env->box->enginesList().size(), 1);
    // Its key stays taken.
    QCOMPARE(graph->createKey(), 4);

    QVERIFY(graph->createFolder(-1, 0, "edit"));
    graph->checkSave();
    QVERIFY(!QFileInfo::exists(settingsFile() + ".unread"));

    // Once the plug-in is there, the host comes back whole.
    m_env->manager->m_defaultPorts.insert("later", 161);
    QMap<QString, QString> vars;
    vars.insert("read community", "public");
    m_env->manager->m_customVars.insert("later", vars);
    freshEngineBox();
    HostGraph* back = newGraph();
    QVERIFY(back->m_listKeptHosts.isEmpty());
    NodeAttr* host = back->m_mapNodeAttrs.value(2);
    QVERIFY(host);
    QCOMPARE(host->alias(), QStringLiteral("gone host"));
    QCOMPARE(host->parentKey(), 1);
    QCOMPARE(host->url(), QStringLiteral("10.2.2.2"));
    QCOMPARE(host->port(), quint16(161));
    QCOMPARE(host->hostTypeName(), QStringLiteral("brix7"));
    QCOMPARE(host->protocolName(), QStringLiteral("later"));
    QCOMPARE(host->m_sDescription, QStringLiteral("kept"));
    QCOMPARE(host->m_iAutoConnectState, 2);
    QCOMPARE(host->customVars().value("read community"), QStringLiteral("secret"));
    QVERIFY(back->m_mapNodeAttrs.contains(3));
    QCOMPARE(back->m_listFolderItems.size(), 2);

    // Deleting the folder above a kept host takes it too.
    m_env->manager->m_defaultPorts.remove("later");
    freshEngineBox();
    HostGraph* third = newGraph();
    QCOMPARE(third->m_listKeptHosts.size(), 1);
    QVERIFY(third->deleteFolder(1));
    QVERIFY(third->m_listKeptHosts.isEmpty());
}

// A file with hosts of a protocol that is not loaded among the others: after an edit and a save
// the hosts stand in the file as they stood; one whose neighbour was deleted goes to the end.
void TstHostGraph::keptHostsKeepTheirPlace_data()
{
    QTest::addColumn<QString>("hosts"); // k: protocol not loaded, l: loaded; keys count from 2
    QTest::addColumn<int>("deleted");   // key of a loaded host deleted before the save, 0 none
    QTest::addColumn<QString>("saved"); // the keys as the saved file lists them
    QTest::newRow("kept first") << "kll" << 0 << "2 3 4";
    QTest::newRow("kept between") << "lkl" << 0 << "2 3 4";
    QTest::newRow("kept last") << "llk" << 0 << "2 3 4";
    QTest::newRow("two kept first") << "kkl" << 0 << "2 3 4";
    QTest::newRow("kept runs") << "lkklk" << 0 << "2 3 4 5 6";
    QTest::newRow("neighbour deleted") << "lkl" << 2 << "4 3";
}

void TstHostGraph::keptHostsKeepTheirPlace()
{
    QFETCH(QString, hosts);
    QFETCH(int, deleted);
    QFETCH(QString, saved);
    QByteArray stored = "<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<hostgraph>\n"
                        "<folder key=\"1\"><parent_key>0</parent_key><alias>f</alias></folder>\n";
    for (int i = 0; i < hosts.size(); ++i) {
        const QByteArray key = QByteArray::number(i + 2);
        stored += "<host key=\"" + key + "\"><link parent_key=\"1\" alias=\"h" + key +
                  "\"/><url autoconnect=\"0\">10.0.0." + key + "</url><port>1</port><type>lab</type><protocol>" +
                  (hosts.at(i) == QLatin1Char('k') ? "later" : "testproto") + "</protocol></host>\n";
    }
    stored += "</hostgraph>\n";
    QVERIFY(writeFile(settingsFile(), stored));
    HostGraph* graph = newGraph();
    if (deleted)
        QVERIFY(graph->deleteHost(deleted));
    QVERIFY(graph->createFolder(-1, 0, "edit"));
    graph->checkSave();
    const QByteArray bytes = readFile(settingsFile());
    QStringList keys;
    const QRegularExpression rx(QStringLiteral("<host key=\"(\\d+)\""));
    for (auto it = rx.globalMatch(QString::fromLatin1(bytes)); it.hasNext();)
        keys << it.next().captured(1);
    QCOMPARE(keys.join(QLatin1Char(' ')), saved);
}

QTEST_GUILESS_MAIN(TstHostGraph)
#include "tst_hostgraph.moc"
