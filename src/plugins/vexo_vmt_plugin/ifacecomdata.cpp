#include "ifacecomdata.h"

#include <QCoreApplication>

namespace vmt
{

IfaceComData::IfaceComData()
{
    clear_data();
}

void IfaceComData::clear_data()
{
    const QString undef = QCoreApplication::translate("QObject", "UNDEF");
    iface_comm_name = undef;
}

void* IfaceComData::field(int tag)
{
    switch (tag) {
    case 0:
        return &iface_comm_name;
    default:
        return nullptr;
    }
}

bool IfaceComData::isTextTag(int tag) const
{
    switch (tag) {
    case 0:
        return true;
    default:
        return false;
    }
}

} // namespace vmt
