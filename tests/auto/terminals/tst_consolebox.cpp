#include "console.h"
#include "consolebox.h"
#include "terminalbox.h"
#include "terminalenv.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class TstConsoleBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The first test: the console counter is process-wide.
    void consoleNamesCountFromZero();

    void createdConsolesAreAnnouncedWithTheirName();
    void getConsole();
    void findConsoleSeesSubWindowsOnly();
    void sameNameFindsTheFirstAndClosesAll();
    void withoutMdiAreaNothingWorks();
    void findTerminalAcrossConsoles();

    void appendShowsTabsAndKeepsTheFirstCurrent();
    void terminalWithoutWidgetHasNoTab();
    void findAndActivateTerminal();
    void closeTerminal();
    void closeMultiNodeTerminalByNameAlone();
    void terminalDestroyedElsewhereLeavesTheList();

private:
    Console* addConsole(const QString& name);
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TerminalEnv m_env;
    TerminalBox* m_pTerminals = nullptr;
    QMdiArea* m_pArea = nullptr;
    ConsoleBox* m_pConsoles = nullptr;
};

void TstConsoleBox::consoleNamesCountFromZero()
{
    QMdiArea area;
    ConsoleBox box(nullptr, &area);
    std::unique_ptr<Console> first(box.createConsole());
    std::unique_ptr<Console> named(box.createConsole(QStringLiteral("mine")));
    std::unique_ptr<Console> third(box.createConsole());
    Console direct;
    QCOMPARE(first->name(), QStringLiteral("Console_0"));
    QCOMPARE(named->name(), QStringLiteral("mine")); // it still takes number 1
    QCOMPARE(third->name(), QStringLiteral("Console_2"));
    QCOMPARE(direct.name(), QStringLiteral("Console_3"));
    direct.setName(QStringLiteral("renamed"));
    Console next;
    QCOMPARE(next.name(), QStringLiteral("Console_4"));
    QCOMPARE(first->parentWidget(), &area);
}

void TstConsoleBox::initTestCase()
{
    QVERIFY(m_env.setUp());
    QVERIFY(m_env.addStandardPlugins());
    m_env.addHost(11, QStringLiteral("10.0.0.11"));
    m_env.addHost(12, QStringLiteral("10.0.0.12"));
    m_pTerminals = new TerminalBox(m_env.caps);
    m_pTerminals->loadPlugins();
    QCOMPARE(m_pTerminals->getPrototypeList().size(), 6);
}

void TstConsoleBox::cleanupTestCase()
{
    delete m_pTerminals;
    m_env.tearDown();
}

void TstConsoleBox::init()
{
    m_pArea = new QMdiArea;
    m_pConsoles = new ConsoleBox(m_pTerminals, m_pArea);
    m_env.log->lines.clear();
}

void TstConsoleBox::cleanup()
{
    delete m_pArea;
    m_pArea = nullptr;
    m_pConsoles = nullptr;
    flushDeletes();
}

Console* TstConsoleBox::addConsole(const QString& name)
{
    Console* console = m_pConsoles->createConsole(name);
    m_pArea->addSubWindow(console)->setWindowTitle(console->name());
    console->show();
    return console;
}

void TstConsoleBox::createdConsolesAreAnnouncedWithTheirName()
{
    QStringList names;
    connect(m_pConsoles, &ConsoleBox::signalConsoleCreated, this,
            [&names](Console* console) { names << console->name(); });
    Console* named = m_pConsoles->createConsole(QStringLiteral("host : 10.0.0.11"));
    Console* counted = m_pConsoles->createConsole();
    QCOMPARE(names, QStringList({QStringLiteral("host : 10.0.0.11"), counted->name()}));
    QVERIFY(counted->name().startsWith(QStringLiteral("Console_")));
    QCOMPARE(named->parentWidget(), m_pArea);
}

