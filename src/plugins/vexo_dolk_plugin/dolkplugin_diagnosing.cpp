// The "Diagnosing" layer: DSL and line selectors and the accident log.
#include "dolkplugin.h"
#include "writecheck.h"

#include "adapter.h"
#include "bitbox64.h"
#include "devicedb.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBox>
#include <QVBoxLayout>

#include <algorithm>

namespace dolk
{

namespace
{

const QString kTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
int s_logLimit = 10000;

} // namespace

void DolkPlugin::logAccident(int row, unsigned long bits, dolk::AccidentMapper kind)
{
    if (row < 0 || row >= AccidentKinds)
        return;
    const QString kindName = m_slAccidentNames.value(int(kind));
    for (int i = 0; i < LineCount; ++i) {
        const bool set = (bits >> i) & 1u;
        const QDateTime now = QDateTime::currentDateTime();
        QString text;
        bool alarm = false;
        if (set && !m_bAccidentOn[row][i]) {
            m_bAccidentOn[row][i] = true;
            m_dtAccidentStart[row][i] = now;
            alarm = true;
            text = tr("Alarm on %1 chanel: %2 (%3)").arg(i + 1).arg(kindName, now.toString(kTimeFormat));
        } else if (!set && m_bAccidentOn[row][i]) {
            m_bAccidentOn[row][i] = false;
            text = tr("Normal on %1 chanel: %2 (%3 - %4)")
                       .arg(i + 1)
                       .arg(kindName, m_dtAccidentStart[row][i].toString(kTimeFormat),
                            now.toString(kTimeFormat));
        } else {
            continue;
        }
        addLogEntry(LogMessage(now, i, int(kind), alarm, text));
    }
}

void DolkPlugin::setLogLimit(int entries)
{
    s_logLimit = qMax(1, entries);
}

int DolkPlugin::logLimit()
{
    return s_logLimit;
}

void DolkPlugin::addLogEntry(const LogMessage& entry)
{
    LogMessage m = entry;
    m.m_iSerial = ++m_iLogSerial;
    m_lstLog.append(m);
    // A full log lets its oldest entries go. Entries only ever leave oldest first, so the serials
    // alive are one unbroken run and the oldest one is known without a search; it is usually at
    // the front (sorted by time), else looked up by that serial. Its line alone leaves the view.
    while (m_lstLog.size() > s_logLimit) {
        const qint64 oldestSerial = m_iLogSerial - m_lstLog.size() + 1;
        qsizetype oldest = 0;
        if (m_lstLog.first().m_iSerial != oldestSerial) {
            for (qsizetype k = 1; k < m_lstLog.size(); ++k)
                if (m_lstLog.at(k).m_iSerial == oldestSerial) {
                    oldest = k;
                    break;
                }
        }
        if (m_teLog && passesFilters(m_lstLog.at(oldest))) {
            int row = 0;
            for (qsizetype k = 0; k < oldest; ++k)
                row += passesFilters(m_lstLog.at(k)) ? 1 : 0;
            removeLogLine(row);
        }
        if (oldest == 0)
            m_lstLog.removeFirst();
        else
            m_lstLog.removeAt(oldest);
    }
    if (passesFilters(m))
        printLogEntry(m);
}

void DolkPlugin::removeLogLine(int row)
{
    QTextDocument* doc = m_teLog->document();
    const QTextBlock block = doc->findBlockByNumber(row);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    const QTextBlock next = block.next();
    if (next.isValid()) {
        // The line with its paragraph break.
        cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
    } else if (block.previous().isValid()) {
        // The last line: the break before it goes with it.
        cursor.setPosition(block.previous().position() + block.previous().length() - 1);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    } else {
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}

bool DolkPlugin::passesFilters(const LogMessage& m) const
{
    if (m_bChannelFilter && !(m.m_iLine >= 0 && m.m_iLine < 16 && (m_iChannelMask & (1u << m.m_iLine))))
        return false;
    if (m_bAccidentFilter &&
        !(m.m_iAccident >= 0 && m.m_iAccident < 16 && (m_iAccidentMask & (1u << m.m_iAccident))))
        return false;
    return true;
}

QList<LogMessage> DolkPlugin::filtrate(const QList<LogMessage>& list) const
{
    QList<LogMessage> out;
    for (const LogMessage& m : list)
        if (passesFilters(m))
            out.append(m);
    return out;
}

void DolkPlugin::printLogEntry(const LogMessage& m)
{
    if (!m_teLog)
        return;
    m_teLog->setTextColor(m.m_bAlarm ? QColor(Qt::red) : QColor(Qt::black));
    m_teLog->append(m.m_sText);
}

void DolkPlugin::printLog(const QList<LogMessage>& list)
{
    if (!m_teLog)
        return;
    m_teLog->clear();
    for (const LogMessage& m : list)
        printLogEntry(m);
}

void DolkPlugin::slotSorting(int id)
{
    if (id == m_iSortMode)
        return;
    m_iSortMode = id;
    std::stable_sort(m_lstLog.begin(), m_lstLog.end(),
                     [id](const LogMessage& a, const LogMessage& b) { return LogMessage::less(a, b, id); });
    printLog(filtrate(m_lstLog));
}

void DolkPlugin::slotPbChannelFilterClicked(bool checked)
{
    QPushButton* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    bool ok = false;
    const int index = button->objectName().toInt(&ok, 10);
    if (!ok || index < 0 || index >= LineCount)
        return;
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, checked ? QColor(Qt::green) : QColor(Qt::gray));
    button->setPalette(pal);
    button->repaint();
    if (checked)
        m_iChannelMask |= quint16(1u << index);
    else
        m_iChannelMask &= quint16(~(1u << index));
    if (m_bChannelFilter)
        printLog(filtrate(m_lstLog));
}

void DolkPlugin::slotPbAccidentFilterClicked(bool checked)
{
    QPushButton* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    bool ok = false;
    const int index = button->objectName().toInt(&ok, 10);
    if (!ok || index < 0 || index >= AccidentKinds)
        return;
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, checked ? QColor(Qt::green) : QColor(Qt::gray));
    button->setPalette(pal);
    button->repaint();
    if (checked)
        m_iAccidentMask |= quint16(1u << index);
    else
        m_iAccidentMask &= quint16(~(1u << index));
    if (m_bAccidentFilter)
        printLog(filtrate(m_lstLog));
}

