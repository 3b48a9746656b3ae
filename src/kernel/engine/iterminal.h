#pragma once

#include "kernel_global.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class DeviceDb;
class Engine;
class QWidget;
class TerminalMessager;
class UserCapabilities;

#define VEXO_ITERMINAL_IID "palgrin.vexo-client.ITerminal/1.0"

// The terminal plug-in interface. A terminal class derives from QWidget and from ITerminal.
class VEXO_KERNEL_EXPORT ITerminal
{
public:
    ITerminal();
    virtual ~ITerminal();
    ITerminal(const ITerminal&) = delete;
    ITerminal& operator=(const ITerminal&) = delete;

    virtual ITerminal* cloneTerminal(QWidget* parent) = 0;
    virtual void init() = 0;
    virtual void message(int srcTerminalIndex, int code, const QString& msg);
    virtual void querySaveConfig(Engine* engine);

    QString getName() const { return m_sName; }
    int getNumPage() const { return m_iNumPage; }
    const QStringList& getDevClassesList() const { return m_devClassesList; }
    Engine* getEngine() const;
    QWidget* asQWidget() const { return m_pWidget; }
    void assignUserCapabilitiesList(UserCapabilities* caps) { m_pUserCapabilities = caps; }
    void assignEngine(Engine* engine);

    int m_iMultiNode;              // 0: one host, bound to its engine; else several hosts and no engine
    TerminalMessager* m_pMessager; // owned
    QString m_sName;
    int m_iTerminalIndex; // position among the client's terminal instances
    QString m_sArgument;
    QString m_sAbsolutePath;
    QStringList m_devClassesList;
    int m_iNumPage;
    UserCapabilities* m_pUserCapabilities; // not owned
    QPointer<Engine> m_pEngine;
    QPointer<DeviceDb> m_pDeviceDb;
    QWidget* m_pWidget;
    int m_iNodeAttrKey;
};

Q_DECLARE_INTERFACE(ITerminal, VEXO_ITERMINAL_IID)
