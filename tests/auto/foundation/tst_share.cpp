#include "share.h"

#include "abstractlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

class RecordingLog : public AbstractLog
{
public:
    QStringList lines;
    void addMessage(const QString& t) override { lines << t; }
    void addDebugMessage(int, const QString& t) override { lines << t; }
    void addWarning(const QString& t) override { lines << t; }
    void addError(const QString& t) override { lines << t; }
    void addAlarmMessage(const QString& t, int) override { lines << t; }
};

const char* const usage[] = {
    "Usage",
    "",
    "  vexo-client [options] [connection info]",
    "",
    "Options",
    "  --noping                      = Disabled ping connection point",
    "  --resdir=<path-to-xml-dir>    = Path to user resources (XML files, Images, ...)",
    "  --plugdir=<path-to-plugins>   = Path to plugins and protocols",
    "  --debug                       = Start in debug mode",
    "",
    "Connection info",
    "  -s                            = URL",
    "  -cpt <host-name>              = Name",
    "  -enc <encoding>               = Encoding for the name",
    "  -pt                           = Port number",
    "  -type                         = Host type (brix7, tdmip, mivo-3, ...)",
    "  -user <type>                  = User type",
    "",
    "Help",
    "  --help                        = Print usage information and exit",
};

void resetGlobals()
{
    share::hostName.clear();
    share::hostNameEnc.clear();
    share::hostUrl.clear();
    share::hostPort = -1;
    share::hostType.clear();
    share::userType.clear();
    share::isPingUsing = true;
    share::isDebugMode = false;
}

} // namespace

class tst_Share : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetGlobals(); }

    void commandLine_data();
    void commandLine();
    void commandLineBadValueNamed_data();
    void commandLineBadValueNamed();
    void hostNameCodec_data();
    void hostNameCodec();
    void pathDerivation_data();
    void pathDerivation();
    void globalInitTwice();
    void clientExits_data();
    void clientExits();

    void appendAndDelete();
    void unsafeNamesRefused_data();
    void unsafeNamesRefused();
    void appendNeedsFolder();
    void appendReportsFullDisk();
};

void tst_Share::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    // "key=value" pairs of the globals to check; the rest keep their defaults
    QTest::addColumn<QStringList>("expect");

    const QString p = QStringLiteral("/app/vexo-client");
    QTest::newRow("nothing") << QStringList{p} << true << QStringList{};
    QTest::newRow("all options") << QStringList{p,       "-s",    "10.0.0.7", "-pt",      "3000",
                                                "-type", "tdmip", "-user",    "admin",    "-cpt",
                                                "node",  "-enc",  "UTF-8",    "--noping", "--debug"}
                                 << true
                                 << QStringList{"url=10.0.0.7", "port=3000", "type=tdmip", "user=admin",
                                                "name=node",    "enc=UTF-8", "ping=0",     "debug=1"};
    QTest::newRow("pending value dropped at end") << QStringList{p, "-cpt"} << true << QStringList{};
    QTest::newRow("value starting with dash") << QStringList{p, "-s", "-pt"} << false << QStringList{};
    QTest::newRow("option as port value") << QStringList{p, "-pt", "--debug"} << false << QStringList{};
    QTest::newRow("negative port") << QStringList{p, "-pt", "-1"} << false << QStringList{};
    QTest::newRow("path option as value") << QStringList{p, "-s", "--resdir=/x"} << false << QStringList{};
    QTest::newRow("port not a number") << QStringList{p, "-pt", "abc"} << false << QStringList{};
    QTest::newRow("port 0") << QStringList{p, "-pt", "0"} << false << QStringList{};
    QTest::newRow("port 65536") << QStringList{p, "-pt", "65536"} << false << QStringList{};
    QTest::newRow("port 70000") << QStringList{p, "-pt", "70000"} << false << QStringList{};
    QTest::newRow("port 4294967295") << QStringList{p, "-pt", "4294967295"} << false << QStringList{};
    QTest::newRow("port 4294967296") << QStringList{p, "-pt", "4294967296"} << false << QStringList{};
    QTest::newRow("port 1") << QStringList{p, "-pt", "1"} << true << QStringList{"port=1"};
    QTest::newRow("port 65535") << QStringList{p, "-pt", "65535"} << true << QStringList{"port=65535"};
    QTest::newRow("quotes in name") << QStringList{p, "-cpt", "\"my 'node'\""} << true
                                    << QStringList{"name=my node"};
    QTest::newRow("later wins") << QStringList{p, "-s", "a", "-s", "b"} << true << QStringList{"url=b"};
    QTest::newRow("help after complete option")
        << QStringList{p, "-s", "h", "--help", "-pt", "5"} << false << QStringList{};
    QTest::newRow("unknown and case-different ignored")
        << QStringList{p, "-x", "word", "--HELP", "-S", "--Debug", "--noping=1"} << true << QStringList{};
    QTest::newRow("empty resdir keeps folder") << QStringList{p, "--resdir="} << true << QStringList{};
    QTest::newRow("quoted resdir") << QStringList{p, "--resdir=\"/res dir\""} << true
                                   << QStringList{"res=/res dir"};
    QTest::newRow("resdir text removed everywhere")
        << QStringList{p, "--resdir=/a--resdir=b"} << true << QStringList{"res=/ab"};
    QTest::newRow("plugdir") << QStringList{p, "--plugdir='/opt/plug'"} << true
                             << QStringList{"plug=/opt/plug"};
}

