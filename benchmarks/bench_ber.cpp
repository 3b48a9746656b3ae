// SNMP message decoding and building against net-snmp's BER code on the same messages:
// GetResponses of 1, 10 and 50 bindings of mixed types are decoded by ZSnmpAnalysis and by
// snmp_comstr_parse + snmp_pdu_parse, and built from the codec's block writers and by
// snmp_build; SetRequests of as many bindings are built by ZSnmpSynthesis and by snmp_build.
// Every build is checked to give the same bytes. Each case takes the fastest of several runs;
// prints time(ours) / time(net-snmp), below 1 means ours is faster. First, a table of OIDs is encoded by both
// and compared byte for byte.
#include "benchsupport.h"
#include "zasn1berencoding.h"
#include "zsnmpanalysis.h"
#include "zsnmplistener_getresponse.h"
#include "zsnmpsynthesis.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/library/snmp_impl.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace snmp;

namespace
{

const int kSizes[] = {1, 10, 50};

std::string nameOf(int i)
{
    return "1.3.6.1.4.1.99.1.2.1." + std::to_string(i % 8 + 1) + "." + std::to_string(100 + i);
}

AsciiZ az(const std::string& s)
{
    AsciiZ a;
    a.append(s.data(), int(s.size()));
    return a;
}

std::vector<oid> arcsOf(const std::string& text)
{
    std::vector<oid> arcs;
    size_t pos = 0;
    for (;;) {
        const size_t dot = text.find('.', pos);
        arcs.push_back(oid(std::stoul(text.substr(pos, dot - pos))));
        if (dot == std::string::npos)
            break;
        pos = dot + 1;
    }
    return arcs;
}

// A GetResponse of n bindings cycling through the value types an agent answers with.
std::vector<unsigned char> getResponse(int n)
{
    ZAsn1BerEncoding ber;
    AsciiZ bindings;
    for (int i = 0; i < n; ++i) {
        AsciiZ b;
        ber.addBerByOidString(az(nameOf(i)), b);
        switch (i % 8) {
        case 0:
            ber.addBerByInteger(BER_INTEGER, -1000 - i, b);
            break;
        case 1:
            ber.addBerByOctetString(az("eth0/port-" + std::to_string(i)), b);
            break;
        case 2:
            ber.addBerByInteger(BER_COUNTER32, int(3000000000u + unsigned(i)), b);
            break;
        case 3:
            ber.addBerByInteger(BER_GAUGE32, 100000 + i, b);
            break;
        case 4:
            ber.addBerByInteger(BER_TIME_TICKS, 123456789 + i, b);
            break;
        case 5:
            ber.putIntoContainer(az(std::string("\x01\x02\x03\x04\x05", 5)), BER_COUNTER64, b);
            break;
        case 6:
            ber.addBerByInteger(BER_IP_ADDRESS, 0x0A000001 + i, b);
            break;
        default:
            ber.addBerByOidString(az("1.3.6.1.4.1.99.7." + std::to_string(i)), b);
            break;
        }
        ber.putIntoContainer(b, BER_SEQUENCE, bindings);
    }
    AsciiZ pdu, msg, out;
    ber.addBerByInteger(BER_INTEGER, 12345, pdu);
    ber.addBerByInteger(BER_INTEGER, 0, pdu);
    ber.addBerByInteger(BER_INTEGER, 0, pdu);
    ber.putIntoContainer(bindings, BER_SEQUENCE, pdu);
    ber.addBerByInteger(BER_INTEGER, 1, msg);
    ber.addBerByOctetString(az("public"), msg);
    ber.putIntoContainer(pdu, BER_GET_RESPONSE, msg);
    ber.putIntoContainer(msg, BER_SEQUENCE, out);
    return std::vector<unsigned char>(out.data(), out.data() + out.length());
}

// What the plug-in's listener does at the least: look at every value.
class SumListener : public ZSnmpListener_GetResponse
{
public:
    unsigned long long sum = 0;
    long long count = 0;
    void varBindInt64(const char* n, int l, long long v) override { add(n, l, (unsigned long long)v); }
    void varBindInt(const char* n, int l, int v) override { add(n, l, unsigned(v)); }
    void varBindOid(const char* n, int l, const char*, int ol) override { add(n, l, unsigned(ol)); }
    void varBindStr(const char* n, int l, const char* b, int c) override
    {
        add(n, l, unsigned(c) + (c ? b[0] : 0));
    }
    void varBindTimeTick(const char* n, int l, unsigned v) override { add(n, l, v); }
    void varBindIpAddress(const char* n, int l, unsigned v) override { add(n, l, v); }

private:
    void add(const char* n, int l, unsigned long long v)
    {
        sum += v + unsigned(l) + unsigned(n[l - 1]);
        ++count;
    }
};

// Parses like net-snmp's own receive path for a community message; the binding count.
int netSnmpDecode(std::vector<unsigned char>& bytes)
{
    u_char community[64];
    size_t communityLength = sizeof(community);
    long version = 0;
    size_t length = bytes.size();
    u_char* p = snmp_comstr_parse(bytes.data(), &length, community, &communityLength, &version);
    if (!p)
        return -1;
    netsnmp_pdu* pdu = snmp_pdu_create(0);
    pdu->version = version;
    int count = -1;
    if (snmp_pdu_parse(pdu, p, &length) == 0) {
        count = 0;
        for (netsnmp_variable_list* v = pdu->variables; v; v = v->next_variable)
            ++count;
    }
    snmp_free_pdu(pdu);
    return count;
}

void BM_Decode_Ours(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<unsigned char> bytes = getResponse(n);
    ZSnmpAnalysis decoder;
    SumListener listener;
    decoder.setListener(&listener);
    for (auto _ : state) {
        decoder.parse(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
        benchmark::DoNotOptimize(listener.sum);
    }
    if (listener.count != n * (long long)state.iterations())
        state.SkipWithError("decoder lost bindings");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_Decode_NetSnmp(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<unsigned char> bytes = getResponse(n);
    for (auto _ : state) {
        const int count = netSnmpDecode(bytes);
        if (count != n) {
            state.SkipWithError("net-snmp refused the message");
            break;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Binding i of a SetRequest: INTEGER, OCTET STRING, Gauge32, TimeTicks, IpAddress, Counter32 in turn.
struct SetValue {
    u_char type;
    int word;
    std::string text;
};

SetValue setValue(int i)
{
    static const u_char types[] = {ASN_INTEGER,   ASN_OCTET_STR, ASN_GAUGE,
                                   ASN_TIMETICKS, ASN_IPADDRESS, ASN_COUNTER};
    return SetValue{types[i % 6], -200 - i * 1000, "eth0/port-" + std::to_string(i)};
}

// Binding i of a built GetResponse: the mixed types of the decoded one, in the same order.
u_char responseType(int i)
{
    static const u_char types[] = {ASN_INTEGER,   ASN_OCTET_STR, ASN_COUNTER,   ASN_GAUGE,
                                   ASN_TIMETICKS, ASN_COUNTER64, ASN_IPADDRESS, ASN_OBJECT_ID};
    return types[i % 8];
}

int responseWord(int i)
{
    switch (i % 8) {
    case 0:
        return -1000 - i;
    case 2:
        return int(3000000000u + unsigned(i));
    case 3:
        return 100000 + i;
    case 4:
        return 123456789 + i;
    case 5:
        return int(0xFFFFFFF0u + unsigned(i % 8));
    case 6:
        return 0x0A000001 + i;
    default:
        return 0;
    }
}

std::string responseText(int i)
{
    return "eth0/port-" + std::to_string(i);
}

std::string responseOid(int i)
{
    return "1.3.6.1.4.1.99.7." + std::to_string(i);
}

// Our side of the SetRequest: OID texts and values as the plug-in holds them. Like net-snmp's
// build buffer, the output buffers are reused from one message to the next.
struct OurSet {
    explicit OurSet(int n) : count(n)
    {
        for (int i = 0; i < n; ++i) {
            const SetValue v = setValue(i);
            names.push_back(az(nameOf(i)));
            texts.push_back(az(v.text));
            types.push_back(v.type);
            words.push_back(v.word);
        }
        snmp.setWriteCommunity("private");
    }
    const AsciiZ& build()
    {
        bindings.clear();
        for (int i = 0; i < count; ++i) {
            const size_t k = size_t(i);
            if (types[k] == ASN_OCTET_STR)
                snmp.addVarBind_StrValue(names[k], texts[k], bindings);
            else
                snmp.addVarBind_IntValue(names[k], words[k], bindings, Asn1BlockCode(types[k]));
        }
        out.clear();
        snmp.queryMultiSetRequest(count, bindings, out);
        return out;
    }
    int count;
    std::vector<AsciiZ> names, texts;
    std::vector<u_char> types;
    std::vector<int> words;
    ZSnmpSynthesis snmp;
    AsciiZ bindings, out;
};

void BM_Encode_Ours(benchmark::State& state)
{
    OurSet set(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const AsciiZ& out = set.build();
        bytes = size_t(out.length());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// Net-snmp's side: the PDU with its variables is made once; only the build is timed.
class NetSnmpSet
{
public:
    explicit NetSnmpSet(int n) : m_count(n), m_buffer(65536)
    {
        snmp_sess_init(&m_session);
        m_session.version = SNMP_VERSION_2c;
        m_session.community = m_community;
        m_session.community_len = 7;
        m_pdu = snmp_pdu_create(SNMP_MSG_SET);
        m_pdu->version = SNMP_VERSION_2c;
        for (int i = 0; i < n; ++i) {
            const std::vector<oid> arcs = arcsOf(nameOf(i));
            const SetValue v = setValue(i);
            if (v.type == ASN_OCTET_STR) {
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), v.type, v.text.data(), v.text.size());
            } else if (v.type == ASN_INTEGER) {
                const long value = v.word;
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), v.type, &value, sizeof(value));
            } else if (v.type == ASN_IPADDRESS) {
                const in_addr_t value = htonl(in_addr_t(v.word));
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), v.type, &value, sizeof(value));
            } else {
                const u_long value = u_long(unsigned(v.word));
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), v.type, &value, sizeof(value));
            }
        }
    }
    ~NetSnmpSet() { snmp_free_pdu(m_pdu); }

