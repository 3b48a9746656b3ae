#include "boxdeviceitem.h"
#include "connectmanager.h"
#include "deviceboxdialog.h"
#include "engine.h"
#include "hosteditenv.h"
#include "hosteditor.h"
#include "hostgraph.h"
#include "nodeattr.h"
#include "nodedialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QInputDialog>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace
{
const int kFileRole = Qt::UserRole + 3;

int keyOf(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toInt();
}

QTreeWidgetItem* childNamed(QTreeWidgetItem* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == name)
            return parent->child(i);
    }
    return nullptr;
}

// "A/S": walks names from the top item.
QTreeWidgetItem* itemAt(ConnectManager* m, const QString& path)
{
    QTreeWidgetItem* item = m->topItem();
    if (path.isEmpty())
        return item;
    for (const QString& name : path.split(QLatin1Char('/'))) {
        item = item ? childNamed(item, name) : nullptr;
    }
    return item;
}

// Sets a variable row of a node dialog by its label.
void setVariable(NodeDialog* dialog, const QString& name, const QString& value)
{
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() == name)
            static_cast<QLineEdit*>(label->buddy())->setText(value);
    }
}

NodeAttr* hostByUrl(const QString& url)
{
    for (NodeAttr* node : share::hostGraph->m_listNodeAttrs) {
        if (node->url() == url)
            return node;
    }
    return nullptr;
}
} // namespace

class TestHostEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void folderNames_data();
    void folderNames();
    void hostAddedAndEdited();
    void hostEditWithoutChanges();
    void hostRefusals_data();
    void hostRefusals();
    void hostPortInDebugMode();
    void subtreeDelete();
    void deleteQuestions_data();
    void deleteQuestions();
    void boxFromFile();
    void boxWarnings_data();
    void boxWarnings();
    void boxEditKeepsFolder();
    void savedGraphReloadsIdentical();
    void folderDialogTitleFits();

private:
    void build();
    std::unique_ptr<ConnectManager> makeManager();

    QTemporaryDir m_settings;
    std::unique_ptr<HostEditEnv> m_env;
    RecordingPrompt* m_prompt = nullptr;
};

void TestHostEditor::initTestCase()
{
    QVERIFY(HostEditEnv::isolateSettings(m_settings));
}

void TestHostEditor::init()
{
    m_env.reset(new HostEditEnv);
    QVERIFY(m_env->setUp());
    m_prompt = new RecordingPrompt;
    HostEditor::setPrompt(m_prompt);
}

void TestHostEditor::cleanup()
{
    HostEditor::setPrompt(nullptr);
    delete m_prompt;
    m_prompt = nullptr;
    m_env->tearDown();
    m_env.reset();
}

// top: A (S (h2), h1 10.1.1.1 "h1"), B, box X (box.xml, h3)
void TestHostEditor::build()
{
    HostGraph* g = m_env->graph;
    FolderItem* a = g->createFolder(-1, 0, "A");
    FolderItem* s = g->createFolder(-1, a->key(), "S");
    g->createFolder(-1, 0, "B");
    BoxDeviceItem* x = g->createBoxFolder(-1, 0, "X", "box.xml");
    QVERIFY(g->createNodeAttr(-1, "brix7", "testproto", "10.1.1.1", 3999, a->key(), "h1"));
    QVERIFY(g->createNodeAttr(-1, "brix7", "testproto", "10.1.1.2", 3999, s->key(), "h2"));
    QVERIFY(g->createNodeAttr(-1, "brix7", "testproto", "10.1.1.3", 3999, x->key(), "h3"));
}

std::unique_ptr<ConnectManager> TestHostEditor::makeManager()
{
    return std::unique_ptr<ConnectManager>(new ConnectManager(nullptr));
}

