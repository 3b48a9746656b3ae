#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "configcollector.h"

class Action;
class DeviceDb;
class Engine;
class ParamCore;

namespace vmt
{

// One export of the DSLAM box's configuration: reads seven groups of parameters once, and when
// each of its own seven groups has reported sends the action list that replays them through the
// plug-in's messager, then deletes itself. A profile group reports when every profile device's
// parameters have come. Devices and parameters the node does not have are not waited for; reads
// that stop coming back for the time-out are given up. Either is logged once.
class SaveConfig : public kit::ConfigCollector
{
    Q_OBJECT
public:
    SaveConfig(Engine* engine, QObject* parent);

    void requestSave();
    QList<Action*> createConfig();
    static Action* wrapParm(const Device* device, const QString& paramName);

    // How long the export waits for a new answer to its reads before it goes on with what it has.
    void setTimeout(int ms) { bound(&SaveConfig::slotTimeout)->setInterval(ms); }
    int timeout() const { return boundMs(); }

signals:
    void signalAllParamReady();

public slots:
    void slotAllParamReady();
    void paramHasReadContextDslam(int, int, int, const ParamCore* pcore);
    void paramHasReadDslamBridge(int, int, int, const ParamCore* pcore);
    void paramHasReadUplink0(int, int, int, const ParamCore* pcore);
    void paramHasReadAtm(int, int, int, const ParamCore* pcore);
    void paramHasReadAal5(int, int, int, const ParamCore* pcore);
    void paramHasReadPortQos(int, int, int, const ParamCore* pcore);
    void paramHasReadVlan(int, int, int, const ParamCore* pcore);
    void slotTimeout();

private:
    enum Group { Context, Bridge, Uplink, Atm, Aal5, PortQos, Vlan, GroupCount };

    void mark(Group group, int tag, int bit);
    bool complete(Group group) const;
    void checkDone(Group group);
    QStringList unanswered() const;
    int heldValues() const;
    void requestSaveContextDslam(DeviceDb* db);
    void requestSaveDslamBridge(DeviceDb* db);
    void requestSaveUplink0(DeviceDb* db);
    void requestSaveAtm(DeviceDb* db);
    void requestSaveAal5(DeviceDb* db);
    void requestSavePortQos(DeviceDb* db);
    void requestSaveVlan(DeviceDb* db);
    void requestFixed(DeviceDb* db, Group group, int tag, const QString& device, const char* const* params,
                      int count, void (SaveConfig::*slot)(int, int, int, const ParamCore*));
    void requestProfiles(DeviceDb* db, Group group, const QString& className, const char* const* params,
                         int count, void (SaveConfig::*slot)(int, int, int, const ParamCore*));
    int senderTag() const;

    quint32 m_iContextMaskA;
    quint32 m_iContextMaskB;
    quint16 m_iBridgeMask;
    quint16 m_iUplinkMask;
    quint8 m_atmMasks[16];
    quint32 m_aal5Masks[64];
    QMap<int, quint8> m_portQosMasks; // per profile device, by tag
    QMap<int, quint8> m_vlanMasks;
    unsigned m_uDone;       // bit per group: its completion has been counted
    QStringList m_missing;  // what the node lacks, as "device" or "device.parameter"
    QStringList m_late;     // what did not answer in time, as "device.parameter"
};

} // namespace vmt
