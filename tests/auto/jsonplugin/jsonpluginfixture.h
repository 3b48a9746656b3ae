#pragma once

// Shared fixture of the plug-in tests: a recording log, the test classes and one plug-in clone
// bound to a device database of its own, as an engine binds it.

#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "jsontestlog.h"
#include "param.h"
#include "protocoldataunit.h"
#include "share.h"
#include "vexoproto_wembjson_plugin.h"

#include <QByteArray>
#include <QJSEngine>

#include <memory>

using namespace wembjson;

// Process-wide singletons of the tests: set up once per test program.
struct JsonKernel {
    JsonKernel()
    {
        log = new JsonTestLog;
        share::pLog = log;
        share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
        classDb = new ClassDb;
        share::classDb = classDb;
        js = new QJSEngine;
        share::scriptEngine = js;
    }
    ~JsonKernel()
    {
        share::scriptEngine = nullptr;
        share::classDb = nullptr;
        share::pLog = nullptr;
        delete js;
        delete classDb;
        delete log;
    }
    JsonTestLog* log;
    ClassDb* classDb;
    QJSEngine* js;
};

// One connection's worth: device database, protocol data unit and plug-in clone.
struct JsonConnection {
    JsonConnection()
    {
        db.reset(new DeviceDb(nullptr));
        pdu.m_pDeviceDb = db.get();
        plugin.reset(static_cast<Vexoproto_wembjson_plugin*>(prototype.cloneProtocol(nullptr)));
        plugin->assignPdu(&pdu);
    }
    ~JsonConnection()
    {
        pdu.clearReadQueryMap();
        pdu.clearWriteQueryMap();
    }

    void feed(const QByteArray& text) { plugin->parse(text.constData(), int(text.size())); }
    void announce(const QString& cls, int tag)
    {
        feed(QStringLiteral(R"({"CMD":"SET","DEVICE":{"TYPE":"%1","NUM":%2,"EXIST":1}})")
                 .arg(cls)
                 .arg(tag)
                 .toLatin1());
    }
    Device* device(const QString& name) const { return db->findDevice(name); }
    Param* param(const QString& dev, const QString& name) const { return db->getParam(dev, name); }

    Vexoproto_wembjson_plugin prototype;
    std::unique_ptr<DeviceDb> db;
    ProtocolDataUnit pdu;
    std::unique_ptr<Vexoproto_wembjson_plugin> plugin;
};
