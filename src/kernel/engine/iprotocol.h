#pragma once

#include "protocoldataunit.h"
#include "resultlist.h"
#include "selecteddeviceitem.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>
#include <QtPlugin>

class Device;
class Param;

#define VEXO_IPROTOCOL_IID "palgrin.vexo-client.IProtocol/1.0"

// The protocol plug-in interface. A plug-in class derives from QObject first and IProtocol
// second; its constructor sets m_pObject, name, port, socket type and custom variables.
class IProtocol
{
public:
    IProtocol() : m_pObject(nullptr), m_iPort(0), m_iSocketType(0), m_pPdu(nullptr) {}
    virtual ~IProtocol() {}

    virtual void assignCustomVars(const QMap<QString, QString>& vars) { Q_UNUSED(vars); }
    virtual void init() = 0;
    virtual IProtocol* cloneProtocol(QObject* parent) = 0;
    virtual bool selectDeviceQuery(QVector<SelectedDeviceItem*>& items) = 0;
    virtual bool serverStopQuery() = 0;
    virtual void parse(const char* data, int len) = 0;
    virtual bool getWorkUpResult(ResultList& list) = 0;
    virtual bool canReadDevice(Device* device) = 0;
    virtual bool canReadParam(Device* device, Param* param) = 0;
    virtual bool canWriteDevice(Device* device) = 0;
    virtual bool canWriteParam(Device* device, Param* param) = 0;

    const QString& getName() const { return m_sName; }
    int getPort() const { return m_iPort; }
    int getSocketType() const { return m_iSocketType; }
    QMap<QString, QString> getCustomVars() const { return m_customVars; }
    void setAbsolutePath(const QString& path) { m_sAbsolutePath = path; }
    void assignPdu(ProtocolDataUnit* pdu) { m_pPdu = pdu; }
    QObject* asQObject() const { return m_pObject; }

    QObject* m_pObject;
    QString m_sAbsolutePath;
    QString m_sName;
    int m_iPort;
    int m_iSocketType; // 0 TCP, anything else UDP
    ProtocolDataUnit* m_pPdu;
    QMap<QString, QString> m_customVars;
};

Q_DECLARE_INTERFACE(IProtocol, VEXO_IPROTOCOL_IID)
