#include "contextdslamdata.h"

#include <QCoreApplication>

namespace vmt
{

ContextDslamData::ContextDslamData()
{
    clear_data();
}

void ContextDslamData::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    dslam_aal5Security = -1;
    dslam_supervisionThresh = -1;
    dslam_vlanAwareness = -1;
    dslam_stackedAwareness = -1;
    dslam_agingTime = -1;
    dslam_arpFloodFilter = -1;
    dslam_pppoe_plus = -1;
    dslam_pppoe_plus_circuitid = -1;
    dslam_pppoe_plus_circuitid_format = undef;
    dslam_pppoe_plus_remoteid = -1;
    dslam_reassembly_overall = -1;
    dslam_reassembly_specific = -1;
    dslam_reassembly_frameLen = -1;
    dslam_reassembly_timeout = -1;
    dslam_lookup_aal5 = -1;
    dslam_lookup_eoa_us_mac = -1;
    dslam_lookup_eoa_us_vlan = -1;
    dslam_lookup_eoa_us_prio = -1;
    dslam_lookup_eoa_ds_mac = -1;
    dslam_lookup_eoa_ds_vlan = -1;
    dslam_lookup_eoa_ds_prio = -1;
    dslam_lookup_aoe_mac = -1;
    dslam_lookup_aoe_vlan = -1;
    dslam_lookup_aoe_eth_type = -1;
    dslam_igmp_snooping_timeout = -1;
    dslam_igmp_query_timeout = -1;
    dslam_igmp_query_ip = undef;
    dslam_atm_loop = -1;
    dslam_atm_shutdown = -1;
    dslam_uplink_mode = -1;
    dslam_uplink_autonegotiation = -1;
    dslam_uplink_outputTristate = -1;
    dslam_uplink_hotStandBy = -1;
    dslam_uplink_priority = -1;
    dslam_uplink_maxFrameSize = -1;
    dslam_uplink_pauseFrameThreshold0 = -1;
    dslam_uplink_pauseFrameThreshold1 = -1;
    dslam_aal5_add = undef;
    dslam_mac_add = undef;
    dslam_vlan_add = undef;
    dslam_portqos_add = undef;
    dslam_comm_add = undef;
    dslam_pvc_add = undef;
    dslam_multicast_add = undef;
    visible = false;
}

void* ContextDslamData::field(int tag)
{
    switch (tag) {
    case 0:
        return &dslam_aal5Security;
    case 1:
        return &dslam_supervisionThresh;
    case 3:
        return &dslam_vlanAwareness;
    case 4:
        return &dslam_stackedAwareness;
    case 5:
        return &dslam_agingTime;
    case 6:
        return &dslam_arpFloodFilter;
    case 7:
        return &dslam_pppoe_plus;
    case 8:
        return &dslam_pppoe_plus_circuitid;
    case 9:
        return &dslam_pppoe_plus_circuitid_format;
    case 10:
        return &dslam_pppoe_plus_remoteid;
    case 11:
        return &dslam_reassembly_overall;
    case 12:
        return &dslam_reassembly_specific;
    case 13:
        return &dslam_reassembly_frameLen;
    case 14:
        return &dslam_reassembly_timeout;
    case 15:
        return &dslam_lookup_aal5;
    case 16:
        return &dslam_lookup_eoa_us_mac;
    case 17:
        return &dslam_lookup_eoa_us_vlan;
    case 18:
        return &dslam_lookup_eoa_us_prio;
    case 19:
        return &dslam_lookup_eoa_ds_mac;
    case 20:
        return &dslam_lookup_eoa_ds_vlan;
    case 21:
        return &dslam_lookup_eoa_ds_prio;
    case 22:
        return &dslam_lookup_aoe_mac;
    case 23:
        return &dslam_lookup_aoe_vlan;
    case 24:
        return &dslam_lookup_aoe_eth_type;
    case 25:
        return &dslam_igmp_snooping_timeout;
    case 26:
        return &dslam_igmp_query_timeout;
    case 27:
        return &dslam_igmp_query_ip;
    case 28:
        return &dslam_atm_loop;
    case 29:
        return &dslam_atm_shutdown;
    case 30:
        return &dslam_uplink_mode;
    case 31:
        return &dslam_uplink_autonegotiation;
    case 32:
        return &dslam_uplink_outputTristate;
    case 37:
        return &dslam_uplink_hotStandBy;
    case 33:
        return &dslam_uplink_priority;
    case 34:
        return &dslam_uplink_maxFrameSize;
    case 35:
        return &dslam_uplink_pauseFrameThreshold0;
    case 36:
        return &dslam_uplink_pauseFrameThreshold1;
    case 38:
        return &dslam_aal5_add;
    case 39:
        return &dslam_mac_add;
    case 40:
        return &dslam_vlan_add;
    case 42:
        return &dslam_portqos_add;
    case 43:
        return &dslam_comm_add;
    case 44:
        return &dslam_pvc_add;
    case 41:
        return &dslam_multicast_add;
    default:
        return nullptr;
    }
}

bool ContextDslamData::isTextTag(int tag) const
{
    switch (tag) {
    case 9:
    case 27:
    case 38:
    case 39:
    case 40:
    case 42:
    case 43:
    case 44:
    case 41:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
