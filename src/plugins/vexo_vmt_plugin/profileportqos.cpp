#include "profileportqos.h"

#include <QCoreApplication>

namespace vmt
{

ProfilePortQos::ProfilePortQos()
{
    clear_data();
}

void ProfilePortQos::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    profile_portqos_name = undef;
    profile_portqos_prio0 = -1;
    profile_portqos_prio1 = -1;
    profile_portqos_prio2 = -1;
    device_key = -1;
    table_row = -1;
    visible = false;
}

void* ProfilePortQos::field(int tag)
{
    switch (tag) {
    case 15:
        return &profile_portqos_name;
    case 16:
        return &profile_portqos_prio0;
    case 17:
        return &profile_portqos_prio1;
    case 18:
        return &profile_portqos_prio2;
    default:
        return nullptr;
    }
}

bool ProfilePortQos::isTextTag(int tag) const
{
    switch (tag) {
    case 15:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
