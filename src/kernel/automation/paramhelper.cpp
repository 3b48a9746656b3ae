#include "paramhelper.h"

namespace
{

const char* const kTypeNames[] = {"UINT", "INT", "FLOAT", "ASCIIZ", "BYTE_ARRAY", "FILE"};
const int kTypeCount = int(sizeof(kTypeNames) / sizeof(kTypeNames[0]));

} // namespace

ParamHelper::ParamHelper() = default;

ParamHelper::~ParamHelper() = default;

QString ParamHelper::typeName(Vexo::ParamType type)
{
    const int t = int(type);
    return QLatin1String(t >= 0 && t < kTypeCount ? kTypeNames[t] : kTypeNames[0]);
}

Vexo::ParamType ParamHelper::typeFromName(const QString& name)
{
    for (int t = 0; t < kTypeCount; ++t)
        if (name == QLatin1String(kTypeNames[t]))
            return Vexo::ParamType(t);
    return Vexo::UINT;
}
