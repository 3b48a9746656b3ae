#include "vexoproto_snmp_plugin.h"

#include "abstractlog.h"
#include "device.h"
#include "devicedb.h"
#include "devprm.h"
#include "engine.h"
#include "nodeattr.h"
#include "param.h"
#include "protocoldataunit.h"
#include "share.h"
#include "snmptrapport.h"
#include "utils.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QTimer>

#include <climits>
#include <cstring>

namespace snmp
{

namespace
{
const QString kReadCommunity = QStringLiteral("read community");
const QString kWriteCommunity = QStringLiteral("write community");
const QString kReadBatch = QStringLiteral("values per r-query");
const QString kWriteBatch = QStringLiteral("values per w-query");
const QString kTrapPort = QStringLiteral("SNMP trap port");
const char kDefaultReadCommunity[] = "dravek";
const char kDefaultWriteCommunity[] = "momulse";
// Community values are secrets: the log only says that one was set.
const char kHidden[] = "********";

AsciiZ latin1(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    AsciiZ out;
    out.append(bytes.constData(), int(bytes.size()));
    return out;
}

// Offset and length of the community's octets in a message of ours; false when the message
// does not have the form SEQUENCE { INTEGER, OCTET STRING, ... }.
bool communityRange(const unsigned char* p, int n, int& from, int& count)
{
    auto length = [&](int& pos, int& out) {
        if (pos >= n)
            return false;
        const unsigned char first = p[pos++];
        if (first < 0x80) {
            out = first;
            return true;
        }
        int octets = first & 0x7F;
        if (octets < 1 || octets > 4 || octets > n - pos)
            return false;
        unsigned int value = 0;
        while (octets-- > 0)
            value = (value << 8) | p[pos++];
        if (value > unsigned(n))
            return false;
        out = int(value);
        return true;
    };
    int pos = 0;
    int size = 0;
    if (n < 2 || p[pos++] != 0x30 || !length(pos, size))
        return false;
    if (pos >= n || p[pos++] != 0x02 || !length(pos, size) || size > n - pos)
        return false;
    pos += size;
    if (pos >= n || p[pos++] != 0x04 || !length(pos, size) || size > n - pos)
        return false;
    from = pos;
    count = size;
    return true;
}

const char* errorStatusName(int status)
{
    static const char* const names[] = {"noError",
                                        "tooBig",
                                        "noSuchName",
                                        "badValue",
                                        "readOnly",
                                        "genErr",
                                        "noAccess",
                                        "wrongType",
                                        "wrongLength",
                                        "wrongEncoding",
                                        "wrongValue",
                                        "noCreation",
                                        "inconsistentValue",
                                        "resourceUnavailable",
                                        "commitFailed",
                                        "undoFailed",
                                        "authorizationError",
                                        "notWritable",
                                        "inconsistentName"};
    if (status < 0 || status >= int(sizeof(names) / sizeof(names[0])))
        return "unknown";
    return names[status];
}
} // namespace

Vexoproto_snmp_plugin::Vexoproto_snmp_plugin(QObject* parent)
    : QObject(parent), m_iGroupParsing(-1), m_iGroupQueries(-1), m_pResultList(nullptr), m_getResponse(this),
      m_iReadBatch(kDefaultReadBatch), m_iWriteBatch(kDefaultWriteBatch), m_iClassIndex(0),
      m_bRequestNext(false), m_bAwaitingAnswer(false), m_iRetries(0), m_pDiscoveryTimer(new QTimer(this)),
      m_iDiscoveryTimeoutMs(kDefaultDiscoveryTimeoutMs), m_trapV1(this), m_trapV2(this),
      m_iTrapPort(kDefaultTrapPort), m_bTrapPortAttached(false)
{
    m_pObject = this;
    m_sName = tr("snmp");
    m_iPort = 161;
    m_iSocketType = 1;

    m_analysis.setListener(&m_getResponse);
    m_trapAnalysis.setListener(&m_trapV1);
    m_trapAnalysis.setListener(&m_trapV2);
    if (share::pLog) {
        m_iGroupParsing = share::pLog->getGroupIndex(QStringLiteral("Protocol SNMP: parsing"));
        m_iGroupQueries = share::pLog->getGroupIndex(QStringLiteral("Protocol SNMP: queries"));
    }
    m_pDiscoveryTimer->setSingleShot(true);
    connect(m_pDiscoveryTimer, &QTimer::timeout, this, &Vexoproto_snmp_plugin::slotDiscoveryTimeout);
    init();
}

Vexoproto_snmp_plugin::~Vexoproto_snmp_plugin()
{
    if (m_bTrapPortAttached)
        SnmpTrapPort::detach(m_iTrapPort, this);
}

// ---------------------------------------------------------------------------------------------
// helpers

DeviceDb* Vexoproto_snmp_plugin::deviceDb() const
{
    return m_pPdu ? m_pPdu->m_pDeviceDb : nullptr;
}

bool Vexoproto_snmp_plugin::isDebugParsing() const
{
    return share::pLog && share::pLog->isDebugMode(m_iGroupParsing);
}

void Vexoproto_snmp_plugin::debugLine(int group, const QString& text) const
{
    if (share::pLog && share::pLog->isDebugMode(group))
        share::pLog->addDebugMessage(group, text);
}

void Vexoproto_snmp_plugin::warningLine(const QString& text) const
{
    if (share::pLog)
        share::pLog->addWarning(text);
}

void Vexoproto_snmp_plugin::errorLine(const QString& text) const
{
    if (share::pLog)
        share::pLog->addError(text);
}

QString Vexoproto_snmp_plugin::dumpRequest(const AsciiZ& message) const
{
    QByteArray copy(message.data(), message.length());
    int from = 0;
    int count = 0;
    if (communityRange(reinterpret_cast<const unsigned char*>(copy.constData()), int(copy.size()), from,
                       count))
        memset(copy.data() + from, '*', size_t(count));
    AsciiZ* dump = utils::pcharToAsciiZ(copy.constData(), int(copy.size()), false, 100);
    const QString text = QString::fromLatin1(dump->data(), dump->length());
    delete dump;
    return text;
}

void Vexoproto_snmp_plugin::reportRefusedOid(const QString& oid)
{
    // Once per OID: auto-reads would repeat it every second.
    if (m_reportedOids.contains(oid))
        return;
    m_reportedOids.insert(oid);
    errorLine(tr("[Vexoproto_snmp_plugin] OID '%1' can't be encoded: %2")
                  .arg(oid, QString::fromLatin1(m_synthesis.getLastError().data())));
}

bool Vexoproto_snmp_plugin::takeBatchSize(const QString& text, int& out)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    // A batch of 0 would never fill, and its request id would be the discovery id.
    if (!ok || value == 0 || value > uint(INT_MAX))
        return false;
    out = int(value);
    return true;
}

