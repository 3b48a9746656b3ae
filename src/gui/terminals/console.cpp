#include "console.h"

#include "abstractlog.h"
#include "engine.h"
#include "iterminal.h"
#include "nodeattr.h"
#include "share.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QTabWidget>

#include <utility>

int Console::s_iConsoleCounter = 0;

namespace
{
bool isMultiNode(const ITerminal* terminal)
{
    return terminal->m_iMultiNode != 0;
}

NodeAttr* hostOf(const ITerminal* terminal)
{
    Engine* engine = terminal->getEngine();
    return engine ? engine->nodeAttr() : nullptr;
}
} // namespace

Console::Console(QWidget* parent) : QWidget(parent), m_pTabWidget(nullptr)
{
    QGridLayout* layout = new QGridLayout(this);
    m_pTabWidget = new QTabWidget(this);
    layout->addWidget(m_pTabWidget, 0, 0);
    setName(tr("Console_%1").arg(s_iConsoleCounter++));
}

Console::~Console()
{
    // Terminals with a tab go with their scroll areas; those without one have no other owner.
    dropDestroyedTerminals();
    const QList<ITerminal*> terminals = std::exchange(m_listTerminals, {});
    m_listGuards.clear();
    m_listGuarded.clear();
    for (ITerminal* terminal : terminals) {
        if (!terminal->asQWidget())
            delete terminal;
    }
}

void Console::setName(const QString& name)
{
    m_sName = name;
    setObjectName(name);
}

void Console::dropDestroyedTerminals() const
{
    for (int i = m_listTerminals.size() - 1; i >= 0; --i) {
        if (m_listGuarded.at(i) && m_listGuards.at(i).isNull()) {
            m_listTerminals.removeAt(i);
            m_listGuards.removeAt(i);
            m_listGuarded.removeAt(i);
        }
    }
}

int Console::tabIndexOf(const ITerminal* terminal) const
{
    QWidget* widget = terminal->asQWidget();
    if (!widget)
        return -1;
    for (int i = 0; i < m_pTabWidget->count(); ++i) {
        QScrollArea* area = qobject_cast<QScrollArea*>(m_pTabWidget->widget(i));
        if (area && area->widget() == widget)
            return i;
    }
    return -1;
}

void Console::appendTerminal(ITerminal* terminal)
{
    if (!terminal)
        return;
    dropDestroyedTerminals();
    terminal->init();

    QObject* object = dynamic_cast<QObject*>(terminal);
    m_listTerminals.append(terminal);
    m_listGuards.append(QPointer<QObject>(object));
    m_listGuarded.append(object != nullptr);

    QWidget* widget = terminal->asQWidget();
    if (!widget) {
        if (share::pLog)
            share::pLog->addError(
                AbstractLog::tr("Can't get terminal '%1' as QWidget").arg(terminal->getName()));
        return;
    }
    QScrollArea* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setWidget(widget);
    // An empty tab widget makes its first tab current by itself; later tabs leave it alone.
    m_pTabWidget->addTab(area, terminal->getName());

    NodeAttr* host = hostOf(terminal);
    emit signalTerminalAppended(terminal->getName(), host ? host->url() : QString());
}

ITerminal* Console::findTerminal(const QString& name, int nodeKey) const
{
    dropDestroyedTerminals();
    for (ITerminal* terminal : std::as_const(m_listTerminals)) {
        if (terminal->getName() != name)
            continue;
        if (isMultiNode(terminal))
            return terminal;
        NodeAttr* host = hostOf(terminal);
        if (host && host->key() == nodeKey)
            return terminal;
    }
    return nullptr;
}

void Console::activateTerminal(const QString& name, int nodeKey)
{
    ITerminal* terminal = findTerminal(name, nodeKey);
    if (!terminal)
        return;
    const int index = tabIndexOf(terminal);
    if (index >= 0)
        m_pTabWidget->setCurrentIndex(index);
}

bool Console::closeTerminal(const QString& name, const QString& url)
{
    dropDestroyedTerminals();
    int found = -1;
    for (int i = 0; i < m_listTerminals.size(); ++i) {
        const ITerminal* terminal = m_listTerminals.at(i);
        if (terminal->getName() != name)
            continue;
        if (isMultiNode(terminal)) {
            found = i;
            break;
        }
        NodeAttr* host = hostOf(terminal);
        if (host && host->url() == url) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return false;

    destroyTerminalAt(found);
    return true;
}

void Console::destroyTerminalAt(int i)
{
    ITerminal* terminal = m_listTerminals.takeAt(i);
    m_listGuards.removeAt(i);
    m_listGuarded.removeAt(i);

    // A terminal without a tab has no owner but the console: it is destroyed all the same.
    const int index = tabIndexOf(terminal);
    QWidget* page = index >= 0 ? m_pTabWidget->widget(index) : nullptr;
    if (index >= 0)
        m_pTabWidget->removeTab(index);
    // The destructor sends the closing notice.
    delete terminal;
    // The emptied scroll area is no tab any more; nothing else frees it.
    delete page;
}

int Console::closeHostTerminals(int nodeKey)
{
    dropDestroyedTerminals();
    int closed = 0;
    for (int i = m_listTerminals.size() - 1; i >= 0; --i) {
        ITerminal* terminal = m_listTerminals.at(i);
        if (isMultiNode(terminal))
            continue;
        NodeAttr* host = hostOf(terminal);
        if (host ? host->key() != nodeKey : terminal->m_iNodeAttrKey != nodeKey)
            continue;
        destroyTerminalAt(i);
        ++closed;
    }
    return closed;
}

int Console::terminalsCount() const
{
    dropDestroyedTerminals();
    return m_listTerminals.size();
}

const QList<ITerminal*>& Console::getTerminalList() const
{
    dropDestroyedTerminals();
    return m_listTerminals;
}
