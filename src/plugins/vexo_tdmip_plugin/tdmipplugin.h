#pragma once

#include "iterminal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QWidget>

class Adapter;
class EngineBroker;
class ParamCore;
class QTableWidgetItem;
class QTranslator;

namespace tdmip
{

class GetVersion;
class TdmIpParamTab;

// The terminal of the TDM-over-IP board: the board page, the registration of the board's
// parameters on its cells, and the configuration answer.
class TdmIpPlugin : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)
public:
    // Item data roles of the value cells.
    enum CellRole {
        DeviceIndexRole = Qt::UserRole,
        AgentIndexRole = Qt::UserRole + 1,
        WriteKindRole = Qt::UserRole + 2,
        RadixRole = Qt::UserRole + 10
    };

    TdmIpPlugin();
    ~TdmIpPlugin() override;

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;
    void querySaveConfig(Engine* engine) override;

    bool getStatus() const { return m_bConnected; }
    // The flag the page's cell editors are gated by: non-zero while the connection is up.
    const int* editFlag() const { return &m_iEditFlag; }

    TdmIpParamTab* paramTab() const { return m_pParamTab; }
    EngineBroker* broker() const { return m_pBroker; }
    GetVersion* versionReader() const { return m_pVersionReader; }
    const QDate& fwDate() const { return m_fwDate; }
    const QDate& fwThresholdDate() const { return m_fwThresholdDate; }
    // How long the firmware date is waited for (1000 ms unless set); takes effect for a reader
    // created afterwards.
    void setVersionTimeoutMs(int ms) { m_iVersionTimeoutMs = ms; }

    // Registration of one device's parameters on the page's cells.
    void requestTdmIpParam(const QString& devName, int tag);
    void requestTdmParam(const QString& devName, int tag);
    void requestPtpParam(const QString& devName, int tag);
    void requestIfacePllParam(const QString& devName, int tag);
    void requestIfacePcm30Param(const QString& devName, int tag);
    void requestIfaceTdmipParam(const QString& devName, int tag);
    // The node's own address that a destination is checked against, read and followed.
    void requestNetIfaceParam(const QString& devName, int tag);

public slots:
    void slotDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void slotDeviceAppendedEndStep(QString sClassName, int iTag, int iBaseTag);
    void slotAboutToDeviceDelete(QString sDevName);
    void slotSocketConnected(int iNodeAttrKey);
    void slotSocketDisconnected(int iNodeAttrKey);
    void slotReadIfaceParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadTdmipCntsParam(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void slotReadOwnAddress(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);

private:
    struct Row {
        const char* table;
        int row;
        const char* param;
        int tag;
        int kind;  // write kind; 0: read-only cell
        int radix; // 16: shown in hexadecimal
    };

    void createGui();
    void findDeviceFromDb();
    void setConnected(bool connected);
    // Common registration; column < 0 means column 1. False when the device is not found.
    bool registerDevice(const QString& devName, const char* operation, const Row* rows, int count, int column,
                        bool tdmipHandlers);
    int deviceColumn(int tag) const;
    void checkDstAddress(Adapter* adapter, QTableWidgetItem* cell, const ParamCore* pcore);
    // Every channel's destination checked again, after an own address changed.
    void recheckDstAddresses();

    TdmIpParamTab* m_pParamTab;
    EngineBroker* m_pBroker;
    bool m_bConnected;
    int m_iEditFlag;
    QDate m_fwDate;
    QDate m_fwThresholdDate;
    GetVersion* m_pVersionReader;
    QTranslator* m_pTranslator;
    int m_iVersionTimeoutMs;
    // The own addresses last read, by net_iface device name.
    QHash<QString, QString> m_ownAddresses;
};

} // namespace tdmip
