#include "terminalbox.h"

#include "abstractlog.h"
#include "console.h"
#include "engine.h"
#include "enginebox.h"
#include "iterminal.h"
#include "nodeattr.h"
#include "share.h"
#include "terminalmessager.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>

#include <utility>

TerminalBox::TerminalBox(UserCapabilities* capabilities, QObject* parent)
    : QObject(parent), m_pUserCapabilities(capabilities), m_iDebugGroup(-1)
{
    if (share::pLog)
        m_iDebugGroup = share::pLog->getGroupIndex(QStringLiteral("Terminal Box"));
}

TerminalBox::~TerminalBox()
{
    for (const QPointer<QObject>& object : std::as_const(m_listPrototypeObjects))
        delete object.data();
    m_listPrototypeObjects.clear();
    m_listPrototypes.clear();
    m_mapPrototypes.clear();
    m_mapPages.clear();
}

void TerminalBox::loadPlugins()
{
    if (share::pLog)
        share::pLog->addMessage(
            AbstractLog::tr("[TerminalBox::loadPlugins()] Check directory '%1' for the plagins list")
                .arg(share::pluginsPath));

    const QDir base(share::pluginsPath);
    const QFileInfoList folders = base.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& folder : folders) {
        const QDir dir(folder.absoluteFilePath());
        const QFileInfoList files =
            dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : files) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            // The loader goes out of scope without unloading: the library stays for the process.
            QPluginLoader loader(file.absoluteFilePath());
            QObject* object = loader.instance();
            if (!object) {
                if (share::pLog)
                    share::pLog->addWarning(
                        AbstractLog::tr("Can't resolve terminal instance: %1").arg(loader.errorString()));
                continue;
            }
            ITerminal* prototype = qobject_cast<ITerminal*>(object);
            if (!prototype) {
                if (share::pLog)
                    share::pLog->addError(
                        AbstractLog::tr("[TerminalBox::loadPlugins]: Can't typecast QObject to ITerminal"));
                continue;
            }
            prototype->m_sAbsolutePath = folder.absoluteFilePath();
            m_listPrototypes.append(prototype);
            m_listPrototypeObjects.append(QPointer<QObject>(object));
            m_mapPrototypes.insert(prototype->getName(), prototype);
            m_mapPages.insert(prototype->getNumPage(), prototype);
        }
    }

    if (share::pLog) {
        const int count = m_listPrototypes.size();
        share::pLog->addMessage(count == 1 ? AbstractLog::tr("%1 terminal is loaded").arg(count)
                                           : AbstractLog::tr("%1 terminals are loaded").arg(count));
    }
}

ITerminal* TerminalBox::findTerminalPrototype(const QString& name) const
{
    return m_mapPrototypes.value(name, nullptr);
}

ITerminal* TerminalBox::instanceAt(int index) const
{
    if (index < 0 || index >= m_listInstances.size())
        return nullptr;
    const Instance& entry = m_listInstances.at(index);
    if (!entry.terminal || (entry.guarded && entry.guard.isNull()))
        return nullptr;
    return entry.terminal;
}

ITerminal* TerminalBox::cloneTerminal(const QString& name, QWidget* parent)
{
    ITerminal* prototype = findTerminalPrototype(name);
    if (!prototype)
        return nullptr;
    ITerminal* terminal = prototype->cloneTerminal(parent);
    if (!terminal) {
        if (share::pLog)
            share::pLog->addError(AbstractLog::tr("[TerminalBox::cloneTerminal]: Can't clone terminal"));
        return nullptr;
    }
    terminal->m_iTerminalIndex = m_listInstances.size();
    QObject* object = dynamic_cast<QObject*>(terminal);
    m_listInstances.append(Instance{terminal, QPointer<QObject>(object), object != nullptr});
    terminal->assignUserCapabilitiesList(m_pUserCapabilities);
    if (terminal->m_pMessager) {
        connect(terminal->m_pMessager, &TerminalMessager::signalMessage, this, &TerminalBox::slotMessage);
        connect(terminal->m_pMessager, &TerminalMessager::signalBackMessage, this,
                &TerminalBox::slotBackMessage);
    }
    return terminal;
}

