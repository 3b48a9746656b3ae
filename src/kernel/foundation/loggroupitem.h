#pragma once

#include "kernel_global.h"

#include <QString>

// One named debug group of the log.
class VEXO_KERNEL_EXPORT LogGroupItem
{
public:
    LogGroupItem(const QString& name, int index) : name(name), index(index), debug(false) {}

    QString name;
    int index;
    bool debug;
};