void tst_Share::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    QFETCH(QStringList, expect);

    QCOMPARE(share::parseCommandLine(args, QStringLiteral("/app")), ok);
    if (!ok)
        return;

    QMap<QString, QString> want{{"url", ""},     {"port", "-1"},  {"type", ""},  {"user", ""},
                                {"name", ""},    {"enc", ""},     {"ping", "1"}, {"debug", "0"},
                                {"res", "/app"}, {"plug", "/app"}};
    for (const QString& e : expect)
        want[e.section('=', 0, 0)] = e.section('=', 1);

    QCOMPARE(share::hostUrl, want["url"]);
    QCOMPARE(QString::number(share::hostPort), want["port"]);
    QCOMPARE(share::hostType, want["type"]);
    QCOMPARE(share::userType, want["user"]);
    QCOMPARE(share::hostName, want["name"]);
    QCOMPARE(share::hostNameEnc, want["enc"]);
    QCOMPARE(QString::number(share::isPingUsing), want["ping"]);
    QCOMPARE(QString::number(share::isDebugMode), want["debug"]);
    QCOMPARE(share::resourcesPath, want["res"]);
    QCOMPARE(share::pluginsPath, want["plug"]);
    QCOMPARE(share::applicationPath, QStringLiteral("/app"));
    QCOMPARE(share::protocolsPath, QStringLiteral("/app"));
}

// A port that cannot be is named; the usage text (no line) stays for --help and a missing value.
void tst_Share::commandLineBadValueNamed_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line");
    const QString p = QStringLiteral("/app/vexo-client");
    const QString rule = QStringLiteral("vexo-client: -pt %1: the port must be a number from 1 to 65535");
    for (const char* port : {"70000", "0", "abc", "-1", "65536", "4294967296", ""})
        QTest::addRow("port '%s'", port) << QStringList{p, "-pt", port} << rule.arg(QLatin1String(port));
    QTest::newRow("after other options") << QStringList{p, "-s", "10.0.0.7", "-pt", "3000x", "--debug"}
                                         << rule.arg(QStringLiteral("3000x"));
    QTest::newRow("--help") << QStringList{p, "--help"} << QString();
    QTest::newRow("option as port value") << QStringList{p, "-pt", "--debug"} << QString();
}

void tst_Share::commandLineBadValueNamed()
{
    QFETCH(QStringList, args);
    QFETCH(QString, line);
    QString said = QStringLiteral("untouched");
    QVERIFY(!share::parseCommandLine(args, QStringLiteral("/app"), &said));
    QCOMPARE(said, line.isEmpty() ? QStringLiteral("untouched") : line);
}

void tst_Share::hostNameCodec_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unknown codec") << "no-such-codec" << QString::fromUtf8("Узел")
                                   << QString::fromUtf8("Узел");
    QTest::newRow("same codec round-trips")
        << "UTF-8" << QString::fromUtf8("Узел") << QString::fromUtf8("Узел");
    // The UTF-8 bytes of "Ä" read as Latin-1
    QTest::newRow("re-decoded") << "ISO-8859-1" << QString::fromUtf8("Ä") << QString::fromUtf8("Ã\u0084");
}

