#include "logpropertydelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace board
{

const QStringList& itemWithRadiobutton()
{
    static const QStringList labels = {
        LogPropertyDelegate::tr("Дате и времени"), LogPropertyDelegate::tr("Источнику сообщений"),
        LogPropertyDelegate::tr("Не сортировать"), LogPropertyDelegate::tr("Все"),
        LogPropertyDelegate::tr("Сервера"),        LogPropertyDelegate::tr("Ядра"),
        LogPropertyDelegate::tr("Линии"),          LogPropertyDelegate::tr("Остальные"),
    };
    return labels;
}

LogPropertyDelegate::LogPropertyDelegate(QObject* parent) : QItemDelegate(parent) {}

bool LogPropertyDelegate::isRadioItem(const QModelIndex& index)
{
    return itemWithRadiobutton().contains(index.data(Qt::DisplayRole).toString(), Qt::CaseSensitive);
}

QRect LogPropertyDelegate::indicatorRect(const QStyleOptionViewItem& option, const QModelIndex& index,
                                         QRect* textRect) const
{
    QRect check;
    if (index.model() && (index.model()->flags(index) & Qt::ItemIsUserCheckable))
        check = doCheck(option, option.rect, QVariant(int(Qt::Checked)));
    QRect decoration;
    QRect text;
    doLayout(option, &check, &decoration, &text, false);
    if (textRect)
        *textRect = text;
    return check;
}

void LogPropertyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    if (!isRadioItem(index)) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = setOptions(index, option);
    QRect textRect;
    QStyleOptionButton button;
    button.rect = indicatorRect(opt, index, &textRect);
    // Text fills the rest of the row right of the indicator.
    textRect.setRight(opt.rect.right());
    button.state = opt.state;
    if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
        button.state |= QStyle::State_On;
        button.state &= ~QStyle::State_Off;
    } else {
        button.state |= QStyle::State_Off;
        button.state &= ~QStyle::State_On;
    }
    drawBackground(painter, opt, index);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &button, painter);
    drawDisplay(painter, opt, textRect, index.data(Qt::DisplayRole).toString());
    drawFocus(painter, opt, textRect);
}

bool LogPropertyDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!isRadioItem(index))
        return QItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::KeyPress) {
        // The keys that toggle a check box choose a radio item, as a click does: the chosen
        // one is never cleared, so the group always keeps one.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return QItemDelegate::editorEvent(event, model, option, index);
        if (!(model->flags(index) & Qt::ItemIsUserCheckable) || !(model->flags(index) & Qt::ItemIsEnabled))
            return false;
        choose(model, index);
        return true;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return QItemDelegate::editorEvent(event, model, option, index);
    const QRect indicator = indicatorRect(option, index, nullptr);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (!indicator.contains(at))
        return QItemDelegate::editorEvent(event, model, option, index);
    choose(model, index);
    return true;
}

void LogPropertyDelegate::choose(QAbstractItemModel* model, const QModelIndex& index)
{
    if (index.data(Qt::CheckStateRole).toBool())
        return;
    const QModelIndex parent = index.parent();
    const int rows = model->rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex sibling = model->index(r, 0, parent);
        if (sibling != index)
            model->setData(sibling, Qt::Unchecked, Qt::CheckStateRole);
    }
    model->setData(index, Qt::Checked, Qt::CheckStateRole);
}

} // namespace board
