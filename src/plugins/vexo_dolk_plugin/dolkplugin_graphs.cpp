// The "Currents and voltages" layer: channel selection, statistics table, charts and settings.
#include "dolkplugin.h"

#include "adapter.h"
#include "bitbox64.h"
#include "paramcore.h"
#include "tbcycleseries.h"
#include "tbsynchronizer.h"
#include "zchart.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QVBoxLayout>

namespace dolk
{

namespace
{

ZChart* makeChart(QWidget* parent, const QString& title, const QString& yName)
{
    ZChart* chart = new ZChart(parent);
    chart->setAutoscale(true);
    chart->setTitle(title);
    chart->setAxesName(DolkPlugin::tr("Time, sec"), yName);
    chart->showLegend(true);
    chart->setFirstText(QStringLiteral(" "));
    chart->setSecondText(QStringLiteral(" "));
    return chart;
}

// Line number of a settings check box named I[n] or U[n].
int settingsLine(const QString& name)
{
    if (name.size() < 3 || !name.at(2).isDigit())
        return 0;
    const int d1 = name.at(2).digitValue();
    if (name.size() < 4 || !name.at(3).isDigit())
        return d1;
    return 10 * d1 + name.at(3).digitValue();
}

} // namespace

void DolkPlugin::createGraphLayer(QToolBox* box)
{
    QSplitter* page = new QSplitter(Qt::Horizontal, box);
    page->setOpaqueResize(false);
    box->addItem(page, tr("Currents and voltages"));

    m_swView = new QStackedWidget(page);
    page->addWidget(m_swView);
    page->setStretchFactor(0, 5);

    m_twStatistics = new QTableWidget(page);
    m_twStatistics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList headers{tr("Name"), tr("Just"), tr("Average"),  tr("Sigma"),
                              tr("Min."), tr("Max."), tr("Rel. Err.")};
    const int widths[7] = {65, 80, 70, 115, 60, 60, 85};
    m_twStatistics->setColumnCount(7);
    m_twStatistics->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < 7; ++c)
        m_twStatistics->setColumnWidth(c, widths[c]);
    m_swView->addWidget(m_twStatistics);

    QSplitter* charts = new QSplitter(Qt::Vertical);
    m_chartI = makeChart(charts, tr("I"), tr("I, mA"));
    m_chartU = makeChart(charts, tr("U"), tr("U, V"));
    m_chartDP = makeChart(charts, tr("DP"), tr("DP, V"));
    charts->addWidget(m_chartI);
    charts->addWidget(m_chartU);
    charts->addWidget(m_chartDP);
    m_swView->addWidget(charts);

    m_pSync = new TbSynchronizer(1000, nullptr);
    connect(m_pSync, &TbSynchronizer::needUpdate, m_chartI, [this] { m_chartI->update(); });
    connect(m_pSync, &TbSynchronizer::needUpdate, m_chartU, [this] { m_chartU->update(); });
    connect(m_pSync, &TbSynchronizer::needUpdate, m_chartDP, [this] { m_chartDP->update(); });
    connect(m_pSync, &TbSynchronizer::needUpdate, this, &DolkPlugin::rescaleGraphs);

    for (int c = 0; c < ChannelCount; ++c) {
        QString name;
        TbCycleSeries::NodeFigure figure = TbCycleSeries::Triangle;
        QColor colour;
        ZChart* chart = m_chartDP;
        const int line = c % 16; // 0-based
        if (c < 64) {
            colour = QColor(Qt::GlobalColor(line + 2));
            const bool minus = (c / 16) % 2 == 0;
            figure = minus ? TbCycleSeries::Circle : TbCycleSeries::Rectangle;
            chart = c < 32 ? m_chartI : m_chartU;
            if (minus)
                name = (c < 32 ? QStringLiteral("I[%1]") : QStringLiteral("U[%1]")).arg(line + 1);
        } else {
            name = m_slChannelNames.value(c);
            colour = c == 64 ? QColor(Qt::green) : c == 65 ? QColor(Qt::blue) : QColor(Qt::cyan);
        }
        TbCycleSeries* series = new TbCycleSeries(m_pSync, name, figure, colour);
        m_series[c] = series;
        m_iBufferIndex[c] = series->getBufferIndex();
        chart->addSeries(series);
        if (c == 64 || c == 66)
            series->setVisible(false);
    }
    m_swView->setCurrentIndex(0);

    m_swControl = new QStackedWidget(page);
    page->addWidget(m_swControl);

