#include "z4frames.h"

#include <QPainter>
#include <QPolygon>
#include <QWidget>

namespace kit
{

namespace
{

// Saves the painter's pen and restores it when the drawing is done.
class PenKeeper
{
public:
    explicit PenKeeper(QPainter& p) : m_p(p), m_pen(p.pen()) {}
    ~PenKeeper() { m_p.setPen(m_pen); }

private:
    QPainter& m_p;
    QPen m_pen;
};

void polyline(QPainter& p, std::initializer_list<QPoint> points)
{
    const QPolygon poly{QList<QPoint>(points)};
    p.drawPolyline(poly);
}

} // namespace

Z4Frames::Z4Frames(QWidget* widget) : m_pWidget(widget) {}

Z4Frames::~Z4Frames() = default;

void Z4Frames::drawRaisedNoneFrame(QPainter& p, int x, int y, int w, int h)
{
    PenKeeper keep(p);
    const QPalette& pal = m_pWidget->palette();
    const int r = x + w - 1;
    const int b = y + h - 1;
    p.setPen(QPen(pal.color(QPalette::Active, QPalette::Window), 0));
    polyline(p, {{x, y}, {r, y}, {r, b}, {x, b}, {x, y}});
    p.setPen(QPen(pal.color(QPalette::Active, QPalette::Shadow), 0));
    polyline(p, {{x + 1, b - 1}, {r - 1, b - 1}, {r - 1, y + 1}});
    p.setPen(QPen(pal.color(QPalette::Active, QPalette::Light), 0));
    polyline(p, {{x + 1, b - 2}, {x + 1, y + 1}, {r - 2, y + 1}});
}

void Z4Frames::drawRaisedNoneFrame(QPainter& p, const QRect& r)
{
    drawRaisedNoneFrame(p, r.left(), r.top(), r.width(), r.height());
}

void Z4Frames::drawRaisedLoweredFrame(QPainter& p, int x, int y, int w, int h)
{
    PenKeeper keep(p);
    const QPalette& pal = m_pWidget->palette();
    const QBrush brush = p.brush();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal.color(QPalette::Active, QPalette::Window), 0));
    p.drawRect(x, y, w - 1, h - 1);
    p.setPen(QPen(pal.color(QPalette::Active, QPalette::Light), 0));
    p.drawRect(x + 1, y + 1, w - 4, h - 4);
    p.setPen(QPen(pal.color(QPalette::Active, QPalette::Shadow), 0));
    p.drawLine(x + 1, y + h - 2, x + w - 2, y + h - 2);
    p.drawLine(x + w - 2, y + h - 2, x + w - 2, y + 1);
    p.drawLine(x + 2, y + h - 4, x + 2, y + 2);
    p.drawLine(x + 2, y + 2, x + w - 4, y + 2);
    p.setBrush(brush);
}

void Z4Frames::drawRaisedLoweredFrame(QPainter& p, const QRect& r)
{
    drawRaisedLoweredFrame(p, r.left(), r.top(), r.width(), r.height());
}

void Z4Frames::drawStatusBarFrame(QPainter& p, int x, int y, int w, int h, int* separators, int count)
{
    if (count < 0 || (count > 0 && !separators))
        return;
    PenKeeper keep(p);
    const QPalette& pal = m_pWidget->palette();
    const int y0 = y;
    const int y1 = y + h - 1;
    for (int i = 0; i <= count; ++i) {
        const int x0 = i == 0 ? x : separators[i - 1];
        const int x1 = i == count ? x + w - 1 : separators[i] - 1;
        p.setPen(QPen(pal.color(QPalette::Active, QPalette::Window), 0));
        polyline(p, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
        p.setPen(QPen(pal.color(QPalette::Active, QPalette::Light), 0));
        polyline(p, {{x0 + 1, y1 - 1}, {x1 - 1, y1 - 1}, {x1 - 1, y0 + 1}});
        p.setPen(QPen(pal.color(QPalette::Active, QPalette::Shadow), 0));
        polyline(p, {{x0 + 1, y1 - 2}, {x0 + 1, y0 + 1}, {x1 - 2, y0 + 1}});
    }
}

} // namespace kit
