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
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

int MessageBoxPrompt::execDialog(QDialog* dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}