void tst_Share::hostNameCodec()
{
    QFETCH(QString, codec);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QVERIFY(share::parseCommandLine({"prog", "-cpt", typed, "-enc", codec}, "/app"));
    QCOMPARE(share::hostName, expected);
}

void tst_Share::pathDerivation_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("res");
    QTest::addColumn<QString>("plug");

    QTest::newRow("program folder") << QStringList{"p"} << "/app"
                                    << "/app";
    QTest::newRow("resdir") << QStringList{"p", "--resdir=/res"} << "/res"
                            << "/app";
    QTest::newRow("plugdir") << QStringList{"p", "--plugdir=/plug"} << "/app"
                             << "/plug";
    QTest::newRow("both, quoted") << QStringList{"p", "--plugdir=\"/pl ug\"", "--resdir='/r'"} << "/r"
                                  << "/pl ug";
}

void tst_Share::pathDerivation()
{
    QFETCH(QStringList, args);
    QFETCH(QString, res);
    QFETCH(QString, plug);

    QVERIFY(share::parseCommandLine(args, "/app"));
    share::global_init();

    QCOMPARE(share::xmlClassesPath, res + "/xml_classes");
    QCOMPARE(share::xmlNodeTypesPath, res + "/xml_nodetypes");
    QCOMPARE(share::xmlDevBoardPath, res + "/xml_devicebox");
    QCOMPARE(share::xmlObservedBoard, res + "/xml_observed_board");
    QCOMPARE(share::soundPath, res + "/sounds/");
    QCOMPARE(share::m_sXmlUserListPath, res + "/xml_users");
    QCOMPARE(share::docPath, res + "/doc");
    QCOMPARE(share::xmlHostGraphFile, QStringLiteral("host_graph.xml"));
    QCOMPARE(share::m_sXmlUserListFile, QStringLiteral("users.xml"));
    QCOMPARE(share::protocolsPath, plug + "/protocols");
    QCOMPARE(share::pluginsPath, plug + QDir::separator() + "plugins");
    QCOMPARE(share::filesPath, QStringLiteral("/app/files"));
    QCOMPARE(share::makeUpFileName("f.bin"), QStringLiteral("/app/files/f.bin"));
    QCOMPARE(share::makeUpFileName(QStringLiteral("f.bin")), QStringLiteral("/app/files/f.bin"));
}

void tst_Share::globalInitTwice()
{
    QVERIFY(share::parseCommandLine({"p"}, "/app"));
    share::global_init();
    share::global_init();
    QCOMPARE(share::pluginsPath, QStringLiteral("/app/plugins/plugins"));
    QCOMPARE(share::protocolsPath, QStringLiteral("/app/plugins/protocols"));
}

void tst_Share::clientExits_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("usageShown");
    QTest::addColumn<QString>("refused"); // the bad value named on the standard error; none: status 0
    QTest::newRow("--help") << QStringList{"--help"} << true << QString();
    QTest::newRow("-s -pt") << QStringList{"-s", "-pt"} << true << QString();
    QTest::newRow("-pt --debug") << QStringList{"-pt", "--debug"} << true << QString();
    QTest::newRow("help after options") << QStringList{"-s", "10.0.0.1", "--noping", "--help", "-pt"} << true
                                        << QString();
    // A port that cannot be: one line naming it, no usage text, a status a script can test.
    for (const char* port : {"70000", "0", "abc", "4294967295"})
        QTest::addRow("-pt %s", port) << QStringList{"-s", "127.0.0.1", "-pt", port} << false
                                      << QString::fromLatin1(port);
}

void tst_Share::clientExits()
{
    QFETCH(QStringList, args);
    QFETCH(bool, usageShown);
    QFETCH(QString, refused);

    QProcess client;
    client.start(QStringLiteral(VEXO_BIN_DIR "/vexo-client"), args);
    QVERIFY2(client.waitForFinished(30000), qPrintable(client.errorString()));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    const QByteArray err = client.readAllStandardError();
    if (refused.isEmpty()) {
        QCOMPARE(client.exitCode(), 0);
    } else {
        QVERIFY(client.exitCode() != 0);
        QCOMPARE(QString::fromLocal8Bit(err),
                 QStringLiteral("vexo-client: -pt %1: the port must be a number from 1 to 65535\n").arg(refused));
    }

    const QByteArray out = client.readAllStandardOutput();
    if (!usageShown) {
        QVERIFY(out.isEmpty());
        return;
    }
    QVERIFY(out.endsWith('\n'));
    const QList<QByteArray> lines = out.chopped(1).split('\n');
    QCOMPARE(lines.size(), 21);
    QVERIFY(!lines.at(0).trimmed().isEmpty());
    for (int i = 1; i < 21; ++i)
        QCOMPARE(lines.at(i), QByteArray(usage[i - 1]));
}

