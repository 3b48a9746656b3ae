// The TDM-over-IP board terminal against the node simulator serving a whole board: the page
// fills from the board's values, a committed cell edit reaches the node, the save button sends
// the board's save command, and the configuration answer carries the node's values.

#include "simhost.h"
#include "tdmipfixture.h"

#include "action.h"
#include "device.h"
#include "param.h"
#include "enginebroker.h"
#include "getversion.h"
#include "paramcore.h"
#include "saveconfig.h"
#include "terminalmessager.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tdmip;

using namespace tdmipfixture;

namespace
{
const char* kDevices = "board@0-0;tdmip_board@0-0;tdmip_tdm@0-0;tdmip_pll@0-0;tdmip_pcm30@0..3-0;"
                       "tdmip@0..3-0;ptp@0-0;tdmip_proc@0-0;net_iface@1-0";
}

class TstTdmIpSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void boardEndToEnd();
    void oldNumberingIsSavedWhole();
    void ownAddressFollowedOnTheRunNode();
};

void TstTdmIpSim::boardEndToEnd()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    share::isDebugMode = false;
    QTemporaryDir classes;
    QVERIFY(makeClassFolder(classes));
    SimHost host;
    QVERIFY2(host.start(classes.path(), QLatin1String(kDevices)), qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000"), QStringLiteral("tdmip_pll_0000"),
                                  QStringLiteral("tdmip_pcm30_0003"), QStringLiteral("tdmip_0003"),
                                  QStringLiteral("ptp_0000"), QStringLiteral("net_iface_0001")}),
             qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    // The sample class file reads without complaint.
    for (const QString& e : host.log.texts('e'))
        QVERIFY2(!e.contains(QLatin1String("tdmip.xml")), qPrintable(e));

    QWidget console;
    TdmIpPlugin prototype;
    prototype.setVersionTimeoutMs(3600 * 1000); // the test releases the waiting devices itself
    auto* plugin = static_cast<TdmIpPlugin*>(prototype.cloneTerminal(&console));
    plugin->assignEngine(host.engine);
    plugin->init();
    QVERIFY(plugin->getStatus());
    QVERIFY(plugin->versionReader() && plugin->versionReader()->isInProgress());
    // The fixture board's firmware is dated 2011-05-10: E1 and channel tags count from 0.
    QVERIFY2(host.tickUntil([&] { return plugin->fwDate().isValid(); }), qPrintable(host.why()));
    QCOMPARE(plugin->fwDate(), QDate(2011, 5, 10));
    plugin->versionReader()->endProgress();

    // The page fills.
    QVERIFY2(host.tickUntil([&] {
        return cell(plugin, "pll_table", 1, 1) == QLatin1String("1234") &&
               cell(plugin, "pcm30_setup_table", 0, 4) == QLatin1String("HDB3") &&
               cell(plugin, "tdmip_setup_table", 0, 4) == QLatin1String("256") &&
               cell(plugin, "ptp_table", 0, 1) == QLatin1String("1024");
    }),
             qPrintable(host.why()));
    QCOMPARE(cell(plugin, "pll_table", 2, 1), QStringLiteral("ff"));
    QCOMPARE(cell(plugin, "pll_setup_table", 1, 1), QStringLiteral("PCM30_2"));
    QCOMPARE(cell(plugin, "tdmip_setup_table", 1, 1), QStringLiteral("192.168.001.020"));
    QVERIFY(!table(plugin, "ptp_table")->isHidden());

    // A text from the node shows in CP1251: "Узел".
    QVERIFY(db->writeQuery(QStringLiteral("tdmip_pll_0000"), QStringLiteral("cur_source"),
                           QByteArray("\xd3\xe7\xe5\xeb"), QString(), true));
    QVERIFY2(host.tickUntil([&] {
        if (cell(plugin, "pll_table", 0, 1) == QStringLiteral("Узел"))
            return true;
        db->readQuery(QStringLiteral("tdmip_pll_0000"), QStringLiteral("cur_source"), 1, false);
        return false;
    }),
             qPrintable(host.why() + cell(plugin, "pll_table", 0, 1)));

    // A committed edit reaches the node: E1 port 2's coding becomes AMI.
    QTableWidget* setup = table(plugin, "pcm30_setup_table");
    const QModelIndex index = setup->model()->index(0, 2);
    QAbstractItemDelegate* d = setup->itemDelegateForIndex(index);
    QStyleOptionViewItem opt;
    opt.rect = setup->visualRect(index);
    QWidget* editor = d->createEditor(setup->viewport(), opt, index);
    QVERIFY(editor);
    d->setEditorData(editor, index);
    auto* combo = qobject_cast<QComboBox*>(editor);
    QCOMPARE(combo->currentText(), QStringLiteral("HDB3"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("AMI")));
    d->setModelData(editor, setup->model(), index);
    delete editor;
    // The page reads the parameter back; the node now holds the new value.
    QVERIFY2(host.tickUntil([&] {
        const ParamCore* p = db->getParamCore(QStringLiteral("tdmip_pcm30_0001"), QStringLiteral("coding"));
        return p && p->readBytes == "AMI" && cell(plugin, "pcm30_setup_table", 0, 2) == QLatin1String("AMI");
    }),
             qPrintable(host.why()));

    // The save button writes save_conf = 1 to the board device.
    QTest::mouseClick(plugin->findChild<QPushButton*>(QStringLiteral("pbSaveConfig")), Qt::LeftButton);
    QVERIFY2(host.tickUntil([&] {
        const ParamCore* p =
            db->getParamCore(QStringLiteral("tdmip_board_0000"), QStringLiteral("save_conf"));
        if (p && p->readValid && p->readValue == 1)
            return true;
        db->readQuery(QStringLiteral("tdmip_board_0000"), QStringLiteral("save_conf"), 1, false);
        return false;
    }),
             qPrintable(host.why()));

    // The configuration answer: 25 actions from fresh reads.
    QSignalSpy config(plugin->m_pMessager, &TerminalMessager::signalConfigReady);
    plugin->querySaveConfig(host.engine);
    QVERIFY2(host.tickUntil([&] { return config.size() > 0; }, 4000), qPrintable(host.why()));
    const QList<Action*> actions = config.at(0).at(0).value<QList<Action*>>();
    QStringList text;
    for (const Action* a : actions)
        text << QStringLiteral("%1 %2/%3 %4=%5")
                    .arg(a->device->className, a->condition->tag, a->condition->btag, a->param->name,
                         a->param->value);
    qDeleteAll(actions);
    QCOMPARE(text.size(), 25);
    QCOMPARE(text.at(0), QStringLiteral("tdmip_pll 0/0 source1=PCM30_1"));
    QCOMPARE(text.at(4), QStringLiteral("tdmip_pll 0/0 cnt_src=4"));
    QCOMPARE(text.at(5 + 4), QStringLiteral("tdmip_pcm30 1/0 coding=AMI"));
    QCOMPARE(text.at(5 + 8 + 2), QStringLiteral("tdmip_pcm30 2/0 transp=0"));
    QCOMPARE(text.at(24), QStringLiteral("tdmip 3/0 status=DISABLE"));

    // Losing the connection closes the editors and drops the adapters; the cells keep their texts.
    host.engine->disconnectFromHost();
    QVERIFY(host.tickUntil([&] { return !plugin->getStatus(); }));
    QVERIFY(plugin->broker()->m_mapAdapters.isEmpty());
    QCOMPARE(cell(plugin, "pcm30_setup_table", 0, 2), QStringLiteral("AMI"));
    QVERIFY(!setup->itemDelegateForIndex(index)->createEditor(setup->viewport(), opt, index));
    delete plugin;
}

