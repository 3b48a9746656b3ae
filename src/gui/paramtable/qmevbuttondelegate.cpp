#include "qmevbuttondelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

QmevButtonDelegate::QmevButtonDelegate(QObject* parent) : QAbstractItemDelegate(parent) {}

QmevButtonDelegate::QmevButtonDelegate(const QString& caption, QObject* parent)
    : QAbstractItemDelegate(parent), m_sCaption(caption)
{
}

void QmevButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const StateData state = StateData::forPainting(index);
    if (state.isEmpty())
        return;
    m_cache.paint(painter, option.rect, quint64(int(state)) | (quint64(option.direction) << 32),
                  option.palette, [&](QPainter* p, const QRect& rect) {
                      QStyleOptionButton button;
                      button.rect = rect;
                      button.palette = option.palette;
                      button.fontMetrics = option.fontMetrics;
                      button.direction = option.direction;
                      button.text = m_sCaption;
                      button.state = state.state();
                      QApplication::style()->drawControl(QStyle::CE_PushButton, &button, p, option.widget);
                  });
}

QSize QmevButtonDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return option.rect.size();
}

bool QmevButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!option.state.testFlag(QStyle::State_Enabled) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    m_state = StateData::ofCell(index);
    if (m_state.isEmpty())
        return false;

    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const bool inside = option.rect.contains(me->position().toPoint());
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
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false; // double clicks included
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;

    if (type == QEvent::MouseButtonPress) {
        m_state |= StateData(QStyle::State_Sunken);
        m_state &= ~int(QStyle::State_Raised);
        model->setData(index, m_state.toVariant(), Qt::UserRole);
        return true;
    }
    // A release counts only after a press on this cell; the view resets a button that the
    // pointer left while it was held.
    if (m_state.testFlag(QStyle::State_Raised))
        return false;
    m_state &= ~int(QStyle::State_Sunken);
    m_state |= StateData(QStyle::State_Raised);
    model->setData(index, m_state.toVariant(), Qt::UserRole);
    emit signalButtonClicked(index);
    return true;
}
