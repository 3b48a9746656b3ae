#include "iconeventfilterdelegate.h"

#include "connectmanager.h"

#include <QMouseEvent>

IconEventFilterDelegate::IconEventFilterDelegate(QObject* parent) : QItemDelegate(parent) {}

QRect IconEventFilterDelegate::decorationRect(const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    QRect checkRect;
    QRect decoRect;
    QRect textRect;
    const QVariant deco = index.data(Qt::DecorationRole);
    if (deco.isValid()) {
        const QPixmap pixmap = decoration(option, deco);
        decoRect = QRect(QPoint(0, 0), pixmap.deviceIndependentSize().toSize());
    }
    if (index.model() && (index.model()->flags(index) & Qt::ItemIsUserCheckable))
        checkRect = doCheck(option, option.rect, Qt::Checked);
    doLayout(option, &checkRect, &decoRect, &textRect, false);
    return decoRect;
}

bool IconEventFilterDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonDblClick)
        return QItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QItemDelegate::editorEvent(event, model, option, index);

    auto* manager = qobject_cast<ConnectManager*>(parent());
    if (!manager)
        return true;
    if (decorationRect(option, index).contains(mouse->position().toPoint()))
        manager->connectClicked();
    else if (index.parent().isValid())
        manager->deployClicked();
    return true;
}
