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
#include <functional>

using namespace tdmiptests;

namespace
{
const QString kDevices = QStringLiteral("tdmip_tdm@0-0;tdmip@0..3-0;tdmip_proc@0-0;ptp@0-0");

QString fixtureClasses()
{
    return QStringLiteral(FIXTURE_DIR "/classes/native");
}

QString page(const char* text)
{
    return QCoreApplication::translate("tdmiptests::TdmIpTestsParamTab", text);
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
    void selfTestOnTheRunNode();
    void stepStates_data();
    void stepStates();
    void procAndPtpPanes();
    void connectionStates();
    void twoHostsEachTheirOwnConnection();
    void statusWithoutVerdict_data();
    void statusWithoutVerdict();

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
    bool writesSent() { return writesSentOn(m_host.get()); }
    static bool writesSentOn(SimHost* host)
    {
        Device* tdm = host->engine->deviceDb()->findDevice(QStringLiteral("tdmip_tdm_0000"));
        return host->tickUntil([&] { return !tdm->m_pWriteItems || tdm->m_pWriteItems->isEmpty(); });
    }
    QByteArray statusRead()
    {
        const ParamCore* p = core("tdmip_tdm_0000", "test_select");
        return p ? p->readBytes : QByteArray();
    }
    // Fires the oldest pending status read and waits for its answer to be analysed.
    bool fireRead(bool baseline)
    {
        return fireReadOn(m_host.get(), m_tab, baseline);
    }
    static bool fireReadOn(SimHost* host, TdmIpTestsParamTab* tab, bool baseline)
    {
        const QList<ObjectFunctor*> pending = pendingReads(tab);
        if (pending.isEmpty())
            return false;
        pending.first()->singleSlot();
        return host->tickUntil([&] { return tab->m_bBaselineRead == baseline; });
    }
    // One answer of the board's status text reaches the page, whether or not the page asked.
    bool statusArrives()
    {
        Device* tdm = m_host->engine->deviceDb()->findDevice(QStringLiteral("tdmip_tdm_0000"));
        const int select = tdm->getParam(QStringLiteral("test_select"))->inDeviceIndex();
        int arrived = 0;
        const auto tap = connect(tdm, &Device::signalParamHasRead, this,
                                 [&](int index, int, int, const ParamCore*) { arrived += index == select; });
        m_host->engine->deviceDb()->readQuery(QStringLiteral("tdmip_tdm_0000"), QStringLiteral("test_select"),
                                              1, true);
        const bool ok = m_host->tickUntil([&] { return arrived > 0; });
        disconnect(tap);
        return ok;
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
    QCOMPARE(m_plugin->isTdmIpStatus, 1);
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
    m_ui->start_tests_step1_pushButton->setChecked(true);
    m_ui->start_tests_step1_pushButton->setText(page("Pause tests"));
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

    // The board runs the test it was given and reports it with its counters.
    const QString ok = page("<font color=darkGreen><b> OK </b></font>");
    QVERIFY(fireRead(true));
    QVERIFY2(statusRead().startsWith("Current test num: 0 packets mixed errs: 0"), statusRead().constData());
    QVERIFY(fireRead(false));
    QCOMPARE(m_ui->res_gr1_test1_label_1->text(), ok);
    QVERIFY(!m_tab->m_aPending[0][0]);

    // Tests 2 and 3 of group 1 start on their own, then group 3 (group 2 is not checked) with its
    // own settings.
    for (int test = 1; test < 3; ++test) {
        QCOMPARE(pendingReads(m_tab).size(), 2);
        QVERIFY(writesSent());
        QVERIFY(fireRead(true));
        QVERIFY(statusRead().startsWith("Current test num: " + QByteArray::number(test)));
        QVERIFY(fireRead(false));
    }
    QCOMPARE(m_ui->res_gr1_test3_label_1->text(), ok);
    QCOMPARE(m_tab->m_iCurrentGroup, 2);
    QVERIFY(writesSent());
    QVERIFY(nodeHolds("tdmip_0002", "eth_loop", 1));
    QVERIFY(nodeHolds("tdmip_tdm_0000", "test_run_rd", 1));
    QVERIFY(nodeHoldsText("tdmip_0001", "status", "ENABLE"));
    for (int test = 0; test < 3; ++test) {
        QVERIFY(fireRead(true));
        QVERIFY(fireRead(false));
        QVERIFY(writesSent());
    }
    QCOMPARE(m_ui->res_gr3_test3_label_1->text(), ok);
    QCOMPARE(m_ui->start_tests_step1_pushButton->text(), page("FINISHED"));
    QVERIFY(m_ui->start_test_step2_pushButton->isEnabled());
    const QString results = m_ui->step1_result_ptextEdit->toPlainText();
    QVERIFY2(!results.contains(QStringLiteral("ERRORs")), qPrintable(results));
}

// The run command's TDM-over-IP node on the sample classes: group 1 ticked and Start give three
// verdicts and the end of the step, from the board's own answers.
void TstTdmIpTestsPlugin::selfTestOnTheRunNode()
{
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"),
                        QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/tdmip.txt")),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("tdmip_tdm_0000"), QStringLiteral("tdmip_0003")}),
             qPrintable(host.why()));
    TdmIpTestsPlugin proto;
    std::unique_ptr<TdmIpTestsPlugin> plugin(static_cast<TdmIpTestsPlugin*>(proto.cloneTerminal(nullptr)));
    plugin->assignEngine(host.engine);
    plugin->init();
    TdmIpTestsParamTab* tab = plugin->m_pParamTab;
    Ui_TdmIpTestsForm* ui = tab->ui;
    tab->setReadDelays(3600 * 1000, 3600 * 1000);

    ui->test1_checkBox->setChecked(true);
    ui->start_tests_step1_pushButton->click();
    for (int test = 0; test < 3; ++test) {
        // The test number reaches the board before the page asks for its status.
        QVERIFY(writesSentOn(&host));
        QVERIFY2(fireReadOn(&host, tab, true), qPrintable(host.why()));
        QVERIFY2(fireReadOn(&host, tab, false), qPrintable(host.why()));
    }
    const QString ok = page("<font color=darkGreen><b> OK </b></font>");
    QCOMPARE(ui->res_gr1_test1_label_1->text(), ok);
    QCOMPARE(ui->res_gr1_test2_label_1->text(), ok);
    QCOMPARE(ui->res_gr1_test3_label_1->text(), ok);
    QCOMPARE(ui->start_tests_step1_pushButton->text(), page("FINISHED"));
    QVERIFY(pendingReads(tab).isEmpty());
    plugin.reset();
}

// Start, pause, reset, an answer of the board and a disconnection, in turn, on either step: after a
// reset or a disconnection both steps can start, and an answer while a step does not run changes
// nothing.
void TstTdmIpTestsPlugin::stepStates_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("actions"); // s start or continue, p pause, r reset, a answer, d disconnect
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("bothStartable");
    QTest::addColumn<bool>("judged"); // the first test shows a verdict

