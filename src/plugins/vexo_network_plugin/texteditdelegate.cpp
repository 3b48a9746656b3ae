#include "texteditdelegate.h"
#include "writecheck.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextEdit>

namespace net
{

TextEditDelegate::TextEditDelegate(const int* editFlag, QObject* parent)
    : QItemDelegate(parent), m_editFlag(editFlag)
{
}

bool TextEditDelegate::eventFilter(QObject* object, QEvent* event)
{
    QTextEdit* editor = qobject_cast<QTextEdit*>(object);
    if (!editor)
        return QItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        QKeyEvent* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers() == Qt::ShiftModifier)
                return QItemDelegate::eventFilter(object, event);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        default:
            return QItemDelegate::eventFilter(object, event);
        }
    }
    if (event->type() == QEvent::FocusOut) {
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    return QItemDelegate::eventFilter(object, event);
}

QWidget* TextEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    if (!m_editFlag || !*m_editFlag)
        return nullptr;
    return new QTextEdit(parent);
}

void TextEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (QTextEdit* edit = qobject_cast<QTextEdit*>(editor))
        // Plain text: a route that looks like markup must come back unchanged on commit.
        edit->setPlainText(index.data(Qt::EditRole).toString());
}

void TextEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    QTextEdit* edit = qobject_cast<QTextEdit*>(editor);
    if (!edit)
        return;
    // The flag cleared while the editor was open: the page no longer takes writes.
    if (m_editFlag && !*m_editFlag) {
        kit::WriteCheck::editRefused();
        return;
    }
    model->setData(index, edit->toPlainText(), Qt::EditRole);
    emit dataChanged(model, index.row(), index.column());
}

void TextEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    Q_UNUSED(index);
    editor->setGeometry(option.rect);
}

} // namespace net
