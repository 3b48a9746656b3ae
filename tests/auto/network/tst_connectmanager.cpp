#include "abstractlog.h"
#include "boxdeviceitem.h"
#include "classdb.h"
#include "connectmanager.h"
#include "ui_connectmanager.h"
#include "device.h"
#include "devicedb.h"
#include "editprompt.h"
#include "engine.h"
#include "enginebox.h"
#include "folderitem.h"
#include "hosteditor.h"
#include "hostgraph.h"
#include "iconeventfilterdelegate.h"
#include "messageboxprompt.h"
#include "nodeattr.h"
#include "param.h"
#include "protocolmanager.h"
#include "share.h"


#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QToolButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace
{
class RecordingLog : public AbstractLog
{
public:
    ~RecordingLog() override
    {
        qDeleteAll(m_vGroupList); // the sink owns the group items
        m_vGroupList.clear();
    }
    void addMessage(const QString& t) override { lines << t; }
    void addDebugMessage(int, const QString& t) override { lines << t; }
    void addWarning(const QString& t) override { lines << t; }
    void addError(const QString& t) override { errors << t; }
    void addAlarmMessage(const QString& t, int) override { lines << t; }
    QStringList lines;
    QStringList errors;
};

// Answers every question with No, so a delete that slipped through can never block the test.
class NoPrompt : public EditPrompt
{
public:
    void warning(QWidget*, const QString&, const QString&) override {}
    bool question(QWidget*, const QString&, const QString& text) override
    {
        questions << text;
        return false;
    }
    QString getText(QWidget*, const QString&, const QString&, const QString&, bool* ok) override
    {
        if (ok)
            *ok = false;
        return QString();
    }
    int execDialog(QDialog*) override { return 0; }
    QStringList questions;
};

qint64 iconKey(const QTreeWidgetItem* item)
{
    return item->icon(0).cacheKey();
}

qint64 iconKey(const char* name)
{
    return ConnectManager::icon(QLatin1String(name)).cacheKey();
}
} // namespace

class tst_ConnectManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void treeBuild();
    void foldStateRoundTrip();
    void emptyGraphPanels();
    void contextMenu();
    void menuEntryRunsItsDialog();
    void hideRightPanel();
    void deviceBoxReading();
    void resolveDeviceBoxFile_data();
    void resolveDeviceBoxFile();

    void folderConnectDisconnect();
    void boxConnectAndSignals();
    void doubleClick();
    void engineGoneTakesLink();
    void autoConnect();
    void autoConnectChecker();
    void pingCycle();
    void pingIntervals_data();
    void pingIntervals();
    void pingFailsToStart();
    void pingThatDoesNotEnd_data();
    void pingThatDoesNotEnd();
    void realPingLoopback();
    void pingRefusesOptionAddress();
    void alarmLamp();
    void unknownLevelLamp_data();
    void unknownLevelLamp();

private:
    NodeAttr* addHost(const QString& alias, const QString& url, quint16 port, int parentKey = 0);
    QTcpServer* listenOn(const QString& address);
    QTreeWidgetItem* itemOf(ConnectManager& m, const QString& alias);
    bool waitConnected(Engine* e);
    void writeFakePing();

    QTemporaryDir m_config;
    QTemporaryDir m_bin;
    QByteArray m_oldPath;
    QString m_realPing;
    RecordingLog* m_log = nullptr;
    ClassDb* m_classDb = nullptr;
    ProtocolManager* m_protocols = nullptr;
    QTemporaryDir m_protocolDir;
    EngineBox* m_engineBox = nullptr;
    HostGraph* m_graph = nullptr;
    QList<QTcpServer*> m_servers;
    NoPrompt m_prompt;
};

void tst_ConnectManager::initTestCase()
{
    QVERIFY(m_config.isValid() && m_bin.isValid() && m_protocolDir.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    m_realPing = QStandardPaths::findExecutable(QStringLiteral("ping"));
    m_oldPath = qgetenv("PATH");
    qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_oldPath);
    writeFakePing();

    m_log = new RecordingLog;
    share::pLog = m_log;
    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
    m_classDb = new ClassDb;
    share::classDb = m_classDb;
    QVERIFY(QFile::copy(QStringLiteral(TESTPROTO_DIR "/libvexo_testproto.so"),
                        m_protocolDir.path() + QStringLiteral("/libvexo_testproto.so")));
    m_protocols = new ProtocolManager;
    share::protocolManager = m_protocols;
    m_protocols->loadPlugins(m_protocolDir.path());
    QVERIFY(m_protocols->getDefaultProtocolPort(QStringLiteral("testproto")) != 0);
    share::xmlDevBoardPath = QStringLiteral(FIXTURE_DIR "/boxes");
    HostEditor::setPrompt(&m_prompt);
}

void tst_ConnectManager::writeFakePing()
{
    // Answers for the addresses listed in $dir/answer, one a line; records its arguments.
    const QString script = m_bin.path() + QStringLiteral("/ping");
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n"
                           "dir='%1'\n"
                           "echo \"$@\" >> \"$dir/calls\"\n"
                           "for a; do addr=\"$a\"; done\n"
                           "if grep -qx \"$addr\" \"$dir/answer\" 2>/dev/null; then\n"
                           "  echo \"64 bytes from $addr: icmp_seq=1\"; exit 0\n"
                           "fi\n"
                           "exit 1\n")
                .arg(m_bin.path())
                .toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