void TstConsoleBox::getConsole()
{
    Console* existing = addConsole(QStringLiteral("there"));

    QCOMPARE(m_pConsoles->getConsole(QStringLiteral("there")), existing);
    QCOMPARE(m_pConsoles->getConsole(QStringLiteral("there"), QStringLiteral("unused")), existing);

    QSignalSpy created(m_pConsoles, &ConsoleBox::signalConsoleCreated);
    Console* fresh = m_pConsoles->getConsole(QString());
    QVERIFY(fresh && fresh != existing);
    QVERIFY(fresh->name().startsWith(QStringLiteral("Console_")));
    Console* freshNamed = m_pConsoles->getConsole(QString(), QStringLiteral("Alpha : 10.0.0.11"));
    QVERIFY(freshNamed);
    QCOMPARE(freshNamed->name(), QStringLiteral("Alpha : 10.0.0.11"));
    QCOMPARE(created.size(), 2);
    QVERIFY(m_env.log->lines.isEmpty());

    QVERIFY(!m_pConsoles->getConsole(QStringLiteral("nope")));
    QVERIFY(!m_pConsoles->getConsole(QStringLiteral("nope"), QStringLiteral("x")));
    QCOMPARE(m_env.log->lines, QStringList({QStringLiteral("M Can't find/create console 'nope'"),
                                            QStringLiteral("M Can't find/create console")}));
}

void TstConsoleBox::findConsoleSeesSubWindowsOnly()
{
    Console* console = m_pConsoles->createConsole(QStringLiteral("pending"));
    QVERIFY(!m_pConsoles->findConsole(QStringLiteral("pending")));
    m_pArea->addSubWindow(console);
    QCOMPARE(m_pConsoles->findConsole(QStringLiteral("pending")), console);

    // A plain widget in a sub-window is no console.
    m_pArea->addSubWindow(new QWidget)->setObjectName(QStringLiteral("pending"));
    QCOMPARE(m_pConsoles->findConsole(QStringLiteral("pending")), console);
}

void TstConsoleBox::sameNameFindsTheFirstAndClosesAll()
{
    Console* first = addConsole(QStringLiteral("twin"));
    Console* other = addConsole(QStringLiteral("other"));
    Console* second = addConsole(QStringLiteral("twin"));
    QCOMPARE(m_pConsoles->findConsole(QStringLiteral("twin")), first);

    QPointer<Console> firstGuard(first), secondGuard(second), otherGuard(other);
    m_pConsoles->closeConsole(QStringLiteral("twin"));
    // Gone from the sub-windows at once, destroyed from the event loop.
    QVERIFY(!m_pConsoles->findConsole(QStringLiteral("twin")));
    QCOMPARE(m_pArea->subWindowList().size(), 1);
    flushDeletes();
    QVERIFY(firstGuard.isNull());
    QVERIFY(secondGuard.isNull());
    QVERIFY(!otherGuard.isNull());
    QCOMPARE(m_pConsoles->findConsole(QStringLiteral("other")), other);
}

void TstConsoleBox::withoutMdiAreaNothingWorks()
{
    QObject plainParent;
    ConsoleBox box(m_pTerminals, &plainParent);
    QSignalSpy created(&box, &ConsoleBox::signalConsoleCreated);
    QVERIFY(!box.mdiArea());
    QVERIFY(!box.createConsole());
    QVERIFY(!box.createConsole(QStringLiteral("x")));
    QVERIFY(!box.findConsole(QStringLiteral("x")));
    QVERIFY(!box.getConsole(QString()));
    QVERIFY(!box.findTerminal(QStringLiteral("Alpha"), 11, QString()));
    box.closeConsole(QStringLiteral("x"));
    QCOMPARE(created.size(), 0);
    QCOMPARE(m_env.log->lines, QStringList(QStringLiteral("M Can't find/create console ''")));
}

void TstConsoleBox::findTerminalAcrossConsoles()
{
    Console* hostConsole = addConsole(QStringLiteral("hosts"));
    Console* boxConsole = addConsole(QStringLiteral("box"));
    Console* pending = m_pConsoles->createConsole(QStringLiteral("pending"));
    ITerminal* alpha12 = m_pTerminals->createTerminal(QStringLiteral("Alpha"), 12, hostConsole);
    ITerminal* boxy =
        m_pTerminals->createMultiTerminal(QStringLiteral("Boxy"), boxConsole, QStringLiteral("a.xml"));
    ITerminal* hidden = m_pTerminals->createTerminal(QStringLiteral("Beta"), 11, pending);
    QVERIFY(alpha12 && boxy && hidden);

    QCOMPARE(m_pConsoles->findTerminal(QStringLiteral("Alpha"), 12, QString()), alpha12);
    QVERIFY(!m_pConsoles->findTerminal(QStringLiteral("Alpha"), 11, QString()));
    QVERIFY(!m_pConsoles->findTerminal(QStringLiteral("Alpha"), 12, QStringLiteral("a.xml")));
    // Multi-node terminals match by name and file, whatever key is given.
    QCOMPARE(m_pConsoles->findTerminal(QStringLiteral("Boxy"), -1, QStringLiteral("a.xml")), boxy);
    QCOMPARE(m_pConsoles->findTerminal(QStringLiteral("Boxy"), 77, QStringLiteral("a.xml")), boxy);
    QVERIFY(!m_pConsoles->findTerminal(QStringLiteral("Boxy"), -1, QStringLiteral("b.xml")));
    // A console that is no sub-window yet is not searched.
    QVERIFY(!m_pConsoles->findTerminal(QStringLiteral("Beta"), 11, QString()));
}

