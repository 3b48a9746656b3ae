#pragma once

#include "profilemac.h"
#include "profilemulticast.h"
#include "profileportqos.h"
#include "profilepvc.h"
#include "profilevlan.h"

namespace vmt
{

// The name field of each kind of profile record, for code that treats the kinds alike.
inline const QString& nameOf(const ProfilePvc& r)
{
    return r.profile_pvc_name;
}
inline const QString& nameOf(const ProfileMac& r)
{
    return r.profile_mac_name;
}
inline const QString& nameOf(const ProfilePortQos& r)
{
    return r.profile_portqos_name;
}
inline const QString& nameOf(const ProfileVlan& r)
{
    return r.profile_vlan_name;
}
inline const QString& nameOf(const ProfileMulticast& r)
{
    return r.profile_multicast_name;
}

} // namespace vmt
