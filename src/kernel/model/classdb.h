#pragma once

#include "kernel_global.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

class DeviceClass;

// The registry of device classes: the built-in SERVICE class and every class of the class folder.
class VEXO_KERNEL_EXPORT ClassDb : public QObject
{
    Q_OBJECT
public:
    explicit ClassDb(QObject* parent = nullptr);
    ~ClassDb() override;

    void createSystemDeviceClass();
    void loadDir(const QString& dir);
    bool loadFromFile(const QString& fileName);
    bool appendDeviceClass(DeviceClass* cls);

    QMap<QString, DeviceClass*> deviceClassMap;
    // Load order: SERVICE first, then the classes of the files in reading order.
    QVector<DeviceClass*> deviceClasses;
};