void TestHostEditor::folderNames_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    const QString sibling =
        "Error creating group of points connected.\nYou can not create groups at the same "
        "level with the same name.";
    const QString sub =
        "Error creating subgroup of points connected.\nYou can not create sub-groups with the same "
        "name as a group.";
    const QString renSibling =
        "Incorrect group name for the connection points.\nYou can not create groups at the "
        "same level with the same name.";
    const QString renSub =
        "Incorrect group name for the connection points.\nYou can not create sub-groups with "
        "the same name as a group.";
    QTest::newRow("add beside folder") << false << ""
                                       << "A" << sibling;
    QTest::newRow("add beside host alias") << false << "A"
                                           << "h1" << sibling;
    QTest::newRow("add beside box") << false << ""
                                    << "X" << sibling;
    QTest::newRow("add as own name") << false << "A"
                                     << "A" << sub;
    QTest::newRow("add blanks") << false << ""
                                << "  "
                                << "";
    QTest::newRow("add new") << false << "A"
                             << "T"
                             << "";
    QTest::newRow("rename beside") << true << "B"
                                   << "A" << renSibling;
    QTest::newRow("rename as parent") << true << "A/S"
                                      << "A" << renSub;
    QTest::newRow("rename") << true << "A/S"
                            << "S2"
                            << "";
}

void TestHostEditor::folderNames()
{
    QFETCH(bool, rename);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, warning);
    build();
    auto m = makeManager();
    QTreeWidgetItem* item = itemAt(m.get(), path);
    QVERIFY(item);
    m->treeWidget()->setCurrentItem(item);
    const int folders = m_env->graph->m_listFolderItems.size();
    const QString oldName = item->text(0);
    m_env->graph->setGraphChangedFlag(false);
    m_prompt->textAnswer = name;
    if (rename)
        HostEditor::editClicked(m.get());
    else
        HostEditor::appendFolder(m.get());

    QCOMPARE(m_prompt->asked.size(), 1);
    QCOMPARE(m_prompt->asked.at(0),
             rename ? "Edit folder|Group name:|" + oldName : QString("Add Group|Group name:|"));
    if (!warning.isEmpty()) {
        QCOMPARE(m_prompt->warnings, QStringList() << warning);
        QCOMPARE(m_prompt->titles, QStringList() << "Warning");
        QCOMPARE(m_env->graph->m_listFolderItems.size(), folders);
        QCOMPARE(item->text(0), oldName);
        QVERIFY(!m_env->graph->isGraphChanged());
        return;
    }
    QVERIFY(m_prompt->warnings.isEmpty());
    QVERIFY(m_env->graph->isGraphChanged());
    if (rename) {
        QCOMPARE(item->text(0), name);
        QCOMPARE(m_env->graph->m_mapFolderItems.value(keyOf(item))->alias(), name);
    } else {
        QCOMPARE(m_env->graph->m_listFolderItems.size(), folders + 1);
        FolderItem* folder = m_env->graph->m_listFolderItems.last();
        QCOMPARE(folder->alias(), name); // taken as typed
        QCOMPARE(folder->parentKey(), item == m->topItem() ? 0 : keyOf(item));
        QTreeWidgetItem* made = item->child(item->childCount() - 1);
        QCOMPARE(made->text(0), name);
        QCOMPARE(keyOf(made), folder->key());
        QVERIFY(item->isExpanded());
    }
}