    // Channel selection
    QWidget* selection = new QWidget;
    QGridLayout* selGrid = new QGridLayout(selection);
    QGroupBox* viewGroup = new QGroupBox(tr("View"), selection);
    QGridLayout* viewGrid = new QGridLayout(viewGroup);
    QRadioButton* graphics = new QRadioButton(tr("Graphics"), viewGroup);
    QRadioButton* table = new QRadioButton(tr("Table"), viewGroup);
    QPushButton* settings = new QPushButton(tr("Settings"), viewGroup);
    viewGrid->addWidget(graphics, 0, 0);
    viewGrid->addWidget(table, 0, 1);
    viewGrid->addWidget(settings, 1, 0, 1, 2);
    QButtonGroup* viewButtons = new QButtonGroup(viewGroup);
    viewButtons->addButton(graphics, 1);
    viewButtons->addButton(table, 0);
    connect(viewButtons, &QButtonGroup::idPressed, this, &DolkPlugin::slotButtonPressed);
    connect(settings, &QPushButton::clicked, this, &DolkPlugin::slotPbSettingsClicked);
    graphics->click();

    m_bbChannelsI = new kit::BitBox64(tr("I"), 8, 2, true);
    m_bbChannelsU = new kit::BitBox64(tr("U"), 8, 2, true);
    m_bbChannelsI->setMinimumSize(70, 210);
    m_bbChannelsU->setMinimumSize(70, 210);
    m_bbChannelDP = new kit::BitBox64(tr("DP"), 1, 1, true);
    m_bbChannelDP->setCellName(0, tr("DP"));
    selGrid->addWidget(viewGroup, 0, 0, 1, 2);
    selGrid->addWidget(m_bbChannelsI, 1, 0);
    selGrid->addWidget(m_bbChannelsU, 1, 1);
    selGrid->addWidget(m_bbChannelDP, 2, 0, 1, 2);
    selGrid->setRowStretch(0, 1);
    selGrid->setRowStretch(1, 4);
    selGrid->setRowStretch(2, 1);
    m_swControl->addWidget(selection);

    // Settings
    QWidget* settingsPage = new QWidget;
    QVBoxLayout* settingsBox = new QVBoxLayout(settingsPage);
    QPushButton* back = new QPushButton(tr("Return"), settingsPage);
    connect(back, &QPushButton::clicked, this, &DolkPlugin::slotPbSettingsClicked);
    settingsBox->addWidget(back);
    QToolBox* settingsTools = new QToolBox(settingsPage);
    settingsTools->setBackgroundRole(settingsPage->backgroundRole());
    settingsBox->addWidget(settingsTools);

    QWidget* visible = new QWidget;
    QGridLayout* visGrid = new QGridLayout(visible);
    for (int c : {1, 2, 4, 5})
        visGrid->setColumnStretch(c, 2);
    visGrid->addWidget(new QLabel(tr("Table"), visible), 0, 1, Qt::AlignHCenter);
    visGrid->addWidget(new QLabel(tr("Graph"), visible), 0, 2, Qt::AlignHCenter);
    visGrid->addWidget(new QLabel(tr("Table"), visible), 0, 4, Qt::AlignHCenter);
    visGrid->addWidget(new QLabel(tr("Graph"), visible), 0, 5, Qt::AlignHCenter);
    for (int n = 1; n <= LineCount; ++n) {
        const QString iName = m_slChannelNames.value(n - 1).mid(1);
        const QString uName = m_slChannelNames.value(n + 31).mid(1);
        visGrid->addWidget(new QLabel(iName, visible), n, 0);
        visGrid->addWidget(new QLabel(uName, visible), n, 3);
        const struct {
            int column;
            QString name;
            bool table;
        } boxes[] = {{1, iName, true}, {2, iName, false}, {4, uName, true}, {5, uName, false}};
        for (const auto& b : boxes) {
            QCheckBox* check = new QCheckBox(visible);
            check->setChecked(true);
            check->setObjectName(b.name);
            visGrid->addWidget(check, n, b.column, Qt::AlignHCenter);
            if (b.table)
                connect(check, &QCheckBox::toggled, this, &DolkPlugin::slotChbTableToggled);
            else
                connect(check, &QCheckBox::toggled, this, &DolkPlugin::slotChbGraphToggled);
        }
        visGrid->setRowStretch(n, 2);
    }
    settingsTools->addItem(visible, tr("Is Visible in"));