// ---------------------------------------------------------------------------------------------
// IProtocol

void Vexoproto_snmp_plugin::init()
{
    m_customVars.insert(kReadCommunity, QString::fromLatin1(kDefaultReadCommunity));
    m_customVars.insert(kWriteCommunity, QString::fromLatin1(kDefaultWriteCommunity));
    m_customVars.insert(kReadBatch, QString::number(kDefaultReadBatch));
    m_customVars.insert(kWriteBatch, QString::number(kDefaultWriteBatch));
    m_customVars.insert(kTrapPort, QString::number(kDefaultTrapPort));
    // A discovery of the former connection must not go on into the next one, nor its requests
    // wait on: the engine drops what it had queued.
    endDiscovery();
    m_waiting.clear();
    m_waitingIds.clear();
}

void Vexoproto_snmp_plugin::assignCustomVars(const QMap<QString, QString>& vars)
{
    for (auto it = vars.constBegin(); it != vars.constEnd(); ++it) {
        const QString& key = it.key();
        const QString& value = it.value();
        // A community is a password: any character beyond printable ASCII would go as "?".
        if ((key == kReadCommunity || key == kWriteCommunity) && utils::firstNonPrintableAscii(value) >= 0) {
            errorLine(tr("The %1 holds characters other than printable ASCII; it is not used").arg(key));
            continue;
        }
        if (key == kReadCommunity) {
            m_synthesis.setReadCommunity(value.toLatin1().constData());
            if (share::pLog)
                share::pLog->addMessage(tr("read community: %1").arg(QLatin1String(kHidden)));
        } else if (key == kWriteCommunity) {
            m_synthesis.setWriteCommunity(value.toLatin1().constData());
            if (share::pLog)
                share::pLog->addMessage(tr("write community: %1").arg(QLatin1String(kHidden)));
        } else if (key == kReadBatch) {
            if (!takeBatchSize(value, m_iReadBatch)) {
                m_iReadBatch = kDefaultReadBatch;
                m_customVars.insert(kReadBatch, QString::number(kDefaultReadBatch));
                errorLine(tr("VarBindsList max size value for read-queries is invalid. Will be using the "
                             "default value %1")
                              .arg(kDefaultReadBatch));
            }
        } else if (key == kWriteBatch) {
            if (!takeBatchSize(value, m_iWriteBatch)) {
                m_iWriteBatch = kDefaultWriteBatch;
                m_customVars.insert(kWriteBatch, QString::number(kDefaultWriteBatch));
                errorLine(tr("VarBindsList max size value for write-queries is invalid. Will be using the "
                             "default value %1")
                              .arg(kDefaultWriteBatch));
            }
        } else if (key == kTrapPort) {
            bool ok = false;
            const uint port = value.toUInt(&ok, 10);
            if (ok && port <= 0xFFFF) {
                setSnmpTrapPort((unsigned short)port);
            } else {
                setSnmpTrapPort(kDefaultTrapPort);
                m_customVars.insert(kTrapPort, QString::number(kDefaultTrapPort));
                errorLine(tr("SNMP trap port value is invalid. Will be using the default value %1")
                              .arg(kDefaultTrapPort));
            }
        }
    }
    if (DeviceDb* db = deviceDb()) {
        if (NodeAttr* node = db->nodeAttr())
            m_sOrigin = QStringLiteral("answer from %1:%2").arg(node->url()).arg(node->port());
        m_analysis.setOrigin(m_sOrigin);
    }
    attachTrapPort();
}

