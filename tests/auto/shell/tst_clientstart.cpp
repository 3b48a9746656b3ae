#include "simprocess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Starts the real client in single-host mode against the node simulator and watches the
// simulator take the client's connection and device selection.
class tst_ClientStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void connectsInSingleHostMode();
    void usageWithoutDisplay_data();
    void usageWithoutDisplay();
    void settingsFoldersOwnerOnlyWhateverTheUmask();
    void staleTemporariesGoAtStart();

private:
    bool startSimulator(quint16* port);

    QProcess m_simulator;
    QProcess m_client;
    QByteArray m_simulatorLog;
};

void tst_ClientStart::initTestCase()
{
    QVERIFY2(QFile::exists(QStringLiteral(VEXO_BIN_DIR "/vexo-client")), "vexo-client is not built");
    QVERIFY2(QFile::exists(QStringLiteral(VEXO_BIN_DIR "/vexo-node-sim")), "vexo-node-sim is not built");
}

void tst_ClientStart::cleanup()
{
    for (QProcess* process : {&m_client, &m_simulator}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(10000);
        }
    }
}

bool tst_ClientStart::startSimulator(quint16* port)
{
    connect(&m_simulator, &QProcess::readyReadStandardError, this,
            [this] { m_simulatorLog += m_simulator.readAllStandardError(); });
    QString why;
    if (SimProcess::launch(m_simulator, {QStringLiteral("--port=0"), QStringLiteral("--verbose")}, 30000,
                           port, &why))
        return true;
    m_simulatorLog += why.toLocal8Bit();
    return false;
}

void tst_ClientStart::connectsInSingleHostMode()
{
    quint16 port = 0;
    QVERIFY2(startSimulator(&port), m_simulatorLog.constData());

    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    m_client.setProcessEnvironment(environment);
    m_client.setProcessChannelMode(QProcess::MergedChannels);
    m_client.setProgram(QStringLiteral(VEXO_BIN_DIR "/vexo-client"));
    m_client.setArguments({QStringLiteral("-s"), QStringLiteral("127.0.0.1"), QStringLiteral("-cpt"),
                           QStringLiteral("simulator"), QStringLiteral("-type"), QStringLiteral("brix7"),
                           QStringLiteral("-pt"), QString::number(port), QStringLiteral("-user"),
                           QStringLiteral("admin"), QStringLiteral("--noping")});
    m_client.start();
    QVERIFY(m_client.waitForStarted(10000));

    // The client connects on its own 50 ms after start and selects every device; the simulator
    // answers with its device list, and the client goes on to the devices' parameters.
    QTRY_VERIFY2_WITH_TIMEOUT(m_simulatorLog.contains("connection from port"), m_simulatorLog.constData(),
                              60000);
    QTRY_VERIFY2_WITH_TIMEOUT(m_simulatorLog.contains("<- 5 *@*-*"), m_simulatorLog.constData(), 60000);
    QTRY_VERIFY2_WITH_TIMEOUT(m_simulatorLog.contains("<- 7 "), m_simulatorLog.constData(), 60000);
    QCOMPARE(m_client.state(), QProcess::Running);
}

void tst_ClientStart::usageWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("option without its value") << QStringList{QStringLiteral("-s"), QStringLiteral("-cpt")};
    QTest::newRow("--help after options")
        << QStringList{QStringLiteral("-s"), QStringLiteral("10.1.1.5"), QStringLiteral("--help")};
}

void tst_ClientStart::usageWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    m_client.setProcessEnvironment(environment);
    m_client.setProgram(QStringLiteral(VEXO_BIN_DIR "/vexo-client"));
    m_client.setArguments(arguments);
    m_client.start();
    QVERIFY(m_client.waitForFinished(60000));
    const QByteArray out = m_client.readAllStandardOutput();
    const QByteArray err = m_client.readAllStandardError();
    QCOMPARE(m_client.exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_client.exitCode() == 0, err.constData());
    QVERIFY2(out.contains("--help"), out.constData());
}

