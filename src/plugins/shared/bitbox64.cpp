#include "bitbox64.h"

#include "kitcatalogue.h"
#include "titleband.h"
#include "z4frames.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <qdrawutil.h>

namespace kit
{

BitBox64::BitBox64(const QString& title, int rows, int columns, bool actived, QWidget* parent)
    : QWidget(parent), m_pFrames(new Z4Frames(this)), m_sTitle(title), m_iRows(rows), m_iColumns(columns),
      m_iCellCount(qBound(0, rows * columns, 32)), m_bActived(actived), m_bitColor(0, 196, 0)
{
    for (int i = 0; i < 32; ++i)
        m_asCellNames[i] = QString::number(i + 1);
    clearMap();
    m_aLampColors[LampGreen] = QColor(0, 200, 0);
    m_aLampColors[LampPale] = QColor(255, 225, 255);
    m_aLampColors[LampYellow] = QColor(220, 200, 0);
    m_aLampColors[LampRed] = QColor(200, 0, 0);
    m_lampState = LampPale;
    m_aBarColors[0] = QColor(236, 0, 0);
    m_aBarColors[1] = QColor(0, 216, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    fixMinGeometry();
    m_ulCheckMap = 0;
    m_ulPendingMask = 0;
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &BitBox64::slotViewContextMenu);
}

BitBox64::~BitBox64()
{
    delete m_pFrames;
}

void BitBox64::clearMap()
{
    m_ulMap = 0;
    m_iLastTouched = -1;
}

void BitBox64::setValue(ulong value)
{
    m_ulMap = value;
    incrementBarIndex();
    update();
}

void BitBox64::setLampState(int state, bool update)
{
    if (state < LampGreen || state > LampRed)
        return;
    m_lampState = LampState(state);
    if (update)
        QWidget::update();
}

void BitBox64::setCellName(int index, const QString& name)
{
    if (index >= 0 && index <= 31)
        m_asCellNames[index] = name;
}

QString BitBox64::cellName(int index) const
{
    return index >= 0 && index <= 31 ? m_asCellNames[index] : QString();
}

void BitBox64::setRadioGroupMode(bool on)
{
    m_bRadioGroupMode = on;
    clearMap();
}

void BitBox64::touchIndex(bool update)
{
    incrementBarIndex();
    if (update)
        QWidget::update();
}

void BitBox64::offWaiting()
{
    m_ulPendingMask = 0;
    update();
}

int BitBox64::restrictSize(int count)
{
    m_iCellCount = qBound(0, m_iRows * m_iColumns, 32);
    if (count < m_iCellCount && count > (m_iRows - 1) * m_iColumns)
        m_iCellCount = count;
    return m_iCellCount;
}

void BitBox64::fixMinGeometry()
{
    QFont bold = font();
    bold.setBold(true);
    const int t = QFontMetrics(bold).size(Qt::TextSingleLine, m_sTitle).height();
    m_iTitleHeight = qMax(12, t);
    m_iBarY = m_iTitleHeight + 6;
    m_iBarX = 2;
    m_iLampY = 3;
    m_iLampWidth = m_iLampHeight = m_iTitleHeight - 2;
    m_iMarginX = 4;
    m_iTop = m_iTitleHeight + 12;
    m_iOffsetX = m_iOffsetY = 0;
    m_iCellWidth = m_iCellHeight = t + 8;
    m_iSpacing = 2;
    setMinimumSize(m_iColumns * (m_iCellWidth + 2) + 10, m_iTop + m_iRows * (m_iCellHeight + 2) + 5);
}

void BitBox64::fixGeometry()
{
    const int w = width();
    const int h = height();
    m_iBarLength = w - 4;
    if (m_iBarLength > 0)
        m_iBarCounter %= m_iBarLength;
    m_iLampX = w - m_iLampWidth - 4;
    // A grid without rows or columns shows no cells; keep the divisions defined.
    const int columns = qMax(1, m_iColumns);
    const int rows = qMax(1, m_iRows);
    m_iCellWidth = (w - 8 - 2 * (columns + 1)) / columns;
    m_iOffsetX = (w - columns * m_iCellWidth - 8 - 2 * columns) / 2;
    m_iCellHeight = (h - m_iTop - 3 * rows) / rows;
    m_iOffsetY = (h - m_iTop - rows * m_iCellHeight - 2 * rows - 3) / 2;
}

QRect BitBox64::cellRect(int index) const
{
    if (index < 0 || m_iColumns <= 0)
        return QRect();
    const int j = index / m_iColumns;
    const int k = index % m_iColumns;
    return QRect(m_iMarginX + m_iOffsetX + (m_iCellWidth + 2) * k,
                 m_iTop + m_iOffsetY + (m_iCellHeight + 2) * j, m_iCellWidth, m_iCellHeight);
}

int BitBox64::convertPosToIndex(const QPoint& pos) const
{
    if (m_iColumns <= 0 || m_iRows <= 0 || m_iCellWidth <= 0 || m_iCellHeight <= 0)
        return -1;
    const double stepX = m_iCellWidth + 2;
    const double fx = pos.x() - m_iMarginX - m_iOffsetX;
    const double column = fx / stepX;
    if (column < 0 || column >= m_iColumns)
        return -1;
    if (std::fmod(fx, stepX) >= m_iCellWidth)
        return -1;
    const double stepY = m_iCellHeight + 2;
    const double fy = pos.y() - m_iTop - m_iOffsetY;
    const double row = fy / stepY;
    if (row < 0 || row >= m_iRows)
        return -1;
    if (std::fmod(fy, stepY) >= m_iCellHeight)
        return -1;
    const int index = int(row) * m_iColumns + int(column);
    return index < m_iCellCount ? index : -1;
}

void BitBox64::incrementBarIndex()
{
    ++m_iBarCounter;
    if (m_iBarCounter == m_iBarLength) {
        m_iBarCounter = 0;
        m_iBarIndex ^= 1;
    }
}

void BitBox64::touch(int index)
{
    const ulong b = 1UL << index;
    m_ulMap ^= b;
    m_ulPendingMask ^= b;
    if (m_bRadioGroupMode) {
        if (index == m_iLastTouched) {
            m_iLastTouched = -1;
        } else {
            m_ulMap = b;
            m_iLastTouched = index;
        }
    }
    emit changeGroup(m_ulMap, m_iCellCount);
    update();
}

void BitBox64::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bActived)
        return;
    const int index = convertPosToIndex(event->position().toPoint());
    if (index < 0 || (m_ulCheckMap & (1UL << index)))
        return;
    touch(index);
}

