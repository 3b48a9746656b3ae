// The self-test terminal against the node simulator: registration of the board's devices, a
// self-test run whose writes reach the node and whose verdicts follow the board's status text,
// the processor and PTP panes, the PTP log switch, and the connection states.

#include "simhost.h"

#include "adapter.h"
#include "device.h"
#include "enginebroker.h"
#include "objectfunctor.h"
#include "param.h"
#include "paramcore.h"
#include "tdmiptestscomboboxdelegate.h"
#include "tdmiptestsparamtab.h"
#include "tdmiptestsplugin.h"
#include "ui_tdmiptestsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace
{
const QString kDevices = QStringLiteral("tdmip_tdm@0-0;tdmip@0..3-0;tdmip_proc@0-0;ptp@0-0");

QString fixtureClasses()
{
    return QStringLiteral(FIXTURE_DIR "/classes/native");
}

QString status(int test, int packets, int e1)
{
    return QStringLiteral(
               "Current test num: %1 packets mixed errs: %2 e1 mixed errs: %3 frames mixed errs: 0 "
               "bytes mixed errs: 0")
        .arg(test)
        .arg(packets)
        .arg(e1);
}

QString page(const char* text)
{
    return QCoreApplication::translate("TdmIpTestsParamTab", text);
}

QList<ObjectFunctor*> pendingReads(TdmIpTestsParamTab* tab)
{
    QList<ObjectFunctor*> out;
    for (ObjectFunctor* f : tab->findChildren<ObjectFunctor*>())
        if (!f->isFired())
            out << f;
    return out;
}
} // namespace

class TstTdmIpTestsPlugin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registersTheBoard();
    void selfTestAgainstTheNode();
    void procAndPtpPanes();
    void connectionStates();

private:
    bool bind();
    const ParamCore* core(const char* dev, const char* param)
    {
        return m_host->engine->deviceDb()->getParamCore(QLatin1String(dev), QLatin1String(param));
    }
    // Reads a parameter by hand until it holds the value.
    bool nodeHolds(const char* dev, const char* param, quint32 value)
    {
        DeviceDb* db = m_host->engine->deviceDb();
        return m_host->tickUntil([&] {
            const ParamCore* p = core(dev, param);
            if (p && p->readValue == value)
                return true;
            db->readQuery(QLatin1String(dev), QLatin1String(param), 1, true);
            return false;
        });
    }
    bool nodeHoldsText(const char* dev, const char* param, const QByteArray& text)
    {
        DeviceDb* db = m_host->engine->deviceDb();
        return m_host->tickUntil([&] {
            const ParamCore* p = core(dev, param);
            if (p && p->readBytes.startsWith(text) && p->readBytes.size() <= text.size() + 1)
                return true;
            db->readQuery(QLatin1String(dev), QLatin1String(param), 1, true);
            return false;
        });
    }
    // The board's status text changes. Only the page's own status reads may fetch it: every
    // answer of "test_select" goes to the analysis.
    bool boardSays(const QString& text)
    {
        DeviceDb* db = m_host->engine->deviceDb();
        if (!db->writeQuery(QStringLiteral("tdmip_tdm_0000"), QStringLiteral("test_select"), text, true))
            return false;
        return writesSent();
    }
    bool writesSent()
    {
        Device* tdm = m_host->engine->deviceDb()->findDevice(QStringLiteral("tdmip_tdm_0000"));
        return m_host->tickUntil([&] { return !tdm->m_pWriteItems || tdm->m_pWriteItems->isEmpty(); });
    }
    QByteArray statusRead()
    {
        const ParamCore* p = core("tdmip_tdm_0000", "test_select");
        return p ? p->readBytes : QByteArray();
    }
    // Fires the oldest pending status read and waits for its answer to be analysed.
    bool fireRead(bool baseline)
    {
        const QList<ObjectFunctor*> pending = pendingReads(m_tab);
        if (pending.isEmpty())
            return false;
        pending.first()->singleSlot();
        return m_host->tickUntil([&] { return m_tab->m_bBaselineRead == baseline; });
    }

    std::unique_ptr<SimHost> m_host;
    std::unique_ptr<TdmIpTestsPlugin> m_proto;
    TdmIpTestsPlugin* m_plugin = nullptr;
    TdmIpTestsParamTab* m_tab = nullptr;
    Ui_TdmIpTestsForm* m_ui = nullptr;
};

