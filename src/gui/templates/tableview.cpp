#include "tableview.h"

#include "statedata.h"

#include <QEvent>
#include <QMouseEvent>

TableView::TableView(QWidget* parent) : QTableView(parent)
{
    viewport()->installEventFilter(this);
    setMouseTracking(true);
}

void TableView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex current = indexAt(event->position().toPoint());
    if (m_lastIndex.isValid() && m_lastIndex.column() == ButtonColumn && model() &&
        (current.column() != ButtonColumn || current.row() != m_lastIndex.row())) {
        model()->setData(m_lastIndex, StateData().toVariant(), Qt::UserRole + 1);
        if (StateData::ofCell(m_lastIndex).testFlag(QStyle::State_Sunken))
            model()->setData(m_lastIndex, StateData(QStyle::State_Enabled | QStyle::State_Raised).toVariant(),
                             Qt::UserRole);
    }
    m_lastIndex = current;
    QTableView::mouseMoveEvent(event);
}

bool TableView::eventFilter(QObject* object, QEvent* event)
{
    if (object == viewport() && event->type() == QEvent::Leave && m_lastIndex.isValid() && model())
        model()->setData(m_lastIndex, StateData().toVariant(), Qt::UserRole + 1);
    return QTableView::eventFilter(object, event);
}
