#pragma once

#include "kernel_global.h"

#include <QObject>
#include <QString>

// An item of the host graph; folders, box folders and hosts share one key space.
class VEXO_KERNEL_EXPORT GraphItem : public QObject
{
    Q_OBJECT
public:
    GraphItem(int key, int parentKey, const QString& alias, QObject* parent = nullptr);

    int key() const { return m_iKey; }
    int parentKey() const { return m_iParentKey; }
    QString alias() const { return m_sAlias; }
    void setParentKey(int parentKey) { m_iParentKey = parentKey; }
    void setAlias(const QString& alias) { m_sAlias = alias; }

protected:
    const int m_iKey;
    int m_iParentKey;
    QString m_sAlias;
};
