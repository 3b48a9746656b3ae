#include "zlimitseries.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace dolk
{

ZLimitSeries::ZLimitSeries(const QString& name) : ZChartSeries(name), m_points(100) {}

ZLimitSeries::ZLimitSeries(const QString& name, const QColor& colour, double level, bool fill)
    : ZChartSeries(name, colour), m_points(1), m_dLevel(level), m_bFill(fill)
{
}

void ZLimitSeries::draw()
{
    if (!m_pPainter)
        return;
    QPen pen = m_pPainter->pen();
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(1);
    // The extent is the same for every point of one drawing: scan once, not per point.
    const long double maxY = getMaxY();
    const long double minY = getMinY();
    const long double extent = maxY - minY;
    auto red = [&](long double y) -> int {
        const long double above = y - m_dLevel;
        // A flat series would divide by zero: points above the level get the deepest red.
        if (extent == 0)
            return above > 0 ? 255 : 100;
        const long double r = std::trunc(above * 1000 / extent + 100);
        // Only points at or above the level use this tone; the lower pin keeps QColor valid.
        return r > 255 ? 255 : (r < 0 ? 0 : int(r));
    };
    beginStroke();
    bool penSet = false;
    for (int i = 0; i < m_points.size(); ++i) {
        const LongDoublePoint& p = m_points[i];
        const int sx = xToScreen(p.x);
        const int sy = yToScreen(p.y);
        const bool above = p.y >= m_dLevel;
        const int r = above ? red(p.y) : 0;
        const QColor colour = above ? QColor(r, 20, 20, 255) : m_colour;
        if (!penSet || colour != pen.color()) {
            flushStroke();
            pen.setColor(colour);
            m_pPainter->setPen(pen);
            penSet = true;
        }
        if (i == 0)
            moveTo(sx, sy);
        else
            lineTo(sx, sy);
        if (!m_bHasPrev) {
            m_dPrevX = sx;
            m_dPrevY = sy;
            m_bHasPrev = true;
        }
        if (m_bFill && above) {
            flushStroke();
            const QBrush before = m_pPainter->brush();
            m_pPainter->setBrush(QBrush(QColor(r, 20, 20, 255)));
            const double yl = yToScreen(m_dLevel);
            QPolygonF poly;
            poly << QPointF(m_dPrevX, m_dPrevY) << QPointF(sx, sy) << QPointF(sx, yl)
                 << QPointF(m_dPrevX, yl);
            m_pPainter->drawPolygon(poly, Qt::OddEvenFill);
            m_pPainter->setBrush(before);
        }
        m_dPrevX = sx;
        m_dPrevY = sy;
    }
    endStroke();
    QPen limit(Qt::red);
    limit.setStyle(Qt::SolidLine);
    limit.setWidth(2);
    m_pPainter->setPen(limit);
    moveTo(0, yToScreen(m_dLevel));
    lineTo(32768, yToScreen(m_dLevel));
}

double ZLimitSeries::getMaxX()
{
    return double(LongDoublePoints::highest(m_points, &LongDoublePoint::x, 0.0));
}

double ZLimitSeries::getMaxY()
{
    return double(LongDoublePoints::highest(m_points, &LongDoublePoint::y, 0.0));
}

double ZLimitSeries::getMinX()
{
    return double(LongDoublePoints::lowest(m_points, &LongDoublePoint::x, 10000.0));
}

double ZLimitSeries::getMinY()
{
    return double(LongDoublePoints::lowest(m_points, &LongDoublePoint::y, 10000.0));
}

double ZLimitSeries::getMaxYy(double x0, double x1)
{
    return double(LongDoublePoints::highestY(m_points, x0, x1, -10000000));
}

double ZLimitSeries::getMinYy(double x0, double x1)
{
    return double(LongDoublePoints::lowestY(m_points, x0, x1, 1000000));
}

void ZLimitSeries::add(long double x, long double y)
{
    m_points.append(LongDoublePoint{x, y});
}

void ZLimitSeries::clear()
{
    m_points.clear();
}

double ZLimitSeries::getYValue(double x) const
{
    return LongDoublePoints::yAt(m_points, x);
}

} // namespace dolk
