#pragma once

#include "iterminal.h"

#include <QWidget>

// A terminal named "TDMIP" for the configuration saving tests. The prototype records each
// request ("askCount", "askedEngine") and answers at once when "answerAtOnce" is set, with one
// action of device class "answerClass"; otherwise the test makes it answer with answer() (an
// answer that names no engine) or answerFor() (the answer about that engine), and tell of its
// progress with progressFor().
class SaveTerminal : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)
public:
    explicit SaveTerminal(QWidget* parent = nullptr);

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override {}
    void querySaveConfig(Engine* engine) override;

public slots:
    void answer(const QString& deviceClass);
    void answerFor(const QString& deviceClass, quintptr engine);
    void progressFor(quintptr engine);
};
