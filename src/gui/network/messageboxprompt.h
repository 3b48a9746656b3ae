#pragma once

#include "editprompt.h"

// The prompt of the running client: message boxes, input dialogs and exec().
class MessageBoxPrompt : public EditPrompt
{
public:
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    bool question(QWidget* parent, const QString& title, const QString& text) override;
    QString getText(QWidget* parent, const QString& title, const QString& label, const QString& text,
                    bool* ok) override;
    int execDialog(QDialog* dialog) override;
};
