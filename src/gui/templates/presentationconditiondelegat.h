#pragma once

#include <QItemDelegate>

// Paints the condition cell of an action table (column 1) as a sentence made of the row's hidden
// operand cells (columns 2 and 3). The model must be a QStandardItemModel.
class PresentationConditionDelegat : public QItemDelegate
{
    Q_OBJECT
public:
    explicit PresentationConditionDelegat(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The sentence shown for a row: kind (display text of column 1) and the two operands.
    static QString sentence(const QString& kind, const QString& first, const QString& second);
};
