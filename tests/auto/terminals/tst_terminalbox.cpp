#include "console.h"
#include "terminalbox.h"
#include "terminalenv.h"
#include "terminalmessager.h"

#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class TstTerminalBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadsSubfoldersInNameOrder();
    void loadCountMessage_data();
    void loadCountMessage();
    void duplicateNamesKeepTheLaterInTheIndex();
    void destructionDeletesThePrototypes();

    void cloneNumbersAndWiresWithoutInit();
    void cloneFailureAndUnknownName();
    void createTerminalBindsTheEngineBeforeInit();
    void createTerminalForTheSingleHost();
    void createTerminalRefusals_data();
    void createTerminalRefusals();
    void createTerminalWithMultiNodeName();
    void createMultiTerminalSetsTheFileBeforeInit_data();
    void createMultiTerminalSetsTheFileBeforeInit();

    void routingOfTheFixedCodes_data();
    void routingOfTheFixedCodes();
    void routingKeepsPercentSignsInTheDebugLine();
    void codesFrom1000ReachTheTerminalOfThatNameAndHost();
    void backMessages();
    void indicesAfterClosing();

private:
    void loadStandard();

    TerminalEnv m_env;
    TerminalBox* m_pBox = nullptr;
    int m_iGroup = -1;
};

void TstTerminalBox::initTestCase()
{
    QVERIFY(m_env.setUp());
    m_env.addHost(11, QStringLiteral("10.0.0.11"));
    m_env.addHost(12, QStringLiteral("10.0.0.12"));
    m_iGroup = m_env.log->getGroupIndex(QStringLiteral("Terminal Box"));
}

void TstTerminalBox::cleanupTestCase()
{
    m_env.tearDown();
}

void TstTerminalBox::init()
{
    m_env.log->lines.clear();
}

void TstTerminalBox::cleanup()
{
    delete m_pBox;
    m_pBox = nullptr;
    share::pluginsPath = m_env.plugins.path();
}

void TstTerminalBox::loadStandard()
{
    static bool made = false;
    if (!made)
        QVERIFY(m_env.addStandardPlugins());
    made = true;
    share::pluginsPath = m_env.plugins.path();
    m_pBox = new TerminalBox(m_env.caps);
    m_pBox->loadPlugins();
    QCOMPARE(m_pBox->getPrototypeList().size(), 6);
    m_env.log->lines.clear();
}