void BitBox64::resizeEvent(QResizeEvent*)
{
    fixGeometry();
}

void BitBox64::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette pal = palette();
    const auto colour = [&pal](QPalette::ColorRole role) { return pal.color(QPalette::Active, role); };
    const int w = width();
    const int h = height();
    const int th = m_iTitleHeight;

    // The bar and the grid's sunken outline lie below the title band and do not overlap it.
    paintTitleBand(p, *this, *m_pFrames, m_sTitle, th, m_bActived, lampRect(), m_aLampColors[m_lampState]);

    const int c = m_iBarCounter;
    for (int dy = 0; dy < 2; ++dy) {
        p.setPen(QPen(m_aBarColors[m_iBarIndex], 0));
        p.drawLine(2, m_iBarY + dy, 2 + c, m_iBarY + dy);
        p.setPen(QPen(m_aBarColors[m_iBarIndex ^ 1], 0));
        p.drawLine(2 + c, m_iBarY + dy, 2 + m_iBarLength - 1, m_iBarY + dy);
    }

    p.setPen(QPen(colour(QPalette::Shadow), 0));
    p.drawLine(2, h - 4, 2, th + 9);
    p.drawLine(2, th + 9, w - 4, th + 9);
    p.drawLine(2, h - 3, w - 3, h - 3);
    p.drawLine(w - 3, h - 3, w - 3, th + 9);

    int drawn = 0;
    for (int j = 0; j < m_iRows && drawn < m_iCellCount; ++j) {
        for (int k = 0; k < m_iColumns && drawn < m_iCellCount; ++k) {
            QRect r = cellRect(j * m_iColumns + k);
            drawCell(p, pal, j * m_iColumns + k, &r);
            ++drawn;
        }
    }
}

void BitBox64::drawCell(QPainter& painter, const QPalette& palette, int index, QRect* rect)
{
    if (index < 0 || index >= m_iCellCount || !rect)
        return;
    const ulong b = 1UL << index;
    if (m_ulCheckMap & b) {
        painter.setPen(palette.color(QPalette::Active, QPalette::HighlightedText));
        const QBrush fill = palette.brush(QPalette::Active, QPalette::Button);
        qDrawShadeRect(&painter, *rect, this->palette(), true, 1, 1, &fill);
    } else if (m_ulMap & b) {
        painter.fillRect(*rect, m_bitColor);
        m_pFrames->drawRaisedLoweredFrame(painter, *rect);
        painter.setPen(palette.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        painter.fillRect(*rect, palette.brush(QPalette::Active, QPalette::Button));
        m_pFrames->drawRaisedNoneFrame(painter, *rect);
        painter.setPen(palette.color(QPalette::Active, QPalette::WindowText));
    }
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetrics fm(bold);
    const QString& label = m_asCellNames[index];
    const QSize size = fm.size(Qt::TextSingleLine, label);
    painter.drawText(rect->left() + (rect->width() - size.width()) / 2,
                     rect->top() + (rect->height() - size.height()) / 2 + fm.ascent() + 1, label);
}

void BitBox64::slotViewContextMenu(const QPoint& position)
{
    const int index = convertPosToIndex(position);
    installCatalogue();
    QMenu* menu = nullptr;
    if (index >= 0) {
        menu = new QMenu(tr("menu"), this);
        const ulong b = 1UL << index;
        QAction* check = menu->addAction(tr("check state"));
        check->setCheckable(true);
        check->setChecked(m_ulCheckMap & b);
        check->setData(QVariant::fromValue<qulonglong>(b));
        connect(check, &QAction::triggered, this, &BitBox64::slotCheckMapChanged);
        QAction* clear = menu->addAction(tr("clear all"));
        connect(clear, &QAction::triggered, this, &BitBox64::slotClearCheckMap);
    } else if (!m_bRadioGroupMode && m_bActived) {
        menu = new QMenu(tr("menu"), this);
        QAction* all = menu->addAction(tr("select all"));
        all->setData(QVariant::fromValue<qulonglong>(0xffff));
        connect(all, &QAction::triggered, this, &BitBox64::slotSelectGroup);
        QAction* none = menu->addAction(tr("deselect all"));
        none->setData(QVariant::fromValue<qulonglong>(0));
        connect(none, &QAction::triggered, this, &BitBox64::slotSelectGroup);
    }
    if (!menu)
        return;
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(mapToGlobal(position));
}

void BitBox64::slotCheckMapChanged()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const ulong b = ulong(action->data().toULongLong());
    if (action->isChecked())
        m_ulCheckMap |= b;
    else
        m_ulCheckMap &= ~b;
    update();
}

void BitBox64::slotClearCheckMap()
{
    m_ulCheckMap = 0;
    update();
}

void BitBox64::slotSelectGroup()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    m_ulMap = ulong(action->data().toULongLong());
    emit changeGroup(m_ulMap, m_iCellCount);
    update();
}

} // namespace kit
