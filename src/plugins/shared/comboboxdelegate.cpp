#include "comboboxdelegate.h"

#include "kitcatalogue.h"
#include "writecheck.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace kit
{

namespace
{
QStringList offOnTexts()
{
    installCatalogue();
    return {ComboBoxDelegate::tr("disabled"), ComboBoxDelegate::tr("enabled")};
}
} // namespace

ComboBoxDelegate::ComboBoxDelegate(const int* editFlag, QObject* parent, Options options)
    : ComboBoxDelegate(offOnTexts(), editFlag, parent, options)
{
}

ComboBoxDelegate::ComboBoxDelegate(const QStringList& values, const int* editFlag, QObject* parent,
                                   Options options)
    : QItemDelegate(parent), m_valueList(values), m_editFlag(editFlag), m_options(options)
{
}

ComboBoxDelegate::ComboBoxDelegate(const QString& first, const QString& second, const int* editFlag,
                                   QObject* parent, Options options)
    : ComboBoxDelegate(QStringList{first, second}, editFlag, parent, options)
{
}

ComboBoxDelegate::~ComboBoxDelegate() = default;

void ComboBoxDelegate::setValueList(const QStringList& values)
{
    m_valueList = values;
}

bool ComboBoxDelegate::isEditable(const QModelIndex&) const
{
    return true;
}

bool ComboBoxDelegate::commitAllowed() const
{
    if (!m_editFlag || *m_editFlag)
        return true;
    WriteCheck::editRefused();
    return false;
}

bool ComboBoxDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (!object)
        return QItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            emit closeEditor(qobject_cast<QWidget*>(object), QAbstractItemDelegate::RevertModelCache);
            return true;
        }
        // Left and Right would otherwise move the view's current cell away from the editor.
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        QWidget* focus = QApplication::focusWidget();
        if (focus) {
            const QByteArray cls = focus->metaObject()->className();
            // The combo's own pop-up list takes the focus while it is open.
            if (cls == "QComboBoxListView" || cls == "QComboBox")
                return true;
            emit closeEditor(qobject_cast<QWidget*>(object), QAbstractItemDelegate::RevertModelCache);
            return true;
        }
    }
    return QItemDelegate::eventFilter(object, event);
}

QWidget* ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    if ((m_editFlag && !*m_editFlag) || !isEditable(index))
        return nullptr;
    auto* editor = new QComboBox(parent);
    editor->setEditable(false);
    editor->addItems(m_valueList);
    return editor;
}

void ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const QString text = index.model()->data(index, Qt::DisplayRole).toString();
    // A whole-text match; letter case counts only when asked for.
    const Qt::CaseSensitivity cs =
        m_options.testFlag(CaseSensitiveMatch) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i) {
        if (combo->itemText(i).compare(text, cs) == 0)
            found = i;
    }
    combo->setCurrentIndex(found);
}

void ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || !model)
        return;
    // Without a choice there is nothing to store or to write.
    if (combo->currentIndex() < 0 || !commitAllowed())
        return;
    model->setData(index, combo->currentText(), Qt::EditRole);
    emit dataChanged(model, index.row(), index.column());
}

void ComboBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    if (editor)
        editor->setGeometry(option.rect);
}

} // namespace kit