    QWidget* figures = new QWidget;
    QVBoxLayout* figBox = new QVBoxLayout(figures);
    const QStringList figureNames{tr("None"), tr("Circle"), tr("Rectangle"), tr("Triangle"), tr("Rhombus")};
    auto addCombo = [&](QGroupBox* group, QGridLayout* g, int row, const QString& label, const QString& name,
                        int start) {
        g->addWidget(new QLabel(label, group), row, 0);
        QComboBox* combo = new QComboBox(group);
        combo->addItems(figureNames);
        combo->setObjectName(name);
        combo->setCurrentIndex(start);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DolkPlugin::slotCmbNodeChanged);
        g->addWidget(combo, row, 1);
    };
    QGroupBox* gI = new QGroupBox(tr("I"), figures);
    QGridLayout* gridI = new QGridLayout(gI);
    addCombo(gI, gridI, 0, QStringLiteral("-I"), QStringLiteral("-I"), 1);
    addCombo(gI, gridI, 1, QStringLiteral("+I"), QStringLiteral("+I"), 2);
    gridI->setColumnStretch(1, 2);
    QGroupBox* gU = new QGroupBox(tr("U"), figures);
    QGridLayout* gridU = new QGridLayout(gU);
    addCombo(gU, gridU, 0, QStringLiteral("-U"), QStringLiteral("-U"), 1);
    addCombo(gU, gridU, 1, QStringLiteral("+U"), QStringLiteral("+U"), 2);
    gridU->setColumnStretch(1, 2);
    QGroupBox* gDP = new QGroupBox(tr("DP"), figures);
    QGridLayout* gridDP = new QGridLayout(gDP);
    addCombo(gDP, gridDP, 0, tr("DP"), QStringLiteral("DP"), 3);
    gridDP->setColumnStretch(1, 1);
    figBox->addWidget(gI);
    figBox->addWidget(gU);
    figBox->addWidget(gDP);
    settingsTools->addItem(figures, tr("Node Figure"));
    m_swControl->addWidget(settingsPage);

    m_swControl->setCurrentIndex(0);
    connect(m_bbChannelsI, &kit::BitBox64::changeGroup, this, &DolkPlugin::slotIChanged);
    connect(m_bbChannelsU, &kit::BitBox64::changeGroup, this, &DolkPlugin::slotUChanged);
    connect(m_bbChannelDP, &kit::BitBox64::changeGroup, this, &DolkPlugin::slotDPChanged);
}

void DolkPlugin::applyLineSelection(int plusAgent, int minusAgent, bool selected, bool inTable,
                                    QMap<int, int>& rows)
{
    for (int agent : {plusAgent, minusAgent}) {
        m_pAdapter->setAutoreadPeriod(agent, selected ? 2 : 0);
        DolkAgentBlock* block = static_cast<DolkAgentBlock*>(m_pAdapter->getAgentCustomData(agent));
        if (!selected) {
            if (block)
                block->m_bShown = false;
        }
    }
    if (!selected || !inTable)
        return;
    DolkAgentBlock* plus = static_cast<DolkAgentBlock*>(m_pAdapter->getAgentCustomData(plusAgent));
    DolkAgentBlock* minus = static_cast<DolkAgentBlock*>(m_pAdapter->getAgentCustomData(minusAgent));
    if (plus)
        plus->m_bShown = true;
    if (minus)
        minus->m_bShown = true;
    const int k = int(rows.size());
    rows.insert(plusAgent, k);
    rows.insert(minusAgent, k + 1);
}

void DolkPlugin::applyCurrentSelection(unsigned long map, bool voltages)
{
    if (!m_pAdapter)
        return;
    QMap<int, int>& rows = voltages ? m_mapRowsU : m_mapRowsI;
    const quint16 tableMask = voltages ? m_usTableMaskU : m_usTableMaskI;
    rows.clear();
    for (int j = 0; j < LineCount; ++j) {
        const bool selected = (map >> j) & 1u;
        const int plus = voltages ? m_iAgentUPlus[j] : m_iAgentIPlus[j];
        const int minus = voltages ? m_iAgentUMinus[j] : m_iAgentIMinus[j];
        applyLineSelection(plus, minus, selected, (tableMask >> j) & 1u, rows);
    }
    updateRowCount();
}

void DolkPlugin::updateRowCount()
{
    if (m_twStatistics)
        m_twStatistics->setRowCount(int(m_mapRowsI.size() + m_mapRowsU.size() + m_mapRowsDP.size()));
}

void DolkPlugin::slotIChanged(unsigned long map, int)
{
    applyCurrentSelection(map, false);
}

void DolkPlugin::slotUChanged(unsigned long map, int)
{
    applyCurrentSelection(map, true);
}

void DolkPlugin::slotDPChanged(unsigned long map, int)
{
    if (!m_pAdapter)
        return;
    m_mapRowsDP.clear();
    const int agent = m_iAgentSupplyU[1];
    DolkAgentBlock* block = static_cast<DolkAgentBlock*>(m_pAdapter->getAgentCustomData(agent));
    if (map != 0) {
        m_pAdapter->setAutoreadPeriod(agent, 2);
        if (block)
            block->m_bShown = true;
        m_mapRowsDP.insert(agent, 0);
    } else {
        m_pAdapter->setAutoreadPeriod(agent, 0);
        if (block)
            block->m_bShown = false;
    }
    updateRowCount();
}

