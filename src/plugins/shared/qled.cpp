#include "qled.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace kit
{

QLed::QLed(int number, QWidget* parent) : QWidget(parent), m_number(number), m_color(Qt::red) {}

QLed::~QLed() = default;

void QLed::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void QLed::setValue(bool value)
{
    m_value = value;
    update();
}

QSize QLed::sizeHint() const
{
    return QSize(15, 15);
}

void QLed::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    const QRectF r((width() - side) / 2.0 + 0.5, (height() - side) / 2.0 + 0.5, side - 1.0, side - 1.0);
    // A selected LED is lit: bright centre; otherwise the plain colour.
    QColor fill = m_color;
    if (m_value) {
        QRadialGradient g(r.center(), r.width() / 2.0, r.center() - QPointF(side / 6.0, side / 6.0));
        g.setColorAt(0.0, m_color.lighter(170));
        g.setColorAt(1.0, m_color);
        p.setBrush(g);
    } else {
        p.setBrush(fill);
    }
    p.setPen(QPen(palette().color(QPalette::Shadow), m_value ? 2 : 1));
    p.drawEllipse(r);
}

void QLed::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        emit linkClicked(m_number);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace kit
