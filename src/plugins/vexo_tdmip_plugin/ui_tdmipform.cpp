#include "ui_tdmipform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
const QColor kTitleBack(174, 217, 249);
const QColor kCaptionBack(170, 170, 170);

QTableWidget* commonTable(QWidget* parent, const char* name, int rows, int columns)
{
    auto* t = new QTableWidget(rows, columns, parent);
    t->setObjectName(QString::fromLatin1(name));
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setVisible(false);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setDragDropMode(QAbstractItemView::NoDragDrop);
    t->setCornerButtonEnabled(false);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

QTableWidget* titleStrip(QWidget* parent, const char* name, int width, bool fixed)
{
    QTableWidget* t = commonTable(parent, name, 1, 1);
    t->setShowGrid(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Active, QPalette::Base, QColor(0, 170, 255));
    pal.setColor(QPalette::Inactive, QPalette::Base, QColor(0, 170, 255));
    pal.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    t->setPalette(pal);
    if (fixed)
        t->setMinimumWidth(width);
    t->setMaximumWidth(width);
    auto* item = new QTableWidgetItem;
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    item->setBackground(QBrush(kTitleBack, Qt::SolidPattern));
    item->setTextAlignment(Qt::AlignCenter);
    t->setItem(0, 0, item);
    return t;
}

// readOnly: the dotted grey background of display tables; bold: bold value cells.
QTableWidget* valueTable(QWidget* parent, const char* name, int rows, int columns, bool editable, bool header,
                         bool readOnly, bool bold)
{
    QTableWidget* t = commonTable(parent, name, rows, columns);
    t->setShowGrid(true);
    t->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setVisible(header);
    for (int r = 0; r < rows; ++r) {
        auto* caption = new QTableWidgetItem;
        QFont f = caption->font();
        f.setBold(true);
        caption->setFont(f);
        caption->setForeground(QBrush(Qt::white, Qt::SolidPattern));
        caption->setBackground(QBrush(kCaptionBack, Qt::SolidPattern));
        t->setItem(r, 0, caption);
        for (int c = 1; c < columns; ++c) {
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
    return t;
}

void narrowTable(QTableWidget* t)
{
    t->setMinimumWidth(100);
    t->setMaximumWidth(230);
    t->setColumnWidth(0, 145);
    t->horizontalHeader()->setStretchLastSection(true);
}

void wideTable(QTableWidget* t)
{
    t->setMinimumWidth(555);
    t->setMaximumWidth(555);
    t->horizontalHeader()->setDefaultSectionSize(110);
    for (int c = 0; c < t->columnCount(); ++c)
        t->setColumnWidth(c, 110);
}

QVBoxLayout* group(const char* name)
{
    auto* l = new QVBoxLayout;
    l->setObjectName(QString::fromLatin1(name));
    l->setSpacing(3);
    return l;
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

void setE1Header(QTableWidget* t)
{
    t->setHorizontalHeaderLabels({QString(), QStringLiteral("E1 1"), QStringLiteral("E1 2"),
                                  QStringLiteral("E1 3"), QStringLiteral("E1 4")});
}
} // namespace

void Ui_TdmIpForm::setupUi(QWidget* TdmIpForm)
{
    if (TdmIpForm->objectName().isEmpty())
        TdmIpForm->setObjectName(QStringLiteral("TdmIpForm"));
    TdmIpForm->resize(833, 780);

    verticalLayout_3 = new QVBoxLayout(TdmIpForm);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));

    context_tdmip_label_page = new QLabel(TdmIpForm);
    context_tdmip_label_page->setObjectName(QStringLiteral("context_tdmip_label_page"));
    QFont titleFont = context_tdmip_label_page->font();
    titleFont.setPointSize(14);
    titleFont.setBold(false);
    titleFont.setWeight(QFont::Normal);
    context_tdmip_label_page->setFont(titleFont);
    QPalette pal = context_tdmip_label_page->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 0, 127));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 0, 127));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(126, 125, 124));
    context_tdmip_label_page->setPalette(pal);
    verticalLayout_3->addWidget(context_tdmip_label_page);

    horizontalLayout_5 = new QHBoxLayout;
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    verticalLayout_tdm = group("verticalLayout_tdm");
    tdm_setup_table_title = titleStrip(TdmIpForm, "tdm_setup_table_title", 300, false);
    tdm_setup_table = valueTable(TdmIpForm, "tdm_setup_table", 3, 2, true, false, false, false);
    tdm_setup_table->setMinimumWidth(250);
    tdm_setup_table->setMaximumWidth(300);
    verticalLayout_tdm->addWidget(tdm_setup_table_title);
    verticalLayout_tdm->addWidget(tdm_setup_table);
    verticalLayout->addLayout(verticalLayout_tdm);

    verticalLayout_pll = group("verticalLayout_pll");
    pll_setup_table_title = titleStrip(TdmIpForm, "pll_setup_table_title", 230, false);
    pll_setup_table = valueTable(TdmIpForm, "pll_setup_table", 5, 2, true, false, false, false);
    narrowTable(pll_setup_table);
    pll_table = valueTable(TdmIpForm, "pll_table", 5, 2, false, false, true, false);
    narrowTable(pll_table);
    verticalLayout_pll->addWidget(pll_setup_table_title);
    verticalLayout_pll->addWidget(pll_setup_table);
    verticalLayout_pll->addWidget(pll_table);
    verticalLayout->addLayout(verticalLayout_pll);

    verticalLayout_ptp = group("verticalLayout_ptp");
    ptp_table_title = titleStrip(TdmIpForm, "ptp_table_title", 230, false);
    ptp_table = valueTable(TdmIpForm, "ptp_table", 4, 2, false, false, true, false);
    narrowTable(ptp_table);
    verticalLayout_ptp->addWidget(ptp_table_title);
    verticalLayout_ptp->addWidget(ptp_table);
    verticalLayout->addLayout(verticalLayout_ptp);
    horizontalLayout_5->addLayout(verticalLayout);

    verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_tdmip = group("verticalLayout_tdmip");
    tdmip_setup_table_title = titleStrip(TdmIpForm, "tdmip_setup_table_title", 555, true);
    tdmip_setup_table = valueTable(TdmIpForm, "tdmip_setup_table", 4, 5, true, true, false, false);
    wideTable(tdmip_setup_table);
    // Of the reference-interface row only the first channel can be set.
    for (int c = 2; c < 5; ++c)
        tdmip_setup_table->item(2, c)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                                                Qt::ItemIsUserCheckable);
    tdmip_table = valueTable(TdmIpForm, "tdmip_table", 3, 5, false, false, true, false);
    wideTable(tdmip_table);
    verticalLayout_tdmip->addWidget(tdmip_setup_table_title);
    verticalLayout_tdmip->addWidget(tdmip_setup_table);
    verticalLayout_tdmip->addWidget(tdmip_table);
    verticalLayout_2->addLayout(verticalLayout_tdmip);

    verticalLayout_pcm30 = group("verticalLayout_pcm30");
    pcm30_setup_table_title = titleStrip(TdmIpForm, "pcm30_setup_table_title", 555, true);
    pcm30_setup_table = valueTable(TdmIpForm, "pcm30_setup_table", 4, 5, true, true, false, false);
    wideTable(pcm30_setup_table);
    pcm30_table = valueTable(TdmIpForm, "pcm30_table", 5, 5, false, false, true, true);
    wideTable(pcm30_table);
    verticalLayout_pcm30->addWidget(pcm30_setup_table_title);
    verticalLayout_pcm30->addWidget(pcm30_setup_table);
    verticalLayout_pcm30->addWidget(pcm30_table);
    verticalLayout_2->addLayout(verticalLayout_pcm30);
    horizontalLayout_5->addLayout(verticalLayout_2);
    verticalLayout_3->addLayout(horizontalLayout_5);

    verticalSpacer = new QSpacerItem(20, 18, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_3->addItem(verticalSpacer);

    warn_label = new QLabel(TdmIpForm);
    warn_label->setObjectName(QStringLiteral("warn_label"));
    warn_label->setAlignment(Qt::AlignCenter);
    verticalLayout_3->addWidget(warn_label);

    pbSaveConfig = new QPushButton(TdmIpForm);
    pbSaveConfig->setObjectName(QStringLiteral("pbSaveConfig"));
    pbSaveConfig->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    verticalLayout_3->addWidget(pbSaveConfig);

    retranslateUi(TdmIpForm);
}

