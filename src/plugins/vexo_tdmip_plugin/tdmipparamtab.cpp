#include "tdmipparamtab.h"
#include "writecheck.h"
#include "paramcore.h"
#include "utils.h"

#include "adapter.h"
#include "devicedb.h"
#include "engine.h"
#include "share.h"
#include "spinboxdelegate.h"
#include "lineeditdelegate.h"
#include "tdmipcomboboxdelegate.h"
#include "tdmiplineeditdelegate.h"
#include "tdmipplugin.h"
#include "ui_tdmipform.h"

#include <QMessageBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace tdmip
{

namespace
{
using Pairs = QList<QPair<QLatin1String, QString>>;
const int kRowHeight = 22;

struct Binding {
    bool valid = false;
    int deviceIndex = 0;
    int agentIndex = -1;
    int kind = 0;
};

// A cell that was never bound carries no binding; it must not be taken for device index 0.
Binding bindingOf(const QTableWidgetItem* item)
{
    Binding b;
    const QVariant dev = item->data(TdmIpPlugin::DeviceIndexRole);
    const QVariant agent = item->data(TdmIpPlugin::AgentIndexRole);
    if (!dev.isValid() || !agent.isValid())
        return b;
    b.valid = true;
    b.deviceIndex = dev.toInt();
    b.agentIndex = agent.toInt();
    b.kind = item->data(TdmIpPlugin::WriteKindRole).toInt();
    return b;
}

const QColor kCaptionBack(170, 170, 170);

// Column 0 of a value table holds the row captions on grey, the other columns the values.
// readOnly: the dotted grey background of display tables; bold: bold value cells.
void fillRows(QTableWidget* t, bool readOnly, bool bold)
{
    for (int r = 0; r < t->rowCount(); ++r) {
        auto* caption = new QTableWidgetItem;
        QFont f = caption->font();
        f.setBold(true);
        caption->setFont(f);
        caption->setForeground(QBrush(Qt::white, Qt::SolidPattern));
        caption->setBackground(QBrush(kCaptionBack, Qt::SolidPattern));
        t->setItem(r, 0, caption);
        for (int c = 1; c < t->columnCount(); ++c) {
            auto* cell = new QTableWidgetItem(QStringLiteral("-.-"));
            if (readOnly)
                cell->setBackground(QBrush(QColor(220, 220, 220), Qt::Dense4Pattern));
            if (bold) {
                QFont vf = cell->font();
                vf.setBold(true);
                cell->setFont(vf);
            }
            t->setItem(r, c, cell);
        }
    }
}

void setCaptions(QTableWidget* t, const char* const* captions, int count)
{
    for (int r = 0; r < count && r < t->rowCount(); ++r)
        if (QTableWidgetItem* it = t->item(r, 0))
            it->setText(QCoreApplication::translate("TdmIpForm", captions[r]));
    // Translated captions may outgrow column 0: widen it and share what is left of the table's
    // width among the value columns, so the table keeps its size.
    const int width = t->columnWidth(0);
    t->resizeColumnToContents(0);
    const int fit = t->columnWidth(0);
    if (fit <= width) {
        t->setColumnWidth(0, width);
        return;
    }
    const int rest = t->columnCount() - 1;
    if (rest > 0 && !t->horizontalHeader()->stretchLastSection()) {
        const int inner = t->maximumWidth() - 2 * t->frameWidth();
        for (int c = 1; c <= rest; ++c)
            t->setColumnWidth(c, qMax(40, (inner - fit) / rest));
    }
}

// The E1 tables of the right column share their columns, so every row lines up with the rows
// above and below it: the caption column as wide as the widest caption, each E1 column wide
// enough for a whole IPv4 address with zero-padded octets, and the title strips as wide as the
// tables.
void alignE1Tables(const QList<QTableWidget*>& titles, const QList<QTableWidget*>& tables)
{
    int first = 110;
    for (QTableWidget* t : tables) {
        t->resizeColumnToContents(0);
        first = qMax(first, t->columnWidth(0));
    }
    QFont bold = tables.first()->font();
    bold.setBold(true);
    const int margin = 2 * (tables.first()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 8;
    const int value = qMax(110, QFontMetrics(bold).horizontalAdvance(QStringLiteral("000.000.000.000")) + margin);
    int width = 0;
    for (QTableWidget* t : tables) {
        t->setColumnWidth(0, first);
        for (int c = 1; c < t->columnCount(); ++c)
            t->setColumnWidth(c, value);
        width = qMax(width, first + (t->columnCount() - 1) * value + 2 * t->frameWidth());
    }
    for (QTableWidget* t : tables)
        t->setFixedWidth(width);
    for (QTableWidget* title : titles) {
        title->setMinimumWidth(width);
        title->setMaximumWidth(width);
    }
}
} // namespace

TdmIpParamTab::TdmIpParamTab(QWidget* parent) : QWidget(parent), m_pForm(nullptr), m_pPlugin(nullptr) {}

TdmIpParamTab::~TdmIpParamTab()
{
    delete m_pForm;
}

void TdmIpParamTab::createRep(TdmIpPlugin* plugin)
{
    if (!m_pPlugin)
        m_pPlugin = plugin;
}

void TdmIpParamTab::createWidget()
{
    if (m_pForm || !parentWidget())
        return;
    m_pForm = new Ui_TdmIpForm;
    m_pForm->setupUi(parentWidget());
    fillForm();
    createTable();
    createDelegate();
    m_pForm->ptp_table_title->hide();
    m_pForm->ptp_table->hide();
    if (!share::isDebugMode) {
        m_pForm->tdm_setup_table_title->hide();
        m_pForm->tdm_setup_table->hide();
        m_pForm->tdmip_setup_table->setRowHidden(0, true);
        m_pForm->tdmip_setup_table->setFixedHeight(92);
        for (int r = 1; r <= 4; ++r)
            m_pForm->pll_setup_table->setRowHidden(r, true);
        m_pForm->pll_setup_table->setFixedHeight(26);
    }
    connect(m_pForm->pbSaveConfig, &QPushButton::clicked, this, &TdmIpParamTab::slotSaveConfig);
}

// The form gives the frame; the rows, their captions and the column widths, which follow the
// texts and the font, are made here.
void TdmIpParamTab::fillForm()
{
    Ui_TdmIpForm* f = m_pForm;
    for (QTableWidget* title : {f->tdm_setup_table_title, f->pll_setup_table_title, f->ptp_table_title,
                                f->tdmip_setup_table_title, f->pcm30_setup_table_title})
        title->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    for (QTableWidget* t : {f->tdm_setup_table, f->pll_setup_table, f->tdmip_setup_table, f->pcm30_setup_table})
        fillRows(t, false, false);
    for (QTableWidget* t : {f->pll_table, f->ptp_table, f->tdmip_table})
        fillRows(t, true, false);
    fillRows(f->pcm30_table, true, true);
    for (QTableWidget* t : {f->pll_setup_table, f->pll_table, f->ptp_table})
        t->setColumnWidth(0, 145);
    // Of the reference-interface row only the first channel can be set.
    for (int c = 2; c < 5; ++c)
        f->tdmip_setup_table->item(2, c)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                                                   Qt::ItemIsUserCheckable);

    static const char* const tdm[] = {QT_TRANSLATE_NOOP("TdmIpForm", "Loop"),
                                      QT_TRANSLATE_NOOP("TdmIpForm", "Num frames"),
                                      QT_TRANSLATE_NOOP("TdmIpForm", "Status")};
    static const char* const pllSetup[] = {
        QT_TRANSLATE_NOOP("TdmIpForm", "Pll source 1"), QT_TRANSLATE_NOOP("TdmIpForm", "Pll source 2"),
        QT_TRANSLATE_NOOP("TdmIpForm", "Pll source 3"), QT_TRANSLATE_NOOP("TdmIpForm", "Pll source 4"),
        QT_TRANSLATE_NOOP("TdmIpForm", "Pll source count")};
    static const char* const pll[] = {
        QT_TRANSLATE_NOOP("TdmIpForm", "Cur pll source"), QT_TRANSLATE_NOOP("TdmIpForm", "Cur phase"),
        QT_TRANSLATE_NOOP("TdmIpForm", "Flow phase"), QT_TRANSLATE_NOOP("TdmIpForm", "Dac code"),
        QT_TRANSLATE_NOOP("TdmIpForm", "Stage")};
    static const char* const ptp[] = {
        QT_TRANSLATE_NOOP("TdmIpForm", "Tx 1588 packets"), QT_TRANSLATE_NOOP("TdmIpForm", "Rx 1588 packets"),
        QT_TRANSLATE_NOOP("TdmIpForm", "Tx timestamp"), QT_TRANSLATE_NOOP("TdmIpForm", "Rx timestamp")};
    static const char* const tdmipSetup[] = {
        QT_TRANSLATE_NOOP("TdmIpForm", "Buf size"), QT_TRANSLATE_NOOP("TdmIpForm", "Dst address"),
        QT_TRANSLATE_NOOP("TdmIpForm", "Tdmoe_iface"), QT_TRANSLATE_NOOP("TdmIpForm", "Status")};
    static const char* const tdmip[] = {QT_TRANSLATE_NOOP("TdmIpForm", "Cnt tx frames"),
                                        QT_TRANSLATE_NOOP("TdmIpForm", "Cnt rx frames"),
                                        QT_TRANSLATE_NOOP("TdmIpForm", "Fullness")};
    static const char* const pcm30Setup[] = {
        QT_TRANSLATE_NOOP("TdmIpForm", "Coding"), QT_TRANSLATE_NOOP("TdmIpForm", "Loop"),
        QT_TRANSLATE_NOOP("TdmIpForm", "Transp"), QT_TRANSLATE_NOOP("TdmIpForm", "Status")};
    static const char* const pcm30[] = {
        QT_TRANSLATE_NOOP("TdmIpForm", "Nvp"), QT_TRANSLATE_NOOP("TdmIpForm", "Pcs"),
        QT_TRANSLATE_NOOP("TdmIpForm", "Aus"), QT_TRANSLATE_NOOP("TdmIpForm", "E3"),
        QT_TRANSLATE_NOOP("TdmIpForm", "E5")};
    setCaptions(f->tdm_setup_table, tdm, 3);
    setCaptions(f->pll_setup_table, pllSetup, 5);
    setCaptions(f->pll_table, pll, 5);
    setCaptions(f->ptp_table, ptp, 4);
    setCaptions(f->tdmip_setup_table, tdmipSetup, 4);
    setCaptions(f->tdmip_table, tdmip, 3);
    setCaptions(f->pcm30_setup_table, pcm30Setup, 4);
    setCaptions(f->pcm30_table, pcm30, 5);
    alignE1Tables({f->tdmip_setup_table_title, f->pcm30_setup_table_title},
                  {f->tdmip_setup_table, f->tdmip_table, f->pcm30_setup_table, f->pcm30_table});
}

void TdmIpParamTab::createTable()
{
    updateTableSize(parentWidget());
    // The left column's tables never get narrower than their captions and values: the page
    // scrolls instead, with the Network dock open too.
    Ui_TdmIpForm* f = m_pForm;
    int width = 0;
    for (QTableWidget* t : {f->pll_setup_table, f->pll_table, f->ptp_table}) {
        t->resizeColumnToContents(0);
        t->setColumnWidth(0, qMax(145, t->columnWidth(0)));
        int columns = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            columns += t->columnWidth(c);
        width = qMax(width, columns + 2 * t->frameWidth());
    }
    for (QTableWidget* t : {f->pll_setup_table_title, f->pll_setup_table, f->pll_table, f->ptp_table_title,
                            f->ptp_table})
        t->setMinimumWidth(width);
}

void TdmIpParamTab::updateTableSize(QWidget* widget)
{
    if (!widget)
        return;
    const QList<QTableWidget*> tables = widget->findChildren<QTableWidget*>();
    for (QTableWidget* t : tables) {
        for (int r = 0; r < t->rowCount(); ++r)
            t->verticalHeader()->resizeSection(r, kRowHeight);
        t->verticalHeader()->setDefaultSectionSize(kRowHeight);
        const bool header = !t->horizontalHeader()->isHidden();
        if (header)
            t->horizontalHeader()->setFixedHeight(kRowHeight);
        const int rows = t->rowCount();
        t->setFixedHeight(rows == 0 ? 0 : (header ? rows + 1 : rows) * kRowHeight + 4);
        const QTableWidgetItem* first = t->item(0, 0);
        if (!first)
            continue;
        if (first->background().color() == QColor(174, 217, 249))
            setRowItemsFlag(t);
        const QTableWidgetItem* last = t->item(rows - 1, 0);
        if (last && last->background().color() == QColor(170, 170, 170))
            setColumnItemsFlag(t);
    }
}

void TdmIpParamTab::setRowItemsFlag(QTableWidget* table)
{
    for (int c = 0; c < table->columnCount(); ++c) {
        if (QTableWidgetItem* it = table->item(0, c)) {
            it->setFlags(Qt::NoItemFlags);
            it->setForeground(QBrush(Qt::black, Qt::SolidPattern));
        }
    }
}

void TdmIpParamTab::setColumnItemsFlag(QTableWidget* table)
{
    for (int r = 0; r < table->rowCount(); ++r)
        if (QTableWidgetItem* it = table->item(r, 0))
            it->setFlags(Qt::NoItemFlags);
}

void TdmIpParamTab::createDelegate()
{
    Ui_TdmIpForm* f = m_pForm;
    const int* flag = m_pPlugin ? m_pPlugin->editFlag() : nullptr;
    auto spin = [&](int min, int max, int step) {
        auto* d = new kit::SpinBoxDelegate(min, max, flag, this);
        d->setSingleStep(step);
        connect(d, &kit::SpinBoxDelegate::dataChanged, this, &TdmIpParamTab::createWriteQuery);
        return d;
    };
    auto combo = [&](const Pairs& pairs) {
        auto* d = new TdmIpComboBoxDelegate(pairs, flag, this);
        connect(d, &kit::ComboBoxDelegate::dataChanged, this, &TdmIpParamTab::createWriteQuery);
        return d;
    };
    const QLatin1String enable("ENABLE"), disable("DISABLE"), off("OFF");

    f->tdm_setup_table->setItemDelegateForRow(0, spin(0, 1, 1));
    f->tdm_setup_table->setItemDelegateForRow(1, spin(0, 1, 1));

    // One delegate per view: a delegate shared by two views has each of them commit and close
    // the other's editors.
    auto status = [&] { return combo({{enable, tr("ENABLE")}, {disable, tr("DISABLE")}}); };
    f->tdm_setup_table->setItemDelegateForRow(2, status());
    f->pcm30_setup_table->setItemDelegateForRow(3, status());
    f->tdmip_setup_table->setItemDelegateForRow(3, status());

    TdmIpComboBoxDelegate* source = combo(
        {{off, tr("OFF")}, {QLatin1String("PCM30_1"), tr("PCM30")}, {QLatin1String("TDMIP_1"), tr("TDMIP")}});
    for (int r = 0; r < 4; ++r)
        f->pll_setup_table->setItemDelegateForRow(r, source);
    f->pll_setup_table->setItemDelegateForRow(4, spin(4, 4, 1));

    Pairs curSource{{off, tr("OFF")}};
    for (const char* v : {"PCM30_1", "PCM30_2", "PCM30_3", "PCM30_4"})
        curSource << qMakePair(QLatin1String(v), tr("PCM30"));
    for (const char* v : {"TDMIP_1", "TDMIP_2", "TDMIP_3", "TDMIP_4"})
        curSource << qMakePair(QLatin1String(v), tr("TDMIP"));
    f->pll_table->setItemDelegateForRow(0, new TdmIpLineEditDelegate(curSource, flag, this));

    f->pcm30_setup_table->setItemDelegateForRow(
        0, combo({{QLatin1String("HDB3"), tr("HDB3")}, {QLatin1String("AMI"), tr("AMI")}}));
    f->pcm30_setup_table->setItemDelegateForRow(1, combo({{QLatin1String("NO_LOOP"), tr("NO_LOOP")},
                                                          {QLatin1String("NEAR_LOOP"), tr("NEAR_LOOP")},
                                                          {QLatin1String("FAR_LOOP"), tr("FAR_LOOP")},
                                                          {QLatin1String("GAP_FLOW"), tr("GAP_FLOW")}}));
    f->pcm30_setup_table->setItemDelegateForRow(
        2, combo({{QLatin1String("0"), tr("NO_TRANSP")}, {QLatin1String("1"), tr("TRANSP")}}));

    auto* alarms = new TdmIpLineEditDelegate(
        {{QLatin1String("0"), tr("NORMAL")}, {QLatin1String("1"), tr("ALARM")}}, flag, this);
    alarms->setColorForParam(QStringLiteral("0"), Qt::darkGreen);
    alarms->setColorForParam(QStringLiteral("1"), Qt::red);
    f->pcm30_table->setItemDelegate(alarms);

    f->tdmip_setup_table->setItemDelegateForRow(0, spin(32, 1024, 32));
    auto* address = new kit::LineEditDelegate(QStringLiteral("000.000.000.000;_"), flag, this);
    address->setFieldName(QCoreApplication::translate("TdmIpForm", "Dst address"));
    connect(address, &kit::LineEditDelegate::dataChanged, this, &TdmIpParamTab::createWriteQuery);
    f->tdmip_setup_table->setItemDelegateForRow(1, address);
    TdmIpComboBoxDelegate* iface =
        combo({{QLatin1String("eth0"), tr("CUPRUM")}, {QLatin1String("eth1"), tr("OPTIC")}});
    iface->setIfDoSimplified(true);
    f->tdmip_setup_table->setItemDelegateForRow(2, iface);
}

void TdmIpParamTab::createWriteQuery(QAbstractItemModel* model, int row, int column)
{
    if (!m_pPlugin || !parentWidget())
        return;
    DeviceDb* db = m_pPlugin->m_pDeviceDb.data();
    if (!db)
        return;
    QTableWidget* table = nullptr;
    const QList<QTableWidget*> tables = parentWidget()->findChildren<QTableWidget*>();
    for (QTableWidget* t : tables) {
        if (t->model() == model) {
            table = t;
            break;
        }
    }
    if (!table)
        return;
    const QTableWidgetItem* item = table->item(row, column);
    if (!item)
        return;
    const Binding b = bindingOf(item);
    if (!b.valid)
        return;
    Adapter* adapter = db->findAdapterByReliableDeviceIndex(m_pPlugin->broker(), b.deviceIndex);
    if (!adapter)
        return;
    const QString text = item->text();
    const ParamCore* core = db->getParamCore(adapter, b.agentIndex);
    if (b.kind != 1 && core && core->type == Vexo::ASCIIZ) {
        const QString refusal = utils::asciizRefusal(text);
        if (!refusal.isEmpty()) {
            QMessageBox::warning(this, tr("Error"), refusal, QMessageBox::Ok);
            return;
        }
    }
    if (b.kind == 1)
        kit::WriteCheck::told(db->writeQuery(adapter, b.agentIndex, quint32(text.toInt()), false), adapter,
                              b.agentIndex);
    else
        kit::WriteCheck::told(db->writeQuery(adapter, b.agentIndex, text, false), adapter, b.agentIndex);
    db->readQuery(adapter, b.agentIndex, 3, false);

    // "Pll source 1" sets the sources of all four streams.
    if (table != m_pForm->pll_setup_table || row != 0 || column != 1)
        return;
    for (int i = 0; i < 4; ++i) {
        const QTableWidgetItem* src = table->item(i, 1);
        if (!src)
            break;
        const Binding sb = bindingOf(src);
        Adapter* sa =
            sb.valid ? db->findAdapterByReliableDeviceIndex(m_pPlugin->broker(), sb.deviceIndex) : nullptr;
        if (!sa)
            break;
        if (sb.kind == 1) {
            kit::WriteCheck::told(db->writeQuery(sa, sb.agentIndex, quint32(text.toInt()), false), sa,
                                  sb.agentIndex);
        } else {
            QString value = text;
            value.replace(QStringLiteral("_1"), QStringLiteral("_") + QString::number(i + 1));
            kit::WriteCheck::told(db->writeQuery(sa, sb.agentIndex, value, false), sa, sb.agentIndex);
        }
    }
}

void TdmIpParamTab::slotSaveConfig()
{
    if (!m_pPlugin)
        return;
    Engine* engine = m_pPlugin->getEngine();
    if (!kit::WriteCheck::hostTakes(engine, QStringLiteral("tdmip_board_0000"), QStringLiteral("save_conf")) ||
        !engine->deviceDb())
        return;
    kit::WriteCheck::told(engine->deviceDb()->writeQuery(QStringLiteral("tdmip_board_0000"),
                                                         QStringLiteral("save_conf"), quint32(1), false),
                          QStringLiteral("tdmip_board_0000"), QStringLiteral("save_conf"));
}

} // namespace tdmip