void TstTdmIpTestsPlugin::init()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    m_host = std::make_unique<SimHost>();
    QVERIFY2(m_host->start(fixtureClasses(), kDevices), qPrintable(m_host->why()));
    QVERIFY2(m_host->waitForDevices({QStringLiteral("tdmip_tdm_0000"), QStringLiteral("tdmip_0003"),
                                     QStringLiteral("tdmip_proc_0000"), QStringLiteral("ptp_0000")}),
             qPrintable(m_host->why()));
    QVERIFY(bind());
}

void TstTdmIpTestsPlugin::cleanup()
{
    delete m_plugin;
    m_plugin = nullptr;
    m_proto.reset();
    m_host.reset();
    isTdmIpStatus = 0;
}

bool TstTdmIpTestsPlugin::bind()
{
    m_proto = std::make_unique<TdmIpTestsPlugin>();
    m_plugin = static_cast<TdmIpTestsPlugin*>(m_proto->cloneTerminal(nullptr));
    m_plugin->assignEngine(m_host->engine);
    m_plugin->init();
    m_tab = m_plugin->m_pParamTab;
    if (!m_tab)
        return false;
    m_ui = m_tab->ui;
    // Status reads are fired by hand.
    m_tab->setReadDelays(3600 * 1000, 3600 * 1000);
    return true;
}

void TstTdmIpTestsPlugin::registersTheBoard()
{
    EngineBroker* broker = m_plugin->m_pBroker;
    QCOMPARE(broker->m_mapAdapters.size(), 7);
    Adapter* tdm = broker->m_mapAdapters.value(QStringLiteral("tdmip_tdm_0000"));
    QVERIFY(tdm);
    Device* tdmDevice = m_host->engine->deviceDb()->findDevice(QStringLiteral("tdmip_tdm_0000"));
    const int select = tdmDevice->getParam(QStringLiteral("test_select"))->inDeviceIndex();
    QCOMPARE(tdm->getAgentTag(select), 1);
    Adapter* channel = broker->m_mapAdapters.value(QStringLiteral("tdmip_0002"));
    QVERIFY(channel);
    QCOMPARE(channel->m_iUserIndex, 2);
    QCOMPARE(isTdmIpStatus, 1);
    QVERIFY(m_ui->start_tests_step1_pushButton->isEnabled());

    // ptp is handled although the class list leaves it out: its table shows the value read.
    QVERIFY(!m_plugin->getDevClassesList().contains(QStringLiteral("ptp")));
    QVERIFY(!m_ui->ptp_setup_table->isHidden());
    QVERIFY(!m_ui->log_pushButton->isHidden());
    QTableWidgetItem* cell = m_ui->ptp_setup_table->item(0, 1);
    QVERIFY2(m_host->tickUntil([&] { return cell->text() == QLatin1String("0"); }),
             qPrintable(m_host->why()));
    QCOMPARE(cell->data(TdmIpTestsParamTab::WriteKindRole).toInt(), 1);
    // start_log is read again every 5 s.
    QVERIFY(broker->m_mapAdapters.value(QStringLiteral("ptp_0000"))->ticketId() != -1);

    // A device announced again is not analysed twice per answer.
    m_plugin->slotDeviceAppended(QStringLiteral("tdmip_tdm"), 0, 0);
    m_tab->m_iCurrentGroup = 0;
    m_host->engine->deviceDb()->readQuery(QStringLiteral("tdmip_tdm_0000"), QStringLiteral("test_select"), 1,
                                          true);
    QVERIFY(m_host->tickUntil([&] { return m_tab->m_bBaselineRead; }));
    m_host->tickUntil([] { return false; }, 20);
    QVERIFY(m_tab->m_bBaselineRead);
    QCOMPARE(m_ui->res_gr1_test1_label_1->text(), QStringLiteral("<b> -.- </b>"));

    // A device the database does not hold: a warning, nothing registered.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "^WARNING failure in \\[TdmIpTestsPlugin::requestProcParam\\] : "
                             "Can't find tdmip_proc_0009 in DeviceDb   tdmip_tests_plugin \\d+$")));
    m_plugin->requestProcParam(QStringLiteral("tdmip_proc_0009"), 9);
    QCOMPARE(broker->m_mapAdapters.size(), 7);
}

