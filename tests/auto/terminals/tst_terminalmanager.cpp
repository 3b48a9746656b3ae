#include "console.h"
#include "consolebox.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "terminalbox.h"
#include "terminalenv.h"
#include "terminalmanager.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

class TstTerminalManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listsOnConstruction();
    void withoutEnginesCreateStaysDisabled();
    void createNeedsThreeTopLevelChoices();
    void deleteNeedsATerminalItem();
    void hostTreeFollowsTheEngines();
    void createIntoNewAndIntoAChosenConsole();
    void duplicateTerminalIsRefused();
    void deletingTheLastTerminalClosesTheConsole();
    void deleteAfterUrlChangeClosesNothing();
    void failedCreateLeavesNoConsole();
    void doubleClickBringsConsolesForward();
    void withoutTerminalsCreateOpensAConsole();

private:
    void makeManager();
    void choose(const QString& terminal, int hostKey, const QString& console);
    QTreeWidgetItem* consoleItem(const QString& name) const;
    QMdiSubWindow* windowOf(const QString& consoleName) const;
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TerminalEnv m_env;
    TerminalBox* m_pTerminals = nullptr;
    QMdiArea* m_pArea = nullptr;
    ConsoleBox* m_pConsoles = nullptr;
    QWidget* m_pPage = nullptr;
    TerminalManager* m_pManager = nullptr;
};

void TstTerminalManager::initTestCase()
{
    QVERIFY(m_env.setUp());
    QVERIFY(m_env.addStandardPlugins());
    m_env.addHost(11, QStringLiteral("10.0.0.11"));
    m_env.addHost(12, QStringLiteral("10.0.0.12"));
    Device* device = m_env.box->getEngine(11)->deviceDb()->addDevice(
        QStringLiteral("TERMDEV"), 1, 0, 5, Vexo::PROTOCOL_NATIVE, QStringLiteral("test"));
    QVERIFY(device);
    QVERIFY(device->populateDevice());
    m_pTerminals = new TerminalBox(m_env.caps);
    m_pTerminals->loadPlugins();
    QCOMPARE(m_pTerminals->getPrototypeList().size(), 6);
}

void TstTerminalManager::cleanupTestCase()
{
    delete m_pTerminals;
    m_env.tearDown();
}

void TstTerminalManager::init()
{
    m_pArea = new QMdiArea;
    m_pArea->resize(800, 600);
    m_pArea->show();
    m_pConsoles = new ConsoleBox(m_pTerminals, m_pArea);
    m_env.log->lines.clear();
}

void TstTerminalManager::cleanup()
{
    delete m_pPage;
    m_pPage = nullptr;
    m_pManager = nullptr;
    delete m_pArea;
    m_pArea = nullptr;
    m_pConsoles = nullptr;
    flushDeletes();
}

void TstTerminalManager::makeManager()
{
    m_pPage = new QWidget;
    m_pManager = new TerminalManager(m_pArea, m_pTerminals, m_pConsoles, m_pPage);
}