    const char* start1 = "Start tests";
    const char* start2 = "Start test";
    QTest::newRow("1 answered") << 1 << "saa" << "Pause tests" << false << true;
    QTest::newRow("2 answered") << 2 << "saa" << "Pause test" << false << true;
    QTest::newRow("1 reset on its way") << 1 << "sraa" << start1 << true << false;
    QTest::newRow("2 reset on its way") << 2 << "sraa" << start2 << true << false;
    QTest::newRow("1 reset between answers") << 1 << "saraa" << start1 << true << false;
    QTest::newRow("2 reset between answers") << 2 << "saraa" << start2 << true << false;
    QTest::newRow("1 paused, answers") << 1 << "spaa" << "Continue tests" << true << false;
    QTest::newRow("2 paused, answers") << 2 << "spaa" << "Continue tests" << true << false;
    QTest::newRow("1 paused between answers") << 1 << "sapaa" << "Continue tests" << true << false;
    QTest::newRow("1 continued") << 1 << "spsaa" << "Pause tests" << false << true;
    QTest::newRow("2 continued") << 2 << "spsaa" << "Pause test" << false << true;
    // A disconnection pauses: the step goes on where it stopped, with the tests and cycle it did.
    QTest::newRow("1 disconnected") << 1 << "sdaa" << "Continue tests" << true << false;
    QTest::newRow("2 disconnected") << 2 << "sdaa" << "Continue tests" << true << false;
    QTest::newRow("1 judged, disconnected") << 1 << "saad" << "Continue tests" << true << true;
    QTest::newRow("2 judged, disconnected") << 2 << "saad" << "Continue tests" << true << true;
    QTest::newRow("1 disconnected, continued") << 1 << "sdsaa" << "Pause tests" << false << true;
}

