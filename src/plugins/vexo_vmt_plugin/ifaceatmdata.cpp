#include "ifaceatmdata.h"

#include <QCoreApplication>

namespace vmt
{

IfaceAtmData::IfaceAtmData()
{
    clear_data();
}

void IfaceAtmData::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    atm_name = QCoreApplication::translate("QObject", "ATM");
    iface_atm_qosprofile = undef;
    iface_atm_descr = undef;
    iface_atm_qosBuffer = -1;
    iface_atm_shutdown = -1;
    device_key = -1;
    visible = false;
    aal5_list.clear();
}

void* IfaceAtmData::field(int tag)
{
    switch (tag) {
    case 0:
        return &iface_atm_qosprofile;
    case 1:
        return &iface_atm_descr;
    case 2:
        return &iface_atm_qosBuffer;
    case 3:
        return &iface_atm_shutdown;
    default:
        return nullptr;
    }
}

bool IfaceAtmData::isTextTag(int tag) const
{
    switch (tag) {
    case 0:
    case 1:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
