#pragma once

#include <QString>

class QDialog;
class QWidget;

// Every question, warning and modal dialog of the host graph editing goes through this, so that
// the editing can be driven without a user.
class EditPrompt
{
public:
    virtual ~EditPrompt();

    // A warning box with one OK button.
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    // An OK/Cancel question; true for OK.
    virtual bool question(QWidget* parent, const QString& title, const QString& text) = 0;
    // A line of text; ok tells whether the user accepted.
    virtual QString getText(QWidget* parent, const QString& title, const QString& label, const QString& text,
                            bool* ok) = 0;
    // Runs a modal dialog and returns its result code.
    virtual int execDialog(QDialog* dialog) = 0;
};
