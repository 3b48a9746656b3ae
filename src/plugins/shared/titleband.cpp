#include "titleband.h"

#include "z4frames.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace kit
{

void paintTitleBand(QPainter& p, const QWidget& widget, Z4Frames& frames, const QString& title, int titleHeight,
                    bool actived, const QRect& lamp, const QColor& lampColour)
{
    const QPalette pal = widget.palette();
    const auto colour = [&pal](QPalette::ColorRole role) { return pal.color(QPalette::Active, role); };
    const int w = widget.width();
    const int h = widget.height();
    const int th = titleHeight;

    p.setPen(QPen(colour(QPalette::Highlight), 0));
    p.setBrush(colour(QPalette::Window));
    p.drawRect(0, 0, w - 1, h - 1);
    p.setBrush(colour(actived ? QPalette::Highlight : QPalette::Button));
    p.drawRect(2, 2, w - 5, th);
    p.drawLine(0, th + 4, w - 1, th + 4);

    p.fillRect(lamp.x(), lamp.y(), lamp.width() - 1, lamp.height() - 1, lampColour);
    frames.drawRaisedLoweredFrame(p, lamp.x(), lamp.y(), lamp.width(), lamp.height());
    p.setPen(QPen(colour(actived ? QPalette::Highlight : QPalette::Button), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(lamp.x(), lamp.y(), lamp.width() - 1, lamp.height() - 1);

    QFont bold = widget.font();
    bold.setBold(true);
    p.setFont(bold);
    const QFontMetrics fm(bold);
    p.setPen(colour(actived ? QPalette::HighlightedText : QPalette::ButtonText));
    p.drawText((w - fm.horizontalAdvance(title)) / 2, fm.ascent() + 2, title);
}

} // namespace kit