void tst_ConnectManager::init()
{
    m_engineBox = new EngineBox;
    share::engineBox = m_engineBox;
    m_graph = new HostGraph;
    share::hostGraph = m_graph;
    share::isPingUsing = false;
    ConnectManager::setPingProgram(QStringLiteral("ping"));
    m_log->errors.clear();
    QFile::remove(m_bin.path() + QStringLiteral("/calls"));
    QFile::remove(m_bin.path() + QStringLiteral("/answer"));
}

void tst_ConnectManager::cleanup()
{
    delete m_graph;
    share::hostGraph = nullptr;
    delete m_engineBox;
    share::engineBox = nullptr;
    qDeleteAll(m_servers);
    m_servers.clear();
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"),
              QStringLiteral("vexo_cm_settings"))
        .clear();
}

void tst_ConnectManager::cleanupTestCase()
{
    delete m_protocols;
    share::protocolManager = nullptr;
    delete m_classDb;
    share::classDb = nullptr;
    share::pLog = nullptr;
    delete m_log;
    qputenv("PATH", m_oldPath);
}

NodeAttr* tst_ConnectManager::addHost(const QString& alias, const QString& url, quint16 port, int parentKey)
{
    return m_graph->createNodeAttr(-1, QStringLiteral("none"), QStringLiteral("testproto"), url, port,
                                   parentKey, alias);
}

QTcpServer* tst_ConnectManager::listenOn(const QString& address)
{
    auto* server = new QTcpServer;
    m_servers.append(server);
    if (!server->listen(QHostAddress(address), 0))
        return nullptr;
    return server;
}

