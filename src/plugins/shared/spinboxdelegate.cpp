#include "spinboxdelegate.h"

#include "writecheck.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSpinBox>

namespace kit
{

SpinBoxDelegate::SpinBoxDelegate(int min, int max, const int* editFlag, QObject* parent, Options options)
    : SpinBoxDelegate(min, max, QString(), QString(), editFlag, parent, options)
{
}

SpinBoxDelegate::SpinBoxDelegate(int min, int max, const QString& prefix, const int* editFlag,
                                 QObject* parent, Options options)
    : SpinBoxDelegate(min, max, prefix, QString(), editFlag, parent, options)
{
}

SpinBoxDelegate::SpinBoxDelegate(int min, int max, const QString& prefix, const QString& specialValueText,
                                 const int* editFlag, QObject* parent, Options options)
    : QItemDelegate(parent), m_prefix(prefix), m_specialValueText(specialValueText), m_min(min), m_max(max),
      m_editFlag(editFlag), m_options(options)
{
}

SpinBoxDelegate::~SpinBoxDelegate() = default;

bool SpinBoxDelegate::isEditable(const QModelIndex&) const
{
    return true;
}

bool SpinBoxDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (object) {
        bool close = false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            close = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        } else if (event->type() == QEvent::FocusOut) {
            close = true;
        }
        if (close) {
            // Tab and a focus move discard the edit; only Return/Enter commit.
            emit closeEditor(qobject_cast<QWidget*>(object), QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QItemDelegate::eventFilter(object, event);
}

QWidget* SpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const
{
    if ((m_editFlag && !*m_editFlag) || !isEditable(index))
        return nullptr;
    auto* editor = new QSpinBox(parent);
    editor->setMinimum(m_min);
    editor->setMaximum(m_max);
    editor->setSingleStep(m_singleStep);
    editor->setPrefix(m_prefix);
    if (!m_specialValueText.isNull())
        editor->setSpecialValueText(m_specialValueText);
    return editor;
}

void SpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spin = qobject_cast<QSpinBox*>(editor);
    if (!spin)
        return;
    const QVariant data = index.model()->data(index, Qt::EditRole);
    const QString text = data.toString();
    // A null special text equals an empty cell text.
    if (text == m_specialValueText) {
        spin->setValue(spin->minimum());
        return;
    }
    bool ok = false;
    const int direct = data.toInt(&ok);
    if (ok) {
        spin->setValue(direct);
        return;
    }
    QString digits = text;
    if (!m_prefix.isEmpty())
        digits.remove(m_prefix, Qt::CaseSensitive);
    const int value = digits.toInt(&ok, 10);
    if (!ok && m_options.testFlag(NonNumberToMinimum))
        spin->setValue(spin->minimum());
    else
        spin->setValue(value);
}

void SpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spin = qobject_cast<QSpinBox*>(editor);
    if (!spin || !model)
        return;
    // The flag cleared while the editor was open: the page no longer takes writes.
    if (m_editFlag && !*m_editFlag) {
        WriteCheck::editRefused();
        return;
    }
    spin->interpretText();
    model->setData(index, spin->text(), Qt::EditRole);
    emit dataChanged(model, index.row(), index.column());
}

void SpinBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const
{
    if (editor)
        editor->setGeometry(option.rect);
}

} // namespace kit
