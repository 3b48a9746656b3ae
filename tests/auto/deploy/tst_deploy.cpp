#include "russiantexts.h"
#include "testfiles.h"
#include "abstractlog.h"
#include "classdb.h"
#include "console.h"
#include "consolebox.h"
#include "engine.h"
#include "enginebox.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "iterminal.h"
#include "mainwindow.h"
#include "nodeattr.h"
#include "share.h"
#include "terminalbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QAbstractButton>
#include <QMessageBox>
#include <QMdiSubWindow>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>


namespace
{
class RecordingLog : public AbstractLog
{
public:
    ~RecordingLog() override
    {
        qDeleteAll(m_vGroupList); // the sink owns its group items
        m_vGroupList.clear();
    }
    void addMessage(const QString& text) override { lines << QStringLiteral("M ") + text; }
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString& text) override { lines << QStringLiteral("W ") + text; }
    void addError(const QString& text) override { lines << QStringLiteral("E ") + text; }
    void addAlarmMessage(const QString&, int) override {}
    QStringList lines;
};

QStringList terminalNames(Console* console)
{
    QStringList names;
    for (ITerminal* terminal : console->getTerminalList())
        names << terminal->getName();
    return names;
}

bool copyPlugin(const QString& from, const QString& folder)
{
    QDir().mkpath(folder);
    return QFile::copy(from, folder + QLatin1Char('/') + QFileInfo(from).fileName());
}
} // namespace

// The main window's side of terminal hosting: consoles for hosts, terminals opened by terminals,
// and a host's configuration gathered from its terminals into a profile file.
class tst_Deploy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void deployOpensOneConsole();
    void deployOpensNothing_data();
    void deployOpensNothing();
    void openTerminalFromTerminal();
    void deviceBoxTerminal();
    void saveWritesProfile();
    void saveAsksAgainWhenNotWritten_data();
    void saveAsksAgainWhenNotWritten();
    void answersGoToTheirHost();
    void answerAfterGivingUpOpensNothing();
    void progressKeepsTheWait_data();
    void progressKeepsTheWait();
    void saveAsksOnlyTheSavedHost_data();
    void saveAsksOnlyTheSavedHost();
    void waitCursorIsBalanced_data();
    void waitCursorIsBalanced();

private:
    NodeAttr* addHost(int key, const QString& type);
    QObject* saveTerminal(MainWindow& window);

    QTemporaryDir m_config;
    QTemporaryDir m_deployPlugins;
    QTemporaryDir m_savePlugins;
    QTemporaryDir m_out;
    RecordingLog* m_log = nullptr;
    QList<NodeAttr*> m_hosts;
};

void tst_Deploy::initTestCase()
{
    QVERIFY(m_config.isValid() && m_deployPlugins.isValid() && m_savePlugins.isValid() && m_out.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    const QString lib = QStringLiteral(TESTTERMINAL_DIR "/libvexo_testterminal_%1.so");
    for (const char* variant : {"alpha", "beta", "gamma", "boxy"})
        QVERIFY(
            copyPlugin(lib.arg(QLatin1String(variant)), m_deployPlugins.path() + QLatin1Char('/') + variant));
    QVERIFY(copyPlugin(QStringLiteral(SAVETERMINAL_DIR "/libvexo_saveterminal_tdmip.so"),
                       m_savePlugins.path() + QStringLiteral("/tdmip")));
    QVERIFY(copyPlugin(QStringLiteral(SAVETERMINAL_DIR "/libvexo_saveterminal_tuvo.so"),
                       m_savePlugins.path() + QStringLiteral("/tuvo")));

    m_log = new RecordingLog;
    share::pLog = m_log;
    share::m_sXmlUserListPath = QStringLiteral(FIXTURE_DIR "/../../../resources/sample/xml_users");
    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/../terminals/classes");
    share::classDb = new ClassDb(qApp);
    share::engineBox = new EngineBox(qApp);
    share::hostTypeDb = new HostTypeDb(qApp);
    const QList<QPair<const char*, QStringList>> types = {
        {"hta", {"CLS_A", "CLS_B"}}, {"htx", {"CLS_X"}}, {"tdmip", {"CLS_T"}}, {"brix7", {"CLS_T"}}};
    for (const auto& t : types) {
        auto* type = new HostType(QLatin1String(t.first), share::hostTypeDb);
        for (const QString& cls : t.second)
            type->addDeviceClassName(cls);
        share::hostTypeDb->addHostType(type);
    }
    share::xmlHostGraphFile = m_out.filePath(QStringLiteral("host_graph.xml"));
    share::isSingleMode = false;
}

void tst_Deploy::cleanupTestCase()
{
    share::pLog = nullptr;
    delete m_log;
}

void tst_Deploy::cleanup()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    delete share::engineBox;
    share::engineBox = new EngineBox(qApp);
    qDeleteAll(m_hosts);
    m_hosts.clear();
    m_log->lines.clear();
}

