#include "terminalmanager.h"

#include "abstractlog.h"
#include "console.h"
#include "consolebox.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "iterminal.h"
#include "nodeattr.h"
#include "param.h"
#include "share.h"
#include "terminalbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVariant>

namespace
{
const char kUserDataKey[] = "TerminalManager";

QTreeWidgetItem* itemOfEngine(const Engine* engine)
{
    return engine ? engine->getUserData(QLatin1String(kUserDataKey)).value<QTreeWidgetItem*>() : nullptr;
}

QString hostUrlOf(const ITerminal* terminal)
{
    Engine* engine = terminal->getEngine();
    NodeAttr* host = engine ? engine->nodeAttr() : nullptr;
    return host ? host->url() : QString();
}

QVBoxLayout* column(QHBoxLayout* row, const QString& title, QWidget* content)
{
    QVBoxLayout* layout = new QVBoxLayout;
    QLabel* label = new QLabel(title);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(label);
    layout->addWidget(content);
    row->addLayout(layout);
    return layout;
}
} // namespace

TerminalManager::TerminalManager(QMdiArea* mdiArea, TerminalBox* terminalBox, ConsoleBox* consoleBox,
                                 QWidget* page)
    : QObject(page), m_pMdiArea(mdiArea), m_pTerminalBox(terminalBox), m_pConsoleBox(consoleBox),
      m_pCreateButton(nullptr), m_pDeleteButton(nullptr)
{
    createTab(page);

    if (m_pTerminalBox) {
        const QList<ITerminal*>& prototypes = m_pTerminalBox->getPrototypeList();
        for (ITerminal* prototype : prototypes) {
            QTreeWidgetItem* item = new QTreeWidgetItem(m_pTerminalTree, QStringList(prototype->getName()));
            for (const QString& className : prototype->getDevClassesList())
                new QTreeWidgetItem(item, QStringList(className));
        }
    }

    if (share::engineBox) {
        const QList<Engine*> engines = share::engineBox->enginesList();
        for (Engine* engine : engines) {
            if (engine->nodeAttr())
                slotEngineAppend(engine->nodeAttr()->key());
        }
    }

    if (QMdiArea* area = m_pConsoleBox ? qobject_cast<QMdiArea*>(m_pConsoleBox->parent()) : nullptr) {
        const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
        for (QMdiSubWindow* window : windows) {
            Console* console = qobject_cast<Console*>(window->widget());
            if (!console)
                continue;
            watchConsole(console);
            QTreeWidgetItem* item = new QTreeWidgetItem(m_pConsoleTree, QStringList(console->name()));
            for (ITerminal* terminal : console->getTerminalList()) {
                QTreeWidgetItem* child = new QTreeWidgetItem(item, QStringList(terminal->getName()));
                child->setData(0, Qt::UserRole, hostUrlOf(terminal));
            }
        }
    }

    m_pTerminalTree->setCurrentItem(m_pTerminalTree->topLevelItem(0));
    m_pHostTree->setCurrentItem(m_pHostTree->topLevelItem(0));
    m_pConsoleTree->setCurrentItem(m_pConsoleTree->topLevelItem(0));

    if (share::engineBox) {
        connect(share::engineBox, &EngineBox::signalEngineAppended, this, &TerminalManager::slotEngineAppend);
        connect(share::engineBox, &EngineBox::signalAboutToEngineDelete, this,
                &TerminalManager::slotAboutToEngineDelete);
    }
    if (m_pConsoleBox)
        connect(m_pConsoleBox, &ConsoleBox::signalConsoleCreated, this, &TerminalManager::slotConsoleCreated);

    m_pConsoleTree->setExpandsOnDoubleClick(false);
    connect(m_pConsoleTree, &QTreeWidget::doubleClicked, this, &TerminalManager::slotDoubleClickedTree);
}

TerminalManager::~TerminalManager()
{
    // The engines outlive this page: their links to its host items must not stay behind.
    if (!m_pHostTree || !share::engineBox)
        return;
    for (int i = 0; i < m_pHostTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_pHostTree->topLevelItem(i);
        Engine* engine = share::engineBox->getEngine(item->data(0, Qt::UserRole).toInt());
        if (engine && itemOfEngine(engine) == item)
            engine->m_userData.take(QLatin1String(kUserDataKey));
    }
}

