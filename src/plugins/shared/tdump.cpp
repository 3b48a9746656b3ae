#include "tdump.h"

#include <QFontMetrics>
#include <QPainter>

namespace kit
{

TDump::TDump(QWidget* parent) : QWidget(parent, Qt::WindowFlags())
{
    m_font.setFamily(QStringLiteral("Courier New"));
    const QFontMetrics fm(m_font);
    m_iCharWidth = fm.horizontalAdvance(QLatin1Char('0'));
    m_iLineSpacing = fm.lineSpacing();
    setMinimumSize(630, 320);
    m_iMargin = 4;
    tdumpInit();
    fixGeometry();
}

TDump::~TDump() = default;

void TDump::printValue(ushort position, ushort value)
{
    if (position > 255)
        return;
    m_aValues[position] = value;
    m_aFilled[position] = true;
    repaint();
}

void TDump::tdumpInit()
{
    for (bool& filled : m_aFilled)
        filled = false;
}

void TDump::fixGeometry()
{
    const int w = width();
    const int h = height();
    m_iAddrWidth = 7 * m_iCharWidth;
    m_iRowStep = (h - 2 * m_iMargin - 16 * m_iLineSpacing) / 17 + m_iLineSpacing;
    m_iGap = (w - m_iAddrWidth - 2 * m_iMargin - 79 * m_iCharWidth) / 5;
    m_iSeparatorX = m_iMargin + m_iAddrWidth + 3 * m_iGap + 39 * m_iCharWidth;
}

QString TDump::wordText(bool filled, ushort value)
{
    return filled ? QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')) : QStringLiteral("----");
}

QString TDump::addressText(int row)
{
    // The field pads on the right: row 1 reads 0x0010:.
    return QStringLiteral("0x00%1:").arg(16 * row, -2, 16, QLatin1Char('0'));
}

bool TDump::isFilled(int position) const
{
    return position >= 0 && position < 256 && m_aFilled[position];
}

ushort TDump::valueAt(int position) const
{
    return position >= 0 && position < 256 ? m_aValues[position] : 0;
}

QString TDump::rowText(int row) const
{
    if (row < 0 || row > 15)
        return QString();
    QStringList parts{addressText(row)};
    for (int j = 0; j < 16; ++j) {
        if (j == 8)
            parts << QStringLiteral("|");
        const int p = 16 * row + j;
        parts << wordText(m_aFilled[p], m_aValues[p]);
    }
    return parts.join(QLatin1Char(' '));
}

void TDump::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    p.setFont(m_font);
    const int w = width();
    const int h = height();
    const int m = m_iMargin;
    p.drawRect(0, 0, w - 1, h - 1);
    p.drawRect(m, m, w - 2 * m, h - 2 * m);
    for (int r = 0; r < 16; ++r) {
        const int y = m + m_iRowStep * (r + 1);
        p.drawText(m + m_iGap, y, addressText(r));
        p.drawText(m_iSeparatorX, y, QStringLiteral("|"));
    }
    fillDump(&p);
}

void TDump::fillDump(QPainter* painter)
{
    if (!painter)
        return;
    const int m = m_iMargin;
    for (int r = 0; r < 16; ++r) {
        const int y = m + m_iRowStep * (r + 1);
        for (int j = 0; j < 8; ++j) {
            const int left = 16 * r + j;
            const int right = left + 8;
            painter->drawText(m + 2 * m_iGap + m_iAddrWidth + 5 * m_iCharWidth * j, y,
                              wordText(m_aFilled[left], m_aValues[left]));
            painter->drawText(m_iSeparatorX + m_iCharWidth + m_iGap + 5 * m_iCharWidth * j, y,
                              wordText(m_aFilled[right], m_aValues[right]));
        }
    }
}

void TDump::resizeEvent(QResizeEvent*)
{
    fixGeometry();
}

} // namespace kit
