#include "dslambridgedata.h"

#include <QCoreApplication>

namespace vmt
{

DslamBridgeData::DslamBridgeData()
{
    clear_data();
}

void DslamBridgeData::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    iface_dslambr_descr = undef;
    iface_dslambr_comm = undef;
    iface_dslambr_promiscuous = -1;
    iface_dslambr_stp_enable = -1;
    iface_dslambr_stp_maxAge = -1;
    iface_dslambr_stp_helloTime = -1;
    iface_dslambr_stp_forwardDelay = -1;
    iface_dslambr_stp_priority = -1;
    visible = false;
}

void* DslamBridgeData::field(int tag)
{
    switch (tag) {
    case 1:
        return &iface_dslambr_descr;
    case 2:
        return &iface_dslambr_comm;
    case 0:
        return &iface_dslambr_promiscuous;
    case 3:
        return &iface_dslambr_stp_enable;
    case 4:
        return &iface_dslambr_stp_maxAge;
    case 5:
        return &iface_dslambr_stp_helloTime;
    case 6:
        return &iface_dslambr_stp_forwardDelay;
    case 7:
        return &iface_dslambr_stp_priority;
    default:
        return nullptr;
    }
}

bool DslamBridgeData::isTextTag(int tag) const
{
    switch (tag) {
    case 1:
    case 2:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