    // The message's bytes (inside the buffer) and length, null when the build failed.
    const u_char* build(size_t& length)
    {
        m_pdu->reqid = m_count;
        m_pdu->msgid = m_count;
        u_char* packet = m_buffer.data();
        size_t packetLength = m_buffer.size();
        size_t offset = 0;
        if (snmp_build(&packet, &packetLength, &offset, &m_session, m_pdu) != 0)
            return nullptr;
        length = offset;
        return packet + packetLength - offset; // built from the end backwards
    }

private:
    int m_count;
    u_char m_community[8] = "private";
    netsnmp_session m_session;
    netsnmp_pdu* m_pdu;
    std::vector<u_char> m_buffer;
};

void BM_Encode_NetSnmp(benchmark::State& state)
{
    const int n = int(state.range(0));
    NetSnmpSet set(n);
    size_t length = 0;
    const u_char* theirs = set.build(length);
    OurSet ours(n);
    const AsciiZ& out = ours.build();
    if (!theirs || size_t(out.length()) != length || memcmp(out.data(), theirs, length) != 0) {
        state.SkipWithError("net-snmp builds other bytes than ours");
        return;
    }
    for (auto _ : state) {
        const u_char* p = set.build(length);
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
}

// A GetResponse of n bindings of the same mixed types, built from the codec's raw block writers
// into buffers that are reused from one message to the next.
struct OurResponse {
    explicit OurResponse(int n) : count(n)
    {
        community.append("public", -1);
        for (int i = 0; i < n; ++i) {
            names.push_back(az(nameOf(i)));
            texts.push_back(az(responseText(i)));
            oids.push_back(az(responseOid(i)));
        }
    }
    const AsciiZ& build()
    {
        static const int kRoom = 1 + ZAsn1BerEncoding::kMaxLength;
        bindings.clear();
        for (int i = 0; i < count; ++i) {
            const size_t k = size_t(i);
            unsigned char
                block[kRoom + 2 * ZAsn1BerEncoding::kMaxOidBlock + ZAsn1BerEncoding::kMaxIntegerBlock];
            unsigned char* const content = block + kRoom;
            int n = ber.writeOid(content, names[k]);
            int tail = 0; // string octets appended after the block
            switch (responseType(i)) {
            case ASN_OCTET_STR:
                content[n++] = BER_OCTET_STRING;
                n += ZAsn1BerEncoding::writeLength(content + n, unsigned(texts[k].length()));
                tail = texts[k].length();
                break;
            case ASN_OBJECT_ID:
                n += ber.writeOid(content + n, oids[k]);
                break;
            default:
                n += ZAsn1BerEncoding::writeInteger(content + n, Asn1BlockCode(responseType(i)),
                                                    responseWord(i));
                break;
            }
            unsigned char header[kRoom];
            header[0] = BER_SEQUENCE;
            const int h = 1 + ZAsn1BerEncoding::writeLength(header + 1, unsigned(n + tail));
            memcpy(content - h, header, size_t(h));
            bindings.append(reinterpret_cast<const char*>(content - h), h + n);
            if (tail)
                bindings.append(texts[k].data(), tail);
        }
        // The headers of message, PDU and binding list together, then the bindings.
        unsigned char fields[3 * ZAsn1BerEncoding::kMaxIntegerBlock];
        int f = ZAsn1BerEncoding::writeInteger(fields, BER_INTEGER, count);
        f += ZAsn1BerEncoding::writeInteger(fields + f, BER_INTEGER, 0);
        f += ZAsn1BerEncoding::writeInteger(fields + f, BER_INTEGER, 0);
        unsigned char listLength[ZAsn1BerEncoding::kMaxLength];
        const int l = ZAsn1BerEncoding::writeLength(listLength, unsigned(bindings.length()));
        const unsigned pduSize = unsigned(f + 1 + l + bindings.length());
        unsigned char pduLength[ZAsn1BerEncoding::kMaxLength];
        const int p = ZAsn1BerEncoding::writeLength(pduLength, pduSize);
        unsigned char head[64];
        int v = ZAsn1BerEncoding::writeInteger(head + 8, BER_INTEGER, 1);
        head[8 + v++] = BER_OCTET_STRING;
        v += ZAsn1BerEncoding::writeLength(head + 8 + v, unsigned(community.length()));
        const unsigned messageSize = unsigned(v + community.length() + 1 + p) + pduSize;
        unsigned char messageHeader[1 + ZAsn1BerEncoding::kMaxLength];
        messageHeader[0] = BER_SEQUENCE;
        const int m = 1 + ZAsn1BerEncoding::writeLength(messageHeader + 1, messageSize);
        out.clear();
        out.append(reinterpret_cast<const char*>(messageHeader), m);
        out.append(reinterpret_cast<const char*>(head + 8), v);
        out.append(community);
        unsigned char
            pduHead[1 + ZAsn1BerEncoding::kMaxLength + sizeof(fields) + 1 + ZAsn1BerEncoding::kMaxLength];
        int q = 0;
        pduHead[q++] = BER_GET_RESPONSE;
        memcpy(pduHead + q, pduLength, size_t(p));
        q += p;
        memcpy(pduHead + q, fields, size_t(f));
        q += f;
        pduHead[q++] = BER_SEQUENCE;
        memcpy(pduHead + q, listLength, size_t(l));
        q += l;
        out.append(reinterpret_cast<const char*>(pduHead), q);
        out.append(bindings);
        return out;
    }
    int count;
    std::vector<AsciiZ> names, texts, oids;
    AsciiZ community;
    ZAsn1BerEncoding ber;
    AsciiZ bindings, out;
};

void BM_EncodeResponse_Ours(benchmark::State& state)
{
    OurResponse response(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const AsciiZ& out = response.build();
        bytes = size_t(out.length());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// Net-snmp's side: the response PDU with its variables is made once; only the build is timed.
class NetSnmpResponse
{
public:
    explicit NetSnmpResponse(int n) : m_count(n), m_buffer(65536)
    {
        snmp_sess_init(&m_session);
        m_session.version = SNMP_VERSION_2c;
        m_session.community = m_community;
        m_session.community_len = 6;
        m_pdu = snmp_pdu_create(SNMP_MSG_RESPONSE);
        m_pdu->version = SNMP_VERSION_2c;
        // A response carries the community of its request, not the session's.
        m_pdu->community = static_cast<u_char*>(malloc(6));
        memcpy(m_pdu->community, m_community, 6);
        m_pdu->community_len = 6;
        for (int i = 0; i < n; ++i) {
            const std::vector<oid> arcs = arcsOf(nameOf(i));
            const u_char type = responseType(i);
            const unsigned word = unsigned(responseWord(i));
            switch (type) {
            case ASN_OCTET_STR: {
                const std::string text = responseText(i);
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), type, text.data(), text.size());
                break;
            }
            case ASN_OBJECT_ID: {
                const std::vector<oid> value = arcsOf(responseOid(i));
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), type, value.data(),
                                      value.size() * sizeof(oid));
                break;
            }
            case ASN_INTEGER: {
                const long value = long(int(word));
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), type, &value, sizeof(value));
                break;
            }
            case ASN_IPADDRESS: {
                const in_addr_t value = htonl(in_addr_t(word));
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), type, &value, sizeof(value));
                break;
            }
            case ASN_COUNTER64: {
                counter64 value;
                value.high = 0;
                value.low = word;
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), type, &value, sizeof(value));
                break;
            }
            default: {
                const u_long value = word;
                snmp_pdu_add_variable(m_pdu, arcs.data(), arcs.size(), type, &value, sizeof(value));
                break;
            }
            }
        }
    }
    ~NetSnmpResponse() { snmp_free_pdu(m_pdu); }

    const u_char* build(size_t& length)
    {
        m_pdu->reqid = m_count;
        m_pdu->msgid = m_count;
        u_char* packet = m_buffer.data();
        size_t packetLength = m_buffer.size();
        size_t offset = 0;
        if (snmp_build(&packet, &packetLength, &offset, &m_session, m_pdu) != 0)
            return nullptr;
        length = offset;
        return packet + packetLength - offset;
    }

