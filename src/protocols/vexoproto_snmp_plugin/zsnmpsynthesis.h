#pragma once

#include "asciiz.h"
#include "zasn1berencoding.h"

namespace snmp
{

// Builds whole SNMPv2c request messages. A builder that fails leaves out as it was.
class ZSnmpSynthesis
{
public:
    ZSnmpSynthesis();

    void setReadCommunity(const char* text);
    void setWriteCommunity(const char* text);

    bool queryGetRequest(int requestId, const AsciiZ& oid, AsciiZ& out, bool getNext);
    bool querySetRequest(int requestId, const AsciiZ& oid, int value, AsciiZ& out, Asn1BlockCode code);
    bool querySetRequest(int requestId, const AsciiZ& oid, const char* value, AsciiZ& out);
    // bindings: a concatenation of addVarBind_* results (may be empty).
    bool queryMultiGetRequest(int requestId, const AsciiZ& bindings, AsciiZ& out, bool getNext);
    bool queryMultiSetRequest(int requestId, const AsciiZ& bindings, AsciiZ& out);

    bool addVarBind_NullValue(const AsciiZ& oid, AsciiZ& out);
    bool addVarBind_IntValue(const AsciiZ& oid, int value, AsciiZ& out, Asn1BlockCode code);
    bool addVarBind_StrValue(const AsciiZ& oid, const AsciiZ& value, AsciiZ& out);

    // Why the last OID text was refused.
    AsciiZ getLastError() const { return m_ber.getLastError(); }

private:
    bool addGetRequestPdu(int requestId, const AsciiZ& oid, AsciiZ& out, bool getNext);
    bool addSetRequestPdu(int requestId, const AsciiZ& oid, int value, AsciiZ& out, Asn1BlockCode code);
    bool addSetRequestPdu(int requestId, const AsciiZ& oid, const AsciiZ& value, AsciiZ& out);
    bool addMultiGetRequestPdu(int requestId, const AsciiZ& bindings, AsciiZ& out, bool getNext);
    bool addMultiSetRequestPdu(int requestId, const AsciiZ& bindings, AsciiZ& out);
    bool addVarBindList_OneNullValue(const AsciiZ& oid, AsciiZ& out);
    bool addVarBindList_OneIntValue(const AsciiZ& oid, int value, AsciiZ& out, Asn1BlockCode code);
    bool addVarBindList_OneStrValue(const AsciiZ& oid, const AsciiZ& value, AsciiZ& out);
    bool addVarBindList(const AsciiZ& bindings, AsciiZ& out);

    // PDU of tag around request id, zero error status and index, and a finished binding list.
    void addPdu(unsigned char tag, int requestId, const AsciiZ& bindingList, AsciiZ& out);
    // The message around a finished PDU, with the read or the write community.
    void addMessage(const AsciiZ& pdu, bool write, AsciiZ& out);

    AsciiZ m_readCommunity;
    AsciiZ m_writeCommunity;
    ZAsn1BerEncoding m_ber;
    int m_iVersion;

    // Scratch buffers of the steps, one per level, kept so that building allocates nothing once
    // they have grown; bindings are assembled on the stack. The caller's output only receives
    // finished messages.
    AsciiZ m_binding;
    AsciiZ m_list;
    AsciiZ m_pdu;
};

} // namespace snmp
