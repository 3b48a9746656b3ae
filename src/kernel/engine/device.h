#pragma once

#include "kernel_global.h"
#include "arrayshandler.h"
#include "dbentity.h"
#include "protocoltype.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

class Adapter;
class DeviceDb;
class Param;
class ParamCore;
class WriteItem;

// One device instance of one connection and its parameters, built from its device class on
// first use. A QObject child of its device database; owns its parameters.
class VEXO_KERNEL_EXPORT Device : public DbEntity
{
    Q_OBJECT
public:
    Device(int deviceIndex, int generation, QObject* parent);
    ~Device() override;

    // Builds the parameters from the device class; true when the class was found and
    // post-processing reported no problem.
    bool populateDevice();
    bool devicePostProcessing();

    // A terminal's handle on this device; it belongs to parent.
    Adapter* createAdapter(QObject* parent);

    void appendParamToReadQueryParamList(Param* param, int count);
    void appendParamToReadQueryVirtualParamList(Param* param, int count);
    void appendWriteItem(WriteItem* item);

    // Next auto-read ticket id for the whole process: 0 ... 999999, then 0 again.
    static int getTicketId();

    // Files a parameter under a parameter code (device database only).
    void setExtParams(int code, Param* param);

    // Keeps m_vAutoReadParams current; Param calls it when its ticket list changes.
    void paramTicketsChanged(Param* param);

    void sendParamHasReadSignal(Param* param);
    void sendAboutToParamWriteSignal(Param* param);
    void sendNotifyMessageSignal(Param* param, DbEntity::NotifyMessage msg);

    // Lookups; null for names and indexes that hold nothing.
    Param* getParam(int index) const;
    Param* getParam(const QString& name) const;
    Param* getParamByCode(int code) const;
    int paramCount() const { return int(m_listParams.size()); }
    bool isPopulated() const { return m_bPopulated; }
    const QString& className() const { return m_sClassName; }
    int deviceIndex() const { return m_iDeviceIndex; }
    int generation() const { return m_iGeneration; }
    DeviceDb* deviceDb() const;

    ArraysHandler<Param> m_readList;        // parameters to read
    ArraysHandler<Param> m_virtualReadList; // virtual parameters to read
    QList<WriteItem*>* m_pWriteItems;       // owned; null while nothing is queued

    QString m_sClassInterface; // the device class's interface name
    QString m_sClassName;
    QString m_sPortType;  // JSON-based protocol: type of the port the device sits on
    int m_iOwnerNumber;   // JSON-based protocol: number of the device owning that port
    QString m_sOwnerType; // JSON-based protocol: type of that device
    QMap<QString, Param*> m_mapParams;
    QList<Param*> m_listParams;        // creation order = index in device
    QVector<Param*> m_vAutoReadParams; // parameters holding a ticket, in index order
    // What an arriving value touches, together.
    QList<Param*> m_listParamsByCode;  // by parameter code; gaps hold null
    int m_iDeviceIndex;   // position in the device database's list
    int m_iGeneration;    // device-list generation at which the index was confirmed
    bool m_bQueuedForRead;
    bool m_bQueuedForVirtualRead;
    bool m_bPopulated;
    Vexo::ProtocolType m_protocolType;
    QString m_sInterface; // SNMP: OID suffix; JSON-based: port type

    static int m_iTicketId;

public slots:
    void slotSetAutoreadPeriod(int iAgentIndex, int& iTicketId, int iPeriodSec);
    void slotDeleteTickets(int& iTicketId);

signals:
    void signalParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void signalAboutToParamWrite(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void signalNotifyMessage(int iParamIndex, int iDeviceIndex, int iEngineIndex,
                             DbEntity::NotifyMessage msgCode);

private:
    void evaluateVirtualDependents(Param* param);
};
