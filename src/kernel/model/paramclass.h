#pragma once

#include "kernel_global.h"
#include "alarmaction.h"
#include "vexotypes.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QString>
#include <QVector>

// One parameter description of a device class: an ordinary, virtual, alias or reference record.
// The kernel, the template editor and the action-list reader use the fields directly.
class VEXO_KERNEL_EXPORT ParamClass : public QObject
{
    Q_OBJECT
public:
    explicit ParamClass(QObject* parent = nullptr);
    ~ParamClass() override;

    QString name;
    QString humanName;
    QString baseName;
    QString info;
    QString oid;
    bool isVirtual = false;
    bool isPlaceholder = true;
    QString script;
    QMap<QString, QString> args;
    QString alarmScript;
    QMultiMap<Vexo::AlarmType, QList<AlarmAction>> alarmActions;
    int dim = 1;
    int bit = -1;
    int access = 0;
    Vexo::ParamType type = Vexo::UINT;
    int snmpType = 2;
    bool hasMinValue = false;
    bool hasMaxValue = false;
    // Value words are 32 bits; INT and FLOAT values are held as their bit patterns.
    quint32 minValue = 0;
    quint32 maxValue = 0;
    quint32 step = 1;
    bool hasDefValue = false;
    quint32 defValue = 0;
    QByteArray defBytes;
    QVector<quint32> variants;
    QMap<quint32, QString> valueNames;
    bool isAlias = false;
    bool isReference = false;
    bool hasXAccess = false;
    QString targetClass;
    QString targetParam;
    // Alias records belong to the device class; these containers never delete them.
    QList<ParamClass*> aliases;
    QMap<QString, ParamClass*> aliasMap;
};