void TestHostEditor::hostAddedAndEdited()
{
    build();
    auto m = makeManager();
    QTreeWidgetItem* a = itemAt(m.get(), "A");
    m->treeWidget()->setCurrentItem(a);
    m_prompt->fill = [](QDialog* d) {
        auto* dialog = qobject_cast<NodeDialog*>(d);
        QVERIFY(dialog);
        dialog->setName("  fresh ");
        dialog->setHostName(" 10.2.2.2 ");
        dialog->setType("brix7");
        dialog->setDescription("new one");
        setVariable(dialog, "community", "s3cret");
    };
    HostEditor::appendNode(m.get());
    QVERIFY(m_prompt->warnings.isEmpty());
    NodeAttr* node = hostByUrl("10.2.2.2");
    QVERIFY(node);
    QCOMPARE(node->alias(), QStringLiteral("fresh"));
    QCOMPARE(node->parentKey(), keyOf(a));
    QCOMPARE(node->port(), quint16(3999)); // debug off: the protocol's default
    QCOMPARE(node->protocolName(), QStringLiteral("testproto"));
    QCOMPARE(node->m_sDescription, QStringLiteral("new one"));
    QCOMPARE(node->m_iAutoConnectState, 0);
    QCOMPARE(node->customVars().value("community"), QStringLiteral("s3cret"));
    QTreeWidgetItem* item = a->child(a->childCount() - 1);
    QCOMPARE(item->text(0), QStringLiteral("fresh"));
    QCOMPARE(item->text(1), QStringLiteral("10.2.2.2"));
    QCOMPARE(item->text(2), QStringLiteral("3999"));
    QCOMPARE(item->text(3), QStringLiteral("brix7"));
    QCOMPARE(keyOf(item), node->key());
    QVERIFY(m->nodeItems().contains(item));
    Engine* engine = share::engineBox->getEngine(node->key());
    QVERIFY(engine);

    // Edit: other name, address and type (another protocol); the masked secret is still there.
    m->treeWidget()->setCurrentItem(item);
    QSignalSpy changed(node, &NodeAttr::signalNodeAttrChanged);
    QSignalSpy protocol(node, &NodeAttr::signalProtocolNameChanged);
    bool masked = false;
    m_prompt->fill = [&masked](QDialog* d) {
        auto* dialog = qobject_cast<NodeDialog*>(d);
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->text() == QLatin1String("s3cret"))
                masked = edit->echoMode() == QLineEdit::Password;
        }
        dialog->setName("renamed");
        dialog->setHostName("10.3.3.3");
        dialog->setType("lab");
        setVariable(dialog, "mode", "slow");
        dialog->setDescription("moved");
    };
    HostEditor::editClicked(m.get());
    QVERIFY(masked);
    QVERIFY(m_prompt->warnings.isEmpty());
    QCOMPARE(node->alias(), QStringLiteral("renamed"));
    QCOMPARE(node->url(), QStringLiteral("10.3.3.3"));
    QCOMPARE(node->hostTypeName(), QStringLiteral("lab"));
    QCOMPARE(node->protocolName(), QStringLiteral("testproto-udp"));
    QCOMPARE(node->m_sDescription, QStringLiteral("moved"));
    // The protocol change reset the variables first; the dialog's values won.
    QCOMPARE(node->customVars().value("community"), QStringLiteral("s3cret"));
    QCOMPARE(node->customVars().value("mode"), QStringLiteral("slow"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(protocol.size(), 1);
    QCOMPARE(item->text(0), QStringLiteral("renamed"));
    QCOMPARE(item->text(1), QStringLiteral("10.3.3.3"));
    QCOMPARE(item->text(3), QStringLiteral("lab"));
    QCOMPARE(share::engineBox->getEngineList("10.3.3.3", 0, {}), QList<Engine*>() << engine);
    QVERIFY(share::engineBox->getEngineList("10.2.2.2", 0, {}).isEmpty());
}

void TestHostEditor::hostEditWithoutChanges()
{
    build();
    NodeAttr* node = hostByUrl("10.1.1.1");
    node->setUrlPort("10.1.1.1", 4321);
    node->setCustomVarValue("mode", "slow");
    node->setDescription("keep");
    auto m = makeManager();
    m->treeWidget()->setCurrentItem(itemAt(m.get(), "A/h1"));
    QSignalSpy changed(node, &NodeAttr::signalNodeAttrChanged);
    HostEditor::editClicked(m.get());
    QCOMPARE(m_prompt->dialogs, 1);
    QCOMPARE(node->port(), quint16(4321));
    QCOMPARE(node->m_sDescription, QStringLiteral("keep"));
    QCOMPARE(node->customVars().value("mode"), QStringLiteral("slow"));
    QCOMPARE(node->customVars().value("community"), QStringLiteral("public"));
    QCOMPARE(changed.size(), 0);

    // Cancel changes nothing; a connected host opens no dialog at all.
    m_prompt->acceptDialog = false;
    m_prompt->fill = [](QDialog* d) { qobject_cast<NodeDialog*>(d)->setName("zzz"); };
    HostEditor::editClicked(m.get());
    QCOMPARE(node->alias(), QStringLiteral("h1"));
}

void TestHostEditor::hostRefusals_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("warning");
    QTest::newRow("add same address")
        << false << "10.1.1.2"
        << "brix7"
        << "Error creating a new connection point.\nPoint with the specified IP "
           "address or your host name already exists.";
    QTest::newRow("add protocol missing")
        << false << "10.5.5.5"
        << "ghost"
        << "Error creating a new connection point.\nThe protocol 'nosuch' of the "
           "host type 'ghost' is not loaded.";
    QTest::newRow("add type none") << false << "10.5.5.5"
                                   << "none"
                                   << "Error creating a new connection point.\nThe host type 'none' names no "
                                      "protocol.";
    QTest::newRow("edit to taken address")
        << true << "10.1.1.2"
        << "brix7"
        << "Error editing the connection point.\nPoint with the specified IP "
           "address or your host name already exists.";
    QTest::newRow("edit protocol missing")
        << true << "10.1.1.1"
        << "ghost"
        << "Error editing the connection point.\nThe protocol 'nosuch' of the "
           "host type 'ghost' is not loaded.";
}

