#include "ui_logview.h"

#include "largetextview.h"
#include "treewidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace
{

QTreeWidgetItem* checkItem(QTreeWidgetItem* parent, const QString& text, bool checked)
{
    QTreeWidgetItem* item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

void Ui_LogView::setupUi(QWidget* LogView)
{
    if (LogView->objectName().isEmpty())
        LogView->setObjectName(QStringLiteral("LogView"));
    LogView->resize(662, 377);
    verticalLayout_2 = new QVBoxLayout(LogView);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    splitter = new QSplitter(LogView);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setOrientation(Qt::Horizontal);
    layoutWidget = new QWidget(splitter);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    groupBox_3 = new QGroupBox(layoutWidget);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    QSizePolicy gp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    gp.setHorizontalStretch(3);
    groupBox_3->setSizePolicy(gp);
    horizontalLayout = new QHBoxLayout(groupBox_3);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins m = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(m.left(), 1, m.right(), 3);
    leSearch = new QLineEdit(groupBox_3);
    leSearch->setObjectName(QStringLiteral("leSearch"));
    horizontalLayout->addWidget(leSearch);
    tbPrev = new QToolButton(groupBox_3);
    tbPrev->setObjectName(QStringLiteral("tbPrev"));
    tbPrev->setIcon(QIcon(QStringLiteral(":/images/images/arrow_left.png")));
    tbPrev->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbPrev->setAutoRaise(true);
    horizontalLayout->addWidget(tbPrev);
    tbNext = new QToolButton(groupBox_3);
    tbNext->setObjectName(QStringLiteral("tbNext"));
    tbNext->setIcon(QIcon(QStringLiteral(":/images/images/arrow_right.png")));
    tbNext->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbNext->setAutoRaise(true);
    horizontalLayout->addWidget(tbNext);
    cbSens = new QCheckBox(groupBox_3);
    cbSens->setObjectName(QStringLiteral("cbSens"));
    cbSens->setChecked(false);
    horizontalLayout->addWidget(cbSens);
    verticalLayout->addWidget(groupBox_3);

    stackedWidget = new QStackedWidget(layoutWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Expanding);
    sp.setHorizontalStretch(3);
    sp.setVerticalStretch(1);
    stackedWidget->setSizePolicy(sp);
    page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    gridLayout_2 = new QGridLayout(page);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    logview = new LargeTextView(page);
    logview->setObjectName(QStringLiteral("logview"));
    logview->setAutoFillBackground(true);
    gridLayout_2->addWidget(logview, 0, 0);
    stackedWidget->addWidget(page);
    page_2 = new QWidget;
    page_2->setObjectName(QStringLiteral("page_2"));
    gridLayout_3 = new QGridLayout(page_2);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(0);
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(page_2);
    label->setObjectName(QStringLiteral("label"));
    QPalette pal = label->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Base, Qt::white);
        pal.setColor(g, QPalette::Window, Qt::white);
    }
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    gridLayout_3->addWidget(label, 0, 0);
    stackedWidget->addWidget(page_2);
    verticalLayout->addWidget(stackedWidget);

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    pbLoad = new QPushButton(layoutWidget);
    pbLoad->setObjectName(QStringLiteral("pbLoad"));
    pbSaveAs = new QPushButton(layoutWidget);
    pbSaveAs->setObjectName(QStringLiteral("pbSaveAs"));
    pbOpen = new QPushButton(layoutWidget);
    pbOpen->setObjectName(QStringLiteral("pbOpen"));
    horizontalLayout_2->addWidget(pbLoad);
    horizontalLayout_2->addWidget(pbSaveAs);
    horizontalLayout_2->addWidget(pbOpen);
    verticalLayout->addLayout(horizontalLayout_2);
    splitter->addWidget(layoutWidget);

    treeWidget = new TreeWidget(splitter);
    treeWidget->setObjectName(QStringLiteral("treeWidget"));
    treeWidget->setColumnCount(2);
    treeWidget->header()->setVisible(false);
    treeWidget->setSortingEnabled(false);
    splitter->addWidget(treeWidget);
    verticalLayout_2->addWidget(splitter);

    // The options tree; Russian texts as the board's operators know them.
    QTreeWidgetItem* sortBy = new QTreeWidgetItem(treeWidget);
    sortBy->setText(0, QStringLiteral("Сортировать по"));
    checkItem(sortBy, QStringLiteral("Дате и времени"), false);
    checkItem(sortBy, QStringLiteral("Источнику сообщений"), false);
    checkItem(sortBy, QStringLiteral("Не сортировать"), true);
    QTreeWidgetItem* show = new QTreeWidgetItem(treeWidget);
    show->setText(0, QStringLiteral("Показать сообщения"));
    checkItem(show, QStringLiteral("Все"), true);
    checkItem(show, QStringLiteral("Сервера"), false);
    checkItem(show, QStringLiteral("Ядра"), false);
    QTreeWidgetItem* lines = checkItem(show, QStringLiteral("Линии"), false);
    checkItem(show, QStringLiteral("Остальные"), false);
    const QStringList kinds = {QStringLiteral("Короткое замыкание"), QStringLiteral("Утечка"),
                               QStringLiteral("Перегрев"), QStringLiteral("Сверхток"),
                               QStringLiteral("Холостой ход")};
    for (int k = 1; k <= 16; ++k) {
        QTreeWidgetItem* line = checkItem(lines, QStringLiteral("%1-я линия").arg(k), false);
        QTreeWidgetItem* sorn = checkItem(line, QStringLiteral("СОРН"), true);
        for (const QString& kind : kinds)
            checkItem(sorn, kind, true);
        QTreeWidgetItem* brix = checkItem(line, QStringLiteral("БРИКС7"), true);
        checkItem(brix, QStringLiteral("Линк поднят"), k != 5);
        checkItem(brix, QStringLiteral("Линк опущен"), k != 5);
    }
    retranslateUi(LogView);
    stackedWidget->setCurrentIndex(0);
}

void Ui_LogView::retranslateUi(QWidget* LogView)
{
    LogView->setWindowTitle(QStringLiteral("Form"));
    groupBox_3->setTitle(QStringLiteral("Поиск"));
    tbPrev->setText(QStringLiteral("Предыдущее"));
    tbNext->setText(QStringLiteral("Следущее"));
    cbSens->setText(QStringLiteral("Учитывать регистр"));
    pbLoad->setText(QStringLiteral("Загрузить"));
    pbSaveAs->setText(QStringLiteral("Сохранить как..."));
    pbOpen->setText(QStringLiteral("Открыть..."));
    QTreeWidgetItem* header = treeWidget->headerItem();
    header->setText(0, QStringLiteral("Параметры"));
    header->setText(1, QStringLiteral("Количество сообщений"));
}
