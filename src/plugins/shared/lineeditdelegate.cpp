#include "lineeditdelegate.h"

#include "inputcheck.h"
#include "writecheck.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace kit
{

LineEditDelegate::LineEditDelegate(const int* editFlag, QObject* parent)
    : LineEditDelegate(QStringLiteral("000.000.000.000;_"), editFlag, parent)
{
}

LineEditDelegate::LineEditDelegate(const QString& inputMask, const int* editFlag, QObject* parent)
    : QItemDelegate(parent), m_inputMask(inputMask), m_editFlag(editFlag)
{
}

LineEditDelegate::~LineEditDelegate() = default;

bool LineEditDelegate::isEditable(const QModelIndex&) const
{
    return true;
}

bool LineEditDelegate::commitAllowed() const
{
    if (!m_editFlag || *m_editFlag)
        return true;
    WriteCheck::editRefused();
    return false;
}

bool LineEditDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        bool close = false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            close = key == Qt::Key_Tab || key == Qt::Key_Backtab;
            // A mask left unfilled takes no Return: say why, and keep what was typed in the editor.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !edit->hasAcceptableInput() &&
                m_inputMask.startsWith(QLatin1String("HH:HH:HH:HH:HH:HH"))) {
                InputCheck::refuseLater(edit, InputCheck::macRule(m_fieldName));
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            close = true;
        }
        if (close) {
            emit closeEditor(edit, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QItemDelegate::eventFilter(object, event);
}

QWidget* LineEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    if ((m_editFlag && !*m_editFlag) || !isEditable(index))
        return nullptr;
    auto* editor = new QLineEdit(parent);
    editor->setInputMask(m_inputMask);
    return editor;
}

void LineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.model()->data(index, Qt::EditRole).toString());
}

void LineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !model)
        return;
    if (!commitAllowed())
        return;
    if (!acceptsText(editor, edit->text(), index.data(Qt::EditRole).toString()))
        return;
    model->setData(index, edit->text(), Qt::EditRole);
    emit dataChanged(model, index.row(), index.column());
}

bool LineEditDelegate::acceptsText(QWidget* editor, const QString& text, const QString& before) const
{
    // Shown once the editor has closed: a modal box inside the commit would pull the editor away
    // from under its own key handling.
    const bool untouched = text == before;
    const auto refuseLater = [editor, untouched](const QString& rule) {
        if (!untouched)
            InputCheck::refuseLater(editor, rule);
    };
    if (m_accepts && !m_accepts(text)) {
        refuseLater(m_rule);
        return false;
    }
    const bool ipv4 = m_inputMask.startsWith(QLatin1String("000.000.000.000"));
    const bool mac = m_inputMask.startsWith(QLatin1String("HH:HH:HH:HH:HH:HH"));
    if (!ipv4 && !mac)
        return true;
    bool blank = true;
    for (const QChar c : text)
        blank = blank && (c == QLatin1Char('.') || c == QLatin1Char(':') || c == QLatin1Char('_') || c.isSpace());
    if (blank)
        return false;
    if (ipv4 ? InputCheck::parseIPv4(text) : InputCheck::isMacAddress(text))
        return true;
    refuseLater(ipv4 ? InputCheck::ipv4Rule(m_fieldName) : InputCheck::macRule(m_fieldName));
    return false;
}

void LineEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    if (editor)
        editor->setGeometry(option.rect);
}

} // namespace kit