void TerminalManager::createTab(QWidget* page)
{
    QHBoxLayout* row = new QHBoxLayout(page);

    m_pTerminalTree = new QTreeWidget(page);
    m_pHostTree = new QTreeWidget(page);
    m_pConsoleTree = new QTreeWidget(page);
    m_pTerminalTree->setObjectName(QStringLiteral("terminalTree"));
    m_pHostTree->setObjectName(QStringLiteral("hostTree"));
    m_pConsoleTree->setObjectName(QStringLiteral("consoleTree"));
    for (QTreeWidget* tree : {m_pTerminalTree.data(), m_pHostTree.data(), m_pConsoleTree.data()})
        tree->setHeaderHidden(true);

    column(row, tr("Terminal"), m_pTerminalTree);
    column(row, tr("Host Name"), m_pHostTree);
    column(row, tr("Console"), m_pConsoleTree);
    new QTreeWidgetItem(m_pConsoleTree, QStringList(tr("New")));

    QVBoxLayout* buttons = new QVBoxLayout;
    m_pCreateButton = new QPushButton(tr("Create"), page);
    m_pDeleteButton = new QPushButton(tr("Delete"), page);
    QPushButton* moveButton = new QPushButton(tr("Move"), page);
    m_pCreateButton->setObjectName(QStringLiteral("createButton"));
    m_pDeleteButton->setObjectName(QStringLiteral("deleteButton"));
    moveButton->setObjectName(QStringLiteral("moveButton"));
    m_pDeleteButton->setEnabled(false);
    buttons->addWidget(m_pCreateButton);
    buttons->addWidget(m_pDeleteButton);
    buttons->addWidget(moveButton);
    row->addLayout(buttons);

    connect(m_pCreateButton, &QPushButton::clicked, this, &TerminalManager::slotCreateClicked);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &TerminalManager::slotDeleteClicked);
    connect(m_pConsoleTree, &QTreeWidget::currentItemChanged, this, &TerminalManager::slotConsoleItemChanged);
    for (QTreeWidget* tree : {m_pTerminalTree.data(), m_pHostTree.data(), m_pConsoleTree.data()})
        connect(tree, &QTreeWidget::currentItemChanged, this, &TerminalManager::slotCurrentItemChanged);
}

void TerminalManager::watchConsole(Console* console)
{
    connect(console, &QObject::destroyed, this, &TerminalManager::slotConsoleDeleted, Qt::UniqueConnection);
    connect(console, &Console::signalTerminalAppended, this, &TerminalManager::slotTerminalAppended,
            Qt::UniqueConnection);
}

void TerminalManager::slotEngineAppend(int iNodeAttrKey)
{
    Engine* engine = share::engineBox ? share::engineBox->getEngine(iNodeAttrKey) : nullptr;
    if (!engine || !m_pHostTree)
        return;
    NodeAttr* host = engine->nodeAttr();
    QTreeWidgetItem* item = new QTreeWidgetItem(m_pHostTree, QStringList(host ? host->url() : QString()));
    item->setData(0, Qt::UserRole, iNodeAttrKey);
    engine->setUserData(QLatin1String(kUserDataKey), QVariant::fromValue(item));
    if (host)
        connect(host, &NodeAttr::signalNodeAttrChanged, this, &TerminalManager::slotNodeAttrChanged,
                Qt::UniqueConnection);
    if (DeviceDb* db = engine->deviceDb()) {
        for (Device* device : db->deviceList()) {
            QTreeWidgetItem* deviceItem = new QTreeWidgetItem(item, QStringList(device->m_sName));
            for (Param* param : std::as_const(device->m_listParams))
                new QTreeWidgetItem(deviceItem, QStringList(param->m_sName));
        }
    }
}

void TerminalManager::slotAboutToEngineDelete(int iNodeAttrKey)
{
    Engine* engine = share::engineBox ? share::engineBox->getEngine(iNodeAttrKey) : nullptr;
    if (!engine)
        return;
    QTreeWidgetItem* item = engine->m_userData.take(QLatin1String(kUserDataKey)).value<QTreeWidgetItem*>();
    delete item;
}

void TerminalManager::slotNodeAttrChanged(int iKey)
{
    Engine* engine = share::engineBox ? share::engineBox->getEngine(iKey) : nullptr;
    NodeAttr* host = engine ? engine->nodeAttr() : nullptr;
    QTreeWidgetItem* item = itemOfEngine(engine);
    if (!host || !item)
        return;
    item->setText(0, host->url());
}

void TerminalManager::slotConsoleCreated(Console* console)
{
    if (!console || !m_pConsoleTree)
        return;
    watchConsole(console);
    QTreeWidgetItem* item = new QTreeWidgetItem(m_pConsoleTree, QStringList(console->name()));
    for (ITerminal* terminal : console->getTerminalList())
        new QTreeWidgetItem(item, QStringList(terminal->getName()));
}

void TerminalManager::slotConsoleDeleted(QObject* obj)
{
    // destroyed() comes after the console part has gone; its name lives on in objectName().
    if (!obj || !m_pConsoleTree)
        return;
    const QString name = obj->objectName();
    for (int i = m_pConsoleTree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = m_pConsoleTree->topLevelItem(i);
        if (item->text(0) == name)
            delete item;
    }
}

void TerminalManager::slotTerminalAppended(QString sTerminalName, QString sEngineHostName)
{
    Console* console = qobject_cast<Console*>(sender());
    if (!console || !m_pConsoleTree)
        return;
    for (int i = 0; i < m_pConsoleTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_pConsoleTree->topLevelItem(i);
        if (item->text(0) == console->name()) {
            QTreeWidgetItem* child = new QTreeWidgetItem(item, QStringList(sTerminalName));
            child->setData(0, Qt::UserRole, sEngineHostName);
            return;
        }
    }
}

