#include "iterminal.h"

#include "devicedb.h"
#include "engine.h"
#include "nodeattr.h"
#include "share.h"
#include "terminalmessager.h"

ITerminal::ITerminal()
    : m_iMultiNode(0), m_pMessager(nullptr), m_iTerminalIndex(-1), m_iNumPage(0),
      m_pUserCapabilities(nullptr), m_pWidget(nullptr), m_iNodeAttrKey(share::g_iMultiNodeAttrsKey)
{
    m_pMessager = new TerminalMessager(&m_iTerminalIndex, nullptr);
}

ITerminal::~ITerminal()
{
    // Always announce the end, so that a scheduler block this terminal held is lifted.
    m_pMessager->sendMessage(QString(), m_iNodeAttrKey, 2, QString());
    delete m_pMessager;
    m_pMessager = nullptr;
}

void ITerminal::message(int srcTerminalIndex, int code, const QString& msg)
{
    Q_UNUSED(srcTerminalIndex);
    Q_UNUSED(code);
    Q_UNUSED(msg);
}

void ITerminal::querySaveConfig(Engine* engine)
{
    m_pMessager->sendConfig(QList<Action*>(), engine);
}

Engine* ITerminal::getEngine() const
{
    return m_pEngine.data();
}

void ITerminal::assignEngine(Engine* engine)
{
    m_pEngine = engine;
    if (engine) {
        if (engine->nodeAttr())
            m_iNodeAttrKey = engine->nodeAttr()->key();
        m_pDeviceDb = engine->deviceDb();
    } else {
        m_pDeviceDb = nullptr;
    }
}
