#pragma once

#include <QList>
#include <QString>

namespace vmt
{

class IfaceAal5Data;

// An ATM port (class vmt_iface_atm) with the AAL5 interfaces bound to it. Text fields start as the translated
// "UNDEF", numbers as -1 (binds -2).
class IfaceAtmData
{
public:
    IfaceAtmData();

    void clear_data();
    // The cached field of an agent tag: qint32* for a number, QString* for a text; null for
    // an unknown tag.
    void* field(int tag);
    bool isTextTag(int tag) const;

    QString atm_name;
    QString iface_atm_qosprofile;
    QString iface_atm_descr;
    qint32 iface_atm_qosBuffer;
    qint32 iface_atm_shutdown;
    qint32 device_key;               // base tag x 256 + tag
    bool visible;                    // shown on the page now on screen
    QList<IfaceAal5Data*> aal5_list; // bound interfaces, owned by the plug-in's map
};

} // namespace vmt
