#pragma once

#include "kernel_global.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QHelpEngineCore;

// Mix-in of alarm-indicator widgets: which alarms exist, their titles and help identifiers, and
// the alarm shown now; builds the HTML text that explains the current alarm from the help pages.
class VEXO_KERNEL_EXPORT AlarmInfo
{
public:
    // 0 is "no alarm"; the widgets choose the other values.
    enum Alarms : int { NoAlarm = 0 };

    AlarmInfo() : currentAlarm(NoAlarm) {}
    ~AlarmInfo() {}

    void setAlarmsInfo(const QMap<Alarms, QString>& info) { alarmsInfo = info; }
    void setAlarmsIssues(const QMap<Alarms, QStringList>& issues) { alarmsIssues = issues; }
    void setCurrentAlarm(Alarms alarm) { currentAlarm = alarm; }

    QString getCurrentAlarmInfo(const QHelpEngineCore* engine) const;
    static QString removeNavHeaderAndFooter(const QString& html);

    QMap<Alarms, QString> alarmsInfo;
    QMap<Alarms, QStringList> alarmsIssues;
    Alarms currentAlarm;
};
