#include "zframes.h"

#include <QPainter>
#include <QWidget>

namespace kit
{

namespace
{
const QColor kWhite(255, 255, 255);
const QColor kGrey(160, 160, 164);
} // namespace

ZFrames::ZFrames(QWidget* widget) : m_pWidget(widget) {}

void ZFrames::drawRaisedNoneFrame(int x, int y, int w, int h)
{
    QPainter p(m_pWidget);
    p.setPen(QPen(kWhite, 0));
    p.drawLine(x, y + h - 2, x, y);
    p.drawLine(x, y, x + w - 2, y);
    p.setPen(QPen(kGrey, 0));
    p.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
    p.drawLine(x + w - 1, y + h - 1, x, y + h - 1);
}

void ZFrames::drawRaisedLoweredFrame(int x, int y, int w, int h)
{
    QPainter p(m_pWidget);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kWhite, 0));
    p.drawRect(x, y, w - 2, h - 2);
    p.setPen(QPen(kGrey, 0));
    p.drawLine(x + 1, y + h - 3, x + 1, y + 1);
    p.drawLine(x + 1, y + 1, x + w - 3, y + 1);
    p.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
    p.drawLine(x + w - 1, y + h - 1, x + w - 1, y);
}

void ZFrames::drawStatusBarFrame(int x, int y, int w, int h, int* separator)
{
    if (!separator)
        return;
    const int s = separator[0];
    QPainter p(m_pWidget);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGrey, 0));
    p.drawRect(x, y, w - 1, h - 1);
    p.drawLine(x + 1, y + h - 3, x + 1, y + 1);
    p.drawLine(x + 1, y + 1, x + w - 3, y + 1);
    p.setPen(QPen(kWhite, 0));
    p.drawLine(x, y + h - 2, x + w - 2, y + h - 2);
    p.drawLine(x + w - 2, y + h - 2, x + w - 2, y);
    p.setPen(QPen(kGrey, 0));
    p.drawLine(x + s, y, x + s, y + h - 3);
    p.setPen(QPen(kWhite, 0));
    p.drawLine(x + s - 1, y + 1, x + s - 1, y + h - 2);
    p.setPen(QPen(kGrey, 0));
    p.drawLine(x + s + 1, y + 1, x + s + 1, y + h - 3);
}

} // namespace kit