IProtocol* Vexoproto_snmp_plugin::cloneProtocol(QObject* parent)
{
    return new Vexoproto_snmp_plugin(parent);
}

bool Vexoproto_snmp_plugin::serverStopQuery()
{
    errorLine(tr("[SNMP::serverStopQuery()] Unsupported query to stop server"));
    return false;
}

void Vexoproto_snmp_plugin::parse(const char* data, int length)
{
    m_analysis.parse(data, length);
}

bool Vexoproto_snmp_plugin::getWorkUpResult(ResultList& list)
{
    m_pResultList = &list;
    readParamQuery();
    writeParamQuery();
    return true;
}

bool Vexoproto_snmp_plugin::canReadDevice(Device*)
{
    return true;
}

bool Vexoproto_snmp_plugin::canReadParam(Device*, Param*)
{
    return true;
}

bool Vexoproto_snmp_plugin::canWriteDevice(Device*)
{
    return true;
}

bool Vexoproto_snmp_plugin::canWriteParam(Device*, Param*)
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// queries

bool Vexoproto_snmp_plugin::addQueryToResultItem(const AsciiZ& message, const QString& label)
{
    if (!m_pResultList || message.length() <= 0)
        return false;
    if (share::pLog && share::pLog->isDebugMode(m_iGroupQueries))
        share::pLog->addDebugMessage(m_iGroupQueries,
                                     QStringLiteral("%1: %2").arg(label, dumpRequest(message)));
    char* bytes = new char[size_t(message.length())];
    memcpy(bytes, message.data(), size_t(message.length()));
    m_pResultList->append(new ResultItem(bytes, message.length()));
    return true;
}

void Vexoproto_snmp_plugin::awaitAnswers(int requestId, const QVector<QByteArray>& oids)
{
    for (const QByteArray& oid : oids) {
        if (!m_waiting.contains(qMakePair(requestId, oid))) {
            m_waiting.insert(qMakePair(requestId, oid));
            ++m_waitingIds[requestId];
        }
    }
}