void TestHostEditor::hostRefusals()
{
    QFETCH(bool, edit);
    QFETCH(QString, host);
    QFETCH(QString, type);
    QFETCH(QString, warning);
    build();
    auto m = makeManager();
    m->treeWidget()->setCurrentItem(itemAt(m.get(), edit ? "A/h1" : "B"));
    const int hosts = m_env->graph->m_listNodeAttrs.size();
    m_prompt->fill = [=](QDialog* d) {
        auto* dialog = qobject_cast<NodeDialog*>(d);
        dialog->setName("n");
        dialog->setHostName(host);
        dialog->setType(type);
    };
    edit ? HostEditor::editClicked(m.get()) : HostEditor::appendNode(m.get());
    QCOMPARE(m_prompt->warnings, QStringList() << warning);
    QCOMPARE(m_prompt->titles, QStringList() << "Warning");
    QCOMPARE(m_env->graph->m_listNodeAttrs.size(), hosts);
    QCOMPARE(itemAt(m.get(), "B")->childCount(), 0);
    NodeAttr* h1 = hostByUrl("10.1.1.1");
    QVERIFY(h1);
    QCOMPARE(h1->alias(), QStringLiteral("h1"));
    QCOMPARE(h1->hostTypeName(), QStringLiteral("brix7"));
    QCOMPARE(itemAt(m.get(), "A/h1")->text(3), QStringLiteral("brix7"));
}

void TestHostEditor::hostPortInDebugMode()
{
    share::isDebugMode = true;
    auto m = makeManager();
    m->treeWidget()->setCurrentItem(m->topItem());
    m_prompt->fill = [](QDialog* d) {
        auto* dialog = qobject_cast<NodeDialog*>(d);
        QVERIFY(!dialog->portLineEdit->isHidden());
        dialog->setName("p");
        dialog->setHostName("10.7.7.7");
        dialog->setPort("70000");
    };
    HostEditor::appendNode(m.get());
    QCOMPARE(m_prompt->warnings, QStringList()
                                     << "Incorrect port number.\nThe port must be a number from 0 to 65535.");
    QVERIFY(!hostByUrl("10.7.7.7"));

    m_prompt->warnings.clear();
    m_prompt->fill = [](QDialog* d) {
        auto* dialog = qobject_cast<NodeDialog*>(d);
        dialog->setName("p");
        dialog->setHostName("10.7.7.7");
        dialog->setPort("65535");
    };
    HostEditor::appendNode(m.get());
    QVERIFY(m_prompt->warnings.isEmpty());
    QVERIFY(hostByUrl("10.7.7.7"));
    QCOMPARE(hostByUrl("10.7.7.7")->port(), quint16(65535));
}

