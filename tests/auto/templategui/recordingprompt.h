#pragma once

#include "templateprompt.h"

#include <QStringList>
#include <functional>

// Records what the windows would ask and answers as told.
class RecordingPrompt : public TemplatePrompt
{
public:
    QStringList warnings;
    QStringList questions;
    bool answer = true;
    QString file;
    std::function<int(QDialog*)> onDialog;

    void warning(QWidget*, const QString&, const QString& text) override { warnings << text; }
    bool question(QWidget*, const QString&, const QString& text) override
    {
        questions << text;
        return answer;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    int execDialog(QDialog* dialog) override { return onDialog ? onDialog(dialog) : 0; }
};
