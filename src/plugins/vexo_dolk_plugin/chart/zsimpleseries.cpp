#include "zsimpleseries.h"

#include <QPainter>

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
    long double m = -10000000;
    for (const LongDoublePoint& p : m_points)
        if (p.x > m)
            m = p.x;
    return double(m);
}

double ZSimpleSeries::getMaxY()
{
    long double m = -10000000;
    for (const LongDoublePoint& p : m_points)
        if (p.y > m)
            m = p.y;
    return double(m);
}

double ZSimpleSeries::getMinX()
{
    long double m = 1000000;
    for (const LongDoublePoint& p : m_points)
        if (p.x < m)
            m = p.x;
    return double(m);
}

double ZSimpleSeries::getMinY()
{
    long double m = 1000000;
    for (const LongDoublePoint& p : m_points)
        if (p.y < m)
            m = p.y;
    return double(m);
}

double ZSimpleSeries::getMaxYy(double x0, double x1)
{
    long double m = -10000000;
    for (const LongDoublePoint& p : m_points)
        if (p.x >= x0 && p.x <= x1 && p.y > m)
            m = p.y;
    return double(m);
}

double ZSimpleSeries::getMinYy(double x0, double x1)
{
    long double m = 1000000;
    for (const LongDoublePoint& p : m_points)
        if (p.x >= x0 && p.x <= x1 && p.y < m)
            m = p.y;
    return double(m);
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
    for (const LongDoublePoint& p : m_points)
        if (p.x >= x)
            return double(p.y);
    return 0.0;
}