void TestHostEditor::subtreeDelete()
{
    build();
    auto m = makeManager();
    QTreeWidgetItem* a = itemAt(m.get(), "A");
    const int aKey = keyOf(a);
    const int sKey = keyOf(itemAt(m.get(), "A/S"));
    const int h1 = hostByUrl("10.1.1.1")->key();
    const int h2 = hostByUrl("10.1.1.2")->key();
    QTreeWidgetItem* h1Item = itemAt(m.get(), "A/h1");
    QTreeWidgetItem* h2Item = itemAt(m.get(), "A/S/h2");
    QCOMPARE(m->nodeItems().size(), 3);
    m->treeWidget()->setCurrentItem(a);

    m_prompt->answer = false;
    HostEditor::deleteClicked(m.get());
    QCOMPARE(m_prompt->questions, QStringList() << "Are you sure to delete folder and its node?");
    QVERIFY(itemAt(m.get(), "A"));
    QCOMPARE(m_env->graph->m_listNodeAttrs.size(), 3);

    m_prompt->answer = true;
    QSignalSpy aboutToDelete(share::engineBox, &EngineBox::signalAboutToEngineDelete);
    HostEditor::deleteClicked(m.get());
    QVERIFY(!itemAt(m.get(), "A"));
    QVERIFY(!m_env->graph->m_mapFolderItems.contains(aKey));
    QVERIFY(!m_env->graph->m_mapFolderItems.contains(sKey));
    QVERIFY(!m_env->graph->m_mapNodeAttrs.contains(h1));
    QVERIFY(!m_env->graph->m_mapNodeAttrs.contains(h2));
    QCOMPARE(m_env->graph->m_listNodeAttrs.size(), 1);
    QCOMPARE(aboutToDelete.size(), 2);
    QVERIFY(!share::engineBox->getEngine(h1));
    QVERIFY(!share::engineBox->getEngine(h2));
    QVERIFY(!m->nodeItems().contains(h1Item));
    QVERIFY(!m->nodeItems().contains(h2Item));
    QCOMPARE(m->nodeItems().size(), 1);
    QVERIFY(m->pingIndex() >= 0 && m->pingIndex() < m->nodeItems().size());
    QVERIFY(m_env->graph->isGraphChanged());
    QVERIFY(itemAt(m.get(), "X/h3"));
}

void TestHostEditor::deleteQuestions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("question");
    QTest::newRow("box") << "X"
                         << "Are you sure to delete device box?";
    QTest::newRow("host") << "A/h1"
                          << "Are you sure to delete node?";
    QTest::newRow("folder") << "B"
                            << "Are you sure to delete folder and its node?";
}

void TestHostEditor::deleteQuestions()
{
    QFETCH(QString, path);
    QFETCH(QString, question);
    build();
    auto m = makeManager();
    QTreeWidgetItem* item = itemAt(m.get(), path);
    const int key = keyOf(item);
    m->treeWidget()->setCurrentItem(item);
    HostEditor::deleteClicked(m.get());
    QCOMPARE(m_prompt->questions, QStringList() << question);
    QCOMPARE(m_prompt->titles, QStringList() << "Warning");
    QVERIFY(!itemAt(m.get(), path));
    QVERIFY(!m_env->graph->m_mapFolderItems.contains(key) && !m_env->graph->m_mapNodeAttrs.contains(key));

    // The top item is never deleted.
    m_prompt->questions.clear();
    m->treeWidget()->setCurrentItem(m->topItem());
    HostEditor::deleteClicked(m.get());
    QVERIFY(m_prompt->questions.isEmpty());
}

