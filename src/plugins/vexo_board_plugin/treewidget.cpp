#include "treewidget.h"

#include "logpropertydelegate.h"

#include <QHeaderView>

namespace board
{

TreeWidget::TreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    delegate = new LogPropertyDelegate(this);
    setItemDelegate(delegate);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

} // namespace board
