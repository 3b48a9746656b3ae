#pragma once

#include "controlpixmapcache.h"

#include <QAbstractItemDelegate>
#include <QColor>

// Draws a time (an auto-read period) as three bands: hours, minutes and seconds.
class QmevClockDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit QmevClockDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QColor m_secondsColor;
    QColor m_minutesColor;
    QColor m_hoursColor;
    QColor m_frameColor;
    ControlPixmapCache m_cache;
};
