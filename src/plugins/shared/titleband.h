#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace kit
{

class Z4Frames;

// The outline, title band, status lamp and bold centred title that BitBox64 and BitFrame draw
// alike, in the widget's active palette; the band takes the highlight colours while the widget is
// active. Leaves the painter with no brush and the widget's font in bold.
void paintTitleBand(QPainter& p, const QWidget& widget, Z4Frames& frames, const QString& title, int titleHeight,
                    bool actived, const QRect& lamp, const QColor& lampColour);

} // namespace kit
