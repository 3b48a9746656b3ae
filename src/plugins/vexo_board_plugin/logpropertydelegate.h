#pragma once

#include <QItemDelegate>
#include <QStringList>

namespace board
{

// The labels drawn and handled as radio items (sort order and message choice of the log viewer).
extern const QStringList& itemWithRadiobutton();

// Draws items whose text is a radio label as radio buttons and keeps exactly one of their
// siblings chosen; every other item keeps the standard check-box look and handling.
class LogPropertyDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit LogPropertyDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static bool isRadioItem(const QModelIndex& index);
    // Where the indicator sits in the item's option rectangle; the text rectangle out.
    QRect indicatorRect(const QStyleOptionViewItem& option, const QModelIndex& index, QRect* textRect) const;

private:
    // Chooses an unchosen radio item: its siblings are cleared first, then it is set.
    static void choose(QAbstractItemModel* model, const QModelIndex& index);
};

} // namespace board