private:
    int m_count;
    u_char m_community[7] = "public";
    netsnmp_session m_session;
    netsnmp_pdu* m_pdu;
    std::vector<u_char> m_buffer;
};

void BM_EncodeResponse_NetSnmp(benchmark::State& state)
{
    const int n = int(state.range(0));
    NetSnmpResponse response(n);
    size_t length = 0;
    const u_char* theirs = response.build(length);
    OurResponse ours(n);
    const AsciiZ& out = ours.build();
    if (!theirs || size_t(out.length()) != length || memcmp(out.data(), theirs, length) != 0) {
        state.SkipWithError("net-snmp builds another GetResponse than ours");
        return;
    }
    for (auto _ : state) {
        const u_char* p = response.build(length);
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
}

// The machine is shared: each case is run many short times, interleaved with the others so that
// a busy spell hits all of them alike, and its fastest run stands for it, on both sides alike.
void fastestOf(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes)
        b->Arg(n);
    b->MinTime(0.05)->Repetitions(12)->ReportAggregatesOnly(true)->ComputeStatistics("min",
                                                                                     benchsupport::fastest);
}

BENCHMARK(BM_Decode_Ours)->Apply(fastestOf);
BENCHMARK(BM_Decode_NetSnmp)->Apply(fastestOf);
BENCHMARK(BM_Encode_Ours)->Apply(fastestOf);
BENCHMARK(BM_Encode_NetSnmp)->Apply(fastestOf);
BENCHMARK(BM_EncodeResponse_Ours)->Apply(fastestOf);
BENCHMARK(BM_EncodeResponse_NetSnmp)->Apply(fastestOf);

