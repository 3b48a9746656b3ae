#pragma once

#include <QItemDelegate>
#include <QString>

#include <functional>

namespace kit
{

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
    // The field's name in the user's words, for the refusal of a bad address.
    void setFieldName(const QString& name) { m_fieldName = name; }
    // A rule of the field's own for free text: what it refuses is told with the rule's text.
    void setTextRule(std::function<bool(const QString&)> accepts, const QString& rule)
    {
        m_accepts = std::move(accepts);
        m_rule = rule;
    }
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

    // An address mask's text is checked before it reaches the cell: a cleared field commits
    // nothing, a bad address is refused with a message (unless it is the text the cell already
    // held, such as an unread value); true when the text may be stored.
    bool acceptsText(QWidget* editor, const QString& text, const QString& before) const;

    QString m_inputMask;
    QString m_fieldName;
    std::function<bool(const QString&)> m_accepts;
    QString m_rule;
    const int* m_editFlag;
};

} // namespace kit
