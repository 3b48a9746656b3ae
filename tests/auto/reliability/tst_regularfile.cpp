#include "abstractlog.h"
#include "action.h"
#include "actionlistparser.h"
#include "boardcontroller.h"
#include "classdb.h"
#include "connectmanager.h"
#include "hostgraph.h"
#include "hosttypedb.h"
#include "regularfile.h"
#include "saxtemplateparser.h"
#include "saxuserlistparser.h"
#include "share.h"
#include "usercapabilities.h"
#include "utils.h"
#include "ziputils.h"
#include "testfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
using testfiles::writeFile;
class LinesLog : public AbstractLog
{
public:
    ~LinesLog() override
    {
        qDeleteAll(m_vGroupList);
        m_vGroupList.clear();
    }
    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString& text) override { lines << QStringLiteral("W ") + text; }
    void addError(const QString& text) override { lines << QStringLiteral("E ") + text; }
    void addAlarmMessage(const QString&, int) override {}
    QStringList lines;
};

// While a loader runs on a FIFO, a reader that wrongly opened it blocking would wait for a writer
// for ever. Should the loader not return in time, this opens the writer's end (and closes it
// again), so the reader sees an empty file and the test ends with a failure instead of a hang.
class FifoGuard
{
public:
    explicit FifoGuard(const QString& fifo) : m_name(QFile::encodeName(fifo))
    {
        if (!fifo.isEmpty())
            m_thread = std::thread([this] { run(); });
    }
    ~FifoGuard() { stop(); }
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool fired() const { return m_fired; }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(20), [this] { return m_done; }))
            return;
        while (!m_done) {
            // Non-blocking: succeeds only while someone waits at the reading end.
            const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_fired = true;
                ::close(fd);
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; });
        }
    }

    QByteArray m_name;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
};

// One file kind the client reads, through the loader a session uses. A folder loader reads a
// folder: the entry under test lies beside an honest file, which must still be read.
struct Loader {
    bool scansFolder = false;
    qint64 bound = 0;
    QByteArray honest;
    // Where the file goes, below the test's scratch folder.
    std::function<QString(const QString& scratch)> place;
    // Runs the loader; true when the honest content came through.
    std::function<bool(const QString& path)> load;
};

