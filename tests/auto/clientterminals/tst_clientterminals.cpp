#include "application.h"
#include "clienttranslators.h"
#include "console.h"
#include "consolebox.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "hostgraph.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "iterminal.h"
#include "logwindow.h"
#include "mainwindow.h"
#include "nodeattr.h"
#include "share.h"
#include "simhost.h"
#include "terminalbox.h"
#include "terminalmanager.h"
#include "usercapabilities.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTcpServer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

// The client as it starts in single-host mode, with the built terminal plug-ins, against the node
// simulator: every terminal the terminal creator offers is opened for the host, the engine runs,
// the console tabs are switched, the terminals are closed one by one and the client quits.
// The run of each node is recorded first; each terminal is then judged in its own row.
//
// VEXO_CLIENTTERMINALS_SCREENS=<folder> saves a picture of the window per terminal tab
// (<node>_<plug-in>.png for the start-up console, <node>_creator_<plug-in>.png for the one the
// creator made), for looking at the pages under a real display.

namespace
{
const char kSimHostName[] = "simulator";

// A value the node serves from its sample classes, as the terminal's page shows it; any one found
// on the page shows that a reading reached it. A terminal without needles has no page of node
// values of its own (the tests terminal shows results of tests it runs).
struct Probe {
    const char* plugin; // the plug-in's folder under bin/plugins
    const char* needs;  // the class of the devices the value comes from
    QStringList needles;
    // What the user does first to bring the values into view, if anything.
    std::function<void(QWidget*)> prepare;
};

// Picks the item of the page's tree that reads `text`.
std::function<void(QWidget*)> selectTreeItem(const QString& text)
{
    return [text](QWidget* page) {
        for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
            const QList<QTreeWidgetItem*> items =
                tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
            if (!items.isEmpty() && !items.first()->isHidden())
                tree->setCurrentItem(items.first());
        }
    };
}

// Picks the board of the given number in the page's board box (the one with a line per board).
std::function<void(QWidget*)> selectBoard(int number, int boards)
{
    return [number, boards](QWidget* page) {
        for (QComboBox* combo : page->findChildren<QComboBox*>())
            if (combo->count() == boards)
                combo->setCurrentIndex(number);
    };
}

// What main() does with the command line of scripts/run.sh, up to the main window (not shown);
// null when the command line is not taken for single-host mode.
MainWindow* startSingleHost(const QString& node, quint16 port, const QString& appDir)
{
    const QString bin = QStringLiteral(VEXO_BIN_DIR);
    if (!share::parseCommandLine(
            {QStringLiteral("vexo-client"), QStringLiteral("-s"), QStringLiteral("127.0.0.1"), QStringLiteral("-cpt"),
             QLatin1String(kSimHostName), QStringLiteral("-type"), node, QStringLiteral("-pt"), QString::number(port),
             QStringLiteral("-user"), QStringLiteral("admin"), QStringLiteral("--noping"),
             QStringLiteral("--resdir=") + bin, QStringLiteral("--plugdir=") + bin},
            appDir))
        return nullptr;
    share::global_init();
    auto* app = static_cast<Application*>(qApp);
    app->createKernelSingletons();
    share::isSingleMode =
        Application::isSingleHostRequest(share::hostUrl, share::hostName, share::hostType, share::hostTypeDb);
    if (!share::isSingleMode)
        return nullptr;
    share::hostGraph = new HostGraph(app);
    return new MainWindow;
}

