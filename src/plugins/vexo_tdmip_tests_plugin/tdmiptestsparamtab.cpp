#include "tdmiptestsparamtab.h"
#include "writecheck.h"
#include "paramcore.h"
#include "utils.h"

#include "abstractlog.h"
#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "objectfunctor.h"
#include "regularfile.h"
#include "share.h"
#include "tdmiptestscomboboxdelegate.h"
#include "tdmiptestsplugin.h"
#include "ui_tdmiptestsform.h"

#include <QMessageBox>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QAbstractSocket>
#include <QMetaEnum>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace tdmiptests
{

namespace
{
const char* const kChannels[4] = {"tdmip_0000", "tdmip_0001", "tdmip_0002", "tdmip_0003"};
const char kTdmDevice[] = "tdmip_tdm_0000";

// Counter kinds in the order of the baseline and of the error counters: packets, e1, frames, bytes.
const QRegularExpression& counterExpression(int kind)
{
    static const QRegularExpression rx[4] = {
        QRegularExpression(QStringLiteral("(packets mixed errs: )(\\d+)")),
        QRegularExpression(QStringLiteral("(e1 mixed errs: )(\\d+)")),
        QRegularExpression(QStringLiteral("(frames mixed errs: )(\\d+)")),
        QRegularExpression(QStringLiteral("(bytes mixed errs: )(\\d+)"))};
    return rx[kind];
}

// Passed runs of a test: the runs so far less its failures. The failures are counted for all groups
// together, so they can outnumber this group's runs; a count of runs is never below zero.
int okCount(int completedCycles, int failures)
{
    return qMax(0, completedCycles - failures + 1);
}

const QRegularExpression& testNumberExpression()
{
    static const QRegularExpression rx(QStringLiteral("(Current test num: )(\\d+)"));
    return rx;
}
} // namespace

TdmIpTestsParamTab::TdmIpTestsParamTab(QWidget* parent) : QWidget(parent)
{
    createWidget();
    for (auto& group : m_aPending)
        for (bool& p : group)
            p = true;
    for (auto& kind : m_aErrorCount)
        for (int& e : kind)
            e = 0;
    connect(ui->start_tests_step1_pushButton, &QPushButton::clicked, this, [this] { slotStartStep1(); });
    connect(ui->start_test_step2_pushButton, &QPushButton::clicked, this, [this] { slotStartStep2(); });
    connect(ui->proc_pushButton, &QPushButton::clicked, this, &TdmIpTestsParamTab::slotGetProcInfo);
    connect(ui->log_pushButton, &QPushButton::clicked, this, &TdmIpTestsParamTab::slotGetLogInfo);
    connect(ui->clear_pushButton, &QPushButton::clicked, ui->proc_result_ptextEdit, &QPlainTextEdit::clear);
    connect(ui->reset_Step1_Button, &QPushButton::clicked, this, &TdmIpTestsParamTab::slotResetStep1);
    connect(ui->reset_Step2_Button, &QPushButton::clicked, this, &TdmIpTestsParamTab::slotResetStep2);
    connect(ui->saveresults_pushButton, &QPushButton::clicked, this, &TdmIpTestsParamTab::slotSaveResults);
    m_pVerdictTimer = new QTimer(this);
    m_pVerdictTimer->setSingleShot(true);
    m_pVerdictTimer->setInterval(kVerdictBoundMs);
    connect(m_pVerdictTimer, &QTimer::timeout, this, &TdmIpTestsParamTab::verdictOverdue);
}

TdmIpTestsParamTab::~TdmIpTestsParamTab()
{
    delete ui;
}

void TdmIpTestsParamTab::createRep(TdmIpTestsPlugin* plugin)
{
    if (!m_pPlugin)
        m_pPlugin = plugin;
}

void TdmIpTestsParamTab::createWidget()
{
    ui = new Ui_TdmIpTestsForm;
    // The form lives on the plug-in's widget; a page without a parent carries it itself.
    ui->setupUi(parentWidget() ? parentWidget() : this);
    createTable();
    createDelegate();
    ui->ptp_setup_table->hide();
    ui->log_pushButton->hide();
    fitTexts();
}

void TdmIpTestsParamTab::fitTexts()
{
    // The title strips' one row as tall as the strip, and the page title as tall as its font.
    for (QTableWidget* strip : {ui->step1_table_title, ui->step2_table_title}) {
        const int inner = strip->maximumHeight() - 2 * strip->frameWidth();
        const int need = strip->fontMetrics().height() + 4;
        if (need > inner)
            strip->setMaximumHeight(need + 2 * strip->frameWidth());
        strip->verticalHeader()->setMinimumSectionSize(1);
        strip->setRowHeight(0, qMax(inner, need));
        strip->setMinimumHeight(strip->rowHeight(0) + 2 * strip->frameWidth());
    }
    QLabel* title = ui->tdmip_tests_label_page;
    title->setMaximumHeight(qMax(title->maximumHeight(), title->sizeHint().height()));
    // The form never gets smaller than its rows need, whatever least size a box of it names: in
    // a console tab it scrolls instead.
    QWidget* root = parentWidget() ? parentWidget() : this;
    QList<QGroupBox*> boxes = root->findChildren<QGroupBox*>();
    std::reverse(boxes.begin(), boxes.end()); // inner boxes first
    for (QGroupBox* box : boxes)
        box->setMinimumSize(box->minimumSize().expandedTo(box->minimumSizeHint()));
    if (QLayout* layout = root->layout())
        root->setMinimumSize(root->minimumSize().expandedTo(layout->minimumSize()));
}

void TdmIpTestsParamTab::createTable()
{
    // The PTP log switch has one row and is never scrolled: as tall as the row, column 0 as wide
    // as its caption (200 at least) and the value column 100 beside it.
    QTableWidget* ptp = ui->ptp_setup_table;
    ptp->setColumnWidth(0, 200);
    ptp->setRowHeight(0, 20);
    ptp->setFixedHeight(ptp->rowHeight(0) + 2 * ptp->frameWidth());
    ptp->resizeColumnToContents(0);
    ptp->setColumnWidth(0, qMax(200, ptp->columnWidth(0)));
    ptp->setMaximumWidth(qMax(300, ptp->columnWidth(0) + 100) + 2 * ptp->frameWidth());
    // The value column takes what is left beside the caption.
    ptp->horizontalHeader()->setStretchLastSection(true);
    updateTableSize(parentWidget());
}

void TdmIpTestsParamTab::updateTableSize(QWidget* widget)
{
    Q_UNUSED(widget);
}

void TdmIpTestsParamTab::createDelegate()
{
    const QList<QPair<QLatin1String, QString>> pairs = {{QLatin1String("0"), tr("DISABLE")},
                                                        {QLatin1String("1"), tr("ENABLE")}};
    // Editors follow the connection of this page's own terminal, not of another host's.
    auto* plugin = qobject_cast<TdmIpTestsPlugin*>(parentWidget());
    m_pDelegate =
        new TdmIpTestsComboBoxDelegate(pairs, plugin ? &plugin->isTdmIpStatus : &m_iNoTerminal, this);
    connect(m_pDelegate, &TdmIpTestsComboBoxDelegate::dataChanged, this,
            &TdmIpTestsParamTab::createWriteQuery);
    ui->ptp_setup_table->setItemDelegateForRow(0, m_pDelegate);
}

bool TdmIpTestsParamTab::engineConnected() const
{
    Engine* engine = m_pPlugin ? m_pPlugin->getEngine() : nullptr;
    return engine && engine->isConnected();
}

void TdmIpTestsParamTab::createWriteQuery(QAbstractItemModel* model, int row, int column)
{
    QWidget* root = parentWidget() ? parentWidget() : this;
    QTableWidgetItem* item = nullptr;
    const QList<QTableWidget*> tables = root->findChildren<QTableWidget*>();
    for (QTableWidget* table : tables) {
        if (table->model() == model) {
            item = table->item(row, column);
            break;
        }
    }
    if (!item || !m_pPlugin)
        return;
    // A cell that no registration has bound yet names no parameter.
    const QVariant devIndex = item->data(DeviceIndexRole);
    const QVariant agentIndex = item->data(AgentIndexRole);
    if (!devIndex.isValid() || !agentIndex.isValid())
        return;
    DeviceDb* db = m_pPlugin->m_pDeviceDb.data();
    if (!db)
        return;
    Adapter* adapter = db->findAdapterByReliableDeviceIndex(m_pPlugin->m_pBroker, devIndex.toInt());
    if (!adapter)
        return;
    const int paramIndex = agentIndex.toInt();
    const QString text = item->text();
    if (item->data(WriteKindRole).toInt() == 1) {
        bool ok = false;
        quint32 value = text.toUInt(&ok, 10);
        if (!ok)
            value = 0;
        kit::WriteCheck::told(db->writeQuery(adapter, paramIndex, value, false), adapter, paramIndex);
    } else {
        const ParamCore* core = db->getParamCore(adapter, paramIndex);
        const QString refusal = core && core->type == Vexo::ASCIIZ ? utils::asciizRefusal(text) : QString();
        if (!refusal.isEmpty()) {
            QMessageBox::warning(this, tr("Error"), refusal, QMessageBox::Ok);
            return;
        }
        kit::WriteCheck::told(db->writeQuery(adapter, paramIndex, text, false), adapter, paramIndex);
    }
    db->readQuery(adapter, paramIndex, 3, false);
}

void TdmIpTestsParamTab::setConnected()
{
    m_bConnected = true;
    updateControls();
}

void TdmIpTestsParamTab::setDisconnected()
{
    m_bConnected = false;
    // The test on its way can no longer report: each running step pauses, keeping the tests and
    // the cycle it has done, and says so; it goes on from the dropped test once the board is back.
    QPushButton* step1 = ui->start_tests_step1_pushButton;
    if (isStepRunning(1)) {
        step1->setChecked(false);
        step1->setText(tr("Continue tests"));
        abandonTest(1);
    }
    QPushButton* step2 = ui->start_test_step2_pushButton;
    if (isStepRunning(2)) {
        step2->setChecked(false);
        step2->setText(tr("Continue tests"));
        abandonTest(2);
    }
    updateControls();
}

bool TdmIpTestsParamTab::isStepRunning(int step) const
{
    QPushButton* button = step == 2 ? ui->start_test_step2_pushButton : ui->start_tests_step1_pushButton;
    return button->isChecked() && button->text().contains(step == 2 ? tr("Pause test") : tr("Pause tests"));
}

void TdmIpTestsParamTab::updateControls()
{
    // One step at a time: while one runs the other cannot start and the choices stay as they are.
    const bool step1 = isStepRunning(1);
    const bool step2 = isStepRunning(2);
    ui->start_tests_step1_pushButton->setEnabled(m_bConnected && !step2);
    ui->start_test_step2_pushButton->setEnabled(m_bConnected && !step1);
    ui->proc_pushButton->setEnabled(m_bConnected);
    setStepControlsEnabled(!step1 && !step2);
}

void TdmIpTestsParamTab::abandonTest(int step)
{
    const bool ours = step == 2 ? m_iCurrentGroup == 3 : (m_iCurrentGroup >= 0 && m_iCurrentGroup < 3);
    if (!ours)
        return;
    // Its status reads are not asked any more, and whatever answer is on its way belongs to no test.
    for (ObjectFunctor* read : findChildren<ObjectFunctor*>(QString(), Qt::FindDirectChildrenOnly))
        if (!read->isFired())
            delete read;
    m_bBaselineRead = false;
    m_iCurrentGroup = -1;
    m_iCurrentTest = -1;
    m_pVerdictTimer->stop();
    for (quint64& b : m_aBaseline)
        b = 0;
}

void TdmIpTestsParamTab::readParamQuery(const QLatin1String& devName, const QLatin1String& paramName)
{
    DeviceDb* db = m_pPlugin ? m_pPlugin->m_pDeviceDb.data() : nullptr;
    if (db)
        db->readQuery(QString(devName), QString(paramName), 1, false);
}

void TdmIpTestsParamTab::setReadDelays(int baselineMs, int verdictMs)
{
    m_iBaselineDelayMs = baselineMs;
    m_iVerdictDelayMs = verdictMs;
}

void TdmIpTestsParamTab::setVerdictBound(int ms)
{
    m_pVerdictTimer->setInterval(ms);
}

void TdmIpTestsParamTab::readStatusQuery(const QLatin1String& devName, const QLatin1String& paramName)
{
    readParamQuery(devName, paramName);
    if (m_iCurrentGroup < 0 || ++m_iStatusReadsAsked < 2)
        return;
    Engine* engine = m_pPlugin ? m_pPlugin->getEngine() : nullptr;
    if (QAbstractSocket* socket = engine ? engine->socket() : nullptr)
        connect(socket, &QIODevice::readyRead, this, &TdmIpTestsParamTab::noteProgress, Qt::UniqueConnection);
    m_iProgressAtBound = m_iProgress;
    m_pVerdictTimer->start();
}

void TdmIpTestsParamTab::noteProgress()
{
    ++m_iProgress;
}

bool TdmIpTestsParamTab::statusReadLeft() const
{
    // Still in the kernel's queue or in the socket's buffer: the node has not been asked yet.
    DeviceDb* db = m_pPlugin ? m_pPlugin->m_pDeviceDb.data() : nullptr;
    Device* device = db ? db->findDevice(QLatin1String(kTdmDevice)) : nullptr;
    if (device && device->m_bQueuedForRead)
        return false;
    Engine* engine = m_pPlugin ? m_pPlugin->getEngine() : nullptr;
    QAbstractSocket* socket = engine ? engine->socket() : nullptr;
    return !socket || socket->bytesToWrite() == 0;
}

void TdmIpTestsParamTab::verdictOverdue()
{
    if (m_iCurrentGroup < 0 || !isStepRunning(m_iCurrentGroup == 3 ? 2 : 1))
        return;
    // A slow link is no silent board: the bound runs again while the read has not left or
    // while the node's bytes still come.
    if (!statusReadLeft() || m_iProgress != m_iProgressAtBound) {
        m_iProgressAtBound = m_iProgress;
        m_pVerdictTimer->start();
        return;
    }
    endWithoutAnswer(QString());
}

void TdmIpTestsParamTab::statusRefused(DbEntity::NotifyMessage msg)
{
    if (m_iCurrentGroup < 0 || !isStepRunning(m_iCurrentGroup == 3 ? 2 : 1))
        return;
    const char* key = QMetaEnum::fromType<DbEntity::NotifyMessage>().valueToKey(msg);
    const QString why = key ? QString::fromLatin1(key) : QString::number(int(msg));
    if (m_iStatusReadsAsked == 0) {
        // Before any status read: the answer to the test number's write.
        if (m_bSelectRefusalTold)
            return;
        m_bSelectRefusalTold = true;
        if (share::pLog)
            share::pLog->addWarning(tr("Self-test group %1, test %2: the board refused the write of %3.%4 (%5)")
                                        .arg(m_iCurrentGroup + 1)
                                        .arg(m_iCurrentTest + 1)
                                        .arg(QLatin1String(kTdmDevice), QStringLiteral("test_select"), why));
        return;
    }
    endWithoutAnswer(why);
}

void TdmIpTestsParamTab::endWithoutAnswer(const QString& why)
{
    const int group = m_iCurrentGroup;
    const int test = m_iCurrentTest;
    QLabel* label = resultLabel(group, test);
    if (!label)
        return;
    m_pVerdictTimer->stop();
    const QString param = QLatin1String(kTdmDevice) + QLatin1Char('.') + QStringLiteral("test_select");
    const QString line =
        why.isEmpty()
            ? tr("Self-test group %1, test %2: no answer to the status read of %3; the test is marked failed")
                  .arg(group + 1)
                  .arg(test + 1)
                  .arg(param)
            : tr("Self-test group %1, test %2: the board refused the status read of %3 (%4); the test is "
                 "marked failed")
                  .arg(group + 1)
                  .arg(test + 1)
                  .arg(param, why);
    if (share::pLog)
        share::pLog->addWarning(line);
    m_aPending[group][test] = false;
    label->setText(tr("<font color=darkRed><b> no answer </b></font>"));
    detailedErrors(group == 3 ? 2 : 1, group + 1, test + 1,
                   tr("<font color=darkRed> no answer </font> <br>"));
    // A board that does not answer gives no verdict to go on with, whatever errors are ignored:
    // the run pauses, and Continue goes on with the next test.
    QPushButton* button = group == 3 ? ui->start_test_step2_pushButton : ui->start_tests_step1_pushButton;
    if (button->isChecked())
        button->click();
}

void TdmIpTestsParamTab::startGroup(int groupIndex, int numTest)
{
    static const GroupSettings settings[4] = {{"DISABLE", 1, 1, 0, 0, 1},
                                              {"DISABLE", 0, 1, 0, 0, 1},
                                              {"ENABLE", 0, 0, 1, 1, 0},
                                              {"ENABLE", 0, 0, 0, 1, 0}};
    const GroupSettings& s = settings[groupIndex];
    DeviceDb* db = m_pPlugin ? m_pPlugin->m_pDeviceDb.data() : nullptr;
    if (db) {
        const QString tdm = QLatin1String(kTdmDevice);
        for (const char* channel : kChannels)
            kit::WriteCheck::told(db->writeQuery(QLatin1String(channel), QStringLiteral("status"),
                                                 QString::fromLatin1(s.status), false),
                                  QLatin1String(channel), QStringLiteral("status"));
        kit::WriteCheck::told(db->writeQuery(tdm, QStringLiteral("loop"), s.loop, false), tdm,
                              QStringLiteral("loop"));
        kit::WriteCheck::told(
            db->writeQuery(QLatin1String(kChannels[0]), QStringLiteral("tdm_loop"), s.tdmLoop, false),
            QLatin1String(kChannels[0]), QStringLiteral("tdm_loop"));
        for (const char* channel : kChannels)
            kit::WriteCheck::told(
                db->writeQuery(QLatin1String(channel), QStringLiteral("eth_loop"), s.ethLoop, false),
                QLatin1String(channel), QStringLiteral("eth_loop"));
        kit::WriteCheck::told(db->writeQuery(tdm, QStringLiteral("test_run_rd"), s.testRunRd, false), tdm,
                              QStringLiteral("test_run_rd"));
        kit::WriteCheck::told(db->writeQuery(tdm, QStringLiteral("test_run_wr"), s.testRunWr, false), tdm,
                              QStringLiteral("test_run_wr"));
        kit::WriteCheck::told(
            db->writeQuery(tdm, QStringLiteral("test_select"), QString::number(numTest), false), tdm,
            QStringLiteral("test_select"));
    }
    m_bBaselineRead = false;
    m_iCurrentGroup = groupIndex;
    m_iCurrentTest = numTest;
    m_iStatusReadsAsked = 0;
    m_bSelectRefusalTold = false;
    m_pVerdictTimer->stop();
    const ObjectFunctor::Operation read = &TdmIpTestsParamTab::readStatusQuery;
    auto* baseline = new ObjectFunctor(this, read, QLatin1String(kTdmDevice), QLatin1String("test_select"));
    baseline->fireAfter(m_iBaselineDelayMs);
    auto* verdict = new ObjectFunctor(this, read, QLatin1String(kTdmDevice), QLatin1String("test_select"));
    verdict->fireAfter(m_iVerdictDelayMs);
}

void TdmIpTestsParamTab::slotStartGroup1(int numTest)
{
    startGroup(0, numTest);
}

void TdmIpTestsParamTab::slotStartGroup2(int numTest)
{
    startGroup(1, numTest);
}

void TdmIpTestsParamTab::slotStartGroup3(int numTest)
{
    startGroup(2, numTest);
}

void TdmIpTestsParamTab::slotStartGroup4(int numTest)
{
    startGroup(3, numTest);
}

void TdmIpTestsParamTab::setStepControlsEnabled(bool on)
{
    ui->ignore_err_step1_checkBox->setEnabled(on);
    ui->ignore_err_step2_checkBox->setEnabled(on);
    ui->test1_checkBox->setEnabled(on);
    ui->test2_checkBox->setEnabled(on);
    ui->test3_checkBox->setEnabled(on);
}

void TdmIpTestsParamTab::slotStartStep1(int group, int numTest)
{
    QPushButton* button = ui->start_tests_step1_pushButton;
    if (button->isChecked()) {
        button->setText(tr("Pause tests"));
        updateControls();
        QCheckBox* boxes[3] = {ui->test1_checkBox, ui->test2_checkBox, ui->test3_checkBox};
        bool searching = true;
        for (int g = qMax(group, 0); searching && g < 3; ++g) {
            if (!boxes[g]->isChecked())
                continue;
            if (!engineConnected())
                break;
            for (int t = g == group ? qMax(numTest, 0) : 0; t < 3; ++t) {
                if (m_aPending[g][t]) {
                    startGroup(g, t);
                    searching = false;
                    break;
                }
            }
        }
        checkIfTestsStep1Finished();
        return;
    }
    if (button->text().contains(tr("FINISHED"))) {
        slotResetStep1();
        return;
    }
    // Paused: the test on its way is dropped and runs again on Continue.
    if (!button->text().contains(tr("Start tests")))
        button->setText(tr("Continue tests"));
    abandonTest(1);
    updateControls();
}

void TdmIpTestsParamTab::checkIfTestsStep1Finished()
{
    QCheckBox* boxes[3] = {ui->test1_checkBox, ui->test2_checkBox, ui->test3_checkBox};
    bool anyChecked = false;
    for (int g = 0; g < 3; ++g) {
        if (!boxes[g]->isChecked())
            continue;
        anyChecked = true;
        for (bool pending : m_aPending[g])
            if (pending)
                return;
    }
    // With no group checked a new cycle would have no test to wait for and would start the
    // next one at once, without end: such a step ends here.
    const bool due =
        anyChecked &&
        ((ui->step1_cnt_radioButton->isChecked() && m_iCycleCount + 1 < ui->step1_cnt_spinBox->value()) ||
         ui->step1_endless_radioButton->isChecked());
    if (due) {
        ++m_iCycleCount;
        m_bBaselineRead = false;
        m_iCurrentGroup = -1;
        for (quint64& b : m_aBaseline)
            b = 0;
        for (int g = 0; g < 3; ++g)
            for (bool& p : m_aPending[g])
                p = true;
        resetLabels(0, 2);
        slotStartStep1(0, 0);
        return;
    }
    m_iCycleCount = 0;
    ui->start_tests_step1_pushButton->setText(tr("FINISHED"));
    updateControls();
}

void TdmIpTestsParamTab::slotStartStep2(int group, int numTest)
{
    Q_UNUSED(group);
    QPushButton* button = ui->start_test_step2_pushButton;
    if (button->isChecked()) {
        button->setText(tr("Pause test"));
        updateControls();
        if (engineConnected()) {
            for (int t = qMax(numTest, 0); t < 3; ++t) {
                if (m_aPending[3][t]) {
                    slotStartGroup4(t);
                    break;
                }
            }
        }
        checkIfTestsStep2Finished();
        return;
    }
    if (button->text().contains(tr("FINISHED"))) {
        slotResetStep2();
        return;
    }
    if (!button->text().contains(tr("Start test")))
        button->setText(tr("Continue tests"));
    abandonTest(2);
    updateControls();
}

void TdmIpTestsParamTab::checkIfTestsStep2Finished()
{
    for (bool pending : m_aPending[3])
        if (pending)
            return;
    ui->start_test_step2_pushButton->setText(tr("FINISHED"));
    updateControls();
}

void TdmIpTestsParamTab::resetLabels(int firstGroup, int lastGroup)
{
    for (int g = firstGroup; g <= lastGroup; ++g)
        for (int t = 0; t < 3; ++t)
            resultLabel(g, t)->setText(tr("<font color=black><b> -.- </b></font>"));
}

void TdmIpTestsParamTab::slotResetStep1()
{
    // Whatever it was doing, the step is idle afterwards; a test on its way is dropped.
    QPushButton* button = ui->start_tests_step1_pushButton;
    button->setChecked(false);
    button->setText(tr("Start tests"));
    abandonTest(1);
    m_iCycleCount = 0;
    for (int g = 0; g < 3; ++g)
        for (bool& p : m_aPending[g])
            p = true;
    for (auto& kind : m_aErrorCount)
        for (int& e : kind)
            e = 0;
    ui->step1_result_ptextEdit->clear();
    resetLabels(0, 2);
    updateControls();
}

void TdmIpTestsParamTab::slotResetStep2()
{
    QPushButton* button = ui->start_test_step2_pushButton;
    button->setChecked(false);
    button->setText(tr("Start test"));
    abandonTest(2);
    for (bool& p : m_aPending[3])
        p = true;
    ui->step2_result_ptextEdit->clear();
    resetLabels(3, 3);
    updateControls();
}

void TdmIpTestsParamTab::slotGetProcInfo()
{
    DeviceDb* db = m_pPlugin ? m_pPlugin->m_pDeviceDb.data() : nullptr;
    if (db)
        db->readQuery(QStringLiteral("tdmip_proc_0000"), QStringLiteral("tdm"), 1, false);
}

void TdmIpTestsParamTab::slotGetLogInfo()
{
    DeviceDb* db = m_pPlugin ? m_pPlugin->m_pDeviceDb.data() : nullptr;
    if (db)
        db->readQuery(QStringLiteral("ptp_0000"), QStringLiteral("log"), 1, false);
}

// --- result analysis

QLabel* TdmIpTestsParamTab::resultLabel(int group, int test) const
{
    QLabel* labels[4][3] = {
        {ui->res_gr1_test1_label_1, ui->res_gr1_test2_label_1, ui->res_gr1_test3_label_1},
        {ui->res_gr2_test1_label_1, ui->res_gr2_test2_label_1, ui->res_gr2_test3_label_1},
        {ui->res_gr3_test1_label_1, ui->res_gr3_test2_label_1, ui->res_gr3_test3_label_1},
        {ui->res_gr4_test1_label_1, ui->res_gr4_test2_label_1, ui->res_gr4_test3_label_1}};
    if (group < 0 || group > 3 || test < 0 || test > 2)
        return nullptr;
    return labels[group][test];
}

quint64 TdmIpTestsParamTab::regexFindErrs(const QString& text, const QRegularExpression& rx, bool& ok)
{
    ok = false;
    const QRegularExpressionMatch m = rx.match(text);
    if (!m.hasMatch())
        return 0;
    const quint64 value = m.captured(2).toULongLong(&ok, 10);
    return ok ? value : 0;
}

void TdmIpTestsParamTab::analyseTestResult(QString* text)
{
    if (!text)
        return;
    // Only a running step waits for answers; one that comes while its step is paused, reset or
    // stopped, or when no test is on its way, changes nothing.
    if (m_iCurrentGroup < 0 || m_iCurrentGroup > 3 || !isStepRunning(m_iCurrentGroup == 3 ? 2 : 1))
        return;
    noteProgress();
    bool ok = false;
    if (!m_bBaselineRead) {
        for (int kind = 0; kind < 4; ++kind) {
            const quint64 v = regexFindErrs(*text, counterExpression(kind), ok);
            if (ok)
                m_aBaseline[kind] = v;
        }
        m_bBaselineRead = true;
        return;
    }

    quint64 present[4];
    bool presentOk[4];
    for (int kind = 0; kind < 4; ++kind)
        present[kind] = regexFindErrs(*text, counterExpression(kind), presentOk[kind]);
    const quint64 shownNumber = regexFindErrs(*text, testNumberExpression(), ok);
    const int testNumber = ok && shownNumber <= quint64(INT_MAX) ? int(shownNumber) : 5;

    const int group = m_iCurrentGroup;
    QLabel* label = resultLabel(group, testNumber);
    if (!label)
        return;

    m_aPending[group][testNumber] = false;
    m_pVerdictTimer->stop();
    static const char* const okLines[4] = {
        QT_TR_NOOP("cur_packets_mixed_errs - <font color=darkGreen> OKs %1 </font> <br>"),
        QT_TR_NOOP("cur_e1_mixed_errs - <font color=darkGreen> OKs %1 </font> <br>"),
        QT_TR_NOOP("cur_frames_mixed_errs - <font color=darkGreen> OKs %1 </font> <br>"),
        QT_TR_NOOP("cur_bytes_mixed_errs - <font color=darkGreen> OKs %1 </font> <br>")};
    static const char* const errorLines[4] = {
        QT_TR_NOOP("cur_packets_mixed_errs - <font color=darkRed> ERRORs %1 </font> <br>"),
        QT_TR_NOOP("cur_e1_mixed_errs - <font color=darkRed> ERRORs %1 </font> <br>"),
        QT_TR_NOOP("cur_frames_mixed_errs - <font color=darkRed> ERRORs %1 </font> <br>"),
        QT_TR_NOOP("cur_bytes_mixed_errs - <font color=darkRed> ERRORs %1 </font> <br>")};
    QString details;
    bool passed = true;
    const int r = m_iCycleCount;
    for (int kind = 0; kind < 4; ++kind) {
        int& e = m_aErrorCount[kind][testNumber];
        // A counter the board did not report cannot show the test passed: it counts as moved.
        if (presentOk[kind] && present[kind] == m_aBaseline[kind]) {
            details += tr(okLines[kind]).arg(okCount(r, e));
            if (r > 0 && e > 0)
                details += tr(errorLines[kind]).arg(e);
        } else {
            ++e;
            details += tr(errorLines[kind]).arg(e);
            if (r > 0 && e != r + 1)
                details += tr(okLines[kind]).arg(okCount(r, e));
            passed = false;
        }
    }
    label->setText(passed ? tr("<font color=darkGreen><b> OK </b></font>")
                          : tr("<font color=darkRed><b> ERROR </b></font>"));
    m_bBaselineRead = false;

    if (group == 3) {
        if (!passed && !ui->ignore_err_step2_checkBox->isChecked())
            ui->start_test_step2_pushButton->click();
        detailedErrors(2, 4, testNumber + 1, details);
        slotStartStep2(3, testNumber + 1);
    } else {
        if (!passed && !ui->ignore_err_step1_checkBox->isChecked())
            ui->start_tests_step1_pushButton->click();
        detailedErrors(1, group + 1, testNumber + 1, details);
        slotStartStep1(group, testNumber + 1);
    }
}

void TdmIpTestsParamTab::detailedErrors(int step, int group, int test, const QString& html)
{
    QPlainTextEdit* pane = nullptr;
    if (step == 1)
        pane = ui->step1_result_ptextEdit;
    else if (step == 2)
        pane = ui->step2_result_ptextEdit;
    else
        return;
    const QString header = tr("Group %1: test %2").arg(group).arg(test);
    const bool found = pane->find(header, QTextDocument::FindBackward) || pane->find(header);
    if (found) {
        QTextCursor cursor = pane->textCursor();
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        pane->setTextCursor(cursor);
        cursor.insertHtml(tr("<b>%1, quantity(%2)</b><p>").arg(header).arg(m_iCycleCount + 1));
        cursor.insertHtml(html);
        cursor.clearSelection();
        pane->setTextCursor(cursor);
    } else {
        pane->appendHtml(tr("<b>%1, quantity(%2)</b>").arg(header).arg(m_iCycleCount + 1));
        pane->appendHtml(html);
    }
}

void TdmIpTestsParamTab::showProcTdm(QString* text)
{
    if (text)
        ui->proc_result_ptextEdit->setPlainText(*text);
}

// --- report file

QString TdmIpTestsParamTab::resultFileText() const
{
    return ui->step1_result_ptextEdit->toPlainText() + QStringLiteral("\n \n") +
           ui->step2_result_ptextEdit->toPlainText() + QStringLiteral("\n \n") +
           ui->proc_result_ptextEdit->toPlainText();
}

bool TdmIpTestsParamTab::saveResultsTo(const QString& path, QString* error, QString* replaced) const
{
    const QString text = resultFileText();
    // The client's codec for 8-bit strings; what it cannot carry becomes "?".
    QTextCodec* codec = QTextCodec::codecForName("IBM 866");
    const QByteArray bytes = codec ? codec->fromUnicode(text) : text.toLatin1();
    if (replaced) {
        // Whole code points: half of a pair outside the BMP would show as a replacement mark.
        replaced->clear();
        QStringList seen;
        const QList<uint> points = text.toUcs4();
        for (const uint point : points) {
            const char32_t cp = point;
            const QString one = QString::fromUcs4(&cp, 1);
            if (cp >= 0x80 && !(codec && codec->canEncode(one)) && !seen.contains(one))
                seen << one;
        }
        *replaced = seen.join(QStringLiteral(" "));
    }
    // A FIFO or a folder of that name stays as it is: the report would take its place.
    QString why;
    if (!SaveTarget::check(path, &why)) {
        if (error)
            *error = why;
        return false;
    }
    // A failed write never leaves half a report where a temporary file can be made beside it; in
    // a folder the user cannot write, an existing writable report is written in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && file.write(bytes) != bytes.size()) {
        ok = false;
        file.cancelWriting();
    }
    ok = ok && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

void TdmIpTestsParamTab::slotSaveResults()
{
    const QString name = m_saveFileHook
                             ? m_saveFileHook()
                             : QFileDialog::getSaveFileName(this, tr("Save File"), QStringLiteral("."),
                                                            tr("txt file (*.txt);"));
    if (name.isEmpty())
        return;
    QString error, replaced;
    if (!saveResultsTo(name, &error, &replaced)) {
        QMessageBox::warning(
            this, tr("Save File"),
            tr("The results were not saved to %1: %2").arg(QDir::toNativeSeparators(name), error),
            QMessageBox::Ok);
        return;
    }
    if (!replaced.isEmpty()) {
        QMessageBox::information(this, tr("Save File"),
                                 tr("The results were saved to %1, but its code page has no %2: these "
                                    "characters were written as \"?\".")
                                     .arg(QDir::toNativeSeparators(name), replaced),
                                 QMessageBox::Ok);
    }
}

} // namespace tdmiptests
