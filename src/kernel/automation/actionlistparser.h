#pragma once

#include "alarmaction.h"
#include "kernel_global.h"

#include <QList>
#include <QString>
#include <QXmlStreamReader>

class QIODevice;

// Reader of the per-user event-to-action list: attaches each rule's actions to the parameter
// classes of the class database, under the alarm level of each of the rule's events.
class VEXO_KERNEL_EXPORT ActionListParser : public QXmlStreamReader
{
public:
    struct Event {
        int to;         // alarm level (Vexo::AlarmType value); set by the reader
        QString device; // device class name
        QString param;  // parameter key in the class ("name[]" for an array)
    };

    ActionListParser();

    // Reads the file at actionListPath(); every failure is logged.
    void readFile();
    // The same reading over an open device; fileName is only used in the messages.
    void read(QIODevice* device, const QString& fileName);

    // vexo_action_list.xml (with the settings extension) in the per-user settings folder.
    static QString actionListPath();

    QList<Event> events;
    QList<AlarmAction> actions;

private:
    void readRootElement();
    void readNewElement();
    void readEventsOrElement();
    void readActionsAndElement();
    void readEventElement();
    void readActionElement();
    void skipUnknownElement();
    void attachRule();
    void logError(const QString& text) const;
    QString m_sFileName;
};
