#include "zsnmpanalysis.h"

#include "abstractlog.h"
#include "share.h"

namespace snmp
{

namespace
{

// The length octets at pos, moving pos past them; validated before.
inline unsigned int readLength(const unsigned char* p, int& pos)
{
    const unsigned char first = p[pos++];
    if (first < 0x80)
        return first;
    int count = first & 0x7F;
    unsigned int length = 0;
    while (count-- > 0)
        length = (length << 8) | p[pos++];
    return length;
}

} // namespace

ZSnmpAnalysis::ZSnmpAnalysis() : m_iStep(0), m_stack(), m_iDepth(0) {}

ZSnmpAnalysis::~ZSnmpAnalysis() {}

void ZSnmpAnalysis::setListener(ZSnmpListener* listener)
{
    if (listener)
        m_listeners.push_back(listener);
}

bool ZSnmpAnalysis::reject(const QString& reason)
{
    m_sLastError = reason;
    return false;
}

bool ZSnmpAnalysis::checkContent(unsigned char tag, const unsigned char* c, int n, int offset)
{
    switch (tag) {
    case 0x02:
        // Five octets only as sign padding of a 32-bit word.
        if (n <= 4 || (n == 5 && (c[0] == 0x00 || (c[0] == 0xFF && (c[1] & 0x80)))))
            return true;
        return reject(
            QStringLiteral("INTEGER of %1 octets at offset %2 does not fit in 32 bits").arg(n).arg(offset));
    case 0x41:
    case 0x42:
    case 0x43:
        if (n <= 4 || (n == 5 && c[0] == 0x00))
            return true;
        return reject(QStringLiteral("value of type 0x%1 with %2 octets at offset %3 does not fit in 32 bits")
                          .arg(int(tag), 2, 16, QLatin1Char('0'))
                          .arg(n)
                          .arg(offset));
    case 0x46:
    case 0x47:
        if (n <= 8 || (n == 9 && c[0] == 0x00))
            return true;
        return reject(QStringLiteral("value of type 0x%1 with %2 octets at offset %3 does not fit in 64 bits")
                          .arg(int(tag), 2, 16, QLatin1Char('0'))
                          .arg(n)
                          .arg(offset));
    case 0x40:
        if (n <= 4)
            return true;
        return reject(QStringLiteral("IpAddress of %1 octets at offset %2").arg(n).arg(offset));
    case 0x06: {
        unsigned long long sub = 0;
        int arcs = 1; // the first sub-identifier holds two arcs
        for (int i = 0; i < n; ++i) {
            sub = (sub << 7) | (c[i] & 0x7F);
            if (sub > 0xFFFFFFFFull)
                return reject(
                    QStringLiteral("OBJECT IDENTIFIER at offset %1 has a sub-identifier above 4294967295")
                        .arg(offset));
            if (!(c[i] & 0x80)) {
                sub = 0;
                if (++arcs > kMaxOidArcs)
                    return reject(QStringLiteral("OBJECT IDENTIFIER at offset %1 has more than %2 arcs")
                                      .arg(offset)
                                      .arg(kMaxOidArcs));
            }
        }
        if (c[n - 1] & 0x80)
            return reject(
                QStringLiteral("OBJECT IDENTIFIER at offset %1 ends inside a sub-identifier").arg(offset));
        return true;
    }
    default:
        return true;
    }
}

bool ZSnmpAnalysis::validate(const unsigned char* p, int n)
{
    int ends[kMaxDepth];
    int depth = 0;
    int pos = 0;
    bool done = false;
    while (pos < n) {
        if (depth == 0 && done)
            return reject(QStringLiteral("%1 bytes after the end of the message").arg(n - pos));
        const int end = depth ? ends[depth - 1] : n;
        const int start = pos;
        const unsigned char tag = p[pos++];
        if ((tag & 0x1F) == 0x1F)
            return reject(QStringLiteral("multi-octet tag at offset %1").arg(start));
        if (pos >= end)
            return reject(QStringLiteral("block at offset %1 has no length").arg(start));
        const unsigned char first = p[pos++];
        unsigned int length = first;
        if (first == 0x80)
            return reject(QStringLiteral("indefinite length at offset %1").arg(start));
        if (first > 0x80) {
            int count = first & 0x7F;
            if (count > 4)
                return reject(QStringLiteral("length of %1 octets at offset %2").arg(count).arg(start));
            if (count > end - pos)
                return reject(QStringLiteral("length of the block at offset %1 is cut off").arg(start));
            length = 0;
            while (count-- > 0)
                length = (length << 8) | p[pos++];
        }
        if (length > static_cast<unsigned int>(end - pos))
            return reject(QStringLiteral("block at offset %1 claims %2 bytes but only %3 are left")
                              .arg(start)
                              .arg(length)
                              .arg(end - pos));
        if (tag & 0x20) {
            if (length > 0) {
                if (depth == kMaxDepth)
                    return reject(QStringLiteral("blocks nested deeper than %1 levels at offset %2")
                                      .arg(kMaxDepth)
                                      .arg(start));
                ends[depth++] = pos + static_cast<int>(length);
                continue;
            }
        } else if (length > 0) {
            if (!checkContent(tag, p + pos, static_cast<int>(length), start))
                return false;
            pos += static_cast<int>(length);
        }
        while (depth > 0 && pos == ends[depth - 1])
            --depth;
        if (depth == 0)
            done = true;
    }
    return true;
}

bool ZSnmpAnalysis::parse(const char* data, int length)
{
    m_sLastError.clear();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    bool ok;
    if (!p || length <= 0)
        ok = reject(QStringLiteral("empty message"));
    else if (length > kMaxMessageSize)
        ok = reject(QStringLiteral("longer than %1 bytes").arg(kMaxMessageSize));
    else
        ok = validate(p, length);
    if (!ok) {
        if (share::pLog) {
            const QString from = m_sOrigin.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m_sOrigin);
            share::pLog->addWarning(
                QStringLiteral("[ZSnmpAnalysis::parse()] Malformed SNMP message of %1 bytes "
                               "dropped%2: %3")
                    .arg(length)
                    .arg(from, m_sLastError));
        }
        return false;
    }

