#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>

class DeviceDb;
class Engine;
class ParamCore;

namespace tdmip
{

// Reads the firmware date of the board ("fwversion" of "board_0000") with a time-out; the date
// decides how the E1 and channel devices map to table columns.
class GetVersion : public QObject
{
    Q_OBJECT
public:
    GetVersion(Engine* engine, QObject* parent);

    // The date goes to *date when it arrives; date must outlive the reader.
    void requestGet(QDate& date);
    bool isInProgress() const { return m_bInProgress; }
    void setTimeoutMs(int ms) { m_iTimeoutMs = ms; }
    int timeoutMs() const { return m_iTimeoutMs; }

public slots:
    void paramHasReadVersion(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);
    void endProgress();

signals:
    void signalFinished();

private:
    void requestGetVersion(DeviceDb* db);

    QPointer<Engine> m_pEngine;
    QDate* m_pTargetDate;
    QPointer<QObject> m_pBoardDevice; // the board device may go with a reconnection
    bool m_bInProgress;
    int m_iTimeoutMs;
};

} // namespace tdmip
