#include "tbcycleseries.h"

#include "tbsynchronizer.h"

#include <QPainter>

namespace dolk
{

TbCycleSeries::TbCycleSeries(TbSynchronizer* sync, const QString& name, NodeFigure figure,
                             const QColor& colour)
    : ZChartSeries(name, colour)
{
    init(sync, figure);
}

TbCycleSeries::TbCycleSeries(TbSynchronizer* sync, const QString& name, NodeFigure figure)
    : ZChartSeries(name)
{
    init(sync, figure);
}

void TbCycleSeries::init(TbSynchronizer* sync, NodeFigure figure)
{
    m_figure = figure;
    m_bStarted = false;
    m_bVisible = true;
    m_dMaxX = -1000000;
    m_dMinX = 1000000;
    m_dMaxY = -1000000;
    m_dMinY = 1000000;
    m_iIndex = -1;
    if (sync) {
        m_iIndex = sync->assignIndex();
        m_pSync = sync;
    }
}

bool TbCycleSeries::hasPoints() const
{
    return m_pSync && m_iIndex >= 0 && !m_pSync->getYBuffer(m_iIndex).isEmpty();
}

void TbCycleSeries::draw()
{
    if (!m_bVisible || m_iIndex < 0 || !m_pSync || !m_pPainter)
        return;
    QPen pen = m_pPainter->pen();
    pen.setColor(m_colour);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(1);
    m_pPainter->setPen(pen);
    m_bStarted = false;
    const QQueue<long double>& values = m_pSync->getYBuffer(m_iIndex);
    const QQueue<long double>& times = m_pSync->getXBuffer(m_iIndex);
    const int n = qMin(values.size(), times.size());
    // Outlined marks share the line's pen, so the line may follow all of them; filled marks keep
    // the mark-then-segment order.
    const bool filledMarks = m_pPainter->brush().style() != Qt::NoBrush;
    beginStroke();
    for (int i = 0; i < n; ++i) {
        const long double t = times.at(i);
        const long double v = values.at(i);
        if (t >= m_dMaxX)
            m_dMaxX = double(t);
        if (t < m_dMinX)
            m_dMinX = double(t);
        if (v >= m_dMaxY)
            m_dMaxY = double(v);
        if (v < m_dMinY)
            m_dMinY = double(v);
        const int sx = xToScreen(t);
        const int sy = yToScreen(v);
        if (filledMarks)
            flushStroke();
        drawNode(sx, sy, m_figure);
        if (m_bStarted) {
            lineTo(sx, sy);
        } else {
            m_bStarted = true;
            moveTo(sx, sy);
        }
    }
    endStroke();
}

double TbCycleSeries::getMaxYy(double x0, double x1)
{
    long double m = -1000000;
    if (!m_pSync || m_iIndex < 0)
        return double(m);
    const QQueue<long double>& values = m_pSync->getYBuffer(m_iIndex);
    const QQueue<long double>& times = m_pSync->getXBuffer(m_iIndex);
    const int n = qMin(values.size(), times.size());
    for (int i = 0; i < n; ++i)
        if (times.at(i) >= x0 && times.at(i) <= x1 && values.at(i) > m)
            m = values.at(i);
    return double(m);
}

double TbCycleSeries::getMinYy(double x0, double x1)
{
    long double m = 1000000;
    if (!m_pSync || m_iIndex < 0)
        return double(m);
    const QQueue<long double>& values = m_pSync->getYBuffer(m_iIndex);
    const QQueue<long double>& times = m_pSync->getXBuffer(m_iIndex);
    const int n = qMin(values.size(), times.size());
    for (int i = 0; i < n; ++i)
        if (times.at(i) >= x0 && times.at(i) <= x1 && values.at(i) < m)
            m = values.at(i);
    return double(m);
}

void TbCycleSeries::drawNode(int x, int y, NodeFigure figure)
{
    if (!m_pPainter)
        return;
    switch (figure) {
    case Circle:
        m_pPainter->drawEllipse(QPoint(x, y), 2, 2);
        break;
    case Rectangle:
        m_pPainter->drawRect(x - 2, y - 2, 4, 4);
        break;
    case Triangle: {
        const QPoint pts[3] = {QPoint(x, y - 2), QPoint(x - 2, y + 1), QPoint(x + 2, y + 1)};
        m_pPainter->drawPolygon(pts, 3, Qt::WindingFill);
        break;
    }
    case Rhombus: {
        const QPoint pts[4] = {QPoint(x, y - 2), QPoint(x - 2, y), QPoint(x, y + 2), QPoint(x + 2, y)};
        m_pPainter->drawPolygon(pts, 4, Qt::OddEvenFill);
        break;
    }
    default:
        break;
    }
}

} // namespace dolk
