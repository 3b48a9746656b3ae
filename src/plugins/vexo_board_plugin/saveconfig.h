#pragma once

#include <QList>

#include "configcollector.h"

class Action;
class Engine;
class ParamCore;

namespace board
{

// Answers the client's request for the board's saved configuration: reads NTP server, trap
// servers and time zone fresh, then hands three actions to the parent page's messager and goes.
class SaveConfig : public kit::ConfigCollector
{
    Q_OBJECT
public:
    // Answer bits; the list goes out once all four have answered since the request.
    enum { MAC1 = 8, NTPSERVER = 4, SNMPTRAPSERVERS = 2, TIMEZONE = 1, COMPLETE = 15 };

    SaveConfig(Engine* engine, QObject* parent);

    void requestSave();
    QList<Action*> createConfig();

    // How long a save waits for a new answer before it sends what it has (ms).
    static int timeoutMs() { return s_timeoutMs; }
    static void setTimeoutMs(int ms) { s_timeoutMs = ms; }

    quint16 readyMask;

public slots:
    void paramHasRead(int, int, int, const ParamCore* pcore);
    // The answers are overdue: the list goes out with the parameters that did answer.
    void timeOut();

private:
    static int s_timeoutMs;
};

} // namespace board
