#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

class QStandardItem;

// Table view of the parameter table: hover and press tracking across cells, the mouse
// cursor over active cells, the write editor opened on a press, link activation on names.
class QmevTableView : public QTableView
{
    Q_OBJECT
public:
    // Columns whose cells the view's rules know.
    enum Column {
        EnableColumn = 0,
        NameColumn = 1,
        AutoReadColumn = 2,
        ReadButtonColumn = 5,
        WriteValueColumn = 6,
        WriteButtonColumn = 7
    };

    explicit QmevTableView(QWidget* parent = nullptr);

    bool eventFilter(QObject* object, QEvent* event) override;
    void setModel(QAbstractItemModel* model) override;

    // Forgets the cell under the pointer; called before the rows are rebuilt.
    void clearModelData();

signals:
    void signalLinkActivated(QModelIndex index);

public slots:
    virtual void slotSelector(QStandardItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setSignalSelector(QAbstractItemModel* model);
    void removeSignalSelector(QAbstractItemModel* model);

    QPersistentModelIndex m_lastIndex; // the cell under the pointer at the previous move
};