NodeAttr* tst_Deploy::addHost(int key, const QString& type)
{
    auto* node = new NodeAttr(key, 0, QStringLiteral("host%1").arg(key), type,
                              QStringLiteral("10.0.0.%1").arg(key), QString(), 3000);
    m_hosts << node;
    share::engineBox->createEngine(node);
    return node;
}

void tst_Deploy::deployOpensOneConsole()
{
    share::pluginsPath = m_deployPlugins.path();
    MainWindow window;
    addHost(1, QStringLiteral("hta"));
    window.deployTerminal(1);

    QList<QMdiSubWindow*> subs = window.mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 1);
    auto* console = qobject_cast<Console*>(subs.first()->widget());
    QVERIFY(console);
    QCOMPARE(console->name(), QStringLiteral("host1 : 10.0.0.1"));
    QCOMPARE(subs.first()->windowTitle(), console->name());
    // By page number; Gamma does not fit the host type, Boxy serves several hosts.
    QCOMPARE(terminalNames(console), QStringList({"Beta", "Alpha"}));
    for (ITerminal* terminal : console->getTerminalList())
        QCOMPARE(terminal->getEngine(), share::engineBox->getEngine(1));

    QMdiSubWindow* active = window.mdiArea()->activeSubWindow();
    window.deployTerminals({1});
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(console->terminalsCount(), 2);
    QCOMPARE(window.mdiArea()->activeSubWindow(), active);
}

void tst_Deploy::deployOpensNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("no engine") << QStringLiteral("hta") << 42 << QString();
    QTest::newRow("type none") << QStringLiteral("none") << 1 << QString();
    QTest::newRow("no fitting terminal") << QStringLiteral("htx") << 1 << QString();
    QTest::newRow("unknown type") << QStringLiteral("nosuch") << 1
                                  << QStringLiteral(
                                         "E Can't find HostType object by host type name 'nosuch' for "
                                         "the engine '10.0.0.1'");
}

void tst_Deploy::deployOpensNothing()
{
    QFETCH(QString, type);
    QFETCH(int, key);
    QFETCH(QString, logLine);
    share::pluginsPath = m_deployPlugins.path();
    MainWindow window;
    addHost(1, type);
    m_log->lines.clear();
    window.deployTerminal(key);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 0);
    QCOMPARE(window.findChildren<Console*>().size(), 0);
    if (!logLine.isEmpty())
        QVERIFY2(m_log->lines.contains(logLine), qPrintable(m_log->lines.join(QLatin1Char('\n'))));
}