QByteArray honestArchive(const QString& scratch)
{
    const QString inner = scratch + QStringLiteral("/zipsrc/vexo_client.ini");
    writeFile(inner, "[General]\nx=1\n");
    const QString archive = scratch + QStringLiteral("/zipsrc.zip");
    ZipUtils::zipFiles({inner}, archive);
    QFile f(archive);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

const QMap<QString, Loader>& loaders()
{
    static QMap<QString, Loader> all;
    if (!all.isEmpty())
        return all;
    auto inFolder = [](const QString& scratch) { return scratch + QStringLiteral("/in/bad.xml"); };
    auto folderOf = [](const QString& path) { return QFileInfo(path).absolutePath(); };

    Loader classes;
    classes.scansFolder = true;
    classes.bound = RegularFile::kMaxClassFile;
    classes.honest = "<classlist><class name=\"FK\" interface=\"i\"><param name=\"p\" dim=\"16\"/></class>"
                     "</classlist>";
    classes.place = inFolder;
    classes.load = [folderOf](const QString& path) {
        share::xmlClassesPath = folderOf(path);
        ClassDb db;
        return db.deviceClassMap.contains(QStringLiteral("FK"));
    };
    all.insert(QStringLiteral("classes"), classes);

    Loader types;
    types.scansFolder = true;
    types.bound = RegularFile::kMaxHostTypeFile;
    types.honest = "<nodetypelist><nodetype name=\"fk\" protocol=\"vexo\"><device>d</device></nodetype>"
                   "</nodetypelist>";
    types.place = inFolder;
    types.load = [folderOf](const QString& path) {
        share::xmlNodeTypesPath = folderOf(path);
        HostTypeDb db;
        return db.checkTypeName(QStringLiteral("fk"));
    };
    all.insert(QStringLiteral("host types"), types);

    Loader boards;
    boards.scansFolder = true;
    boards.bound = RegularFile::kMaxObservedBoardFile;
    boards.honest = "<observer_list><observer><host name=\"fk\"/><devicelist><device>D_0100</device>"
                    "</devicelist></observer></observer_list>";
    boards.place = inFolder;
    boards.load = [folderOf](const QString& path) {
        share::xmlObservedBoard = folderOf(path);
        BoardController controller;
        return controller.hostMap().contains(QStringLiteral("fk"));
    };
    all.insert(QStringLiteral("observed boards"), boards);

    Loader users;
    users.bound = RegularFile::kMaxUserListFile;
    users.honest = "<userslist><user name=\"fk\"><permission translation=\"t\">k</permission></user></userslist>";
    users.place = [](const QString& scratch) { return scratch + QStringLiteral("/users.xml"); };
    users.load = [](const QString& path) {
        UserCapabilities capabilities;
        return SaxUserListParser::parseFile(path, &capabilities) &&
               capabilities.getUsersList().contains(QStringLiteral("fk"));
    };
    all.insert(QStringLiteral("users"), users);

    Loader graph;
    graph.bound = RegularFile::kMaxHostGraphFile;
    graph.honest = "<?xml version=\"1.0\"?>\n<hostgraph>\n</hostgraph>\n";
    graph.place = [](const QString&) { return HostGraph::hostGraphFileName(); };
    graph.load = [](const QString& path) {
        HostGraph hosts;
        return QFileInfo(path).isFile();
    };
    all.insert(QStringLiteral("host graph"), graph);

    Loader actions;
    actions.bound = RegularFile::kMaxActionListFile;
    actions.honest = "<actionlist></actionlist>";
    actions.place = [](const QString&) { return ActionListParser::actionListPath(); };
    actions.load = [](const QString&) {
        ActionListParser parser;
        parser.readFile();
        return !parser.hasError();
    };
    all.insert(QStringLiteral("action list"), actions);

    Loader templates;
    templates.bound = SaxTemplateParser::MaxFileSize;
    templates.honest = "<template><action><device class=\"L\"/></action></template>";
    templates.place = [](const QString& scratch) { return scratch + QStringLiteral("/templates/t/a.xml"); };
    templates.load = [](const QString& path) {
        SaxTemplateParser parser;
        QList<Action*> read;
        const bool ok = parser.readFile(path, read);
        const int count = read.size();
        qDeleteAll(read);
        return ok && count == 1 && SaxTemplateParser::isTemplate(path) == 1 &&
               SaxTemplateParser::supportedDeviceClass(path) == QStringList{QStringLiteral("L")};
    };
    all.insert(QStringLiteral("template"), templates);

    Loader boxes;
    boxes.bound = RegularFile::kMaxDeviceBoxFile;
    boxes.honest = "<boxeslist><box name=\"r\"><slot url=\"10.0.0.1\" type=\"t\"/></box></boxeslist>";
    boxes.place = [](const QString& scratch) { return scratch + QStringLiteral("/xml_devicebox/box.xml"); };
    boxes.load = [](const QString& path) { return ConnectManager::urlFromDeviceBox(path).size() == 1; };
    all.insert(QStringLiteral("device box"), boxes);

    Loader archive;
    archive.bound = ZipUtils::kMaxArchiveSize;
    archive.place = [](const QString& scratch) { return scratch + QStringLiteral("/settings.zip"); };
    archive.load = [](const QString& path) {
        const QString out = QFileInfo(path).absolutePath() + QStringLiteral("/unpacked");
        return ZipUtils::unzip(path, out) && QFileInfo(out + QStringLiteral("/vexo_client.ini")).isFile();
    };
    all.insert(QStringLiteral("settings archive"), archive);

    // The ini files are the client's own and have no bound of their own.
    Loader ini;
    ini.honest = "[General]\nkey=honest\n";
    ini.place = [](const QString&) { return utils::settingsFilePath(QStringLiteral("vexo_client")); };
    ini.load = [](const QString&) {
        std::unique_ptr<QSettings> settings(utils::openSettings(QStringLiteral("vexo_client")));
        settings->setValue(QStringLiteral("written"), 1);
        settings->sync();
        return settings->value(QStringLiteral("key")).toString() == QLatin1String("honest");
    };
    all.insert(QStringLiteral("settings ini"), ini);
    return all;
}
} // namespace

