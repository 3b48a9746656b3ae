#pragma once

#include <QString>

#include "paramhelper.h"

class Action;
class Device;

namespace kit
{

// Building blocks of a terminal's configuration export.
class ConfigSaving
{
public:
    // A new action that writes the parameter's current value to the device (device_tag condition
    // on the device's tag and base tag). Null when the device or the parameter is missing.
    static Action* wrapParm(const Device* device, const QString& paramName);

    // A new action that writes value to paramName of the className device with the given base tag
    // and tag (device_tag condition).
    static Action* deviceTagAction(const QString& className, int baseTag, int tag, Vexo::ParamType type,
                                   const QString& paramName, const QString& value,
                                   int execute = ParamHelper::Plain);
};

// Same as ConfigSaving::wrapParm.
Action* wrapParm(const Device* device, const QString& paramName);

} // namespace kit
