#pragma once

// A simulated node with the network classes and helpers that set its values, plus a network page
// bound to it.

#include "simhost.h"

#include "device.h"
#include "devicedb.h"
#include "net_plugin.h"
#include "param.h"
#include "usercapabilities.h"
#include "writeitem.h"

#include <QTest>

using namespace net;

class NetFixture
{
public:
    NetFixture() { caps.setCurrentUser(UserCapabilities::administratorKey()); }
    ~NetFixture()
    {
        delete page;
        page = nullptr;
    }

    bool start(const QString& devices, const QString& classes = SimHost::sampleClassesPath())
    {
        if (!host.start(classes, devices))
            return false;
        QStringList names;
        for (const QString& item : devices.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString cls = item.section(QLatin1Char('@'), 0, 0);
            const int tag = item.section(QLatin1Char('@'), 1).section(QLatin1Char('-'), 0, 0).toInt();
            const int base = item.section(QLatin1Char('-'), 1).toInt();
            QString name;
            DeviceDb::makeUpDeviceName(name, cls, tag, base);
            names << name;
        }
        return host.waitForDevices(names);
    }

    DeviceDb* db() const { return host.engine->deviceDb(); }

    // Drives ticks until nothing waits to be written.
    bool flushWrites()
    {
        return host.tickUntil([&] {
            for (Device* d : db()->deviceList())
                if (d->m_pWriteItems && !d->m_pWriteItems->isEmpty())
                    return false;
            return true;
        });
    }

    // Writes a value to the node and reads it back into the device database.
    bool setText(const QString& dev, const QString& param, const QByteArray& bytes)
    {
        if (!db()->writeQuery(dev, param, bytes, QString(), true) || !flushWrites())
            return false;
        // An empty text travels as a single NUL.
        return readBack(dev, param, [&](const ParamCore* c) {
            const int zero = int(c->readBytes.indexOf('\0'));
            return (zero < 0 ? c->readBytes : c->readBytes.left(zero)) == bytes;
        });
    }
    bool setNumber(const QString& dev, const QString& param, qint32 value)
    {
        if (!db()->writeQuery(dev, param, quint32(value), true) || !flushWrites())
            return false;
        return readBack(dev, param, [&](const ParamCore* c) { return c->readValue == quint32(value); });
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
    QByteArray nodeText(const QString& dev, const QString& param)
    {
        Param* p = db()->getParam(dev, param);
        if (!p)
            return QByteArray("<none>");
        p->readValid = false;
        p->readBytes.clear();
        readBack(dev, param, [](const ParamCore*) { return true; });
        return p->readBytes;
    }
    qint32 nodeNumber(const QString& dev, const QString& param)
    {
        Param* p = db()->getParam(dev, param);
        if (!p)
            return -12345;
        p->readValid = false;
        readBack(dev, param, [](const ParamCore*) { return true; });
        return qint32(p->readValue);
    }

    // The last write waiting for that parameter, or null.
    const WriteItem* pendingWrite(const QString& dev, const QString& param) const
    {
        Device* d = db()->findDevice(dev);
        if (!d || !d->m_pWriteItems)
            return nullptr;
        for (int i = d->m_pWriteItems->size() - 1; i >= 0; --i)
            if (d->m_pWriteItems->at(i)->m_pParam && d->m_pWriteItems->at(i)->m_pParam->m_sName == param)
                return d->m_pWriteItems->at(i);
        return nullptr;
    }
    int pendingWriteCount() const
    {
        int n = 0;
        for (Device* d : db()->deviceList())
            n += d->m_pWriteItems ? int(d->m_pWriteItems->size()) : 0;
        return n;
    }

    NetPlugin* makePage()
    {
        page = new NetPlugin;
        page->assignEngine(host.engine);
        page->assignUserCapabilitiesList(&caps);
        page->init();
        return page;
    }

    // Ticks until every record of the page knows its name and type.
    bool waitForRecords(int count)
    {
        return host.tickUntil([&] {
            if (page->netData().size() != count)
                return false;
            for (const NetIfaceData* d : page->netData())
                if (!d->isNameKnown() || d->op_type == -2 || d->br_setfd == -2)
                    return false;
            return true;
        });
    }

    SimHost host;
    UserCapabilities caps;
    NetPlugin* page = nullptr;
};