const QList<Probe>& probes()
{
    static const QList<Probe> list{
        // mac0 of the system board.
        {"vexo_board_plugin", "board", {QStringLiteral("00:1A:7E:00:10:01")}, {}},
        // The address of the interface shown first: one of eth0..eth3 of the access node, or the
        // TDM-over-IP board's.
        {"vexo_network_plugin",
         "net_iface",
         {QStringLiteral("192.168.1.10/24"), QStringLiteral("192.168.1.11/24"), QStringLiteral("192.168.1.12/24"),
          QStringLiteral("192.168.1.13/24")},
         {}},
        // Firmware of the AU board's system board; the node's AU board is board 3.
        {"vexo_zorau_plugin",
         "zor_au_port_ak",
         {QStringLiteral("1.2.3"), QStringLiteral("2012-03-05")},
         selectBoard(3, 16)},
        // Constants are read on a click; the leakage on line 4 reaches the accident log at once.
        {"vexo_dolk_plugin", "dolk", {QStringLiteral("Утечка"), QStringLiteral("Leakage")}, {}},
        // Line coding and the PLL source, asked for once the board's version is known.
        {"vexo_tdmip_plugin", "tdmip_board", {QStringLiteral("HDB3"), QStringLiteral("PCM30_1")}, {}},
        {"vexo_tdmip_tests_plugin", "tdmip_tdm", {}, {}},
        // A page fills from the cache when its item is chosen: the ATM interface with a description.
        {"vexo_vmt_plugin",
         "vmt_iface_atm",
         {QStringLiteral("subscriber line")},
         selectTreeItem(QStringLiteral("ATM3"))},
        // The name of VLAN 1.
        {"vexo_bcm56x_plugin", "switch_VLAN_static_table", {QStringLiteral("default")}, {}},
        // The last port's own name: each port of the node is named apart.
        {"vexo_bcm56x_ifaces_plugin", "eth_iface_table", {QStringLiteral("ge28")}, {}},
    };
    return list;
}

const Probe* probeOf(const QString& plugin)
{
    for (const Probe& probe : probes())
        if (plugin == QLatin1String(probe.plugin))
            return &probe;
    return nullptr;
}

// The plug-in folder behind a terminal, found by the class of its prototype: clones carry no
// path, and a clone's name may differ from its prototype's.
TerminalBox* g_terminalBox = nullptr;

QString pluginOf(const ITerminal* terminal)
{
    const QObject* object = dynamic_cast<const QObject*>(terminal);
    if (!g_terminalBox || !object)
        return QString();
    for (const ITerminal* prototype : g_terminalBox->getPrototypeList()) {
        const QObject* other = dynamic_cast<const QObject*>(prototype);
        if (other && qstrcmp(other->metaObject()->className(), object->metaObject()->className()) == 0)
            return QFileInfo(prototype->m_sAbsolutePath).fileName();
    }
    return QString();
}

QString plainText(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

void addModelTexts(const QAbstractItemModel* model, const QModelIndex& parent, int depth, QStringList* out)
{
    const int rows = qMin(model->rowCount(parent), 400);
    const int columns = qMin(model->columnCount(parent), 80);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model->index(r, c, parent);
            const QString text = index.data(Qt::DisplayRole).toString().trimmed();
            if (!text.isEmpty())
                out->append(text);
            if (c == 0 && depth < 4 && model->hasChildren(index))
                addModelTexts(model, index, depth + 1, out);
        }
    }
}

// The texts a user reads on a page: edits, labels, combo boxes, spin boxes, text views and the
// cells of item views.
QStringList shownTexts(QWidget* root)
{
    QStringList out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : std::as_const(widgets)) {
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            text = edit->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            text = plainText(label->text());
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            text = combo->currentText();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            text = spin->text();
        else if (auto* textEdit = qobject_cast<QTextEdit*>(widget))
            text = textEdit->toPlainText().left(2000);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            text = plain->toPlainText().left(2000);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            addModelTexts(view->model(), view->rootIndex(), 0, &out);
        text = text.trimmed();
        if (!text.isEmpty())
            out.append(text);
    }
    return out;
}