void tst_Deploy::openTerminalFromTerminal()
{
    share::pluginsPath = m_deployPlugins.path();
    MainWindow window;
    addHost(1, QStringLiteral("hta"));
    addHost(2, QStringLiteral("hta"));

    // Nothing open: a new console.
    window.slotOpenTerminal(QStringLiteral("Gamma"), 2, 7, QStringLiteral("first"));
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    auto* first = qobject_cast<Console*>(window.mdiArea()->subWindowList().first()->widget());
    QCOMPARE(terminalNames(first), QStringList({"Gamma"}));
    ITerminal* gamma = first->getTerminalList().first();
    QCOMPARE(gamma->getEngine(), share::engineBox->getEngine(2));
    QCOMPARE(dynamic_cast<QObject*>(gamma)->property("messages").toStringList(), QStringList({"7|0|first"}));

    // Open for that host: handed the message, nothing new.
    window.slotOpenTerminal(QStringLiteral("Gamma"), 2, 3, QStringLiteral("again"));
    QCOMPARE(first->terminalsCount(), 1);
    QCOMPARE(dynamic_cast<QObject*>(gamma)->property("messages").toStringList(),
             QStringList({"7|0|first", "3|0|again"}));

    // Not open for host 1: joins the console of the last sub-window.
    window.deployTerminal(1);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
    auto* second =
        qobject_cast<Console*>(window.mdiArea()->subWindowList(QMdiArea::CreationOrder).last()->widget());
    window.slotOpenTerminal(QStringLiteral("Gamma"), 1, 4, QStringLiteral("x"));
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
    QCOMPARE(terminalNames(second), QStringList({"Beta", "Alpha", "Gamma"}));

    // A terminal that cannot be made leaves no empty console behind.
    window.slotOpenTerminal(QStringLiteral("Nosuch"), 1, 4, QStringLiteral("x"));
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
}

void tst_Deploy::deviceBoxTerminal()
{
    const QString box = QStringLiteral("/boxes/box1.xml");
    {
        // Without the front-panel plug-in: no console is left behind.
        share::pluginsPath = m_deployPlugins.path();
        MainWindow window;
        window.delployMultiTerminal(QStringLiteral("Box1"), box);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.mdiArea()->subWindowList().size(), 0);
        QCOMPARE(window.findChildren<Console*>().size(), 0);
    }
    share::pluginsPath = m_savePlugins.path();
    MainWindow window;
    window.delployMultiTerminal(QStringLiteral("Box1"), box);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* sub = window.mdiArea()->subWindowList().first();
    QCOMPARE(sub->windowTitle(), QStringLiteral("Box1"));
    QCOMPARE(terminalNames(qobject_cast<Console*>(sub->widget())), QStringList({"TUVO"}));

    m_log->lines.clear();
    window.delployMultiTerminal(QStringLiteral("Box1"), box);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(m_log->lines,
             QStringList({"M [ConnectManager::slotCreateClicked()] Terminal 'TUVO'already exists"}));

    window.delployMultiTerminal(QStringLiteral("Box2"), QStringLiteral("/boxes/box2.xml"));
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
}

QObject* tst_Deploy::saveTerminal(MainWindow& window)
{
    ITerminal* prototype = window.terminalBox()->getPrototypeMap().value(QStringLiteral("TDMIP"));
    QObject* object = dynamic_cast<QObject*>(prototype);
    if (object) {
        object->setProperty("askCount", 0);
        object->setProperty("askedEngine", QVariant());
        object->setProperty("answerAtOnce", false);
        object->setProperty("answerClass", QString());
    }
    return object;
}

void tst_Deploy::saveWritesProfile()
{
    share::pluginsPath = m_savePlugins.path();
    MainWindow window;
    QObject* terminal = saveTerminal(window);
    QVERIFY(terminal);
    addHost(2, QStringLiteral("tdmip"));
    const QString file = m_out.filePath(QStringLiteral("at_once.xml"));
    int asked = 0;
    window.setConfigFileChooser([&]() {
        ++asked;
        return file;
    });
    terminal->setProperty("answerAtOnce", true);
    terminal->setProperty("answerClass", QStringLiteral("CLS_T"));

    window.querySaveConfig(2, QStringLiteral("tdmip"));
    QCOMPARE(asked, 1);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    QVERIFY(text.contains("<profile>"));
    QVERIFY(text.contains("<device class=\"CLS_T\"/>"));
    QVERIFY(text.contains("name=\"speed\""));
    // The file is written: no wait cursor is left, and the time-out takes none away.
    QVERIFY(!QApplication::overrideCursor());
    QMetaObject::invokeMethod(&window, "timeoutCreateConfig");
    QVERIFY(!QApplication::overrideCursor());

    // A cancelled dialog writes nothing.
    QVERIFY(QFile::remove(file));
    window.setConfigFileChooser([]() { return QString(); });
    window.querySaveConfig(2, QStringLiteral("tdmip"));
    QVERIFY(!QFile::exists(file));
}

