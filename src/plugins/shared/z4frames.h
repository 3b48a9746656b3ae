#pragma once

#include <QRect>

class QPainter;
class QWidget;

namespace kit
{

// Bevelled frames drawn with the caller's painter in the colours of one widget's palette.
// Every operation leaves the painter's pen as it found it.
class Z4Frames
{
public:
    explicit Z4Frames(QWidget* widget);
    virtual ~Z4Frames();

    void drawRaisedNoneFrame(QPainter& p, int x, int y, int w, int h);
    void drawRaisedNoneFrame(QPainter& p, const QRect& r);
    void drawRaisedLoweredFrame(QPainter& p, int x, int y, int w, int h);
    void drawRaisedLoweredFrame(QPainter& p, const QRect& r);
    // count + 1 sunken sections split at the ascending x positions in separators.
    void drawStatusBarFrame(QPainter& p, int x, int y, int w, int h, int* separators, int count);

private:
    QWidget* m_pWidget;
};

} // namespace kit
