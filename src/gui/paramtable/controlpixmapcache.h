#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRect>

#include <functional>

class QPainter;
class QPalette;
class QStyle;

// Styled controls drawn once per look and reused: a table shows thousands of cells whose
// frame or button differ only in a few state bits, and the style's gradients and colour
// mixing dominate a scroll. Only on-screen paints are cached; other devices draw directly.
class ControlPixmapCache
{
public:
    // Draws the control of a cell: draw(painter, rect) is called with the cell rect, or with
    // the cell's own rect at the origin when it goes to the cache. look tells apart the
    // looks the delegate draws at one size (its state bits, a colour choice).
    void paint(QPainter* painter, const QRect& cell, quint64 look, const QPalette& palette,
               const std::function<void(QPainter*, const QRect&)>& draw) const;

private:
    struct Key {
        quint64 look;
        qint64 palette;
        int width;
        int height;
        bool operator==(const Key& o) const
        {
            return look == o.look && palette == o.palette && width == o.width && height == o.height;
        }
    };
    friend size_t qHash(const Key& k, size_t seed) noexcept
    {
        return qHashMulti(seed, k.look, k.palette, k.width, k.height);
    }

    mutable QHash<Key, QPixmap> m_pixmaps;
    mutable QFont m_font;
    mutable const QStyle* m_style = nullptr;
    mutable qreal m_ratio = 0;
};
