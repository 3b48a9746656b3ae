#include "ui_bcm56xform.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

const QColor kLightBlue(174, 217, 249);
const QColor kGrey(175, 175, 175);
const QColor kGroupText(0, 0, 127);
const QColor kChildText(0, 85, 255);

QString tr(const char* text)
{
    return QCoreApplication::translate("Bcm56xForm", text);
}

QFont sizedFont(int points, bool bold)
{
    QFont font;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

QTableWidgetItem* titleItem()
{
    auto* item = new QTableWidgetItem;
    item->setFont(sizedFont(12, true));
    item->setBackground(kLightBlue);
    return item;
}

QTableWidgetItem* headingItem()
{
    auto* item = new QTableWidgetItem;
    item->setFont(sizedFont(10, true));
    item->setBackground(kLightBlue);
    return item;
}

QTableWidgetItem* rowLabelItem()
{
    auto* item = new QTableWidgetItem;
    item->setFont(sizedFont(10, true));
    item->setBackground(kGrey);
    item->setForeground(Qt::white);
    return item;
}

QTableWidgetItem* barItem()
{
    auto* item = new QTableWidgetItem;
    item->setBackground(kLightBlue);
    return item;
}

QTableWidget* makeTable(QWidget* parent, const char* name, int rows, int columns)
{
    auto* table = new QTableWidget(parent);
    if (table->columnCount() < columns)
        table->setColumnCount(columns);
    if (table->rowCount() < rows)
        table->setRowCount(rows);
    table->setObjectName(QString::fromLatin1(name));
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    return table;
}

void setHeaderItems(QTableWidget* table)
{
    for (int c = 0; c < table->columnCount(); ++c)
        table->setHorizontalHeaderItem(c, new QTableWidgetItem);
    for (int r = 0; r < table->rowCount(); ++r)
        table->setVerticalHeaderItem(r, new QTableWidgetItem);
}

QTableWidget* makeTitleTable(QWidget* parent, const char* name)
{
    QTableWidget* table = makeTable(parent, name, 1, 1);
    setHeaderItems(table);
    table->setItem(0, 0, titleItem());
    table->setMaximumHeight(32);
    table->setFocusPolicy(Qt::NoFocus);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QVBoxLayout* makePageLayout(QWidget* page, const char* name)
{
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(5, 0, 5, 0);
    return layout;
}

QFrame* makeFrame(QWidget* parent, const char* name, bool maximumHeight)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    if (maximumHeight)
        frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return frame;
}

QVBoxLayout* makeFrameLayout(QFrame* frame, const char* name)
{
    auto* layout = new QVBoxLayout(frame);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(5, 10, 5, 5);
    return layout;
}

QLabel* makeCaption(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(sizedFont(10, true));
    return label;
}

QLabel* makeValueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

// Creation and deletion rows share one shape.
QTableWidget* makeCommandRow(QWidget* parent, const char* name)
{
    QTableWidget* table = makeTable(parent, name, 1, 3);
    setHeaderItems(table);
    table->setItem(0, 0, rowLabelItem());
    table->setMaximumHeight(26);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->setDefaultSectionSize(24);
    return table;
}

QTableWidget* makeBar(QWidget* parent, const char* name)
{
    QTableWidget* table = makeTable(parent, name, 1, 3);
    setHeaderItems(table);
    for (int c = 0; c < 3; ++c)
        table->setItem(0, c, barItem());
    table->setMaximumHeight(32);
    table->setShowGrid(false);
    table->horizontalHeader()->setStretchLastSection(false);
    return table;
}

// Port tables: a heading row inside the data, then one row per port.
QTableWidget* makePortTable(QWidget* parent, const char* name, int columns)
{
    QTableWidget* table = makeTable(parent, name, 29, columns);
    setHeaderItems(table);
    for (int c = 0; c < columns; ++c)
        table->setItem(0, c, headingItem());
    for (int r = 1; r <= 28; ++r) {
        auto* port = new QTableWidgetItem(QString::number(r));
        table->setItem(r, 0, port);
        for (int c = 1; c < columns; ++c)
            table->setItem(r, c, new QTableWidgetItem);
    }
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setMinimumHeight(700);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setAutoScroll(true);
    table->setTabKeyNavigation(false);
    table->setDropIndicatorShown(false);
    table->setDragDropOverwriteMode(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setShowGrid(true);
    table->setCornerButtonEnabled(true);
    table->horizontalHeader()->setDefaultSectionSize(100);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(24);
    table->verticalHeader()->setStretchLastSection(false);
    return table;
}

// Header texts, then the cells, with sorting off in between.
class SortingPause
{
public:
    explicit SortingPause(QTableWidget* table) : m_table(table), m_sorting(table->isSortingEnabled())
    {
        table->setSortingEnabled(false);
    }
    ~SortingPause() { m_table->setSortingEnabled(m_sorting); }
    SortingPause(const SortingPause&) = delete;
    SortingPause& operator=(const SortingPause&) = delete;

private:
    QTableWidget* m_table;
    bool m_sorting;
};

void setColumnHeaders(QTableWidget* table, const QStringList& texts)
{
    for (int c = 0; c < texts.size() && c < table->columnCount(); ++c)
        if (QTableWidgetItem* item = table->horizontalHeaderItem(c))
            item->setText(texts.at(c));
}

void setRowHeaders(QTableWidget* table, const QStringList& texts)
{
    for (int r = 0; r < texts.size() && r < table->rowCount(); ++r)
        if (QTableWidgetItem* item = table->verticalHeaderItem(r))
            item->setText(texts.at(r));
}

void setCellText(QTableWidget* table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
}

QStringList repeated(const QString& text, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << text;
    return out;
}

QStringList portRowHeaders()
{
    QStringList out{tr("title")};
    static const char* const kNumbers[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                           "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                                           "21", "22", "23", "24", "25", "26", "27", "28"};
    for (const char* n : kNumbers)
        out << tr(n);
    return out;
}

QTreeWidgetItem* groupItem()
{
    auto* item = new QTreeWidgetItem;
    QFont font;
    font.setBold(true);
    item->setFont(0, font);
    item->setForeground(0, kGroupText);
    return item;
}

QTreeWidgetItem* childItem(QTreeWidgetItem* group)
{
    auto* item = new QTreeWidgetItem(group);
    item->setForeground(0, kChildText);
    return item;
}

QTreeWidgetItem* treeTitleItem()
{
    auto* item = new QTreeWidgetItem;
    item->setFont(0, sizedFont(12, true));
    item->setBackground(0, kLightBlue);
    item->setTextAlignment(0, Qt::AlignCenter);
    return item;
}

} // namespace

void Ui_Bcm56xForm::setupUi(QWidget* Bcm56xForm)
{
    if (Bcm56xForm->objectName().isEmpty())
        Bcm56xForm->setObjectName(QStringLiteral("Bcm56xForm"));
    Bcm56xForm->resize(767, 730);
    Bcm56xForm->setAcceptDrops(false);

    gridLayout = new QGridLayout(Bcm56xForm);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(5, 5, 5, 5);

    tree_widget_features = new QTreeWidget(Bcm56xForm);
    tree_widget_features->setHeaderItem(treeTitleItem());
    {
        QTreeWidgetItem* vlan = groupItem();
        vlan->setText(0, QStringLiteral("VLAN"));
        for (int i = 0; i < 5; ++i)
            childItem(vlan);
        tree_widget_features->addTopLevelItem(vlan);
    }
    tree_widget_features->setObjectName(QStringLiteral("tree_widget_features"));
    tree_widget_features->setFrameShape(QFrame::StyledPanel);
    tree_widget_features->setColumnCount(1);
    tree_widget_features->header()->setVisible(true);
    tree_widget_features->header()->setDefaultSectionSize(100);
    gridLayout->addWidget(tree_widget_features, 0, 0, 1, 1);

    tree_widget_interfaces = new QTreeWidget(Bcm56xForm);
    tree_widget_interfaces->setHeaderItem(treeTitleItem());
    {
        QTreeWidgetItem* down = groupItem();
        for (int i = 0; i < 24; ++i)
            childItem(down);
        QTreeWidgetItem* up = groupItem();
        for (int i = 0; i < 4; ++i)
            childItem(up);
        tree_widget_interfaces->addTopLevelItem(down);
        tree_widget_interfaces->addTopLevelItem(up);
    }
    tree_widget_interfaces->setObjectName(QStringLiteral("tree_widget_interfaces"));
    tree_widget_interfaces->setFrameShadow(QFrame::Sunken);
    tree_widget_interfaces->setColumnCount(1);
    gridLayout->addWidget(tree_widget_interfaces, 1, 0, 1, 1);

    stackedWidget = new QStackedWidget(Bcm56xForm);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    // --- page 0: one interface's VLANs and settings
    page_interface = new QWidget();
    page_interface->setObjectName(QStringLiteral("page_interface"));
    verticalLayout_3 = makePageLayout(page_interface, "verticalLayout_3");
    table_interface_title = makeTitleTable(page_interface, "table_interface_title");
    verticalLayout_3->addWidget(table_interface_title);
    frame_2 = makeFrame(page_interface, "frame_2", true);
    gridLayout_3 = new QGridLayout(frame_2);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(5, 10, 5, 5);
    label_6 = makeCaption(frame_2, "label_6");
    gridLayout_3->addWidget(label_6, 5, 0, 1, 1);
    label_ingress_filter = makeValueLabel(frame_2, "label_ingress_filter");
    label_ingress_filter->setFrameShadow(QFrame::Plain);
    label_ingress_filter->setLineWidth(1);
    label_ingress_filter->setMargin(0);
    gridLayout_3->addWidget(label_ingress_filter, 3, 1, 1, 1);
    label_2 = makeCaption(frame_2, "label_2");
    gridLayout_3->addWidget(label_2, 0, 0, 1, 1);
    label_5 = makeCaption(frame_2, "label_5");
    gridLayout_3->addWidget(label_5, 4, 0, 1, 1);
    label_accept_frames = makeValueLabel(frame_2, "label_accept_frames");
    gridLayout_3->addWidget(label_accept_frames, 4, 1, 1, 1);
    table_vlan_settings = makeTable(frame_2, "table_vlan_settings", 2, 0);
    setHeaderItems(table_vlan_settings);
    table_vlan_settings->setMaximumHeight(90);
    table_vlan_settings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_vlan_settings->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_vlan_settings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_vlan_settings->setSelectionMode(QAbstractItemView::NoSelection);
    table_vlan_settings->verticalHeader()->setDefaultSectionSize(24);
    gridLayout_3->addWidget(table_vlan_settings, 1, 0, 1, 2);
    label_ingress_rule = makeValueLabel(frame_2, "label_ingress_rule");
    gridLayout_3->addWidget(label_ingress_rule, 5, 1, 1, 1);
    label_4 = makeCaption(frame_2, "label_4");
    gridLayout_3->addWidget(label_4, 3, 0, 1, 1);
    verticalLayout_3->addWidget(frame_2);
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_3->addItem(verticalSpacer);
    stackedWidget->addWidget(page_interface);

    // --- page 1: VLAN list
    page_vlan_status = new QWidget();
    page_vlan_status->setObjectName(QStringLiteral("page_vlan_status"));
    verticalLayout_4 = makePageLayout(page_vlan_status, "verticalLayout_4");
    tableWidget_3 = makeTitleTable(page_vlan_status, "tableWidget_3");
    verticalLayout_4->addWidget(tableWidget_3);
    frame_3 = makeFrame(page_vlan_status, "frame_3", true);
    verticalLayout_10 = makeFrameLayout(frame_3, "verticalLayout_10");
    table_vlan_status = makeTable(frame_3, "table_vlan_status", 0, 2);
    setHeaderItems(table_vlan_status);
    table_vlan_status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    table_vlan_status->setMinimumHeight(26);
    table_vlan_status->setMaximumHeight(26);
    table_vlan_status->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_vlan_status->setSelectionMode(QAbstractItemView::NoSelection);
    table_vlan_status->horizontalHeader()->setDefaultSectionSize(150);
    table_vlan_status->horizontalHeader()->setStretchLastSection(true);
    table_vlan_status->verticalHeader()->setDefaultSectionSize(24);
    verticalLayout_10->addWidget(table_vlan_status);
    verticalLayout_4->addWidget(frame_3);
    verticalSpacer_2 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_4->addItem(verticalSpacer_2);
    stackedWidget->addWidget(page_vlan_status);

    // --- page 2: creation and deletion
    page_vlan_create_delete = new QWidget();
    page_vlan_create_delete->setObjectName(QStringLiteral("page_vlan_create_delete"));
    verticalLayout = makePageLayout(page_vlan_create_delete, "verticalLayout");
    tableWidget_2 = makeTitleTable(page_vlan_create_delete, "tableWidget_2");
    verticalLayout->addWidget(tableWidget_2);
    frame_4 = makeFrame(page_vlan_create_delete, "frame_4", true);
    verticalLayout_11 = makeFrameLayout(frame_4, "verticalLayout_11");
    table_vlan_create = makeCommandRow(frame_4, "table_vlan_create");
    verticalLayout_11->addWidget(table_vlan_create);
    table_vlan_delete = makeCommandRow(frame_4, "table_vlan_delete");
    verticalLayout_11->addWidget(table_vlan_delete);
    verticalLayout->addWidget(frame_4);
    verticalSpacer_3 = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(verticalSpacer_3);
    stackedWidget->addWidget(page_vlan_create_delete);

    // --- page 3: one VLAN's name and ports
    page_vlan_config = new QWidget();
    page_vlan_config->setObjectName(QStringLiteral("page_vlan_config"));
    verticalLayout_12 = makePageLayout(page_vlan_config, "verticalLayout_12");
    tableWidget = makeTable(page_vlan_config, "tableWidget", 1, 1);
    {
        QTableWidgetItem* cell = titleItem();
        cell->setForeground(Qt::black);
        tableWidget->setItem(0, 0, cell);
    }
    tableWidget->setMaximumHeight(32);
    tableWidget->setFocusPolicy(Qt::NoFocus);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    tableWidget->setAlternatingRowColors(false);
    tableWidget->setShowGrid(true);
    tableWidget->setSortingEnabled(false);
    tableWidget->setWordWrap(true);
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->verticalHeader()->setStretchLastSection(true);
    verticalLayout_12->addWidget(tableWidget);
    frame_5 = makeFrame(page_vlan_config, "frame_5", false);
    gridLayout_2 = new QGridLayout(frame_5);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(5, 10, 5, 5);
    label = makeCaption(frame_5, "label");
    label->setTextFormat(Qt::RichText);
    gridLayout_2->addWidget(label, 0, 1, 1, 1);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout_2->addItem(horizontalSpacer, 0, 3, 1, 1);
    cmb_vlan_id = new QComboBox(frame_5);
    cmb_vlan_id->setObjectName(QStringLiteral("cmb_vlan_id"));
    cmb_vlan_id->setFocusPolicy(Qt::NoFocus);
    cmb_vlan_id->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    gridLayout_2->addWidget(cmb_vlan_id, 0, 2, 1, 1);
    scrollArea_VLAN_config = new QScrollArea(frame_5);
    scrollArea_VLAN_config->setObjectName(QStringLiteral("scrollArea_VLAN_config"));
    scrollArea_VLAN_config->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scrollArea_VLAN_config->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea_VLAN_config->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(QRect(0, 0, 554, 830));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    table_vlan_name = makeTable(scrollAreaWidgetContents, "table_vlan_name", 1, 3);
    setHeaderItems(table_vlan_name);
    table_vlan_name->setItem(0, 0, rowLabelItem());
    table_vlan_name->setItem(0, 1, new QTableWidgetItem);
    {
        auto* hint = new QTableWidgetItem;
        hint->setFont(sizedFont(10, true));
        table_vlan_name->setItem(0, 2, hint);
    }
    table_vlan_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    table_vlan_name->setMaximumHeight(28);
    table_vlan_name->setAutoScroll(true);
    table_vlan_name->setAutoScrollMargin(16);
    table_vlan_name->setTabKeyNavigation(false);
    table_vlan_name->setDropIndicatorShown(false);
    table_vlan_name->setDragDropOverwriteMode(false);
    table_vlan_name->setSelectionMode(QAbstractItemView::NoSelection);
    table_vlan_name->setGridStyle(Qt::SolidLine);
    table_vlan_name->setSortingEnabled(false);
    table_vlan_name->setWordWrap(true);
    table_vlan_name->horizontalHeader()->setDefaultSectionSize(120);
    table_vlan_name->horizontalHeader()->setHighlightSections(true);
    table_vlan_name->horizontalHeader()->setSortIndicatorShown(false);
    table_vlan_name->horizontalHeader()->setStretchLastSection(false);
    table_vlan_name->horizontalHeader()->setCascadingSectionResizes(false);
    table_vlan_name->verticalHeader()->setDefaultSectionSize(24);
    table_vlan_name->verticalHeader()->setMinimumSectionSize(18);
    table_vlan_name->verticalHeader()->setSortIndicatorShown(false);
    table_vlan_name->verticalHeader()->setStretchLastSection(false);
    table_vlan_name->verticalHeader()->setCascadingSectionResizes(false);
    verticalLayout_2->addWidget(table_vlan_name);

    table_vlan_select_all = makeTable(scrollAreaWidgetContents, "table_vlan_select_all", 2, 2);
    setHeaderItems(table_vlan_select_all);
    table_vlan_select_all->setItem(0, 0, headingItem());
    table_vlan_select_all->setItem(0, 1, headingItem());
    table_vlan_select_all->setItem(1, 0, new QTableWidgetItem);
    table_vlan_select_all->setItem(1, 1, new QTableWidgetItem);
    table_vlan_select_all->setMaximumHeight(52);
    table_vlan_select_all->setSelectionMode(QAbstractItemView::NoSelection);
    table_vlan_select_all->horizontalHeader()->setDefaultSectionSize(100);
    table_vlan_select_all->horizontalHeader()->setStretchLastSection(true);
    table_vlan_select_all->horizontalHeader()->setSortIndicatorShown(false);
    table_vlan_select_all->verticalHeader()->setDefaultSectionSize(24);
    verticalLayout_2->addWidget(table_vlan_select_all);

    table_vlan_port_status = makePortTable(scrollAreaWidgetContents, "table_vlan_port_status", 3);
    table_vlan_port_status->item(0, 2)->setFlags(Qt::ItemIsEnabled);
    verticalLayout_2->addWidget(table_vlan_port_status);

    table_vlan_submit = makeBar(scrollAreaWidgetContents, "table_vlan_submit");
    table_vlan_submit->item(0, 0)->setTextAlignment(Qt::AlignCenter);
    table_vlan_submit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_vlan_submit->setSelectionMode(QAbstractItemView::NoSelection);
    table_vlan_submit->horizontalHeader()->setHighlightSections(true);
    verticalLayout_2->addWidget(table_vlan_submit);

    scrollArea_VLAN_config->setWidget(scrollAreaWidgetContents);
    gridLayout_2->addWidget(scrollArea_VLAN_config, 4, 1, 1, 4);
    verticalLayout_12->addWidget(frame_5);
    stackedWidget->addWidget(page_vlan_config);

    // --- page 4: port settings
    page_port_config = new QWidget();
    page_port_config->setObjectName(QStringLiteral("page_port_config"));
    verticalLayout_5 = makePageLayout(page_port_config, "verticalLayout_5");
    tableWidget_4 = makeTitleTable(page_port_config, "tableWidget_4");
    verticalLayout_5->addWidget(tableWidget_4);
    frame_6 = makeFrame(page_port_config, "frame_6", false);
    verticalLayout_13 = makeFrameLayout(frame_6, "verticalLayout_13");
    scrollArea = new QScrollArea(frame_6);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents_2 = new QWidget();
    scrollAreaWidgetContents_2->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    scrollAreaWidgetContents_2->setGeometry(QRect(0, 0, 554, 738));
    verticalLayout_6 = new QVBoxLayout(scrollAreaWidgetContents_2);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    table_port_config = makePortTable(scrollAreaWidgetContents_2, "table_port_config", 4);
    table_port_config->item(0, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_port_config->item(0, 2)->setFlags(Qt::ItemIsEnabled);
    verticalLayout_6->addWidget(table_port_config);
    table_port_submit = makeBar(scrollAreaWidgetContents_2, "table_port_submit");
    verticalLayout_6->addWidget(table_port_submit);
    scrollArea->setWidget(scrollAreaWidgetContents_2);
    verticalLayout_13->addWidget(scrollArea);
    verticalLayout_5->addWidget(frame_6);
    stackedWidget->addWidget(page_port_config);

    // --- page 5: reset
    page_reset_config = new QWidget();
    page_reset_config->setObjectName(QStringLiteral("page_reset_config"));
    verticalLayout_7 = makePageLayout(page_reset_config, "verticalLayout_7");
    tableWidget_5 = makeTitleTable(page_reset_config, "tableWidget_5");
    tableWidget_5->setAutoScroll(true);
    verticalLayout_7->addWidget(tableWidget_5);
    frame = makeFrame(page_reset_config, "frame", true);
    verticalLayout_8 = makeFrameLayout(frame, "verticalLayout_8");
    label_3 = new QLabel(frame);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setFont(sizedFont(12, true));
    label_3->setAlignment(Qt::AlignCenter);
    verticalLayout_8->addWidget(label_3);
    table_vlan_reset = makeBar(frame, "table_vlan_reset");
    table_vlan_reset->setFocusPolicy(Qt::NoFocus);
    table_vlan_reset->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_vlan_reset->setSelectionMode(QAbstractItemView::NoSelection);
    verticalLayout_8->addWidget(table_vlan_reset);
    verticalLayout_7->addWidget(frame);
    verticalSpacer_4 = new QSpacerItem(20, 596, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout_7->addItem(verticalSpacer_4);
    stackedWidget->addWidget(page_reset_config);

    // --- page 6: spare
    page = new QWidget();
    page->setObjectName(QStringLiteral("page"));
    verticalLayout_9 = makePageLayout(page, "verticalLayout_9");
    tableWidget_6 = new QTableWidget(page);
    tableWidget_6->setObjectName(QStringLiteral("tableWidget_6"));
    tableWidget_6->setMaximumHeight(32);
    verticalLayout_9->addWidget(tableWidget_6);
    frame_1 = new QFrame(page);
    frame_1->setObjectName(QStringLiteral("frame_1"));
    frame_1->setFrameShape(QFrame::StyledPanel);
    frame_1->setFrameShadow(QFrame::Plain);
    frame_1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout_9->addWidget(frame_1);
    stackedWidget->addWidget(page);

    gridLayout->addWidget(stackedWidget, 0, 1, 3, 1);

    button_save_config = new QPushButton(Bcm56xForm);
    button_save_config->setObjectName(QStringLiteral("button_save_config"));
    button_save_config->setFocusPolicy(Qt::NoFocus);
    gridLayout->addWidget(button_save_config, 2, 0, 1, 1);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 4);

    retranslateUi(Bcm56xForm);

    stackedWidget->setCurrentIndex(3);
    QMetaObject::connectSlotsByName(Bcm56xForm);
}

void Ui_Bcm56xForm::retranslateUi(QWidget* Bcm56xForm)
{
    Bcm56xForm->setWindowTitle(tr("Form"));

    tree_widget_features->headerItem()->setText(0, tr("Features"));
    {
        const bool sorting = tree_widget_features->isSortingEnabled();
        tree_widget_features->setSortingEnabled(false);
        QTreeWidgetItem* vlan = tree_widget_features->topLevelItem(0);
        const char* const kFeatures[] = {"Creating/Deleting", "Configuration", "Status", "Port Configuration",
                                         "Reset Configuration"};
        for (int i = 0; i < 5; ++i)
            vlan->child(i)->setText(0, tr(kFeatures[i]));
        tree_widget_features->setSortingEnabled(sorting);
    }
    tree_widget_interfaces->headerItem()->setText(0, tr("Interfaces"));
    {
        const bool sorting = tree_widget_interfaces->isSortingEnabled();
        tree_widget_interfaces->setSortingEnabled(false);
        QTreeWidgetItem* down = tree_widget_interfaces->topLevelItem(0);
        QTreeWidgetItem* up = tree_widget_interfaces->topLevelItem(1);
        down->setText(0, tr("Downlink"));
        up->setText(0, tr("Uplink"));
        static const char* const kIfaces[] = {
            "Interface_1",  "Interface_2",  "Interface_3",  "Interface_4",  "Interface_5",  "Interface_6",
            "Interface_7",  "Interface_8",  "Interface_9",  "Interface_10", "Interface_11", "Interface_12",
            "Interface_13", "Interface_14", "Interface_15", "Interface_16", "Interface_17", "Interface_18",
            "Interface_19", "Interface_20", "Interface_21", "Interface_22", "Interface_23", "Interface_24",
            "Interface_25", "Interface_26", "Interface_27", "Interface_28"};
        for (int i = 0; i < 24; ++i)
            down->child(i)->setText(0, tr(kIfaces[i]));
        for (int i = 0; i < 4; ++i)
            up->child(i)->setText(0, tr(kIfaces[24 + i]));
        tree_widget_interfaces->setSortingEnabled(sorting);
    }

    const QString newColumn = tr("Новый столбец");
    const QString newRow = tr("Новая строка");

    {
        SortingPause pause(table_interface_title);
        setColumnHeaders(table_interface_title, {tr("Inte")});
        setRowHeaders(table_interface_title, {newRow});
    }
    label_6->setText(tr("Ingress Rule (PVID):"));
    label_ingress_filter->setText(QString());
    label_2->setText(tr("VLAN Status:"));
    label_5->setText(tr("Acceptable Frame Types:"));
    label_accept_frames->setText(QString());
    {
        SortingPause pause(table_vlan_settings);
        setRowHeaders(table_vlan_settings, {tr("Participation"), tr("Egress rule")});
    }
    label_ingress_rule->setText(QString());
    label_4->setText(tr("Ingress Filtering:"));

    {
        SortingPause pause(tableWidget_3);
        setColumnHeaders(tableWidget_3, {newColumn});
        setRowHeaders(tableWidget_3, {newRow});
        setCellText(tableWidget_3, 0, 0, tr("VLAN Status"));
    }
    {
        SortingPause pause(table_vlan_status);
        setColumnHeaders(table_vlan_status, {tr("VLAN ID"), tr("VLAN Name")});
    }

    {
        SortingPause pause(tableWidget_2);
        setCellText(tableWidget_2, 0, 0, tr("VLAN Creation/Deletion"));
    }
    {
        SortingPause pause(table_vlan_create);
        setColumnHeaders(table_vlan_create, repeated(newColumn, 3));
        setRowHeaders(table_vlan_create, {newRow});
        setCellText(table_vlan_create, 0, 0, tr("Creation"));
    }
    {
        SortingPause pause(table_vlan_delete);
        setColumnHeaders(table_vlan_delete, repeated(newColumn, 3));
        setRowHeaders(table_vlan_delete, {newRow});
        setCellText(table_vlan_delete, 0, 0, tr("Deletion"));
    }

    {
        SortingPause pause(tableWidget);
        setCellText(tableWidget, 0, 0, tr("VLAN Configuration"));
    }
    label->setText(tr("VLAN ID List"));
    cmb_vlan_id->clear();
    cmb_vlan_id->insertItems(0, QStringList{tr("1")});
    {
        SortingPause pause(table_vlan_name);
        setColumnHeaders(table_vlan_name, {tr("VLAN Name"), newColumn, newColumn});
        setRowHeaders(table_vlan_name, {tr("1")});
        setCellText(table_vlan_name, 0, 0, tr("VLAN Name"));
        setCellText(table_vlan_name, 0, 2, tr("(0-32 characters)"));
    }
    {
        SortingPause pause(table_vlan_select_all);
        setColumnHeaders(table_vlan_select_all, repeated(newColumn, 2));
        setRowHeaders(table_vlan_select_all, repeated(newRow, 2));
        setCellText(table_vlan_select_all, 0, 0, tr("Participation all"));
        setCellText(table_vlan_select_all, 0, 1, tr("Tagging all"));
        setCellText(table_vlan_select_all, 1, 0, tr("Include"));
        setCellText(table_vlan_select_all, 1, 1, tr("Untagged"));
    }
    {
        SortingPause pause(table_vlan_port_status);
        setColumnHeaders(table_vlan_port_status, {tr("Slot/Port"), tr("Participation"), tr("Tagging")});
        setRowHeaders(table_vlan_port_status, portRowHeaders());
        setCellText(table_vlan_port_status, 0, 0, tr("Port"));
        setCellText(table_vlan_port_status, 0, 1, tr("Participation"));
        setCellText(table_vlan_port_status, 0, 2, tr("Egress Rule"));
        for (int r = 1; r <= 28; ++r) {
            setCellText(table_vlan_port_status, r, 1, tr("Include"));
            setCellText(table_vlan_port_status, r, 2, tr("Untagged"));
        }
    }
    {
        SortingPause pause(table_vlan_submit);
        setColumnHeaders(table_vlan_submit, repeated(newColumn, 3));
        setRowHeaders(table_vlan_submit, {newRow});
    }

    {
        SortingPause pause(tableWidget_4);
        setCellText(tableWidget_4, 0, 0, tr("Port Configuration"));
    }
    {
        SortingPause pause(table_port_config);
        setColumnHeaders(table_port_config, {tr("Port"), tr("Ingress Rule (PVID)"), tr("Ingress Filtering"),
                                             tr("Acceptable Frame Types")});
        setRowHeaders(table_port_config, portRowHeaders());
        setCellText(table_port_config, 0, 0, tr("Port"));
        setCellText(table_port_config, 0, 1, tr("Ingress Rule (PVID)"));
        setCellText(table_port_config, 0, 2, tr("Ingress Filtering"));
        setCellText(table_port_config, 0, 3, tr("Acceptable Frame Types"));
        for (int r = 1; r <= 28; ++r)
            for (int c = 1; c <= 3; ++c)
                setCellText(table_port_config, r, c, tr("-"));
    }
    {
        SortingPause pause(table_port_submit);
        setColumnHeaders(table_port_submit, repeated(newColumn, 3));
        setRowHeaders(table_port_submit, {newRow});
    }

    {
        SortingPause pause(tableWidget_5);
        setCellText(tableWidget_5, 0, 0, tr("Reset VLAN Configuration"));
    }
    label_3->setText(
        tr("Exercising this function will cause all VLAN configuration\n parameters to be reset to "
           "their default values"));
    {
        SortingPause pause(table_vlan_reset);
        setColumnHeaders(table_vlan_reset, repeated(newColumn, 3));
        setRowHeaders(table_vlan_reset, {newRow});
    }

    button_save_config->setText(tr("Save Config"));
}
