#pragma once

#include "kernel_global.h"

#include <QString>

// The condition of an action: on the device's base tag and tag (device_tag) or on the value of
// one of its parameters (param_value).
class VEXO_KERNEL_EXPORT ConditionHelper
{
public:
    enum Type { None = 0, ParamValue = 1, DeviceTag = 2 };

    ConditionHelper();
    ~ConditionHelper();

    int type = None;
    QString btag;  // base-tag list; for param_value empty means every board
    QString tag;   // device_tag: tag list
    QString name;  // param_value: the parameter tested
    QString value; // param_value: the expected value, or a wildcard pattern
};
