#pragma once

#include "templateprompt.h"

// The prompt of the running client: message boxes, the platform's file dialog, exec().
class MessageBoxTemplatePrompt : public TemplatePrompt
{
public:
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    bool question(QWidget* parent, const QString& title, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    int execDialog(QDialog* dialog) override;
};
