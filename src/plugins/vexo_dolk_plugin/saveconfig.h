#pragma once

#include <QList>

#include "configcollector.h"
#include "paramcore.h"

class Action;
class Engine;
class ParamCore;

namespace dolk
{

// Short-lived answer to a configuration request of the power-switch page: reads the board's
// settings afresh, waits for all of them, hands the actions to the page's messager and goes.
class SaveConfig : public kit::ConfigCollector
{
    Q_OBJECT
public:
    SaveConfig(Engine* engine, QObject* parent);
    ~SaveConfig() override;

    void requestSave();
    QList<Action*> createConfig();

    // Ready bits of the seven settings; 127 when all have arrived.
    quint16 readyBits() const { return m_uReady; }

    // How long an answer waits for a new value from the board before it goes with what it has.
    static void setAnswerTimeout(int msec);
    static int answerTimeout();

public slots:
    void paramHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    // The board has not given every setting in time: the answer goes with what the database holds.
    void slotTimeout();

private:
    void sendAnswer(const QStringList& missing = QStringList());

    quint16 m_uReady;
    // After the time-out only values that have been read go into the answer.
    bool m_bTimedOut = false;
};

} // namespace dolk