void tst_Share::appendAndDelete()
{
    QTemporaryDir dir;
    share::filesPath = dir.path();
    const QString file = dir.filePath("recv.bin");

    QVERIFY(!share::deleteFile("recv.bin")); // not there yet
    QVERIFY(!share::appendToFile("recv.bin", "", 0));
    QVERIFY(!share::appendToFile("recv.bin", nullptr, 0));
    QVERIFY(!share::appendToFile("recv.bin", "abc", -1));
    QVERIFY(!QFile::exists(file));

    QVERIFY(share::appendToFile("recv.bin", "ab\0cd", 5));
    QVERIFY(share::appendToFile("recv.bin", "xyz", 0)); // length taken up to the NUL
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("ab\0cdxyz", 8));
    f.close();

    QVERIFY(share::deleteFile("recv.bin"));
    QVERIFY(!QFile::exists(file));
}

void tst_Share::unsafeNamesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../victim";
    QTest::newRow("dots only") << "..";
    QTest::newRow("dot") << ".";
    QTest::newRow("empty") << "";
    QTest::newRow("sub folder") << "sub/victim";
    QTest::newRow("backslash") << "..\\victim";
    QTest::newRow("absolute") << "ABSOLUTE";
    QTest::newRow("drive") << "C:victim";
    QTest::newRow("markup") << "../<b>victim";
}

void tst_Share::unsafeNamesRefused()
{
    QFETCH(QString, name);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("files/sub"));
    share::filesPath = root.filePath("files");
    const QString victim = root.filePath("victim");
    if (name == "ABSOLUTE")
        name = victim;
    const QStringList targets{victim, root.filePath("files/sub/victim"), share::filesPath + "/C:victim"};
    for (const QString& t : targets) {
        QFile f(t);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }

    RecordingLog log;
    share::pLog = &log;
    const QByteArray n = name.toLatin1();
    const bool appended = share::appendToFile(n.constData(), "evil", 4);
    const bool deleted = share::deleteFile(n.constData());
    share::pLog = nullptr;

    QVERIFY(!appended);
    QVERIFY(!deleted);
    QCOMPARE(log.lines.size(), 2);
    QVERIFY(log.lines.at(0).contains("appendToFile"));
    QVERIFY(log.lines.at(1).contains("deleteFile"));
    QVERIFY(log.lines.at(0).contains(QString::fromLatin1(n))); // plain text: the log sink escapes
    for (const QString& t : targets) {
        QFile f(t);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep"));
    }
    QVERIFY(!share::appendToFile(nullptr, "x", 1)); // no log set: still refused, no crash
}

void tst_Share::appendNeedsFolder()
{
    QTemporaryDir root;
    share::filesPath = root.filePath("missing");
    QVERIFY(!share::appendToFile("a.bin", "x", 1));
    QVERIFY(!QDir(share::filesPath).exists());
}

// A disk that takes no more bytes: the append fails with one error line naming the file.
void tst_Share::appendReportsFullDisk()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QTemporaryDir root;
    share::filesPath = root.path();
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), root.filePath("full.bin")));
    RecordingLog log;
    share::pLog = &log;
    const bool appended = share::appendToFile("full.bin", "some bytes", 10);
    share::pLog = nullptr;
    QVERIFY(!appended);
    QCOMPARE(log.lines.size(), 1);
    // The system's reason, in English like the line.
    QVERIFY2(log.lines.at(0).startsWith("[share::appendToFile()] Can't write file '" +
                                        root.filePath("full.bin") + "': No space left on device"),
             qPrintable(log.lines.at(0)));
}

QTEST_GUILESS_MAIN(tst_Share)
#include "tst_share.moc"
