// The ZOR-AU terminal against the node simulator: binding and polling, values in the fields,
// a board command, an interface write, a firmware upload, a log fetch and the saved configuration.
#include "simhost.h"

#include "iprotocol.h"
#include "protocol.h"
#include "transferbounds.h"

#include "action.h"
#include "device.h"
#include "paramcore.h"
#include "terminalmessager.h"
#include "usercapabilities.h"
#include "zorauplugin.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

#include "kcolorbutton.h"
#include "qled.h"

using namespace zorau;

Q_DECLARE_METATYPE(QList<Action*>)

namespace
{

QString ztr(const char* text)
{
    return QCoreApplication::translate("zorau::ZorAuPlugin", text);
}

const char* const kDevices = "board@1-3;zor_au_port_eth@0-3;zor_au_port_eth@1-3;zor_au_port_eth@2-3;"
                             "zor_au_port_ak@0-3;zor_au_port_ak@1-3;net_iface@32-3;net_iface@33-3;"
                             "net_iface@37-3;net_iface@38-3;network@1-3;dolk@0-0;zor_au_proxy@0-0";

struct Deferred {
    int ms;
    std::function<void()> run;
};

// An ordinary log of that many lines, stored (not compressed) so that its size is the text's.
QByteArray writeLog(const QString& path, int lines)
{
    gzFile gz = gzopen(QFile::encodeName(path).constData(), "wb0");
    if (!gz)
        return QByteArray();
    for (int i = 0; i < lines; ++i) {
        const QByteArray line = "Mar  5 10:" + QByteArray::number(10 + i % 50) + ":11 au3 zorau[" +
                                QByteArray::number(i % 97) + "]: port 0: state 1 #" + QByteArray::number(i) +
                                "\n";
        gzwrite(gz, line.constData(), unsigned(line.size()));
    }
    if (gzclose(gz) != Z_OK)
        return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page on board 3 of a simulated node; its log window is made windowMs long through the defer
// hook (the page's other deferred steps are left out), and its messages are kept as "title|text".
void openPage(ZorAuPlugin& term, SimHost& host, UserCapabilities& caps, int windowMs, QStringList* prompts)
{
    caps.setCurrentUser(UserCapabilities::administratorKey());
    term.setDeferHook([&term, windowMs](int ms, std::function<void()> run) {
        if (ms == ZorAuPlugin::LogWindowMs)
            QTimer::singleShot(windowMs, &term, run);
    });
    term.setPromptHook([prompts](QMessageBox::Icon, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons) {
        *prompts << title + QLatin1Char('|') + text;
        return QMessageBox::Ok;
    });
    term.assignEngine(host.engine);
    term.assignUserCapabilitiesList(&caps);
    term.init();
    term.boardCombo->setCurrentIndex(3);
}

} // namespace

class TestZorAuSim : public QObject
{
    Q_OBJECT
private slots:
    void endToEnd();
    void slowLogIsSaved();
    void logWithoutAnswer_data();
    void logWithoutAnswer();
};

void TestZorAuSim::endToEnd()
{
    if (!SimHost::available())
        QSKIP("the simulator or the native plug-in is not built");
    qRegisterMetaType<QList<Action*>>("QList<Action*>");
    QTemporaryDir dir;
    // An ordinary gzip log of some thousand lines, ':' bytes and all.
    const QString served = dir.filePath(QStringLiteral("messages.gz"));
    QByteArray logBytes;
    {
        gzFile gz = gzopen(QFile::encodeName(served).constData(), "wb6");
        QVERIFY(gz);
        for (int i = 0; i < 5000; ++i) {
            const QByteArray line = "Mar  5 10:" + QByteArray::number(10 + i % 50) + ":" +
                                    QByteArray::number(10 + i % 49) + " au3 zorau[" + QByteArray::number(i % 97) +
                                    "]: port " + QByteArray::number(i % 2) + ": state " +
                                    QByteArray::number(i % 4) + " #" + QByteArray::number(i) + "\n";
            QCOMPARE(gzwrite(gz, line.constData(), unsigned(line.size())), int(line.size()));
        }
        QCOMPARE(gzclose(gz), Z_OK);
        QFile f(served);
        QVERIFY(f.open(QIODevice::ReadOnly));
        logBytes = f.readAll();
        QVERIFY(logBytes.count(':') > 10);
    }
    SimHost host;
    QVERIFY2(host.start(QStringLiteral(FIXTURE_DIR "/classes"), QString::fromLatin1(kDevices),
                        {QStringLiteral("--serve-file"), served}),
             qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    const QStringList names{"board_0301",           "zor_au_port_eth_0300", "zor_au_port_eth_0301",
                            "zor_au_port_eth_0302", "zor_au_port_ak_0300",  "zor_au_port_ak_0301",
                            "net_iface_0320",       "net_iface_0321",       "net_iface_0325",
                            "net_iface_0326",       "network_0301",         "dolk_0000",
                            "zor_au_proxy_0000"};
    QVERIFY2(host.waitForDevices(names), qPrintable(host.why()));

    // The node names its interfaces.
    const QList<QPair<QString, QByteArray>> ifaceNames{{"net_iface_0320", "eth0"},
                                                       {"net_iface_0321", "br0"},
                                                       {"net_iface_0325", "eth1"},
                                                       {"net_iface_0326", "eth2"}};
    for (const auto& n : ifaceNames)
        QVERIFY(db->writeQuery(n.first, QStringLiteral("name"), n.second, QString()));
    QVERIFY(host.tickUntil([&] { return !db->findDevice(QStringLiteral("net_iface_0326"))->m_pWriteItems; }));
    for (const auto& n : ifaceNames)
        QVERIFY(db->readQuery(n.first, QStringLiteral("name"), 1));
    QVERIFY(host.tickUntil([&] {
        const ParamCore* c = db->getParamCore(QStringLiteral("net_iface_0326"), QStringLiteral("name"));
        return c && c->readBytes.startsWith("eth2");
    }));

    UserCapabilities caps;
    caps.setCurrentUser(UserCapabilities::administratorKey());
    ZorAuPlugin term;
    QList<Deferred> deferred;
    auto runDeferred = [&](int ms) {
        QList<Deferred> due;
        for (int i = 0; i < deferred.size();)
            if (deferred.at(i).ms == ms)
                due.append(deferred.takeAt(i));
            else
                ++i;
        for (const Deferred& d : due)
            d.run();
        return int(due.size());
    };
    term.setDeferHook([&](int ms, std::function<void()> run) { deferred.append({ms, run}); });
    term.setPromptHook([](QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::Yes;
    });
    term.assignEngine(host.engine);
    term.assignUserCapabilitiesList(&caps);
    term.init();
    term.boardCombo->setCurrentIndex(3);
    // The hook state is polled every 5 s; ask once rather than wait for the poll.
    QVERIFY(db->readQuery(QStringLiteral("zor_au_port_ak_0300"), QStringLiteral("state"), 1));
    QVERIFY(db->readQuery(QStringLiteral("zor_au_port_ak_0301"), QStringLiteral("state"), 1));

    // Binding and polling: the board's values reach the records and the fields.
    QVERIFY2(host.tickUntil([&] {
        return term.boards[3].fwVersion == QLatin1String("1.4.2") && term.ethPorts[0][3].ethLink == 1 &&
               term.ifaces[1][3].opDisabled == 0 && term.akPorts[1][3].state == 3 &&
               term.boards[3].uptime != 0;
    }),
             qPrintable(QStringLiteral("fw '%1' link %2 op %3 state %4 up %5 ")
                            .arg(term.boards[3].fwVersion)
                            .arg(term.ethPorts[0][3].ethLink)
                            .arg(term.ifaces[1][3].opDisabled)
                            .arg(term.akPorts[1][3].state)
                            .arg(term.boards[3].uptime) +
                        host.why()));
    QCOMPARE(term.fwVersionLabel->text(), QStringLiteral("1.4.2"));
    QCOMPARE(term.releaseDateLabel->text(), QStringLiteral("2013-06-11"));
    QCOMPARE(term.uptimeLabel->text(), ztr("%1 d. %2 h. %3 min.").arg(1).arg(2).arg(3));
    QCOMPARE(term.linkStateLabel[1]->text(), ztr("Link is up"));
    QCOMPARE(term.ifaceStateLabel[1]->text(), ztr("Enabled"));
    QVERIFY(term.ifaceEth0[3].present);
    QCOMPARE(term.ethLed[1][3]->color(), QColor(Qt::yellow));
    QCOMPARE(term.akLed[0][3]->color(), QColor(Qt::black)); // phone detection not read yet
    // The measurement results are read 10 s after binding.
    QCOMPARE(runDeferred(10000), 2);
    QCOMPARE(runDeferred(2000), 4); // the board's and the three ports' second single reads
    QCOMPARE(runDeferred(3000), 4);
    QCOMPARE(runDeferred(12000), 2);
    QVERIFY(host.tickUntil([&] { return term.akPorts[0][3].phoneFound == 1 && term.akPorts[1][3].p31 > 0; }));
    QCOMPARE(term.hookStateLabel[0]->text(), ztr("HOOK_ON_STATE"));
    QCOMPARE(term.insulationLabel[0][0]->text(), ztr("A/GND RFT") + QStringLiteral(" : > 500 kOm"));
    QCOMPARE(term.akLed[0][3]->color(), QColor(Qt::green));

    // A board command reaches the node.
    term.rebootButton->click();
    QVERIFY(host.tickUntil([&] { return !db->findDevice(QStringLiteral("board_0301"))->m_pWriteItems; }));
    QVERIFY(db->readQuery(QStringLiteral("board_0301"), QStringLiteral("reboot"), 1));
    QVERIFY(host.tickUntil([&] {
        const ParamCore* c = db->getParamCore(QStringLiteral("board_0301"), QStringLiteral("reboot"));
        return c && c->readValue == 1;
    }));

    // Disabling "eth1" writes the interface, then the board's network write and apply.
    term.ethDisableButton[1]->click();
    QVERIFY(host.tickUntil([&] { return !db->findDevice(QStringLiteral("net_iface_0325"))->m_pWriteItems; }));
    QCOMPARE(runDeferred(2000), 1);
    QCOMPARE(runDeferred(3500), 1);
    QVERIFY(host.tickUntil([&] { return !db->findDevice(QStringLiteral("network_0301"))->m_pWriteItems; }));
    QCOMPARE(runDeferred(38000), 1);
    QVERIFY(host.tickUntil([&] { return term.ifaces[1][3].opDisabled == 1; }));
    QCOMPARE(term.ifaceStateLabel[1]->text(), ztr("Disabled"));
    QVERIFY(db->readQuery(QStringLiteral("network_0301"), QStringLiteral("cmd"), 1));
    QVERIFY(host.tickUntil([&] {
        const ParamCore* c = db->getParamCore(QStringLiteral("network_0301"), QStringLiteral("cmd"));
        return c && c->readBytes.startsWith("apply");
    }));

    // The remote-power switch of the board.
    QCOMPARE(term.dpButton->color(), QColor(Qt::darkGray));
    term.dpButton->click();
    QVERIFY(host.tickUntil([&] { return !db->findDevice(QStringLiteral("dolk_0000"))->m_pWriteItems; }));
    QVERIFY(db->readQuery(QStringLiteral("dolk_0000"), QStringLiteral("switch_queried"), 1));
    QVERIFY(host.tickUntil([&] {
        const ParamCore* c = db->getParamCore(QStringLiteral("dolk_0000"), QStringLiteral("switch_queried"));
        return c && c->readValue == 0x8;
    }));

    // A firmware upload arrives at the node, which acknowledges all of it.
    const QString firmware = dir.filePath(QStringLiteral("zorau_fw.dat"));
    {
        QFile f(firmware);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("1xxZOR-AU          2013-06-111.4.3  ") + QByteArray(2000, '\x5a'));
    }
    term.firmwarePathEdit->setText(firmware);
    term.slotLoadFirmware();
    QCOMPARE(term.firmwareCheckState, 4);
    QVERIFY2(host.tickUntil(
                 [&] { return !term.uploadProgress->isHidden() && term.uploadProgress->value() == 100; }),
             qPrintable(QStringLiteral("progress %1 visible %2 pending %3 status %4 ")
                            .arg(term.uploadProgress->value())
                            .arg(!term.uploadProgress->isHidden())
                            .arg(db->findDevice(QStringLiteral("board_0301"))->m_pWriteItems != nullptr)
                            .arg(term.uploadStatusLabel->text()) +
                        host.why()));
    QVERIFY(!term.loadFirmwareGroup->isEnabled());

    // The board's log is fetched into the chosen file.
    const QString saved = dir.filePath(QStringLiteral("au3.gz"));
    term.logPathEdit->setText(saved);
    term.readLogs();
    QVERIFY2(host.tickUntil([&] { return !term.logRequested; }), qPrintable(host.why()));
    QFile savedFile(saved);
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    QCOMPARE(savedFile.readAll(), logBytes);
    // A log whose transfer breaks is not saved: the file of that name from the fetch before is
    // not this one.
    const QString broken = dir.filePath(QStringLiteral("au3-again.gz"));
    term.logPathEdit->setText(broken);
    host.engine->protocol()->plugin()->asQObject()->setProperty("maxFileBytes", qint64(16));
    term.readLogs();
    QVERIFY2(host.tickUntil([&] { return !term.logRequested; }), qPrintable(host.why()));
    QVERIFY(!QFileInfo::exists(broken));
    QVERIFY2(host.log.has('w', ZorAuPlugin::tr("ZOR-AU: the log was not received; '%1' is not saved").arg(broken)),
             qPrintable(host.why()));
    host.engine->protocol()->plugin()->asQObject()->setProperty("maxFileBytes", qint64(transfer::kMaxFileBytes));

    // The saved configuration.
    QSignalSpy spy(term.m_pMessager, &TerminalMessager::signalConfigReady);
    term.querySaveConfig(host.engine);
    QVERIFY(host.tickUntil([&] { return spy.size() == 1; }));
    const QList<Action*> list = spy.at(0).at(0).value<QList<Action*>>();
    QStringList got;
    for (Action* a : list)
        got << QStringLiteral("%1 %2=%3 @%4-%5")
                   .arg(a->device->className, a->param->name, a->param->value, a->condition->btag,
                        a->condition->tag);
    qDeleteAll(list);
    QCOMPARE(got, QStringList({"net_iface op_disabled=0 @3-33", "net_iface op_disabled=1 @3-37",
                               "net_iface op_disabled=0 @3-38", "network cmd=write @3-1"}));

    // A disconnection leaves no adapters and shows nothing as read; the interfaces the node
    // named, eth0 among them, are found anew by the next session.
    QCOMPARE(term.ifaceEth0[3].ifaceNumber, 0);
    host.engine->disconnectFromHost();
    term.slotSocketDisconnected(0);
    QCOMPARE(term.linkStateLabel[1]->text(), ztr("UNDEF"));
    QCOMPARE(term.ethLed[1][3]->color(), QColor(Qt::darkGray));
    QCOMPARE(term.ifaceEth0[3].ifaceNumber, -1);
    QCOMPARE(term.ifaces[1][3].ifaceNumber, -1);
}

// A log over a slow link takes several windows and is saved whole, with no word of failure.
void TestZorAuSim::slowLogIsSaved()
{
    if (!SimHost::available())
        QSKIP("the simulator or the native plug-in is not built");
    const int window = 1500;
    const int rate = 2000;
    QTemporaryDir dir;
    const QString served = dir.filePath(QStringLiteral("messages.gz"));
    const QByteArray logBytes = writeLog(served, 250);
    QVERIFY(logBytes.size() > 3 * rate * window / 1000); // some four windows at that rate
    SimHost host;
    host.viaProxy = true;
    QVERIFY2(host.start(QStringLiteral(FIXTURE_DIR "/classes"), QStringLiteral("board@1-3"),
                        {QStringLiteral("--serve-file"), served}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0301")}), qPrintable(host.why()));
    UserCapabilities caps;
    ZorAuPlugin term;
    QStringList prompts;
    openPage(term, host, caps, window, &prompts);
    // The page's first reads are answered at full speed; then the link slows down.
    host.tickUntil([] { return false; }, 100);
    host.proxy->setRate(ThrottleProxy::ToClient, rate);
    host.log.lines.clear();
    const QString saved = dir.filePath(QStringLiteral("au3.gz"));
    term.logPathEdit->setText(saved);
    term.readLogs();
    QVERIFY2(host.tickUntil([&] { return !term.logRequested; }, 6000), qPrintable(host.why()));
    QCOMPARE(prompts,
             QStringList{ztr("Save File") + QLatin1Char('|') + ztr("The log is saved as %1").arg(saved)});
    QFile savedFile(saved);
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    QCOMPARE(savedFile.readAll(), logBytes);
    QVERIFY2(host.log.texts('w').filter(saved).isEmpty(), qPrintable(host.why()));
}

void TestZorAuSim::logWithoutAnswer_data()
{
    QTest::addColumn<QStringList>("args"); // beside --serve-file
    QTest::addColumn<bool>("pause");       // the node's process stops before the read
    QTest::addColumn<bool>("chatter");     // keep-alives come all the while
    QTest::addColumn<bool>("drop");        // the connection drops during the wait
    QTest::addColumn<bool>("refused");     // the board answers the read with an error
    QTest::newRow("node stopped") << QStringList() << true << false << false << false;
    QTest::newRow("log never sent, keep-alives go on")
        << QStringList{"--ignore-command", "9", "--keepalive", "100"} << false << true << false << false;
    QTest::newRow("log refused") << QStringList{"--error-param", "logfiles"} << false << false << false << true;
    QTest::newRow("connection lost") << QStringList{"--ignore-command", "9"} << false << false << true << false;
}

// A log read that brings none of the log ends after a window, whatever else the node sends, or at
// once when the connection drops or the board refuses: one warning line and one message. A late
// answer saves nothing.
void TestZorAuSim::logWithoutAnswer()
{
    QFETCH(QStringList, args);
    QFETCH(bool, pause);
    QFETCH(bool, chatter);
    QFETCH(bool, drop);
    QFETCH(bool, refused);
    if (!SimHost::available())
        QSKIP("the simulator or the native plug-in is not built");
    QTemporaryDir dir;
    const QString served = dir.filePath(QStringLiteral("messages.gz"));
    QVERIFY(!writeLog(served, 100).isEmpty());
    SimHost host;
    host.viaProxy = true;
    QVERIFY2(host.start(QStringLiteral(FIXTURE_DIR "/classes"), QStringLiteral("board@1-3"),
                        QStringList{QStringLiteral("--serve-file"), served} + args),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0301")}), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    UserCapabilities caps;
    ZorAuPlugin term;
    QStringList prompts;
    // Only the disconnect or the refusal can end the read of those rows.
    openPage(term, host, caps, drop || refused ? 24 * 3600 * 1000 : 1500, &prompts);
    host.tickUntil([] { return false; }, 50);
    if (pause)
        QVERIFY(host.pauseNode());
    host.log.lines.clear();
    const quint64 fileBytes = db->fileBytesReceived();
    const qint64 talked = host.proxy->forwarded(ThrottleProxy::ToClient);
    const QString saved = dir.filePath(QStringLiteral("au3.gz"));
    term.logPathEdit->setText(saved);
    term.readLogs();
    QVERIFY(term.logRequested);
    if (drop) {
        host.tickUntil([] { return false; }, 20);
        QVERIFY(term.logRequested);
        host.proxy->dropConnections();
    }
    QVERIFY2(host.tickUntil([&] { return !term.logRequested; }, 2000), qPrintable(host.why()));
    QCOMPARE(db->fileBytesReceived(), fileBytes);
    if (chatter)
        QVERIFY2(host.proxy->forwarded(ThrottleProxy::ToClient) - talked > 40, qPrintable(host.why()));
    const QString why =
        drop      ? ztr("The connection was lost.")
        : refused ? ztr("The board refused to give the log.")
                  : ztr("The board sent nothing of the log for %1 s.").arg(ZorAuPlugin::LogWindowMs / 1000);
    QCOMPARE(prompts, QStringList{ztr("Save File") + QLatin1Char('|') +
                                  ztr("The log could not be saved as %1.\n%2").arg(saved, why)});
    QCOMPARE(host.log.texts('w').filter(saved).size(), 1);
    if (!pause)
        return;
    // The node comes back and answers the read after all: its file arrives, no save is opened.
    const quint64 serial = db->receivedFilesSerial();
    QVERIFY(host.resumeNode());
    QVERIFY2(host.tickUntil([&] {
        const ParamCore* c = db->getParamCore(QStringLiteral("board_0301"), QStringLiteral("logfiles"));
        return db->receivedFilesSerial() > serial && c && c->readBytes.startsWith("messages.gz");
    }),
             qPrintable(host.why()));
    QVERIFY(!QFileInfo::exists(saved));
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(host.log.texts('w').filter(saved).size(), 1);
}

QTEST_MAIN(TestZorAuSim)
#include "tst_zorausim.moc"
