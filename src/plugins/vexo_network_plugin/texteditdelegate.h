#pragma once

#include <QItemDelegate>

namespace net
{

// The multi-line editor of the route cell: Shift+Return breaks the line, Return commits, Tab
// and losing focus close without committing. Opens only while the page's edit flag is set.
class TextEditDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit TextEditDelegate(const int* editFlag, QObject* parent = nullptr);

    bool eventFilter(QObject* object, QEvent* event) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void dataChanged(QAbstractItemModel* model, int row, int column) const;

private:
    const int* m_editFlag;
};

} // namespace net
