#pragma once

#include <QList>
#include <QString>

namespace vmt
{

// An AAL5 interface with its Ethernet-over-ATM part (class vmt_iface_aal5). Text fields start as the
// translated "UNDEF", numbers as -1 (binds -2).
class IfaceAal5Data
{
public:
    IfaceAal5Data();

    void clear_data();
    // The cached field of an agent tag: qint32* for a number, QString* for a text; null for
    // an unknown tag.
    void* field(int tag);
    bool isTextTag(int tag) const;

    QString iface_aal5_name;
    QString iface_aal5_descr;
    QString iface_aal5_pvcprofile;
    qint32 iface_aal5_bind;
    qint32 iface_aal5_mode;
    qint32 iface_aal5_priority;
    qint32 iface_aal5_accounting;
    qint32 iface_aal5_fcs;
    qint32 iface_aal5_shutdown;
    QString iface_aal5_enc_eth_descr;
    QString iface_aal5_enc_eth_vmodprofile;
    qint32 iface_aal5_enc_eth_listen;
    qint32 iface_aal5_enc_eth_bridge;
    qint32 iface_aal5_enc_eth_configPriority;
    qint32 iface_aal5_enc_eth_preservePriority;
    qint32 iface_aal5_enc_eth_arpFloodRate;
    qint32 iface_aal5_enc_eth_dhcpRelay;
    qint32 iface_aal5_enc_eth_dhcpRelay_mtu;
    qint32 iface_aal5_enc_eth_pppoeRelay;
    qint32 iface_aal5_enc_eth_pppoeRelay_mtu;
    qint32 iface_aal5_enc_eth_learning;
    qint32 iface_aal5_enc_eth_mapping;
    qint32 iface_aal5_enc_eth_autentification;
    qint32 iface_aal5_enc_eth_usFiltering;
    qint32 iface_aal5_enc_eth_shutdown;
    qint32 device_key; // base tag x 256 + tag
    bool visible;      // shown on the page now on screen
};

} // namespace vmt
