#pragma once

#include <QList>
#include <QString>

#include "configcollector.h"

class Action;
class DeviceDb;
class Engine;
class ParamCore;

namespace tdmip
{

// One answer to a configuration query: reads the PLL sources, the E1 line settings and the
// channel states afresh, and once every set has come in hands the actions to the plug-in's
// messager and deletes itself.
class SaveConfig : public kit::ConfigCollector
{
    Q_OBJECT
public:
    SaveConfig(Engine* engine, QObject* parent);
    ~SaveConfig() override;

    void requestSave();
    void requestSavePll(DeviceDb* db);
    void requestSavePcm30(DeviceDb* db);
    void requestSaveTdmip(DeviceDb* db);
    // The actions of the values the database holds now; devices or parameters it lacks are left out.
    QList<Action*> createConfig();
    static Action* wrapParm(const Device* device, const QString& paramName);

    // How long an answer waits for a new value from the board before it goes with what it has.
    static void setAnswerTimeout(int msec);
    static int answerTimeout();

public slots:
    void slotAllParamReady();
    void paramHasReadPll(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void paramHasReadPcm30(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void paramHasReadTdmip(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    // The board has not given every value in time: the answer goes with what the database holds.
    void slotTimeout();

signals:
    void signalAllParamReady();

private:
    enum { PllSet = 0x1, Pcm30Sets = 0x1e, TdmipSets = 0x1e0, AllSets = 0x1ff };
    // The index 0-3 of the sending line or channel in the board's numbering, -1 for another.
    int senderIndex(int first) const;
    void setComplete(int bit);
    void sendAnswer(const QStringList& missing = QStringList());

    // The tag of the first E1 line and the first channel: 0, or 1 on boards numbered from 1.
    int m_iPcm30First = 0;
    int m_iTdmipFirst = 0;
    quint8 m_uPllReady;
    quint8 m_aPcm30Ready[4];
    quint8 m_aTdmipReady[4];
    int m_iCompleteSets; // one bit per set that has completed at least once
    int m_iReadyCount;   // ready signals seen by this object
    // After the time-out only values that have been read go into the answer.
    bool m_bTimedOut = false;
};

} // namespace tdmip