void TstTdmIpTestsPlugin::selfTestAgainstTheNode()
{
    m_ui->test1_checkBox->setChecked(true);
    m_ui->test3_checkBox->setChecked(true);
    m_ui->ignore_err_step1_checkBox->setChecked(true);

    // Group 1 test 1: its settings reach the node, in this order, then the test number.
    QStringList writes;
    QList<QMetaObject::Connection> taps;
    for (Device* device : m_host->engine->deviceDb()->deviceList()) {
        const QString name = device->m_sName;
        taps << connect(
            device, &Device::signalAboutToParamWrite, this,
            [&writes, name](int, int, int, const ParamCore* pcore) { writes << name + '/' + pcore->name; });
    }
    m_ui->start_tests_step1_pushButton->click();
    for (const auto& tap : taps)
        disconnect(tap);
    QCOMPARE(writes, (QStringList{"tdmip_0000/status", "tdmip_0001/status", "tdmip_0002/status",
                                  "tdmip_0003/status", "tdmip_tdm_0000/loop", "tdmip_0000/tdm_loop",
                                  "tdmip_0000/eth_loop", "tdmip_0001/eth_loop", "tdmip_0002/eth_loop",
                                  "tdmip_0003/eth_loop", "tdmip_tdm_0000/test_run_rd",
                                  "tdmip_tdm_0000/test_run_wr", "tdmip_tdm_0000/test_select"}));
    QCOMPARE(m_ui->start_tests_step1_pushButton->text(), page("Pause tests"));
    QCOMPARE(m_tab->m_iCurrentGroup, 0);
    QCOMPARE(pendingReads(m_tab).size(), 2);
    QVERIFY(writesSent());
    QVERIFY2(nodeHolds("tdmip_tdm_0000", "loop", 1), qPrintable(m_host->why()));
    QVERIFY(nodeHolds("tdmip_0000", "tdm_loop", 1));
    QVERIFY(nodeHolds("tdmip_0003", "eth_loop", 0));
    QVERIFY(nodeHolds("tdmip_tdm_0000", "test_run_rd", 0));
    QVERIFY(nodeHolds("tdmip_tdm_0000", "test_run_wr", 1));
    QVERIFY(nodeHoldsText("tdmip_0003", "status", "DISABLE"));

    // The first status read: the node still holds the test number the page wrote.
    QVERIFY(fireRead(true));
    QVERIFY(statusRead().startsWith("0"));
    // The board runs the test and reports clean counters: passed.
    QVERIFY(boardSays(status(0, 0, 0)));
    QVERIFY(fireRead(false));
    QCOMPARE(m_ui->res_gr1_test1_label_1->text(), page("<font color=darkGreen><b> OK </b></font>"));
    QVERIFY(!m_tab->m_aPending[0][0]);

    // Test 2 started on its own; this time the e1 counter moves: failed, and the step goes on.
    QCOMPARE(pendingReads(m_tab).size(), 2);
    QVERIFY(writesSent());
    QVERIFY(fireRead(true));
    QVERIFY(statusRead().startsWith("1"));
    QVERIFY(boardSays(status(1, 0, 4)));
    QVERIFY(fireRead(false));
    QCOMPARE(m_ui->res_gr1_test2_label_1->text(), page("<font color=darkRed><b> ERROR </b></font>"));
    QCOMPARE(m_tab->m_aErrorCount[1][1], 1);
    QCOMPARE(m_ui->start_tests_step1_pushButton->text(), page("Pause tests"));

    // Test 3 of group 1, then group 3 (group 2 is not checked) with its own settings.
    QVERIFY(writesSent());
    QVERIFY(fireRead(true));
    QVERIFY(boardSays(status(2, 0, 0)));
    QVERIFY(fireRead(false));
    QCOMPARE(m_ui->res_gr1_test3_label_1->text(), page("<font color=darkGreen><b> OK </b></font>"));
    QCOMPARE(m_tab->m_iCurrentGroup, 2);
    QVERIFY(writesSent());
    QVERIFY(nodeHolds("tdmip_0002", "eth_loop", 1));
    QVERIFY(nodeHolds("tdmip_tdm_0000", "test_run_rd", 1));
    QVERIFY(nodeHoldsText("tdmip_0001", "status", "ENABLE"));
    for (int test = 0; test < 3; ++test) {
        QVERIFY(fireRead(true));
        QVERIFY(statusRead().startsWith(QByteArray::number(test)));
        QVERIFY(boardSays(status(test, 0, 0)));
        QVERIFY(fireRead(false));
        QVERIFY(writesSent());
    }
    QCOMPARE(m_ui->res_gr3_test3_label_1->text(), page("<font color=darkGreen><b> OK </b></font>"));
    QCOMPARE(m_ui->start_tests_step1_pushButton->text(), page("FINISHED"));
    QVERIFY(m_ui->start_test_step2_pushButton->isEnabled());
    const QString results = m_ui->step1_result_ptextEdit->toPlainText();
    QVERIFY2(results.contains(QStringLiteral("cur_e1_mixed_errs")) || results.contains(QStringLiteral("е1")),
             qPrintable(results));
}