void TstTerminalBox::loadsSubfoldersInNameOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Folder names in mixed case: the order ignores case.
    auto put = [&](const QString& folder, const QString& variant) {
        QDir().mkpath(dir.path() + QLatin1Char('/') + folder);
        return QFile::copy(TerminalEnv::library(variant),
                           dir.path() + QLatin1Char('/') + folder + QStringLiteral("/lib%1.so").arg(variant));
    };
    QVERIFY(put(QStringLiteral("b_beta"), QStringLiteral("beta")));
    QVERIFY(put(QStringLiteral("A_alpha"), QStringLiteral("alpha")));
    QVERIFY(put(QStringLiteral("C_mixed"), QStringLiteral("gamma")));
    QVERIFY(put(QStringLiteral("C_mixed"), QStringLiteral("otheriid")));
    // A library beside the subfolders is never looked at.
    QVERIFY(QFile::copy(TerminalEnv::library(QStringLiteral("boxy")),
                        dir.path() + QStringLiteral("/libboxy.so")));
    // Not a library by its name: skipped without a line. A ".so" that is none: a warning.
    QFile text(dir.path() + QStringLiteral("/C_mixed/readme.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a plug-in\n");
    text.close();
    QFile fake(dir.path() + QStringLiteral("/C_mixed/fake.so"));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("this is no shared object\n");
    fake.close();

    share::pluginsPath = dir.path();
    m_pBox = new TerminalBox(m_env.caps);
    m_pBox->loadPlugins();

    const QStringList& lines = m_env.log->lines;
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0),
             QStringLiteral("M [TerminalBox::loadPlugins()] Check directory '%1' for the plagins list")
                 .arg(dir.path()));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("W Can't resolve terminal instance: ")),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(1).contains(QStringLiteral("fake.so")), qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2),
             QStringLiteral("E [TerminalBox::loadPlugins]: Can't typecast QObject to ITerminal"));
    QCOMPARE(lines.at(3), QStringLiteral("M 3 terminals are loaded"));

    const QList<ITerminal*>& prototypes = m_pBox->getPrototypeList();
    QCOMPARE(prototypes.size(), 3);
    QCOMPARE(prototypes.at(0)->getName(), QStringLiteral("Alpha"));
    QCOMPARE(prototypes.at(1)->getName(), QStringLiteral("Beta"));
    QCOMPARE(prototypes.at(2)->getName(), QStringLiteral("Gamma"));
    QCOMPARE(prototypes.at(0)->m_sAbsolutePath, QDir(dir.path() + QStringLiteral("/A_alpha")).absolutePath());
    QCOMPARE(prototypes.at(2)->m_sAbsolutePath, QDir(dir.path() + QStringLiteral("/C_mixed")).absolutePath());

    QCOMPARE(m_pBox->getPrototypeMap().keys(),
             QStringList({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    QCOMPARE(m_pBox->findTerminalPrototype(QStringLiteral("Beta")), prototypes.at(1));
    QVERIFY(!m_pBox->findTerminalPrototype(QStringLiteral("Boxy")));

    // Pages ascending; within page 2 the prototype loaded last comes first.
    QList<QPair<int, QString>> pages;
    const QMultiMap<int, ITerminal*>& pageMap = m_pBox->getPageMap();
    for (auto it = pageMap.cbegin(); it != pageMap.cend(); ++it)
        pages.append({it.key(), it.value()->getName()});
    const QList<QPair<int, QString>> expected = {
        {1, QStringLiteral("Beta")}, {2, QStringLiteral("Gamma")}, {2, QStringLiteral("Alpha")}};
    QCOMPARE(pages, expected);
}

void TstTerminalBox::loadCountMessage_data()
{
    QTest::addColumn<QStringList>("variants");
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << QStringList() << true << QStringLiteral("M 0 terminals are loaded");
    QTest::newRow("empty folder") << QStringList() << false << QStringLiteral("M 0 terminals are loaded");
    QTest::newRow("one") << QStringList({QStringLiteral("beta")}) << false
                         << QStringLiteral("M 1 terminal is loaded");
    QTest::newRow("two") << QStringList({QStringLiteral("beta"), QStringLiteral("gamma")}) << false
                         << QStringLiteral("M 2 terminals are loaded");
}

void TstTerminalBox::loadCountMessage()
{
    QFETCH(QStringList, variants);
    QFETCH(bool, missingFolder);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& variant : variants) {
        QVERIFY(QDir(dir.path()).mkpath(variant));
        QVERIFY(QFile::copy(TerminalEnv::library(variant),
                            dir.path() + QStringLiteral("/%1/lib%1.so").arg(variant)));
    }
    share::pluginsPath = missingFolder ? dir.path() + QStringLiteral("/nowhere") : dir.path();
    m_pBox = new TerminalBox(m_env.caps);
    m_pBox->loadPlugins();
    QCOMPARE(m_env.log->lines.size(), 2);
    QCOMPARE(m_env.log->lines.last(), message);
    QCOMPARE(m_pBox->getPrototypeList().size(), int(variants.size()));
}

void TstTerminalBox::duplicateNamesKeepTheLaterInTheIndex()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("m_first")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("n_second")));
    QVERIFY(QFile::copy(TerminalEnv::library(QStringLiteral("alpha")),
                        dir.path() + QStringLiteral("/m_first/a.so")));
    QVERIFY(QFile::copy(TerminalEnv::library(QStringLiteral("alpha_late")),
                        dir.path() + QStringLiteral("/n_second/a.so")));
    share::pluginsPath = dir.path();
    m_pBox = new TerminalBox(m_env.caps);
    m_pBox->loadPlugins();

    QVERIFY(m_env.log->lines.contains(QStringLiteral("M 2 terminals are loaded")));
    QCOMPARE(m_pBox->getPrototypeList().size(), 2);
    QCOMPARE(m_pBox->getPageMap().size(), 2);
    QCOMPARE(m_pBox->getPrototypeMap().size(), 1);
    ITerminal* later = m_pBox->findTerminalPrototype(QStringLiteral("Alpha"));
    QVERIFY(later);
    QCOMPARE(later->getNumPage(), 7);
    QCOMPARE(later, m_pBox->getPrototypeList().at(1));

    ITerminal* clone = m_pBox->cloneTerminal(QStringLiteral("Alpha"), nullptr);
    QVERIFY(clone);
    QCOMPARE(clone->getNumPage(), 7);
    delete clone;
}

