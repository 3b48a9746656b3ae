#pragma once

#include <QItemDelegate>

// The host tree's delegate: a left double click on an item's icon connects or disconnects, one
// elsewhere on a row below the top item deploys.
class IconEventFilterDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit IconEventFilterDelegate(QObject* parent);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The decoration rectangle of the cell, laid out as the delegate paints it.
    QRect decorationRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