bool isUndefined(const QString& text)
{
    return text.contains(QLatin1String("UNDEF"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("НЕОПРЕДЕЛ"), Qt::CaseInsensitive);
}

// The first shown text that is one of the needles or holds one, and is no "undefined" mark.
QString findValue(QWidget* page, const QStringList& needles)
{
    const QStringList texts = shownTexts(page);
    for (const QString& text : texts)
        for (const QString& needle : needles)
            if ((text == needle || text.contains(needle)) && !isUndefined(text))
                return text;
    return QString();
}

// Devices a node list names: "CLASS@TAG-BASETAG" or "CLASS@FROM..TO-BASETAG" per line.
int deviceCountOf(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    static const QRegularExpression line(QStringLiteral("^\\s*\\w+@(\\d+)(?:\\.\\.(\\d+))?-\\d+\\s*$"));
    int count = 0;
    while (!in.atEnd()) {
        const QString text = QString::fromUtf8(in.readLine());
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        const int from = m.captured(1).toInt();
        const int to = m.capturedLength(2) ? m.captured(2).toInt() : from;
        count += to - from + 1;
    }
    return count;
}

// Error lines of the client's log as they reach its log view (errors are the dark red ones).
class ErrorLines : public QObject
{
public:
    explicit ErrorLines(QTextEdit* view) : m_view(view)
    {
        scan(m_view->document()->begin(), m_view->document()->end());
        connect(m_view->document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
            QTextDocument* doc = m_view->document();
            const QTextBlock last = doc->findBlock(from + added);
            scan(doc->findBlock(from), last.isValid() ? last.next() : doc->end());
        });
    }

    QStringList lines;

private:
    void scan(QTextBlock block, const QTextBlock& end)
    {
        for (; block.isValid() && block != end; block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().foreground().color() != QColor(0xAA, 0, 0))
                    continue;
                const QString text = block.text();
                if (!m_seen.contains(text)) {
                    m_seen.insert(text);
                    lines.append(text);
                }
                break;
            }
        }
    }

    QTextEdit* m_view;
    QSet<QString> m_seen;
};

QStringList g_qtWarnings;
QtMessageHandler g_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_qtWarnings.append(text);
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}
} // namespace

class tst_ClientTerminals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clientRun_data();
    void clientRun();
    void cleanup();
    void terminal_data();
    void terminal();
    void singleHostSaysTheConnectionIsLost();
    void singleHostSaysTheConnectionFailed();

private:
    struct Seen {
        QString name; // as the terminal creator shows it
        bool opened = false;
        bool hasDevices = false; // the node has the devices its value comes from
        QString value;           // the value found on its page
        QString texts;           // what the page showed, when no value was found
        QString openLog;         // what the client logged when the creator did not open it
        QStringList problems;
        bool shown = false; // its page was run in a console
    };
    struct Run {
        bool done = false;
        QStringList offered;            // plug-in folders, in the creator's order
        QStringList autoDeployed;       // plug-in folders of the start-up console
        QHash<QString, Seen> terminals; // by plug-in folder
    };

    void tick(Engine* engine, int count);
    void saveScreens(const QString& node, MainWindow* window, Console* console);

    void runConsole(const QString& label, MainWindow* window, Console* console, Engine* engine, Run* run);
    void closeThroughCreator(TerminalManager* manager, Console* console, Engine* engine);

    QHash<QString, Run> m_runs; // by node
    // What a failed run leaves behind, taken down in cleanup().
    QPointer<MainWindow> m_window;
    QProcess m_simulator;
};

void tst_ClientTerminals::cleanup()
{
    delete m_window.data();
    g_terminalBox = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (share::engineBox)
        static_cast<Application*>(qApp)->deleteKernelSingletons();
    share::isSingleMode = false;
    if (m_simulator.state() != QProcess::NotRunning) {
        m_simulator.kill();
        m_simulator.waitForFinished(10000);
    }
}

void tst_ClientTerminals::initTestCase()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native protocol plug-in is not built");
    QVERIFY2(QDir(QStringLiteral(VEXO_BIN_DIR "/plugins")).exists(), "no terminal plug-ins are built");
    g_previousHandler = qInstallMessageHandler(recordMessage);
}

void tst_ClientTerminals::clientRun_data()
{
    QTest::addColumn<QString>("node");
    QTest::newRow("brix7") << QStringLiteral("brix7");
    QTest::newRow("tdmip") << QStringLiteral("tdmip");
}

