#pragma once

#include "asciiz.h"
#include "iprotocol.h"
#include "snmplistener_getresponse.h"
#include "snmplistener_trapv1.h"
#include "snmplistener_trapv2.h"
#include "zsnmpanalysis.h"
#include "zsnmpsynthesis.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

class DeviceClass;
class DeviceDb;
class QHostAddress;
class QTimer;

namespace snmp
{

class SnmpTrapPort;

// SNMPv2c over UDP: batched Get and Set requests, answers stored by OID, device discovery by the
// class OIDs of the class database, and SNMPv2 traps. One clone per connection; the clones of a
// process share one trap socket per trap port.
class Vexoproto_snmp_plugin : public QObject, public IProtocol
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_IPROTOCOL_IID)
    Q_INTERFACES(IProtocol)
public:
    static const int kDefaultReadBatch = 5;
    static const int kDefaultWriteBatch = 3;
    static const unsigned short kDefaultTrapPort = 3030;
    // A discovery request without an answer is sent once more after this long, then given up.
    static const int kDefaultDiscoveryTimeoutMs = 2000;
    static const int kDiscoveryRetries = 1;
    static const int kDiscoveryRequestId = 0;

    explicit Vexoproto_snmp_plugin(QObject* parent = nullptr);
    ~Vexoproto_snmp_plugin() override;

    // --- IProtocol
    void assignCustomVars(const QMap<QString, QString>& vars) override;
    void init() override;
    IProtocol* cloneProtocol(QObject* parent) override;
    bool selectDeviceQuery(QVector<SelectedDeviceItem*>& items) override;
    bool serverStopQuery() override;
    void parse(const char* data, int length) override;
    bool getWorkUpResult(ResultList& list) override;
    bool canReadDevice(Device* device) override;
    bool canReadParam(Device* device, Param* param) override;
    bool canWriteDevice(Device* device) override;
    bool canWriteParam(Device* device, Param* param) override;

    // --- queries
    bool readParamQuery();
    bool writeParamQuery();
    bool addQueryToResultItem(const AsciiZ& message, const QString& label);

    // --- answers and traps (called by the listeners)
    bool getDevPrmIndexes(const char* oid, int length, int& deviceCode, int& paramCode) const;
    void storeValue(const char* name, int length, quint32 value);
    void storeBytes(const char* name, int length, const char* bytes, int count);
    void storeNull(const char* name, int length);
    void answerError(int requestId, int status, int index);
    // Whether a request with this id waits for a binding of that OID; a binding taken stops the
    // wait. False, with a debug line, for a late, repeated or unasked binding.
    bool takeAnswer(int requestId, const char* name, int length);
    bool awaitsRequest(int requestId) const { return m_waitingIds.value(requestId) > 0; }
    bool isDebugParsing() const;
    int parsingGroup() const { return m_iGroupParsing; }

    // --- traps
    void setSnmpTrapPort(unsigned short port);
    unsigned short snmpTrapPort() const { return m_iTrapPort; }
    // Whether a trap from this address belongs to this connection: its host, while connected.
    bool acceptsTrapFrom(const QHostAddress& sender) const;
    // One trap datagram that the shared socket has checked already.
    void parseTrap(const char* data, int length, const QString& origin);

    // --- discovery
    void queryDeviceItem();
    bool selectDeviceClass(QString& oid, bool& getNext);
    bool fitToMask(const QString& className, int tag, int baseTag) const;
    void selectDeviceResponse(const QString& name);
    // A binding of an answer with the discovery request id; hasValue false for NULL-like values.
    void discoveryBinding(const char* name, int length, bool hasValue);
    Q_INVOKABLE bool isDiscoveryRunning() const { return !m_pCurrentClass.isNull(); }

    Q_INVOKABLE void setDiscoveryTimeout(int ms);
    Q_INVOKABLE int discoveryTimeout() const { return m_iDiscoveryTimeoutMs; }

public slots:
    // The outstanding discovery request got no answer in time.
    void slotDiscoveryTimeout();

private:
    DeviceDb* deviceDb() const;
    void debugLine(int group, const QString& text) const;
    void warningLine(const QString& text) const;
    void errorLine(const QString& text) const;
    // A dump of an outgoing message for the debug log, its community blanked out.
    QString dumpRequest(const AsciiZ& message) const;
    void reportRefusedOid(const QString& oid);
    void attachTrapPort();
    void endDiscovery();
    bool sendDiscoveryRequest();
    // Whether an answered name fits the outstanding discovery request (a late copy of an earlier
    // answer does not).
    bool fitsDiscoveryRequest(const QString& name, bool hasValue) const;
    static bool takeBatchSize(const QString& text, int& out);

    int m_iGroupParsing;
    int m_iGroupQueries;
    ResultList* m_pResultList;

    ZSnmpAnalysis m_analysis;
    SnmpListener_GetResponse m_getResponse;
    ZSnmpSynthesis m_synthesis;
    int m_iReadBatch;
    int m_iWriteBatch;

    // Discovery.
    QList<SelectedDeviceItem> m_selection;
    int m_iClassIndex;
    QString m_sWalkOid;
    QString m_sLastOid;
    QPointer<DeviceClass> m_pCurrentClass;
    QString m_sRequestOid;
    bool m_bRequestNext;
    bool m_bAwaitingAnswer;
    int m_iRetries;
    AsciiZ m_azDiscoveryRequest;
    QTimer* m_pDiscoveryTimer;
    int m_iDiscoveryTimeoutMs;

    // Traps.
    ZSnmpAnalysis m_trapAnalysis;
    SnmpListener_TrapV1 m_trapV1;
    SnmpListener_TrapV2 m_trapV2;
    unsigned short m_iTrapPort;
    bool m_bTrapPortAttached;

    QString m_sOrigin;
    QSet<QString> m_reportedOids;

    // The OIDs that queued requests asked, by request id, until their answer came; and how many
    // OIDs wait under each id. Ids repeat (one per batch size), so one wait stands for the
    // latest request that asked the same OID under the same id.
    QSet<QPair<int, QByteArray>> m_waiting;
    QHash<int, int> m_waitingIds;
    void awaitAnswers(int requestId, const QVector<QByteArray>& oids);
};

} // namespace snmp
