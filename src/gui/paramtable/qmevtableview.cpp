#include "qmevtableview.h"

#include "statedata.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace
{

// A name cell of a parameter row; device rows hold true, cells without the flag are neither.
bool isParamName(const QModelIndex& index)
{
    const QVariant flag = index.data(Qt::UserRole);
    return index.column() == QmevTableView::NameColumn && flag.isValid() && !flag.toBool();
}

bool isDeviceName(const QModelIndex& index)
{
    const QVariant flag = index.data(Qt::UserRole);
    return index.column() == QmevTableView::NameColumn && flag.isValid() && flag.toBool();
}

void clearHover(const QModelIndex& index)
{
    if (index.isValid())
        const_cast<QAbstractItemModel*>(index.model())
            ->setData(index, StateData().toVariant(), Qt::UserRole + 1);
}

} // namespace

QmevTableView::QmevTableView(QWidget* parent) : QTableView(parent)
{
    viewport()->installEventFilter(this);
}

bool QmevTableView::eventFilter(QObject* object, QEvent* event)
{
    if (object == viewport() && event->type() == QEvent::Leave)
        clearHover(m_lastIndex);
    return QTableView::eventFilter(object, event);
}

void QmevTableView::setModel(QAbstractItemModel* model)
{
    removeSignalSelector(this->model());
    m_lastIndex = QPersistentModelIndex();
    QTableView::setModel(model);
    setSignalSelector(model);
}

void QmevTableView::clearModelData()
{
    m_lastIndex = QPersistentModelIndex();
}

void QmevTableView::slotSelector(QStandardItem*) {}

void QmevTableView::setSignalSelector(QAbstractItemModel* model)
{
    if (!qobject_cast<QStandardItemModel*>(model))
        return;
}

void QmevTableView::removeSignalSelector(QAbstractItemModel* model)
{
    if (!qobject_cast<QStandardItemModel*>(model))
        return;
}

void QmevTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && index.column() == WriteValueColumn)
            openPersistentEditor(index);
    }
    QTableView::mousePressEvent(event);
}

void QmevTableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (isParamName(index))
            emit signalLinkActivated(index);
    }
    QTableView::mouseReleaseEvent(event);
}

void QmevTableView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex cur = indexAt(event->position().toPoint());
    const QModelIndex last = m_lastIndex;
    const bool curHasState = !StateData::ofCell(cur).isEmpty();
    const StateData lastState = StateData::ofCell(last);
    const bool lastHasState = !lastState.isEmpty();
    const bool curInWrite = cur.isValid() && cur.column() == WriteValueColumn;
    const bool lastInWrite = last.isValid() && last.column() == WriteValueColumn;
    const bool curInName = cur.isValid() && cur.column() == NameColumn;
    const bool lastInName = last.isValid() && last.column() == NameColumn;

    if (curInWrite && !lastInWrite && curHasState)
        setCursor(Qt::IBeamCursor);
    if (curInWrite && lastInWrite && curHasState && !lastHasState)
        setCursor(Qt::IBeamCursor);
    if (!curInWrite && lastInWrite)
        setCursor(Qt::ArrowCursor);
    if (curInWrite && lastInWrite && !curHasState && lastHasState)
        setCursor(Qt::ArrowCursor);
    if (curInName && !lastInName && isParamName(cur))
        setCursor(Qt::PointingHandCursor);
    if (curInName && lastInName && isParamName(cur) && isDeviceName(last))
        setCursor(Qt::PointingHandCursor);
    if (!curInName && lastInName)
        setCursor(Qt::ArrowCursor);
    if (curInName && lastInName && isDeviceName(cur) && isParamName(last))
        setCursor(Qt::ArrowCursor);

    const bool moved = last.isValid() && cur != last;
    if (moved) {
        const int col = last.column();
        if (col == WriteButtonColumn || col == ReadButtonColumn) {
            clearHover(last);
            // A button the pointer left while held goes back up without a click.
            if (lastState.testFlag(QStyle::State_Sunken))
                const_cast<QAbstractItemModel*>(last.model())
                    ->setData(last, StateData(QStyle::State_Enabled | QStyle::State_Raised).toVariant(),
                              Qt::UserRole);
        } else if (col == EnableColumn || col == AutoReadColumn) {
            clearHover(last);
        }
    }

    m_lastIndex = cur;
    QTableView::mouseMoveEvent(event);
}
