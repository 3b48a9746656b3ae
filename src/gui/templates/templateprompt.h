#pragma once

#include <QString>

class QDialog;
class QWidget;

// Every question, warning, file choice and modal dialog of the template windows goes through
// this, so that the windows can be driven without a user. The windows use current().
class TemplatePrompt
{
public:
    virtual ~TemplatePrompt();

    // A warning box with one OK button.
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    // An OK/Cancel question, Cancel the default; true for OK.
    virtual bool question(QWidget* parent, const QString& title, const QString& text) = 0;
    // A file to open; empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    // Runs a modal dialog and returns its result code.
    virtual int execDialog(QDialog* dialog) = 0;

    // The prompt in use: message boxes unless another was set (null restores them).
    static TemplatePrompt* current();
    static void setCurrent(TemplatePrompt* prompt);
};
