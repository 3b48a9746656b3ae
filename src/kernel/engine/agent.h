#pragma once

#include "kernel_global.h"

#include <QObject>
#include <QString>

// A terminal's record for one parameter of a device: its custom data (the adapter keeps its tag).
class VEXO_KERNEL_EXPORT Agent : public QObject
{
    Q_OBJECT
public:
    Agent(const QString& paramName, int index, QObject* parent);

    QString m_sParamName;
    int m_iAgentIndex;   // the parameter's index in device
    void* m_pCustomData; // not owned
};
