#pragma once

#include <QItemDelegate>
#include <QString>

// Edits a cell as free text under an input mask; the cell receives the text.
// Editors open only while *editFlag is non-zero (a null flag: always).
class LineEditDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    // The mask "000.000.000.000;_".
    explicit LineEditDelegate(const int* editFlag, QObject* parent = nullptr);
    // An empty mask gives a plain line edit.
    LineEditDelegate(const QString& inputMask, const int* editFlag, QObject* parent = nullptr);
    ~LineEditDelegate() override;

    const QString& inputMask() const { return m_inputMask; }
    const int* editFlag() const { return m_editFlag; }

    bool eventFilter(QObject* object, QEvent* event) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void dataChanged(QAbstractItemModel* model, int row, int column) const;

protected:
    virtual bool isEditable(const QModelIndex& index) const;

    QString m_inputMask;
    const int* m_editFlag;
};
