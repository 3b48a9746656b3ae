#include "messageboxprompt.h"

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

void MessageBoxPrompt::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

bool MessageBoxPrompt::question(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

QString MessageBoxPrompt::getText(QWidget* parent, const QString& title, const QString& label,
                                  const QString& text, bool* ok)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(text);
    // The dialog is only as wide as its field, narrower than a Russian title with the title bar's
    // icon and buttons beside it: the window manager would cut the title. The dialog's layout
    // sets its size from the field, so the field is made wide enough.
    const int titleBarReserve = 160;
    if (QLineEdit* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(title) + titleBarReserve);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

int MessageBoxPrompt::execDialog(QDialog* dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}
