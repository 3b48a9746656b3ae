#ifndef ZGRAPHAREA_H
#define ZGRAPHAREA_H

class QPainter;

namespace dolk
{

// The drawing window a chart hands to its series; the zoom history keeps the same record
// with a null painter.
struct ZGraphArea {
    long double xMin = 0;
    long double xMax = 1;
    long double yMin = 0;
    long double yMax = 1;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    QPainter* painter = nullptr;
};

} // namespace dolk

#endif
