#pragma once

#include "kernel_global.h"

#include <QHash>
#include <QMap>
#include <QSet>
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

private:
    friend class SaxClassParser;
    // Texts that recur across the class files (names, display texts, scripts) are stored once
    // and shared by the records while a folder is loaded.
    QSet<QString> m_textPool;
    QHash<QString, QString> m_infoPool; // description as written -> as stored
};
