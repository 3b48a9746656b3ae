// Feeds arbitrary datagrams to the SNMP decoder as the plug-in uses it (answers and traps), and
// arbitrary OID texts through the encoder and back.
#include "abstractlog.h"
#include "share.h"
#include "zasn1berencoding.h"
#include "zsnmpanalysis.h"
#include "zsnmplistener_getresponse.h"
#include "zsnmplistener_trapv1.h"
#include "zsnmplistener_trapv2.h"
#include "zsnmpsynthesis.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace snmp;

namespace
{

class NullLog : public AbstractLog
{
public:
    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString& t) override { sink += t.size(); }
    void addError(const QString&) override {}
    void addAlarmMessage(const QString&, int) override {}
    long long sink = 0;
};

// Reads every byte handed out, so a pointer past its buffer shows up under the sanitizers.
unsigned touch(const char* p, int n)
{
    if (n < 0)
        abort();
    if (n == 0)
        return 0;
    if (!p)
        abort();
    unsigned sum = 0;
    for (int i = 0; i < n; ++i)
        sum += static_cast<unsigned char>(p[i]);
    if (p[n] != 0) // copies are NUL-terminated
        abort();
    return sum;
}

class Answers : public ZSnmpListener_GetResponse
{
public:
    unsigned sum = 0;
    void varBindNull(const char* n, int l) override { sum += touch(n, l); }
    void varBindInt64(const char* n, int l, long long v) override { sum += touch(n, l) + unsigned(v); }
    void varBindInt(const char* n, int l, int v) override { sum += touch(n, l) + unsigned(v); }
    void varBindOid(const char* n, int l, const char* o, int ol) override
    {
        sum += touch(n, l) + touch(o, ol);
    }
    void varBindStr(const char* n, int l, const char* b, int c) override { sum += touch(n, l) + touch(b, c); }
    void varBindTimeTick(const char* n, int l, unsigned v) override { sum += touch(n, l) + v; }
    void varBindIpAddress(const char* n, int l, unsigned v) override { sum += touch(n, l) + v; }
};

class TrapsV1 : public ZSnmpListener_TrapV1
{
public:
    unsigned sum = 0;
    void trapEnterpriseOid(const char* o, int l) override { sum += touch(o, l); }
    void varBindInt(const char* n, int l, int v) override { sum += touch(n, l) + unsigned(v); }
    void varBindOid(const char* n, int l, const char* o, int ol) override
    {
        sum += touch(n, l) + touch(o, ol);
    }
    void varBindStr(const char* n, int l, const char* b, int c) override { sum += touch(n, l) + touch(b, c); }
    void varBindTimeTick(const char* n, int l, unsigned v) override { sum += touch(n, l) + v; }
    void varBindIpAddress(const char* n, int l, unsigned v) override { sum += touch(n, l) + v; }
};

class TrapsV2 : public ZSnmpListener_TrapV2
{
public:
    unsigned sum = 0;
    void msgEnterpriseOid(const char* n, int l, const char* o, int ol) override
    {
        sum += touch(n, l) + touch(o, ol);
    }
    void msgTrapTime(const char* n, int l, unsigned t) override { sum += touch(n, l) + t; }
    void varBindInt(const char* n, int l, int v) override { sum += touch(n, l) + unsigned(v); }
    void varBindOid(const char* n, int l, const char* o, int ol) override
    {
        sum += touch(n, l) + touch(o, ol);
    }
    void varBindStr(const char* n, int l, const char* b, int c) override { sum += touch(n, l) + touch(b, c); }
    void varBindTimeTick(const char* n, int l, unsigned v) override { sum += touch(n, l) + v; }
    void varBindIpAddress(const char* n, int l, unsigned v) override { sum += touch(n, l) + v; }
};

// Every raw event, whatever the PDU.
class Raw : public ZSnmpListener
{
public:
    unsigned sum = 0;
    bool isCommunitySuitability(const char* c, int n) override
    {
        sum += touch(c, n);
        return true;
    }
    void oidValue(const char* t, int n) override { sum += touch(t, n); }
    void strValue(const char* b, int n) override { sum += touch(b, n); }
};

// The dotted text of the name the decoder gives back must be the text the encoder was given,
// arc by arc.
bool sameArcs(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        unsigned long long x = 0, y = 0;
        while (i < a.size() && a[i] != '.')
            x = x * 10 + unsigned(a[i++] - '0');
        while (j < b.size() && b[j] != '.')
            y = y * 10 + unsigned(b[j++] - '0');
        if (x != y)
            return false;
        if ((i < a.size()) != (j < b.size()))
            return false;
        ++i;
        ++j;
    }
    return true;
}

class NameCheck : public ZSnmpListener_GetResponse
{
public:
    std::string name;
    void varBindNull(const char* n, int l) override { name.assign(n, size_t(l)); }
};

void oidRoundTrip(const uint8_t* data, size_t size)
{
    if (size > 600)
        return;
    AsciiZ text;
    text.append(reinterpret_cast<const char*>(data), int(size));
    ZSnmpSynthesis snmp;
    AsciiZ request;
    if (!snmp.queryGetRequest(1, text, request, false))
        return;
    // Rebuild it as an answer: the PDU follows the message header, version and community.
    const unsigned char first = static_cast<unsigned char>(request[1]);
    const int lengthOctets = (first & 0x80) ? 1 + (first & 0x7F) : 1;
    const int pduAt = 1 + lengthOctets + 3 + 8;
    if (pduAt >= request.length() || static_cast<unsigned char>(request[pduAt]) != 0xA0)
        abort();
    request[pduAt] = static_cast<char>(0xA2);
    ZSnmpAnalysis decoder;
    NameCheck check;
    decoder.setListener(&check);
    if (!decoder.parse(request.data(), request.length()))
        abort(); // whatever we send, we must read
    const std::string original(text.data(), size_t(text.length()));
    if (original.find('.') != std::string::npos && !sameArcs(original, check.name))
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NullLog log;
    share::pLog = &log;

    static ZSnmpAnalysis answers;
    static ZSnmpAnalysis traps;
    static Answers answerListener;
    static TrapsV1 v1;
    static TrapsV2 v2;
    static Raw raw;
    static bool wired = false;
    if (!wired) {
        answers.setListener(&answerListener);
        answers.setListener(&raw);
        traps.setListener(&v1);
        traps.setListener(&v2);
        wired = true;
    }

    const char* p = reinterpret_cast<const char*>(data);
    const int n = size > size_t(1 << 20) ? (1 << 20) : int(size);
    answers.parse(p, n);
    traps.parse(p, n);
    oidRoundTrip(data, size);
    return 0;
}
