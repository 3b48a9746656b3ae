#include "ifaceaal5data.h"

#include <QCoreApplication>

namespace vmt
{

IfaceAal5Data::IfaceAal5Data()
{
    clear_data();
}

void IfaceAal5Data::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    iface_aal5_name = undef;
    iface_aal5_descr = undef;
    iface_aal5_pvcprofile = undef;
    iface_aal5_bind = -2;
    iface_aal5_mode = -1;
    iface_aal5_priority = -1;
    iface_aal5_accounting = -1;
    iface_aal5_fcs = -1;
    iface_aal5_shutdown = -1;
    iface_aal5_enc_eth_descr = undef;
    iface_aal5_enc_eth_vmodprofile = undef;
    iface_aal5_enc_eth_listen = -1;
    iface_aal5_enc_eth_bridge = -2;
    iface_aal5_enc_eth_configPriority = -1;
    iface_aal5_enc_eth_preservePriority = -1;
    iface_aal5_enc_eth_arpFloodRate = -1;
    iface_aal5_enc_eth_dhcpRelay = -1;
    iface_aal5_enc_eth_dhcpRelay_mtu = -1;
    iface_aal5_enc_eth_pppoeRelay = -1;
    iface_aal5_enc_eth_pppoeRelay_mtu = -1;
    iface_aal5_enc_eth_learning = -1;
    iface_aal5_enc_eth_mapping = -1;
    iface_aal5_enc_eth_autentification = -1;
    iface_aal5_enc_eth_usFiltering = -1;
    iface_aal5_enc_eth_shutdown = -1;
    device_key = -1;
    visible = false;
}

void* IfaceAal5Data::field(int tag)
{
    switch (tag) {
    case 2:
        return &iface_aal5_name;
    case 1:
        return &iface_aal5_descr;
    case 3:
        return &iface_aal5_pvcprofile;
    case 4:
        return &iface_aal5_bind;
    case 0:
        return &iface_aal5_mode;
    case 5:
        return &iface_aal5_priority;
    case 6:
        return &iface_aal5_accounting;
    case 7:
        return &iface_aal5_fcs;
    case 8:
        return &iface_aal5_shutdown;
    case 10:
        return &iface_aal5_enc_eth_descr;
    case 9:
        return &iface_aal5_enc_eth_vmodprofile;
    case 13:
        return &iface_aal5_enc_eth_listen;
    case 100:
        return &iface_aal5_enc_eth_bridge;
    case 12:
        return &iface_aal5_enc_eth_configPriority;
    case 11:
        return &iface_aal5_enc_eth_preservePriority;
    case 16:
        return &iface_aal5_enc_eth_arpFloodRate;
    case 18:
        return &iface_aal5_enc_eth_dhcpRelay;
    case 19:
        return &iface_aal5_enc_eth_dhcpRelay_mtu;
    case 20:
        return &iface_aal5_enc_eth_pppoeRelay;
    case 21:
        return &iface_aal5_enc_eth_pppoeRelay_mtu;
    case 14:
        return &iface_aal5_enc_eth_learning;
    case 15:
        return &iface_aal5_enc_eth_mapping;
    case 101:
        return &iface_aal5_enc_eth_autentification;
    case 102:
        return &iface_aal5_enc_eth_usFiltering;
    case 17:
        return &iface_aal5_enc_eth_shutdown;
    default:
        return nullptr;
    }
}

bool IfaceAal5Data::isTextTag(int tag) const
{
    switch (tag) {
    case 2:
    case 1:
    case 3:
    case 10:
    case 9:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
