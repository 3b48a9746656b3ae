#pragma once

// A simulated switch (the sample VLAN classes) with a VLAN terminal bound to it, helpers that hand
// the terminal values as the kernel would, and a catcher for the terminal's message boxes.

#include "boxcatcher.h"
#include "simhost.h"

#include "adapter.h"
#include "bcm56xcomboboxdelegate.h"
#include "bcm56xparamtab.h"
#include "bcm56xplugin.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "ui_bcm56xform.h"
#include "writeitem.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace bcm56x;

class SwVlanFixture
{
public:
    static QString defaultDevices()
    {
        return QStringLiteral("switch_VLAN_static_table@1-0;switch_VLAN_static_table@100-0;"
                              "switch_port_VLAN_table@1..28-0;switch_agent_system_group@0-0");
    }

    ~SwVlanFixture() { delete holder; }

    bool start(const QString& devices = defaultDevices())
    {
        if (!host.start(SimHost::sampleClassesPath(), devices))
            return false;
        QStringList names;
        for (const QString& entry : devices.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString cls = entry.section(QLatin1Char('@'), 0, 0);
            const QString tags = entry.section(QLatin1Char('@'), 1).section(QLatin1Char('-'), 0, 0);
            const int base = entry.section(QLatin1Char('-'), 1).toInt();
            const int first = tags.section(QStringLiteral(".."), 0, 0).toInt();
            const int last =
                tags.contains(QStringLiteral("..")) ? tags.section(QStringLiteral(".."), 1).toInt() : first;
            for (int t = first; t <= last; ++t) {
                QString name;
                DeviceDb::makeUpDeviceName(name, cls, t, base);
                names << name;
            }
        }
        return host.waitForDevices(names);
    }

    DeviceDb* db() const { return host.engine->deviceDb(); }

    Bcm56xPlugin* makeTerminal()
    {
        holder = new QWidget;
        terminal = new Bcm56xPlugin;
        terminal->setParent(holder);
        terminal->assignEngine(host.engine);
        terminal->init();
        return terminal;
    }

    Bcm56xParamTab* page() const { return terminal->page(); }
    Ui_Bcm56xForm* ui() const { return terminal->page()->form(); }

    // Ticks until nothing waits to go out and the answers to what went out are in.
    bool settle(const std::function<bool()>& done = [] { return true; })
    {
        return host.tickUntil([&] {
            for (Device* d : db()->deviceList()) {
                if (d->m_pWriteItems && !d->m_pWriteItems->isEmpty())
                    return false;
                for (Param* p : d->m_listParams)
                    if (p->m_iOutstandingReads > 0)
                        return false;
            }
            return done();
        });
    }

    // Every VLAN's name and masks and every port's values have arrived.
    bool complete() const
    {
        const bcm56x::Bcm56xParamBlock& m = terminal->model();
        if (m.vlans.isEmpty())
            return false;
        for (const bcm56x::VlanBlock& v : m.vlans)
            if (v.name.isEmpty() || v.membersText.isEmpty() || v.untaggedText.isEmpty())
                return false;
        for (const bcm56x::PortVlanTableBlock& p : m.ports)
            if (p.adapter && (p.pvid < 0 || p.acceptFrame < 0 || p.ingressFilter < 0))
                return false;
        return true;
    }

    // The page's and the terminal's texts as the installed translation gives them.
    static QString tab(const char* text) { return QCoreApplication::translate("bcm56x::Bcm56xParamTab", text); }
    static QString plug(const char* text) { return QCoreApplication::translate("bcm56x::Bcm56xPlugin", text); }

    static QString vlanDevice(int id)
    {
        QString name;
        DeviceDb::makeUpDeviceName(name, QStringLiteral("switch_VLAN_static_table"), id & 0xff, id >> 8);
        return name;
    }
    static QString portDevice(int port)
    {
        QString name;
        DeviceDb::makeUpDeviceName(name, QStringLiteral("switch_port_VLAN_table"), port, 0);
        return name;
    }

    // Hands the terminal a value of a parameter as if the node had sent it.
    bool deliverNumber(const QString& dev, const QString& param, quint32 value)
    {
        Device* d = db()->findDevice(dev);
        Param* p = d ? d->getParam(param) : nullptr;
        if (!p)
            return false;
        p->readValue = value;
        p->readValid = true;
        emit d->signalParamHasRead(p->m_iInDeviceIndex, d->deviceIndex(), 0, p);
        return true;
    }
    bool deliverBytes(const QString& dev, const QString& param, const QByteArray& bytes)
    {
        Device* d = db()->findDevice(dev);
        Param* p = d ? d->getParam(param) : nullptr;
        if (!p)
            return false;
        p->readBytes = bytes;
        p->readValid = true;
        emit d->signalParamHasRead(p->m_iInDeviceIndex, d->deviceIndex(), 0, p);
        return true;
    }

    int paramIndex(const QString& dev, const QString& param) const
    {
        Device* d = db()->findDevice(dev);
        Param* p = d ? d->getParam(param) : nullptr;
        return p ? int(d->m_listParams.indexOf(p)) : -1;
    }
    int outstandingReads(const QString& dev, const QString& param) const
    {
        Param* p = db()->getParam(dev, param);
        return p ? p->m_iOutstandingReads : -1;
    }

    // The writes waiting for that parameter, oldest first.
    QList<const WriteItem*> pendingWrites(const QString& dev, const QString& param) const
    {
        QList<const WriteItem*> out;
        Device* d = db()->findDevice(dev);
        if (!d || !d->m_pWriteItems)
            return out;
        for (const WriteItem* w : *d->m_pWriteItems)
            if (w->m_pParam && w->m_pParam->m_sName == param)
                out << w;
        return out;
    }
    int pendingWriteCount() const
    {
        int n = 0;
        for (Device* d : db()->deviceList())
            n += d->m_pWriteItems ? int(d->m_pWriteItems->size()) : 0;
        return n;
    }

    // Reads a parameter anew through the kernel; the terminal sees the value arrive.
    bool readBack(const QString& dev, const QString& param)
    {
        Param* p = db()->getParam(dev, param);
        if (!p)
            return false;
        p->readValid = false;
        db()->readQuery(dev, param, 1, true);
        return host.tickUntil([&] { return p->readValid; });
    }

    QStringList comboItems() const
    {
        QStringList out;
        for (int i = 0; i < ui()->cmb_vlan_id->count(); ++i)
            out << ui()->cmb_vlan_id->itemText(i);
        return out;
    }
    QStringList statusIds() const
    {
        QStringList out;
        for (int r = 0; r < ui()->table_vlan_status->rowCount(); ++r)
            out << ui()->table_vlan_status->item(r, 0)->text();
        return out;
    }

    SimHost host;
    QWidget* holder = nullptr;
    Bcm56xPlugin* terminal = nullptr;
};