void TestHostEditor::boxFromFile()
{
    build();
    QVERIFY(writeFile(m_env->boxes.path() + "/rack.xml",
                      "<?xml version=\"1.0\"?>\n<boxeslist><box>"
                      "<slot url=\"10.1.1.1\" type=\"brix7\"/>"
                      "<slot url=\"10.1.1.3\" type=\"brix7\"/>"
                      "<slot url=\"10.4.0.1\" type=\"brix7\"><slot url=\"10.4.0.2\" type=\"lab\"/></slot>"
                      "<slot url=\"10.4.0.2\" type=\"brix7\"/>"
                      "<slot url=\"10.4.0.3\" type=\"unknown\"/>"
                      "<slot url=\"10.4.0.4\"/>"
                      "<slot type=\"brix7\"/>"
                      "<slot url=\"10.4.0.5\" type=\"brix7\"/>"
                      "</box></boxeslist>"));
    auto m = makeManager();
    QTreeWidgetItem* b = itemAt(m.get(), "B");
    m->treeWidget()->setCurrentItem(b);
    m_prompt->fill = [](QDialog* d) {
        auto* dialog = qobject_cast<DeviceBoxDialog*>(d);
        QVERIFY(dialog);
        dialog->setName("Rack");
        dialog->setFileName("rack.xml");
        dialog->mergeNodeChecker->setChecked(true);
        dialog->autocreateNodeChecker->setChecked(true);
    };
    HostEditor::appendDeviceBox(m.get());
    QVERIFY(m_prompt->warnings.isEmpty());
    QTreeWidgetItem* rack = itemAt(m.get(), "B/Rack");
    QVERIFY(rack);
    QCOMPARE(rack->data(0, kFileRole).toString(), QStringLiteral("rack.xml"));
    auto* box = qobject_cast<BoxDeviceItem*>(m_env->graph->m_mapFolderItems.value(keyOf(rack)));
    QVERIFY(box);
    QCOMPARE(box->configFile, QStringLiteral("rack.xml"));
    QCOMPARE(box->parentKey(), keyOf(b));

    // Merged: h1 from folder A and h3 from box X. Created, numbered by the kept slots: 0, 1; 2 is
    // 10.4.0.2 again (one host per address), 3 has an unknown type, 4 none; 5.
    QStringList rows;
    for (int i = 0; i < rack->childCount(); ++i)
        rows << rack->child(i)->text(0) + "=" + rack->child(i)->text(1) + "/" + rack->child(i)->text(3);
    QCOMPARE(rows, QStringList() << "h1=10.1.1.1/brix7"
                                 << "h3=10.1.1.3/brix7"
                                 << "0=10.4.0.1/brix7"
                                 << "1=10.4.0.2/lab"
                                 << "5=10.4.0.5/brix7");
    QCOMPARE(hostByUrl("10.1.1.1")->parentKey(), keyOf(rack));
    QCOMPARE(hostByUrl("10.1.1.3")->parentKey(), keyOf(rack));
    QVERIFY(!itemAt(m.get(), "A/h1"));
    QVERIFY(!itemAt(m.get(), "X/h3"));
    NodeAttr* created = hostByUrl("10.4.0.1");
    QCOMPARE(created->parentKey(), keyOf(rack));
    QCOMPARE(created->port(), quint16(3999));
    QCOMPARE(created->m_iAutoConnectState, 0);
    for (int i = 0; i < rack->childCount(); ++i)
        QVERIFY(m->nodeItems().contains(rack->child(i)));
    // Every address of the box has exactly one engine, so the box can be connected.
    for (const QString& url :
         ConnectManager::urlFromDeviceBox(ConnectManager::resolveDeviceBoxFile("rack.xml"))) {
        if (url != "10.4.0.3" && url != "10.4.0.4")
            QCOMPARE(share::engineBox->getEngineList(url, 0, {}).size(), 1);
    }
    QVERIFY(rack->isExpanded());
    QVERIFY(m_env->graph->isGraphChanged());
}

void TestHostEditor::boxWarnings_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("warning");
    QTest::newRow("sibling")
        << ""
        << "A"
        << "free.xml"
        << "Error creating device box.\nYou can not create device box at the same level with "
           "the same name.";
    QTest::newRow("group name")
        << "A"
        << "A"
        << "free.xml"
        << "Error creating device box.\nYou can not create device box with the same name "
           "as a group.";
    QTest::newRow("file bound") << "B"
                                << "Y"
                                << "box.xml"
                                << "Error creating device box.\nDevice box already exists.";
    QTest::newRow("fine") << "A"
                          << "Y"
                          << "free.xml"
                          << "";
}

