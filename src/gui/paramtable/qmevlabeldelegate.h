#pragma once

#include <QAbstractItemDelegate>

// Draws the name cell: a device name as a bold italic heading, a parameter name as a link.
class QmevLabelDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit QmevLabelDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