void TstTdmIpTestsPlugin::stepStates()
{
    QFETCH(int, step);
    QFETCH(QString, actions);
    QFETCH(QString, caption);
    QFETCH(bool, bothStartable);
    QFETCH(bool, judged);

    const int key = m_host->node->key();
    m_ui->test1_checkBox->setChecked(true);
    QPushButton* button = step == 1 ? m_ui->start_tests_step1_pushButton : m_ui->start_test_step2_pushButton;
    QPushButton* reset = step == 1 ? m_ui->reset_Step1_Button : m_ui->reset_Step2_Button;
    QLabel* first = step == 1 ? m_ui->res_gr1_test1_label_1 : m_ui->res_gr4_test1_label_1;
    for (const QChar a : actions) {
        switch (a.toLatin1()) {
        case 's':
            if (!m_plugin->getEngine()->isConnected() || !m_plugin->isTdmIpStatus) {
                m_plugin->slotSocketConnected(key);
                m_plugin->findDeviceFromDb();
            }
            button->click();
            QVERIFY(writesSent());
            break;
        case 'p':
            button->click();
            break;
        case 'r':
            reset->click();
            break;
        case 'a': {
            // The page's own read when one is due, else one the board answers anyway.
            const QList<ObjectFunctor*> pending = pendingReads(m_tab);
            if (!pending.isEmpty())
                QVERIFY(fireRead(!m_tab->m_bBaselineRead));
            else if (m_plugin->isTdmIpStatus)
                QVERIFY(statusArrives());
            break;
        }
        case 'd':
            m_plugin->slotSocketDisconnected(key);
            break;
        }
    }
    QCOMPARE(button->text(), page(caption.toLatin1().constData()));
    const bool connected = m_plugin->isTdmIpStatus == 1;
    QCOMPARE(m_ui->start_tests_step1_pushButton->isEnabled(), connected && (bothStartable || step == 1));
    QCOMPARE(m_ui->start_test_step2_pushButton->isEnabled(), connected && (bothStartable || step == 2));
    QCOMPARE(m_ui->test2_checkBox->isEnabled(), bothStartable);
    QCOMPARE(m_ui->ignore_err_step1_checkBox->isEnabled(), bothStartable);
    if (judged) {
        QCOMPARE(first->text(), page("<font color=darkGreen><b> OK </b></font>"));
    } else {
        QVERIFY2(first->text().contains(QStringLiteral("-.-")), qPrintable(first->text()));
        QVERIFY(m_tab->m_aPending[step == 1 ? 0 : 3][0]);
    }
    // A step that does not run leaves no status read behind.
    if (bothStartable)
        QVERIFY(pendingReads(m_tab).isEmpty());
    if (!connected) {
        m_plugin->slotSocketConnected(key);
        QVERIFY(m_ui->start_tests_step1_pushButton->isEnabled());
        QVERIFY(m_ui->start_test_step2_pushButton->isEnabled());
    }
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

    // Disconnected: step 1 stops, the controls close, the adapters go.
    m_plugin->slotSocketDisconnected(key);
    QCOMPARE(m_plugin->isTdmIpStatus, 0);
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
    QCOMPARE(m_plugin->isTdmIpStatus, 1);
    QVERIFY(m_ui->start_tests_step1_pushButton->isEnabled());
    QVERIFY(m_ui->ptp_setup_table->isHidden());
    QVERIFY(m_ui->log_pushButton->isHidden());
    m_plugin->slotDeviceAppended(QStringLiteral("ptp"), 0, 0);
    QVERIFY(!m_ui->ptp_setup_table->isHidden());
    QVERIFY(!m_ui->log_pushButton->isHidden());
    m_plugin->slotReadProcParam(startLog, deviceIndex, 0, &late);
    QCOMPARE(cell->text(), QStringLiteral("7"));
}

