#include "alarminfo.h"
#include "alarmmonitor.h"
#include "application.h"
#include "engine.h"
#include "enginebox.h"
#include "hostgraph.h"
#include "hosttypedb.h"
#include "logwindow.h"
#include "mainwindow.h"
#include "nodeattr.h"
#include "share.h"
#include "simprocess.h"
#include "usercapabilities.h"

#include <QAction>
#include <QCryptographicHash>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QLockFile>
#include <QThread>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <atomic>
#include <thread>

class tst_Application : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void singleHostDecision_data();
    void singleHostDecision();
    void userFromCommandLine_data();
    void userFromCommandLine();
    void whatHappenedToggles();
    void whatHappenedSwallowsPlainClick();
    void whatHappenedExplainsIndicator();
    void whatsHappenedActionIsF2();
    void helpCollectionRegistersOnce();
    void helpCollectionSharedByStarts();
    void startAndShutDownConnected();

private:
    Application* app() const { return static_cast<Application*>(qApp); }
};

namespace
{
class Indicator : public QWidget, public AlarmInfo
{
public:
    Indicator() { resize(60, 40); }
};

void clickAtCentre(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    QCursor::setPos(widget->mapToGlobal(centre));
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
}

QLabel* visibleToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && label->isVisible() && (label->windowFlags() & Qt::ToolTip) == Qt::ToolTip)
            return label;
    }
    return nullptr;
}
} // namespace

void tst_Application::initTestCase()
{
    QVERIFY(app());
    QVERIFY(!app()->isWhatHappenedMode());
}

void tst_Application::singleHostDecision_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("single");
    QTest::newRow("address, name, known type") << "10.1.1.5"
                                               << "node"
                                               << "brix7" << true;
    QTest::newRow("no host name") << "10.1.1.5"
                                  << ""
                                  << "brix7" << false;
    QTest::newRow("no url") << ""
                            << "node"
                            << "brix7" << false;
    QTest::newRow("unknown type") << "10.1.1.5"
                                  << "node"
                                  << "nosuch" << false;
    QTest::newRow("type in other case") << "10.1.1.5"
                                        << "node"
                                        << "BRIX7" << false;
    QTest::newRow("address among text") << "http://192.168.0.1:8080/x"
                                        << "node"
                                        << "tdmip" << true;
    QTest::newRow("three numbers") << "10.1.5"
                                   << "node"
                                   << "brix7" << false;
    QTest::newRow("host name") << "node.example"
                               << "node"
                               << "brix7" << false;
}

void tst_Application::singleHostDecision()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(bool, single);
    share::xmlNodeTypesPath = QStringLiteral(FIXTURE_DIR "/../../../resources/sample/xml_nodetypes");
    HostTypeDb hostTypes;
    QCOMPARE(Application::isSingleHostRequest(url, name, type, &hostTypes), single);
    QVERIFY(!Application::isSingleHostRequest(url, name, type, nullptr));
}

void tst_Application::userFromCommandLine_data()
{
    QTest::addColumn<QString>("userType");
    QTest::addColumn<QString>("key");
    QTest::newRow("admin") << "admin" << UserCapabilities::administratorKey();
    QTest::newRow("Admin") << "Admin" << QString();
    QTest::newRow("engineer") << "engineer"
                              << "engineer";
    QTest::newRow("service_engineer") << "service_engineer"
                                      << "service_engineer";
    QTest::newRow("operator") << "operator"
                              << "operator";
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("unknown") << "guest" << QString();
}

void tst_Application::userFromCommandLine()
{
    QFETCH(QString, userType);
    QFETCH(QString, key);
    UserCapabilities capabilities;
    for (const char* user : {"engineer", "service_engineer", "operator"})
        capabilities.addUser(QLatin1String(user));
    QCOMPARE(Application::userKeyForType(userType, &capabilities), key);

    // A user list that names the user in English is found too.
    UserCapabilities english;
    english.addUser(QStringLiteral("Service engineer"));
    QCOMPARE(Application::userKeyForType(QStringLiteral("service_engineer"), &english),
             QStringLiteral("Service engineer"));
    QCOMPARE(Application::userKeyForType(QStringLiteral("operator"), &english), QString());
}

void tst_Application::whatHappenedToggles()
{
    QAction* action = app()->getWhatHappenedAction();
    QVERIFY(action);
    action->trigger();
    QVERIFY(app()->isWhatHappenedMode());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    action->trigger();
    QVERIFY(!app()->isWhatHappenedMode());
    // No override cursor is left behind: the widgets show their own cursors again.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_Application::whatHappenedSwallowsPlainClick()
{
    QPushButton button(QStringLiteral("plain"));
    button.resize(120, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QPushButton::clicked);

    app()->getWhatHappenedAction()->trigger();
    clickAtCentre(&button);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!app()->isWhatHappenedMode());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(visibleToolTip(), nullptr);

    // Out of the mode the next click reaches the button.
    clickAtCentre(&button);
    QCOMPARE(clicked.count(), 1);
}

