#include "writecheck.h"

#include "abstractlog.h"
#include "adapter.h"
#include "agent.h"
#include "engine.h"
#include "kitcatalogue.h"
#include "share.h"

#include <QDebug>

namespace kit
{

bool WriteCheck::told(bool queued, const QString& device, const QString& param)
{
    if (queued)
        return true;
    installCatalogue();
    const QString line = tr("The write of %1.%2 was not sent: the node is not connected or has no such "
                            "parameter")
                             .arg(device, param);
    if (share::pLog)
        share::pLog->addWarning(line);
    else
        qWarning().noquote() << line;
    return false;
}

namespace
{
void sayError(const QString& line)
{
    if (share::pLog)
        share::pLog->addError(line);
    else
        qWarning().noquote() << line;
}
} // namespace

bool WriteCheck::hostTakes(const Engine* engine, const QString& device, const QString& param)
{
    if (engine && engine->isConnected())
        return true;
    installCatalogue();
    sayError(tr("The write of %1.%2 was refused: the node is not connected; nothing is sent").arg(device, param));
    return false;
}

void WriteCheck::editRefused()
{
    installCatalogue();
    sayError(tr("The edit was not written: the node is not connected or writing is not allowed; the cell "
                "shows the value it had"));
}

bool WriteCheck::told(bool queued, const Adapter* adapter, int agentIndex)
{
    if (queued)
        return true;
    const Agent* agent = adapter ? adapter->getAgent(agentIndex) : nullptr;
    return told(false, adapter ? adapter->deviceName() : QString(),
                agent ? agent->m_sParamName : QString::number(agentIndex));
}

} // namespace kit
