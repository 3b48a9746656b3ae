#pragma once

#include <QString>

class DeviceDb;

// What the add-device dialog hands back to its caller.
class AddDeviceData
{
public:
    DeviceDb* pDeviceDb = nullptr; // not owned
    QString sClassName;
    int iTag = 0;
    int iBaseTag = 0;
};