void tst_Deploy::saveAsksAgainWhenNotWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target"); // below the output folder
    QTest::addColumn<QStringList>("lines");
    const QString fifo = m_out.filePath(QStringLiteral("refused/fifo.xml"));
    const QString folder = m_out.filePath(QStringLiteral("refused/folder.xml"));
    // A regular file where the folder should be: no user can write there, root neither.
    const QString unwritable = m_out.filePath(QStringLiteral("refused/plain/saved.xml"));
    QTest::newRow("fifo") << "fifo" << fifo
                          << QStringList{"E [MainWindow::configReady()] Конфигурация не записана в '" + fifo +
                                         "': Это именованный канал (FIFO), а не обычный файл"};
    QTest::newRow("folder") << "folder" << folder
                            << QStringList{"E [MainWindow::configReady()] Конфигурация не записана в '" +
                                           folder + "': Это папка, а не обычный файл"};
    QTest::newRow("unwritable folder")
        << "unwritable folder" << unwritable
        << QStringList{"E Cannot write file " + unwritable + ": Not a directory.",
                       "E [MainWindow::configReady()] Не удается записать конфигурацию в '" + unwritable +
                           "'"};
}

// A configuration whose file cannot be written there is not lost: the line says why, naming the
// file, the dialog comes again, and the file then named gets all of it. What stood in the first
// file's place is left as it was.
void tst_Deploy::saveAsksAgainWhenNotWritten()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QStringList, lines);
    // As the client runs: the Russian locale and its catalogues.
    RussianTexts russian({"vexo_client_ru", "vexo_kernel_ru"});
    QVERIFY(russian.loaded());

    const QString folder = m_out.filePath(QStringLiteral("refused"));
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(testfiles::placeInTheWay(kind, target));
    const QString good = folder + QStringLiteral("/saved.xml");

    share::pluginsPath = m_savePlugins.path();
    MainWindow window;
    QObject* terminal = saveTerminal(window);
    QVERIFY(terminal);
    addHost(2, QStringLiteral("tdmip"));
    // The refused name first, then one that can be written; a third dialog would be cancelled.
    QStringList offered;
    window.setConfigFileChooser([&]() {
        offered << (offered.isEmpty() ? target : offered.size() == 1 ? good : QString());
        return offered.last();
    });
    // The refusal is said in a box before the dialog comes again.
    QStringList boxes;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->objectName() == QLatin1String("configNotWrittenBox")) {
            boxes << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(20);
    terminal->setProperty("answerAtOnce", true);
    terminal->setProperty("answerClass", QStringLiteral("CLS_T"));
    window.querySaveConfig(2, QStringLiteral("tdmip"));

    QCOMPARE(offered, (QStringList{target, good}));
    QCOMPARE(m_log->lines.filter(target), lines);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).startsWith(QStringLiteral("Конфигурация ")) &&
                 boxes.at(0).contains(QStringLiteral(" не записана в %1.").arg(target)),
             qPrintable(boxes.at(0)));
    if (kind != QLatin1String("unwritable folder"))
        QVERIFY2(boxes.at(0).endsWith(lines.at(0).section(QStringLiteral("': "), 1)), qPrintable(boxes.at(0)));
    QFile written(good);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    QVERIFY(text.contains("<device class=\"CLS_T\"/>"));
    QVERIFY(text.contains("name=\"speed\""));
    QVERIFY(testfiles::stillInTheWay(kind, target));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             (QStringList{kind == QLatin1String("unwritable folder") ? QStringLiteral("plain")
                                                                     : QFileInfo(target).fileName(),
                          QStringLiteral("saved.xml")}));
    QVERIFY(!QApplication::overrideCursor());
}