bool Vexoproto_snmp_plugin::readParamQuery()
{
    if (!m_pPdu)
        return true;
    const QString label = QStringLiteral("Read param query string");
    const int batch = m_iReadBatch;
    AsciiZ bindings;
    AsciiZ message;
    QVector<QByteArray> asked;
    int pending = 0;
    for (auto it = m_pPdu->m_readQueryMap.constBegin(); it != m_pPdu->m_readQueryMap.constEnd(); ++it) {
        const LsParams* params = it.value();
        if (!params)
            continue;
        for (Param* p : *params) {
            if (!p || p->oid.isEmpty())
                continue;
            const AsciiZ oid = latin1(p->oid);
            if (batch == 1) {
                message.clear();
                if (!m_synthesis.queryGetRequest(1, oid, message, false))
                    reportRefusedOid(p->oid);
                else if (addQueryToResultItem(message, label))
                    awaitAnswers(1, {p->oid.toLatin1()});
                continue;
            }
            if (m_synthesis.addVarBind_NullValue(oid, bindings))
                asked << p->oid.toLatin1();
            else
                reportRefusedOid(p->oid);
            if (++pending == batch) {
                message.clear();
                if (bindings.length() > 0 &&
                    m_synthesis.queryMultiGetRequest(batch, bindings, message, false) &&
                    addQueryToResultItem(message, label))
                    awaitAnswers(batch, asked);
                bindings.clear();
                asked.clear();
                pending = 0;
            }
        }
    }
    if (pending > 0 && bindings.length() > 0) {
        message.clear();
        if (m_synthesis.queryMultiGetRequest(batch, bindings, message, false) &&
            addQueryToResultItem(message, label))
            awaitAnswers(batch, asked);
    }
    m_pPdu->clearReadQueryMap();
    return true;
}

bool Vexoproto_snmp_plugin::writeParamQuery()
{
    if (!m_pPdu)
        return true;
    const QString label = QStringLiteral("Write param query string");
    const int batch = m_iWriteBatch;
    AsciiZ bindings;
    AsciiZ message;
    QVector<QByteArray> asked;
    int pending = 0;
    for (auto it = m_pPdu->m_writeQueryMap.constBegin(); it != m_pPdu->m_writeQueryMap.constEnd(); ++it) {
        const LsParamsToWrite* items = it.value();
        if (!items)
            continue;
        for (WriteItem* w : *items) {
            Param* p = w ? w->m_pParam : nullptr;
            if (!p || p->oid.isEmpty())
                continue;
            const AsciiZ oid = latin1(p->oid);
            AsciiZ binding;
            bool encoded = false;
            switch (p->type) {
            case Vexo::ASCIIZ: {
                AsciiZ text;
                text.append(w->m_baBytes.constData(),
                            int(qstrnlen(w->m_baBytes.constData(), w->m_baBytes.size())));
                encoded = m_synthesis.addVarBind_StrValue(oid, text, binding);
                break;
            }
            case Vexo::UINT:
            case Vexo::INT:
            case Vexo::FLOAT:
                encoded = m_synthesis.addVarBind_IntValue(oid, int(quint32(w->m_ulValue)), binding,
                                                          Asn1BlockCode(p->snmpType));
                break;
            case Vexo::BYTE_ARRAY:
                errorLine(tr("BYTE_ARRAY-type is not supported by SNMP"));
                continue;
            case Vexo::FILE:
                errorLine(tr("FILE-type is not supported by SNMP"));
                continue;
            default:
                continue;
            }
            if (!encoded)
                reportRefusedOid(p->oid);
            if (batch == 1) {
                message.clear();
                if (encoded && m_synthesis.queryMultiSetRequest(1, binding, message) &&
                    addQueryToResultItem(message, label))
                    awaitAnswers(1, {p->oid.toLatin1()});
                continue;
            }
            bindings.append(binding);
            if (encoded)
                asked << p->oid.toLatin1();
            if (++pending == batch) {
                message.clear();
                if (bindings.length() > 0 && m_synthesis.queryMultiSetRequest(batch, bindings, message) &&
                    addQueryToResultItem(message, label))
                    awaitAnswers(batch, asked);
                bindings.clear();
                asked.clear();
                pending = 0;
            }
        }
    }
    if (pending > 0 && bindings.length() > 0) {
        message.clear();
        if (m_synthesis.queryMultiSetRequest(batch, bindings, message) &&
            addQueryToResultItem(message, label))
            awaitAnswers(batch, asked);
    }
    m_pPdu->clearWriteQueryMap();
    return true;
}

// ---------------------------------------------------------------------------------------------
// answers

