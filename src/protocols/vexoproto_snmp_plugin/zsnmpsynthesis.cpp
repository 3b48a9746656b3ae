#include "zsnmpsynthesis.h"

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
    AsciiZ pdu;
    if (!addGetRequestPdu(requestId, oid, pdu, getNext))
        return false;
    addMessage(pdu, false, out);
    return true;
}

bool ZSnmpSynthesis::querySetRequest(int requestId, const AsciiZ& oid, int value, AsciiZ& out,
                                     Asn1BlockCode code)
{
    AsciiZ pdu;
    if (!addSetRequestPdu(requestId, oid, value, pdu, code))
        return false;
    addMessage(pdu, true, out);
    return true;
}

bool ZSnmpSynthesis::querySetRequest(int requestId, const AsciiZ& oid, const char* value, AsciiZ& out)
{
    AsciiZ bytes;
    bytes.append(value, -1);
    AsciiZ pdu;
    if (!addSetRequestPdu(requestId, oid, bytes, pdu))
        return false;
    addMessage(pdu, true, out);
    return true;
}

bool ZSnmpSynthesis::queryMultiGetRequest(int requestId, const AsciiZ& bindings, AsciiZ& out, bool getNext)
{
    AsciiZ pdu;
    if (!addMultiGetRequestPdu(requestId, bindings, pdu, getNext))
        return false;
    addMessage(pdu, false, out);
    return true;
}

bool ZSnmpSynthesis::queryMultiSetRequest(int requestId, const AsciiZ& bindings, AsciiZ& out)
{
    AsciiZ pdu;
    if (!addMultiSetRequestPdu(requestId, bindings, pdu))
        return false;
    addMessage(pdu, true, out);
    return true;
}

bool ZSnmpSynthesis::addVarBind_NullValue(const AsciiZ& oid, AsciiZ& out)
{
    AsciiZ binding;
    if (!m_ber.addBerByOidString(oid, binding))
        return false;
    binding.append(static_cast<char>(BER_NULL));
    binding.append(static_cast<char>(0));
    m_ber.putIntoContainer(binding, BER_SEQUENCE, out);
    return true;
}

bool ZSnmpSynthesis::addVarBind_IntValue(const AsciiZ& oid, int value, AsciiZ& out, Asn1BlockCode code)
{
    AsciiZ binding;
    if (!m_ber.addBerByOidString(oid, binding))
        return false;
    m_ber.addBerByInteger(code, value, binding);
    m_ber.putIntoContainer(binding, BER_SEQUENCE, out);
    return true;
}

bool ZSnmpSynthesis::addVarBind_StrValue(const AsciiZ& oid, const AsciiZ& value, AsciiZ& out)
{
    AsciiZ binding;
    if (!m_ber.addBerByOidString(oid, binding))
        return false;
    m_ber.addBerByOctetString(value, binding);
    m_ber.putIntoContainer(binding, BER_SEQUENCE, out);
    return true;
}

void ZSnmpSynthesis::addVersion(AsciiZ& out)
{
    m_ber.addBerByInteger(BER_INTEGER, m_iVersion - 1, out);
}

void ZSnmpSynthesis::addReadCommunityString(AsciiZ& out)
{
    m_ber.addBerByOctetString(m_readCommunity, out);
}

void ZSnmpSynthesis::addWriteCommunityString(AsciiZ& out)
{
    m_ber.addBerByOctetString(m_writeCommunity, out);
}

void ZSnmpSynthesis::addRequestId(int requestId, AsciiZ& out)
{
    m_ber.addBerByInteger(BER_INTEGER, requestId, out);
}

bool ZSnmpSynthesis::addGetRequestPdu(int requestId, const AsciiZ& oid, AsciiZ& out, bool getNext)
{
    AsciiZ list;
    if (!addVarBindList_OneNullValue(oid, list))
        return false;
    addPdu(getNext ? BER_GET_NEXT_REQUEST : BER_GET_REQUEST, requestId, list, out);
    return true;
}

bool ZSnmpSynthesis::addSetRequestPdu(int requestId, const AsciiZ& oid, int value, AsciiZ& out,
                                      Asn1BlockCode code)
{
    AsciiZ list;
    if (!addVarBindList_OneIntValue(oid, value, list, code))
        return false;
    addPdu(BER_SET_REQUEST, requestId, list, out);
    return true;
}

bool ZSnmpSynthesis::addSetRequestPdu(int requestId, const AsciiZ& oid, const AsciiZ& value, AsciiZ& out)
{
    AsciiZ list;
    if (!addVarBindList_OneStrValue(oid, value, list))
        return false;
    addPdu(BER_SET_REQUEST, requestId, list, out);
    return true;
}

bool ZSnmpSynthesis::addMultiGetRequestPdu(int requestId, const AsciiZ& bindings, AsciiZ& out, bool getNext)
{
    AsciiZ list;
    addVarBindList(bindings, list);
    addPdu(getNext ? BER_GET_NEXT_REQUEST : BER_GET_REQUEST, requestId, list, out);
    return true;
}

bool ZSnmpSynthesis::addMultiSetRequestPdu(int requestId, const AsciiZ& bindings, AsciiZ& out)
{
    AsciiZ list;
    addVarBindList(bindings, list);
    addPdu(BER_SET_REQUEST, requestId, list, out);
    return true;
}

bool ZSnmpSynthesis::addVarBindList_OneNullValue(const AsciiZ& oid, AsciiZ& out)
{
    AsciiZ binding;
    if (!addVarBind_NullValue(oid, binding))
        return false;
    return addVarBindList(binding, out);
}

bool ZSnmpSynthesis::addVarBindList_OneIntValue(const AsciiZ& oid, int value, AsciiZ& out, Asn1BlockCode code)
{
    AsciiZ binding;
    if (!addVarBind_IntValue(oid, value, binding, code))
        return false;
    return addVarBindList(binding, out);
}

bool ZSnmpSynthesis::addVarBindList_OneStrValue(const AsciiZ& oid, const AsciiZ& value, AsciiZ& out)
{
    AsciiZ binding;
    if (!addVarBind_StrValue(oid, value, binding))
        return false;
    return addVarBindList(binding, out);
}

bool ZSnmpSynthesis::addVarBindList(const AsciiZ& bindings, AsciiZ& out)
{
    m_ber.putIntoContainer(bindings, BER_SEQUENCE, out);
    return true;
}

void ZSnmpSynthesis::addPdu(unsigned char tag, int requestId, const AsciiZ& bindingList, AsciiZ& out)
{
    AsciiZ content;
    addRequestId(requestId, content);
    m_ber.addBerByInteger(BER_INTEGER, 0, content); // error status
    m_ber.addBerByInteger(BER_INTEGER, 0, content); // error index
    content.append(bindingList);
    m_ber.putIntoContainer(content, tag, out);
}

void ZSnmpSynthesis::addMessage(const AsciiZ& pdu, bool write, AsciiZ& out)
{
    AsciiZ content;
    addVersion(content);
    if (write)
        addWriteCommunityString(content);
    else
        addReadCommunityString(content);
    content.append(pdu);
    m_ber.putIntoContainer(content, BER_SEQUENCE, out);
}