void TstTdmIpTestsPlugin::procAndPtpPanes()
{
    m_ui->proc_pushButton->click();
    QVERIFY2(m_host->tickUntil([&] {
        return m_ui->proc_result_ptextEdit->toPlainText() == QLatin1String("tdm: rx 12 tx 34");
    }),
             qPrintable(m_host->why()));
    // The node holds no log file.
    m_ui->log_pushButton->click();
    QVERIFY2(m_host->tickUntil(
                 [&] { return m_ui->proc_result_ptextEdit->toPlainText() == QLatin1String("No data"); }),
             qPrintable(m_host->why()));
    m_ui->clear_pushButton->click();
    QVERIFY(m_ui->proc_result_ptextEdit->toPlainText().isEmpty());

    // "ENABLE" for "Start ptp log" writes 1 to start_log; the read-back shows it.
    QTableWidget* table = m_ui->ptp_setup_table;
    QTableWidgetItem* cell = table->item(0, 1);
    QVERIFY(m_host->tickUntil([&] { return cell->text() == QLatin1String("0"); }));
    auto* delegate = qobject_cast<TdmIpTestsComboBoxDelegate*>(table->itemDelegateForRow(0));
    QVERIFY(delegate);
    std::unique_ptr<QWidget> editor(
        delegate->createEditor(table->viewport(), QStyleOptionViewItem(), table->model()->index(0, 1)));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(combo);
    combo->setCurrentIndex(1);
    delegate->setModelData(combo, table->model(), table->model()->index(0, 1));
    QVERIFY2(nodeHolds("ptp_0000", "start_log", 1), qPrintable(m_host->why()));
    QVERIFY(m_host->tickUntil([&] { return cell->text() == QLatin1String("1"); }));
}

void TstTdmIpTestsPlugin::connectionStates()
{
    const int key = m_host->node->key();
    Device* ptp = m_host->engine->deviceDb()->findDevice(QStringLiteral("ptp_0000"));
    QVERIFY(ptp);
    const int deviceIndex = ptp->deviceIndex();
    const int startLog = ptp->getParam(QStringLiteral("start_log"))->inDeviceIndex();
    m_ui->test1_checkBox->setChecked(true);
    m_ui->start_tests_step1_pushButton->click();
    QCOMPARE(m_ui->start_tests_step1_pushButton->text(), page("Pause tests"));

    // Disconnected: step 1 pauses, the controls close, the adapters go.
    m_plugin->slotSocketDisconnected(key);
    QCOMPARE(isTdmIpStatus, 0);
    QCOMPARE(m_ui->start_tests_step1_pushButton->text(), page("Continue tests"));
    QVERIFY(!m_ui->start_tests_step1_pushButton->isEnabled());
    QVERIFY(!m_ui->proc_pushButton->isEnabled());
    QVERIFY(m_plugin->m_pBroker->m_mapAdapters.isEmpty());
    QVERIFY(m_plugin->m_pBroker->m_listAdapters.isEmpty());
    // A late answer for the old device is dropped.
    QTableWidgetItem* cell = m_ui->ptp_setup_table->item(0, 1);
    cell->setText(QStringLiteral("-.-"));
    ParamCore late;
    late.type = Vexo::UINT;
    late.readValue = 7;
    m_plugin->slotReadProcParam(startLog, deviceIndex, 0, &late);
    QCOMPARE(cell->text(), QStringLiteral("-.-"));

    // Connected again: the PTP controls wait for the ptp device to be announced.
    m_plugin->slotSocketConnected(key);
    QCOMPARE(isTdmIpStatus, 1);
    QVERIFY(m_ui->start_tests_step1_pushButton->isEnabled());
    QVERIFY(m_ui->ptp_setup_table->isHidden());
    QVERIFY(m_ui->log_pushButton->isHidden());
    m_plugin->slotDeviceAppended(QStringLiteral("ptp"), 0, 0);
    QVERIFY(!m_ui->ptp_setup_table->isHidden());
    QVERIFY(!m_ui->log_pushButton->isHidden());
    m_plugin->slotReadProcParam(startLog, deviceIndex, 0, &late);
    QCOMPARE(cell->text(), QStringLiteral("7"));
}

QTEST_MAIN(TstTdmIpTestsPlugin)
#include "tst_tdmiptestsplugin.moc"
