#include "configcollector.h"

#include "action.h"
#include "engine.h"
#include "iterminal.h"
#include "terminalmessager.h"

namespace kit
{

ConfigCollector::ConfigCollector(Engine* engine, QObject* parent)
    : QObject(parent), m_pEngine(engine), m_pAsked(engine)
{
}

QTimer* ConfigCollector::makeBound()
{
    if (!m_pBound) {
        m_pBound = new QTimer(this);
        m_pBound->setSingleShot(true);
    }
    return m_pBound;
}

void ConfigCollector::finish(const QList<Action*>& list, const QStringList& missing, int values)
{
    m_bSent = true;
    if (m_pBound)
        m_pBound->stop();
    for (const QPointer<Device>& device : std::as_const(m_watched))
        if (device)
            disconnect(device, &Device::signalParamHasRead, this, nullptr);
    m_watched.clear();
    ITerminal* terminal = dynamic_cast<ITerminal*>(parent());
    if (terminal && terminal->m_pMessager)
        terminal->m_pMessager->sendConfig(list, m_pAsked, missing, values);
    else
        qDeleteAll(list); // nobody to take them over
    deleteLater();
}

} // namespace kit
