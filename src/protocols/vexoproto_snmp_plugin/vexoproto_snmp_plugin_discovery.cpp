// Device discovery: one request at a time with request id 0, a GetRequest for every scalar class
// and a walk of GetNextRequests for every table class of the class database.
#include "vexoproto_snmp_plugin.h"

#include "abstractlog.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "devicedb.h"
#include "protocoldataunit.h"
#include "share.h"
#include "transferbounds.h"
#include "utils.h"

#include <QTimer>

namespace snmp
{

namespace
{
// -1, 0 or 1 for a before, equal to or after b in OID order; 2 when either is no OID.
int oidOrder(const QString& a, const QString& b)
{
    const QStringList x = a.split(QLatin1Char('.'));
    const QStringList y = b.split(QLatin1Char('.'));
    const int n = int(qMin(x.size(), y.size()));
    for (int i = 0; i < n; ++i) {
        bool okX = false;
        bool okY = false;
        const uint u = x.at(i).toUInt(&okX);
        const uint v = y.at(i).toUInt(&okY);
        if (!okX || !okY)
            return 2;
        if (u != v)
            return u < v ? -1 : 1;
    }
    if (x.size() == y.size())
        return 0;
    return x.size() < y.size() ? -1 : 1;
}

// A device of that class whose OID suffix is that row already: the row is known.
bool hasRow(DeviceDb* db, const QString& className, const QString& suffix)
{
    for (Device* d : db->deviceList()) {
        if (d && d->m_protocolType == Vexo::PROTOCOL_SNMP && d->m_sClassName == className &&
            d->m_sInterface == suffix)
            return true;
    }
    return false;
}
} // namespace

bool Vexoproto_snmp_plugin::selectDeviceQuery(QVector<SelectedDeviceItem*>& items)
{
    if (items.isEmpty() || !share::classDb || share::classDb->deviceClasses.isEmpty())
        return true;
    attachTrapPort();
    for (const SelectedDeviceItem* item : qAsConst(items)) {
        if (item)
            m_selection.append(*item);
    }
    m_iClassIndex = 0;
    m_sWalkOid.clear();
    m_sLastOid.clear();
    m_bAwaitingAnswer = false;
    m_iRetries = 0;
    m_pDiscoveryTimer->stop();
    queryDeviceItem();
    return true;
}

void Vexoproto_snmp_plugin::endDiscovery()
{
    m_pDiscoveryTimer->stop();
    m_bAwaitingAnswer = false;
    m_iRetries = 0;
    m_selection.clear();
    m_sWalkOid.clear();
    m_sLastOid.clear();
    m_pCurrentClass = nullptr;
}

void Vexoproto_snmp_plugin::setDiscoveryTimeout(int ms)
{
    m_iDiscoveryTimeoutMs = ms > 0 ? ms : kDefaultDiscoveryTimeoutMs;
    if (m_pDiscoveryTimer->isActive())
        m_pDiscoveryTimer->start(m_iDiscoveryTimeoutMs);
}

bool Vexoproto_snmp_plugin::sendDiscoveryRequest()
{
    if (share::pLog && share::pLog->isDebugMode(m_iGroupQueries))
        share::pLog->addDebugMessage(
            m_iGroupQueries,
            QStringLiteral("Select device query string: %1").arg(dumpRequest(m_azDiscoveryRequest)));
    int len = m_azDiscoveryRequest.length();
    m_pPdu->sendWriteToSocketSignal(m_azDiscoveryRequest.data(), len);
    m_bAwaitingAnswer = true;
    // A lost datagram is met by the timer, whatever the socket said.
    m_pDiscoveryTimer->start(m_iDiscoveryTimeoutMs);
    return len == m_azDiscoveryRequest.length();
}

void Vexoproto_snmp_plugin::queryDeviceItem()
{
    if (!m_pPdu)
        return;
    m_pDiscoveryTimer->stop();
    m_bAwaitingAnswer = false;
    m_iRetries = 0;
    // A class whose OID the encoder refuses gets no request; the next one is asked instead.
    for (;;) {
        QString oid;
        bool getNext = false;
        if (!m_sWalkOid.isEmpty()) {
            oid = m_sLastOid;
            getNext = true;
        } else if (!selectDeviceClass(oid, getNext)) {
            endDiscovery();
            return;
        }
        const QByteArray text = oid.toLatin1();
        AsciiZ name;
        name.append(text.constData(), int(text.size()));
        m_azDiscoveryRequest.clear();
        if (!m_synthesis.queryGetRequest(kDiscoveryRequestId, name, m_azDiscoveryRequest, getNext)) {
            warningLine(
                tr("[Vexoproto_snmp_plugin::queryDeviceItem()] OID '%1' of device class '%2' can't be "
                   "encoded: %3")
                    .arg(oid, m_pCurrentClass ? m_pCurrentClass->name : QString(),
                         QString::fromLatin1(m_synthesis.getLastError().data())));
            m_sWalkOid.clear();
            continue;
        }
        m_sRequestOid = oid;
        m_bRequestNext = getNext;
        sendDiscoveryRequest();
        return;
    }
}

bool Vexoproto_snmp_plugin::selectDeviceClass(QString& oid, bool& getNext)
{
    const QVector<DeviceClass*> classes =
        share::classDb ? share::classDb->deviceClasses : QVector<DeviceClass*>();
    while (m_iClassIndex < classes.size()) {
        DeviceClass* cls = classes.at(m_iClassIndex++);
        if (!cls || cls->oid.isEmpty())
            continue;
        QVector<int> arcs;
        if (!utils::dotStringToIntList(cls->oid, arcs))
            continue;
        getNext = arcs.last() != 0;
        if (getNext) {
            if (!fitToMask(cls->name, -1, -1))
                continue;
            m_sWalkOid = cls->oid;
            m_sLastOid = cls->oid;
        } else {
            if (!fitToMask(cls->name, 0, 0))
                continue;
            m_sWalkOid.clear();
        }
        m_pCurrentClass = cls;
        oid = cls->oid;
        return true;
    }
    m_pCurrentClass = nullptr;
    return false;
}

bool Vexoproto_snmp_plugin::fitToMask(const QString& className, int tag, int baseTag) const
{
    for (const SelectedDeviceItem& item : m_selection) {
        if (!item.m_sClassName.isEmpty() && item.m_sClassName != className)
            continue;
        if (item.m_iTag >= 0 && tag >= 0 && item.m_iTag != tag)
            continue;
        if (item.m_iBaseTag >= 0 && baseTag >= 0 && item.m_iBaseTag != baseTag)
            continue;
        return true;
    }
    return false;
}

bool Vexoproto_snmp_plugin::fitsDiscoveryRequest(const QString& name, bool hasValue) const
{
    if (!m_bAwaitingAnswer)
        return false;
    if (!m_bRequestNext)
        return name == m_sRequestOid;
    // A GetNext answer lies past the name asked for; endOfMibView comes back with that name.
    const int order = oidOrder(name, m_sRequestOid);
    return order == 1 || (!hasValue && order == 0);
}

void Vexoproto_snmp_plugin::discoveryBinding(const char* name, int length, bool hasValue)
{
    const QString oid = QString::fromLatin1(name, length);
    if (!isDiscoveryRunning()) {
        warningLine(tr("[Vexoproto_snmp_plugin::selectDeviceResponse()] can't find device class by OID '%1'")
                        .arg(oid));
        return;
    }
    if (!fitsDiscoveryRequest(oid, hasValue)) {
        debugLine(m_iGroupParsing, tr("[Vexoproto_snmp_plugin] discovery answer for '%1' does not fit the "
                                      "request for '%2'; ignored")
                                       .arg(oid, m_sRequestOid));
        return;
    }
    m_pDiscoveryTimer->stop();
    m_bAwaitingAnswer = false;
    if (hasValue) {
        selectDeviceResponse(oid);
        return;
    }
    m_sWalkOid.clear();
    queryDeviceItem();
}

void Vexoproto_snmp_plugin::selectDeviceResponse(const QString& name)
{
    DeviceClass* cls = m_pCurrentClass.data();
    DeviceDb* db = deviceDb();
    if (!cls) {
        warningLine(tr("[Vexoproto_snmp_plugin::selectDeviceResponse()] can't find device class by OID '%1'")
                        .arg(name));
        return;
    }
    if (db) {
        if (m_sWalkOid.isEmpty()) {
            db->addDevice(cls->name, 0, 0, -1, Vexo::PROTOCOL_SNMP, QString());
        } else if (name.size() > m_sWalkOid.size() + 1 && name.startsWith(m_sWalkOid) &&
                   name.at(m_sWalkOid.size()) == QLatin1Char('.')) {
            const QString suffix = name.mid(m_sWalkOid.size() + 1);
            const quint32 last = suffix.section(QLatin1Char('.'), -1).toUInt();
            const int tag = int(last % 256);
            int baseTag = int((last / 256) % 256);
            // A row found again (a second selection during the walk) is not added twice.
            if (!hasRow(db, cls->name, suffix)) {
                // A full database takes no row: the walk ends, with the line the database gave.
                if (db->deviceCount() >= transfer::kMaxHostDevices) {
                    db->addDevice(cls->name, tag, baseTag, -1, Vexo::PROTOCOL_SNMP, suffix);
                    endDiscovery();
                    return;
                }
                for (int attempt = 0; attempt < 256; ++attempt) {
                    if (fitToMask(cls->name, tag, baseTag) &&
                        db->addDevice(cls->name, tag, baseTag, -1, Vexo::PROTOCOL_SNMP, suffix))
                        break;
                    baseTag = (baseTag + 1) % 256;
                }
            }
            m_sLastOid = name;
        } else {
            m_sWalkOid.clear();
        }
    } else if (!m_sWalkOid.isEmpty()) {
        m_sWalkOid.clear();
    }
    queryDeviceItem();
}

void Vexoproto_snmp_plugin::slotDiscoveryTimeout()
{
    m_pDiscoveryTimer->stop();
    if (!m_bAwaitingAnswer || !m_pPdu)
        return;
    if (m_iRetries < kDiscoveryRetries) {
        ++m_iRetries;
        debugLine(m_iGroupQueries,
                  tr("[Vexoproto_snmp_plugin] no answer to the discovery request for '%1'; sent again")
                      .arg(m_sRequestOid));
        sendDiscoveryRequest();
        return;
    }
    warningLine(tr("[Vexoproto_snmp_plugin::slotDiscoveryTimeout()] No answer to the discovery request for "
                   "'%1' (device class '%2'); going on with the next class")
                    .arg(m_sRequestOid, m_pCurrentClass ? m_pCurrentClass->name : QString()));
    m_sWalkOid.clear();
    queryDeviceItem();
}

} // namespace snmp