void DolkPlugin::printParam(int row, const ParamCore* pcore, const QString& name, PresentationInfo* info)
{
    if (!pcore || !m_twStatistics || row < 0 || row >= m_twStatistics->rowCount())
        return;
    QStringList parts;
    pcore->getReadValuePresentation(info, nullptr, &parts);
    if (parts.isEmpty()) {
        // A value without statistics is still the channel's present value: it goes into "Just"
        // and onto the chart, and the statistics columns stay empty.
        QString plain;
        pcore->getReadValuePresentation(info, &plain, nullptr);
        bool ok = false;
        const double v = plain.toDouble(&ok);
        parts << (ok && info && info->scaled ? QString::number(v, 'f', 1) : plain);
    }
    const int c = int(m_slChannelNames.indexOf(name));
    const QString unit = c > 31 ? tr(", V") : tr(", mA");
    m_twStatistics->setItem(row, 0, new QTableWidgetItem(name + unit));
    for (int i = 0; i < 5; ++i)
        m_twStatistics->setItem(row, i + 1, new QTableWidgetItem(parts.value(i)));
    const double sigma = parts.value(2).toDouble();
    const double just = parts.value(0).toDouble();
    if (m_pSync && c >= 0)
        m_pSync->addToBuffer(m_iBufferIndex[c], just);
    m_twStatistics->setItem(
        row, 6,
        new QTableWidgetItem(just == 0.0 || parts.size() < 3 ? QStringLiteral("-")
                                                             : QString::number(sigma / just, 'f', 2)));
}

void DolkPlugin::slotButtonPressed(int id)
{
    if (m_swView)
        m_swView->setCurrentIndex(id);
}

void DolkPlugin::slotPbSettingsClicked()
{
    if (m_swControl)
        m_swControl->setCurrentIndex(m_swControl->currentIndex() == 0 ? 1 : 0);
}

void DolkPlugin::slotChbGraphToggled(bool on)
{
    const QString name = sender() ? sender()->objectName() : QString();
    const int n = settingsLine(name);
    if (n < 1 || n > LineCount)
        return;
    const bool current = name.startsWith(QLatin1Char('I'));
    const int first = current ? n - 1 : n + 31;
    for (int c : {first, first + 16})
        if (m_series[c])
            m_series[c]->setVisible(on);
    if (m_chartI)
        m_chartI->update();
    if (m_chartU)
        m_chartU->update();
}

void DolkPlugin::slotChbTableToggled(bool on)
{
    const QString name = sender() ? sender()->objectName() : QString();
    const int n = settingsLine(name);
    if (n < 1 || n > LineCount)
        return;
    const quint16 bit = quint16(1u << (n - 1));
    if (name.startsWith(QLatin1Char('I'))) {
        m_usTableMaskI = on ? (m_usTableMaskI | bit) : (m_usTableMaskI & ~bit);
        if (m_bbChannelsI)
            slotIChanged(m_bbChannelsI->getMap(), 0);
    } else {
        m_usTableMaskU = on ? (m_usTableMaskU | bit) : (m_usTableMaskU & ~bit);
        if (m_bbChannelsU)
            slotUChanged(m_bbChannelsU->getMap(), 0);
    }
}

void DolkPlugin::slotCmbNodeChanged(int figure)
{
    const QString name = sender() ? sender()->objectName() : QString();
    int first = -1;
    int last = -1;
    if (name == QLatin1String("-I")) {
        first = 0;
        last = 15;
    } else if (name == QLatin1String("+I")) {
        first = 16;
        last = 31;
    } else if (name == QLatin1String("-U")) {
        first = 32;
        last = 47;
    } else if (name == QLatin1String("+U")) {
        first = 48;
        last = 63;
    } else if (name == QLatin1String("DP")) {
        first = 64;
        last = 66;
    }
    if (first < 0 || figure < TbCycleSeries::None || figure > TbCycleSeries::Rhombus)
        return;
    for (int c = first; c <= last; ++c)
        if (m_series[c])
            m_series[c]->setNodeFigure(TbCycleSeries::NodeFigure(figure));
    if (name.contains(QLatin1Char('I')) && m_chartI)
        m_chartI->update();
    if (name.contains(QLatin1Char('U')) && m_chartU)
        m_chartU->update();
    if (name.contains(QLatin1String("DP")) && m_chartDP)
        m_chartDP->update();
}

void DolkPlugin::rescaleGraphs()
{
    for (ZChart* chart : {m_chartI, m_chartU, m_chartDP})
        if (chart)
            chart->autoscaleWindow(120.0);
}

} // namespace dolk
