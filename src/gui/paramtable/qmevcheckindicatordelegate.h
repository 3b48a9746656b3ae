#pragma once

#include "controlpixmapcache.h"
#include "statedata.h"

#include <QAbstractItemDelegate>

// Draws a check indicator centred in a cell from the cell's StateData and toggles it on a
// left release inside the indicator.
class QmevCheckIndicatorDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit QmevCheckIndicatorDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The indicator's rectangle, centred in the cell.
    QRect checkRect(const QStyleOptionViewItem& option) const;

signals:
    void checkChanged(bool state, QModelIndex index);

private:
    ControlPixmapCache m_cache;
    StateData m_state; // scratch copy, reloaded from the cell on every event
};
