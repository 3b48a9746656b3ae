#pragma once

#include <QList>
#include <QObject>

class Action;
class Engine;
class ParamCore;

// Answers the client's request for the board's saved configuration: reads NTP server, trap
// servers and time zone fresh, then hands three actions to the parent page's messager and goes.
class SaveConfig : public QObject
{
    Q_OBJECT
public:
    // Answer bits; the list goes out once all four have answered since the request.
    enum { MAC1 = 8, NTPSERVER = 4, SNMPTRAPSERVERS = 2, TIMEZONE = 1, COMPLETE = 15 };

    SaveConfig(Engine* engine, QObject* parent);

    void requestSave();
    QList<Action*> createConfig();

    Engine* engine;
    quint16 readyMask;

public slots:
    void paramHasRead(int, int, int, const ParamCore* pcore);

private:
    bool m_bSent = false;
};
