#include "enginebox.h"

#include "abstractlog.h"
#include "brokerbox.h"
#include "engine.h"
#include "enginebroker.h"
#include "nodeattr.h"
#include "share.h"

namespace
{
const int kGenerationLimit = 10000;

// An entry of vars that the host also holds, under another value, excludes the engine.
bool varsMatch(const NodeAttr* node, const QMap<QString, QString>& vars)
{
    if (vars.isEmpty())
        return true;
    const QMap<QString, QString> own = node->customVars();
    for (auto it = vars.cbegin(); it != vars.cend(); ++it) {
        auto found = own.constFind(it.key());
        if (found != own.cend() && found.value() != it.value())
            return false;
    }
    return true;
}
} // namespace

EngineBox::EngineBox(QObject* parent) : QObject(parent), m_iGeneration(0) {}

Engine* EngineBox::createEngine(NodeAttr* node)
{
    if (!node)
        return nullptr;
    Engine* engine = new Engine(node, this);
    if (share::pLog)
        share::pLog->addMessage(tr("Engine has created. Protocol '%1' used.").arg(node->protocolName()));
    node->m_iEngineIndex = m_engines.size();
    m_engines.append(engine);
    m_enginesByUrl.insert(node->url(), engine);
    m_enginesByKey.insert(node->key(), engine);
    emit signalEngineAppended(node->key());
    return engine;
}

bool EngineBox::deleteEngine(int key)
{
    Engine* engine = m_enginesByKey.value(key, nullptr);
    if (!engine) {
        if (share::pLog)
            share::pLog->addError(tr("[EngineBox::deleteEngine] Engine by key '%1' is NULL").arg(key));
        return false;
    }
    return deleteEngine(engine);
}

bool EngineBox::deleteEngine(Engine* engine)
{
    if (!engine)
        return false;
    NodeAttr* node = engine->nodeAttr();
    const int key = node ? node->key() : -1;
    emit signalAboutToEngineDelete(key);

    if (node) {
        // Only entries that still point at this engine: a newer engine may own the url or key.
        auto byUrl = m_enginesByUrl.find(node->url());
        if (byUrl != m_enginesByUrl.end() && byUrl.value() == engine)
            m_enginesByUrl.erase(byUrl);
        auto byKey = m_enginesByKey.find(key);
        if (byKey != m_enginesByKey.end() && byKey.value() == engine)
            m_enginesByKey.erase(byKey);
    }
    const int pos = m_engines.indexOf(engine);
    if (pos >= 0) {
        for (int i = pos + 1; i < m_engines.size(); ++i) {
            if (NodeAttr* later = m_engines.at(i)->nodeAttr())
                later->m_iEngineIndex = i - 1;
        }
        m_engines.removeAt(pos);
    }
    if (++m_iGeneration > kGenerationLimit)
        m_iGeneration = 0;
    engine->deleteLater();
    return true;
}

Engine* EngineBox::getEngine(int key) const
{
    return m_enginesByKey.value(key, nullptr);
}

NodeAttr* EngineBox::getNodeAttr(int key) const
{
    Engine* engine = getEngine(key);
    return engine ? engine->nodeAttr() : nullptr;
}

Engine* EngineBox::getEngineByNodeAttr(NodeAttr* node) const
{
    for (Engine* engine : m_engines) {
        if (engine->nodeAttr() == node)
            return engine;
    }
    return nullptr;
}

QList<Engine*> EngineBox::getEngineList(const QString& url, unsigned short port,
                                        const QMap<QString, QString>& vars) const
{
    QList<Engine*> out;
    for (Engine* engine : m_enginesByKey) {
        const NodeAttr* node = engine->nodeAttr();
        if (!node)
            continue;
        if (!url.isEmpty() && node->url() != url)
            continue;
        if (port != 0 && node->port() != port)
            continue;
        if (varsMatch(node, vars))
            out.append(engine);
    }
    return out;
}

QList<Engine*> EngineBox::getEngineList(const QString& url, const QString& hostTypeName,
                                        const QMap<QString, QString>& vars) const
{
    QList<Engine*> out;
    for (Engine* engine : m_enginesByKey) {
        const NodeAttr* node = engine->nodeAttr();
        if (!node)
            continue;
        if (!url.isEmpty() && node->url() != url)
            continue;
        if (!hostTypeName.isEmpty() && node->hostTypeName() != hostTypeName)
            continue;
        if (varsMatch(node, vars))
            out.append(engine);
    }
    return out;
}

void EngineBox::editEngineMap(const QString& oldUrl, const QString& newUrl, Engine* engine)
{
    m_enginesByUrl.remove(oldUrl);
    if (engine)
        m_enginesByUrl.insert(newUrl, engine);
}

EngineBroker* EngineBox::findBrokerByReliableEngineIndex(BrokerBox* box, int engineIndex)
{
    if (!box)
        return nullptr;
    EngineBroker* broker = box->getBrokerInList(engineIndex);
    if (broker && broker->m_iEngineGeneration == m_iGeneration)
        return broker;
    if (engineIndex < 0 || engineIndex >= m_engines.size())
        return nullptr;
    NodeAttr* node = m_engines.at(engineIndex)->nodeAttr();
    if (!node)
        return nullptr;
    broker = box->getBrokerInMap(node->key(), engineIndex);
    if (broker) {
        broker->m_iEngineIndex = engineIndex;
        broker->m_iEngineGeneration = m_iGeneration;
    }
    return broker;
}

EngineBroker* EngineBox::findBrokerByUnreliableBrokerIndex(BrokerBox* box, int& index, int key)
{
    if (!box)
        return nullptr;
    EngineBroker* broker = box->getBrokerInList(index);
    if (broker && broker->m_iEngineGeneration == m_iGeneration)
        return broker;
    Engine* engine = getEngine(key);
    if (!engine || !engine->nodeAttr()) {
        if (share::pLog)
            share::pLog->addError(
                tr("[EngineBox::findBrokerByUnreliableBrokerIndex] Engine by key '%1' is NULL").arg(key));
        return nullptr;
    }
    index = engine->nodeAttr()->m_iEngineIndex;
    broker = box->getBrokerInMap(key, index);
    if (broker) {
        broker->m_iEngineIndex = index;
        broker->m_iEngineGeneration = m_iGeneration;
    }
    return broker;
}

void EngineBox::slotTerminalIsAboutToClose(int iDestNodeAttrKey, int iSrcTerminalIndex)
{
    if (iDestNodeAttrKey >= 0) {
        Engine* engine = getEngine(iDestNodeAttrKey);
        if (!engine) {
            // No engine, hence no url and port to name: the key stands in the first place.
            if (share::pLog)
                share::pLog->addError(tr("[EngineBox::slotTerminalIsAboutToClose] Engine '%1:%2' is NULL")
                                          .arg(iDestNodeAttrKey)
                                          .arg(QString()));
            return;
        }
        engine->resetScheduleBlock(iSrcTerminalIndex);
        return;
    }
    for (Engine* engine : std::as_const(m_engines))
        engine->resetScheduleBlock(iSrcTerminalIndex);
}