void TstTerminalBox::destructionDeletesThePrototypes()
{
    loadStandard();
    QList<QPointer<QObject>> prototypes;
    for (ITerminal* prototype : m_pBox->getPrototypeList())
        prototypes.append(objectOf(prototype));
    std::unique_ptr<Console> console(new Console);
    ITerminal* instance = m_pBox->createTerminal(QStringLiteral("Alpha"), 11, console.get());
    QVERIFY(instance);
    QPointer<QObject> guard = objectOf(instance);

    delete m_pBox;
    m_pBox = nullptr;
    for (const QPointer<QObject>& prototype : prototypes)
        QVERIFY(prototype.isNull());
    // Instances belong to their consoles.
    QVERIFY(!guard.isNull());
    console.reset();
    QVERIFY(guard.isNull());
}

void TstTerminalBox::cloneNumbersAndWiresWithoutInit()
{
    loadStandard();
    QWidget parent;
    ITerminal* first = m_pBox->cloneTerminal(QStringLiteral("Alpha"), &parent);
    ITerminal* second = m_pBox->cloneTerminal(QStringLiteral("Boxy"), nullptr);
    QVERIFY(first && second);
    std::unique_ptr<QObject> ownSecond(objectOf(second));

    QCOMPARE(first->m_iTerminalIndex, 0);
    QCOMPARE(second->m_iTerminalIndex, 1);
    QCOMPARE(m_pBox->instanceCount(), 2);
    QCOMPARE(m_pBox->instanceAt(1), second);
    QCOMPARE(first->m_pUserCapabilities, m_env.caps);
    QCOMPARE(objectOf(first)->parent(), &parent);
    QCOMPARE(initCountOf(first), 0);
    QVERIFY(!first->getEngine());

    // The messager is wired: a message from the clone reaches the registry with its index.
    QSignalSpy deploy(m_pBox, &TerminalBox::signalDeployHost);
    first->m_pMessager->sendMessage(QString(), 12, 1, QString());
    QCOMPARE(deploy.size(), 1);
    QCOMPARE(deploy.at(0).at(0).toInt(), 12);
    emit second->m_pMessager->signalBackMessage(0, 1, 1500, QStringLiteral("back"));
    QCOMPARE(messagesOf(first), QStringList(QStringLiteral("1|1500|back")));
}

void TstTerminalBox::cloneFailureAndUnknownName()
{
    loadStandard();
    QVERIFY(!m_pBox->cloneTerminal(QStringLiteral("Nobody"), nullptr));
    QVERIFY(m_env.log->lines.isEmpty());

    QVERIFY(!m_pBox->cloneTerminal(QStringLiteral("Broken"), nullptr));
    QCOMPARE(m_env.log->lines,
             QStringList(QStringLiteral("E [TerminalBox::cloneTerminal]: Can't clone terminal")));
    QCOMPARE(m_pBox->instanceCount(), 0);
}

void TstTerminalBox::createTerminalBindsTheEngineBeforeInit()
{
    loadStandard();
    Console console;
    QSignalSpy appended(&console, &Console::signalTerminalAppended);
    ITerminal* terminal = m_pBox->createTerminal(QStringLiteral("Alpha"), 12, &console);
    QVERIFY(terminal);
    QCOMPARE(initCountOf(terminal), 1);
    QVERIFY(objectOf(terminal)->property("engineAtInit").toBool());
    QCOMPARE(terminal->getEngine(), m_env.box->getEngine(12));
    QCOMPARE(terminal->m_iNodeAttrKey, 12);
    QCOMPARE(terminal->m_pUserCapabilities, m_env.caps);
    QCOMPARE(console.terminalsCount(), 1);
    QCOMPARE(console.tabWidget()->count(), 1);
    QCOMPARE(console.tabWidget()->tabText(0), QStringLiteral("Alpha"));
    QCOMPARE(appended.size(), 1);
    QCOMPARE(appended.at(0).at(0).toString(), QStringLiteral("Alpha"));
    QCOMPARE(appended.at(0).at(1).toString(), QStringLiteral("10.0.0.12"));
    QVERIFY(m_env.log->lines.isEmpty());
}