void TestHostEditor::boxWarnings()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QString, warning);
    build();
    QVERIFY(writeFile(m_env->boxes.path() + "/box.xml", "<boxeslist/>"));
    QVERIFY(writeFile(m_env->boxes.path() + "/free.xml", "not xml"));
    auto m = makeManager();
    QTreeWidgetItem* parent = itemAt(m.get(), path);
    m->treeWidget()->setCurrentItem(parent);
    const int folders = m_env->graph->m_listFolderItems.size();
    m_prompt->fill = [=](QDialog* d) {
        auto* dialog = qobject_cast<DeviceBoxDialog*>(d);
        dialog->setName(name);
        dialog->setFileName(file);
    };
    HostEditor::appendDeviceBox(m.get());
    if (!warning.isEmpty()) {
        QCOMPARE(m_prompt->warnings, QStringList() << warning);
        QCOMPARE(m_env->graph->m_listFolderItems.size(), folders);
        return;
    }
    QVERIFY(m_prompt->warnings.isEmpty());
    QCOMPARE(m_env->graph->m_listFolderItems.size(), folders + 1);
    // Placed after the boxes the parent had before (none): first, before sub-folder S.
    QCOMPARE(parent->child(0)->text(0), name);
    QCOMPARE(parent->child(0)->childCount(), 0);
}

void TestHostEditor::boxEditKeepsFolder()
{
    const QString folder = m_env->boxes.path() + "/rack.xml.d";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFile(m_env->boxes.path() + "/rack.xml", "<boxeslist/>"));
    QVERIFY(writeFile(m_env->boxes.path() + "/rack2.xml", "<boxeslist/>"));
    QVERIFY(writeFile(m_env->boxes.path() + "/taken.xml", "<boxeslist/>"));
    HostGraph* g = m_env->graph;
    BoxDeviceItem* box = g->createBoxFolder(-1, 0, "R", folder + "/rack.xml");
    g->createBoxFolder(-1, 0, "T", folder + "/taken.xml");
    g->createFolder(-1, 0, "F");
    QCOMPARE(HostEditor::replaceFileName("./a/rack.xml/rack.xml", "b.xml"),
             QStringLiteral("./a/rack.xml/b.xml"));
    QCOMPARE(HostEditor::replaceFileName("rack.xml", "b.xml"), QStringLiteral("b.xml"));

    auto m = makeManager();
    QTreeWidgetItem* item = itemAt(m.get(), "R");
    m->treeWidget()->setCurrentItem(item);
    QString shown;
    m_prompt->fill = [&shown](QDialog* d) {
        auto* dialog = qobject_cast<DeviceBoxDialog*>(d);
        shown = dialog->getName() + "|" + dialog->getFileName();
        dialog->setFileName("rack2.xml");
    };
    g->setGraphChangedFlag(false);
    HostEditor::editClicked(m.get());
    QCOMPARE(shown, QStringLiteral("R|rack.xml"));
    QCOMPARE(box->configFile, folder + "/rack2.xml");
    QCOMPARE(item->data(0, kFileRole).toString(), folder + "/rack2.xml");
    QVERIFY(g->isGraphChanged());

    // A file another box uses: refused, nothing changed.
    m_prompt->fill = [](QDialog* d) {
        auto* dialog = qobject_cast<DeviceBoxDialog*>(d);
        dialog->setFileName("taken.xml");
        dialog->setName("Renamed");
    };
    HostEditor::editClicked(m.get());
    QCOMPARE(m_prompt->warnings, QStringList()
                                     << "Error creating a new device box.\nDevice box with the specified "
                                        "config file already exists.");
    QCOMPARE(box->configFile, folder + "/rack2.xml");
    QCOMPARE(item->text(0), QStringLiteral("R"));

    // A refused name keeps the new file, and the change reaches the file at shut-down.
    m_prompt->warnings.clear();
    g->setGraphChangedFlag(false);
    m_prompt->fill = [](QDialog* d) {
        auto* dialog = qobject_cast<DeviceBoxDialog*>(d);
        dialog->setFileName("rack.xml");
        dialog->setName("F");
    };
    HostEditor::editClicked(m.get());
    QCOMPARE(m_prompt->warnings, QStringList()
                                     << "Error creating device box.\nYou can not create device box at the "
                                        "same level with the same name.");
    QCOMPARE(box->configFile, folder + "/rack.xml");
    QCOMPARE(item->text(0), QStringLiteral("R"));
    QVERIFY(g->isGraphChanged());

    m_prompt->warnings.clear();
    m_prompt->fill = [](QDialog* d) { qobject_cast<DeviceBoxDialog*>(d)->setName("R2"); };
    HostEditor::editClicked(m.get());
    QVERIFY(m_prompt->warnings.isEmpty());
    QCOMPARE(item->text(0), QStringLiteral("R2"));
    QCOMPARE(box->alias(), QStringLiteral("R2"));
}