bool Vexoproto_snmp_plugin::getDevPrmIndexes(const char* oid, int length, int& deviceCode,
                                             int& paramCode) const
{
    DeviceDb* db = deviceDb();
    if (!db || !oid || length <= 0)
        return false;
    const DevPrm* dp = db->referenceMap().value(QString::fromLatin1(oid, length), nullptr);
    if (!dp || !dp->m_pDevice || !dp->m_pParam)
        return false;
    deviceCode = dp->m_pDevice->m_iCode;
    paramCode = dp->m_pParam->m_iCode;
    return deviceCode >= 0 && paramCode >= 0;
}

void Vexoproto_snmp_plugin::storeValue(const char* name, int length, quint32 value)
{
    int device = -1;
    int param = -1;
    if (getDevPrmIndexes(name, length, device, param))
        deviceDb()->setParamValue(device, param, value);
}

void Vexoproto_snmp_plugin::storeBytes(const char* name, int length, const char* bytes, int count)
{
    int device = -1;
    int param = -1;
    if (!getDevPrmIndexes(name, length, device, param))
        return;
    QByteArray hex;
    utils::byteArrayHexEncoding(QByteArray::fromRawData(bytes, count), hex, 0);
    deviceDb()->setParamStringValue(device, param, hex);
}

void Vexoproto_snmp_plugin::storeNull(const char* name, int length)
{
    int device = -1;
    int param = -1;
    if (getDevPrmIndexes(name, length, device, param))
        deviceDb()->notifyParam(device, param, DbEntity::InvalidParamCode);
}

bool Vexoproto_snmp_plugin::takeAnswer(int requestId, const char* name, int length)
{
    const auto it = m_waiting.find(qMakePair(requestId, QByteArray::fromRawData(name, length)));
    if (it == m_waiting.end()) {
        debugLine(m_iGroupParsing, tr("[Vexoproto_snmp_plugin] %1: no request %2 waits for '%3'; the binding "
                                      "is dropped")
                                       .arg(m_sOrigin.isEmpty() ? QStringLiteral("answer") : m_sOrigin)
                                       .arg(requestId)
                                       .arg(QString::fromLatin1(name, length)));
        return false;
    }
    m_waiting.erase(it);
    if (--m_waitingIds[requestId] <= 0)
        m_waitingIds.remove(requestId);
    return true;
}

void Vexoproto_snmp_plugin::answerError(int requestId, int status, int index)
{
    warningLine(tr("[Vexoproto_snmp_plugin] %1 refused request %2: error %3 (%4) at binding %5; its values "
                   "are not stored")
                    .arg(m_sOrigin.isEmpty() ? QStringLiteral("agent") : m_sOrigin)
                    .arg(requestId)
                    .arg(status)
                    .arg(QLatin1String(errorStatusName(status)))
                    .arg(index));
}

// ---------------------------------------------------------------------------------------------
// traps

void Vexoproto_snmp_plugin::setSnmpTrapPort(unsigned short port)
{
    if (port == m_iTrapPort)
        return;
    if (m_bTrapPortAttached) {
        SnmpTrapPort::detach(m_iTrapPort, this);
        m_bTrapPortAttached = false;
    }
    m_iTrapPort = port;
    attachTrapPort();
}

void Vexoproto_snmp_plugin::attachTrapPort()
{
    // The prototype serves no connection and so takes no traps.
    if (m_bTrapPortAttached || !m_pPdu)
        return;
    SnmpTrapPort::attach(m_iTrapPort, this);
    m_bTrapPortAttached = true;
}

bool Vexoproto_snmp_plugin::acceptsTrapFrom(const QHostAddress& sender) const
{
    DeviceDb* db = deviceDb();
    if (!db)
        return false;
    QHostAddress host;
    if (Engine* engine = qobject_cast<Engine*>(db->parent())) {
        if (!engine->isConnected())
            return false;
        if (QAbstractSocket* socket = engine->socket())
            host = socket->peerAddress();
    }
    if (host.isNull() && db->nodeAttr()) {
        const QString url = db->nodeAttr()->url();
        if (!host.setAddress(url) && url.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            host = QHostAddress(QHostAddress::LocalHost);
    }
    return !host.isNull() && host.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4);
}

void Vexoproto_snmp_plugin::parseTrap(const char* data, int length, const QString& origin)
{
    m_trapAnalysis.setOrigin(origin);
    m_trapAnalysis.parse(data, length);
}

} // namespace snmp
