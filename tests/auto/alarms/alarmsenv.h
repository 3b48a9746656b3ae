#pragma once

// Shared fixture of the alarm tests: a recording log and sound player, a class database filled
// in code, the shared script engine, an engine registry and a private per-user settings folder.

#include "abstractlog.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "nodeattr.h"
#include "param.h"
#include "paramclass.h"
#include "share.h"
#include "soundplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

class AlarmsLog : public AbstractLog
{
public:
    ~AlarmsLog() override { qDeleteAll(m_vGroupList); }

    QStringList errors;
    QStringList warnings;
    QStringList messages;
    QStringList alarms; // "<level>|<text>"

    void addMessage(const QString& text) override { messages << text; }
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString& text) override { warnings << text; }
    void addError(const QString& text) override { errors << text; }
    void addAlarmMessage(const QString& text, int level) override
    {
        alarms << QStringLiteral("%1|%2").arg(level).arg(text);
    }

    void clear()
    {
        errors.clear();
        warnings.clear();
        messages.clear();
        alarms.clear();
    }
};

class RecordingPlayer : public SoundPlayer
{
public:
    void play(const QString& path) override { played << path; }
    QStringList played;
};

class AlarmsEnv
{
public:
    AlarmsEnv()
    {
        log = new AlarmsLog;
        share::pLog = log;
        js = new QJSEngine;
        share::scriptEngine = js;
        share::xmlClassesPath = QStringLiteral("/nonexistent-class-folder");
        classDb = new ClassDb;
        share::classDb = classDb;
        box = new EngineBox;
        share::engineBox = box;
        share::soundPath = QStringLiteral("/snd/");
        // Per-user files (the event-to-action list) live in a folder of this test only.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        log->clear();
    }

    ~AlarmsEnv()
    {
        delete box;
        share::engineBox = nullptr;
        delete classDb;
        share::classDb = nullptr;
        share::scriptEngine = nullptr;
        delete js;
        share::pLog = nullptr;
        delete log;
    }

    static ParamClass* param(const QString& name, Vexo::ParamType type, const QString& alarm = QString(),
                             int dim = 1)
    {
        auto* pc = new ParamClass;
        pc->name = name;
        pc->type = type;
        pc->dim = dim;
        pc->access = 3;
        pc->alarmScript = alarm;
        return pc;
    }

    DeviceClass* addClass(const QString& name, const QList<ParamClass*>& params)
    {
        auto* cls = new DeviceClass;
        cls->name = name;
        for (ParamClass* pc : params)
            if (!cls->appendParamClass(pc))
                delete pc;
        if (!classDb->appendDeviceClass(cls)) {
            delete cls;
            return nullptr;
        }
        return cls;
    }

    Engine* addEngine(int key, const QString& url = QStringLiteral("10.0.0.1"))
    {
        auto* node = new NodeAttr(key, 0, QStringLiteral("host%1").arg(key), QStringLiteral("none"), url,
                                  QStringLiteral("vexo"), 3000, box);
        return box->createEngine(node);
    }

    // A device with its device code; its parameters get codes in their device order from 1 up.
    static Device* addDevice(Engine* engine, const QString& cls, int tag, int baseTag, int devCode)
    {
        DeviceDb* db = engine->deviceDb();
        Device* device = db->addDevice(cls, tag, baseTag, devCode, Vexo::PROTOCOL_NATIVE, QString());
        if (!device)
            return nullptr;
        device->populateDevice();
        for (Param* p : device->m_listParams)
            if (p->m_iArraySize > 0)
                db->setParamCode(devCode, p->m_sName, p->m_iInDeviceIndex + 1);
        return device;
    }

    static void setValue(Engine* engine, Device* device, const QString& paramName, quint32 value)
    {
        Param* p = device->getParam(paramName);
        engine->deviceDb()->setParamValue(device->m_iCode, p->m_iCode, value);
    }

    static void setText(Engine* engine, Device* device, const QString& paramName, const QByteArray& bytes)
    {
        Param* p = device->getParam(paramName);
        engine->deviceDb()->setParamStringValue(device->m_iCode, p->m_iCode, bytes.toHex().toUpper());
    }

    // Writes the per-user event-to-action list.
    bool writeActionList(const QByteArray& xml) const
    {
        const QString path =
            QDir(settings.path()).filePath(QStringLiteral("vexo-client/vexo_action_list.xml.ini"));
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(xml) == xml.size();
    }

    QTemporaryDir settings;
    AlarmsLog* log;
    QJSEngine* js;
    ClassDb* classDb;
    EngineBox* box;
};
