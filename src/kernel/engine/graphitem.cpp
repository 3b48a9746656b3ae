#include "graphitem.h"

GraphItem::GraphItem(int key, int parentKey, const QString& alias, QObject* parent)
    : QObject(parent), m_iKey(key), m_iParentKey(parentKey), m_sAlias(alias)
{
}
