#pragma once

#include <QString>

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
};

// Same as ConfigSaving::wrapParm.
Action* wrapParm(const Device* device, const QString& paramName);

} // namespace kit
