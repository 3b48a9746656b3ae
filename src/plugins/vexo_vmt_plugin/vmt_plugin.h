#pragma once

#include "contextdslamdata.h"
#include "devicedb.h"
#include "dslambridgedata.h"
#include "ifaceaal5data.h"
#include "ifaceatmdata.h"
#include "ifacecomdata.h"
#include "iterminal.h"
#include "portuplinkdata.h"
#include "profilemac.h"
#include "profilemulticast.h"
#include "profileportqos.h"
#include "profilepvc.h"
#include "profilevlan.h"

#include <QWidget>

#include <map>

class EngineBroker;
class ParamCore;
class QTranslator;

namespace vmt
{

class VmtParamTab;

// Whether the DSLAM pages may open editors and send list commands (1) or not (0), as the terminal
// that last re-evaluated its own flag found it (connection and right together). The pages
// themselves read their own terminal's flag.
extern int isVmtStatus;

// The DSLAM box terminal: follows the box's devices, caches their configuration values by
// device key (base tag x 256 + tag) and shows them through its parameter tab.
class VmtPlugin : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)
public:
    VmtPlugin();
    ~VmtPlugin() override;

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;
    void querySaveConfig(Engine* engine) override;

    // The caches. Node-based maps: a record keeps its address while it is filed, which the
    // ATM records' AAL5 lists rely on.
    std::map<int, IfaceAtmData>& atmMap() { return m_atmMap; }
    std::map<int, IfaceComData>& commMap() { return m_commMap; }
    std::map<int, IfaceAal5Data>& aal5Map() { return m_aal5Map; }
    std::map<int, PortUplinkData>& uplinkMap() { return m_uplinkMap; }
    std::map<int, ProfilePvc>& pvcMap() { return m_pvcMap; }
    std::map<int, ProfileMac>& macMap() { return m_macMap; }
    std::map<int, ProfileVlan>& vlanMap() { return m_vlanMap; }
    std::map<int, ProfilePortQos>& portQosMap() { return m_portQosMap; }
    std::map<int, ProfileMulticast>& multicastMap() { return m_multicastMap; }
    DslamBridgeData& bridgeData() { return m_bridgeData; }
    ContextDslamData& contextData() { return m_contextData; }
    VmtParamTab* paramTab() const { return m_pParamTab; }
    EngineBroker* broker() const { return m_pBroker; }
    UserCapabilities* userCapabilities() const { return m_pUserCapabilities; }
    DeviceDb* deviceDb() const { return m_pDeviceDb.data(); }

    // The box splits its list commands at blanks: a field goes into one only as one word in the
    // node's code page, without blanks or control characters.
    static bool isCommandWord(const QString& text);

signals:
    void createInterfaceAal5(int devNum);
    void deleteProfilePvc();
    void deleteProfileMac();
    void deleteProfilePortQos();
    void deleteProfileVlan();
    void deleteProfileMulticast();
    void deleteInterfaceAal5(int);

public slots:
    // Open to the tests; the host reaches the terminal only through ITerminal.
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotSocketConnected(int);
    void slotSocketDisconnected(int);
    void slotReadContextDslamParam(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                   const ParamCore* pcore);
    void slotReadDslamBridgeParam(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                  const ParamCore* pcore);
    void slotReadUplinkParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadCommParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadAtmParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadAal5Param(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadPvcParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadMacParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadVlanParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadPortQosParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadMulticastParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);

private:
    struct Intake {
        int tag = -1;
        int key = -1;
        bool ok = false;
    };

    void createGui();
    void findDeviceFromDb();
    void requestContextDslamParam(const QString& deviceName, int key);
    void requestIfaceDslamBridgeParam(const QString& deviceName, int key);
    void requestPortUplinkParam(const QString& deviceName, int key);
    void requestIfaceCommunicationParam(const QString& deviceName, int key);
    void requestIfaceAtmParam(const QString& deviceName, int key);
    void requestIfaceAal5Param(const QString& deviceName, int key);
    void requestProfilePvcParam(const QString& deviceName, int key);
    void requestProfileMacParam(const QString& deviceName, int key);
    void requestProfileVlanParam(const QString& deviceName, int key);
    void requestProfilePortQosParam(const QString& deviceName, int key);
    void requestProfileMulticastParam(const QString& deviceName, int key);

    struct ParamDesc;
    template <typename Record>
    bool subscribe(const char* operation, const QString& deviceName, int key, Record* record,
                   const ParamDesc* params, int count, int period,
                   void (VmtPlugin::*slot)(int, int, int, const ParamCore*));
    Intake findIntake(int iParamIndex, int iDeviceIndex) const;
    // Takes the interface out of every ATM port's list; the ports it left, in key order.
    QList<int> detachAal5(int key);

    VmtParamTab* m_pParamTab;
    EngineBroker* m_pBroker;
    DslamBridgeData m_bridgeData;
    ContextDslamData m_contextData;
    std::map<int, IfaceAtmData> m_atmMap;
    std::map<int, IfaceComData> m_commMap;
    std::map<int, IfaceAal5Data> m_aal5Map;
    std::map<int, PortUplinkData> m_uplinkMap;
    std::map<int, ProfilePvc> m_pvcMap;
    std::map<int, ProfileMac> m_macMap;
    std::map<int, ProfileVlan> m_vlanMap;
    std::map<int, ProfilePortQos> m_portQosMap;
    std::map<int, ProfileMulticast> m_multicastMap;
    QTranslator* m_pTranslator;
};

} // namespace vmt