// Single-host mode's host has the key -1; its terminals open like any other host's.
void TstTerminalBox::createTerminalForTheSingleHost()
{
    loadStandard();
    NodeAttr* node = m_env.addHost(-1, QStringLiteral("10.0.0.1"));
    {
        Console console;
        ITerminal* terminal = m_pBox->createTerminal(QStringLiteral("Alpha"), -1, &console);
        QVERIFY(terminal);
        QCOMPARE(terminal->getEngine(), m_env.box->getEngine(-1));
        QCOMPARE(console.terminalsCount(), 1);
        QVERIFY2(!m_env.log->lines.join('\n').contains(QLatin1String("Engine not defined")),
                 qPrintable(m_env.log->lines.join('\n')));
    }
    m_env.box->deleteEngine(-1);
    m_env.hosts.removeOne(node);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete node;
}

void TstTerminalBox::createTerminalRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("unknown name") << QStringLiteral("Nobody") << 11 << QStringList();
    QTest::newRow("no key")
        << QStringLiteral("Alpha") << -1
        << QStringList(QStringLiteral(
               "M [TerminalBox::createTerminal()] Engine not defined for single node terminal"));
    QTest::newRow("no engine") << QStringLiteral("Alpha") << 99
                               << QStringList(QStringLiteral(
                                      "M [TerminalBox::createTerminal()] Can't get engine by key '99'"));
    QTest::newRow("clone fails")
        << QStringLiteral("Broken") << 11
        << QStringList({QStringLiteral("E [TerminalBox::cloneTerminal]: Can't clone terminal"),
                        QStringLiteral("M [TerminalBox::createTerminal()] Can't get terminal "
                                       "'Broken'")});
}

void TstTerminalBox::createTerminalRefusals()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(QStringList, lines);
    loadStandard();
    Console console;
    QVERIFY(!m_pBox->createTerminal(name, key, &console));
    QCOMPARE(m_env.log->lines, lines);
    QCOMPARE(m_pBox->instanceCount(), 0);
    QCOMPARE(console.terminalsCount(), 0);
}

void TstTerminalBox::createTerminalWithMultiNodeName()
{
    loadStandard();
    Console console;
    ITerminal* terminal = m_pBox->createTerminal(QStringLiteral("Boxy"), -1, &console);
    QVERIFY(terminal);
    QVERIFY(!terminal->getEngine());
    QCOMPARE(initCountOf(terminal), 1);
    QCOMPARE(console.findTerminal(QStringLiteral("Boxy"), 42), terminal);
    // Cloned without parent, the widget now lives in the console's tab.
    QVERIFY(console.isAncestorOf(terminal->asQWidget()));
}

void TstTerminalBox::createMultiTerminalSetsTheFileBeforeInit_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("multi-node") << QStringLiteral("Boxy");
    QTest::newRow("single-node name") << QStringLiteral("Alpha");
}

void TstTerminalBox::createMultiTerminalSetsTheFileBeforeInit()
{
    QFETCH(QString, name);
    loadStandard();
    Console console;
    ITerminal* terminal = m_pBox->createMultiTerminal(name, &console, QStringLiteral("box.xml"));
    QVERIFY(terminal);
    QCOMPARE(terminal->m_sArgument, QStringLiteral("box.xml"));
    QCOMPARE(objectOf(terminal)->property("fileAtInit").toString(), QStringLiteral("box.xml"));
    QVERIFY(!objectOf(terminal)->property("engineAtInit").toBool());
    QVERIFY(!terminal->getEngine());
    QVERIFY(console.isAncestorOf(terminal->asQWidget()));

    QVERIFY(!m_pBox->createMultiTerminal(QStringLiteral("Broken"), &console, QStringLiteral("box.xml")));
    QVERIFY(m_env.log->lines.contains(
        QStringLiteral("M [TerminalBox::createTerminal()] Can't get terminal 'Broken'")));
    QCOMPARE(console.terminalsCount(), 1);
}

