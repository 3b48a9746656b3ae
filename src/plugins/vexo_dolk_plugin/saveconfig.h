#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "paramcore.h"

class Action;
class Engine;
class ParamCore;

// Short-lived answer to a configuration request of the power-switch page: reads the board's
// settings afresh, waits for all of them, hands the actions to the page's messager and goes.
class SaveConfig : public QObject
{
    Q_OBJECT
public:
    SaveConfig(Engine* engine, QObject* parent);
    ~SaveConfig() override;

    void requestSave();
    QList<Action*> createConfig();

    // Ready bits of the seven settings; 127 when all have arrived.
    quint16 readyBits() const { return m_uReady; }

public slots:
    void paramHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);

private:
    QPointer<Engine> m_pEngine;
    quint16 m_uReady;
};
