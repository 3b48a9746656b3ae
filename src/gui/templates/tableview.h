#pragma once

#include <QModelIndex>
#include <QTableView>

// The template creator's action table: clears the hover and pressed look of a "Change" button
// (column 6) when the mouse leaves its cell or the table.
class TableView : public QTableView
{
    Q_OBJECT
public:
    static const int ButtonColumn = 6;

    explicit TableView(QWidget* parent = nullptr);

    bool eventFilter(QObject* object, QEvent* event) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPersistentModelIndex m_lastIndex;
};
