#include "zsimpleseries.h"

#include <QPainter>

namespace dolk
{

ZSimpleSeries::ZSimpleSeries(const QString& name) : ZChartSeries(name), m_points(100) {}

ZSimpleSeries::ZSimpleSeries(const QString& name, const QColor& colour)
    : ZChartSeries(name, colour), m_points(1)
{
}

void ZSimpleSeries::draw()
{
    if (!m_pPainter || m_points.isEmpty())
        return;
    QPen pen = m_pPainter->pen();
    pen.setColor(m_colour);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(1);
    m_pPainter->setPen(pen);
    beginStroke();
    moveTo(xToScreen(m_points[0].x), yToScreen(m_points[0].y));
    for (int i = 1; i < m_points.size(); ++i)
        lineTo(xToScreen(m_points[i].x), yToScreen(m_points[i].y));
    endStroke();
}

double ZSimpleSeries::getMaxX()
{
    return double(LongDoublePoints::highest(m_points, &LongDoublePoint::x, -10000000));
}

double ZSimpleSeries::getMaxY()
{
    return double(LongDoublePoints::highest(m_points, &LongDoublePoint::y, -10000000));
}

double ZSimpleSeries::getMinX()
{
    return double(LongDoublePoints::lowest(m_points, &LongDoublePoint::x, 1000000));
}

double ZSimpleSeries::getMinY()
{
    return double(LongDoublePoints::lowest(m_points, &LongDoublePoint::y, 1000000));
}

double ZSimpleSeries::getMaxYy(double x0, double x1)
{
    return double(LongDoublePoints::highestY(m_points, x0, x1, -10000000));
}

double ZSimpleSeries::getMinYy(double x0, double x1)
{
    return double(LongDoublePoints::lowestY(m_points, x0, x1, 1000000));
}

void ZSimpleSeries::add(long double x, long double y)
{
    m_points.append(LongDoublePoint{x, y});
}

void ZSimpleSeries::clear()
{
    m_points.clear();
}

double ZSimpleSeries::getYValue(double x) const
{
    return LongDoublePoints::yAt(m_points, x);
}

} // namespace dolk
