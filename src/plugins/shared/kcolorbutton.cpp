#include "kcolorbutton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace kit
{

KColorButton::KColorButton(const QColor& color, const QColor& defaultColor, QWidget* parent)
    : QPushButton(parent), m_color(color), m_defaultColor(defaultColor), m_hasDefaultColor(true)
{
}

KColorButton::~KColorButton() = default;

void KColorButton::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

QSize KColorButton::sizeHint() const
{
    return QSize(40, 15).expandedTo(QPushButton::sizeHint().boundedTo(QSize(60, 30)));
}

void KColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);

    QRect swatch = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    const int margin = 2;
    swatch.adjust(margin, margin, -margin, -margin);
    if (isDown())
        swatch.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                         style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    const QColor fill = isEnabled() ? m_color : palette().color(QPalette::Window);
    p.fillRect(swatch, fill);
    p.setPen(palette().color(QPalette::Shadow));
    p.setBrush(Qt::NoBrush);
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
}

} // namespace kit