void TstConsoleBox::appendShowsTabsAndKeepsTheFirstCurrent()
{
    Console* console = addConsole(QStringLiteral("tabs"));
    QSignalSpy appended(console, &Console::signalTerminalAppended);
    ITerminal* first = m_pTerminals->createTerminal(QStringLiteral("Beta"), 11, console);
    ITerminal* second = m_pTerminals->createTerminal(QStringLiteral("Alpha"), 11, console);
    QVERIFY(first && second);

    QTabWidget* tabs = console->tabWidget();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Beta"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Alpha"));
    QCOMPARE(tabs->currentIndex(), 0);
    QScrollArea* page = qobject_cast<QScrollArea*>(tabs->widget(1));
    QVERIFY(page);
    QVERIFY(page->widgetResizable());
    QCOMPARE(page->widget(), second->asQWidget());
    QCOMPARE(console->getTerminalList(), QList<ITerminal*>({first, second}));
    QCOMPARE(appended.size(), 2);
    QCOMPARE(appended.at(1).at(1).toString(), QStringLiteral("10.0.0.11"));

    // A terminal without an engine reports an empty host.
    QVERIFY(m_pTerminals->createMultiTerminal(QStringLiteral("Boxy"), console, QStringLiteral("c.xml")));
    QCOMPARE(appended.size(), 3);
    QCOMPARE(appended.at(2).at(0).toString(), QStringLiteral("Boxy"));
    QVERIFY(appended.at(2).at(1).toString().isEmpty());
}

void TstConsoleBox::terminalWithoutWidgetHasNoTab()
{
    Console* console = addConsole(QStringLiteral("bare"));
    QSignalSpy appended(console, &Console::signalTerminalAppended);
    ITerminal* bare = m_pTerminals->createTerminal(QStringLiteral("Bare"), 11, console);
    ITerminal* kept = m_pTerminals->createTerminal(QStringLiteral("Bare"), 12, console);
    QVERIFY(bare && kept);
    QPointer<QObject> guard(objectOf(bare)), keptGuard(objectOf(kept));
    QSignalSpy closing(m_pTerminals, &TerminalBox::signalTerminalIsAboutToClose);
    QCOMPARE(initCountOf(bare), 1);
    QCOMPARE(console->terminalsCount(), 2);
    QCOMPARE(console->tabWidget()->count(), 0);
    QCOMPARE(appended.size(), 0);
    QCOMPARE(m_env.log->lines.count(QStringLiteral("E Can't get terminal 'Bare' as QWidget")), 2);
    // Closing it takes it off the list and destroys it, with its closing notice.
    QVERIFY(console->closeTerminal(QStringLiteral("Bare"), QStringLiteral("10.0.0.11")));
    QVERIFY(guard.isNull());
    QCOMPARE(console->terminalsCount(), 1);
    QCOMPARE(closing.size(), 1);
    QCOMPARE(closing.at(0).at(0).toInt(), 11);
    // The console is its only owner: it goes with the console.
    delete console->parentWidget();
    QVERIFY(keptGuard.isNull());
    QCOMPARE(closing.size(), 2);
}

