#pragma once

#include <QItemDelegate>

namespace bcm56x
{

// Edits the cells of a rectangle as free or integer text; a real change is reported so the
// page can mark the cell as edited. Region-bound and change-reporting, unlike the kit's.
class LineEditDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    LineEditDelegate(int row, int column, int rowCount, int columnCount, bool integerOnly, QObject* parent);
    LineEditDelegate(int row, int column, bool integerOnly, QObject* parent);
    LineEditDelegate(bool integerOnly, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Integer cells: the values the switch takes; others are refused with a message naming field.
    void setRange(int min, int max, const QString& field);

signals:
    void signalDelegateDataChanged(QModelIndex index) const;

public slots:
    void slotDataChanged(QString text);

private:
    bool inRegion(const QModelIndex& index) const;

    int m_iFirstRow;
    int m_iFirstColumn;
    int m_iLastRow;
    int m_iLastColumn;
    bool m_bIntegerOnly;
    bool m_bRanged = false;
    int m_iMin = 0;
    int m_iMax = 0;
    QString m_sField;
};

} // namespace bcm56x