// Engine ticks by hand, with the socket served in between.
void tst_ClientTerminals::tick(Engine* engine, int count)
{
    for (int i = 0; i < count && engine; ++i) {
        engine->tick();
        QTest::qWait(2);
    }
}

void tst_ClientTerminals::saveScreens(const QString& node, MainWindow* window, Console* console)
{
    const QString folder = qEnvironmentVariable("VEXO_CLIENTTERMINALS_SCREENS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(console->parentWidget()))
        sub->showMaximized();
    // At the window's first size (as wide as its tool bar needs), with the Network dock open and
    // closed.
    const QSize size = window->size();
    const QToolBar* bar = window->findChild<QToolBar*>(QStringLiteral("toolBar"));
    window->resize(qMax(1066, bar ? bar->sizeHint().width() + 4 : 0), 666);
    QDockWidget* dock = window->findChild<QDockWidget*>(QStringLiteral("netDockWidget"));
    const bool dockShown = dock && dock->isVisible();
    QTabWidget* tabs = console->tabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        auto* area = qobject_cast<QScrollArea*>(tabs->widget(i));
        QString plugin = QString::number(i);
        for (ITerminal* terminal : console->getTerminalList())
            if (area && terminal->asQWidget() == area->widget())
                plugin = pluginOf(terminal);
        for (const bool withDock : {true, false}) {
            if (dock)
                dock->setVisible(withDock);
            QTest::qWait(80);
            window->grab().save(
                QStringLiteral("%1/%2_%3_%4.png").arg(folder, node, plugin, withDock ? "dock" : "nodock"));
        }
    }
    if (dock)
        dock->setVisible(dockShown);
    window->resize(size);
}

// A few hundred ticks with the console's pages open, longer while a page still waits for its
// value; then through the tabs and back.
void tst_ClientTerminals::runConsole(const QString& label, MainWindow* window, Console* console,
                                     Engine* engine, Run* run)
{
    QPointer<Engine> alive = engine;
    for (ITerminal* terminal : console->getTerminalList()) {
        const Probe* probe = probeOf(pluginOf(terminal));
        if (probe && probe->prepare)
            probe->prepare(terminal->asQWidget());
    }
    auto valuesFound = [&] {
        bool all = true;
        for (ITerminal* terminal : console->getTerminalList()) {
            Seen& seen = run->terminals[pluginOf(terminal)];
            const Probe* probe = probeOf(pluginOf(terminal));
            if (!seen.value.isEmpty() || !seen.hasDevices || !probe || probe->needles.isEmpty())
                continue;
            seen.value = findValue(terminal->asQWidget(), probe->needles);
            all = all && !seen.value.isEmpty();
        }
        return all;
    };
    // Some pages ask for their values from timers of their own (a few seconds), which the host
    // cannot reach; the ticks go on until those have come or the limit.
    for (int round = 0; round < 250 && alive; ++round) {
        tick(alive, 20);
        if (valuesFound() && round >= 15)
            break;
    }
    for (ITerminal* terminal : console->getTerminalList()) {
        Seen& seen = run->terminals[pluginOf(terminal)];
        if (seen.value.isEmpty())
            seen.texts = shownTexts(terminal->asQWidget()).mid(0, 60).join(QLatin1String(" | "));
        seen.shown = true;
    }
    QTabWidget* tabs = console->tabWidget();
    for (int pass = 0; pass < 2 && alive; ++pass) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            tick(alive, 5);
        }
    }
    saveScreens(label, window, console);
}

