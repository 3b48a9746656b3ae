#pragma once

#include "bcm56xparamblock.h"
#include "dbentity.h"
#include "indexbasedbufferitem.h"
#include "iterminal.h"
#include "namebasedbufferitem.h"

#include <QList>
#include <QHash>
#include <QWidget>

class ParamCore;
class QTranslator;

namespace bcm56x
{

class Bcm56xParamTab;

// The VLAN terminal of the node's BCM56xx Ethernet switch: keeps the model of its VLANs and
// ports, registers and reads their parameters and carries out the page's writes.
class Bcm56xPlugin : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)
public:
    // The host orders its terminal prototypes by this number.
    static const int PAGE_NUMBER = 7;

    Bcm56xPlugin();
    ~Bcm56xPlugin() override;

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;

    // For the tests.
    Bcm56xParamTab* page() const { return m_pParamTab; }
    const bcm56x::Bcm56xParamBlock& model() const { return m_block; }

public slots:
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotError(int iDeviceIndex, int iParamIndex, DbEntity::NotifyMessage msg);
    void slotSocketConnected(int);
    void slotSocketDisconnected(int);
    void slotReadVlanStaticTableParam(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                      const ParamCore* pcore);
    void slotReadPortVlanTableParam(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                    const ParamCore* pcore);
    void slotReadAgentSystemGroupParam(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                                       const ParamCore* pcore);
    void slotWriteParamByName(bcm56x::NameBasedBufferItem item);
    void slotWriteParamByIndex(bcm56x::IndexBasedBufferItem item);
    void slotWriteParamGroupByName(QList<bcm56x::NameBasedBufferItem> items);
    void slotWriteParamGroupByIndex(QList<bcm56x::IndexBasedBufferItem> items);

signals:
    void signalVlanDataChanged(int tag, int vlanID);
    void signalPortVlanDataChanged(int tag, int portID);
    void signalVlanNameChanged(int vlan_id);
    void signalClearVlan();

private:
    void createGui();
    void findDeviceFromDb();
    void requestVlanStaticTableParams(const QString& devName, int key);
    void requestPortVlanTableParams(const QString& devName, int key);
    void requestAgentSystemGroupParams(const QString& devName, int key);
    void getVlanTable(int vlanID);
    void destroyVlanBlockData(int vlanID);
    void decodeMask(Adapter* adapter, int paramIndex, int vlanID, int tag, const ParamCore* pcore);
    bool isConnected() const;
    // True, with one line and the page's box, while the host is not connected.
    bool refusedOffline(const bcm56x::IndexBasedBufferItem& item);
    void showNoConnection();
    Adapter* adapterAt(int deviceIndex);

    Bcm56xParamTab* m_pParamTab;
    bcm56x::Bcm56xParamBlock m_block;
    // Reads in a row that brought a VLAN mask of the wrong length, by VLAN ID * 2 + (untagged).
    QHash<int, int> m_maskRereads;
    QTranslator* m_pTranslator;
};

} // namespace bcm56x
