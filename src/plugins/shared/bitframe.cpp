#include "bitframe.h"

#include "titleband.h"
#include "z4frames.h"

#include <QFontMetrics>
#include <QPainter>

namespace kit
{

BitFrame::BitFrame(const QString& title, int rows, int columns, bool actived, QWidget* parent)
    : QWidget(parent), m_pFrames(new Z4Frames(this)), m_sTitle(title), m_iRows(rows), m_iColumns(columns),
      m_iCellCount(qBound(0, rows * columns, 32)), m_bActived(actived)
{
    m_aLampColors[LampGreen] = QColor(0, 200, 0);
    m_aLampColors[LampPale] = QColor(255, 225, 255);
    m_aLampColors[LampYellow] = QColor(220, 200, 0);
    m_aLampColors[LampRed] = QColor(200, 0, 0);
    m_lampState = LampPale;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    fixMinGeometry();
}

BitFrame::~BitFrame()
{
    delete m_pFrames;
}

void BitFrame::setLampState(int state, bool update)
{
    if (state < LampGreen || state > LampRed)
        return;
    m_lampState = LampState(state);
    if (update)
        QWidget::update();
}

int BitFrame::restrictSize(int count)
{
    m_iCellCount = qBound(0, m_iRows * m_iColumns, 32);
    if (count < m_iCellCount && count > (m_iRows - 1) * m_iColumns)
        m_iCellCount = count;
    return m_iCellCount;
}

void BitFrame::fixMinGeometry()
{
    QFont bold = font();
    bold.setBold(true);
    const int t = QFontMetrics(bold).size(Qt::TextSingleLine, m_sTitle).height();
    m_iTitleHeight = qMax(12, t);
    m_iLampY = 3;
    m_iLampWidth = m_iLampHeight = m_iTitleHeight - 2;
    m_iMarginX = 4;
    m_iTop = m_iTitleHeight + 12;
    m_iOffsetX = m_iOffsetY = 0;
    m_iCellWidth = m_iCellHeight = t + 8;
    m_iSpacing = 2;
    setMinimumSize(m_iColumns * (m_iCellWidth + 2) + 10, m_iTop + m_iRows * (m_iCellHeight + 2) + 5);
}

void BitFrame::fixGeometry()
{
    const int w = width();
    const int h = height();
    m_iLampX = w - m_iLampWidth - 4;
    const int columns = qMax(1, m_iColumns);
    const int rows = qMax(1, m_iRows);
    m_iCellWidth = (w - 8 - 2 * (columns + 1)) / columns;
    m_iOffsetX = (w - columns * m_iCellWidth - 8 - 2 * columns) / 2;
    m_iCellHeight = (h - m_iTop - 3 * rows) / rows;
    m_iOffsetY = (h - m_iTop - rows * m_iCellHeight - 2 * rows - 3) / 2;
}

void BitFrame::resizeEvent(QResizeEvent*)
{
    fixGeometry();
}

void BitFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintTitleBand(p, *this, *m_pFrames, m_sTitle, m_iTitleHeight, m_bActived, lampRect(), m_aLampColors[m_lampState]);
}

} // namespace kit