// Each terminal deleted through the creator; the last one takes the console with it.
void tst_ClientTerminals::closeThroughCreator(TerminalManager* manager, Console* console, Engine* engine)
{
    QTreeWidget* consoleTree = manager->consoleTree();
    QPointer<Console> guard = console;
    for (int guardCount = 0; guard && guardCount < 50; ++guardCount) {
        QTreeWidgetItem* item = nullptr;
        for (int c = 0; c < consoleTree->topLevelItemCount() && !item; ++c)
            if (consoleTree->topLevelItem(c)->text(0) == guard->name() &&
                consoleTree->topLevelItem(c)->childCount())
                item = consoleTree->topLevelItem(c)->child(0);
        QVERIFY2(item, "the console's terminals are not listed in the creator");
        consoleTree->setCurrentItem(item);
        QVERIFY(manager->deleteButton()->isEnabled());
        manager->deleteButton()->click();
        tick(engine, 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY2(!guard, "the console stays after its last terminal");
}

void tst_ClientTerminals::clientRun()
{
    QFETCH(QString, node);
    const QString devicesFile = QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/%1.txt").arg(node);
    const int deviceCount = deviceCountOf(devicesFile);
    QVERIFY2(deviceCount > 0, qPrintable(devicesFile));

    quint16 port = 0;
    QString why;
    QVERIFY2(SimProcess::launch(m_simulator,
                                {QStringLiteral("--port=0"), QStringLiteral("--devices=") + devicesFile},
                                30000, &port, &why),
             qPrintable(why));

    // What main() does, with the command line of scripts/run.sh; the files the client writes go
    // to a folder of this run.
    QTemporaryDir appDir;
    auto* window = startSingleHost(node, port, appDir.path());
    QVERIFY(window);
    m_window = window;
    window->resize(1280, 800);
    window->show();
    UserCapabilities* capabilities = window->userCapabilities();
    const QString user = Application::userKeyForType(share::userType, capabilities);
    QVERIFY(!user.isEmpty() && capabilities->setCurrentUser(user));

    auto* logView =
        qobject_cast<LogWindow*>(window->findChild<QDockWidget*>(QStringLiteral("logDockWidget"))->widget());
    QVERIFY(logView);
    ErrorLines errors(logView->textView());
    g_qtWarnings.clear();

    Run& run = m_runs[node];
    TerminalBox* terminalBox = window->terminalBox();
    g_terminalBox = terminalBox;
    for (ITerminal* prototype : terminalBox->getPrototypeList())
        run.terminals[pluginOf(prototype)].name = prototype->getName();

    // The host's engine comes from the single-host start; its ticks are driven from here on.
    QTRY_VERIFY_WITH_TIMEOUT(share::engineBox->getEngine(-1), 30000);
    QPointer<Engine> engine = share::engineBox->getEngine(-1);
    engine->setTickInterval(0);
    QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(), 30000);
    for (int i = 0; i < 600 && engine->deviceDb()->deviceList().size() < deviceCount; ++i)
        tick(engine, 1);
    QVERIFY2(engine->deviceDb()->deviceList().size() >= deviceCount,
             qPrintable(QStringLiteral("%1 of %2 devices")
                            .arg(engine->deviceDb()->deviceList().size())
                            .arg(deviceCount)));
    QSet<QString> classes;
    for (Device* device : engine->deviceDb()->deviceList())
        classes.insert(device->className());

    // The start-up console holds the terminals the host type admits. Its pages are run and
    // read, then it is closed through the creator, which opens every terminal it offers anew.
    const QString startTitle = QLatin1String(kSimHostName) + QStringLiteral(" : 127.0.0.1");
    Console* startConsole = window->consoleBox()->findConsole(startTitle);
    HostType* hostType = share::hostTypeDb->findHostType(node);
    QVERIFY(hostType);
    QStringList admitted;
    for (ITerminal* prototype : terminalBox->getPrototypeList())
        if (prototype->m_iMultiNode == 0 && hostType->checkCompatibilityList(&prototype->getDevClassesList()))
            admitted << pluginOf(prototype);
    if (startConsole) {
        for (ITerminal* terminal : startConsole->getTerminalList()) {
            const QString plugin = pluginOf(terminal);
            run.autoDeployed << plugin;
            // A clone named otherwise than its prototype is lost to the creator and to messages.
            if (terminal->getName() != run.terminals[plugin].name)
                run.terminals[plugin].problems
                    << QStringLiteral("the open terminal is named '%1', its prototype '%2'")
                           .arg(terminal->getName(), run.terminals[plugin].name);
        }
    }
    std::sort(admitted.begin(), admitted.end());
    std::sort(run.autoDeployed.begin(), run.autoDeployed.end());
    QCOMPARE(run.autoDeployed, admitted);

    auto* manager = window->findChild<TerminalManager*>();
    QVERIFY(manager);
    QTreeWidget* terminalTree = manager->terminalTree();
    QTreeWidget* hostTree = manager->hostTree();
    QTreeWidget* consoleTree = manager->consoleTree();
    QCOMPARE(hostTree->topLevelItemCount(), 1);
    QCOMPARE(terminalTree->topLevelItemCount(), terminalBox->getPrototypeList().size());
    for (int i = 0; i < terminalTree->topLevelItemCount(); ++i) {
        ITerminal* prototype = terminalBox->findTerminalPrototype(terminalTree->topLevelItem(i)->text(0));
        QVERIFY(prototype);
        const QString plugin = pluginOf(prototype);
        const Probe* probe = probeOf(plugin);
        run.terminals[plugin].hasDevices = probe && classes.contains(QLatin1String(probe->needs));
    }

    if (startConsole) {
        runConsole(node, window, startConsole, engine, &run);
        QVERIFY(engine);
        closeThroughCreator(manager, startConsole, engine);
        QVERIFY(!window->consoleBox()->findConsole(startTitle));
    }

    // Every terminal the creator offers, for the host, into one console: the first into "New",
    // the others into the console that made.
    Console* console = nullptr;
    for (int i = 0; i < terminalTree->topLevelItemCount(); ++i) {
        const QString name = terminalTree->topLevelItem(i)->text(0);
        const QString plugin = pluginOf(terminalBox->findTerminalPrototype(name));
        run.offered << plugin;
        Seen& seen = run.terminals[plugin];

        terminalTree->setCurrentItem(terminalTree->topLevelItem(i));
        hostTree->setCurrentItem(hostTree->topLevelItem(0));
        QTreeWidgetItem* target = consoleTree->topLevelItem(0); // "New"
        if (console)
            for (int c = 0; c < consoleTree->topLevelItemCount(); ++c)
                if (consoleTree->topLevelItem(c)->text(0) == console->name())
                    target = consoleTree->topLevelItem(c);
        consoleTree->setCurrentItem(target);
        QVERIFY2(manager->createButton()->isEnabled(), qPrintable(name));
        const int logged = int(logView->textView()->document()->blockCount());
        const int before = console ? console->terminalsCount() : 0;
        manager->createButton()->click();
        tick(engine, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (!console) {
            const QList<QMdiSubWindow*> subs = window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
            for (QMdiSubWindow* sub : subs)
                if (auto* made = qobject_cast<Console*>(sub->widget()))
                    console = made;
        }
        const QList<ITerminal*> open = console ? console->getTerminalList() : QList<ITerminal*>();
        seen.opened = open.size() == before + 1 && pluginOf(open.last()) == plugin;
        if (seen.opened && open.last()->getName() != name)
            seen.problems << QStringLiteral("the creator opened it as '%1'").arg(open.last()->getName());
        if (!seen.opened) {
            QTextBlock block = logView->textView()->document()->findBlockByNumber(logged);
            for (; block.isValid(); block = block.next())
                seen.openLog += block.text() + QLatin1Char('\n');
        }
    }
    if (console) {
        QCOMPARE(console->tabWidget()->count(), console->terminalsCount());
        runConsole(node + QStringLiteral("_creator"), window, console, engine, &run);
        QVERIFY(engine);
        closeThroughCreator(manager, console, engine);
    }
    QVERIFY(window->mdiArea()->subWindowList().isEmpty());

    engine->disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(!engine->isConnected(), 10000);
    tick(engine, 5);

    // Quit as the menu does, then what main() and the application's end do.
    auto* quit = window->findChild<QAction*>(QStringLiteral("m_pactQuit"));
    QVERIFY(quit);
    quit->trigger();
    delete window;
    g_terminalBox = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    static_cast<Application*>(qApp)->deleteKernelSingletons();
    share::isSingleMode = false;
    m_simulator.kill();
    m_simulator.waitForFinished(10000);
    run.done = true;

    // Errors the run may log: a fresh profile has no stored action list yet.
    static const QList<QRegularExpression> expected{
        QRegularExpression(QStringLiteral("vexo_action_list\\.xml\\.ini")),
    };
    QStringList unexpected;
    for (const QString& line : std::as_const(errors.lines)) {
        bool known = false;
        for (const QRegularExpression& rx : expected)
            known = known || rx.match(line).hasMatch();
        if (!known)
            unexpected << line;
    }
    // Qt's own complaints about objects (failed connections, deletions at the wrong time) are
    // faults too; the platform's and the sound system's notes are not.
    for (const QString& warning : std::as_const(g_qtWarnings))
        if (warning.startsWith(QLatin1String("QObject")) || warning.startsWith(QLatin1String("QWidget")))
            unexpected << warning;
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
}

void tst_ClientTerminals::terminal_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("plugin");
    for (const char* node : {"brix7", "tdmip"})
        for (const Probe& probe : probes())
            QTest::addRow("%s/%s", node, probe.plugin)
                << QString::fromLatin1(node) << QString::fromLatin1(probe.plugin);
}

void tst_ClientTerminals::terminal()
{
    QFETCH(QString, node);
    QFETCH(QString, plugin);
    const Run run = m_runs.value(node);
    QVERIFY2(run.done, "the client run of this node failed");
    if (!run.terminals.contains(plugin))
        QSKIP("the plug-in is not built");
    const Seen seen = run.terminals.value(plugin);
    // Every fault of the terminal in one report.
    QStringList problems = seen.problems;
    if (!run.offered.contains(plugin))
        problems << QStringLiteral("the terminal creator does not offer it");
    if (!seen.opened)
        problems << QStringLiteral("the terminal creator did not open it; the log said: ") +
                        seen.openLog.trimmed();
    // A page that ran in a console, of a terminal with a page of node values and devices of its
    // classes on the node, shows one of them.
    const Probe* probe = probeOf(plugin);
    if (seen.shown && !probe)
        problems << QStringLiteral("no probe for this plug-in; the page showed: ") + seen.texts;
    else if (seen.shown && !probe->needles.isEmpty() && seen.hasDevices && seen.value.isEmpty())
        problems << QStringLiteral("no value from the node; the page showed: ") + seen.texts;
    QVERIFY2(problems.isEmpty(),
             qPrintable(seen.name + QStringLiteral(": ") + problems.join(QLatin1String("; "))));
}

namespace
{
// Whether the log window of the main window shows a line holding `text`, in the error colour.
bool redLineWith(MainWindow* window, const QString& text)
{
    for (LogWindow* log : window->findChildren<LogWindow*>())
        for (QTextBlock block = log->textView()->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(text) &&
                    it.fragment().charFormat().foreground().color() == QColor(0xAA, 0, 0))
                    return true;
    return false;
}

QLabel* connectionState(MainWindow* window)
{
    return window->statusBar()->findChild<QLabel*>(QStringLiteral("connectionState"));
}

// The pointer rests on the tool bar's first button, as the user's does on the way to it; the
// button's status tip shows in the status bar.
bool hoverToolButton(MainWindow* window)
{
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("toolBar"));
    QWidget* button = nullptr;
    QString tip;
    for (QAction* action : bar ? bar->actions() : QList<QAction*>()) {
        button = action->statusTip().isEmpty() ? nullptr : bar->widgetForAction(action);
        if (button && button->isVisible()) {
            tip = action->statusTip();
            break;
        }
        button = nullptr;
    }
    if (!button)
        return false;
    QTest::mouseMove(window, window->mapFromGlobal(window->statusBar()->mapToGlobal(QPoint(2, 2))));
    QTest::mouseMove(button);
    return QTest::qWaitFor([&] { return window->statusBar()->currentMessage() == tip; }, 5000);
}
} // namespace

