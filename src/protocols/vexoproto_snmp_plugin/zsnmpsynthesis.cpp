#include "zsnmpsynthesis.h"

namespace snmp
{

ZSnmpSynthesis::ZSnmpSynthesis() : m_readCommunity("dravek"), m_writeCommunity("dravek"), m_iVersion(2) {}

void ZSnmpSynthesis::setReadCommunity(const char* text)
{
    m_readCommunity.clear();
    m_readCommunity.append(text, -1);
}

void ZSnmpSynthesis::setWriteCommunity(const char* text)
{
    m_writeCommunity.clear();
    m_writeCommunity.append(text, -1);
}

bool ZSnmpSynthesis::queryGetRequest(int requestId, const AsciiZ& oid, AsciiZ& out, bool getNext)
{
    m_pdu.clear();
    if (!addGetRequestPdu(requestId, oid, m_pdu, getNext))
        return false;
    addMessage(m_pdu, false, out);
    return true;
}

bool ZSnmpSynthesis::querySetRequest(int requestId, const AsciiZ& oid, int value, AsciiZ& out,
                                     Asn1BlockCode code)
{
    m_pdu.clear();
    if (!addSetRequestPdu(requestId, oid, value, m_pdu, code))
        return false;
    addMessage(m_pdu, true, out);
    return true;
}

bool ZSnmpSynthesis::querySetRequest(int requestId, const AsciiZ& oid, const char* value, AsciiZ& out)
{
    AsciiZ bytes;
    bytes.append(value, -1);
    m_pdu.clear();
    if (!addSetRequestPdu(requestId, oid, bytes, m_pdu))
        return false;
    addMessage(m_pdu, true, out);
    return true;
}

bool ZSnmpSynthesis::queryMultiGetRequest(int requestId, const AsciiZ& bindings, AsciiZ& out, bool getNext)
{
    m_pdu.clear();
    if (!addMultiGetRequestPdu(requestId, bindings, m_pdu, getNext))
        return false;
    addMessage(m_pdu, false, out);
    return true;
}

bool ZSnmpSynthesis::queryMultiSetRequest(int requestId, const AsciiZ& bindings, AsciiZ& out)
{
    m_pdu.clear();
    if (!addMultiSetRequestPdu(requestId, bindings, m_pdu))
        return false;
    addMessage(m_pdu, true, out);
    return true;
}

// A binding is assembled in one buffer: room for its SEQUENCE header, the OID block, then the
// value block (or only its header, for a string).
namespace
{

const int kHeaderRoom = 1 + ZAsn1BerEncoding::kMaxLength;
const int kBindingRoom = kHeaderRoom + ZAsn1BerEncoding::kMaxOidBlock + 1 + ZAsn1BerEncoding::kMaxLength;

// Puts tag and length of the n content octets just before content; appends header and content.
void appendBlock(unsigned char tag, unsigned char* content, int n, int extra, AsciiZ& out)
{
    unsigned char header[kHeaderRoom];
    header[0] = tag;
    const int h = 1 + ZAsn1BerEncoding::writeLength(header + 1, static_cast<unsigned int>(n + extra));
    unsigned char* const start = content - h;
    for (int i = 0; i < h; ++i)
        start[i] = header[i];
    out.append(reinterpret_cast<const char*>(start), h + n);
}

} // namespace

bool ZSnmpSynthesis::addVarBind_NullValue(const AsciiZ& oid, AsciiZ& out)
{
    unsigned char buffer[kBindingRoom];
    unsigned char* const content = buffer + kHeaderRoom;
    const int n = m_ber.writeOid(content, oid);
    if (n < 0)
        return false;
    content[n] = BER_NULL;
    content[n + 1] = 0;
    appendBlock(BER_SEQUENCE, content, n + 2, 0, out);
    return true;
}

bool ZSnmpSynthesis::addVarBind_IntValue(const AsciiZ& oid, int value, AsciiZ& out, Asn1BlockCode code)
{
    unsigned char buffer[kBindingRoom + ZAsn1BerEncoding::kMaxIntegerBlock];
    unsigned char* const content = buffer + kHeaderRoom;
    const int n = m_ber.writeOid(content, oid);
    if (n < 0)
        return false;
    const int v = ZAsn1BerEncoding::writeInteger(content + n, code, value);
    appendBlock(BER_SEQUENCE, content, n + v, 0, out);
    return true;
}

bool ZSnmpSynthesis::addVarBind_StrValue(const AsciiZ& oid, const AsciiZ& value, AsciiZ& out)
{
    unsigned char buffer[kBindingRoom];
    unsigned char* const content = buffer + kHeaderRoom;
    const int n = m_ber.writeOid(content, oid);
    if (n < 0)
        return false;
    content[n] = BER_OCTET_STRING;
    const int h =
        1 + ZAsn1BerEncoding::writeLength(content + n + 1, static_cast<unsigned int>(value.length()));
    appendBlock(BER_SEQUENCE, content, n + h, value.length(), out);
    out.append(value.data(), value.length());
    return true;
}

bool ZSnmpSynthesis::addGetRequestPdu(int requestId, const AsciiZ& oid, AsciiZ& out, bool getNext)
{
    m_list.clear();
    if (!addVarBindList_OneNullValue(oid, m_list))
        return false;
    addPdu(getNext ? BER_GET_NEXT_REQUEST : BER_GET_REQUEST, requestId, m_list, out);
    return true;
}

bool ZSnmpSynthesis::addSetRequestPdu(int requestId, const AsciiZ& oid, int value, AsciiZ& out,
                                      Asn1BlockCode code)
{
    m_list.clear();
    if (!addVarBindList_OneIntValue(oid, value, m_list, code))
        return false;
    addPdu(BER_SET_REQUEST, requestId, m_list, out);
    return true;
}

bool ZSnmpSynthesis::addSetRequestPdu(int requestId, const AsciiZ& oid, const AsciiZ& value, AsciiZ& out)
{
    m_list.clear();
    if (!addVarBindList_OneStrValue(oid, value, m_list))
        return false;
    addPdu(BER_SET_REQUEST, requestId, m_list, out);
    return true;
}

bool ZSnmpSynthesis::addMultiGetRequestPdu(int requestId, const AsciiZ& bindings, AsciiZ& out, bool getNext)
{
    m_list.clear();
    addVarBindList(bindings, m_list);
    addPdu(getNext ? BER_GET_NEXT_REQUEST : BER_GET_REQUEST, requestId, m_list, out);
    return true;
}

bool ZSnmpSynthesis::addMultiSetRequestPdu(int requestId, const AsciiZ& bindings, AsciiZ& out)
{
    m_list.clear();
    addVarBindList(bindings, m_list);
    addPdu(BER_SET_REQUEST, requestId, m_list, out);
    return true;
}

bool ZSnmpSynthesis::addVarBindList_OneNullValue(const AsciiZ& oid, AsciiZ& out)
{
    m_binding.clear();
    if (!addVarBind_NullValue(oid, m_binding))
        return false;
    return addVarBindList(m_binding, out);
}

bool ZSnmpSynthesis::addVarBindList_OneIntValue(const AsciiZ& oid, int value, AsciiZ& out, Asn1BlockCode code)
{
    m_binding.clear();
    if (!addVarBind_IntValue(oid, value, m_binding, code))
        return false;
    return addVarBindList(m_binding, out);
}

bool ZSnmpSynthesis::addVarBindList_OneStrValue(const AsciiZ& oid, const AsciiZ& value, AsciiZ& out)
{
    m_binding.clear();
    if (!addVarBind_StrValue(oid, value, m_binding))
        return false;
    return addVarBindList(m_binding, out);
}

bool ZSnmpSynthesis::addVarBindList(const AsciiZ& bindings, AsciiZ& out)
{
    m_ber.putIntoContainer(bindings, BER_SEQUENCE, out);
    return true;
}

void ZSnmpSynthesis::addPdu(unsigned char tag, int requestId, const AsciiZ& bindingList, AsciiZ& out)
{
    // Request id, error status 0 and error index 0, then the list.
    unsigned char fields[ZAsn1BerEncoding::kMaxIntegerBlock + 6];
    int n = ZAsn1BerEncoding::writeInteger(fields, BER_INTEGER, requestId);
    n += ZAsn1BerEncoding::writeInteger(fields + n, BER_INTEGER, 0);
    n += ZAsn1BerEncoding::writeInteger(fields + n, BER_INTEGER, 0);
    unsigned char buffer[kHeaderRoom + sizeof(fields)];
    unsigned char* const content = buffer + kHeaderRoom;
    for (int i = 0; i < n; ++i)
        content[i] = fields[i];
    appendBlock(tag, content, n, bindingList.length(), out);
    out.append(bindingList);
}

void ZSnmpSynthesis::addMessage(const AsciiZ& pdu, bool write, AsciiZ& out)
{
    // Version and the community's header in one piece, then the community and the PDU.
    const AsciiZ& community = write ? m_writeCommunity : m_readCommunity;
    unsigned char buffer[kHeaderRoom + ZAsn1BerEncoding::kMaxIntegerBlock + 1 + ZAsn1BerEncoding::kMaxLength];
    unsigned char* const content = buffer + kHeaderRoom;
    int n = ZAsn1BerEncoding::writeInteger(content, BER_INTEGER, m_iVersion - 1);
    content[n++] = BER_OCTET_STRING;
    n += ZAsn1BerEncoding::writeLength(content + n, static_cast<unsigned int>(community.length()));
    appendBlock(BER_SEQUENCE, content, n, community.length() + pdu.length(), out);
    out.append(community);
    out.append(pdu);
}

} // namespace snmp
