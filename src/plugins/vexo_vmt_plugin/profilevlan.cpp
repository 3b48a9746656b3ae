#include "profilevlan.h"

#include <QCoreApplication>

namespace vmt
{

ProfileVlan::ProfileVlan()
{
    clear_data();
}

void ProfileVlan::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    profile_vlan_name = undef;
    profile_vlan_id = -1;
    profile_vlan_prio = -1;
    device_key = -1;
    table_row = -1;
    visible = false;
}

void* ProfileVlan::field(int tag)
{
    switch (tag) {
    case 7:
        return &profile_vlan_name;
    case 8:
        return &profile_vlan_id;
    case 9:
        return &profile_vlan_prio;
    default:
        return nullptr;
    }
}

bool ProfileVlan::isTextTag(int tag) const
{
    switch (tag) {
    case 7:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
