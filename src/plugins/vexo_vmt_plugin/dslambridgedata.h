#pragma once

#include <QList>
#include <QString>

namespace vmt
{

// The bridge and its spanning tree (class vmt_iface_dslambr). Text fields start as the translated "UNDEF",
// numbers as -1 (binds -2).
class DslamBridgeData
{
public:
    DslamBridgeData();

    void clear_data();
    // The cached field of an agent tag: qint32* for a number, QString* for a text; null for
    // an unknown tag.
    void* field(int tag);
    bool isTextTag(int tag) const;

    QString iface_dslambr_descr;
    QString iface_dslambr_comm;
    qint32 iface_dslambr_promiscuous;
    qint32 iface_dslambr_stp_enable;
    qint32 iface_dslambr_stp_maxAge;
    qint32 iface_dslambr_stp_helloTime;
    qint32 iface_dslambr_stp_forwardDelay;
    qint32 iface_dslambr_stp_priority;
    bool visible; // shown on the page now on screen
};

} // namespace vmt