// The time of the case named name, with or without its repetition suffix; 0 when it did not run.
double timeOf(const std::map<std::string, double>& times, const std::string& name)
{
    for (const auto& t : times) {
        if (t.first == name || t.first.compare(0, name.size() + 1, name + "/") == 0)
            return t.second;
    }
    return 0;
}

void printRatios(const std::map<std::string, double>& times)
{
    const std::pair<const char*, const char*> cases[] = {{"Decode", "GetResponse decode"},
                                                         {"EncodeResponse", "GetResponse encode"},
                                                         {"Encode", "SetRequest encode"}};
    for (const auto& c : cases) {
        const char* what = c.first;
        for (int n : kSizes) {
            const std::string suffix = "/" + std::to_string(n);
            const double ours = timeOf(times, std::string("BM_") + what + "_Ours" + suffix);
            const double base = timeOf(times, std::string("BM_") + what + "_NetSnmp" + suffix);
            if (ours <= 0 || base <= 0)
                continue;
            std::printf("ratio %s %2d bindings: ours / net-snmp = %.2fx (target <= 1.0x)\n", c.second, n,
                        ours / base);
        }
    }
}

} // namespace

// OID texts whose first two arcs take every form the standard allows, encoded by our codec and
// by net-snmp's asn_build_objid; false when any pair differs.
bool oidsMatchNetSnmp()
{
    const char* const texts[] = {"1.3.6.1.2.1.1.1.0",
                                 "1.3.6.1.4.1.128",
                                 "1.0.8802.1.1.2.1.1.1.0",
                                 "1.0",
                                 "1.39.1",
                                 "0.0",
                                 "0.0.17",
                                 "0.39",
                                 "2.0",
                                 "2.39",
                                 "2.40",
                                 "2.48.5",
                                 "2.100.3",
                                 "2.999.1.2",
                                 "2.16383.7",
                                 "2.4294967215",
                                 "1.3.6.1.4.1.4294967295.0"};
    int same = 0;
    int count = 0;
    for (const char* text : texts) {
        ++count;
        ZAsn1BerEncoding ber;
        AsciiZ ours;
        const bool encoded = ber.addBerByOidString(az(text), ours);
        std::vector<oid> arcs = arcsOf(text);
        u_char theirs[256];
        size_t room = sizeof(theirs);
        const u_char* end = asn_build_objid(theirs, &room, ASN_OBJECT_ID, arcs.data(), arcs.size());
        const size_t theirLength = end ? sizeof(theirs) - room : 0;
        if (encoded && end && size_t(ours.length()) == theirLength &&
            std::memcmp(ours.data(), theirs, theirLength) == 0) {
            ++same;
            continue;
        }
        std::printf("oid %s: ours %s, net-snmp %s\n", text, encoded ? "encoded" : "refused",
                    end ? "encoded" : "refused");
    }
    std::printf("oids encoded as net-snmp encodes them: %d of %d\n", same, count);
    return same == count;
}

int main(int argc, char** argv)
{
    if (!benchsupport::initializeInterleaved(argc, argv))
        return 1;
    // Keep net-snmp away from configuration files.
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    const bool oidsOk = oidsMatchNetSnmp();
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter.times);
    benchmark::Shutdown();
    return oidsOk ? 0 : 1;
}