// Single-host mode connects once. While the node answers the status bar says nothing; when the
// node goes away it says the connection is lost, and it goes on saying so after the node is back
// (nothing connects again, as the README has it), also after a status tip has come and gone.
void tst_ClientTerminals::singleHostSaysTheConnectionIsLost()
{
    const QString devicesFile = QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt");
    const QStringList simArgs{QStringLiteral("--devices=") + devicesFile};
    quint16 port = 0;
    QString why;
    QVERIFY2(SimProcess::launch(m_simulator, QStringList{QStringLiteral("--port=0")} + simArgs, 30000, &port, &why),
             qPrintable(why));
    QTemporaryDir appDir;
    auto* window = startSingleHost(QStringLiteral("brix7"), port, appDir.path());
    QVERIFY(window);
    m_window = window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QTRY_VERIFY_WITH_TIMEOUT(share::engineBox->getEngine(-1), 30000);
    QPointer<Engine> engine = share::engineBox->getEngine(-1);
    engine->setTickInterval(0);
    QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(), 30000);
    for (int i = 0; i < 200 && engine->deviceDb()->deviceList().isEmpty(); ++i)
        tick(engine, 1);
    QVERIFY(!engine->deviceDb()->deviceList().isEmpty());
    tick(engine, 20);
    QLabel* state = connectionState(window);
    QVERIFY(state);
    QVERIFY2(state->isHidden() && state->text().isEmpty(), qPrintable(state->text()));

    // The node restarts: its process ends, a new one listens on the same port.
    m_simulator.kill();
    m_simulator.waitForFinished(10000);
    QTRY_VERIFY_WITH_TIMEOUT(!engine->isConnected(), 10000);
    const QString lost = QStringLiteral("Соединение с 127.0.0.1 потеряно; в режиме одного узла соединение не "
                                        "восстанавливается");
    QVERIFY(state->isVisible());
    QCOMPARE(state->text(), lost);
    QVERIFY(hoverToolButton(window));
    QVERIFY(state->isVisible());
    QCOMPARE(state->text(), lost);
    QVERIFY2(SimProcess::launch(m_simulator, QStringList{QStringLiteral("--port=%1").arg(port)} + simArgs, 30000,
                                &port, &why),
             qPrintable(why));
    for (int i = 0; i < 50 && engine; ++i) {
        tick(engine, 1);
        QTest::qWait(10);
    }
    QVERIFY(engine && !engine->isConnected());
    QTest::mouseMove(window, window->mapFromGlobal(window->statusBar()->mapToGlobal(QPoint(2, 2))));
    QVERIFY(state->isVisible());
    QCOMPARE(state->text(), lost);
}

