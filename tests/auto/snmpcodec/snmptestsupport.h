#pragma once

#include "abstractlog.h"
#include "asciiz.h"
#include "share.h"
#include "zsnmplistener.h"
#include "zsnmplistener_getresponse.h"
#include "zsnmplistener_trapv1.h"
#include "zsnmplistener_trapv2.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

using namespace snmp;

// Bytes from a hex text; blanks are ignored.
inline QByteArray hx(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray bytesOf(const AsciiZ& a)
{
    return QByteArray(a.data(), a.length());
}

inline AsciiZ az(const QByteArray& b)
{
    AsciiZ a;
    a.append(b.constData(), b.size());
    return a;
}

// A BER block with a correct length, built independently of the codec under test.
inline QByteArray tlv(int tag, const QByteArray& content)
{
    QByteArray out(1, char(tag));
    const int n = content.size();
    if (n < 0x80) {
        out.append(char(n));
    } else {
        QByteArray len;
        for (int v = n; v; v >>= 8)
            len.prepend(char(v & 0xFF));
        out.append(char(0x80 | len.size()));
        out.append(len);
    }
    return out + content;
}

// OID contents of a dotted text (arcs below 2^32).
inline QByteArray oidContent(const QString& text)
{
    const QStringList arcs = text.split('.');
    QByteArray out;
    auto sub = [&out](quint64 v) {
        QByteArray groups(1, char(v & 0x7F));
        for (v >>= 7; v; v >>= 7)
            groups.prepend(char(0x80 | (v & 0x7F)));
        out.append(groups);
    };
    sub(arcs.value(0).toULongLong() * 40 + arcs.value(1).toULongLong());
    for (int i = 2; i < arcs.size(); ++i)
        sub(arcs.at(i).toULongLong());
    return out;
}

inline QByteArray oid(const QString& text)
{
    return tlv(0x06, oidContent(text));
}

inline QByteArray integer(int tag, const char* hexContent)
{
    return tlv(tag, hx(hexContent));
}

inline QByteArray varBind(const QString& name, const QByteArray& value)
{
    return tlv(0x30, oid(name) + value);
}

inline QByteArray pdu(int tag, const QByteArray& requestId, int status, int index, const QByteArray& bindings)
{
    return tlv(tag, requestId + tlv(0x02, QByteArray(1, char(status))) +
                        tlv(0x02, QByteArray(1, char(index))) + tlv(0x30, bindings));
}

inline QByteArray message(int version, const QByteArray& community, const QByteArray& pduBlock)
{
    return tlv(0x30, tlv(0x02, QByteArray(1, char(version))) + tlv(0x04, community) + pduBlock);
}

inline QByteArray getResponse(int requestId, const QByteArray& bindings, int status = 0, int index = 0)
{
    return message(1, "public",
                   pdu(0xA2, tlv(0x02, QByteArray(1, char(requestId))), status, index, bindings));
}

// The log as a list of "W: text" lines.
class RecordingLog : public AbstractLog
{
public:
    QStringList lines;
    void addMessage(const QString& t) override { lines << "M: " + t; }
    void addDebugMessage(int, const QString& t) override { lines << "D: " + t; }
    void addWarning(const QString& t) override { lines << "W: " + t; }
    void addError(const QString& t) override { lines << "E: " + t; }
    void addAlarmMessage(const QString& t, int) override { lines << "A: " + t; }
};

// Installs a recording log as share::pLog for one scope.
class LogGuard
{
public:
    LogGuard() : m_previous(share::pLog) { share::pLog = &log; }
    ~LogGuard() { share::pLog = m_previous; }
    RecordingLog log;

private:
    AbstractLog* m_previous;
};

inline QString text(const char* p, int n)
{
    return p ? QString::fromLatin1(p, n) : QStringLiteral("<null>");
}

// Every raw event of the decoder, for any PDU type.
class EventRecorder : public ZSnmpListener
{
public:
    QStringList events;
    bool refuseVersion = false;
    QByteArray refusedCommunity;

    bool isVersionSuitability(int v) override
    {
        events << QString("version:%1").arg(v);
        return !refuseVersion;
    }
    bool isCommunitySuitability(const char* c, int n) override
    {
        events << "community:" + text(c, n);
        return QByteArray(c, n) != refusedCommunity || refusedCommunity.isEmpty();
    }
    bool isPduSuitability(unsigned char tag) override
    {
        events << QString("pdu:%1").arg(tag, 2, 16, QChar('0'));
        return true;
    }
    void intValue(int v) override { events << QString("int:%1").arg(v); }
    void int64Value(long long v) override { events << QString("int64:%1").arg(v); }
    void oidValue(const char* t, int n) override { events << "oid:" + text(t, n); }
    void strValue(const char* b, int n) override
    {
        events << "str:" + QString::fromLatin1(QByteArray(b, n).toHex());
    }
    void timeTickValue(unsigned int v) override { events << QString("ticks:%1").arg(v); }
    void ipAddressValue(unsigned int v) override { events << QString("ip:%1").arg(v, 8, 16, QChar('0')); }
    void emptyContainer(unsigned char t) override
    {
        events << QString("emptyContainer:%1").arg(t, 2, 16, QChar('0'));
    }
    void emptyBlock(unsigned char t) override
    {
        events << QString("emptyBlock:%1").arg(t, 2, 16, QChar('0'));
    }
    void eofUndefinedBlock(unsigned char t) override
    {
        events << QString("undefined:%1").arg(t, 2, 16, QChar('0'));
    }
};

class GetResponseRecorder : public ZSnmpListener_GetResponse
{
public:
    QStringList calls;
    QByteArray refusedCommunity;

    bool isCommunitySuitability(const char* c, int n) override
    {
        return refusedCommunity.isEmpty() || QByteArray(c, n) != refusedCommunity;
    }
    void msgRequestId(int id) override { calls << QString("requestId(%1)").arg(id); }
    void msgErrorState(int s) override { calls << QString("errorState(%1)").arg(s); }
    void msgErrorIndex(int i) override { calls << QString("errorIndex(%1)").arg(i); }
    void varBindNull(const char* n, int l) override { calls << QString("null(%1)").arg(text(n, l)); }
    void varBindInt64(const char* n, int l, long long v) override
    {
        calls << QString("int64(%1,%2)").arg(text(n, l)).arg(v);
    }
    void varBindInt(const char* n, int l, int v) override
    {
        calls << QString("int(%1,%2)").arg(text(n, l)).arg(v);
    }
    void varBindOid(const char* n, int l, const char* o, int ol) override
    {
        calls << QString("oid(%1,%2)").arg(text(n, l), text(o, ol));
    }
    void varBindStr(const char* n, int l, const char* b, int c) override
    {
        // The bytes are NUL-terminated copies.
        calls << QString("str(%1,%2%3)")
                     .arg(text(n, l), QString::fromLatin1(QByteArray(b, c).toHex()),
                          b[c] == 0 ? "" : ",unterminated");
    }
    void varBindTimeTick(const char* n, int l, unsigned int v) override
    {
        calls << QString("ticks(%1,%2)").arg(text(n, l)).arg(v);
    }
    void varBindIpAddress(const char* n, int l, unsigned int v) override
    {
        calls << QString("ip(%1,%2)").arg(text(n, l)).arg(v, 8, 16, QChar('0'));
    }
};

class TrapV1Recorder : public ZSnmpListener_TrapV1
{
public:
    QStringList calls;
    void trapEnterpriseOid(const char* o, int l) override { calls << "enterprise(" + text(o, l) + ")"; }
    void trapDevIpAddress(unsigned int a) override
    {
        calls << QString("agent(%1)").arg(a, 8, 16, QChar('0'));
    }
    void trapGenericIx(int i) override { calls << QString("generic(%1)").arg(i); }
    void trapSpecificIx(int i) override { calls << QString("specific(%1)").arg(i); }
    void trapTimeTick(unsigned int t) override { calls << QString("time(%1)").arg(t); }
    void varBindInt(const char* n, int l, int v) override
    {
        calls << QString("int(%1,%2)").arg(text(n, l)).arg(v);
    }
    void varBindOid(const char* n, int l, const char* o, int ol) override
    {
        calls << QString("oid(%1,%2)").arg(text(n, l), text(o, ol));
    }
    void varBindStr(const char* n, int l, const char* b, int c) override
    {
        calls << QString("str(%1,%2)").arg(text(n, l), QString::fromLatin1(QByteArray(b, c).toHex()));
    }
    void varBindTimeTick(const char* n, int l, unsigned int v) override
    {
        calls << QString("ticks(%1,%2)").arg(text(n, l)).arg(v);
    }
    void varBindIpAddress(const char* n, int l, unsigned int v) override
    {
        calls << QString("ip(%1,%2)").arg(text(n, l)).arg(v, 8, 16, QChar('0'));
    }
};

class TrapV2Recorder : public ZSnmpListener_TrapV2
{
public:
    QStringList calls;
    void msgRequestId(int id) override { calls << QString("requestId(%1)").arg(id); }
    void msgErrorState(int s) override { calls << QString("errorState(%1)").arg(s); }
    void msgErrorIndex(int i) override { calls << QString("errorIndex(%1)").arg(i); }
    void msgEnterpriseOid(const char* n, int l, const char* o, int ol) override
    {
        calls << QString("trapOid(%1,%2)").arg(text(n, l), text(o, ol));
    }
    void msgTrapTime(const char* n, int l, unsigned int t) override
    {
        calls << QString("trapTime(%1,%2)").arg(text(n, l)).arg(t);
    }
    void varBindInt(const char* n, int l, int v) override
    {
        calls << QString("int(%1,%2)").arg(text(n, l)).arg(v);
    }
    void varBindOid(const char* n, int l, const char* o, int ol) override
    {
        calls << QString("oid(%1,%2)").arg(text(n, l), text(o, ol));
    }
    void varBindStr(const char* n, int l, const char* b, int c) override
    {
        calls << QString("str(%1,%2)").arg(text(n, l), QString::fromLatin1(QByteArray(b, c).toHex()));
    }
    void varBindTimeTick(const char* n, int l, unsigned int v) override
    {
        calls << QString("ticks(%1,%2)").arg(text(n, l)).arg(v);
    }
    void varBindIpAddress(const char* n, int l, unsigned int v) override
    {
        calls << QString("ip(%1,%2)").arg(text(n, l)).arg(v, 8, 16, QChar('0'));
    }
};