void Ui_TdmIpForm::retranslateUi(QWidget* TdmIpForm)
{
    TdmIpForm->setWindowTitle(QCoreApplication::translate("TdmIpForm", "Form"));
    context_tdmip_label_page->setText(QCoreApplication::translate("TdmIpForm", "TDM-over-IP board, 4 x E1"));
    tdm_setup_table_title->item(0, 0)->setText(QCoreApplication::translate("TdmIpForm", "TDM"));
    pll_setup_table_title->item(0, 0)->setText(QCoreApplication::translate("TdmIpForm", "PLL"));
    ptp_table_title->item(0, 0)->setText(QCoreApplication::translate("TdmIpForm", "PTP"));
    tdmip_setup_table_title->item(0, 0)->setText(QCoreApplication::translate("TdmIpForm", "TDMIP"));
    pcm30_setup_table_title->item(0, 0)->setText(QCoreApplication::translate("TdmIpForm", "PCM30"));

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
    setCaptions(tdm_setup_table, tdm, 3);
    setCaptions(pll_setup_table, pllSetup, 5);
    setCaptions(pll_table, pll, 5);
    setCaptions(ptp_table, ptp, 4);
    setCaptions(tdmip_setup_table, tdmipSetup, 4);
    setCaptions(tdmip_table, tdmip, 3);
    setCaptions(pcm30_setup_table, pcm30Setup, 4);
    setCaptions(pcm30_table, pcm30, 5);
    setE1Header(tdmip_setup_table);
    setE1Header(pcm30_setup_table);
    alignE1Tables({tdmip_setup_table_title, pcm30_setup_table_title},
                  {tdmip_setup_table, tdmip_table, pcm30_setup_table, pcm30_table});
    warn_label->setText(QString());
    pbSaveConfig->setText(QCoreApplication::translate("TdmIpForm", "Save config"));
}