// A board whose E1 lines and channels are numbered 1-4: the answer holds all four of each,
// tagged as the board tags them, and comes on its reads, not on the time-out.
void TstTdmIpSim::oldNumberingIsSavedWhole()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    QTemporaryDir classes;
    QVERIFY(makeClassFolder(classes));
    SimHost host;
    QVERIFY2(host.start(classes.path(), QStringLiteral("board@0-0;tdmip_board@0-0;tdmip_tdm@0-0;tdmip_pll@0-0;"
                                                       "tdmip_pcm30@1..4-0;tdmip@1..4-0")),
             qPrintable(host.why()));
    QVERIFY(host.waitForDevices({QStringLiteral("tdmip_pll_0000"), QStringLiteral("tdmip_pcm30_0004"),
                                 QStringLiteral("tdmip_0004")}));
    TdmIpPlugin prototype;
    QSignalSpy config(prototype.m_pMessager, &TerminalMessager::signalConfigReady);
    const int bound = SaveConfig::answerTimeout();
    SaveConfig::setAnswerTimeout(3600 * 1000); // only the reads can end it
    prototype.querySaveConfig(host.engine);
    SaveConfig::setAnswerTimeout(bound);
    QVERIFY2(host.tickUntil([&] { return config.size() > 0; }, 4000), qPrintable(host.why()));
    const QList<Action*> actions = config.at(0).at(0).value<QList<Action*>>();
    QStringList lines, channels;
    for (const Action* a : actions) {
        if (a->device->className == QLatin1String("tdmip_pcm30") && a->param->name == QLatin1String("coding"))
            lines << a->condition->tag;
        if (a->device->className == QLatin1String("tdmip"))
            channels << a->condition->tag;
    }
    qDeleteAll(actions);
    QCOMPARE(lines, QStringList({"1", "2", "3", "4"}));
    QCOMPARE(channels, QStringList({"1", "2", "3", "4"}));
    QCOMPARE(actions.size(), 25);
    QVERIFY2(host.log.texts('w').isEmpty(), qPrintable(host.log.all()));
}