void tst_Application::whatHappenedExplainsIndicator()
{
    Indicator indicator;
    indicator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&indicator));

    app()->getWhatHappenedAction()->trigger();
    clickAtCentre(&indicator);
    QVERIFY(!app()->isWhatHappenedMode());
    QLabel* tip = visibleToolTip();
    QVERIFY(tip);
    QVERIFY2(tip->text().contains(QLatin1String("There is no alarm")), qPrintable(tip->text()));
    QCOMPARE(tip->pos(), indicator.mapToGlobal(indicator.rect().center()) + QPoint(15, 15));
    tip->hide();
}

void tst_Application::whatsHappenedActionIsF2()
{
    QCOMPARE(app()->getWhatHappenedAction()->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(app()->getWhatHappenedAction()->text(), QStringLiteral("&What's happened?"));
}

void tst_Application::helpCollectionRegistersOnce()
{
    const QString built = QStringLiteral(VEXO_BIN_DIR "/doc");
    if (!QFile::exists(built + QStringLiteral("/vexo_help_collection.qhc")))
        QSKIP("the help collection is not built");
    QTemporaryDir doc;
    // Copied while no other start registers in it.
    QLockFile busy(built + QStringLiteral("/vexo_help_collection.qhc.lock"));
    QVERIFY(busy.lock());
    for (const char* name : {"vexo_help_collection.qhc", "vexo-client-doc.qch"})
        QVERIFY(
            QFile::copy(built + QLatin1Char('/') + QLatin1String(name), doc.filePath(QLatin1String(name))));
    busy.unlock();
    const QString qch = doc.filePath(QStringLiteral("vexo-client-doc.qch"));
    const QString ns = QHelpEngineCore::namespaceName(qch);
    QVERIFY(!ns.isEmpty());

    share::docPath = doc.path();
    const QString qhc = doc.filePath(QStringLiteral("vexo_help_collection.qhc"));
    auto contents = [&qhc] {
        QFile f(qhc);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                           : QByteArray();
    };
    QByteArray afterFirst;
    // The copied collection names the build's file: the first start registers this one; the
    // next start finds it registered and writes nothing; a newer documentation file registers again.
    for (int start = 0; start < 3; ++start) {
        if (start == 2) {
            // As after a rebuild: the documentation newer than the collection.
            QFile f(qhc);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QFileInfo(qch).lastModified().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        app()->initHelpSubsystem();
        QHelpEngineCore* engine = Application::helpEngineCore();
        QVERIFY(engine);
        QCOMPARE(engine->registeredDocumentations().count(ns), 1);
        QCOMPARE(QFileInfo(engine->documentationFileName(ns)).canonicalFilePath(),
                 QFileInfo(qch).canonicalFilePath());
        if (start == 0)
            afterFirst = contents();
        else if (start == 1)
            QCOMPARE(contents(), afterFirst);
        else
            QVERIFY(QFileInfo(qhc).lastModified() >= QFileInfo(qch).lastModified());
    }
}

// Starts at the same moment share the build's collection: one that finds another registering
// writes nothing, and a collection that two starts both registered in (the documentation named
// twice, so that no registration takes any more) is mended by the next start.
void tst_Application::helpCollectionSharedByStarts()
{
    const QString built = QStringLiteral(VEXO_BIN_DIR "/doc");
    if (!QFile::exists(built + QStringLiteral("/vexo_help_collection.qhc")))
        QSKIP("the help collection is not built");
    QTemporaryDir doc;
    // Copied while no other start registers in it.
    QLockFile busy(built + QStringLiteral("/vexo_help_collection.qhc.lock"));
    QVERIFY(busy.lock());
    for (const char* name : {"vexo_help_collection.qhc", "vexo-client-doc.qch"})
        QVERIFY(
            QFile::copy(built + QLatin1Char('/') + QLatin1String(name), doc.filePath(QLatin1String(name))));
    busy.unlock();
    const QString qch = doc.filePath(QStringLiteral("vexo-client-doc.qch"));
    const QString qhc = doc.filePath(QStringLiteral("vexo_help_collection.qhc"));
    const QString ns = QHelpEngineCore::namespaceName(qch);
    QVERIFY(!ns.isEmpty());
    share::docPath = doc.path();
    const auto contents = [&qhc] {
        QFile f(qhc);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto makeStale = [&] {
        QFile f(qhc);
        return f.open(QIODevice::ReadWrite) &&
               f.setFileTime(QFileInfo(qch).lastModified().addSecs(-3600), QFileDevice::FileModificationTime);
    };

    // Another start holds the collection: this one waits a while, then leaves it untouched.
    QVERIFY(makeStale());
    const QByteArray before = contents();
    {
        QLockFile other(qhc + QStringLiteral(".lock"));
        QVERIFY(other.tryLock(0));
        Application::setHelpLockWaitMs(200);
        app()->initHelpSubsystem();
        Application::setHelpLockWaitMs(10000);
        QCOMPARE(contents(), before);
        QVERIFY(Application::helpEngineCore());
    }
    // Another start that is done within the wait: this one registers after it.
    {
        std::atomic<bool> held{false};
        std::thread other([&] {
            QLockFile lock(qhc + QStringLiteral(".lock"));
            held = lock.tryLock(0);
            QThread::msleep(300);
        });
        while (!held)
            QThread::msleep(5);
        app()->initHelpSubsystem();
        other.join();
        QVERIFY(contents() != before);
        QCOMPARE(Application::helpEngineCore()->registeredDocumentations().count(ns), 1);
    }

    // The documentation named twice, as two starts registering at once leave it.
    app()->initHelpSubsystem();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("twice"));
        db.setDatabaseName(qhc);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT Id, FilePath FROM NamespaceTable WHERE Name = '%1'").arg(ns)));
        QVERIFY(q.next());
        const int id = q.value(0).toInt();
        const QString path = q.value(1).toString();
        QVERIFY(q.exec(QStringLiteral("SELECT MAX(Id) FROM NamespaceTable")) && q.next());
        const int copy = q.value(0).toInt() + 1;
        QVERIFY(q.exec(QStringLiteral("INSERT INTO NamespaceTable VALUES (%1, '%2', '%3')").arg(copy).arg(ns, path)));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO FolderTable SELECT %1, %1, Name FROM FolderTable WHERE "
                                      "NamespaceId = %2")
                           .arg(copy)
                           .arg(id)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("twice"));
    {
        QHelpEngineCore twice(qhc);
        QVERIFY(twice.setupData());
        QCOMPARE(twice.registeredDocumentations().count(ns), 2);
    }
    app()->initHelpSubsystem();
    QHelpEngineCore* engine = Application::helpEngineCore();
    QVERIFY(engine);
    QCOMPARE(engine->registeredDocumentations().count(ns), 1);
    QCOMPARE(QFileInfo(engine->documentationFileName(ns)).canonicalFilePath(), QFileInfo(qch).canonicalFilePath());
    QVERIFY(!QFile::exists(qhc + QStringLiteral(".lock")));
}

