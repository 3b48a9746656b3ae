#pragma once

#include "kernel_global.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

class Action;
class ConditionHelper;
class DeviceHelper;
class ParamHelper;

// Reader of template and profile files: a root "template" or "profile" holding "action"
// elements, each with "device", an optional "condition" and "param", all data in attributes.
class VEXO_KERNEL_EXPORT SaxTemplateParser : public QXmlStreamReader
{
public:
    // Larger files are refused unread: templates are small, and what a file makes is kept in memory.
    static const qint64 MaxFileSize = 16 * 1024 * 1024;

    SaxTemplateParser();

    // Appends one new action per action element, in file order; the caller owns them, also
    // those appended before a failure. True when the whole file was read without error.
    bool readFile(const QString& file, QList<Action*>& actions);

    // 1: root "template", 2: root "profile", 0: anything else or unreadable.
    static int isTemplate(const QString& file);
    // Classes of the actions' device elements, in document order, duplicates included.
    static QStringList supportedDeviceClass(const QString& file);

private:
    void readRootElement(QList<Action*>& actions);
    Action* readActionElement();
    DeviceHelper* readDeviceElement();
    ParamHelper* readParamElement();
    ConditionHelper* readConditionElement();
    void skipUnknownElement();
};
