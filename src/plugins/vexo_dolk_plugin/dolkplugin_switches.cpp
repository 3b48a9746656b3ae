// The "Power Switches" layer: switch and accident boxes, counters, constants, reset and save.
#include "dolkplugin.h"
#include "writecheck.h"

#include "abstractlog.h"
#include "adapter.h"
#include "bitbox64.h"
#include "bitframe.h"
#include "devicedb.h"
#include "inputcheck.h"
#include "share.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBox>

#include <cmath>

namespace dolk
{

DolkPlugin::Prompt DolkPlugin::s_prompt = nullptr;

QMessageBox::StandardButton DolkPlugin::ask(QMessageBox::Icon icon, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
{
    if (s_prompt)
        return s_prompt(this, icon, title, text);
    if (icon == QMessageBox::Critical)
        return QMessageBox::critical(this, title, text, buttons, defaultButton);
    return QMessageBox::question(this, title, text, buttons, defaultButton);
}

namespace
{

kit::BitBox64* makeLineBox(const QString& title, bool actived, QWidget* parent)
{
    kit::BitBox64* box = new kit::BitBox64(title, 1, 16, actived, parent);
    for (int i = 0; i < 16; ++i)
        box->setCellName(i, QString::number(i + 1));
    return box;
}

} // namespace

void DolkPlugin::createSwitchLayer(QToolBox* box)
{
    QWidget* page = new QWidget(box);
    box->addItem(page, tr("Power Switches"));
    QGridLayout* grid = new QGridLayout(page);

    m_pbSaveConfig = new QPushButton(tr("Save Config"), page);
    m_pbSaveConfig->setEnabled(false);
    connect(m_pbSaveConfig, &QPushButton::clicked, this, &DolkPlugin::slotSaveConfig);
    m_pbReset = new QPushButton(tr("Reset"), page);
    connect(m_pbReset, &QPushButton::clicked, this, &DolkPlugin::slotReset);
    grid->addWidget(m_pbSaveConfig, 0, 0, 1, 2);
    grid->addWidget(m_pbReset, 0, 2, 1, 2);

    struct ConstBlock {
        QLabel** label;
        QLineEdit** edit;
        QPushButton** button;
        QString caption;
        QString unit;
        QString write;
    };
    const ConstBlock blocks[] = {
        {&m_lblConstI, &m_leConstI, &m_pbWriteI, tr("Const I"), tr(",mA"), tr("Write I")},
        {&m_lblConstIdle, &m_leConstIdle, &m_pbWriteIdle, tr("Const Idle"), tr(",mA"), tr("Write Idle")},
        {&m_lblConstU, &m_leConstU, &m_pbWriteU, tr("Const U"), tr(",Watt"), tr("Write U")},
        {&m_lblConstE, &m_leConstE, &m_pbWriteE, tr("Const E"), tr(",Watt"), tr("Write E")},
    };
    int column = 0;
    for (const ConstBlock& b : blocks) {
        QGridLayout* g = new QGridLayout;
        g->setSpacing(4);
        g->setColumnStretch(1, 2);
        QLabel* label = new QLabel(QStringLiteral("<font color=blue>%1</font>").arg(b.caption), page);
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
        QLineEdit* edit = new QLineEdit(page);
        QLabel* unit = new QLabel(b.unit, page);
        QPushButton* button = new QPushButton(b.write, page);
        g->addWidget(label, 0, 0, 1, 2);
        g->addWidget(edit, 1, 0, 1, 2);
        g->addWidget(unit, 1, 2);
        g->addWidget(button, 1, 3);
        connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
        connect(button, &QPushButton::clicked, this, &DolkPlugin::slotConstWrite);
        *b.label = label;
        *b.edit = edit;
        *b.button = button;
        grid->addLayout(g, 1, column++);
    }

    m_bbActualSwitch = makeLineBox(tr("Actual switch state"), false, page);
    m_bbQueriedSwitch = makeLineBox(tr("Queried switch state"), true, page);
    m_bbQueriedSwitch->setDisabled(true);
    m_bbAccidentState = makeLineBox(tr("Accident state"), false, page);
    m_bbAccidentState->setBitColor(QColor(Qt::red));
    m_bbIdle = makeLineBox(tr("Idle"), false, page);
    m_bbIdle->setBitColor(QColor(240, 240, 0));
    m_bbLeakage = makeLineBox(tr("Leakage"), false, page);
    m_bbShortCircuit = makeLineBox(tr("Short circuit"), false, page);
    m_bbOverheat = makeLineBox(tr("Overheat"), false, page);
    m_bbOvercurrent = makeLineBox(tr("Overcurrent"), false, page);
    for (kit::BitBox64* b : {m_bbLeakage, m_bbShortCircuit, m_bbOverheat, m_bbOvercurrent})
        b->setBitColor(QColor(196, 0, 0));

    m_bfLeakageCounters = new kit::BitFrame(tr("Lekage counters"), 1, 16, true, page);
    m_bfShortCircuitCounters = new kit::BitFrame(tr("Short circuit counters"), 1, 16, true, page);
    m_bfOverheatCounters = new kit::BitFrame(tr("Overheat counters"), 1, 16, true, page);
    m_bfOvercurrentCounters = new kit::BitFrame(tr("Overcurrent counters"), 1, 16, true, page);
    kit::BitFrame* frames[4] = {m_bfLeakageCounters, m_bfShortCircuitCounters, m_bfOverheatCounters,
                           m_bfOvercurrentCounters};
    for (int kind = 0; kind < 4; ++kind) {
        QHBoxLayout* h = new QHBoxLayout(frames[kind]);
        h->setSpacing(5);
        h->setContentsMargins(3, 22, 6, 6);
        h->addStretch(2);
        for (int line = 0; line < LineCount; ++line) {
            QLabel* label = new QLabel(QStringLiteral("0"), frames[kind]);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            label->installEventFilter(this);
            label->setCursor(Qt::PointingHandCursor);
            label->setObjectName(QString::number(16 * line + kind, 16));
            h->addWidget(label, 7);
            m_counterLabels[kind][line] = label;
        }
        h->addStretch(2);
    }

    grid->addWidget(m_bbActualSwitch, 2, 0, 1, 4);
    grid->addWidget(m_bbQueriedSwitch, 3, 0, 1, 4);
    grid->addWidget(m_bbAccidentState, 4, 0, 1, 4);
    grid->addWidget(m_bbIdle, 5, 0, 1, 4);
    grid->addWidget(m_bbLeakage, 6, 0, 1, 2);
    grid->addWidget(m_bbShortCircuit, 6, 2, 1, 2);
    grid->addWidget(m_bfLeakageCounters, 7, 0, 1, 2);
    grid->addWidget(m_bfShortCircuitCounters, 7, 2, 1, 2);
    grid->addWidget(m_bbOverheat, 8, 0, 1, 2);
    grid->addWidget(m_bbOvercurrent, 8, 2, 1, 2);
    grid->addWidget(m_bfOverheatCounters, 9, 0, 1, 2);
    grid->addWidget(m_bfOvercurrentCounters, 9, 2, 1, 2);

    connect(m_bbQueriedSwitch, &kit::BitBox64::changeGroup, this, &DolkPlugin::slotSwitchChanged);
}

void DolkPlugin::slotSwitchChanged(unsigned long value, int)
{
    if (!m_pAdapter || !m_pDeviceDb)
        return;
    m_bbQueriedSwitch->setValue(value);
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentSwitchQueried, quint32(value), false),
                          m_pAdapter, m_iAgentSwitchQueried);
    m_pAdapter->setAutoreadPeriod(m_iAgentSwitchQueried, 6);
}

