#pragma once

class QWidget;

namespace kit
{

// Bevelled frames in fixed white and grey, each drawn by a painter of its own on the widget;
// call from within that widget's paint event.
class ZFrames
{
public:
    explicit ZFrames(QWidget* widget);

    void drawRaisedNoneFrame(int x, int y, int w, int h);
    void drawRaisedLoweredFrame(int x, int y, int w, int h);
    // A sunken bar with one separator at offset separator[0] from x.
    void drawStatusBarFrame(int x, int y, int w, int h, int* separator);

private:
    QWidget* m_pWidget;
};

} // namespace kit
