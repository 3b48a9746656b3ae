#ifndef LONGDOUBLEPOINT_H
#define LONGDOUBLEPOINT_H

#include <QVector>

namespace dolk
{

// One stored point of a simple or limit series, in world coordinates.
struct LongDoublePoint {
    long double x = 0;
    long double y = 0;
};

// The extremes a series reports for its axes. Each starts from the series' own floor or ceiling
// and keeps it when no point passes it (so an empty series reports that value).
namespace LongDoublePoints {

using Axis = long double LongDoublePoint::*;

inline long double highest(const QVector<LongDoublePoint>& points, Axis axis, long double floor)
{
    long double m = floor;
    for (const LongDoublePoint& p : points)
        if (p.*axis > m)
            m = p.*axis;
    return m;
}

inline long double lowest(const QVector<LongDoublePoint>& points, Axis axis, long double ceiling)
{
    long double m = ceiling;
    for (const LongDoublePoint& p : points)
        if (p.*axis < m)
            m = p.*axis;
    return m;
}

// Extremes of y over the points whose x lies in [x0, x1].
inline long double highestY(const QVector<LongDoublePoint>& points, double x0, double x1, long double floor)
{
    long double m = floor;
    for (const LongDoublePoint& p : points)
        if (p.x >= x0 && p.x <= x1 && p.y > m)
            m = p.y;
    return m;
}

inline long double lowestY(const QVector<LongDoublePoint>& points, double x0, double x1, long double ceiling)
{
    long double m = ceiling;
    for (const LongDoublePoint& p : points)
        if (p.x >= x0 && p.x <= x1 && p.y < m)
            m = p.y;
    return m;
}

// y of the first point at or right of x; 0 when there is none.
inline double yAt(const QVector<LongDoublePoint>& points, double x)
{
    for (const LongDoublePoint& p : points)
        if (p.x >= x)
            return double(p.y);
    return 0.0;
}

} // namespace LongDoublePoints

} // namespace dolk

#endif
