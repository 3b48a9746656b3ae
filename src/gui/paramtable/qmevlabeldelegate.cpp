#include "qmevlabeldelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

QmevLabelDelegate::QmevLabelDelegate(QObject* parent) : QAbstractItemDelegate(parent) {}

void QmevLabelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    const QRect rect = option.rect.adjusted(5, 0, 0, 0);
    QFont font = option.font;
    painter->save();
    if (index.data(Qt::UserRole).toBool()) {
        font.setBold(true);
        font.setItalic(true);
    } else {
        font.setUnderline(true);
        painter->setPen(option.palette.color(QPalette::Link));
    }
    painter->setFont(font);
    QApplication::style()->drawItemText(painter, rect, Qt::AlignLeft | Qt::AlignVCenter, option.palette, true,
                                        text);
    painter->restore();
}

QSize QmevLabelDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return option.rect.size();
}