QTreeWidgetItem* tst_ConnectManager::itemOf(ConnectManager& m, const QString& alias)
{
    const QList<QTreeWidgetItem*> found =
        m.treeWidget()->findItems(alias, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

bool tst_ConnectManager::waitConnected(Engine* e)
{
    if (e->isConnected())
        return true;
    QSignalSpy spy(e, &Engine::signalSocketConnected);
    return spy.wait(10000) || e->isConnected();
}

// --- tree

void tst_ConnectManager::treeBuild()
{
    // Hosts come first in the graph, folders after; the tree lists sub-folders before hosts.
    NodeAttr* h0 = m_graph->createNodeAttr(20, "none", "testproto", "10.1.0.1", 1, 0, "h0");
    m_graph->createNodeAttr(21, "none", "testproto", "10.1.0.2", 1, 2, "h1");
    m_graph->createNodeAttr(22, "none", "testproto", "10.1.0.3", 1, 3, "h2");
    m_graph->createNodeAttr(23, "none", "testproto", "10.1.0.4", 1, 99, "orphan");
    m_graph->createFolder(1, 0, "A");
    m_graph->createFolder(2, 1, "B");
    m_graph->createFolder(3, 0, "C");
    m_graph->createBoxFolder(4, 0, "D", "nested.xml");
    m_graph->createFolder(5, 77, "lost");
    h0->m_iAutoConnectState = 2;

    ConnectManager m;
    QTreeWidgetItem* top = m.topItem();
    QCOMPARE(m.treeWidget()->topLevelItemCount(), 1);
    QCOMPARE(top->childCount(), 4);
    QStringList names;
    for (int i = 0; i < top->childCount(); ++i)
        names << top->child(i)->text(0);
    QCOMPARE(names, QStringList({"A", "C", "D", "h0"}));
    QTreeWidgetItem* h1 = itemOf(m, "h1");
    QVERIFY(h1);
    QCOMPARE(h1->parent()->text(0), QStringLiteral("B"));
    QVERIFY(!itemOf(m, "orphan"));
    QVERIFY(!itemOf(m, "lost"));

    QTreeWidgetItem* box = itemOf(m, "D");
    QVERIFY(ConnectManager::isBoxItem(box));
    QCOMPARE(box->data(0, Qt::UserRole + 3).toString(), QStringLiteral("nested.xml"));
    QVERIFY(!(box->flags() & Qt::ItemIsUserCheckable));
    QTreeWidgetItem* hostItem = itemOf(m, "h0");
    QCOMPARE(hostItem->text(1), QStringLiteral("10.1.0.1"));
    QCOMPARE(hostItem->data(0, Qt::UserRole).toInt(), 20);
    QCOMPARE(hostItem->checkState(0), Qt::Checked);
    QVERIFY(m.alarmLamp(hostItem));
    QCOMPARE(iconKey(hostItem), iconKey("disconnect.png"));
    Engine* e = m_engineBox->getEngine(20);
    QCOMPARE(e->getUserData("ConnectManager").value<QTreeWidgetItem*>(), hostItem);

    QStringList order;
    for (QTreeWidgetItem* item : m.nodeItems())
        order << item->text(0);
    QCOMPARE(order, QStringList({"h1", "h2", "h0"}));
    // The build's own check states did not mark the graph as changed.
    QVERIFY(m_graph->isGraphChanged()); // by the creations above
}

void tst_ConnectManager::foldStateRoundTrip()
{
    m_graph->createFolder(1, 0, "A");
    m_graph->createFolder(2, 1, "B");
    m_graph->createFolder(3, 0, "C");
    m_graph->createFolder(4, 0, "Empty");
    addHost("inB", "10.2.0.1", 1, 2);
    addHost("inC", "10.2.0.2", 1, 3);
    {
        ConnectManager m;
        QVERIFY(itemOf(m, "A")->isExpanded());
        QVERIFY(itemOf(m, "C")->isExpanded());
        itemOf(m, "C")->setExpanded(false);
        itemOf(m, "A")->setExpanded(false);
    }
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "vexo-client", "vexo_cm_settings");
    QVERIFY(s.fileName().startsWith(m_config.path()));
    QCOMPARE(s.value("folder_expand_state/C").toBool(), false);
    QCOMPARE(s.value("folder_expand_state/A").toBool(), false);
    QVERIFY(!s.contains("folder_expand_state/Empty"));
    {
        ConnectManager m;
        QVERIFY(!itemOf(m, "C")->isExpanded());
        // A folder that holds a sub-folder is unfolded whatever was saved.
        QVERIFY(itemOf(m, "A")->isExpanded());
        QVERIFY(!itemOf(m, "Empty")->isExpanded());
    }
}

void tst_ConnectManager::emptyGraphPanels()
{
    ConnectManager m;
    Ui_ConnectManager* ui = m.ui();
    QCOMPARE(m.treeWidget()->currentItem(), m.topItem());
    QVERIFY(m.topItem()->text(0).isEmpty());
    QVERIFY(ui->m_pbAdd->isEnabled());
    QVERIFY(!ui->m_pbDeploy->isEnabled());
    QVERIFY(!ui->m_pbEdit->isEnabled());
    QVERIFY(!ui->m_pbDelete->isEnabled());
    QCOMPARE(ui->m_pbConnect->text(), QStringLiteral("Connect"));
    QCOMPARE(m.autoConnectTimer()->interval(), 800);
    QVERIFY(!m.pingTimer());
}

void tst_ConnectManager::contextMenu()
{
    m_graph->createFolder(1, 0, "F");
    m_graph->createBoxFolder(2, 0, "Box", "nested.xml");
    addHost("h", "10.3.0.1", 1, 1);
    ConnectManager m;
    m.resize(600, 400);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    Ui_ConnectManager* ui = m.ui();
    auto menuFor = [&](QTreeWidgetItem* item) {
        m.treeWidget()->setCurrentItem(item);
        const QPoint p = m.treeWidget()->visualItemRect(item).center();
        QMetaObject::invokeMethod(&m, "viewContextMenu", Q_ARG(QPoint, p));
    };
    menuFor(m.topItem());
    QCOMPARE(ui->connectAction->text(), QStringLiteral("Connect"));
    QVERIFY(!ui->deployAction->isEnabled() && !ui->deleteAction->isEnabled() &&
            !ui->editAction->isEnabled() && !ui->saveConfigAction->isEnabled());
    QVERIFY(ui->addFolderAction->isEnabled() && ui->addDeviceBoxAction->isEnabled() &&
            ui->newNodeAction->isEnabled());

    menuFor(itemOf(m, "h"));
    QVERIFY(ui->deployAction->isEnabled() && ui->deleteAction->isEnabled());
    QVERIFY(!ui->saveConfigAction->isEnabled() && !ui->addFolderAction->isEnabled() &&
            !ui->newNodeAction->isEnabled());

    menuFor(itemOf(m, "Box"));
    QVERIFY(!ui->addFolderAction->isEnabled() && !ui->addDeviceBoxAction->isEnabled());
    QVERIFY(ui->newNodeAction->isEnabled() && ui->deleteAction->isEnabled());
    // The panels' Add menus follow: a plain folder offers both add entries again.
    m.treeWidget()->setCurrentItem(itemOf(m, "F"));
    QVERIFY(ui->addFolderAction->isEnabled() && ui->addDeviceBoxAction->isEnabled());
    for (QMenu* menu : m.treeWidget()->findChildren<QMenu*>("menu"))
        menu->hide();
}

void tst_ConnectManager::menuEntryRunsItsDialog()
{
    // The real question box: it runs an event loop of its own inside the menu's click.
    MessageBoxPrompt real;
    HostEditor::setPrompt(&real);
    m_graph->createFolder(1, 0, "F");
    addHost("h", "10.3.0.1", 1, 1);
    ConnectManager m;
    m.resize(600, 400);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QTreeWidgetItem* item = itemOf(m, "h");
    QVERIFY(item);
    int asked = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++asked;
            box->close();
        }
    });
    closer.start(20);
    for (int round = 0; round < 2; ++round) {
        m.treeWidget()->setCurrentItem(item);
        emit m.treeWidget()->customContextMenuRequested(m.treeWidget()->visualItemRect(item).center());
        QMenu* menu = nullptr;
        for (QMenu* candidate : m.treeWidget()->findChildren<QMenu*>("menu"))
            if (candidate->isVisible())
                menu = candidate;
        QVERIFY(menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* remove = m.ui()->deleteAction;
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(asked, round + 1);
        QVERIFY(itemOf(m, "h")); // the question was declined
    }
    // One menu at a time is kept, the one shown last.
    QCOMPARE(m.treeWidget()->findChildren<QMenu*>("menu").size(), 1);
    HostEditor::setPrompt(&m_prompt);
}

void tst_ConnectManager::hideRightPanel()
{
    ConnectManager m;
    m.show();
    m.hideRightPanel(false);
    QVERIFY(!m.ui()->m_pbConnect->isVisible());
    QVERIFY(m.treeWidget()->header()->isSectionHidden(2) && m.treeWidget()->header()->isSectionHidden(3));
    QVERIFY(m.ui()->m_tbConnect->isVisible());
    m.hideRightPanel(true);
    QVERIFY(m.ui()->m_pbConnect->isVisible());
    QVERIFY(!m.treeWidget()->header()->isSectionHidden(2));
}

