#pragma once

// A simulated switch with the sample interface classes and an interface terminal bound to it.

#include "simhost.h"

#include "bcm56xifacesplugin.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "writeitem.h"

#include <QTableWidget>
#include <QTest>

using namespace bcm56x_ifaces;

class IfacesFixture
{
public:
    ~IfacesFixture()
    {
        delete page;
        page = nullptr;
    }

    // Interfaces 1 to count, both devices each; extra items are appended to the simulator's list.
    bool start(int count, const QString& extra = QString())
    {
        QString devices = QStringLiteral("eth_iface_table@1..%1-0;eth_iface_extra_table@1..%1-0").arg(count);
        if (!extra.isEmpty())
            devices += QLatin1Char(';') + extra;
        if (!host.start(SimHost::sampleClassesPath(), devices))
            return false;
        QStringList names;
        for (int i = 1; i <= count; ++i) {
            QString name;
            DeviceDb::makeUpDeviceName(name, QStringLiteral("eth_iface_table"), i, 0);
            names << name;
            DeviceDb::makeUpDeviceName(name, QStringLiteral("eth_iface_extra_table"), i, 0);
            names << name;
        }
        return host.waitForDevices(names);
    }

    DeviceDb* db() const { return host.engine->deviceDb(); }

    Bcm56xIfacesPlugin* makePage()
    {
        page = new Bcm56xIfacesPlugin;
        page->assignEngine(host.engine);
        page->init();
        page->resize(1600, 900);
        page->show();
        return page;
    }

    static QString tableDev(int iface)
    {
        QString name;
        DeviceDb::makeUpDeviceName(name, QStringLiteral("eth_iface_table"), iface, 0);
        return name;
    }
    static QString extraDev(int iface)
    {
        QString name;
        DeviceDb::makeUpDeviceName(name, QStringLiteral("eth_iface_extra_table"), iface, 0);
        return name;
    }

    QString statusText(int row, int iface) const
    {
        const QTableWidgetItem* item = page->statusTable()->item(row, iface - 1);
        return item ? item->text() : QStringLiteral("<none>");
    }
    QString cfgText(int row, int iface) const
    {
        const QTableWidgetItem* item = page->cfgTable()->item(row, iface - 1);
        return item ? item->text() : QStringLiteral("<none>");
    }

    // Ticks until the first count interfaces show their name and both settings.
    bool waitForValues(int count)
    {
        return host.tickUntil(
            [&] {
                for (int i = 1; i <= count; ++i)
                    if (statusText(0, i).isEmpty() || statusText(15, i).isEmpty() ||
                        cfgText(0, i).isEmpty() || cfgText(1, i).isEmpty() || statusText(3, i).isEmpty())
                        return false;
                return true;
            },
            1500);
    }

    bool flushWrites()
    {
        return host.tickUntil([&] {
            for (Device* d : db()->deviceList())
                if (d->m_pWriteItems && !d->m_pWriteItems->isEmpty())
                    return false;
            return true;
        });
    }

    // Writes a value to the node; the read back reaches the terminal as any other value.
    bool setNumber(const QString& dev, const QString& param, quint32 value)
    {
        if (!db()->writeQuery(dev, param, value, true) || !flushWrites())
            return false;
        return readBack(dev, param, [&](const ParamCore* c) { return c->readValue == value; });
    }
    bool setText(const QString& dev, const QString& param, const QByteArray& bytes)
    {
        if (!db()->writeQuery(dev, param, bytes, QString(), true) || !flushWrites())
            return false;
        return readBack(dev, param, [&](const ParamCore* c) {
            const int zero = int(c->readBytes.indexOf('\0'));
            return (zero < 0 ? c->readBytes : c->readBytes.left(zero)) == bytes;
        });
    }
    bool readBack(const QString& dev, const QString& param, const std::function<bool(const ParamCore*)>& ok)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            db()->readQuery(dev, param, 1, true);
            if (host.tickUntil(
                    [&] {
                        const ParamCore* c = db()->getParamCore(dev, param);
                        return c && c->readValid && ok(c);
                    },
                    100))
                return true;
        }
        return false;
    }
    // The value the node now holds, read anew.
    quint32 nodeNumber(const QString& dev, const QString& param)
    {
        Param* p = db()->getParam(dev, param);
        if (!p)
            return 0xDEAD;
        p->readValid = false;
        readBack(dev, param, [](const ParamCore*) { return true; });
        return p->readValue;
    }

    const WriteItem* pendingWrite(const QString& dev, const QString& param) const
    {
        Device* d = db()->findDevice(dev);
        if (!d || !d->m_pWriteItems)
            return nullptr;
        for (int i = int(d->m_pWriteItems->size()) - 1; i >= 0; --i)
            if (d->m_pWriteItems->at(i)->m_pParam && d->m_pWriteItems->at(i)->m_pParam->m_sName == param)
                return d->m_pWriteItems->at(i);
        return nullptr;
    }

    // The shortest auto-read period of a parameter; 0 when it has none.
    int period(const QString& dev, const QString& param) const
    {
        Param* p = db()->getParam(dev, param);
        return p && p->ticketCount() > 0 ? p->shortestPeriod() : 0;
    }

    SimHost host;
    Bcm56xIfacesPlugin* page = nullptr;
};
