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

} // namespace

class TestZorAuSim : public QObject
{
    Q_OBJECT
private slots:
    void endToEnd();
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

QTEST_MAIN(TestZorAuSim)
#include "tst_zorausim.moc"
