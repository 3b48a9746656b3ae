#pragma once

#include "kernel_global.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class HostType;

// The registry of host types, read once from the host type files; always holds NULL_HOST_TYPE.
class VEXO_KERNEL_EXPORT HostTypeDb : public QObject
{
    Q_OBJECT
public:
    explicit HostTypeDb(QObject* parent = nullptr);

    void loadDir(const QString& path);
    bool loadDb(const QString& fileName);
    void addHostType(HostType* type);
    HostType* findHostType(const QString& name) const;
    HostType* getHostType(const QString& name) const { return m_mapHostTypes.value(name, nullptr); }
    QList<HostType*> getHostTypeList() const { return m_listHostTypes; }
    bool checkTypeName(QString name) const;

private:
    QList<HostType*> m_listHostTypes;
    QMap<QString, HostType*> m_mapHostTypes;
};
