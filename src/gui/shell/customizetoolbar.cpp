#include "customizetoolbar.h"

#include "mainwindow.h"
#include "ui_customizemenu.h"

#include <QAction>
#include <QPushButton>
#include <QToolBar>

namespace
{
QString rowText(const QAction* action)
{
    return action->text().remove(QLatin1Char('&'));
}
} // namespace

CustomizeToolBar::CustomizeToolBar(MainWindow* window)
    : QDialog(window), m_pUi(new Ui::CustomizeMenu), m_pMainWindow(window)
{
    m_pUi->setupUi(this);
    if (m_pMainWindow->m_pToolBar) {
        if (QRadioButton* button = styleButton(int(m_pMainWindow->m_pToolBar->toolButtonStyle())))
            button->setChecked(true);
    }
    connect(m_pUi->buttonBox, &QDialogButtonBox::clicked, this, &CustomizeToolBar::buttonClicked);
    connect(m_pUi->tbAddTool, &QToolButton::clicked, this, &CustomizeToolBar::addActionButton);
    connect(m_pUi->tbRemoveTool, &QToolButton::clicked, this, &CustomizeToolBar::removeActionButton);
    connect(m_pUi->tbUpTool, &QToolButton::clicked, this, &CustomizeToolBar::upActionButton);
    connect(m_pUi->tbDownTool, &QToolButton::clicked, this, &CustomizeToolBar::downActionButton);
    viewActionList();
    viewCustomActionList();
}

CustomizeToolBar::~CustomizeToolBar()
{
    delete m_pUi;
}

QRadioButton* CustomizeToolBar::styleButton(int style) const
{
    switch (style) {
    case Qt::ToolButtonIconOnly:
        return m_pUi->rbIconOnly;
    case Qt::ToolButtonTextOnly:
        return m_pUi->rbTextOnly;
    case Qt::ToolButtonTextBesideIcon:
        return m_pUi->rbTextBesideIcon;
    case Qt::ToolButtonTextUnderIcon:
        return m_pUi->rbTextUnderIcon;
    default:
        return nullptr;
    }
}

void CustomizeToolBar::viewActionList()
{
    m_pUi->lwAllTools->addItem(tr("-- splitter --"));
    for (const QAction* action : qAsConst(m_pMainWindow->m_customActions))
        m_pUi->lwAllTools->addItem(new QListWidgetItem(action->icon(), rowText(action)));
}

void CustomizeToolBar::viewCustomActionList()
{
    m_pUi->lwCustomTools->clear();
    for (const QAction* action : qAsConst(m_pMainWindow->m_toolBarActions)) {
        if (action->isSeparator())
            m_pUi->lwCustomTools->addItem(tr("-- splitter --"));
        else
            m_pUi->lwCustomTools->addItem(new QListWidgetItem(action->icon(), rowText(action)));
    }
}

void CustomizeToolBar::addActionButton()
{
    if (QListWidgetItem* item = m_pUi->lwAllTools->currentItem())
        m_pUi->lwCustomTools->addItem(new QListWidgetItem(item->icon(), item->text()));
}

void CustomizeToolBar::removeActionButton()
{
    if (QListWidgetItem* item = m_pUi->lwCustomTools->currentItem())
        delete item;
}

void CustomizeToolBar::upActionButton()
{
    QListWidget* list = m_pUi->lwCustomTools;
    const int row = list->currentRow();
    if (row <= 0)
        return;
    list->insertItem(row - 1, list->takeItem(row));
    list->setCurrentRow(row - 1);
}

void CustomizeToolBar::downActionButton()
{
    QListWidget* list = m_pUi->lwCustomTools;
    const int row = list->currentRow();
    if (row < 0 || row >= list->count() - 1)
        return;
    list->insertItem(row + 1, list->takeItem(row));
    list->setCurrentRow(row + 1);
}

void CustomizeToolBar::buttonClicked(QAbstractButton* button)
{
    switch (m_pUi->buttonBox->standardButton(button)) {
    case QDialogButtonBox::RestoreDefaults:
        restoreDefaults();
        break;
    case QDialogButtonBox::Ok:
        ok();
        break;
    case QDialogButtonBox::Apply:
        apply();
        break;
    case QDialogButtonBox::Cancel:
        cancel();
        break;
    default:
        break;
    }
}

void CustomizeToolBar::apply()
{
    QToolBar* toolBar = m_pMainWindow->m_pToolBar;
    for (int style = Qt::ToolButtonIconOnly; style <= Qt::ToolButtonTextUnderIcon; ++style) {
        if (styleButton(style)->isChecked() && toolBar)
            toolBar->setToolButtonStyle(Qt::ToolButtonStyle(style));
    }

    const QString splitter = tr("-- splitter --");
    QList<QAction*> actions;
    for (int i = 0; i < m_pUi->lwCustomTools->count(); ++i) {
        const QString text = m_pUi->lwCustomTools->item(i)->text();
        if (text == splitter) {
            auto* separator = new QAction(splitter, m_pMainWindow);
            separator->setSeparator(true);
            separator->setObjectName(QStringLiteral("separator%1").arg(i));
            actions.append(separator);
        }
        for (QAction* action : qAsConst(m_pMainWindow->m_customActions)) {
            if (rowText(action) == text) {
                actions.append(action);
                break;
            }
        }
    }
    m_pMainWindow->m_toolBarActions = actions;
    if (toolBar) {
        toolBar->clear();
        toolBar->addActions(actions);
    }
}

void CustomizeToolBar::ok()
{
    apply();
    accept();
}

void CustomizeToolBar::cancel()
{
    reject();
}

void CustomizeToolBar::restoreDefaults()
{
    m_pMainWindow->m_toolBarActions = m_pMainWindow->m_defaultToolBarActions;
    if (QToolBar* toolBar = m_pMainWindow->m_pToolBar) {
        toolBar->clear();
        toolBar->addActions(m_pMainWindow->m_toolBarActions);
        toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    viewCustomActionList();
    m_pUi->rbTextUnderIcon->setChecked(true);
}
