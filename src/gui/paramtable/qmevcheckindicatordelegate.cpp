#include "qmevcheckindicatordelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

QmevCheckIndicatorDelegate::QmevCheckIndicatorDelegate(QObject* parent) : QAbstractItemDelegate(parent) {}

QRect QmevCheckIndicatorDelegate::checkRect(const QStyleOptionViewItem& option) const
{
    QStyleOptionButton button;
    QRect rect =
        QApplication::style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &button, nullptr);
    rect.moveCenter(option.rect.center());
    return rect;
}

void QmevCheckIndicatorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const StateData state = StateData::forPainting(index);
    if (state.isEmpty())
        return;
    const QRect indicator = checkRect(option);
    m_cache.paint(painter, option.rect, quint64(int(state)) | (quint64(option.direction) << 32),
                  option.palette, [&](QPainter* p, const QRect& rect) {
                      QStyleOptionButton button;
                      button.rect = indicator.translated(rect.topLeft() - option.rect.topLeft());
                      button.palette = option.palette;
                      button.direction = option.direction;
                      button.state = state.state();
                      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &button, p,
                                                           option.widget);
                  });
}

QSize QmevCheckIndicatorDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return option.rect.size();
}

bool QmevCheckIndicatorDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                             const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!option.state.testFlag(QStyle::State_Enabled) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    m_state = StateData::ofCell(index);
    if (m_state.isEmpty() || m_state.testFlag(QStyle::State_NoChange))
        return false;

    const QRect indicator = checkRect(option);
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove) {
        const bool inside = indicator.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        const bool hovered = StateData::hoverOfCell(index).testFlag(QStyle::State_MouseOver);
        if (inside && !hovered) {
            model->setData(index, StateData(QStyle::State_MouseOver).toVariant(), Qt::UserRole + 1);
            return true;
        }
        if (!inside && hovered) {
            model->setData(index, StateData().toVariant(), Qt::UserRole + 1);
            return true;
        }
        return false;
    }
    if (type != QEvent::MouseButtonRelease)
        return false; // presses and double clicks
    const auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() != Qt::LeftButton || !indicator.contains(me->position().toPoint()))
        return false;

    m_state ^= StateData(QStyle::State_On | QStyle::State_Off);
    model->setData(index, m_state.toVariant(), Qt::UserRole);
    emit checkChanged(m_state.testFlag(QStyle::State_On), index);
    return true;
}
