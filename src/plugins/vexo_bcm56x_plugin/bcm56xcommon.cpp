#include "bcm56xcommon.h"

namespace bcm56x
{

unsigned reflectUint(unsigned value)
{
    unsigned out = 0;
    for (int i = 0; i < 32; ++i) {
        out = (out << 1) | (value & 1u);
        value >>= 1;
    }
    return out;
}

bool numericLessThan(const QString& first, const QString& second)
{
    return first.toInt() < second.toInt();
}

} // namespace bcm56x
