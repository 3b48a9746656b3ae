#pragma once

#include <QCoreApplication>
#include <QString>

namespace net
{

// The settings of one network interface as last read from its net_iface device. Text fields
// hold the "UNDEF" text and number fields -2 until their parameter has been read.
class NetIfaceData
{
public:
    NetIfaceData() { clear_data(); }

    NetIfaceData* clear_data()
    {
        const QString undef = undefText();
        name = undef;
        ipv4address = undef;
        ipv4route = undef;
        op_bootproto = -2;
        op_requires = undef;
        op_type = -2;
        op_vid = -2;
        op_host = undef;
        op_disabled = -2;
        il_address = undef;
        il_mtu = -2;
        br_stp = -2;
        br_setfd = -2;
        iface_index = -1;
        is_viewed = false;
        return this;
    }

    // The not-read text, translated in the page's context.
    static QString undefText() { return QCoreApplication::translate("net::NetPlugin", "UNDEF"); }
    bool isNameKnown() const { return name != undefText(); }

    QString name;
    QString ipv4address;
    QString ipv4route;
    qint32 op_bootproto;
    QString op_requires;
    qint32 op_type;
    qint32 op_vid;
    QString op_host;
    qint32 op_disabled;
    QString il_address;
    qint32 il_mtu;
    qint32 br_stp;
    qint32 br_setfd;
    qint32 iface_index;
    bool is_viewed;
};

} // namespace net