class tst_RegularFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void strayKindsAreSkipped_data();
    void strayKindsAreSkipped();
    void honestFilesAreRead_data();
    void honestFilesAreRead();
    void boundPlusOneByte();
    void openFailuresWordedAsQtFiles_data();
    void openFailuresWordedAsQtFiles();
    void hostGraphNotSavedOverStrayKinds_data();
    void hostGraphNotSavedOverStrayKinds();
    void saveTargetKinds_data();
    void saveTargetKinds();

private:
    void honestBeside(const Loader& loader, const QString& path);
    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_scratch;
    LinesLog* m_log = nullptr;
};

void tst_RegularFile::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    share::isSingleMode = false;
}

void tst_RegularFile::init()
{
    m_scratch.reset(new QTemporaryDir);
    QVERIFY(m_scratch->isValid());
    m_log = new LinesLog;
    share::pLog = m_log;
}

void tst_RegularFile::cleanup()
{
    share::pLog = nullptr;
    delete m_log;
    m_log = nullptr;
    // The fixed places (host graph, action list) are shared by the rows.
    for (const QString& path : {HostGraph::hostGraphFileName(), ActionListParser::actionListPath(),
                                utils::settingsFilePath(QStringLiteral("vexo_client"))}) {
        QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    m_scratch.reset();
}

void tst_RegularFile::honestBeside(const Loader& loader, const QString& path)
{
    if (!loader.scansFolder)
        return;
    QVERIFY(writeFile(QFileInfo(path).absolutePath() + QStringLiteral("/good.xml"), loader.honest));
}

void tst_RegularFile::strayKindsAreSkipped_data()
{
    QTest::addColumn<QString>("loader");
    QTest::addColumn<QString>("kind");
    for (auto it = loaders().cbegin(); it != loaders().cend(); ++it) {
        for (const char* kind : {"fifo", "link to /dev/zero", "folder", "one byte over the bound"}) {
            // In a folder that is scanned, a folder is a subfolder and is read as one.
            if (it.value().scansFolder && QByteArray(kind) == "folder")
                continue;
            if (it.value().bound == 0 && QByteArray(kind) == "one byte over the bound")
                continue;
            QTest::addRow("%s, %s", qPrintable(it.key()), kind) << it.key() << QString::fromLatin1(kind);
        }
    }
}

void tst_RegularFile::strayKindsAreSkipped()
{
    QFETCH(QString, loader);
    QFETCH(QString, kind);
    const Loader& l = loaders()[loader];
    const QString path = l.place(m_scratch->path());
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile::remove(path);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        // Sparse: the size counts, not the disk.
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(l.bound + 1));
    }
    honestBeside(l, path);

    FifoGuard guard(kind == QLatin1String("fifo") ? path : QString());
    const bool honestRead = l.load(path);
    guard.stop();
    QVERIFY2(!guard.fired(), "the loader waited on the FIFO");

    // One line names the file; the loader went on (in a folder, to the honest file beside it).
    QStringList naming;
    for (const QString& line : qAsConst(m_log->lines)) {
        if (line.contains(path))
            naming << line;
    }
    QVERIFY2(naming.size() == 1, qPrintable(m_log->lines.join(QLatin1Char('\n'))));
    QVERIFY2(naming.first().startsWith(QLatin1String("E ")), qPrintable(naming.first()));
    if (l.scansFolder)
        QVERIFY(honestRead);
    // Nothing replaced what stood in the file's place.
    const QFileInfo after(path);
    if (kind == QLatin1String("link to /dev/zero"))
        QCOMPARE(after.symLinkTarget(), QStringLiteral("/dev/zero"));
    else if (kind == QLatin1String("folder"))
        QVERIFY(after.isDir());
    else if (kind == QLatin1String("fifo"))
        QVERIFY(!after.isFile() && after.exists());
}

