#include "qmevclockdelegate.h"

#include "statedata.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTime>

QmevClockDelegate::QmevClockDelegate(QObject* parent)
    : QAbstractItemDelegate(parent), m_secondsColor(192, 0, 0), m_minutesColor(0, 0, 192),
      m_hoursColor(Qt::black),
      m_frameColor(QApplication::palette().color(QPalette::Disabled, QPalette::Button))
{
}

void QmevClockDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const StateData state = StateData::ofCell(index);
    if (state.isEmpty())
        return;
    const QTime time = index.data(Qt::EditRole).toTime();
    const QRect& r = option.rect;
    const int x = r.left() + 1;
    const int y = r.top() + 1;
    const int w = r.width() - 2;
    const int band = (r.height() - 3) / 3;
    // An invalid time draws as 0:00:00.
    const int hours = time.isValid() ? time.hour() : 0;
    const int minutes = time.isValid() ? time.minute() : 0;
    const int seconds = time.isValid() ? time.second() : 0;

    painter->save();
    m_cache.paint(painter, r, quint64(int(state)), option.palette, [&](QPainter* p, const QRect& rect) {
        QStyleOptionFrame frame;
        frame.rect = rect;
        frame.state = state.state();
        frame.lineWidth = 1;
        frame.palette = option.palette;
        frame.palette.setColor(QPalette::Base, m_frameColor);
        QApplication::style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, p, option.widget);
    });

    painter->setPen(m_frameColor);
    painter->setBrush(QBrush(m_hoursColor, Qt::SolidPattern));
    painter->drawRect(x, y, w * hours / 24, band);
    painter->setBrush(QBrush(m_minutesColor, Qt::SolidPattern));
    painter->drawRect(x, y + band, w * minutes / 60, band);
    painter->setBrush(QBrush(m_secondsColor, Qt::SolidPattern));
    painter->drawRect(x, y + 2 * band, w * seconds / 60, band);
    painter->restore();
}

QSize QmevClockDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return option.rect.size();
}
