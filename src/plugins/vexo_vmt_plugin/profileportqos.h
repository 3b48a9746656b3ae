#pragma once

#include <QList>
#include <QString>

namespace vmt
{

// A port QoS profile (class vmt_profile_portqos). Text fields start as the translated "UNDEF", numbers as -1
// (binds -2).
class ProfilePortQos
{
public:
    ProfilePortQos();

    void clear_data();
    // The cached field of an agent tag: qint32* for a number, QString* for a text; null for
    // an unknown tag.
    void* field(int tag);
    bool isTextTag(int tag) const;

    QString profile_portqos_name;
    qint32 profile_portqos_prio0;
    qint32 profile_portqos_prio1;
    qint32 profile_portqos_prio2;
    qint32 device_key; // base tag x 256 + tag
    qint32 table_row;  // row in the list table, -1 while none
    bool visible;      // shown on the page now on screen
};

} // namespace vmt