void tst_RegularFile::honestFilesAreRead_data()
{
    QTest::addColumn<QString>("loader");
    QTest::addColumn<bool>("atBound");
    for (auto it = loaders().cbegin(); it != loaders().cend(); ++it) {
        QTest::addRow("%s", qPrintable(it.key())) << it.key() << false;
        // Padded with blanks to the byte of its bound (the 256 MB kinds only as they are).
        if (it.value().bound > 0 && it.value().bound <= 64 * 1024 * 1024)
            QTest::addRow("%s, at its bound", qPrintable(it.key())) << it.key() << true;
    }
}

void tst_RegularFile::honestFilesAreRead()
{
    QFETCH(QString, loader);
    QFETCH(bool, atBound);
    const Loader& l = loaders()[loader];
    const QString path = l.place(m_scratch->path());
    QByteArray content = l.honest.isEmpty() ? honestArchive(m_scratch->path()) : l.honest;
    if (atBound)
        content += QByteArray(int(l.bound - content.size()), ' ');
    QVERIFY(writeFile(path, content));
    QCOMPARE(QFileInfo(path).size(), atBound ? l.bound : qint64(content.size()));
    if (l.scansFolder) {
        // The honest file is the one under test here.
        QVERIFY(QFile::rename(path, QFileInfo(path).absolutePath() + QStringLiteral("/good.xml")));
    }
    QVERIFY(l.load(path));
    QVERIFY2(m_log->lines.isEmpty(), qPrintable(m_log->lines.join(QLatin1Char('\n'))));
}

void tst_RegularFile::boundPlusOneByte()
{
    // The helper every loader uses: the bound itself passes, one byte more is refused, and a
    // missing file is named as such.
    const QString path = m_scratch->path() + QStringLiteral("/f");
    QVERIFY(writeFile(path, QByteArray(100, 'x')));
    QByteArray data;
    QString why;
    QVERIFY(RegularFile::read(path, 100, data, &why));
    QCOMPARE(data, QByteArray(100, 'x'));
    QVERIFY(!RegularFile::read(path, 99, data, &why));
    QCOMPARE(why, QStringLiteral("the file is larger than 99 bytes"));
    QVERIFY(!RegularFile::read(path + QStringLiteral(".gone"), 100, data, &why));
    QCOMPARE(why, QStringLiteral("No such file or directory"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path + QStringLiteral(".zero")));
    QVERIFY(!RegularFile::read(path + QStringLiteral(".zero"), 100, data, &why));
    QCOMPARE(why, QStringLiteral("it is a device, not a regular file; skipped"));
}

// A file the checked open refuses reads the same as one a plain QFile could not open: one table
// of reasons for every file line of the log.
void tst_RegularFile::openFailuresWordedAsQtFiles_data()
{
    QTest::addColumn<QString>("name"); // inside the scratch folder
    QTest::addColumn<bool>("noFreeDescriptor");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << "gone" << false << "No such file or directory";
    QTest::newRow("below a file") << "plain/inside" << false << "Not a directory";
    QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << false << "File name too long";
    QTest::newRow("link loop") << "loop" << false << "Too many levels of symbolic links";
    QTest::newRow("no free descriptor") << "plain" << true << "Too many open files";
}