void TstTerminalManager::choose(const QString& terminal, int hostKey, const QString& console)
{
    QTreeWidget* terminals = m_pManager->terminalTree();
    const QList<QTreeWidgetItem*> found = terminals->findItems(terminal, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    terminals->setCurrentItem(found.first());
    QTreeWidget* hosts = m_pManager->hostTree();
    for (int i = 0; i < hosts->topLevelItemCount(); ++i) {
        if (hosts->topLevelItem(i)->data(0, Qt::UserRole).toInt() == hostKey)
            hosts->setCurrentItem(hosts->topLevelItem(i));
    }
    QTreeWidgetItem* target = consoleItem(console);
    QVERIFY(target);
    m_pManager->consoleTree()->setCurrentItem(target);
}

QTreeWidgetItem* TstTerminalManager::consoleItem(const QString& name) const
{
    QTreeWidget* tree = m_pManager->consoleTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == name)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

QMdiSubWindow* TstTerminalManager::windowOf(const QString& consoleName) const
{
    Console* console = m_pConsoles->findConsole(consoleName);
    return console ? qobject_cast<QMdiSubWindow*>(console->parentWidget()) : nullptr;
}

void TstTerminalManager::listsOnConstruction()
{
    // A console that is a sub-window before the page exists is listed with its terminals and urls;
    // one that is not yet a sub-window is not.
    Console* before = m_pConsoles->createConsole(QStringLiteral("before"));
    QVERIFY(m_pTerminals->createTerminal(QStringLiteral("Alpha"), 12, before));
    QVERIFY(m_pTerminals->createMultiTerminal(QStringLiteral("Boxy"), before, QStringLiteral("a.xml")));
    m_pArea->addSubWindow(before);
    m_pConsoles->createConsole(QStringLiteral("pending"));
    makeManager();

    QTreeWidget* terminals = m_pManager->terminalTree();
    QStringList names;
    for (int i = 0; i < terminals->topLevelItemCount(); ++i)
        names << terminals->topLevelItem(i)->text(0);
    QCOMPARE(names, QStringList({"Alpha", "Beta", "Gamma", "Boxy", "Bare", "Broken"}));
    QTreeWidgetItem* beta = terminals->topLevelItem(1);
    QCOMPARE(beta->childCount(), 2);
    QCOMPARE(beta->child(0)->text(0), QStringLiteral("CLS_A"));
    QCOMPARE(beta->child(1)->text(0), QStringLiteral("CLS_B"));
    QCOMPARE(terminals->topLevelItem(3)->childCount(), 0);

    QTreeWidget* hosts = m_pManager->hostTree();
    QCOMPARE(hosts->topLevelItemCount(), 2);
    QTreeWidgetItem* host11 = hosts->topLevelItem(0);
    QCOMPARE(host11->text(0), QStringLiteral("10.0.0.11"));
    QCOMPARE(host11->data(0, Qt::UserRole).toInt(), 11);
    QCOMPARE(hosts->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 12);
    QCOMPARE(
        m_env.box->getEngine(11)->getUserData(QStringLiteral("TerminalManager")).value<QTreeWidgetItem*>(),
        host11);
    // One child per device of the database, each with its parameters.
    const QList<Device*>& devices = m_env.box->getEngine(11)->deviceDb()->deviceList();
    QCOMPARE(host11->childCount(), int(devices.size()));
    QTreeWidgetItem* termdev = host11->child(int(devices.size()) - 1);
    QCOMPARE(termdev->text(0), devices.last()->m_sName);
    QStringList params;
    for (int i = 0; i < termdev->childCount(); ++i)
        params << termdev->child(i)->text(0);
    QStringList expected;
    for (const Param* param : devices.last()->m_listParams)
        expected << param->m_sName;
    QCOMPARE(params, expected);
    QVERIFY(params.contains(QStringLiteral("speed")));
    QVERIFY(params.contains(QStringLiteral("label")));

    QTreeWidget* consoles = m_pManager->consoleTree();
    QCOMPARE(consoles->topLevelItemCount(), 2);
    QCOMPARE(consoles->topLevelItem(0)->text(0), QStringLiteral("New"));
    QTreeWidgetItem* listed = consoles->topLevelItem(1);
    QCOMPARE(listed->text(0), QStringLiteral("before"));
    QCOMPARE(listed->childCount(), 2);
    QCOMPARE(listed->child(0)->text(0), QStringLiteral("Alpha"));
    QCOMPARE(listed->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("10.0.0.12"));
    QCOMPARE(listed->child(1)->data(0, Qt::UserRole).toString(), QString());

    // First items current; Create on, Delete off (the current console item is "New").
    QCOMPARE(terminals->currentItem(), terminals->topLevelItem(0));
    QCOMPARE(hosts->currentItem(), host11);
    QCOMPARE(consoles->currentItem(), consoles->topLevelItem(0));
    QVERIFY(m_pManager->createButton()->isEnabled());
    QVERIFY(!m_pManager->deleteButton()->isEnabled());
    QVERIFY(!consoles->expandsOnDoubleClick());
    QVERIFY(consoles->isHeaderHidden());
}

void TstTerminalManager::withoutEnginesCreateStaysDisabled()
{
    EngineBox empty;
    EngineBox* kept = share::engineBox;
    share::engineBox = &empty;
    makeManager();
    share::engineBox = kept;
    QCOMPARE(m_pManager->hostTree()->topLevelItemCount(), 0);
    QVERIFY(!m_pManager->createButton()->isEnabled());
    m_pManager->terminalTree()->setCurrentItem(m_pManager->terminalTree()->topLevelItem(1));
    QVERIFY(!m_pManager->createButton()->isEnabled());
}

void TstTerminalManager::createNeedsThreeTopLevelChoices()
{
    makeManager();
    QTreeWidget* terminals = m_pManager->terminalTree();
    QTreeWidget* hosts = m_pManager->hostTree();
    QPushButton* create = m_pManager->createButton();
    QVERIFY(create->isEnabled());

    terminals->setCurrentItem(terminals->topLevelItem(1)->child(0)); // a class of Beta
    QVERIFY(!create->isEnabled());
    terminals->setCurrentItem(terminals->topLevelItem(1));
    QVERIFY(create->isEnabled());
    hosts->setCurrentItem(hosts->topLevelItem(0)->child(0)); // a device of host 11
    QVERIFY(!create->isEnabled());
    hosts->setCurrentItem(hosts->topLevelItem(0)->child(0)->child(0)); // one of its parameters
    QVERIFY(!create->isEnabled());
    hosts->setCurrentItem(hosts->topLevelItem(1));
    QVERIFY(create->isEnabled());
}

void TstTerminalManager::deleteNeedsATerminalItem()
{
    makeManager();
    choose(QStringLiteral("Alpha"), 11, QStringLiteral("New"));
    m_pManager->createButton()->click();
    QTreeWidget* consoles = m_pManager->consoleTree();
    QTreeWidgetItem* console = consoleItem(QStringLiteral("Alpha : 10.0.0.11"));
    QVERIFY(console);
    QPushButton* remove = m_pManager->deleteButton();

    consoles->setCurrentItem(console->child(0));
    QVERIFY(remove->isEnabled());
    consoles->setCurrentItem(console); // a console that has terminals
    QVERIFY(!remove->isEnabled());
    consoles->setCurrentItem(consoles->topLevelItem(0)); // "New"
    QVERIFY(!remove->isEnabled());
    consoles->setCurrentItem(nullptr);
    QVERIFY(!remove->isEnabled());
}

void TstTerminalManager::hostTreeFollowsTheEngines()
{
    makeManager();
    QTreeWidget* hosts = m_pManager->hostTree();
    NodeAttr* node = m_env.addHost(13, QStringLiteral("10.0.0.13"));
    QCOMPARE(hosts->topLevelItemCount(), 3);
    QTreeWidgetItem* item = hosts->topLevelItem(2);
    QCOMPARE(item->text(0), QStringLiteral("10.0.0.13"));
    QCOMPARE(item->data(0, Qt::UserRole).toInt(), 13);
    QVERIFY(item->childCount() >= 1); // the database's own device

    node->setUrlPort(QStringLiteral("10.0.1.13"), 3000);
    QCOMPARE(item->text(0), QStringLiteral("10.0.1.13"));

    Engine* engine = m_env.box->getEngine(13);
    QVERIFY(m_env.box->deleteEngine(13));
    QCOMPARE(hosts->topLevelItemCount(), 2);
    QVERIFY(!engine->m_userData.contains(QStringLiteral("TerminalManager")));
    flushDeletes();
    node->setUrlPort(QStringLiteral("10.0.2.13"), 3000); // no engine, no item: nothing happens
    QCOMPARE(hosts->topLevelItemCount(), 2);
}

void TstTerminalManager::createIntoNewAndIntoAChosenConsole()
{
    makeManager();
    choose(QStringLiteral("Alpha"), 11, QStringLiteral("New"));
    m_pManager->createButton()->click();
    choose(QStringLiteral("Beta"), 11, QStringLiteral("New"));
    m_pManager->createButton()->click();

    QCOMPARE(m_pArea->subWindowList().size(), 2);
    QMdiSubWindow* alphaWindow = windowOf(QStringLiteral("Alpha : 10.0.0.11"));
    QMdiSubWindow* betaWindow = windowOf(QStringLiteral("Beta : 10.0.0.11"));
    QVERIFY(alphaWindow && betaWindow);
    QCOMPARE(alphaWindow->windowTitle(), QStringLiteral("Alpha : 10.0.0.11"));
    QVERIFY(alphaWindow->isVisible());
    QTreeWidgetItem* alphaItem = consoleItem(QStringLiteral("Alpha : 10.0.0.11"));
    QVERIFY(alphaItem);
    QCOMPARE(alphaItem->childCount(), 1);
    QCOMPARE(alphaItem->child(0)->text(0), QStringLiteral("Alpha"));
    QCOMPARE(alphaItem->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("10.0.0.11"));

    // Into the chosen console: a second tab there, no new window, the first tab stays current.
    choose(QStringLiteral("Gamma"), 12, QStringLiteral("Alpha : 10.0.0.11"));
    m_pManager->createButton()->click();
    QCOMPARE(m_pArea->subWindowList().size(), 2);
    Console* alphaConsole = m_pConsoles->findConsole(QStringLiteral("Alpha : 10.0.0.11"));
    QCOMPARE(alphaConsole->terminalsCount(), 2);
    QCOMPARE(alphaConsole->tabWidget()->tabText(1), QStringLiteral("Gamma"));
    QCOMPARE(alphaConsole->tabWidget()->currentIndex(), 0);
    QCOMPARE(alphaItem->childCount(), 2);
    QCOMPARE(alphaItem->child(1)->data(0, Qt::UserRole).toString(), QStringLiteral("10.0.0.12"));
    QVERIFY(m_env.log->lines.filter(QStringLiteral("slotCreateClicked")).isEmpty());
}

void TstTerminalManager::duplicateTerminalIsRefused()
{
    makeManager();
    choose(QStringLiteral("Alpha"), 11, QStringLiteral("New"));
    m_pManager->createButton()->click();
    const int instances = m_pTerminals->instanceCount();
    const int items = m_pManager->consoleTree()->topLevelItemCount();

    const QString refused = QStringLiteral(
        "M [TerminalManager::slotCreateClicked()] Terminal 'Alpha' with engine key '11' already exists");
    choose(QStringLiteral("Alpha"), 11, QStringLiteral("New"));
    m_pManager->createButton()->click();
    choose(QStringLiteral("Alpha"), 11, QStringLiteral("Alpha : 10.0.0.11"));
    m_pManager->createButton()->click();
    QCOMPARE(m_env.log->count(refused), 2);
    QCOMPARE(m_pTerminals->instanceCount(), instances);
    QCOMPARE(m_pArea->subWindowList().size(), 1);
    QCOMPARE(m_pManager->consoleTree()->topLevelItemCount(), items);

    // The same terminal for the other host is no duplicate.
    choose(QStringLiteral("Alpha"), 12, QStringLiteral("New"));
    m_pManager->createButton()->click();
    QCOMPARE(m_pArea->subWindowList().size(), 2);
}

void TstTerminalManager::deletingTheLastTerminalClosesTheConsole()
{
    makeManager();
    choose(QStringLiteral("Alpha"), 11, QStringLiteral("New"));
    m_pManager->createButton()->click();
    choose(QStringLiteral("Beta"), 11, QStringLiteral("Alpha : 10.0.0.11"));
    m_pManager->createButton()->click();
    Console* console = m_pConsoles->findConsole(QStringLiteral("Alpha : 10.0.0.11"));
    QVERIFY(console);
    QPointer<Console> guard(console);
    QTreeWidget* tree = m_pManager->consoleTree();
    QTreeWidgetItem* item = consoleItem(QStringLiteral("Alpha : 10.0.0.11"));
    QCOMPARE(item->childCount(), 2);

    // Not the last one: the console stays.
    tree->setCurrentItem(item->child(0));
    m_pManager->deleteButton()->click();
    QCOMPARE(console->terminalsCount(), 1);
    QCOMPARE(console->tabWidget()->tabText(0), QStringLiteral("Beta"));
    QCOMPARE(item->childCount(), 1);
    QCOMPARE(m_pArea->subWindowList().size(), 1);

    tree->setCurrentItem(item->child(0));
    m_pManager->deleteButton()->click();
    QCOMPARE(m_pArea->subWindowList().size(), 0);
    flushDeletes();
    QVERIFY(guard.isNull());
    QVERIFY(!consoleItem(QStringLiteral("Alpha : 10.0.0.11")));
    QCOMPARE(tree->topLevelItemCount(), 1);
}

void TstTerminalManager::deleteAfterUrlChangeClosesNothing()
{
    makeManager();
    choose(QStringLiteral("Beta"), 12, QStringLiteral("New"));
    m_pManager->createButton()->click();
    Console* console = m_pConsoles->findConsole(QStringLiteral("Beta : 10.0.0.12"));
    QVERIFY(console);
    NodeAttr* node = m_env.box->getNodeAttr(12);
    node->setUrlPort(QStringLiteral("10.0.0.112"), 3000);
    QCOMPARE(m_pManager->hostTree()->topLevelItem(1)->text(0), QStringLiteral("10.0.0.112"));

    QTreeWidgetItem* item = consoleItem(QStringLiteral("Beta : 10.0.0.12"));
    m_pManager->consoleTree()->setCurrentItem(item->child(0));
    m_pManager->deleteButton()->click();
    QCOMPARE(console->terminalsCount(), 1);
    QCOMPARE(item->childCount(), 0);
    QCOMPARE(m_pArea->subWindowList().size(), 1);
    node->setUrlPort(QStringLiteral("10.0.0.12"), 3000);
}

void TstTerminalManager::failedCreateLeavesNoConsole()
{
    makeManager();
    choose(QStringLiteral("Broken"), 11, QStringLiteral("New"));
    m_pManager->createButton()->click();
    QVERIFY(m_env.log->lines.contains(
        QStringLiteral("M [TerminalBox::createTerminal()] Can't get terminal 'Broken'")));
    QCOMPARE(m_pArea->subWindowList().size(), 0);
    flushDeletes();
    QVERIFY(!consoleItem(QStringLiteral("Broken : 10.0.0.11")));
    QCOMPARE(m_pArea->findChildren<Console*>().size(), 0);

    // Into a chosen console that stays empty: that console is closed.
    Console* empty = m_pConsoles->createConsole(QStringLiteral("empty"));
    m_pArea->addSubWindow(empty);
    choose(QStringLiteral("Broken"), 11, QStringLiteral("empty"));
    m_pManager->createButton()->click();
    QVERIFY(!m_pConsoles->findConsole(QStringLiteral("empty")));
}

void TstTerminalManager::doubleClickBringsConsolesForward()
{
    makeManager();
    choose(QStringLiteral("Alpha"), 11, QStringLiteral("New"));
    m_pManager->createButton()->click();
    choose(QStringLiteral("Beta"), 12, QStringLiteral("New"));
    m_pManager->createButton()->click();
    QMdiSubWindow* alpha = windowOf(QStringLiteral("Alpha : 10.0.0.11"));
    QMdiSubWindow* beta = windowOf(QStringLiteral("Beta : 10.0.0.12"));
    QVERIFY(alpha && beta);
    QTreeWidget* tree = m_pManager->consoleTree();

    m_pArea->setActiveSubWindow(beta);
    tree->setCurrentItem(consoleItem(QStringLiteral("Alpha : 10.0.0.11")));
    emit tree->doubleClicked(tree->currentIndex());
    QCOMPARE(m_pArea->activeSubWindow(), alpha);

    // By a terminal's name: the consoles holding one.
    tree->setCurrentItem(consoleItem(QStringLiteral("Beta : 10.0.0.12"))->child(0));
    emit tree->doubleClicked(tree->currentIndex());
    QCOMPARE(m_pArea->activeSubWindow(), beta);

    alpha->showMinimized();
    QVERIFY(alpha->isMinimized());
    tree->setCurrentItem(consoleItem(QStringLiteral("Alpha : 10.0.0.11")));
    emit tree->doubleClicked(tree->currentIndex());
    QVERIFY(!alpha->isMinimized());
}

void TstTerminalManager::withoutTerminalsCreateOpensAConsole()
{
    QTemporaryDir emptyPlugins;
    share::pluginsPath = emptyPlugins.path();
    TerminalBox none(m_env.caps);
    none.loadPlugins();
    share::pluginsPath = m_env.plugins.path();
    QCOMPARE(none.getPrototypeList().size(), 0);

    m_pPage = new QWidget;
    m_pManager = new TerminalManager(m_pArea, &none, m_pConsoles, m_pPage);
    QVERIFY(!m_pManager->createButton()->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(m_pManager, "slotCreateClicked"));
    QCOMPARE(m_pArea->subWindowList().size(), 1);
    Console* console = qobject_cast<Console*>(m_pArea->subWindowList().first()->widget());
    QVERIFY(console);
    QVERIFY(console->isVisible());
    QCOMPARE(m_pArea->subWindowList().first()->windowTitle(), console->name());
    QVERIFY(consoleItem(console->name()));
    delete m_pPage;
    m_pPage = nullptr;
}

QTEST_MAIN(TstTerminalManager)
#include "tst_terminalmanager.moc"
