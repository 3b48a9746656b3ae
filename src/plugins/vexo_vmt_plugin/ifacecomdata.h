#pragma once

#include <QList>
#include <QString>

namespace vmt
{

// A communication interface of the bridge (class vmt_iface_comm). Text fields start as the translated
// "UNDEF", numbers as -1 (binds -2).
class IfaceComData
{
public:
    IfaceComData();

    void clear_data();
    // The cached field of an agent tag: qint32* for a number, QString* for a text; null for
    // an unknown tag.
    void* field(int tag);
    bool isTextTag(int tag) const;

    QString iface_comm_name;
};

} // namespace vmt
