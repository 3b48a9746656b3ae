#pragma once

#include <QItemDelegate>
#include <QStringList>

namespace bcm56x
{

// Offers a fixed list of texts inside a rectangle of cells; the chosen text becomes the cell's
// display text, and a real change is reported so the page can mark the cell as edited.
// Unlike the kit's combo delegate it acts on a region, commits on the first choice and keeps
// QItemDelegate's commit-on-leave, hence a class of its own.
class ComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    ComboBoxDelegate(const QStringList& choices, int row, int column, int rowCount, int columnCount,
                     QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    void setNewItemList(const QStringList& choices);
    void clearItemList();
    void removeTextEntry(const QString& text);
    void addTextEntry(const QString& text, bool sorted);
    const QStringList& itemList() const { return m_choices; }

signals:
    void signalDelegateDataChanged(QModelIndex index) const;

public slots:
    void slotDataChanged(int index);

private:
    bool inRegion(const QModelIndex& index) const;

    QStringList m_choices;
    int m_iFirstRow;
    int m_iFirstColumn;
    int m_iLastRow;
    int m_iLastColumn;
};

} // namespace bcm56x
