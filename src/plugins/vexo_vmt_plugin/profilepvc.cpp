#include "profilepvc.h"

#include <QCoreApplication>

namespace vmt
{

ProfilePvc::ProfilePvc()
{
    clear_data();
}

void ProfilePvc::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    profile_pvc_name = undef;
    profile_pvc_vpi = -1;
    profile_pvc_vci = -1;
    device_key = -1;
    table_row = -1;
    visible = false;
}

void* ProfilePvc::field(int tag)
{
    switch (tag) {
    case 1:
        return &profile_pvc_name;
    case 2:
        return &profile_pvc_vpi;
    case 3:
        return &profile_pvc_vci;
    default:
        return nullptr;
    }
}

bool ProfilePvc::isTextTag(int tag) const
{
    switch (tag) {
    case 1:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
