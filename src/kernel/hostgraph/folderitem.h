#pragma once

#include "graphitem.h"
#include "kernel_global.h"

// A folder of the host graph.
class VEXO_KERNEL_EXPORT FolderItem : public GraphItem
{
    Q_OBJECT
public:
    FolderItem(int key, int parentKey, const QString& alias, QObject* parent = nullptr);
};