void TerminalManager::slotDoubleClickedTree(QModelIndex index)
{
    Q_UNUSED(index);
    QTreeWidgetItem* current = m_pConsoleTree ? m_pConsoleTree->currentItem() : nullptr;
    if (!current || !m_pMdiArea)
        return;
    const QString text = current->text(0);
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows) {
        Console* console = qobject_cast<Console*>(window->widget());
        if (!console)
            continue;
        bool match = console->name() == text;
        for (int i = 0; !match && i < console->getTerminalList().size(); ++i)
            match = console->getTerminalList().at(i)->getName() == text;
        if (!match)
            continue;
        if (window->isMinimized())
            window->showNormal();
        else
            m_pMdiArea->setActiveSubWindow(window);
    }
}

void TerminalManager::slotConsoleItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(previous);
    m_pDeleteButton->setEnabled(current && current->childCount() == 0 && current->text(0) != tr("New"));
}

void TerminalManager::slotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(current);
    Q_UNUSED(previous);
    bool enable = true;
    for (QTreeWidget* tree : {m_pTerminalTree.data(), m_pHostTree.data(), m_pConsoleTree.data()}) {
        QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
        if (!item || item->parent())
            enable = false;
    }
    m_pCreateButton->setEnabled(enable);
}

void TerminalManager::slotCreateClicked()
{
    if (!m_pConsoleBox || !m_pTerminalBox)
        return;
    QTreeWidgetItem* terminalItem = m_pTerminalTree->currentItem();
    QTreeWidgetItem* hostChoice = m_pHostTree->currentItem();
    QTreeWidgetItem* consoleItem = m_pConsoleTree->currentItem();
    const QString terminalName = terminalItem ? terminalItem->text(0) : QString();
    const int hostKey = hostChoice ? hostChoice->data(0, Qt::UserRole).toInt() : -1;
    const QString hostUrl = hostChoice ? hostChoice->text(0) : QString();
    QString consoleName = consoleItem ? consoleItem->text(0) : QString();
    if (consoleName == tr("New"))
        consoleName.clear();

    if (terminalName.isEmpty()) {
        Console* console = m_pConsoleBox->getConsole(consoleName);
        if (!console) {
            if (share::pLog)
                share::pLog->addError(
                    AbstractLog::tr("[TerminalManager::slotCreateClicked()] Can't find console by name '%1'")
                        .arg(consoleName));
            return;
        }
        // A console made here becomes a sub-window like every other, or nothing could find it.
        if (m_pMdiArea && !qobject_cast<QMdiSubWindow*>(console->parentWidget()))
            m_pMdiArea->addSubWindow(console)->setWindowTitle(console->name());
        console->show();
        return;
    }

    if (m_pConsoleBox->findTerminal(terminalName, hostKey, QString())) {
        if (share::pLog)
            share::pLog->addMessage(AbstractLog::tr("[TerminalManager::slotCreateClicked()] Terminal '%1' "
                                                    "with engine key '%2' already exists")
                                        .arg(terminalName, QString::number(hostKey)));
        return;
    }

    Console* console = m_pConsoleBox->getConsole(consoleName, terminalName + QStringLiteral(" : ") + hostUrl);
    if (!console) {
        if (share::pLog)
            share::pLog->addMessage(
                AbstractLog::tr("[TerminalManager::slotCreateClicked()] Can't create console '%1'")
                    .arg(consoleName));
        return;
    }

    ITerminal* terminal = m_pTerminalBox->createTerminal(terminalName, hostKey, console);
    const bool isSubWindow = qobject_cast<QMdiSubWindow*>(console->parentWidget()) != nullptr;
    if (!terminal && console->terminalsCount() == 0) {
        if (isSubWindow)
            m_pConsoleBox->closeConsole(console->name());
        else
            console->deleteLater(); // never shown: closing by name would not reach it
        return;
    }
    if (!m_pConsoleBox->findConsole(consoleName) && m_pMdiArea) {
        m_pMdiArea->addSubWindow(console)->setWindowTitle(console->name());
        console->show();
    }
}

void TerminalManager::slotDeleteClicked()
{
    QTreeWidgetItem* item = m_pConsoleTree ? m_pConsoleTree->currentItem() : nullptr;
    if (!item || !item->parent() || !m_pConsoleBox)
        return;
    const QString consoleName = item->parent()->text(0);
    const QString terminalName = item->text(0);
    const QString url = item->data(0, Qt::UserRole).toString();

    Console* console = m_pConsoleBox->findConsole(consoleName);
    if (!console)
        return;
    if (console->closeTerminal(terminalName, url) && console->terminalsCount() == 0) {
        // The MDI area deletes the closed sub-window, and the console with it, from the event loop.
        if (QWidget* window = console->parentWidget())
            window->close();
    }
    delete item;
}
