#pragma once

#include "conditionhelper.h"
#include "devicehelper.h"
#include "kernel_global.h"
#include "paramhelper.h"

// One step of a template, a profile or a saved configuration. Owns its three records; a list of
// actions does not own them, whoever holds the list deletes each action.
class VEXO_KERNEL_EXPORT Action
{
public:
    Action();
    Action(DeviceHelper* device, ParamHelper* param, ConditionHelper* condition)
        : device(device), param(param), condition(condition)
    {
    }
    ~Action();

    DeviceHelper* device;
    ParamHelper* param;
    ConditionHelper* condition; // null: no condition

private:
    // A copy would delete the records twice.
    Q_DISABLE_COPY(Action)
};