// Two hosts saved close together: each answer names its engine and goes to that host's save,
// in whatever order the answers come; a repeated save of one host replaces its open one.
void tst_Deploy::answersGoToTheirHost()
{
    share::pluginsPath = m_savePlugins.path();
    MainWindow window;
    QObject* terminal = saveTerminal(window);
    QVERIFY(terminal);
    addHost(2, QStringLiteral("tdmip"));
    addHost(3, QStringLiteral("tdmip"));
    QStringList files;
    window.setConfigFileChooser([&]() {
        files << m_out.filePath(QStringLiteral("host_%1.xml").arg(files.size()));
        return files.last();
    });
    const auto engineOf = [](int key) {
        return QVariant::fromValue(reinterpret_cast<quintptr>(share::engineBox->getEngine(key)));
    };
    const auto answer = [&](const char* cls, int key) {
        return QMetaObject::invokeMethod(terminal, "answerFor", Q_ARG(QString, QLatin1String(cls)),
                                         Q_ARG(quintptr, engineOf(key).value<quintptr>()));
    };
    const auto fileText = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    window.querySaveConfig(2, QStringLiteral("tdmip")); // the slow one
    window.querySaveConfig(3, QStringLiteral("tdmip"));
    QCOMPARE(terminal->property("askCount").toInt(), 2);
    QCOMPARE(window.openConfigRequests(), 2);
    QVERIFY(answer("OF_HOST_3", 3));
    QCOMPARE(files.size(), 1);
    QVERIFY(answer("OF_HOST_2", 2));
    QCOMPARE(files.size(), 2);
    QVERIFY(fileText(files.at(0)).contains("OF_HOST_3"));
    QVERIFY(!fileText(files.at(0)).contains("OF_HOST_2"));
    QVERIFY(fileText(files.at(1)).contains("OF_HOST_2"));
    QVERIFY(!fileText(files.at(1)).contains("OF_HOST_3"));
    QVERIFY(!QApplication::overrideCursor());

    // The answer to a replaced save opens nothing; the one to the save in hand writes its file.
    window.querySaveConfig(2, QStringLiteral("tdmip"));
    window.querySaveConfig(2, QStringLiteral("tdmip"));
    QCOMPARE(window.openConfigRequests(), 1);
    QVERIFY(answer("STALE", 2));
    QCOMPARE(files.size(), 2);
    QVERIFY(answer("FRESH", 2));
    QCOMPARE(files.size(), 3);
    QVERIFY(fileText(files.at(2)).contains("FRESH"));
    QVERIFY(!fileText(files.at(2)).contains("STALE"));

    // An answer nobody asked for opens nothing.
    QVERIFY(QMetaObject::invokeMethod(terminal, "answer", Q_ARG(QString, QStringLiteral("UNASKED"))));
    QCOMPARE(files.size(), 3);
}

// The shell waits longer than a terminal's own bound; once it has given up, a late answer opens
// no dialog.
void tst_Deploy::answerAfterGivingUpOpensNothing()
{
    share::pluginsPath = m_savePlugins.path();
    MainWindow window;
    QVERIFY(window.configWaitMs() > TerminalMessager::kConfigAnswerBoundMs);
    QObject* terminal = saveTerminal(window);
    QVERIFY(terminal);
    addHost(2, QStringLiteral("tdmip"));
    int asked = 0;
    window.setConfigFileChooser([&]() {
        ++asked;
        return m_out.filePath(QStringLiteral("late.xml"));
    });
    window.setConfigWaitMs(0);
    window.querySaveConfig(2, QStringLiteral("tdmip"));
    QTRY_COMPARE(window.openConfigRequests(), 0);
    QCOMPARE(m_log->lines.filter(QStringLiteral("timeoutCreateConfig")),
             QStringList{QStringLiteral("E [MainWindow::timeoutCreateConfig()] No configuration answer in time from: TDMIP")});
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(QMetaObject::invokeMethod(terminal, "answerFor", Q_ARG(QString, QStringLiteral("LATE")),
                                      Q_ARG(quintptr, reinterpret_cast<quintptr>(share::engineBox->getEngine(2)))));
    QCOMPARE(asked, 0);
    QVERIFY(!QFile::exists(m_out.filePath(QStringLiteral("late.xml"))));
}