void DolkPlugin::slotConstWrite()
{
    if (!m_pAdapter || !m_pDeviceDb)
        return;
    QObject* from = sender();
    QLineEdit* edit = nullptr;
    if (from == m_pbWriteI)
        edit = m_leConstI;
    else if (from == m_pbWriteIdle)
        edit = m_leConstIdle;
    else if (from == m_pbWriteU)
        edit = m_leConstU;
    else if (from == m_pbWriteE)
        edit = m_leConstE;
    if (!edit)
        return;
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return;
    const bool idle = from == m_pbWriteIdle;
    // The board keeps the idle current as a whole word and the other constants as 8-bit registers
    // of counts. One rule both ways: the field shows a count as constantValue() does, and what
    // is typed is allowed when it reads, to the field's decimals, between the shown values of the
    // lowest and the highest count; the count written is the typed value's nearest count, so a
    // shown value typed back writes the count it came from.
    const float scale = idle ? 1.0f : (from == m_pbWriteI ? m_fScaleConstI : m_fScaleConstUE);
    const int decimals = idle ? 0 : 1;
    // The idle current is the whole unsigned word the board holds and the field shows.
    const quint32 topCount = idle ? quint32(4294967295u) : 255u;
    const double lowest = idle ? 0.0 : constantValue(0, scale, decimals);
    const double highest = idle ? double(topCount) : constantValue(topCount, scale, decimals);
    const auto refuse = [&](const QString& logLine) {
        if (share::pLog)
            share::pLog->addError(logLine);
        refuseValue(tr("Wrong Value"), tr("The value must be between %1 and %2")
                                           .arg(kit::InputCheck::decimalText(lowest, decimals),
                                                kit::InputCheck::decimalText(highest, decimals)));
    };
    double v = 0.0;
    if (!kit::InputCheck::parseDecimal(text, &v)) {
        refuse(QStringLiteral("Dolk::slotConstIChanged(). '%1' is not float value").arg(text));
        return;
    }
    const double half = idle ? 0.5 : 0.05;
    if (!(v >= lowest - half && v < highest + half)) {
        refuse(QStringLiteral("Dolk::slotConstWrite(). '%1' is out of range of the constant").arg(text));
        return;
    }
    const qint64 count = qBound(qint64(0), qint64(std::floor(v / double(scale) + 0.5)), qint64(topCount));
    // What reaches the board decides, not the typed text: 0.3 mA is a count of 0. The question
    // leans to No, as the other questions of this page do.
    if (count == 0) {
        if (ask(QMessageBox::Question, tr("Writing NULL value"),
                tr("Are You sure want to write NULL value?\nThis may to provoke the accidents!"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
    }

    int agent = -1;
    QString logText;
    if (idle) {
        agent = m_iAgentIdleValue;
        logText = QStringLiteral("[slotConstWrite()] Done! Const_Idle = %1 mA was written");
    } else if (from == m_pbWriteI) {
        agent = m_iAgentConstI;
        logText = QStringLiteral("[slotConstWrite()] Done! Const_I = %1 mA was written");
    } else if (from == m_pbWriteU) {
        agent = m_iAgentConstU;
        logText = QStringLiteral("[slotConstWrite()] Done! Const_U = %1 Wt was written");
    } else {
        agent = m_iAgentConstE;
        logText = QStringLiteral("[slotConstWrite()] Done! Const_E = %1 Wt was written");
    }
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(m_pAdapter, agent, quint32(count), false), m_pAdapter,
                          agent);
    if (share::pLog && share::pLog->isDebugMode())
        share::pLog->addDebugMessage(m_iLogGroup, logText.arg(v, 0, 'g', -1));
}

void DolkPlugin::refuseValue(const QString& title, const QString& text)
{
    ask(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void DolkPlugin::slotReset()
{
    if (!m_pAdapter || !m_pDeviceDb)
        return;
    if (ask(QMessageBox::Question, tr("Const reset request"),
            tr("Are you sure to reset const variables and switches?"), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No) == QMessageBox::No)
        return;
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentSwitchQueried, 0u, false), m_pAdapter,
                          m_iAgentSwitchQueried);
}

void DolkPlugin::slotSaveConfig()
{
    if (!m_pDeviceDb)
        return;
    kit::WriteCheck::told(m_pDeviceDb->writeQuery(m_pScAdapter, m_iAgentSaveConf, 1u, false), m_pScAdapter,
                          m_iAgentSaveConf);
}

} // namespace dolk
