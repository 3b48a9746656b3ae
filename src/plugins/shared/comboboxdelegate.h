#pragma once

#include <QItemDelegate>
#include <QStringList>

namespace kit
{

// Edits a cell by a choice from a fixed list of texts; the cell receives the chosen text.
// Editors open only while *editFlag is non-zero (a null flag: always).
class ComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    enum Option {
        NoOption = 0x0,
        // The cell text must match an item with its letter case; by default case is ignored.
        CaseSensitiveMatch = 0x1
    };
    Q_DECLARE_FLAGS(Options, Option)

    // "disabled", "enabled" (translated).
    explicit ComboBoxDelegate(const int* editFlag, QObject* parent = nullptr, Options options = NoOption);
    ComboBoxDelegate(const QStringList& values, const int* editFlag, QObject* parent = nullptr,
                     Options options = NoOption);
    ComboBoxDelegate(const QString& first, const QString& second, const int* editFlag,
                     QObject* parent = nullptr, Options options = NoOption);
    ~ComboBoxDelegate() override;

    // Editors created afterwards show the new list; an open one keeps its items.
    void setValueList(const QStringList& values);
    const QStringList& valueList() const { return m_valueList; }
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
    // False, with one line, when the flag was cleared while the editor was open: the page no
    // longer takes writes, so the cell keeps what it showed.
    bool commitAllowed() const;

    QStringList m_valueList;
    const int* m_editFlag;
    Options m_options;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ComboBoxDelegate::Options)

} // namespace kit
