#pragma once

#include "kernel_global.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

class ParamClass;

// One device class: its parameter classes in device order, by key, and its references.
class VEXO_KERNEL_EXPORT DeviceClass : public QObject
{
    Q_OBJECT
public:
    explicit DeviceClass(QObject* parent = nullptr);
    ~DeviceClass() override;

    void createVirtualParams();
    bool appendParamClass(ParamClass* pc);
    bool setVirtualParamClass(ParamClass* pc);

    QString name;
    QString interfaceName;
    QString oid;
    // Key: the parameter name, or the name followed by "[]" for an array (dim >= 2).
    QMap<QString, ParamClass*> paramClassMap;
    QVector<ParamClass*> paramClasses;
    QList<ParamClass*> references;
    QMap<QString, ParamClass*> referenceMap;
};
