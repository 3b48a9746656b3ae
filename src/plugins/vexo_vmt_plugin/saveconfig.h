#pragma once

#include <QList>
#include <QObject>
#include <QString>

class Action;
class Device;
class DeviceDb;
class Engine;
class ParamCore;

// One export of the DSLAM box's configuration: reads seven groups of parameters once, and when
// the seventh group has reported sends the action list that replays them through the plug-in's
// messager, then deletes itself.
class SaveConfig : public QObject
{
    Q_OBJECT
public:
    SaveConfig(Engine* engine, QObject* parent);

    void requestSave();
    QList<Action*> createConfig();
    static Action* wrapParm(const Device* device, const QString& paramName);

    // The completions counted by every export of the process; reset by the one that finishes.
    static int& readyCount();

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

private:
    void requestSaveContextDslam(DeviceDb* db);
    void requestSaveDslamBridge(DeviceDb* db);
    void requestSaveUplink0(DeviceDb* db);
    void requestSaveAtm(DeviceDb* db);
    void requestSaveAal5(DeviceDb* db);
    void requestSavePortQos(DeviceDb* db);
    void requestSaveVlan(DeviceDb* db);
    void requestFixed(DeviceDb* db, const QString& device, const char* const* params, int count,
                      void (SaveConfig::*slot)(int, int, int, const ParamCore*));
    void requestProfiles(DeviceDb* db, const QString& className, const char* const* params, int count,
                         void (SaveConfig::*slot)(int, int, int, const ParamCore*));
    int senderTag() const;

    Engine* m_pEngine;
    quint32 m_iContextMaskA;
    quint32 m_iContextMaskB;
    quint16 m_iBridgeMask;
    quint16 m_iUplinkMask;
    quint8 m_atmMasks[16];
    quint32 m_aal5Masks[64];
    quint8 m_iPortQosMask;
    quint8 m_iVlanMask;
};
