#pragma once

#include "kernel_global.h"
#include "vexotypes.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRandomGenerator>
#include <QString>

#include <functional>

class Adapter;
class Device;
class Engine;
class EventMonitor;
class Param;
class ParamClass;
class ParamCore;

// Turns the values of alarm parameters into alarm levels: registers the alarm parameters of every
// device added on a watched engine, has them read at once and every 31 to 60 s, evaluates their
// alarm scripts on every value and reports each change of level.
class VEXO_KERNEL_EXPORT AlarmMonitor : public QObject
{
    Q_OBJECT
public:
    // A script with this many stops standing (a run on a parameter that ends by itself takes back
    // that parameter's stops), on any devices of any host, is no longer run for any of them.
    static constexpr int stopsToSetAside = 3;
    // The level of the parameters whose script is set aside: a level of its own, never NORM.
    static constexpr int unknownLevel = Vexo::UNKNOWN;

    explicit AlarmMonitor(QObject* parent = nullptr);
    ~AlarmMonitor() override;

    EventMonitor* eventMonitor() const { return m_pEventMonitor; }

    // Seeds the period draw of each appended device; by default the milliseconds since midnight.
    void setSeedSource(std::function<quint32()> source);

    // The monitor's adapter of a device of an engine; null when it has none.
    Adapter* adapterFor(const Engine* engine, const QString& deviceName) const;
    int adapterCount() const { return int(m_adapters.size()); }

signals:
    void paramStateChanged(const Param* param, int newState, int oldState);

protected slots:
    void engineAppended(int iNodeAttrKey);
    void engineDelete(int iNodeAttrKey);
    void socketConnected(int index);
    void socketDisconnected(int index);
    void deviceAppended(QString sClassName, int iTag, int iBaseTag);
    void deviceDeleted(QString sDevName);
    void slotParamHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore);

private slots:
    void slotDeviceDestroyed(QObject* device);

private:
    // Adapters are kept per engine and device: two hosts may report devices of the same name.
    typedef QPair<const QObject*, QString> AdapterKey;
    struct Watch {
        Adapter* adapter;
        QPointer<QObject> device; // clear once the device is being destroyed
    };

    void watchEngine(Engine* engine);
    void scriptStopped(const Device* device, const Param* param, const ParamClass* record);
    void setUnknown(Param* param);
    void dropWatch(QMap<AdapterKey, Watch>::iterator it, bool deviceAlive);

    EventMonitor* m_pEventMonitor;
    QMap<AdapterKey, Watch> m_adapters;
    QRandomGenerator m_random;
    std::function<quint32()> m_seedSource;
};
