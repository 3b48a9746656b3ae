#pragma once

#include <QItemDelegate>
#include <QString>

namespace kit
{

// Edits a cell as a number in a spin box with a range, an optional prefix and an optional text
// shown at the minimum. The cell receives the spin box's displayed text. Editors open only
// while *editFlag is non-zero (a null flag: always).
class SpinBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    enum Option {
        NoOption = 0x0,
        // A cell text that is no number (after the prefix is removed) opens at the minimum
        // instead of at 0 clamped into the range.
        NonNumberToMinimum = 0x1
    };
    Q_DECLARE_FLAGS(Options, Option)

    SpinBoxDelegate(int min, int max, const int* editFlag, QObject* parent = nullptr,
                    Options options = NoOption);
    SpinBoxDelegate(int min, int max, const QString& prefix, const int* editFlag, QObject* parent = nullptr,
                    Options options = NoOption);
    SpinBoxDelegate(int min, int max, const QString& prefix, const QString& specialValueText,
                    const int* editFlag, QObject* parent = nullptr, Options options = NoOption);
    ~SpinBoxDelegate() override;

    void setSingleStep(int step) { m_singleStep = step; }
    int singleStep() const { return m_singleStep; }
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    const QString& prefix() const { return m_prefix; }
    const QString& specialValueText() const { return m_specialValueText; }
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
    // Whether this cell may be edited at all; the flag is tested before. Subclasses narrow it.
    virtual bool isEditable(const QModelIndex& index) const;

    QString m_prefix;
    QString m_specialValueText; // null: none
    int m_min;
    int m_max;
    int m_singleStep = 1;
    const int* m_editFlag;
    Options m_options;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SpinBoxDelegate::Options)

} // namespace kit