void tst_Deploy::progressKeepsTheWait_data()
{
    QTest::addColumn<int>("progressOf"); // the host whose save the terminal tells progress of
    QTest::addColumn<int>("notices");    // how many, one every tenth of the shell's window
    QTest::addColumn<int>("answerOf");   // the host it answers about after them; 0: none
    QTest::newRow("answers keep coming for windows") << 2 << 40 << 2;
    QTest::newRow("answers stop coming") << 2 << 5 << 0;
    QTest::newRow("only the other host's answers come") << 3 << 40 << 3;
}

// Saves of two hosts with a short window: progress on one host's save keeps it waiting past any
// number of windows, until its answer; the other host's save, and one whose progress stops, is
// given up one window after its last news, once each.
void tst_Deploy::progressKeepsTheWait()
{
    QFETCH(int, progressOf);
    QFETCH(int, notices);
    QFETCH(int, answerOf);
    share::pluginsPath = m_savePlugins.path();
    MainWindow window;
    QObject* terminal = saveTerminal(window);
    QVERIFY(terminal);
    addHost(2, QStringLiteral("tdmip"));
    addHost(3, QStringLiteral("tdmip"));
    QStringList files;
    window.setConfigFileChooser([&]() {
        files << m_out.filePath(QStringLiteral("progress_%1.xml").arg(files.size()));
        return files.last();
    });
    const auto engineOf = [](int key) {
        return reinterpret_cast<quintptr>(share::engineBox->getEngine(key));
    };
    const int windowMs = 1000;
    window.setConfigWaitMs(windowMs);
    window.querySaveConfig(2, QStringLiteral("tdmip"));
    window.querySaveConfig(3, QStringLiteral("tdmip"));
    QTimer progress;
    int told = 0;
    connect(&progress, &QTimer::timeout, [&] {
        if (told == notices) {
            progress.stop();
            return;
        }
        ++told;
        QMetaObject::invokeMethod(terminal, "progressFor", Q_ARG(quintptr, engineOf(progressOf)));
    });
    progress.start(windowMs / 10);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isActive(), 60000);
    const QString cls = QStringLiteral("OF_HOST_%1").arg(answerOf);
    if (answerOf)
        QVERIFY(QMetaObject::invokeMethod(terminal, "answerFor", Q_ARG(QString, cls),
                                          Q_ARG(quintptr, engineOf(answerOf))));
    QTRY_COMPARE_WITH_TIMEOUT(window.openConfigRequests(), 0, 10 * windowMs);
    QCOMPARE(files.size(), answerOf ? 1 : 0);
    if (answerOf) {
        QFile f(files.first());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains(cls.toLatin1()));
    }
    const QString line =
        QStringLiteral("E [MainWindow::timeoutCreateConfig()] No configuration answer in time from: TDMIP");
    QCOMPARE(m_log->lines.filter(QStringLiteral("timeoutCreateConfig")), QStringList(answerOf ? 1 : 2, line));
    QVERIFY(!QApplication::overrideCursor());
}