// A first start under umask 000 with no configuration folder at all: the user's config folder and
// the client's settings folder are made for the owner alone.
void tst_ClientStart::settingsFoldersOwnerOnlyWhateverTheUmask()
{
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral(".config"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    m_client.setProcessEnvironment(environment);
    m_client.setProcessChannelMode(QProcess::MergedChannels);
    m_client.setProgram(QStringLiteral(VEXO_BIN_DIR "/vexo-client"));
    m_client.setArguments({QStringLiteral("--noping")});
    m_client.setChildProcessModifier([] { ::umask(0); });
    m_client.start();
    QVERIFY(m_client.waitForStarted(10000));
    const QString settings = config + QStringLiteral("/vexo-client");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(settings).isDir(), 60000);
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    QCOMPARE(QFileInfo(config).permissions() & ~user, ownerOnly);
    QCOMPARE(QFileInfo(settings).permissions() & ~user, ownerOnly);
    QCOMPARE(m_client.state(), QProcess::Running);
}

// A save or an import killed half-way leaves its temporary beside the settings for good; the next
// start removes those that nobody holds open. A save in progress in another client (its copy
// open), Qt's lock files and the user's own files stay.
void tst_ClientStart::staleTemporariesGoAtStart()
{
    QTemporaryDir config;
    const QString settings = config.filePath(QStringLiteral("vexo-client"));
    QVERIFY(QDir().mkpath(settings));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const QString killedSave = settings + QStringLiteral("/host_graph.xml.ini.Xq3v9Z");
    const QString killedImport = config.filePath(QStringLiteral("vexo-client.unzip-a8Kd2P"));
    const QString savingNow = settings + QStringLiteral("/host_graph.xml.ini.Lm4Tn7");
    const QString importingNow = config.filePath(QStringLiteral("vexo-client.unzip-Rt5Yu8"));
    const QString lock = settings + QStringLiteral("/vexo_security.ini.lock");
    const QString graph = settings + QStringLiteral("/host_graph.xml.ini");
    const QString own = settings + QStringLiteral("/notes.ini.backup");
    QVERIFY(write(killedSave, QByteArray("<hostgraph>").repeated(80000)));
    QVERIFY(QDir().mkpath(killedImport));
    QVERIFY(write(killedImport + QStringLiteral("/vexo_security.ini"), "[Security]\n"));
    for (const QString& kept : {savingNow, lock, graph, own})
        QVERIFY(write(kept, "kept"));
    QVERIFY(QDir().mkpath(importingNow));

    // Another client writing its host graph and importing: its copy and its folder are open in
    // that process.
    QProcess holder;
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("exec 3>>\"$0\"; exec 4<\"$1\"; exec sleep 600"),
                  savingNow, importingNow});
    QVERIFY(holder.waitForStarted(10000));
    auto stopHolder = qScopeGuard([&] {
        holder.kill();
        holder.waitForFinished(10000);
    });
    const QString fd3 = QStringLiteral("/proc/%1/fd/3").arg(holder.processId());
    QTRY_COMPARE_WITH_TIMEOUT(QFile::symLinkTarget(fd3), savingNow, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/4").arg(holder.processId())),
                              importingNow, 10000);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    m_client.setProcessEnvironment(environment);
    m_client.setProcessChannelMode(QProcess::MergedChannels);
    m_client.setProgram(QStringLiteral(VEXO_BIN_DIR "/vexo-client"));
    m_client.setArguments({QStringLiteral("--noping")});
    m_client.start();
    QVERIFY(m_client.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(killedSave) && !QFileInfo::exists(killedImport), 60000);
    QCOMPARE(m_client.state(), QProcess::Running);
    for (const QString& kept : {savingNow, importingNow, lock, graph, own})
        QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
}

QTEST_GUILESS_MAIN(tst_ClientStart)
#include "tst_clientstart.moc"