// Two hosts with a self-test page each: one dropping its connection closes only its own page's
// cell editors.
void TstTdmIpTestsPlugin::twoHostsEachTheirOwnConnection()
{
    SimHost other;
    QVERIFY2(other.start(fixtureClasses(), kDevices), qPrintable(other.why()));
    QVERIFY2(other.waitForDevices({QStringLiteral("ptp_0000")}), qPrintable(other.why()));
    std::unique_ptr<TdmIpTestsPlugin> second(static_cast<TdmIpTestsPlugin*>(m_proto->cloneTerminal(nullptr)));
    second->assignEngine(other.engine);
    second->init();
    const auto editorOpens = [](TdmIpTestsPlugin* plugin) {
        QTableWidget* table = plugin->m_pParamTab->ui->ptp_setup_table;
        std::unique_ptr<QWidget> editor(table->itemDelegateForRow(0)->createEditor(
            table->viewport(), QStyleOptionViewItem(), table->model()->index(0, 1)));
        return editor != nullptr;
    };
    QVERIFY(editorOpens(m_plugin));
    QVERIFY(editorOpens(second.get()));

    m_host->engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return m_plugin->isTdmIpStatus == 0; }));
    QVERIFY(!editorOpens(m_plugin));
    QVERIFY(editorOpens(second.get()));
    QVERIFY(second->m_pParamTab->ui->start_tests_step1_pushButton->isEnabled());

    m_host->engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return m_plugin->isTdmIpStatus == 1; }));
    other.engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return second->isTdmIpStatus == 0; }));
    QVERIFY(editorOpens(m_plugin));
    QVERIFY(!editorOpens(second.get()));
}

// The board's status text does not come: refused, a board that stopped, or a slow link. The
// verdict's bound ends the first two with "no answer", one line naming the parameter and the
// run paused; the slow link's late answers are judged as usual. On the run command's
// TDM-over-IP node.
void TstTdmIpTestsPlugin::statusWithoutVerdict_data()
{
    QTest::addColumn<QStringList>("nodeArgs");
    QTest::addColumn<int>("toClientRate"); // bytes per second through a throttling proxy; 0 none
    QTest::addColumn<bool>("stopNode");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("lines"); // the warnings, each by a part of its text

    const QString noAnswer = QStringLiteral("<font color=darkRed><b> нет ответа </b></font>");
    QTest::newRow("status refused")
        << QStringList{QStringLiteral("--error-param"), QStringLiteral("test_select")} << 0 << false << noAnswer
        << QStringList{QStringLiteral("группа 1, тест 1: плата отвергла запись tdmip_tdm_0000.test_select"),
                       QStringLiteral("группа 1, тест 1: плата отвергла чтение состояния tdmip_tdm_0000.test_select")};
    QTest::newRow("board stopped") << QStringList() << 0 << true << noAnswer
                                   << QStringList{QStringLiteral(
                                          "группа 1, тест 1: нет ответа на чтение состояния tdmip_tdm_0000.test_select")};
    QTest::newRow("slow link, late answers") << QStringList() << 300 << false
                                             << QStringLiteral("<font color=darkGreen><b> ОК </b></font>")
                                             << QStringList();
}