void TstConsoleBox::findAndActivateTerminal()
{
    Console* console = addConsole(QStringLiteral("find"));
    ITerminal* a11 = m_pTerminals->createTerminal(QStringLiteral("Alpha"), 11, console);
    ITerminal* a12 = m_pTerminals->createTerminal(QStringLiteral("Alpha"), 12, console);
    ITerminal* boxy =
        m_pTerminals->createMultiTerminal(QStringLiteral("Boxy"), console, QStringLiteral("a.xml"));
    QVERIFY(a11 && a12 && boxy);

    QCOMPARE(console->findTerminal(QStringLiteral("Alpha"), 12), a12);
    QCOMPARE(console->findTerminal(QStringLiteral("Alpha"), 11), a11);
    QVERIFY(!console->findTerminal(QStringLiteral("Alpha"), 13));
    QCOMPARE(console->findTerminal(QStringLiteral("Boxy"), 99), boxy);

    console->activateTerminal(QStringLiteral("Alpha"), 12);
    QCOMPARE(console->tabWidget()->currentIndex(), 1);
    console->activateTerminal(QStringLiteral("Boxy"), -1);
    QCOMPARE(console->tabWidget()->currentIndex(), 2);
    console->activateTerminal(QStringLiteral("Gamma"), 11);
    QCOMPARE(console->tabWidget()->currentIndex(), 2);
}

void TstConsoleBox::closeTerminal()
{
    Console* console = addConsole(QStringLiteral("close"));
    ITerminal* a11 = m_pTerminals->createTerminal(QStringLiteral("Alpha"), 11, console);
    ITerminal* a12 = m_pTerminals->createTerminal(QStringLiteral("Alpha"), 12, console);
    QVERIFY(a11 && a12);
    QPointer<QObject> g11(objectOf(a11)), g12(objectOf(a12));
    const int index12 = a12->m_iTerminalIndex;
    QSignalSpy closing(m_pTerminals, &TerminalBox::signalTerminalIsAboutToClose);

    QVERIFY(!console->closeTerminal(QStringLiteral("Alpha"), QStringLiteral("10.9.9.9")));
    QVERIFY(!console->closeTerminal(QStringLiteral("Beta"), QStringLiteral("10.0.0.11")));
    QCOMPARE(console->terminalsCount(), 2);
    QCOMPARE(console->tabWidget()->count(), 2);
    QCOMPARE(closing.size(), 0);

    QVERIFY(console->closeTerminal(QStringLiteral("Alpha"), QStringLiteral("10.0.0.12")));
    QVERIFY(g12.isNull());
    QVERIFY(!g11.isNull());
    QCOMPARE(console->terminalsCount(), 1);
    QCOMPARE(console->tabWidget()->count(), 1);
    QCOMPARE(console->tabWidget()->tabText(0), QStringLiteral("Alpha"));
    QCOMPARE(closing.size(), 1);
    QCOMPARE(closing.at(0).at(0).toInt(), 12);
    QCOMPARE(closing.at(0).at(1).toInt(), index12);
    // The emptied page went with the tab.
    QCOMPARE(console->findChildren<QScrollArea*>().size(), 1);
}

void TstConsoleBox::closeMultiNodeTerminalByNameAlone()
{
    Console* console = addConsole(QStringLiteral("multi"));
    ITerminal* boxy =
        m_pTerminals->createMultiTerminal(QStringLiteral("Boxy"), console, QStringLiteral("a.xml"));
    QVERIFY(boxy);
    QPointer<QObject> guard(objectOf(boxy));
    QVERIFY(console->closeTerminal(QStringLiteral("Boxy"), QStringLiteral("whatever")));
    QVERIFY(guard.isNull());
    QCOMPARE(console->terminalsCount(), 0);
}

void TstConsoleBox::terminalDestroyedElsewhereLeavesTheList()
{
    Console* console = addConsole(QStringLiteral("elsewhere"));
    ITerminal* alpha = m_pTerminals->createTerminal(QStringLiteral("Alpha"), 11, console);
    ITerminal* beta = m_pTerminals->createTerminal(QStringLiteral("Beta"), 11, console);
    QVERIFY(alpha && beta);
    delete objectOf(alpha);
    QCOMPARE(console->terminalsCount(), 1);
    QCOMPARE(console->getTerminalList(), QList<ITerminal*>({beta}));
    QVERIFY(!console->findTerminal(QStringLiteral("Alpha"), 11));
    QVERIFY(!m_pConsoles->findTerminal(QStringLiteral("Alpha"), 11, QString()));
    QVERIFY(!console->closeTerminal(QStringLiteral("Alpha"), QStringLiteral("10.0.0.11")));
}

QTEST_MAIN(TstConsoleBox)
#include "tst_consolebox.moc"