ITerminal* TerminalBox::createTerminal(const QString& name, int nodeKey, Console* console)
{
    ITerminal* prototype = findTerminalPrototype(name);
    if (!prototype || !console)
        return nullptr;

    Engine* engine = nullptr;
    if (prototype->m_iMultiNode == 0) {
        engine = share::engineBox ? share::engineBox->getEngine(nodeKey) : nullptr;
        // The single host of single-host mode has the key -1; any other negative key names no host.
        if (nodeKey < 0 && !engine) {
            if (share::pLog)
                share::pLog->addMessage(AbstractLog::tr(
                    "[TerminalBox::createTerminal()] Engine not defined for single node terminal"));
            return nullptr;
        }
        if (!engine) {
            if (share::pLog)
                share::pLog->addMessage(
                    AbstractLog::tr("[TerminalBox::createTerminal()] Can't get engine by key '%1'")
                        .arg(nodeKey));
            return nullptr;
        }
    }

    ITerminal* terminal = cloneTerminal(name, nullptr);
    if (!terminal) {
        if (share::pLog)
            share::pLog->addMessage(
                AbstractLog::tr("[TerminalBox::createTerminal()] Can't get terminal '%1'").arg(name));
        return nullptr;
    }
    if (engine)
        terminal->assignEngine(engine);
    console->appendTerminal(terminal);
    return terminal;
}

ITerminal* TerminalBox::createMultiTerminal(const QString& name, Console* console, const QString& xmlFile)
{
    if (!console)
        return nullptr;
    ITerminal* terminal = cloneTerminal(name, console);
    if (!terminal) {
        if (share::pLog)
            share::pLog->addMessage(
                AbstractLog::tr("[TerminalBox::createTerminal()] Can't get terminal '%1'").arg(name));
        return nullptr;
    }
    terminal->m_sArgument = xmlFile;
    console->appendTerminal(terminal);
    return terminal;
}

void TerminalBox::slotMessage(const QString& sDestTerminalName, int iDestNodeAttrKey, int iSrcTerminalIndex,
                              int iMsgCode, const QString& sMsg)
{
    if (share::pLog) {
        // One pass: a "%n" inside a name or text stays as it is.
        const QString line = AbstractLog::tr("code: %1; to: (%2)::%3; from: %4, msg: %5")
                                 .arg(QString::number(iMsgCode), QString::number(iDestNodeAttrKey),
                                      sDestTerminalName, QString::number(iSrcTerminalIndex), sMsg);
        share::pLog->addDebugMessage(m_iDebugGroup, line);
    }
    switch (iMsgCode) {
    case 0:
        emit signalOpenTerminal(sDestTerminalName, iDestNodeAttrKey, iSrcTerminalIndex, sMsg);
        return;
    case 1:
        emit signalDeployHost(iDestNodeAttrKey);
        return;
    case 2:
        if (share::pLog)
            share::pLog->addDebugMessage(
                m_iDebugGroup, AbstractLog::tr("Engine with key '%1'. Terminal %2 is about to close")
                                   .arg(iDestNodeAttrKey)
                                   .arg(iSrcTerminalIndex));
        // The notice comes from the terminal's destructor: from now on its entry is empty.
        if (iSrcTerminalIndex >= 0 && iSrcTerminalIndex < m_listInstances.size())
            m_listInstances[iSrcTerminalIndex].terminal = nullptr;
        emit signalTerminalIsAboutToClose(iDestNodeAttrKey, iSrcTerminalIndex);
        return;
    default:
        break;
    }
    if (iMsgCode < 1000)
        return;

    for (int i = 0; i < m_listInstances.size(); ++i) {
        ITerminal* terminal = instanceAt(i);
        if (!terminal || terminal->getName() != sDestTerminalName)
            continue;
        Engine* engine = terminal->getEngine();
        NodeAttr* host = engine ? engine->nodeAttr() : nullptr;
        if (host && host->key() == iDestNodeAttrKey) {
            terminal->message(iSrcTerminalIndex, iMsgCode, sMsg);
            return;
        }
    }
}

void TerminalBox::slotBackMessage(int iDestTerminalIndex, int iSrcTerminalIndex, int iMsgCode,
                                  const QString& sMsg)
{
    if (iDestTerminalIndex < 0 || iDestTerminalIndex >= m_listInstances.size()) {
        if (share::pLog)
            share::pLog->addError(
                AbstractLog::tr("[TerminalBox::slotBackMessage()] Invalid terminal index: %1")
                    .arg(iDestTerminalIndex));
        return;
    }
    if (ITerminal* terminal = instanceAt(iDestTerminalIndex))
        terminal->message(iSrcTerminalIndex, iMsgCode, sMsg);
}
