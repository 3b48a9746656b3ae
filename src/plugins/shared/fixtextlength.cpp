#include "fixtextlength.h"

#include <QFontMetrics>
#include <QPainter>

namespace kit
{

void fixTextLength(QPainter& painter, int maxWidth, QString text, QString& result)
{
    result = text;
    const QFontMetrics fm = painter.fontMetrics();
    while (fm.horizontalAdvance(result) > maxWidth && result.size() >= 2) {
        result.chop(2);
        result += QLatin1Char('~');
    }
}

} // namespace kit