void tst_ConnectManager::deviceBoxReading()
{
    const QString nested = QStringLiteral(FIXTURE_DIR "/boxes/nested.xml");
    QCOMPARE(ConnectManager::urlFromDeviceBox(nested), QStringList({"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
    const QList<QPair<QString, QString>> hosts = ConnectManager::hostAttFromDeviceBox(nested);
    QCOMPARE(hosts.size(), 4);
    QCOMPARE(hosts.at(0), qMakePair(QStringLiteral("10.0.0.1"), QStringLiteral("brix7")));
    QCOMPARE(hosts.at(1), qMakePair(QStringLiteral("10.0.0.2"), QStringLiteral("tdmip")));
    QCOMPARE(hosts.at(2), qMakePair(QStringLiteral("10.0.0.1"), QStringLiteral("tdmip")));
    QCOMPARE(hosts.at(3), qMakePair(QStringLiteral("10.0.0.3"), QString()));
    QVERIFY(ConnectManager::urlFromDeviceBox(QStringLiteral(FIXTURE_DIR "/boxes/broken.xml")).isEmpty());
    QVERIFY(ConnectManager::hostAttFromDeviceBox(QStringLiteral(FIXTURE_DIR "/boxes/missing.xml")).isEmpty());
    QVERIFY(
        ConnectManager::urlFromDeviceBox(QStringLiteral(FIXTURE_DIR "/tst_connectmanager.cpp")).isEmpty());

    m_graph->createFolder(1, 0, "F");
    m_graph->createBoxFolder(2, 1, "B1", "a.xml");
    m_graph->createBoxFolder(3, 0, "B2", "b.xml");
    ConnectManager m;
    QCOMPARE(m.getAllDeviceBox().size(), 2);
    QCOMPARE(m.getAllDeviceBox(1).size(), 1);
    QCOMPARE(m.getAllDeviceBox(1).first()->configFile, QStringLiteral("a.xml"));
}

void tst_ConnectManager::resolveDeviceBoxFile_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("bare") << "box.xml" << FIXTURE_DIR "/boxes/box.xml";
    QTest::newRow("sub") << "sub/box.xml" << FIXTURE_DIR "/boxes/sub/box.xml";
    QTest::newRow("dot") << "./box.xml"
                         << "./box.xml";
    QTest::newRow("absolute") << "/tmp/box.xml"
                              << "/tmp/box.xml";
}

void tst_ConnectManager::resolveDeviceBoxFile()
{
    QFETCH(QString, stored);
    QFETCH(QString, resolved);
    QCOMPARE(ConnectManager::resolveDeviceBoxFile(stored), resolved);
}

// --- supervision

void tst_ConnectManager::folderConnectDisconnect()
{
    FolderItem* folder = m_graph->createFolder(-1, 0, "F");
    QList<Engine*> engines;
    for (int i = 1; i <= 3; ++i) {
        QTcpServer* server = listenOn(QStringLiteral("127.0.0.%1").arg(i));
        QVERIFY(server);
        NodeAttr* node = addHost(QStringLiteral("h%1").arg(i), QStringLiteral("127.0.0.%1").arg(i),
                                 server->serverPort(), folder->key());
        engines << m_engineBox->getEngineByNodeAttr(node);
    }
    QList<QList<int>> deployed;
    ConnectManager m;
    connect(&m, &ConnectManager::deployTerminal, this, [&](QList<int> keys) { deployed << keys; });
    QTreeWidgetItem* f = itemOf(m, "F");
    m.treeWidget()->setCurrentItem(f);
    m.deployClicked();
    QCOMPARE(deployed.size(), 1);
    QCOMPARE(deployed.first().size(), 3);

    m.connectClicked();
    for (Engine* e : engines)
        QVERIFY(waitConnected(e));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(iconKey(itemOf(m, QStringLiteral("h%1").arg(i))), iconKey("connect.png"));
    QCOMPARE(m.ui()->m_pbConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(!m.ui()->m_pbDelete->isEnabled());

    // One host goes; the others keep the folder connected, so the buttons stay as they are.
    engines[0]->disconnectFromHost();
    QTRY_VERIFY(!engines[0]->isConnected());
    QCOMPARE(iconKey(itemOf(m, "h1")), iconKey("disconnect.png"));
    QCOMPARE(m.ui()->m_pbConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(!m.ui()->m_pbDelete->isEnabled());
    QVERIFY(!m.ui()->m_pbEdit->isEnabled());

    // A connected folder is never deleted, even when the delete slot is reached.
    m.deleteClicked();
    QVERIFY(m_prompt.questions.isEmpty());
    QVERIFY(m_graph->m_mapFolderItems.contains(folder->key()));
    QCOMPARE(m_graph->m_listNodeAttrs.size(), 3);

    // With one host still connected the folder disconnects as a whole.
    m.connectClicked();
    for (Engine* e : engines)
        QTRY_VERIFY(!e->isConnected());
    QCOMPARE(m.ui()->m_pbConnect->text(), QStringLiteral("Connect"));
    QVERIFY(m.ui()->m_pbDelete->isEnabled());

    m.connectClicked();
    for (Engine* e : engines)
        QVERIFY(waitConnected(e));
    m.connectClicked();
    for (Engine* e : engines)
        QTRY_VERIFY(!e->isConnected());
}

void tst_ConnectManager::boxConnectAndSignals()
{
    QTcpServer* s1 = listenOn("127.0.0.1");
    QTcpServer* s2 = listenOn("127.0.0.2");
    QVERIFY(s1 && s2);
    QTemporaryDir dir;
    const QString file = dir.path() + "/box.xml";
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<boxeslist><box><slot url=\"127.0.0.1\" type=\"t\"/><slot url=\"127.0.0.2\"/>"
            "<slot url=\"127.0.0.5\"/></box></boxeslist>");
    f.close();
    BoxDeviceItem* box = m_graph->createBoxFolder(-1, 0, "Box", file);
    NodeAttr* a = addHost("a", "127.0.0.1", s1->serverPort());
    NodeAttr* b = addHost("b", "127.0.0.2", s2->serverPort());
    NodeAttr* twin1 = addHost("twin1", "127.0.0.5", 1);
    NodeAttr* twin2 = addHost("twin2", "127.0.0.5", 2);
    QCOMPARE(m_engineBox->getEngineList("127.0.0.5", 0, {}).size(), 2);

    ConnectManager m;
    QList<QPair<QString, QString>> multi;
    QList<QPair<int, QString>> saved;
    connect(&m, &ConnectManager::deployMultiTerminal, this,
            [&](QString name, QString xml) { multi << qMakePair(name, xml); });
    connect(&m, &ConnectManager::saveConfig, this,
            [&](int key, QString type) { saved << qMakePair(key, type); });
    QTreeWidgetItem* boxItem = itemOf(m, "Box");
    m.treeWidget()->setCurrentItem(boxItem);
    m.deployClicked();
    QCOMPARE(multi, (QList<QPair<QString, QString>>{{"Box", file}}));

    m.connectClicked();
    Engine* ea = m_engineBox->getEngineByNodeAttr(a);
    Engine* eb = m_engineBox->getEngineByNodeAttr(b);
    QVERIFY(waitConnected(ea));
    QVERIFY(waitConnected(eb));
    QVERIFY(!m_engineBox->getEngineByNodeAttr(twin1)->isConnected());
    QVERIFY(!m_engineBox->getEngineByNodeAttr(twin2)->isConnected());
    QVERIFY(m.isDeviceBoxConnected(box->configFile));

    // Save conf goes only for a connected host.
    m.treeWidget()->setCurrentItem(itemOf(m, "twin1"));
    m.saveConfigClicked();
    QVERIFY(saved.isEmpty());
    m.treeWidget()->setCurrentItem(itemOf(m, "a"));
    m.saveConfigClicked();
    QCOMPARE(saved, (QList<QPair<int, QString>>{{a->key(), a->hostTypeName()}}));

    m.treeWidget()->setCurrentItem(boxItem);
    m.connectClicked();
    QTRY_VERIFY(!ea->isConnected() && !eb->isConnected());
}

void tst_ConnectManager::doubleClick()
{
    QTcpServer* server = listenOn("127.0.0.1");
    QVERIFY(server);
    addHost("h", "127.0.0.1", server->serverPort());
    ConnectManager m;
    m.resize(600, 300);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QList<QList<int>> deployed;
    connect(&m, &ConnectManager::deployTerminal, this, [&](QList<int> keys) { deployed << keys; });
    QTreeWidgetItem* h = itemOf(m, "h");
    m.treeWidget()->setCurrentItem(h);
    Engine* e = m_engineBox->getEngine(h->data(0, Qt::UserRole).toInt());
    QWidget* vp = m.treeWidget()->viewport();
    const QRect urlRect = m.treeWidget()->visualRect(
        m.treeWidget()->model()->index(0, 1, m.treeWidget()->model()->index(0, 0)));
    QTest::mouseDClick(vp, Qt::RightButton, {}, urlRect.center());
    QVERIFY(deployed.isEmpty());
    QTest::mouseDClick(vp, Qt::LeftButton, {}, urlRect.center());
    QCOMPARE(deployed.size(), 1);
    // On the icon: connect.
    auto* delegate = qobject_cast<IconEventFilterDelegate*>(m.treeWidget()->itemDelegate());
    QVERIFY(delegate);
    const QModelIndex idx = m.treeWidget()->model()->index(0, 0, m.treeWidget()->model()->index(0, 0));
    QStyleOptionViewItem opt;
    opt.initFrom(m.treeWidget());
    opt.rect = m.treeWidget()->visualRect(idx);
    opt.decorationSize = QSize(16, 16);
    const QRect deco = delegate->decorationRect(opt, idx);
    QVERIFY(!deco.isEmpty());
    QTest::mouseDClick(vp, Qt::LeftButton, {}, deco.center());
    QVERIFY(waitConnected(e));
    QCOMPARE(deployed.size(), 1);
    e->disconnectFromHost();
}

void tst_ConnectManager::engineGoneTakesLink()
{
    NodeAttr* a = addHost("a", "10.4.0.1", 1);
    addHost("b", "10.4.0.2", 1);
    ConnectManager m;
    Engine* e = m_engineBox->getEngineByNodeAttr(a);
    QVERIFY(e->getUserData("ConnectManager").isValid());
    QCOMPARE(m.nodeItems().size(), 2);
    QVERIFY(m_graph->deleteHost(a->key()));
    // Still alive until the next turn of the event loop, but no longer linked.
    QVERIFY(!e->getUserData("ConnectManager").isValid());
    // The window's own removal of the item forgets it for ping and auto-connect.
    QTreeWidgetItem* item = itemOf(m, "a");
    m.forgetHostItems(item);
    delete item;
    QCOMPARE(m.nodeItems().size(), 1);
    QCOMPARE(m.nodeItems().first()->text(0), QStringLiteral("b"));
}

void tst_ConnectManager::autoConnect()
{
    QTcpServer* s1 = listenOn("127.0.0.1");
    QTcpServer* s2 = listenOn("127.0.0.2");
    QVERIFY(s1 && s2);
    NodeAttr* lost = addHost("lost", "127.0.0.9", 1);
    NodeAttr* on = addHost("on", "127.0.0.1", s1->serverPort());
    NodeAttr* partial = addHost("partial", "127.0.0.2", s2->serverPort());
    on->m_iAutoConnectState = 2;
    partial->m_iAutoConnectState = 1;
    const int lostKey = lost->key();
    // A host whose engine is gone but whose check box is still ticked comes first.
    m_engineBox->deleteEngine(lostKey);
    QVERIFY(!m_engineBox->getEngine(lostKey));

    ConnectManager m;
    QTreeWidgetItem* lostItem = itemOf(m, "lost");
    QVERIFY(lostItem);
    lostItem->setCheckState(0, Qt::Checked);
    QCOMPARE(m.nodeItems().first(), lostItem);
    QCOMPARE(m.autoConnectTimer()->interval(), 800);
    m.autoConnectTimer()->stop();

    m.engineConnect();
    Engine* eOn = m_engineBox->getEngineByNodeAttr(on);
    Engine* ePartial = m_engineBox->getEngineByNodeAttr(partial);
    QVERIFY(waitConnected(eOn));
    QCOMPARE(m.autoConnectTimer()->interval(), 3000);
    QVERIFY(!ePartial->isConnected());
    QVERIFY(!s2->hasPendingConnections());

    // A host the user disconnected while its box stays ticked comes back on the next pass.
    eOn->disconnectFromHost();
    QTRY_VERIFY(!eOn->isConnected());
    m.engineConnect();
    QVERIFY(waitConnected(eOn));
    QVERIFY(!ePartial->isConnected());
}

void tst_ConnectManager::autoConnectChecker()
{
    NodeAttr* n = addHost("n", "10.5.0.1", 1);
    n->m_iAutoConnectState = 1;
    m_graph->setGraphChangedFlag(false);
    ConnectManager m;
    QVERIFY(!m_graph->isGraphChanged());
    QTreeWidgetItem* item = itemOf(m, "n");
    QCOMPARE(item->checkState(0), Qt::PartiallyChecked);
    item->setCheckState(0, Qt::Checked);
    QCOMPARE(n->m_iAutoConnectState, 2);
    QVERIFY(m_graph->isGraphChanged());
    m_graph->setGraphChangedFlag(false);
    item->setText(3, "other"); // a change of another column changes nothing
    QVERIFY(!m_graph->isGraphChanged());
}

void tst_ConnectManager::pingCycle()
{
    QTcpServer* server = listenOn("127.0.0.1");
    QVERIFY(server);
    addHost("quiet", "127.0.0.3", 1);                                // no answer, not connected
    NodeAttr* up = addHost("up", "127.0.0.1", server->serverPort()); // no answer while connected
    addHost("alive", "127.0.0.4", 1);                                // answers, not connected
    QFile answer(m_bin.path() + "/answer");
    QVERIFY(answer.open(QIODevice::WriteOnly));
    answer.write("127.0.0.4\n");
    answer.close();

    share::isPingUsing = true;
    ConnectManager m;
    m.pingTimer()->stop();
    m.autoConnectTimer()->stop();
    QSignalSpy finished(m.pingProcess(), &QProcess::finished);
    Engine* eUp = m_engineBox->getEngineByNodeAttr(up);
    eUp->connectToHost();
    QVERIFY(waitConnected(eUp));

    auto pingOnce = [&](int expectedIndexAfter) {
        if (!m.isPingBusy() && finished.isEmpty())
            m.enginePing();
        if (finished.isEmpty())
            QVERIFY(finished.wait(10000));
        finished.clear();
        QVERIFY(!m.isPingBusy());
        QCOMPARE(m.pingIndex(), expectedIndexAfter);
    };
    pingOnce(1);
    QCOMPARE(iconKey(itemOf(m, "quiet")), iconKey("offline.png"));
    QCOMPARE(m.pingTimer()->interval(), 100);
    pingOnce(2);
    QCOMPARE(iconKey(itemOf(m, "up")), iconKey("connect.png"));
    QCOMPARE(m_log->errors, QStringList{"No ping answer from 127.0.0.1 (icmp)"});
    pingOnce(0);
    QCOMPARE(iconKey(itemOf(m, "alive")), iconKey("disconnect.png"));
    QCOMPARE(m.pingTimer()->interval(), 333);

    QFile calls(m_bin.path() + "/calls");
    QVERIFY(calls.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = calls.readAll().split('\n');
    QCOMPARE(lines.first(), QByteArray("-c 1 -W 1 127.0.0.3"));
    share::isPingUsing = false;
}

void tst_ConnectManager::pingIntervals_data()
{
    QTest::addColumn<int>("hosts");
    QTest::addColumn<int>("interval");
    QTest::newRow("1") << 1 << 1000;
    QTest::newRow("2") << 2 << 500;
    QTest::newRow("7") << 7 << 142;
    QTest::newRow("12") << 12 << 100;
}

void tst_ConnectManager::pingIntervals()
{
    QFETCH(int, hosts);
    QFETCH(int, interval);
    for (int i = 0; i < hosts; ++i)
        addHost(QStringLiteral("h%1").arg(i), QStringLiteral("10.6.0.%1").arg(i + 1), 1);
    share::isPingUsing = true;
    ConnectManager m;
    m.pingTimer()->stop();
    QSignalSpy finished(m.pingProcess(), &QProcess::finished);
    for (int i = 0; i < hosts; ++i) {
        if (!m.isPingBusy())
            m.enginePing();
        QVERIFY(finished.wait(10000));
        QCOMPARE(m.pingTimer()->interval(), i + 1 < hosts ? 100 : interval);
    }
    QCOMPARE(m.pingIndex(), 0);
    share::isPingUsing = false;
}

void tst_ConnectManager::pingFailsToStart()
{
    addHost("a", "10.7.0.1", 1);
    addHost("b", "10.7.0.2", 1);
    ConnectManager::setPingProgram(m_bin.path() + "/no-such-ping");
    share::isPingUsing = true;
    ConnectManager m;
    m.pingTimer()->stop();
    QTRY_VERIFY(!m.isPingBusy());
    QCOMPARE(m.pingIndex(), 1);
    QCOMPARE(m_log->errors.size(), 1);
    QVERIFY(m_log->errors.first().contains("no-such-ping"));
    // The cycle goes on and the failure is reported once, not on every ping.
    m.enginePing();
    QTRY_VERIFY(!m.isPingBusy());
    QCOMPARE(m.pingIndex(), 0);
    QCOMPARE(m.pingTimer()->interval(), 500);
    QCOMPARE(m_log->errors.size(), 1);
    share::isPingUsing = false;
}

void tst_ConnectManager::pingThatDoesNotEnd_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("stuck");
    QTest::newRow("hangs") << QByteArray("#!/bin/sh\nexec sleep 600\n") << true;
    QTest::newRow("slow but answers") << QByteArray("#!/bin/sh\nsleep 1\necho '64 bytes from 10.7.1.1: icmp_seq=1'\n")
                                      << false;
}

// A ping program that never ends is stopped at its bound, counts as no answer with one line, and
// the watch goes on to the next host; a slow one that answers within the bound is taken.
void tst_ConnectManager::pingThatDoesNotEnd()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, stuck);
    const QString program = m_bin.path() + QStringLiteral("/slow-ping");
    {
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(script);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    addHost("a", "10.7.1.1", 1);
    addHost("b", "10.7.1.2", 1);
    ConnectManager::setPingProgram(program);
    const int bound = ConnectManager::pingBound();
    share::isPingUsing = true;
    {
        ConnectManager m;
        m.pingTimer()->stop();
        m.autoConnectTimer()->stop();
        QVERIFY(m.isPingBusy());
        QTRY_COMPARE(m.pingProcess()->state(), QProcess::Running);
        QSignalSpy finished(m.pingProcess(), &QProcess::finished);
        if (stuck)
            ConnectManager::setPingBound(0); // its time is up
        // The watch's timer comes round while the ping runs.
        m.enginePing();
        m.enginePing();
        QVERIFY(finished.wait(10000));
        QTRY_VERIFY(!m.isPingBusy());
        QCOMPARE(m.pingIndex(), 1);
        QCOMPARE(iconKey(itemOf(m, "a")), iconKey(stuck ? "offline.png" : "disconnect.png"));
        QCOMPARE(m_log->errors.size(), stuck ? 1 : 0);
        if (stuck)
            QCOMPARE(m_log->errors.first(),
                     QStringLiteral("[ConnectManager::enginePing()] The ping of 10.7.1.1 did not end in 0 ms; it is stopped"));
        m.pingProcess()->kill();
        m.pingProcess()->waitForFinished(10000);
    }
    ConnectManager::setPingBound(bound);
    share::isPingUsing = false;
}

void tst_ConnectManager::realPingLoopback()
{
    if (m_realPing.isEmpty())
        QSKIP("no ping program");
    QProcess probe;
    probe.start(m_realPing, {"-c", "1", "-W", "1", "127.0.0.1"});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        QSKIP("the ping program may not send echo requests here");
    addHost("lo", "127.0.0.1", 1);
    ConnectManager::setPingProgram(m_realPing);
    share::isPingUsing = true;
    ConnectManager m;
    m.pingTimer()->stop();
    QSignalSpy finished(m.pingProcess(), &QProcess::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(iconKey(itemOf(m, "lo")), iconKey("disconnect.png"));
    QVERIFY(m_log->errors.isEmpty());
    share::isPingUsing = false;
}

void tst_ConnectManager::pingRefusesOptionAddress()
{
    addHost("bad", "-f", 1);
    addHost("good", "10.10.0.1", 1);
    share::isPingUsing = true;
    ConnectManager m;
    m.pingTimer()->stop();
    QVERIFY(!m.isPingBusy());
    QCOMPARE(m.pingIndex(), 1);
    QSignalSpy finished(m.pingProcess(), &QProcess::finished);
    m.enginePing();
    QVERIFY(finished.wait(10000));
    QCOMPARE(m.pingIndex(), 0);
    m.enginePing(); // the bad one again: skipped, not logged twice
    QFile calls(m_bin.path() + "/calls");
    QVERIFY(calls.open(QIODevice::ReadOnly));
    QCOMPARE(calls.readAll(), QByteArray("-c 1 -W 1 10.10.0.1\n"));
    QCOMPARE(m_log->lines.filter("'-f'").size(), 1);
    share::isPingUsing = false;
}

void tst_ConnectManager::unknownLevelLamp_data()
{
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2"); // -1: not listed
    QTest::addColumn<QString>("lamp");
    QTest::newRow("unknown only") << -3 << -1 << "#FF00FF";
    QTest::newRow("a known alarm beside it is shown") << -3 << 3 << "#FF0000";
    QTest::newRow("a mild known alarm is shown too") << 7 << -3 << "#808080";
}

// A level that cannot be told (a script set aside) stays listed, in its translated name and its
// own colour; the lamp shows it only while no known alarm is listed beside it.
void tst_ConnectManager::unknownLevelLamp()
{
    QFETCH(int, p1);
    QFETCH(int, p2);
    QFETCH(QString, lamp);
    QTranslator kernelRu;
    QVERIFY(kernelRu.load(QStringLiteral(":/i18n/translations/vexo_kernel_ru")));
    QCoreApplication::installTranslator(&kernelRu);
    NodeAttr* node = addHost("n", "10.8.0.1", 1);
    ConnectManager m;
    Engine* e = m_engineBox->getEngineByNodeAttr(node);
    Device* dev = e->deviceDb()->addDevice("TESTDEV", 1, 0, 0, Vexo::ProtocolType(1), QString());
    QVERIFY(dev && dev->populateDevice());
    Param* a = e->deviceDb()->getParam(dev->getName(), "p1");
    Param* b = e->deviceDb()->getParam(dev->getName(), "p2");
    a->humanName = "Line";
    a->alarmState = p1;
    m.paramStateChanged(a, p1, -2);
    b->alarmState = p2;
    m.paramStateChanged(b, p2, -2);
    QFrame* frame = m.alarmLamp(itemOf(m, "n"));
    QCoreApplication::removeTranslator(&kernelRu);
    QVERIFY(frame);
    QCOMPARE(frame->palette().color(QPalette::Base), QColor(lamp));
    QCOMPARE(frame->palette().color(QPalette::Light), QColor(Qt::red));
    QVERIFY2(frame->toolTip().contains(QStringLiteral("<font style=\"color:#FF00FF;\">НЕИЗВЕСТНО</font>")),
             qPrintable(frame->toolTip()));
    QVERIFY(!frame->toolTip().contains(QLatin1String("NORM")));
}

void tst_ConnectManager::alarmLamp()
{
    NodeAttr* node = addHost("n", "10.8.0.1", 1);
    ConnectManager m;
    Engine* e = m_engineBox->getEngineByNodeAttr(node);
    Device* dev = e->deviceDb()->addDevice("TESTDEV", 1, 0, 0, Vexo::ProtocolType(1), QString());
    QVERIFY(dev);
    QVERIFY(dev->populateDevice());
    Param* p1 = e->deviceDb()->getParam(dev->getName(), "p1");
    Param* p2 = e->deviceDb()->getParam(dev->getName(), "p2");
    QVERIFY(p1 && p2);
    p1->humanName = "Line <1> & co";
    p2->humanName = "Power";
    QFrame* lamp = m.alarmLamp(itemOf(m, "n"));
    QVERIFY(lamp);
    QVERIFY(lamp->toolTip().contains(QStringLiteral("Информация об авариях отсутствует.")));

    p1->alarmState = 4;
    m.paramStateChanged(p1, 4, -1);
    p2->alarmState = 2;
    m.paramStateChanged(p2, 2, -1);
    m.paramStateChanged(p2, 2, 2); // listed once
    QCOMPARE(m.alarmList(e).size(), 2);
    QCOMPARE(lamp->palette().color(QPalette::Base), QColor("#C00000"));
    QCOMPARE(lamp->palette().color(QPalette::Light), QColor(Qt::red));
    const QString tip = lamp->toolTip();
    QVERIFY(tip.startsWith(
        QStringLiteral("<span style=\"white-space: nowrap;\"><b>Список текущих аварий:</b><br></span>")));
    const QString row1 =
        QStringLiteral("<span style=\"white-space: nowrap;\">%1 : Line &lt;1&gt; &amp; co : <font "
                       "style=\"color:#FF8000;\">WARNING</font></span><br>")
            .arg(dev->getName());
    const QString row2 = QStringLiteral("<span style=\"white-space: nowrap;\">%1 : Power : <font "
                                        "style=\"color:#C00000;\">CRIT</font></span>")
                             .arg(dev->getName());
    QVERIFY2(tip.endsWith(row1 + row2), qPrintable(tip));

    p2->alarmState = -1;
    m.paramStateChanged(p2, -1, 2);
    QCOMPARE(lamp->palette().color(QPalette::Base), QColor("#FF8000"));
    p1->alarmState = -1;
    m.paramStateChanged(p1, -1, 4);
    QCOMPARE(lamp->palette().color(QPalette::Base), QColor(Qt::green));
    QCOMPARE(lamp->toolTip(),
             QStringLiteral("<span style=\"white-space: nowrap;\"><b>Список аварий пуст.</b></span>"));

    // A device that goes takes its parameters out of the list.
    p1->alarmState = 3;
    m.paramStateChanged(p1, 3, -1);
    QCOMPARE(m.alarmList(e).size(), 1);
    e->deviceDb()->removeDevice(dev->getName());
    QVERIFY(m.alarmList(e).isEmpty());
    QCOMPARE(lamp->palette().color(QPalette::Base), QColor(Qt::green));

    // A disconnect forgets the alarms and greys the lamp.
    Device* dev2 = e->deviceDb()->addDevice("TESTDEV", 2, 0, 0, Vexo::ProtocolType(1), QString());
    QVERIFY(dev2 && dev2->populateDevice());
    Param* q = e->deviceDb()->getParam(dev2->getName(), "p1");
    q->alarmState = 0;
    m.paramStateChanged(q, 0, -1);
    QCOMPARE(lamp->palette().color(QPalette::Base), QColor("#400000"));
    emit e->signalSocketDisconnected(node->key());
    QVERIFY(m.alarmList(e).isEmpty());
    QCOMPARE(lamp->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(lamp->palette().color(QPalette::Light), QColor(Qt::gray));
    QVERIFY(lamp->toolTip().contains(QStringLiteral("Нет подключения к устройству")));
}

QTEST_MAIN(tst_ConnectManager)
#include "tst_connectmanager.moc"