// Single-host mode started before the node listens: the one attempt fails, and the status bar and
// a red line say so with the host and the reason; a status tip does not wipe it.
void tst_ClientTerminals::singleHostSaysTheConnectionFailed()
{
    quint16 port = 0;
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        port = server.serverPort();
    }
    QString reason;
    {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port);
        QVERIFY(!probe.waitForConnected(30000));
        reason = probe.errorString();
    }
    QTemporaryDir appDir;
    auto* window = startSingleHost(QStringLiteral("brix7"), port, appDir.path());
    QVERIFY(window);
    m_window = window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QLabel* state = connectionState(window);
    QVERIFY(state);
    const QString said = QStringLiteral("Не удалось подключиться к 127.0.0.1:%1: %2; в режиме одного узла "
                                        "соединение не восстанавливается")
                             .arg(port)
                             .arg(reason);
    QTRY_COMPARE_WITH_TIMEOUT(state->text(), said, 30000);
    QVERIFY(state->isVisible());
    QVERIFY(redLineWith(window, said));
    QVERIFY(hoverToolButton(window));
    QVERIFY(state->isVisible());
    QCOMPARE(state->text(), said);
}

int main(int argc, char** argv)
{
    // Window settings go to a folder of this run only.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    Application app(argc, argv);
    // The program's own translations, as main() installs them.
    ClientTranslators translators(&app);
    tst_ClientTerminals test;
    const int result = QTest::qExec(&test, argc, argv);
    return result;
}

#include "tst_clientterminals.moc"
