#pragma once

#include "zsnmpbp_fabric.h"
#include "zsnmplistener.h"

#include <QString>

#include <vector>

namespace snmp
{

// Decoder of SNMP messages: walks the BER blocks of one datagram and reports the version,
// community, PDU type and every value to its listeners, in the order of the bytes.
//
// A datagram is checked whole before anything is reported, so a malformed one reaches no
// listener: it is dropped with one warning in the log.
class ZSnmpAnalysis
{
public:
    // Bounds of what a datagram may hold.
    static const int kMaxMessageSize = 65535;
    static const int kMaxDepth = 16;
    static const int kMaxOidArcs = 128;

    ZSnmpAnalysis();
    ~ZSnmpAnalysis();

    ZSnmpAnalysis(const ZSnmpAnalysis&) = delete;
    ZSnmpAnalysis& operator=(const ZSnmpAnalysis&) = delete;

    // Listeners are called in the order they were added; they are not owned.
    void setListener(ZSnmpListener* listener);

    // Decodes one message. False when it was dropped as malformed.
    bool parse(const char* data, int length);

    // Where the next datagrams come from (such as "trap from 10.0.0.5:162"), for the log line
    // of a dropped one; empty for none.
    void setOrigin(const QString& origin) { m_sOrigin = origin; }
    // Why the last datagram was dropped; empty after one that was decoded.
    QString lastError() const { return m_sLastError; }

private:
    struct StackItem {
        unsigned char tag;
        int length;
        int end; // offset just past the container's content
    };

    bool validate(const unsigned char* p, int n);
    bool checkContent(unsigned char tag, const unsigned char* c, int n, int offset);
    bool reject(const QString& reason);
    void select_hfms(unsigned char tag);
    // Reads one primitive block and reports it as the message step asks.
    void check_hfms(unsigned char tag, const unsigned char* content, int length);
    void checkValue(unsigned char tag, const unsigned char* content, int length);

    int m_iStep;
    ZSnmpBP_Fabric m_fabric;
    StackItem m_stack[kMaxDepth];
    int m_iDepth;
    std::vector<ZSnmpListener*> m_listeners;
    QString m_sOrigin;
    QString m_sLastError;
};

} // namespace snmp