void TestHostEditor::savedGraphReloadsIdentical()
{
    build();
    QVERIFY(
        writeFile(m_env->boxes.path() + "/rack.xml",
                  "<boxeslist><slot url=\"10.1.1.2\" type=\"brix7\"/><slot url=\"10.6.0.1\" type=\"lab\"/>"
                  "</boxeslist>"));
    auto m = makeManager();
    m->treeWidget()->setCurrentItem(itemAt(m.get(), "A/h1"));
    m_prompt->fill = [](QDialog* d) {
        auto* dialog = qobject_cast<NodeDialog*>(d);
        dialog->setName("edited");
        dialog->setType("lab");
        setVariable(dialog, "community", "private");
        dialog->setDescription("two\nlines");
    };
    HostEditor::editClicked(m.get());
    m->treeWidget()->setCurrentItem(itemAt(m.get(), "B"));
    m_prompt->fill = [](QDialog* d) {
        auto* dialog = qobject_cast<DeviceBoxDialog*>(d);
        dialog->setName("Rack");
        dialog->setFileName("rack.xml");
        dialog->mergeNodeChecker->setChecked(true);
        dialog->autocreateNodeChecker->setChecked(true);
    };
    HostEditor::appendDeviceBox(m.get());
    m_prompt->textAnswer = "New";
    HostEditor::appendFolder(m.get());
    QVERIFY(m_prompt->warnings.isEmpty());

    const QString first = m_env->protocols.path() + "/graph1.xml";
    const QString second = m_env->protocols.path() + "/graph2.xml";
    QVERIFY(m_env->graph->saveToFile(first));
    m.reset();
    HostGraph reloaded;
    QVERIFY(reloaded.loadFromFile(first));
    QCOMPARE(reloaded.m_listNodeAttrs.size(), m_env->graph->m_listNodeAttrs.size());
    QCOMPARE(reloaded.m_listFolderItems.size(), m_env->graph->m_listFolderItems.size());
    QVERIFY(reloaded.saveToFile(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
    for (NodeAttr* node : reloaded.m_listNodeAttrs) {
        if (node->alias() == QLatin1String("edited")) {
            QCOMPARE(node->customVars().value("community"), QStringLiteral("private"));
            QCOMPARE(node->protocolName(), QStringLiteral("testproto-udp"));
        }
    }
}

// The folder dialogs as the user meets them, in Russian: wide enough for the whole title beside the
// title bar's icon and buttons.
void TestHostEditor::folderDialogTitleFits()
{
    QTranslator ru;
    QVERIFY(ru.load(QStringLiteral(":/i18n/translations/vexo_client_ru")));
    QCoreApplication::installTranslator(&ru);
    HostEditor::setPrompt(nullptr);
    build();
    auto m = makeManager();
    QStringList seen;
    const auto answer = [&seen](const QString& typed) {
        QTimer::singleShot(0, [&seen, typed] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                seen << QStringLiteral("<no dialog>");
                return;
            }
            const int needed = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 120;
            seen << dialog->windowTitle();
            if (dialog->width() < needed)
                seen << QStringLiteral("%1 px < %2 px").arg(dialog->width()).arg(needed);
            dialog->setTextValue(typed);
            dialog->accept();
        });
    };
    m->treeWidget()->setCurrentItem(itemAt(m.get(), "B"));
    answer(QStringLiteral("Новая"));
    HostEditor::appendFolder(m.get());
    QTreeWidgetItem* added = itemAt(m.get(), QStringLiteral("B/Новая"));
    QVERIFY(added);
    m->treeWidget()->setCurrentItem(added);
    answer(QStringLiteral("Другая"));
    HostEditor::editClicked(m.get());
    QCoreApplication::removeTranslator(&ru);
    QCOMPARE(seen.join(QLatin1Char(';')), QStringLiteral("Добавление папки;Изменение папки"));
    QVERIFY(itemAt(m.get(), QStringLiteral("B/Другая")));
}

QTEST_MAIN(TestHostEditor)
#include "tst_hosteditor.moc"