void tst_RegularFile::openFailuresWordedAsQtFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, noFreeDescriptor);
    QFETCH(QString, why);
    const QString base = m_scratch->path() + QLatin1Char('/');
    QVERIFY(writeFile(base + QStringLiteral("plain"), "x"));
    QVERIFY(QFile::link(base + QStringLiteral("loop"), base + QStringLiteral("loop")));
    const QString path = base + name;

    QString said;
    QFile plain(path);
    bool checked = true;
    bool opened = true;
    {
        rlimit saved;
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &saved) == 0);
        if (noFreeDescriptor) {
            // The lowest free descriptor becomes the limit: the next open has none left.
            const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            QVERIFY(probe >= 0);
            ::close(probe);
            rlimit none = saved;
            none.rlim_cur = rlim_t(probe);
            QVERIFY(::setrlimit(RLIMIT_NOFILE, &none) == 0);
        }
        checked = RegularFile::check(path, 100, &said);
        opened = plain.open(QIODevice::ReadOnly);
        ::setrlimit(RLIMIT_NOFILE, &saved);
    }
    QVERIFY(!checked);
    QVERIFY(!opened);
    QCOMPARE(said, why);
    QCOMPARE(utils::fileErrorText(plain), why);
}

void tst_RegularFile::hostGraphNotSavedOverStrayKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero";
    QTest::newRow("folder") << "folder";
}

// A session's end saves a changed graph over its file: never over a FIFO (the copy of the unread
// file would wait on it), a device a link leads to, or a folder.
void tst_RegularFile::hostGraphNotSavedOverStrayKinds()
{
    QFETCH(QString, kind);
    const QString path = HostGraph::hostGraphFileName();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    HostGraph hosts;
    m_log->lines.clear();
    FifoGuard guard(kind == QLatin1String("fifo") ? path : QString());
    QVERIFY(!hosts.saveToFile(path));
    guard.stop();
    QVERIFY(!guard.fired());
    QCOMPARE(m_log->lines,
             QStringList{"E [HostGraph::saveToFile()] Can't write file " + path + ": it is no regular file"});
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
}

void tst_RegularFile::saveTargetKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // empty: the target may be written
    QTest::newRow("missing") << "missing"
                             << "";
    QTest::newRow("regular file") << "regular file"
                                  << "";
    QTest::newRow("link to a regular file") << "link to a regular file"
                                            << "";
    QTest::newRow("dangling link") << "dangling link"
                                   << "";
    QTest::newRow("fifo") << "fifo"
                          << "It is a FIFO, not a regular file";
    QTest::newRow("link to a fifo") << "link to a fifo"
                                    << "It is a FIFO, not a regular file";
    QTest::newRow("folder") << "folder"
                            << "It is a folder, not a regular file";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero"
                                       << "It is a device, not a regular file";
    QTest::newRow("socket") << "socket"
                            << "It is a socket, not a regular file";
}

// What a save looks at before it writes: what a link leads to counts, and the look itself opens
// nothing (a FIFO would wait for its reader).
void tst_RegularFile::saveTargetKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString path = m_scratch->filePath(QStringLiteral("target"));
    const QString aside = m_scratch->filePath(QStringLiteral("aside"));
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("regular file")) {
        QVERIFY(writeFile(path, "kept"));
    } else if (kind == QLatin1String("link to a regular file")) {
        QVERIFY(writeFile(aside, "kept"));
        QVERIFY(QFile::link(aside, path));
    } else if (kind == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(aside, path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("link to a fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(aside).constData(), 0600), 0);
        QVERIFY(QFile::link(aside, path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("socket")) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::close(fd);
        QCOMPARE(bound, 0);
    }
    QString said = QStringLiteral("untouched");
    QCOMPARE(SaveTarget::check(path, &said, SaveTarget::English), why.isEmpty());
    QCOMPARE(said, why.isEmpty() ? QStringLiteral("untouched") : why);
}

QTEST_MAIN(tst_RegularFile)
#include "tst_regularfile.moc"
