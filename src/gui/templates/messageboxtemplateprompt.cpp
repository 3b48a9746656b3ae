#include "messageboxtemplateprompt.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

void MessageBoxTemplatePrompt::warning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

bool MessageBoxTemplatePrompt::question(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) != QMessageBox::Cancel;
}

QString MessageBoxTemplatePrompt::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                               const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

int MessageBoxTemplatePrompt::execDialog(QDialog* dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}
