#pragma once

#include "folderitem.h"
#include "kernel_global.h"

#include <QString>

// A folder bound to a device-box file; told from a plain folder by inherits("BoxDeviceItem").
class VEXO_KERNEL_EXPORT BoxDeviceItem : public FolderItem
{
    Q_OBJECT
public:
    BoxDeviceItem(int key, int parentKey, const QString& alias, QObject* parent, const QString& configFile);

    QString configFile;
};