    m_iStep = 0;
    m_iDepth = 0;
    int pos = 0;
    while (pos < length) {
        const unsigned char tag = p[pos++];
        select_hfms(tag);
        const int size = static_cast<int>(readLength(p, pos));
        if (size == 0) {
            if (tag & 0x20) {
                for (ZSnmpListener* l : m_listeners)
                    l->emptyContainer(tag);
            } else {
                for (ZSnmpListener* l : m_listeners)
                    l->emptyBlock(tag);
            }
        } else if (tag & 0x20) {
            if (m_iDepth == kMaxDepth)
                break; // validated before; never reached
            m_stack[m_iDepth++] = StackItem{tag, size, pos + size};
            continue;
        } else {
            check_hfms(tag, p + pos, size);
            pos += size;
        }
        while (m_iDepth > 0 && pos >= m_stack[m_iDepth - 1].end)
            --m_iDepth;
    }
    m_iDepth = 0;
    return true;
}

inline void ZSnmpAnalysis::select_hfms(unsigned char tag)
{
    switch (m_iStep) {
    case 0:
        for (ZSnmpListener* l : m_listeners)
            l->newMessage();
        if (tag == 0x02)
            m_iStep = 1;
        break;
    case 1:
        if (tag == 0x04)
            m_iStep = 2;
        break;
    case 2:
        for (ZSnmpListener* l : m_listeners)
            l->pduType(tag);
        m_iStep = 3;
        break;
    default:
        break;
    }
}

inline void ZSnmpAnalysis::check_hfms(unsigned char tag, const unsigned char* content, int length)
{
    switch (tag) {
    case 0x02:
    case 0x41:
    case 0x42: {
        ZSnmpBP_0x02& bp = m_fabric.integer();
        bp.reset(tag, length);
        bp.takeContent(content, length);
        const int value = bp.getValue();
        if (m_iStep == 3) {
            for (ZSnmpListener* l : m_listeners)
                l->intValue(value);
        } else if (m_iStep == 1) {
            for (ZSnmpListener* l : m_listeners)
                l->version(value);
        }
        break;
    }
    case 0x04: {
        ZSnmpBP_0x04& bp = m_fabric.octetString();
        bp.reset(tag, length);
        bp.takeContent(content, length);
        const AsciiZ& bytes = bp.getValue();
        if (m_iStep == 3) {
            for (ZSnmpListener* l : m_listeners)
                l->strValue(bytes.data(), bytes.length());
        } else if (m_iStep == 2) {
            for (ZSnmpListener* l : m_listeners)
                l->community(bytes.data(), bytes.length());
        }
        break;
    }
    default:
        if (m_iStep == 3)
            checkValue(tag, content, length);
        break;
    }
}

void ZSnmpAnalysis::checkValue(unsigned char tag, const unsigned char* content, int length)
{
    switch (tag) {
    case 0x06: {
        ZSnmpBP_0x06& bp = m_fabric.objectId();
        bp.reset(tag, length);
        bp.takeContent(content, length);
        for (ZSnmpListener* l : m_listeners)
            l->oidValue(bp.text(), bp.textLength());
        break;
    }
    case 0x40: {
        ZSnmpBP_0x40& bp = m_fabric.ipAddress();
        bp.reset(tag, length);
        bp.takeContent(content, length);
        const unsigned int value = static_cast<unsigned int>(bp.getValue());
        for (ZSnmpListener* l : m_listeners)
            l->ipAddressValue(value);
        break;
    }
    case 0x43: {
        ZSnmpBP_0x43& bp = m_fabric.timeTicks();
        bp.reset(tag, length);
        bp.takeContent(content, length);
        const unsigned int value = static_cast<unsigned int>(bp.getValue());
        for (ZSnmpListener* l : m_listeners)
            l->timeTickValue(value);
        break;
    }
    case 0x46:
    case 0x47: {
        ZSnmpBP_0x46& bp = tag == 0x46 ? m_fabric.counter64() : m_fabric.uinteger32();
        bp.reset(tag, length);
        bp.takeContent(content, length);
        const long long value = bp.getValue();
        for (ZSnmpListener* l : m_listeners)
            l->int64Value(value);
        break;
    }
    default:
        // A primitive block of a type we do not read: skipped.
        for (ZSnmpListener* l : m_listeners)
            l->eofUndefinedBlock(tag);
        break;
    }
}

} // namespace snmp