// The run node's own address is read by the page itself: a destination typed equal to it turns
// red with the warning, and a change of the own address on the node is followed.
void TstTdmIpSim::ownAddressFollowedOnTheRunNode()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"),
                        QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/tdmip.txt")),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000"), QStringLiteral("tdmip_0000"),
                                  QStringLiteral("net_iface_0001")}),
             qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    QWidget console;
    TdmIpPlugin prototype;
    prototype.setVersionTimeoutMs(3600 * 1000);
    auto* plugin = static_cast<TdmIpPlugin*>(prototype.cloneTerminal(&console));
    plugin->assignEngine(host.engine);
    plugin->init();
    // Connected after the page: when this sees the board's own address, the page has taken it.
    Device* iface = db->findDevice(QStringLiteral("net_iface_0001"));
    QVERIFY(iface);
    bool ownRead = false;
    QObject::connect(iface, &Device::signalParamHasRead, &console, [&](int, int, int, const ParamCore* p) {
        ownRead = ownRead || p == iface->getParam(QStringLiteral("ipv4address"));
    });
    QVERIFY2(host.tickUntil([&] { return plugin->fwDate().isValid(); }), qPrintable(host.why()));
    plugin->versionReader()->endProgress();
    auto* warn = plugin->findChild<QLabel*>(QStringLiteral("warn_label"));
    QTableWidget* setup = table(plugin, "tdmip_setup_table");
    QTableWidgetItem* dst = setup->item(1, 1);
    QVERIFY2(host.tickUntil([&] { return !dst->text().isEmpty() && dst->text() != QLatin1String("-.-"); }),
             qPrintable(host.why()));
    const QString warning = QStringLiteral("Введенный адрес назначения совпадает с адресом самого устройства. "
                                           "Возможна некорректная работа.");

    // The run node's streams go to their peer, not to the board itself.
    QVERIFY2(host.tickUntil([&] { return ownRead; }), qPrintable(host.why()));
    QCOMPARE(warn->text(), QString());
    QCOMPARE(dst->foreground().color(), QColor(Qt::black));

    // E1 1's destination typed as the board's own address.
    const QModelIndex index = setup->model()->index(1, 1);
    QAbstractItemDelegate* d = setup->itemDelegateForIndex(index);
    QStyleOptionViewItem opt;
    opt.rect = setup->visualRect(index);
    QWidget* editor = d->createEditor(setup->viewport(), opt, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    line->setText(QStringLiteral("192.168.001.010"));
    d->setModelData(editor, setup->model(), index);
    delete editor;
    QVERIFY2(host.tickUntil([&] { return warn->text() == warning; }), qPrintable(host.why() + warn->text()));
    QCOMPARE(dst->foreground().color(), QColor(Qt::red));

    // The node's own address changes: the page follows it, the destination is no longer its own.
    QVERIFY(db->writeQuery(QStringLiteral("net_iface_0001"), QStringLiteral("ipv4address"),
                           QStringLiteral("192.168.1.77/24"), true));
    QVERIFY2(host.tickUntil([&] {
        if (warn->text().isEmpty())
            return true;
        if (!iface->m_pWriteItems || iface->m_pWriteItems->isEmpty())
            db->readQuery(QStringLiteral("net_iface_0001"), QStringLiteral("ipv4address"), 1, false);
        return false;
    }),
             qPrintable(host.why()));
    QCOMPARE(dst->foreground().color(), QColor(Qt::black));
    delete plugin;
}

QTEST_MAIN(TstTdmIpSim)
#include "tst_tdmipsim.moc"
