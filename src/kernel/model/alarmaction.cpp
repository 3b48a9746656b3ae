#include "alarmaction.h"

AlarmAction::AlarmAction(Type type, const QString& address, const QString& text)
    : type(type), address(address), text(text)
{
}
