#ifndef ZCHARTMATH_H
#define ZCHARTMATH_H

namespace dolk
{

namespace zchart
{

// Pixel positions far outside any widget are pinned, so that huge zooms and empty ranges never
// turn into an out-of-range float-to-int conversion; later pixel arithmetic runs in 64 bits.
constexpr long double kPixelLimit = 1.0e9L;

// Truncates toward zero (the conversion itself does, and is far cheaper than truncl).
inline int toPixel(long double v)
{
    if (v != v)
        return 0;
    if (v > kPixelLimit)
        return int(kPixelLimit);
    if (v < -kPixelLimit)
        return -int(kPixelLimit);
    return int(v);
}

} // namespace zchart

} // namespace dolk

#endif