void DolkPlugin::slotChbChannelFilterClicked(bool checked)
{
    m_bChannelFilter = checked;
    printLog(filtrate(m_lstLog));
    for (QPushButton* b : m_pbChannel)
        if (b)
            b->setEnabled(checked);
}

void DolkPlugin::slotChbAccidentFilterClicked(bool checked)
{
    m_bAccidentFilter = checked;
    printLog(filtrate(m_lstLog));
    for (QPushButton* b : m_pbAccident)
        if (b)
            b->setEnabled(checked);
}

void DolkPlugin::slotDslChanged(unsigned long value, int)
{
    if (m_pAdapter && m_pDeviceDb && capabilityAllowed())
        kit::WriteCheck::told(m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentDsl, quint32(value), false),
                              m_pAdapter, m_iAgentDsl);
}

void DolkPlugin::slotLineChanged(unsigned long value, int)
{
    if (m_pAdapter && m_pDeviceDb && capabilityAllowed())
        kit::WriteCheck::told(m_pDeviceDb->writeQuery(m_pAdapter, m_iAgentLine, quint32(value), false),
                              m_pAdapter, m_iAgentLine);
}

void DolkPlugin::createDiagnosingLayer(QToolBox* toolBox)
{
    QWidget* page = new QWidget(toolBox);
    toolBox->addItem(page, tr("Diagnosing"));
    QGridLayout* pageGrid = new QGridLayout(page);

    m_pDslBox = new kit::BitBox64(tr("DSL"), 2, 8, true, page);
    m_pDslBox->setRadioGroupMode(true);
    m_pDslBox->setDisabled(true);
    m_pLineBox = new kit::BitBox64(tr("Line"), 2, 8, true, page);
    m_pLineBox->setRadioGroupMode(true);
    m_pLineBox->setDisabled(true);

    QGroupBox* logGroup = new QGroupBox(tr("Accident appearence log"), page);
    QGridLayout* logGrid = new QGridLayout(logGroup);
    logGrid->setContentsMargins(6, 6, 6, 6);

    QGroupBox* filterGroup = new QGroupBox(tr("Filtering by"), page);
    QPalette grayPalette = palette();
    grayPalette.setBrush(QPalette::Button, QBrush(Qt::gray, Qt::SolidPattern));

    m_chbChannels = new QCheckBox(tr("Channels"), filterGroup);
    m_chbAccidents = new QCheckBox(tr("Accident types"), filterGroup);
    connect(m_chbChannels, &QCheckBox::toggled, this, &DolkPlugin::slotChbChannelFilterClicked);
    connect(m_chbAccidents, &QCheckBox::toggled, this, &DolkPlugin::slotChbAccidentFilterClicked);

    QGridLayout* filterGrid = new QGridLayout(filterGroup);
    filterGrid->setContentsMargins(6, 2, 6, 2);
    filterGrid->setSpacing(2);
    filterGrid->addWidget(m_chbChannels, 0, 0);
    filterGrid->addWidget(m_chbAccidents, 1, 0);

    for (int i = 0; i < LineCount; ++i) {
        QPushButton* b = new QPushButton(QString::number(i + 1), filterGroup);
        b->setPalette(grayPalette);
        b->setMinimumWidth(20);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(QString::number(i));
        b->setDisabled(true);
        filterGrid->addWidget(b, 0, i + 1);
        connect(b, &QPushButton::toggled, this, &DolkPlugin::slotPbChannelFilterClicked);
        m_pbChannel[i] = b;
    }
    QHBoxLayout* accidentRow = new QHBoxLayout;
    for (int j = 0; j < AccidentKinds; ++j) {
        QPushButton* b = new QPushButton(m_slAccidentNames.value(j), filterGroup);
        b->setPalette(grayPalette);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(QString::number(j));
        b->setDisabled(true);
        accidentRow->addWidget(b);
        connect(b, &QPushButton::toggled, this, &DolkPlugin::slotPbAccidentFilterClicked);
        m_pbAccident[j] = b;
    }
    filterGrid->addLayout(accidentRow, 1, 1, 1, 16);

    QGroupBox* sortGroup = new QGroupBox(tr("Sorting by"), page);
    m_bgSorting = new QButtonGroup(sortGroup);
    QVBoxLayout* sortLayout = new QVBoxLayout(sortGroup);
    sortLayout->setContentsMargins(6, 2, 6, 2);
    QRadioButton* byTime = new QRadioButton(tr("Date and time"), sortGroup);
    QRadioButton* byChannel = new QRadioButton(tr("Channels"), sortGroup);
    QRadioButton* byAccident = new QRadioButton(tr("Accident types"), sortGroup);
    m_bgSorting->addButton(byTime, 0);
    m_bgSorting->addButton(byChannel, 1);
    m_bgSorting->addButton(byAccident, 2);
    byTime->setChecked(true);
    connect(m_bgSorting, &QButtonGroup::idClicked, this, &DolkPlugin::slotSorting);
    sortLayout->addWidget(byTime);
    sortLayout->addWidget(byChannel);
    sortLayout->addWidget(byAccident);

    m_teLog = new QTextEdit(page);
    m_teLog->setReadOnly(true);

    logGrid->addWidget(filterGroup, 0, 0);
    logGrid->addWidget(sortGroup, 0, 1);
    logGrid->addWidget(m_teLog, 1, 0, 2, 2);
    logGrid->setRowStretch(1, 5);

    pageGrid->addWidget(m_pDslBox, 0, 0);
    pageGrid->addWidget(m_pLineBox, 0, 1);
    pageGrid->addWidget(logGroup, 1, 0, 2, 2);
    pageGrid->setRowStretch(1, 5);

    connect(m_pDslBox, &kit::BitBox64::changeGroup, this, &DolkPlugin::slotDslChanged);
    connect(m_pLineBox, &kit::BitBox64::changeGroup, this, &DolkPlugin::slotLineChanged);
}

} // namespace dolk
