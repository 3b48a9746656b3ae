#include "profilemac.h"

#include <QCoreApplication>

namespace vmt
{

ProfileMac::ProfileMac()
{
    clear_data();
}

void ProfileMac::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    profile_mac_name = undef;
    profile_mac_addr = QString(QChar(0xFFFF));
    profile_mac_reset = -1;
    device_key = -1;
    table_row = -1;
    visible = false;
}

void* ProfileMac::field(int tag)
{
    switch (tag) {
    case 4:
        return &profile_mac_name;
    case 5:
        return &profile_mac_addr;
    case 6:
        return &profile_mac_reset;
    default:
        return nullptr;
    }
}

bool ProfileMac::isTextTag(int tag) const
{
    switch (tag) {
    case 4:
    case 5:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
