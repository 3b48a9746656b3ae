#include "boxdeviceitem.h"

BoxDeviceItem::BoxDeviceItem(int key, int parentKey, const QString& alias, QObject* parent,
                             const QString& configFile)
    : FolderItem(key, parentKey, alias, parent), configFile(configFile)
{
}