void TstTerminalBox::routingOfTheFixedCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("deployed");
    QTest::addColumn<int>("closing");
    QTest::newRow("0 opens") << 0 << 11 << 1 << 0 << 0;
    QTest::newRow("1 deploys") << 1 << 11 << 0 << 1 << 0;
    QTest::newRow("2 closing") << 2 << 11 << 0 << 0 << 1;
    QTest::newRow("2 closing multi-node") << 2 << -1 << 0 << 0 << 1;
    QTest::newRow("3 dropped") << 3 << 11 << 0 << 0 << 0;
    QTest::newRow("500 dropped") << 500 << 11 << 0 << 0 << 0;
    QTest::newRow("999 dropped") << 999 << 11 << 0 << 0 << 0;
    QTest::newRow("negative dropped") << -7 << 11 << 0 << 0 << 0;
}

void TstTerminalBox::routingOfTheFixedCodes()
{
    QFETCH(int, code);
    QFETCH(int, key);
    QFETCH(int, opened);
    QFETCH(int, deployed);
    QFETCH(int, closing);
    loadStandard();
    QSignalSpy openSpy(m_pBox, &TerminalBox::signalOpenTerminal);
    QSignalSpy deploySpy(m_pBox, &TerminalBox::signalDeployHost);
    QSignalSpy closeSpy(m_pBox, &TerminalBox::signalTerminalIsAboutToClose);

    m_pBox->slotMessage(QStringLiteral("Beta"), key, 5, code, QStringLiteral("text"));

    QCOMPARE(openSpy.size(), opened);
    QCOMPARE(deploySpy.size(), deployed);
    QCOMPARE(closeSpy.size(), closing);
    if (opened) {
        const QList<QVariant> args = openSpy.at(0);
        QCOMPARE(args.at(0).toString(), QStringLiteral("Beta"));
        QCOMPARE(args.at(1).toInt(), key);
        QCOMPARE(args.at(2).toInt(), 5);
        QCOMPARE(args.at(3).toString(), QStringLiteral("text"));
    }
    if (deployed)
        QCOMPARE(deploySpy.at(0).at(0).toInt(), key);
    if (closing) {
        QCOMPARE(closeSpy.at(0).at(0).toInt(), key);
        QCOMPARE(closeSpy.at(0).at(1).toInt(), 5);
    }

    QStringList lines = {
        QStringLiteral("D%1 code: %2; to: (%3)::Beta; from: 5, msg: text").arg(m_iGroup).arg(code).arg(key)};
    if (code == 2)
        lines << QStringLiteral("D%1 Engine with key '%2'. Terminal 5 is about to close")
                     .arg(m_iGroup)
                     .arg(key);
    QCOMPARE(m_env.log->lines, lines);
}

void TstTerminalBox::routingKeepsPercentSignsInTheDebugLine()
{
    loadStandard();
    m_pBox->slotMessage(QStringLiteral("T%4"), 1, 2, 500, QStringLiteral("100%5 done"));
    QCOMPARE(
        m_env.log->lines,
        QStringList(QStringLiteral("D%1 code: 500; to: (1)::T%4; from: 2, msg: 100%5 done").arg(m_iGroup)));
}

void TstTerminalBox::codesFrom1000ReachTheTerminalOfThatNameAndHost()
{
    loadStandard();
    Console console;
    ITerminal* alpha11 = m_pBox->createTerminal(QStringLiteral("Alpha"), 11, &console);
    ITerminal* alpha12 = m_pBox->createTerminal(QStringLiteral("Alpha"), 12, &console);
    ITerminal* alpha12b = m_pBox->createTerminal(QStringLiteral("Alpha"), 12, &console);
    ITerminal* boxy = m_pBox->createMultiTerminal(QStringLiteral("Boxy"), &console, QStringLiteral("b.xml"));
    QVERIFY(alpha11 && alpha12 && alpha12b && boxy);

    alpha11->m_pMessager->sendMessage(QStringLiteral("Alpha"), 12, 1000, QStringLiteral("hello"));
    QCOMPARE(messagesOf(alpha12), QStringList(QStringLiteral("0|1000|hello")));
    QVERIFY(messagesOf(alpha12b).isEmpty()); // the first match in index order only
    QVERIFY(messagesOf(alpha11).isEmpty());

    // Other hosts, multi-node terminals and names nobody has: dropped without a further line.
    m_env.log->lines.clear();
    alpha12->m_pMessager->sendMessage(QStringLiteral("Alpha"), 13, 1001, QStringLiteral("x"));
    alpha12->m_pMessager->sendMessage(QStringLiteral("Boxy"), -1, 1002, QStringLiteral("x"));
    alpha12->m_pMessager->sendMessage(QStringLiteral("Beta"), 11, 1003, QStringLiteral("x"));
    QCOMPARE(m_env.log->lines.size(), 3);
    QVERIFY(messagesOf(boxy).isEmpty());
    QCOMPARE(messagesOf(alpha11).size(), 0);
    QCOMPARE(messagesOf(alpha12).size(), 1);

    // A receiver may answer from within its handler.
    m_pBox->slotMessage(QStringLiteral("Alpha"), 11, 1, 4000, QStringLiteral("ping"));
    QCOMPARE(messagesOf(alpha11), QStringList(QStringLiteral("1|4000|ping")));
}

