#include "connectmanagerform.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace
{
QIcon formIcon(const char* name)
{
    return QIcon(QStringLiteral(":/images/images/") + QLatin1String(name));
}

QAction* makeAction(QWidget* form, const char* objectName, const char* icon)
{
    auto* action = new QAction(form);
    action->setObjectName(QLatin1String(objectName));
    action->setIcon(formIcon(icon));
    return action;
}

QToolButton* makeToolButton(QWidget* form, const char* objectName, const char* icon)
{
    auto* button = new QToolButton(form);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(formIcon(icon));
    button->setAutoRaise(true);
    return button;
}

QPushButton* makePushButton(QWidget* form, const char* objectName, const char* icon)
{
    auto* button = new QPushButton(form);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(formIcon(icon));
    return button;
}

template <typename W> void setTips(W* widget, const QString& text)
{
    widget->setToolTip(text);
    widget->setStatusTip(text);
    widget->setWhatsThis(text);
}
} // namespace

void Ui_ConnectManager::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ConnectManager"));
    form->resize(517, 311);

    connectAction = makeAction(form, "connectAction", "connected.png");
    deployAction = makeAction(form, "deployAction", "expand.png");
    editAction = makeAction(form, "editAction", "desktop.png");
    deleteAction = makeAction(form, "deleteAction", "remove.png");
    saveConfigAction = makeAction(form, "saveConfigAction", "ok.png");
    addFolderAction = makeAction(form, "addFolderAction", "append_folder.png");
    newNodeAction = makeAction(form, "newNodeAction", "append_node.png");
    addDeviceBoxAction = makeAction(form, "addDeviceBoxAction", "blockdevice.png");

    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(3, 0, 0, 0);

    toolLayout = new QHBoxLayout;
    toolLayout->setSpacing(0);
    m_tbAdd = makeToolButton(form, "m_tbAdd", "add.png");
    m_tbDelete = makeToolButton(form, "m_tbDelete", "remove.png");
    m_tbEdit = makeToolButton(form, "m_tbEdit", "desktop.png");
    m_tbDeploy = makeToolButton(form, "m_tbDeploy", "expand.png");
    m_tbConnect = makeToolButton(form, "m_tbConnect", "disconnected.png");
    toolLayout->addWidget(m_tbAdd);
    toolLayout->addWidget(m_tbDelete);
    toolLayout->addWidget(m_tbEdit);
    toolLayout->addWidget(m_tbDeploy);
    toolLayout->addWidget(m_tbConnect);
    toolLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(toolLayout);

    gridLayout = new QGridLayout;
    gridLayout->setSpacing(2);
    m_pTreeWidget = new QTreeWidget(form);
    m_pTreeWidget->setObjectName(QStringLiteral("m_pTreeWidget"));
    m_pTreeWidget->setColumnCount(5);
    m_pTreeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTreeWidget->setDropIndicatorShown(false);
    m_pTreeWidget->setIconSize(QSize(16, 16));
    m_pTreeWidget->setRootIsDecorated(false);
    m_pTreeWidget->setAnimated(true);
    m_pTreeWidget->setExpandsOnDoubleClick(false);
    m_pTreeWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTreeWidget->setSortingEnabled(false);
    m_pTreeWidget->header()->setDefaultSectionSize(50);
    m_pTreeWidget->header()->setMinimumSectionSize(50);
    m_pTreeWidget->header()->setStretchLastSection(true);
    gridLayout->addWidget(m_pTreeWidget, 0, 0, 7, 1);

    m_pbAdd = makePushButton(form, "m_pbAdd", "add.png");
    m_pbDelete = makePushButton(form, "m_pbDelete", "remove.png");
    m_pbEdit = makePushButton(form, "m_pbEdit", "desktop.png");
    m_pbDeploy = makePushButton(form, "m_pbDeploy", "expand.png");
    m_pbConnect = makePushButton(form, "m_pbConnect", "disconnected.png");
    gridLayout->addWidget(m_pbAdd, 0, 1);
    gridLayout->addWidget(m_pbDelete, 1, 1);
    gridLayout->addWidget(m_pbEdit, 2, 1);
    gridLayout->addItem(new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 1);
    gridLayout->addWidget(m_pbDeploy, 4, 1);
    gridLayout->addItem(new QSpacerItem(20, 30, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);
    gridLayout->addWidget(m_pbConnect, 6, 1);
    verticalLayout->addLayout(gridLayout);

    retranslateUi(form);
}

void Ui_ConnectManager::retranslateUi(QWidget* form)
{
    form->setWindowTitle(tr("Connect manager"));

    connectAction->setText(tr("Connect"));
    connectAction->setToolTip(tr("connect/disconnect"));
    deployAction->setText(tr("Deploy"));
    deployAction->setToolTip(tr("deploy"));
    editAction->setText(tr("Edit"));
    editAction->setToolTip(tr("edit node or folder"));
    deleteAction->setText(tr("Delete"));
    deleteAction->setToolTip(tr("delite node or folder"));
    saveConfigAction->setText(tr("Save conf"));
    saveConfigAction->setToolTip(tr("save config"));
    addFolderAction->setText(tr("Add Folder"));
    addFolderAction->setToolTip(tr("add folder"));
    newNodeAction->setText(tr("New Node"));
    newNodeAction->setToolTip(tr("new node"));
    addDeviceBoxAction->setText(tr("AddDeviceBox"));
    addDeviceBoxAction->setToolTip(tr("add device box"));

    const QString dots = QStringLiteral("...");
    for (QToolButton* b : {m_tbAdd, m_tbDelete, m_tbEdit, m_tbDeploy, m_tbConnect})
        b->setText(dots);
    setTips(m_tbAdd, tr("add node or folder"));
    setTips(m_tbDelete, tr("delite node or folder"));
    setTips(m_tbEdit, tr("edit node or folder"));
    setTips(m_tbDeploy, tr("deploy"));
    setTips(m_tbConnect, tr("connect/disconnect"));

    m_pbAdd->setText(tr("Add"));
    m_pbDelete->setText(tr("Delete"));
    m_pbEdit->setText(tr("Edit"));
    m_pbDeploy->setText(tr("Deploy"));
    m_pbConnect->setText(tr("Connect"));
    setTips(m_pbAdd, tr("add node or folder"));
    setTips(m_pbDelete, tr("delite node or folder"));
    setTips(m_pbEdit, tr("edit node or folder"));
    setTips(m_pbDeploy, tr("deploy"));
    setTips(m_pbConnect, tr("connect/disconnect"));

    QTreeWidgetItem* header = m_pTreeWidget->headerItem();
    header->setText(0, tr("Name"));
    header->setText(1, tr("Url"));
    header->setText(2, tr("Port"));
    header->setText(3, tr("Type"));
    header->setText(4, QStringLiteral("Состояние"));
}