void TstTdmIpTestsPlugin::statusWithoutVerdict()
{
    QFETCH(QStringList, nodeArgs);
    QFETCH(int, toClientRate);
    QFETCH(bool, stopNode);
    QFETCH(QString, label);
    QFETCH(QStringList, lines);
    cleanup();
    SimHost host;
    host.viaProxy = toClientRate > 0;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"),
                        QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/tdmip.txt"), nodeArgs),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("tdmip_tdm_0000"), QStringLiteral("tdmip_0003")}),
             qPrintable(host.why()));
    TdmIpTestsPlugin proto;
    std::unique_ptr<TdmIpTestsPlugin> plugin(static_cast<TdmIpTestsPlugin*>(proto.cloneTerminal(nullptr)));
    plugin->assignEngine(host.engine);
    plugin->init();
    TdmIpTestsParamTab* tab = plugin->m_pParamTab;
    Ui_TdmIpTestsForm* ui = tab->ui;
    tab->setReadDelays(3600 * 1000, 3600 * 1000);
    // The bound is the page's own, shortened so that no case waits for it.
    tab->setVerdictBound(150);
    ui->test1_checkBox->setChecked(true);
    ui->ignore_err_step1_checkBox->setChecked(true);
    host.log.lines.clear();

    ui->start_tests_step1_pushButton->click();
    QVERIFY(writesSentOn(&host));
    if (toClientRate > 0)
        host.proxy->setRate(ThrottleProxy::ToClient, toClientRate);
    if (!nodeArgs.isEmpty()) {
        // The refused write is said before any status read is asked.
        QVERIFY2(host.tickUntil([&] { return !host.log.texts('w').isEmpty(); }), qPrintable(host.why()));
    }
    if (stopNode)
        QVERIFY(host.pauseNode());
    // Each status read leaves before the next is asked, as their half a second apart gives.
    Device* tdm = host.engine->deviceDb()->findDevice(QStringLiteral("tdmip_tdm_0000"));
    for (int read = 0; read < 2; ++read) {
        const QList<ObjectFunctor*> pending = pendingReads(tab);
        if (pending.isEmpty())
            break;
        pending.first()->singleSlot();
        QVERIFY(host.tickUntil([&] { return !tdm->m_bQueuedForRead; }));
    }
    QVERIFY2(host.tickUntil([&] { return ui->res_gr1_test1_label_1->text() != QLatin1String("<b> -.- </b>"); }, 1200),
             qPrintable(host.why()));
    if (stopNode)
        QVERIFY(host.resumeNode());
    QCOMPARE(ui->res_gr1_test1_label_1->text(), label);
    const QStringList warnings = host.log.texts('w');
    QCOMPARE(int(warnings.size()), int(lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(warnings.at(i).contains(lines.at(i)), qPrintable(warnings.join('\n')));
    if (lines.isEmpty()) {
        // Judged: the next test is on its way.
        QCOMPARE(ui->start_tests_step1_pushButton->text(), page("Pause tests"));
        QCOMPARE(tab->m_iCurrentGroup, 0);
        QVERIFY(!tab->m_aPending[0][0]);
    } else {
        // Paused as after a failed test, whatever errors are ignored; Continue goes on with test 2.
        QCOMPARE(ui->start_tests_step1_pushButton->text(), page("Continue tests"));
        QVERIFY(!ui->start_tests_step1_pushButton->isChecked());
        QVERIFY(pendingReads(tab).isEmpty());
        QVERIFY(!tab->verdictTimer()->isActive());
        QVERIFY(ui->step1_result_ptextEdit->toPlainText().contains(QStringLiteral("нет ответа")));
        QVERIFY(!tab->m_aPending[0][0]);
        QVERIFY(tab->m_aPending[0][1]);
    }
    plugin.reset();
}

QTEST_MAIN(TstTdmIpTestsPlugin)
#include "tst_tdmiptestsplugin.moc"
