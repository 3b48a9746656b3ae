#pragma once

#include "arrayshandler.h"
#include "dbentity.h"
#include "kernel_global.h"
#include "protocoltype.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class Adapter;
class AsciiZ;
class DevPrm;
class Device;
class EngineBroker;
class NodeAttr;
class Param;
class ParamCore;
class QTimer;
class WriteItem;
class SelectedDeviceItem;

// The devices of one connection with their read and write queries, the scheduler block and the
// system device. One per engine; devices are its QObject children.
class VEXO_KERNEL_EXPORT DeviceDb : public QObject
{
    Q_OBJECT
public:
    // Parameter codes are below this limit (PARAM_MAX_COUNT in the messages).
    static const int PARAM_MAX_COUNT = 40960;

    enum SchedulerMode { SchedulerEnabled = 0, SchedulerPreblocked = 1, SchedulerBlocked = 2 };

    explicit DeviceDb(NodeAttr* node, QObject* parent = nullptr);
    ~DeviceDb() override;

    NodeAttr* nodeAttr() const { return m_pNode; }

    // --- creating and naming devices
    static bool makeUpDeviceName(QString& out, const QString& className, int tag, int baseTag);
    Device* createEmptyDevice(const QString& className, int tag, int baseTag, int devCode);
    Device* addDevice(const QString& className, int tag, int baseTag, int devCode, Vexo::ProtocolType type,
                      const QString& iface);

    // --- finding devices
    Device* findDevice(const QString& devName) const;
    Device* findDevice(const QString& className, int tag, int baseTag) const;
    int findDevices(const QString& className, int tag, int baseTag, QList<Device*>& out) const;
    Device* getDevice(Adapter* adapter);

    const QList<Device*>& deviceList() const { return m_lsDevices; }
    const QMap<QString, Device*>& deviceMap() const { return m_mapDevices; }
    int deviceCount() const { return m_lsDevices.size(); }
    // Null outside the list; does not populate.
    Device* deviceAt(int index) const;
    int generation() const { return m_iGeneration; }

    // --- finding parameters
    int completeAgent(Adapter* adapter, const QString& paramName, int tag, void* customData);
    Param* getParam(const QString& devName, const QString& paramName);
    Param* getParam(const QString& className, int tag, int baseTag, const QString& ownerType, int ownerNumber,
                    const QString& paramName, const QString& classInterface);
    Param* getParam(Adapter* adapter, int paramIndex);
    const ParamCore* getParamCore(const QString& devName, const QString& paramName);
    const ParamCore* getParamCore(Adapter* adapter, int paramIndex);
    Adapter* findAdapterByReliableDeviceIndex(EngineBroker* broker, int deviceIndex);
    Adapter* findAdapterByUnreliableAdapterIndex(EngineBroker* broker, int& index, const QString& devName);

    // --- removing devices
    void removeDevice(const QString& devName);
    void removeDevPrmReference(Device* device);
    void removeDeviceFromContainers(Device* device);
    void clearDevices();

    // --- OID reference map (SNMP)
    // Files a record under the OID, replacing (and freeing) an earlier one.
    void addDevPrmReference(const QString& oid, Device* device, Param* param);
    const QMap<QString, DevPrm*>& referenceMap() const { return m_mapReferences; }
    // OID to {device, parameter}; owned records. Read freely, file through addDevPrmReference.
    QMap<QString, DevPrm*> m_mapReferences;

    // --- device selection
    void clearSelectedDeviceList();
    void addSelectedDevice(const AsciiZ& devName, int devCode);
    void workUpSelectedDeviceList(Vexo::ProtocolType type, const QString& iface);
    void selectFromHostDb(SelectedDeviceItem* filter);
    const QVector<SelectedDeviceItem*>& selectedDeviceList() const { return m_vSelectedDevices; }

    // --- codes
    Device* setDeviceCode(const QString& devName, int code);
    Device* getDeviceByCode(int code);
    // The smallest non-zero code whose slot no device holds; -1 when every slot is taken.
    int freeDeviceCode() const;
    Param* setParamCode(int devCode, const QString& paramName, int paramCode);
    QPair<Device*, Param*> getParamByCode(int devCode, int paramCode);

    // --- values from the protocols
    Param* setParamValue(int devCode, int paramCode, quint32 value);
    Param* setParamStringValue(int devCode, int paramCode, const QByteArray& hexText);
    Param* setParamStatValue(int devCode, int paramCode, quint32 value, quint32 sum, quint32 sumOfSquares,
                             int count, quint32 min, quint32 max);
    Param* sendVirtualParamValue(int deviceIndex, int paramIndex);

