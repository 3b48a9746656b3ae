#pragma once

#include "kernel_global.h"
#include "vexotypes.h"

#include <QString>

// The parameter part of an action: what is written, as text, and whether the write creates or
// destroys devices.
class VEXO_KERNEL_EXPORT ParamHelper
{
public:
    enum Execute { Plain = 0, Create = 1, Destroy = 2 };

    ParamHelper();
    ~ParamHelper();

    // The type words of the template files: "UINT", "INT", "FLOAT", "ASCIIZ", "BYTE_ARRAY",
    // "FILE". A value outside the enumeration is written as "UINT"; an unknown word reads as UINT.
    static QString typeName(Vexo::ParamType type);
    static Vexo::ParamType typeFromName(const QString& name);

    int execute = Plain;
    Vexo::ParamType type = Vexo::UINT;
    QString name;
    QString value;
};
