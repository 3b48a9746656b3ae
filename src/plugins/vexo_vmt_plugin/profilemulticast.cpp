#include "profilemulticast.h"

#include <QCoreApplication>

namespace vmt
{

ProfileMulticast::ProfileMulticast()
{
    clear_data();
}

void ProfileMulticast::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    profile_multicast_name = undef;
    profile_multicast_ip = undef;
    profile_multicast_vlanprofile = undef;
    profile_multicast_type = -1;
    profile_multicast_shutdown = -1;
    device_key = -1;
    table_row = -1;
    visible = false;
}

void* ProfileMulticast::field(int tag)
{
    switch (tag) {
    case 10:
        return &profile_multicast_name;
    case 12:
        return &profile_multicast_ip;
    case 13:
        return &profile_multicast_vlanprofile;
    case 11:
        return &profile_multicast_type;
    case 14:
        return &profile_multicast_shutdown;
    default:
        return nullptr;
    }
}

bool ProfileMulticast::isTextTag(int tag) const
{
    switch (tag) {
    case 10:
    case 12:
    case 13:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
