#pragma once

#include <QList>
#include <QString>

namespace vmt
{

// The box-wide settings (class vmt, device vmt_0000). Text fields start as the translated "UNDEF", numbers as
// -1 (binds -2).
class ContextDslamData
{
public:
    ContextDslamData();

    void clear_data();
    // The cached field of an agent tag: qint32* for a number, QString* for a text; null for
    // an unknown tag.
    void* field(int tag);
    bool isTextTag(int tag) const;

    qint32 dslam_aal5Security;
    qint32 dslam_supervisionThresh;
    qint32 dslam_vlanAwareness;
    qint32 dslam_stackedAwareness;
    qint32 dslam_agingTime;
    qint32 dslam_arpFloodFilter;
    qint32 dslam_pppoe_plus;
    qint32 dslam_pppoe_plus_circuitid;
    QString dslam_pppoe_plus_circuitid_format;
    qint32 dslam_pppoe_plus_remoteid;
    qint32 dslam_reassembly_overall;
    qint32 dslam_reassembly_specific;
    qint32 dslam_reassembly_frameLen;
    qint32 dslam_reassembly_timeout;
    qint32 dslam_lookup_aal5;
    qint32 dslam_lookup_eoa_us_mac;
    qint32 dslam_lookup_eoa_us_vlan;
    qint32 dslam_lookup_eoa_us_prio;
    qint32 dslam_lookup_eoa_ds_mac;
    qint32 dslam_lookup_eoa_ds_vlan;
    qint32 dslam_lookup_eoa_ds_prio;
    qint32 dslam_lookup_aoe_mac;
    qint32 dslam_lookup_aoe_vlan;
    qint32 dslam_lookup_aoe_eth_type;
    qint32 dslam_igmp_snooping_timeout;
    qint32 dslam_igmp_query_timeout;
    QString dslam_igmp_query_ip;
    qint32 dslam_atm_loop;
    qint32 dslam_atm_shutdown;
    qint32 dslam_uplink_mode;
    qint32 dslam_uplink_autonegotiation;
    qint32 dslam_uplink_outputTristate;
    qint32 dslam_uplink_hotStandBy;
    qint32 dslam_uplink_priority;
    qint32 dslam_uplink_maxFrameSize;
    qint32 dslam_uplink_pauseFrameThreshold0;
    qint32 dslam_uplink_pauseFrameThreshold1;
    QString dslam_aal5_add;
    QString dslam_mac_add;
    QString dslam_vlan_add;
    QString dslam_portqos_add;
    QString dslam_comm_add;
    QString dslam_pvc_add;
    QString dslam_multicast_add;
    bool visible; // shown on the page now on screen
};

} // namespace vmt
