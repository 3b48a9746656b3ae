#include "folderitem.h"

FolderItem::FolderItem(int key, int parentKey, const QString& alias, QObject* parent)
    : GraphItem(key, parentKey, alias, parent)
{
}
