#include "controlpixmapcache.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace
{
// Column resizes make new sizes; the looks of one size are few.
const int kMaxPixmaps = 256;
} // namespace

void ControlPixmapCache::paint(QPainter* painter, const QRect& cell, quint64 look, const QPalette& palette,
                               const std::function<void(QPainter*, const QRect&)>& draw) const
{
    QPaintDevice* device = painter->device();
    if (!device || device->devType() != QInternal::Widget || cell.isEmpty() ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
        draw(painter, cell);
        return;
    }
    const QStyle* style = QApplication::style();
    const qreal ratio = device->devicePixelRatioF();
    if (style != m_style || ratio != m_ratio || painter->font() != m_font ||
        m_pixmaps.size() >= kMaxPixmaps) {
        m_pixmaps.clear();
        m_style = style;
        m_ratio = ratio;
        m_font = painter->font();
    }
    const Key key{look, palette.cacheKey(), cell.width(), cell.height()};
    auto it = m_pixmaps.constFind(key);
    if (it == m_pixmaps.constEnd()) {
        QPixmap pixmap(cell.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHints(painter->renderHints());
        p.setFont(painter->font());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.setLayoutDirection(painter->layoutDirection());
        draw(&p, QRect(QPoint(0, 0), cell.size()));
        p.end();
        it = m_pixmaps.insert(key, pixmap);
    }
    painter->drawPixmap(cell.topLeft(), *it);
}
