#pragma once

#include "kernel_global.h"

#include <QString>

// One action of the event-to-action list, kept per alarm level in ParamClass::alarmActions.
class VEXO_KERNEL_EXPORT AlarmAction
{
public:
    enum Type : int {
        TERMINAL = 0, // open the terminals of the parameter's host
        SOUND = 1,
        EMAIL = 2,
        SMS = 3
    };

    AlarmAction(Type type, const QString& address, const QString& text);

    Type type;
    QString address; // e-mail address or telephone number
    QString text;    // message text
};