void TstTerminalBox::backMessages()
{
    loadStandard();
    Console console;
    ITerminal* first = m_pBox->createTerminal(QStringLiteral("Alpha"), 11, &console);
    ITerminal* multi = m_pBox->createMultiTerminal(QStringLiteral("Boxy"), &console, QStringLiteral("b.xml"));
    QVERIFY(first && multi);

    m_pBox->slotBackMessage(1, 0, 7, QStringLiteral("any code"));
    QCOMPARE(messagesOf(multi), QStringList(QStringLiteral("0|7|any code")));
    QVERIFY(m_env.log->lines.isEmpty()); // no debug line for back messages

    m_pBox->slotBackMessage(2, 0, 7, QString());
    m_pBox->slotBackMessage(-1, 0, 7, QString());
    QCOMPARE(m_env.log->lines,
             QStringList({QStringLiteral("E [TerminalBox::slotBackMessage()] Invalid terminal index: 2"),
                          QStringLiteral("E [TerminalBox::slotBackMessage()] Invalid terminal index: -1")}));
}

void TstTerminalBox::indicesAfterClosing()
{
    loadStandard();
    Console console;
    ITerminal* t0 = m_pBox->createTerminal(QStringLiteral("Alpha"), 11, &console);
    ITerminal* t1 = m_pBox->createTerminal(QStringLiteral("Beta"), 12, &console);
    ITerminal* t2 = m_pBox->createTerminal(QStringLiteral("Gamma"), 12, &console);
    QVERIFY(t0 && t1 && t2);
    QSignalSpy closeSpy(m_pBox, &TerminalBox::signalTerminalIsAboutToClose);

    QVERIFY(console.closeTerminal(QStringLiteral("Beta"), QStringLiteral("10.0.0.12")));
    QCOMPARE(closeSpy.size(), 1);
    QCOMPARE(closeSpy.at(0).at(0).toInt(), 12);
    QCOMPARE(closeSpy.at(0).at(1).toInt(), 1);
    QVERIFY(!m_pBox->instanceAt(1));

    ITerminal* t3 = m_pBox->createTerminal(QStringLiteral("Beta"), 12, &console);
    QVERIFY(t3);
    QCOMPARE(t3->m_iTerminalIndex, 3);
    QCOMPARE(m_pBox->instanceCount(), 4);

    // The empty entry receives nothing by either route, and is no invalid index either.
    m_env.log->lines.clear();
    m_pBox->slotBackMessage(1, 0, 1000, QStringLiteral("lost"));
    QVERIFY(m_env.log->lines.isEmpty());
    m_pBox->slotMessage(QStringLiteral("Beta"), 12, 0, 1000, QStringLiteral("to the new one"));
    QCOMPARE(messagesOf(t3), QStringList(QStringLiteral("0|1000|to the new one")));

    // An instance destroyed by any other route counts as empty as well.
    delete objectOf(t2);
    QVERIFY(!m_pBox->instanceAt(2));
    m_pBox->slotBackMessage(2, 0, 1000, QStringLiteral("lost"));
    QCOMPARE(console.terminalsCount(), 2);
}

QTEST_MAIN(TstTerminalBox)
#include "tst_terminalbox.moc"
