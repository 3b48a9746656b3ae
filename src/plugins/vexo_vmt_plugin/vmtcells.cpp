#include "vmtcells.h"

#include <QCoreApplication>

namespace vmt
{

namespace vmtcells
{

namespace
{
#define C(t) &Ui_VmtForm::t
const Cell kCells[] = {
    {UplinkPage, 8, "port_uplink_descr", C(uplink_table_discription), 0, 1, Text, true},
    {UplinkPage, 0, "port_uplink_qosprofile", C(uplink_table_qos), 0, 1, Text, true},
    {UplinkPage, 1, "port_uplink_qosBuffer", C(uplink_table_qos), 1, 1, Decimal, true},
    {UplinkPage, 2, "port_uplink_autonegotiation", C(uplink_table_autoneg), 0, 1, OnOff, true},
    {UplinkPage, 3, "port_uplink_speed", C(uplink_table_speed), 1, 0, Speed, true},
    {UplinkPage, 4, "port_uplink_full", C(uplink_table_speed), 1, 1, Duplex, true},
    {UplinkPage, 5, "port_uplink_flowCtrl", C(uplink_table_speed), 1, 2, OnOff, true},
    {UplinkPage, 6, "port_uplink_loop", C(uplink_table_loop), 0, 1, UplinkLoop, true},
    {UplinkPage, 9, "port_uplink_bind", C(uplink_table_interface), 0, 1, ComBind, true},
    {UplinkPage, 7, "port_uplink_listen-bridge", C(uplink_table_interface), 0, 2, Listen, true},
    {UplinkPage, 10, "port_uplink_shutdown", C(uplink_table_state), 0, 1, State, true},

    {ContextPage, 3, "dslam_vlanAwareness", C(context_dslam_setup_table), 0, 1, OnOff, true},
    {ContextPage, 4, "dslam_stackedAwareness", C(context_dslam_setup_table), 1, 1, OnOff, true},
    {ContextPage, 0, "dslam_aal5Security", C(context_dslam_setup_table), 2, 1, OnOff, true},
    {ContextPage, 6, "dslam_arpFloodFilter", C(context_dslam_setup_table), 3, 1, OnOff, true},
    {ContextPage, 5, "dslam_agingTime", C(context_dslam_setup_table_2), 1, 0, Aging, true},
    {ContextPage, 1, "dslam_supervisionThresh", C(context_dslam_setup_table_2), 1, 1, Decimal, true},
    {ContextPage, 16, "dslam_lookup_eoa_us_mac", C(context_dslam_lookup_eoa_table), 1, 1, OnOff, true},
    {ContextPage, 17, "dslam_lookup_eoa_us_vlan", C(context_dslam_lookup_eoa_table), 1, 2, OnOff, true},
    {ContextPage, 18, "dslam_lookup_eoa_us_prio", C(context_dslam_lookup_eoa_table), 1, 3, OnOff, true},
    {ContextPage, 19, "dslam_lookup_eoa_ds_mac", C(context_dslam_lookup_eoa_table), 2, 1, OnOff, true},
    {ContextPage, 20, "dslam_lookup_eoa_ds_vlan", C(context_dslam_lookup_eoa_table), 2, 2, OnOff, true},
    {ContextPage, 21, "dslam_lookup_eoa_ds_prio", C(context_dslam_lookup_eoa_table), 2, 3, OnOff, true},
    {ContextPage, 22, "dslam_lookup_aoe_mac", C(context_dslam_lookup_aoe_table), 1, 1, OnOff, true},
    {ContextPage, 23, "dslam_lookup_aoe_vlan", C(context_dslam_lookup_aoe_table), 1, 2, OnOff, true},
    {ContextPage, 24, "dslam_lookup_aoe_eth_type", C(context_dslam_lookup_aoe_table), 1, 3, Decimal, true},
    {ContextPage, 15, "dslam_lookup_aal5", C(context_dslam_lookup_aal5_table), 0, 1, State, true},
    {ContextPage, 11, "dslam_reassembly_overall", C(context_dslam_table_reassembly), 1, 0, Decimal, true},
    {ContextPage, 12, "dslam_reassembly_specific", C(context_dslam_table_reassembly), 1, 1, Decimal, true},
    {ContextPage, 13, "dslam_reassembly_frameLen", C(context_dslam_table_reassembly), 1, 2, Decimal, true},
    {ContextPage, 14, "dslam_reassembly_timeout", C(context_dslam_table_reassembly), 1, 3, Decimal, true},
    {ContextPage, 25, "dslam_igmp_snooping_timeout", C(context_dslam_table_igmp), 1, 0, Decimal, true},
    {ContextPage, 26, "dslam_igmp_query_timeout", C(context_dslam_table_igmp), 1, 1, Decimal, true},
    {ContextPage, 27, "dslam_igmp_query_ip", C(context_dslam_table_igmp), 1, 2, Text, true},
    {ContextPage, 33, "dslam_uplink_priority", C(context_dslam_table_uplink), 1, 0, Decimal, true},
    {ContextPage, 34, "dslam_uplink_maxFrameSize", C(context_dslam_table_uplink), 1, 1, Decimal, true},
    {ContextPage, 35, "dslam_uplink_pauseFrameThreshold0", C(context_dslam_table_uplink), 1, 2, Decimal,
     true},
    {ContextPage, 36, "dslam_uplink_pauseFrameThreshold1", C(context_dslam_table_uplink), 1, 3, Decimal,
     true},
    {ContextPage, 31, "dslam_uplink_autonegotiation", C(context_dslam_table_uplink_2), 0, 1, OnOff, true},
    {ContextPage, 32, "dslam_uplink_outputTristate", C(context_dslam_table_uplink_2), 1, 1, OnOff, true},
    {ContextPage, 37, "dslam_uplink_hotStandBy", C(context_dslam_table_uplink_2), 2, 1, OnOff, true},
    {ContextPage, 28, "dslam_atm_loop", C(context_dslam_table_atm), 0, 1, AtmLoop, true},
    {ContextPage, 29, "dslam_atm_shutdown", C(context_dslam_table_atm), 1, 1, State, true},

    {BridgePage, 1, "iface_dslambr_descr", C(dslam_bridge_table_discription), 0, 1, Text, true},
    {BridgePage, 0, "iface_dslambr_promiscuous", C(bridge_promisc_config_table), 0, 1, OnOff, true},
    {BridgePage, 3, "iface_dslambr_stp_enable", C(bridge_stp_config_table), 1, 0, OnOff, true},
    {BridgePage, 4, "iface_dslambr_stp_maxAge", C(bridge_stp_config_table), 1, 1, Decimal, true},
    {BridgePage, 5, "iface_dslambr_stp_helloTime", C(bridge_stp_config_table), 1, 2, Decimal, true},
    {BridgePage, 6, "iface_dslambr_stp_forwardDelay", C(bridge_stp_config_table), 1, 3, Decimal, true},
    {BridgePage, 7, "iface_dslambr_stp_priority", C(bridge_stp_config_table), 1, 4, Decimal, true},
    // The bridge's communication interface has no value cell: it names its parameter only.
    {BridgePage, 2, "iface_dslambr_comm", C(create_interface_com_table), 0, 1, Text, false},

    {AtmPage, 1, "iface_atm_descr", C(atm_table_discription), 0, 1, Text, true},
    {AtmPage, 0, "iface_atm_qosprofile", C(atm0_table_qos), 0, 1, Text, true},
    {AtmPage, 2, "iface_atm_qosBuffer", C(atm0_table_qos), 1, 1, Decimal, true},
    {AtmPage, 3, "iface_atm_shutdown", C(atm0_state_config_table), 0, 1, State, true},

    {Aal5Page, 1, "iface_aal5_descr", C(aal5_description_table), 0, 1, Text, true},
    {Aal5Page, 4, "iface_aal5_bind", C(aal5_bind_interface_bind_table), 0, 1, AtmBind, true},
    {Aal5Page, 0, "iface_aal5_mode", C(aal5_config_table), 1, 0, Mode, true},
    {Aal5Page, 7, "iface_aal5_fcs", C(aal5_config_table), 1, 1, OnOff, true},
    {Aal5Page, 5, "iface_aal5_priority", C(aal5_config_table), 1, 2, Decimal, true},
    {Aal5Page, 6, "iface_aal5_accounting", C(aal5_config_table), 1, 3, OnOff, true},
    {Aal5Page, 3, "iface_aal5_pvcprofile", C(aal5_pvc_config_table), 0, 1, Text, true},
    {Aal5Page, 8, "iface_aal5_shutdown", C(aal5_state_config_table), 0, 1, State, true},
    {Aal5Page, 10, "iface_aal5_enc_eth_descr", C(eoa_description_table), 0, 1, Text, true},
    {Aal5Page, 13, "iface_aal5_enc_eth_listen", C(aal5_bind_interface_config_table), 0, 1, Listen, true},
    {Aal5Page, 100, "iface_aal5_enc_eth_bridge", C(aal5_bind_interface_config_table), 0, 2, BindDecimal,
     true},
    {Aal5Page, 9, "iface_aal5_enc_eth_vmodprofile", C(aal5_vmod_config_table), 0, 1, Text, true},
    {Aal5Page, 12, "iface_aal5_enc_eth_configPriority", C(eoa_priority_config_table), 1, 0, PrioritySource,
     true},
    {Aal5Page, 11, "iface_aal5_enc_eth_preservePriority", C(eoa_priority_config_table), 1, 1, OnOff, true},
    {Aal5Page, 16, "iface_aal5_enc_eth_arpFloodRate", C(eoa_config_table), 0, 1, OnOff, true},
    {Aal5Page, 14, "iface_aal5_enc_eth_learning", C(eoa_config_table), 1, 1, OnOff, true},
    {Aal5Page, 15, "iface_aal5_enc_eth_mapping", C(eoa_config_table), 2, 1, OnOff, true},
    {Aal5Page, 101, "iface_aal5_enc_eth_autentification", C(eoa_config_table), 3, 1, OnOff, true},
    {Aal5Page, 102, "iface_aal5_enc_eth_usFiltering", C(eoa_config_table), 4, 1, OnOff, true},
    {Aal5Page, 17, "iface_aal5_enc_eth_shutdown", C(eoa_state_config_table), 0, 1, State, true},
    {Aal5Page, -1, "", C(acl_config_table), 0, 1, Text, true},
    {Aal5Page, -1, "", C(acl_config_table), 1, 1, Text, true},
    {Aal5Page, -1, "", C(acl_config_table), 2, 1, Text, true},
    {Aal5Page, 18, "iface_aal5_enc_eth_dhcpRelay", C(dhcp_config_table), 0, 1, Relay, true},
    {Aal5Page, 19, "iface_aal5_enc_eth_dhcpRelay_mtu", C(dhcp_config_table), 1, 1, Decimal, true},
    {Aal5Page, 20, "iface_aal5_enc_eth_pppoeRelay", C(pppoe_config_table), 0, 1, Relay, true},
    {Aal5Page, 21, "iface_aal5_enc_eth_pppoeRelay_mtu", C(pppoe_config_table), 1, 1, Decimal, true},
};
#undef C

QString tr(const char* text)
{
    return QCoreApplication::translate("vmt::VmtParamTab", text);
}

bool pick(int value, std::initializer_list<std::pair<int, const char*>> names, QString& out)
{
    for (const auto& [v, name] : names)
        if (v == value) {
            out = tr(name);
            return true;
        }
    return false;
}

} // namespace

const Cell* cells(int& count)
{
    count = int(std::size(kCells));
    return kCells;
}

bool formatNumber(Format format, int value, QString& out, bool fill)
{
    if (format == ComBind || format == AtmBind || format == BindDecimal) {
        if (fill && value == -2) {
            out = tr("UNDEF");
            return true;
        }
        if (value == -1) {
            out = tr("no bind");
            return true;
        }
        out = (format == AtmBind ? QStringLiteral("ATM%1") : QStringLiteral("com%1")).arg(value);
        return true;
    }
    if (fill && value == -1) {
        out = tr("UNDEF");
        return true;
    }
    switch (format) {
    case Text:
    case Decimal:
        out = QString::number(value);
        return true;
    case OnOff:
        out = value == 0 ? tr("disabled") : tr("enabled");
        return true;
    case State:
        out = value == 0 ? tr("shutdown") : tr("no shutdown");
        return true;
    case Listen:
        out = value == 0 ? tr("no listen") : tr("listen");
        return true;
    case Duplex:
        out = value == 0 ? tr("half") : tr("full");
        return true;
    case Mode:
        out = value == 0 ? QStringLiteral("LCC") : QStringLiteral("VC_MUX");
        return true;
    case Speed:
        return pick(value, {{0, "10 mbs"}, {1, "100 mbs"}}, out);
    case UplinkLoop:
        return pick(value, {{0, "disabled"}, {1, "ingress"}, {2, "egress"}}, out);
    case AtmLoop:
        return pick(value, {{0, "disabled"}, {1, "ingress"}, {2, "egress"}, {3, "transparent"}}, out);
    case Aging:
        return pick(value,
                    {{0, "immediate"},
                     {20, "20 sec"},
                     {300, "5 min"},
                     {900, "15 min"},
                     {3600, "1 hour"},
                     {14400, "4 hour"},
                     {86400, "1 day"},
                     {172800, "never"}},
                    out);
    case Relay:
        return pick(value, {{0, "disabled"}, {1, "untrusted"}, {2, "trusted"}}, out);
    case PrioritySource:
        // The cell's editor offers these four sources; another code shows as its number.
        if (!pick(value, {{0, "disabled"}, {1, "default"}, {2, "tos"}, {3, "vlan"}}, out))
            out = QString::number(value);
        return true;
    default:
        break;
    }
    out = QString::number(value);
    return true;
}

} // namespace vmtcells

} // namespace vmt
