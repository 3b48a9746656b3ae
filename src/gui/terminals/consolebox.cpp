#include "consolebox.h"

#include "abstractlog.h"
#include "console.h"
#include "iterminal.h"
#include "share.h"

#include <QMdiArea>
#include <QMdiSubWindow>

ConsoleBox::ConsoleBox(TerminalBox* terminalBox, QObject* parent)
    : QObject(parent), m_pTerminalBox(terminalBox), m_pMdiArea(qobject_cast<QMdiArea*>(parent))
{
}

QList<Console*> ConsoleBox::consoles() const
{
    QList<Console*> out;
    if (!m_pMdiArea)
        return out;
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows) {
        if (Console* console = qobject_cast<Console*>(window->widget()))
            out.append(console);
    }
    return out;
}

Console* ConsoleBox::createConsole()
{
    if (!m_pMdiArea)
        return nullptr;
    Console* console = new Console(m_pMdiArea);
    emit signalConsoleCreated(console);
    return console;
}

Console* ConsoleBox::createConsole(const QString& name)
{
    if (!m_pMdiArea)
        return nullptr;
    Console* console = new Console(m_pMdiArea);
    console->setName(name);
    emit signalConsoleCreated(console);
    return console;
}

Console* ConsoleBox::findConsole(const QString& name) const
{
    const QList<Console*> list = consoles();
    for (Console* console : list) {
        if (console->name() == name)
            return console;
    }
    return nullptr;
}

Console* ConsoleBox::getConsole(const QString& name)
{
    Console* console = name.isEmpty() ? createConsole() : findConsole(name);
    if (!console && share::pLog)
        share::pLog->addMessage(AbstractLog::tr("Can't find/create console '%1'").arg(name));
    return console;
}

Console* ConsoleBox::getConsole(const QString& name, const QString& newName)
{
    Console* console = name.isEmpty() ? createConsole(newName) : findConsole(name);
    if (!console && share::pLog)
        share::pLog->addMessage(AbstractLog::tr("Can't find/create console"));
    return console;
}

void ConsoleBox::closeConsole(const QString& name)
{
    if (!m_pMdiArea)
        return;
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows) {
        Console* console = qobject_cast<Console*>(window->widget());
        if (console && console->name() == name)
            window->close();
    }
}

void ConsoleBox::closeHostTerminals(int nodeKey)
{
    if (!m_pMdiArea)
        return;
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows) {
        Console* console = qobject_cast<Console*>(window->widget());
        if (!console || console->closeHostTerminals(nodeKey) == 0 || console->terminalsCount() > 0)
            continue;
        window->close();
    }
}

ITerminal* ConsoleBox::findTerminal(const QString& name, int nodeKey, const QString& xmlFile) const
{
    const QList<Console*> list = consoles();
    for (Console* console : list) {
        ITerminal* terminal = console->findTerminal(name, nodeKey);
        if (terminal && terminal->m_sArgument == xmlFile)
            return terminal;
    }
    return nullptr;
}