    // --- notices from the protocols
    Param* notifyParam(int devCode, int paramCode, DbEntity::NotifyMessage msg);
    Device* notifyDevice(int devCode, DbEntity::NotifyMessage msg);
    void notifyFileTransfer(const QString& fileName, qint64 size);
    // A file write the protocol dropped when it came to send it (plain file name): no notice of
    // it will come.
    void fileWriteDropped(const QString& fileName);
    // Receipts of the files this connection's protocol received whole, by plain file name. Two
    // connections may receive files of one name into the one files folder: a terminal that
    // asked for a file takes only the one its own connection received after it asked.
    void noteReceivedFile(const QString& name, const QString& path);
    quint64 receivedFilesSerial() const { return m_iReceiptSerial; }
    // The path of the file of that name received after the given serial and unchanged since;
    // empty when there is none.
    QString receivedFileSince(const QString& name, quint64 serial) const;
    // Bytes of files this connection's protocol has taken so far, counted as they arrive (only a
    // file's own bytes, not the frames around or between them). A terminal waiting for a file
    // tells a slow transfer from a stuck one by whether this moves.
    void addFileBytesReceived(qint64 bytes)
    {
        if (bytes > 0)
            m_iFileBytesReceived += quint64(bytes);
    }
    quint64 fileBytesReceived() const { return m_iFileBytesReceived; }
    bool setDeviceStateByName(const QString& devName, DbEntity::State state);
    bool resetDevice(int devCode);
    bool resetDevicesByInterface(const QString& iface);
    void resetAllDevices();

    // --- watchdog counter
    void clearServerAbsentTime() { m_iServerAbsentTime = 0; }
    int checkLimitForServerAbsentTime(int tickMs);
    int serverAbsentLimit() const { return m_iServerAbsentLimit; }
    void setServerAbsentLimit(int ms) { m_iServerAbsentLimit = ms; }

    // --- read and write queries
    bool readQuery(const QString& devName, const QString& paramName, int count, bool force = false);
    bool readQuery(Adapter* adapter, int paramIndex, int count, bool force = false);
    bool writeQuery(const QString& devName, const QString& paramName, quint32 value, bool force = false);
    bool writeQuery(Adapter* adapter, int paramIndex, quint32 value, bool force = false);
    bool writeQuery(const QString& devName, const QString& paramName, const QByteArray& value,
                    const QString& text, bool force = false);
    bool writeQuery(Adapter* adapter, int paramIndex, const QByteArray& value, const QString& text,
                    bool force = false);
    bool writeQuery(const QString& devName, const QString& paramName, const QString& value,
                    bool force = false);
    bool writeQuery(Adapter* adapter, int paramIndex, const QString& value, bool force = false);

    void appendDeviceToReadQueryDeviceList(Device* device);
    void appendDeviceToReadQueryVirtualDeviceList(Device* device);

    // The scheduler's queues (drained by the engine's tick).
    ArraysHandler<Device>& readQueryDeviceList() { return m_readQueryDevices; }
    ArraysHandler<Device>& readQueryVirtualDeviceList() { return m_readQueryVirtualDevices; }
    ArraysHandler<Device>& writeQueryDeviceList() { return m_writeQueryDevices; }
    // Empties the three queues together with what belongs to them: every device's queued flags,
    // read lists and pending write items, and every parameter's outstanding reads.
    void clearQueryLists();
    // "DEVICE.param" of every write still waiting in the queues, in queue order.
    QStringList queuedWriteNames() const;

    // --- text to inner form
    static void presentationStringToAsciizInsideForm(const QString& text, QByteArray& out);
    static bool presentationStringToByteArrayInsideForm(const QString& text, QByteArray& out);
    static bool presentationStringToUIntInsideForm(const QString& text, quint32& out);
    static bool presentationStringToIntInsideForm(const QString& text, quint32& out);
    static bool presentationStringToFloatInsideForm(const QString& text, quint32& out);

    // --- auto-read tickets
    int getTicketId(const QString& devName);
    bool setTicket(const QString& devName, const QString& paramName, int& ticketId, int period);
    bool deleteTicket(const QString& devName, const QString& paramName, int& ticketId);

