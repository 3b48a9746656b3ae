#pragma once

// A power-switch page over a device database of its own, without a connection: the board's
// devices are made from the sample class file, the page is initialised on it and told it is
// connected; values are handed in as the device would announce them, writes are read from the
// device's queued write items.

#include "recordinglog.h"

#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "dolkplugin.h"
#include "engine.h"
#include "param.h"
#include "share.h"
#include "usercapabilities.h"
#include "writeitem.h"

#include <QStringList>
#include <QTest>

#include <memory>

using namespace dolk;

struct DolkFixture {
    explicit DolkFixture(bool withSc = true, bool allowed = true)
    {
        oldLog = share::pLog;
        share::pLog = &log;
        if (!share::classDb || share::xmlClassesPath != classesPath()) {
            delete share::classDb;
            share::xmlClassesPath = classesPath();
            share::classDb = new ClassDb;
        }
        engine = std::make_unique<Engine>(nullptr);
        engine->setTickInterval(0);
        db = engine->deviceDb();
        dolk = db->addDevice(QStringLiteral("dolk"), 0, 0, 1, Vexo::PROTOCOL_NATIVE, QString());
        if (!dolk)
            qWarning("no board device: %s", qPrintable(log.all()));
        if (withSc)
            sc = db->addDevice(QStringLiteral("dolk_sc"), 0, 0, 2, Vexo::PROTOCOL_NATIVE, QString());
        caps.addUser(QStringLiteral("operator"));
        caps.addUser(QStringLiteral("engineer"));
        caps.append(QStringLiteral("engineer"),
                    {QStringLiteral("dolk_line_management"), QStringLiteral("Lines")});
        caps.setCurrentUser(allowed ? QStringLiteral("engineer") : QStringLiteral("operator"));
        page = std::make_unique<DolkPlugin>();
        page->assignEngine(engine.get());
        page->assignUserCapabilitiesList(&caps);
        page->init();
        page->m_bConnected = true;
        page->checkReady();
    }

    ~DolkFixture()
    {
        page.reset();
        engine.reset();
        share::pLog = oldLog;
        DolkPlugin::s_prompt = nullptr;
    }

    static QString classesPath() { return QStringLiteral(VEXO_SOURCE_DIR "/resources/sample/xml_classes"); }

    // The value arrives as the protocol would store it.
    void arrive(const QString& name, quint32 value, Device* device = nullptr)
    {
        Device* d = device ? device : dolk;
        Param* p = d->getParam(name);
        QVERIFY2(p, qPrintable(name));
        p->readValue = value;
        p->readValid = true;
        d->sendParamHasReadSignal(p);
    }

    // "name=value" of every write queued on the device, oldest first.
    QStringList writes(Device* device = nullptr) const
    {
        QStringList out;
        Device* d = device ? device : dolk;
        if (d->m_pWriteItems)
            for (const WriteItem* w : *d->m_pWriteItems)
                out << QStringLiteral("%1=%2").arg(w->m_pParam->m_sName).arg(quint32(w->m_ulValue));
        return out;
    }

    void clearWrites() { db->clearQueryLists(); }

    RecordingLog log;
    AbstractLog* oldLog = nullptr;
    UserCapabilities caps;
    std::unique_ptr<Engine> engine;
    DeviceDb* db = nullptr;
    Device* dolk = nullptr;
    Device* sc = nullptr;
    std::unique_ptr<DolkPlugin> page;
};
