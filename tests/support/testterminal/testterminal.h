#pragma once

#include "iterminal.h"

#include <QWidget>

// A terminal plug-in for the terminal hosting tests; every variant is this one source built with
// other definitions (name, page, classes, multi-node, widget, failing clone). It records what the
// host did to it in dynamic properties: "initCount", "engineAtInit", "fileAtInit" and "messages"
// ("src|code|text" per delivered message).
class TestTerminal : public QWidget, public ITerminal
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VEXO_ITERMINAL_IID)
    Q_INTERFACES(ITerminal)
public:
    explicit TestTerminal(QWidget* parent = nullptr);

    ITerminal* cloneTerminal(QWidget* parent) override;
    void init() override;
    void message(int srcTerminalIndex, int code, const QString& msg) override;
};