void tst_Deploy::saveAsksOnlyTheSavedHost_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("askCount");
    QTest::addColumn<QString>("said"); // the line a type with nothing to ask gets at once
    QTest::newRow("tdmip host") << 3 << QStringLiteral("tdmip") << 1 << QString();
    QTest::newRow("key without connection") << 9 << QStringLiteral("tdmip") << 0 << QString();
    QTest::newRow("other case of the type")
        << 3 << QStringLiteral("Tdmip") << 0
        << QStringLiteral("E [MainWindow::querySaveConfig()] No terminal saves the configuration of hosts of type "
                          "'Tdmip'; nothing saved");
    QTest::newRow("other type")
        << 3 << QStringLiteral("hta") << 0
        << QStringLiteral("E [MainWindow::querySaveConfig()] No terminal saves the configuration of hosts of type "
                          "'hta'; nothing saved");
}

void tst_Deploy::saveAsksOnlyTheSavedHost()
{
    QFETCH(int, key);
    QFETCH(QString, type);
    QFETCH(int, askCount);
    QFETCH(QString, said);
    share::pluginsPath = m_savePlugins.path();
    MainWindow window;
    QObject* terminal = saveTerminal(window);
    QVERIFY(terminal);
    addHost(2, QStringLiteral("tdmip"));
    addHost(3, QStringLiteral("tdmip"));
    window.setConfigFileChooser([]() { return QString(); });

    window.querySaveConfig(key, type);
    QCOMPARE(terminal->property("askCount").toInt(), askCount);
    if (!said.isEmpty()) {
        QVERIFY(m_log->lines.contains(said));
        QVERIFY(!QApplication::overrideCursor());
    }
    if (askCount)
        QCOMPARE(terminal->property("askedEngine").value<quintptr>(),
                 reinterpret_cast<quintptr>(share::engineBox->getEngine(key)));
}

void tst_Deploy::waitCursorIsBalanced_data()
{
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<bool>("answerLater");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("answer at once") << true << false << QStringLiteral("balanced.xml") << QString();
    QTest::newRow("answer later") << false << true << QStringLiteral("balanced.xml") << QString();
    QTest::newRow("dialog cancelled") << true << false << QString() << QString();
    QTest::newRow("no answer")
        << false << false << QStringLiteral("balanced.xml")
        << QStringLiteral("E [MainWindow::timeoutCreateConfig()] No configuration answer in time from: TDMIP");
}

void tst_Deploy::waitCursorIsBalanced()
{
    QFETCH(bool, atOnce);
    QFETCH(bool, answerLater);
    QFETCH(QString, file);
    QFETCH(QString, logLine);
    share::pluginsPath = m_savePlugins.path();
    MainWindow window;
    QObject* terminal = saveTerminal(window);
    QVERIFY(terminal);
    addHost(2, QStringLiteral("tdmip"));
    const QString path = file.isEmpty() ? QString() : m_out.filePath(file);
    // The wait cursor is gone before the dialog opens.
    int shapeAtDialog = -1;
    window.setConfigFileChooser([&]() {
        shapeAtDialog = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -2;
        return path;
    });
    terminal->setProperty("answerAtOnce", atOnce);

    // Another window's cursor (the what's-happened pointer) stands under the save's.
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    window.querySaveConfig(2, QStringLiteral("tdmip"));
    if (answerLater) {
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(QMetaObject::invokeMethod(terminal, "answer", Q_ARG(QString, QStringLiteral("CLS_T"))));
    }
    if (atOnce || answerLater)
        QCOMPARE(shapeAtDialog, int(Qt::WhatsThisCursor));
    QMetaObject::invokeMethod(&window, "timeoutCreateConfig");
    QMetaObject::invokeMethod(&window, "timeoutCreateConfig");
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    QApplication::restoreOverrideCursor();
    QVERIFY(!QApplication::overrideCursor());
    if (logLine.isEmpty()) {
        QVERIFY2(m_log->lines.filter(QStringLiteral("timeoutCreateConfig")).isEmpty(),
                 qPrintable(m_log->lines.join(QLatin1Char('\n'))));
    } else {
        // Once per request, however often the time-out comes.
        QCOMPARE(m_log->lines.filter(QStringLiteral("timeoutCreateConfig")), QStringList{logLine});
    }
}

QTEST_MAIN(tst_Deploy)
#include "tst_deploy.moc"