    // --- scheduler mode
    int getSchedulerMode() const { return m_iSchedulerMode; }
    void blockByLastReadQuery(int terminalId, int seconds);
    bool resetScheduleBlock(int terminalId);
    void setSchedulerEnabled(bool enable, const QString& reason);
    Param* lastReadQuery() const { return m_pLastReadQuery; }
    int blockingTerminal() const { return m_iBlockingTerminal; }
    // The block's one-shot timeout; its interval is seconds x the unit (1000 ms unless set).
    QTimer* blockTimer() const { return m_pBlockTimer; }
    void setBlockTimeoutUnit(int ms) { m_iBlockTimeoutUnitMs = ms; }

    // --- system device
    void createServiceDevice();
    // 0: invalid or no effect, 1: a device was created, 2: a device was removed.
    int systemDeviceMessageParsing(const QByteArray& message);

public slots:
    void slotBlockTimeout();

signals:
    void signalDeviceAppended(QString sClassName, int iTag, int iBaseTag);
    void signalAboutToDeviceDelete(QString sDevName);
    void signalDeviceDelete(QString sDevName);
    void signalSelectedDeviceListUpdated();
    void signalNotifyFileTransfer(QString sFileName, qint64 iFileSize);
    void signalFileWriteDropped(QString sFileName);
    void signalError(int iDevCode, int iPrmCode, DbEntity::NotifyMessage msgCode);

private:
    struct Code0 {
        Device* slot[256];
    };

    bool populated(Device* device);
    bool resolve(const QString& devName, const QString& paramName, Device*& device, Param*& param);
    bool resolve(Adapter* adapter, int paramIndex, Device*& device, Param*& param);
    // Where a read or write query goes: empty while the scheduler holds queries back (unless
    // forced) or when the device or the parameter is unknown.
    struct QueryTarget {
        Device* device = nullptr;
        Param* param = nullptr;
        explicit operator bool() const { return param != nullptr; }
    };
    bool takesQueries(bool force) const { return force || m_iSchedulerMode == SchedulerEnabled; }
    QueryTarget queryTarget(bool force, const QString& devName, const QString& paramName);
    QueryTarget queryTarget(bool force, Adapter* adapter, int paramIndex);
    // Each queues the query when the target is not empty and says whether it did.
    bool queueRead(const QueryTarget& t, int count);
    bool queueWrite(const QueryTarget& t, quint32 value);
    bool queueWrite(const QueryTarget& t, const QByteArray& value, const QString& text);
    bool queueWrite(const QueryTarget& t, const QString& value);
    void queueWrite(Device* device, WriteItem* item);
    bool detachDevice(Device* device, const QString& devName);
    void forgetLastReadQuery(Device* device);
    void clearBlockFlags();
    void dropReferencesOf(Device* device);
    void debugLine(int group, const QString& text);
    void errorLine(const QString& text);
    // True while a new device still fits the bound; above it the host is named once.
    bool roomForDevice(int count);
    int systemGroup();
    int schedulerGroup();

    ArraysHandler<Device> m_readQueryDevices;
    ArraysHandler<Device> m_readQueryVirtualDevices;
    ArraysHandler<Device> m_writeQueryDevices;
    QMap<QString, Device*> m_mapDevices;
    QList<Device*> m_lsDevices;
    QVector<SelectedDeviceItem*> m_vSelectedDevices;
    NodeAttr* m_pNode;
    int m_iGeneration;
    Param* m_pLastReadQuery;
    QList<Param*> m_lsBlockedParams; // flagged parameters: the ones whose reads actually go out
    int m_iSchedulerGroup;
    int m_iBlockingTerminal;
    QTimer* m_pBlockTimer;
    int m_iBlockTimeoutUnitMs;
    int m_iSchedulerMode;
    int m_iServerAbsentTime;
    int m_iServerAbsentLimit;
    Code0* m_codeTable[256];
    int m_iSystemGroup;
    // Code-table slots (low 16 bits of the code) and OIDs filed per device, so removal is cheap.
    QMultiHash<Device*, int> m_deviceSlots;
    QHash<Device*, QStringList> m_deviceOids;
    int m_iTrackedReferences;
    bool m_bDeviceBoundSaid = false;
    struct Receipt {
        quint64 serial = 0;
        QString path;
        qint64 size = -1;
        qint64 modifiedMs = 0;
    };
    QHash<QString, Receipt> m_receipts;
    quint64 m_iReceiptSerial = 0;
    quint64 m_iFileBytesReceived = 0;
};
