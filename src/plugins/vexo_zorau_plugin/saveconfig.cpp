#include "saveconfig.h"

#include "action.h"
#include "configsaving.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "paramcore.h"
#include "abstractlog.h"
#include "share.h"
#include "terminalmessager.h"
#include "zorauplugin.h"

namespace zorau
{

const int SaveConfig::InterfaceTags[3] = {0x21, 0x25, 0x26};
int SaveConfig::s_timeoutMs = TerminalMessager::kConfigAnswerBoundMs;

SaveConfig::SaveConfig(Engine* engine, QObject* parent) : kit::ConfigCollector(engine, parent) {}

DeviceDb* SaveConfig::deviceDb() const
{
    if (m_pDb)
        return m_pDb.data();
    return m_pEngine ? m_pEngine->deviceDb() : nullptr;
}

void SaveConfig::requestSave()
{
    DeviceDb* db = deviceDb();
    m_boardMask = 0;
    m_answerMask21 = m_answerMask25 = m_answerMask26 = 0;
    m_expected.clear();
    if (db) {
        for (int b = 0; b < ZorAuPlugin::BoardCount; ++b) {
            for (int t : InterfaceTags) {
                QString name;
                DeviceDb::makeUpDeviceName(name, QStringLiteral("net_iface"), t, b);
                Device* device = db->findDevice(name);
                if (!device)
                    continue;
                ask(db, name, QStringLiteral("op_disabled"));
                watch(device, &SaveConfig::paramHasRead);
                m_expected.insert(name);
                m_boardMask |= quint16(1u << b);
            }
        }
        if (m_boardMask != 0)
            connect(db, &DeviceDb::signalAboutToDeviceDelete, this, &SaveConfig::deviceAboutToGo);
    }
    if (m_boardMask == 0) {
        finish(QList<Action*>());
        return;
    }
    // A device that stops answering (a refused read, a lost connection) must not hold up the
    // whole node's save.
    bound(&SaveConfig::timeOut)->start(s_timeoutMs);
}

void SaveConfig::timeOut()
{
    if (m_bSent)
        return;
    QStringList missing(m_expected.begin(), m_expected.end());
    missing.sort();
    if (share::pLog)
        share::pLog->addWarning(
            ZorAuPlugin::tr("ZOR-AU: saved configuration sent without the interfaces that did not answer: %1")
                .arg(missing.join(QStringLiteral(", "))));
    // Unanswered devices count as gone: a stale value is not saved as the node's.
    for (const QString& name : std::as_const(missing))
        m_gone.insert(name);
    m_expected.clear();
    const QList<Action*> list = createConfig();
    finish(list, missing, valueCount(list));
}

void SaveConfig::paramHasRead(int, int, int, const ParamCore* pcore)
{
    Device* device = qobject_cast<Device*>(sender());
    if (!device || m_bSent)
        return;
    // Only the value that is saved answers: another value of the interface (the network page
    // reads its address) would send an op_disabled the node has not given yet.
    if (!pcore || pcore->name != QLatin1String("op_disabled"))
        return;
    const int b = device->getBaseTag();
    if (b < 0 || b >= ZorAuPlugin::BoardCount)
        return;
    const quint16 bit = quint16(1u << b);
    switch (device->getTag()) {
    case 0x21:
        m_answerMask21 |= bit;
        break;
    case 0x25:
        m_answerMask25 |= bit;
        break;
    case 0x26:
        m_answerMask26 |= bit;
        break;
    default:
        return;
    }
    m_expected.remove(device->getName());
    finishIfComplete();
}

void SaveConfig::deviceAboutToGo(QString sDevName)
{
    // A device that goes away will never answer; the list leaves it out.
    m_gone.insert(sDevName);
    if (!m_bSent && m_expected.remove(sDevName))
        finishIfComplete();
}

void SaveConfig::finishIfComplete()
{
    if (m_bSent || !m_expected.isEmpty())
        return;
    const QList<Action*> list = createConfig();
    finish(list, QStringList(), valueCount(list));
}

int SaveConfig::valueCount(const QList<Action*>& list)
{
    // The boards' network commands are no values of the node.
    int n = 0;
    for (const Action* a : list)
        if (a->param && a->param->name != QLatin1String("cmd"))
            ++n;
    return n;
}

QList<Action*> SaveConfig::createConfig()
{
    QList<Action*> list;
    DeviceDb* db = deviceDb();
    if (!db)
        return list;
    for (int b = 0; b < ZorAuPlugin::BoardCount; ++b) {
        if (!(m_boardMask & (1u << b)))
            continue;
        for (int t : InterfaceTags) {
            QString name;
            DeviceDb::makeUpDeviceName(name, QStringLiteral("net_iface"), t, b);
            if (m_gone.contains(name) || !db->findDevice(name))
                continue;
            const ParamCore* core = db->getParamCore(name, QStringLiteral("op_disabled"));
            if (!core)
                continue;
            list.append(kit::ConfigSaving::deviceTagAction(QStringLiteral("net_iface"), b, t, Vexo::UINT,
                                                           QStringLiteral("op_disabled"),
                                                           QString::number(core->readValue)));
        }
        // The board's network device, the one the page's own write and apply go to.
        list.append(kit::ConfigSaving::deviceTagAction(QStringLiteral("network"), b, 1, Vexo::ASCIIZ,
                                                       QStringLiteral("cmd"), QStringLiteral("write")));
    }
    return list;
}

} // namespace zorau
