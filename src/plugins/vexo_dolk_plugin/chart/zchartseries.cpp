#include "zchartseries.h"

#include "zchartmath.h"

#include <QPainter>
#include <QtGlobal>

namespace dolk
{

ZChartSeries::ZChartSeries(const QString& name) : m_name(name) {}

ZChartSeries::ZChartSeries(const QString& name, const QColor& colour) : m_name(name), m_colour(colour) {}

ZChartSeries::~ZChartSeries() = default;

void ZChartSeries::draw() {}

void ZChartSeries::setColor(const QColor& colour)
{
    m_colour = colour;
}

void ZChartSeries::setGraphArea(const ZGraphArea& area)
{
    m_area = area;
    m_pPainter = area.painter;
    m_iPenX = area.left;
    m_iPenY = area.top;
    m_bInside = true;
    const long double w = area.xMax - area.xMin;
    const long double h = area.yMax - area.yMin;
    // An empty range maps every value onto the area's edge instead of dividing by zero.
    m_kx = w != 0 ? (area.right - area.left) / w : 0;
    m_ky = h != 0 ? (area.bottom - area.top) / h : 0;
}

int ZChartSeries::xToScreen(long double x) const
{
    return zchart::toPixel((x - m_area.xMin) * m_kx + m_area.left);
}

int ZChartSeries::yToScreen(long double y) const
{
    const qint64 v = qint64(m_area.bottom) - zchart::toPixel((y - m_area.yMin) * m_ky);
    return zchart::toPixel((long double)v);
}

void ZChartSeries::moveTo(int x, int y)
{
    m_iPenX = x;
    m_iPenY = y;
    m_bInside = true;
}

void ZChartSeries::drawSegment(int x0, int y0, int x1, int y1)
{
    if (!m_pPainter)
        return;
    if (!m_bStroke) {
        m_pPainter->drawLine(x0, y0, x1, y1);
        return;
    }
    const QPoint from(x0, y0);
    if (m_stroke.isEmpty() || m_stroke.last() != from) {
        flushStroke();
        m_stroke.append(from);
    }
    m_stroke.append(QPoint(x1, y1));
}

void ZChartSeries::beginStroke()
{
    m_stroke.clear();
    m_bStroke = true;
}

void ZChartSeries::flushStroke()
{
    if (m_stroke.size() >= 2 && m_pPainter)
        m_pPainter->drawPolyline(m_stroke.constData(), int(m_stroke.size()));
    m_stroke.clear();
}

void ZChartSeries::endStroke()
{
    flushStroke();
    m_bStroke = false;
}

void ZChartSeries::lineTo(int x, int y)
{
    const int left = m_area.left;
    const int right = m_area.right;
    const int top = m_area.top;
    const int bottom = m_area.bottom;
    const int px = m_iPenX;
    const int py = m_iPenY;

    if (left <= x && x <= right && top <= y && y <= bottom) {
        drawSegment(px, py, x, y);
        m_bInside = true;
    } else if (m_bInside) {
        drawSegment(px, py, x, y);
        m_bInside = false;
    } else {
        // Outside to outside: draw only up to where the segment leaves the area again.
        m_bInside = false;
        const bool vert =
            (py <= top && top <= y) || (py >= bottom && y <= bottom) || (top <= py && py <= bottom);
        const bool horz =
            (px <= left && left <= x) || (px >= right && x <= right) || (left <= px && px <= right);
        if (vert && horz && py != y) {
            int exitY;
            if (py <= top)
                exitY = bottom;
            else if (py >= bottom)
                exitY = top;
            else
                exitY = y < py ? top : bottom;
            const qint64 xi = px + qint64(px - x) * (exitY - py) / (py - y);
            auto pin = [](qint64 v) { return zchart::toPixel((long double)v); };
            if (xi > right && px != x)
                drawSegment(px, py, right, pin(py + qint64(right - px) * (py - y) / (px - x)));
            else if (xi < left && px != x)
                drawSegment(px, py, left, pin(py + qint64(left - px) * (py - y) / (px - x)));
            else
                drawSegment(px, py, pin(xi), exitY);
        }
    }
    m_iPenX = x;
    m_iPenY = y;
}

void ZChartSeries::setVisible(bool visible)
{
    m_bVisible = visible;
}

} // namespace dolk