void tst_Application::startAndShutDownConnected()
{
    const QString bin = QStringLiteral(VEXO_BIN_DIR);
    if (!QFile::exists(bin + QStringLiteral("/vexo-node-sim")) ||
        QDir(bin + QStringLiteral("/protocols")).entryList(QDir::Files).isEmpty())
        QSKIP("the node simulator or the protocol plug-ins are not built");

    QProcess simulator;
    quint16 port = 0;
    QString why;
    QVERIFY2(SimProcess::launch(simulator, {QStringLiteral("--port=0")}, 30000, &port, &why),
             qPrintable(why));

    // The start-up sequence of the program, in process, against the simulator.
    share::resourcesPath = bin;
    share::pluginsPath = bin;
    share::global_init();
    share::hostUrl = QStringLiteral("127.0.0.1");
    share::hostName = QStringLiteral("simulator");
    share::hostType = QStringLiteral("brix7");
    share::hostPort = port;
    app()->createKernelSingletons();
    QVERIFY(share::pLog && share::scriptEngine && share::hostTypeDb && share::classDb &&
            share::protocolManager && share::engineBox);
    share::isSingleMode =
        Application::isSingleHostRequest(share::hostUrl, share::hostName, share::hostType, share::hostTypeDb);
    QVERIFY(share::isSingleMode);
    share::hostGraph = new HostGraph(app());

    auto* window = new MainWindow;
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(share::engineBox->getEngine(-1), 30000);
    Engine* engine = share::engineBox->getEngine(-1);
    QCOMPARE(engine->nodeAttr()->port(), quint16(port));
    QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(), 30000);
    // The alarm monitor has taken the devices the simulator reported.
    QTRY_VERIFY_WITH_TIMEOUT(window->alarmMonitor()->adapterCount() > 0, 30000);
    auto* logWindow =
        qobject_cast<LogWindow*>(window->findChild<QDockWidget*>(QStringLiteral("logDockWidget"))->widget());
    QVERIFY(logWindow);
    QVERIFY(logWindow->textView()->toPlainText().contains(
        QStringLiteral("Connect to server 127.0.0.1:%1").arg(port)));

    // Shut-down with the connection up: the window first, then the singletons.
    delete window;
    QCOMPARE(share::engineBox->getEngine(-1), nullptr);
    app()->deleteKernelSingletons();
    QVERIFY(!share::pLog && !share::engineBox && !share::hostGraph && !share::classDb);
    share::isSingleMode = false;
    simulator.kill();
    simulator.waitForFinished(10000);
}

int main(int argc, char** argv)
{
    // Window settings of the in-process start go to a folder of this run only.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    Application app(argc, argv);
    tst_Application test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
