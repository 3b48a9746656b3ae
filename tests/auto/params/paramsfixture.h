#pragma once

// Shared fixture of the parameter tests: a recording log, a class database filled in code
// and the shared script engine.

#include "abstractlog.h"
#include "classdb.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "share.h"

#include <QJSEngine>
#include <QStringList>

class RecordingLog : public AbstractLog
{
public:
    ~RecordingLog() override { qDeleteAll(m_vGroupList); } // the sink owns its group items

    QStringList errors;
    QStringList other;

    void addMessage(const QString& text) override { other << text; }
    void addDebugMessage(int, const QString& text) override { other << text; }
    void addWarning(const QString& text) override { other << text; }
    void addError(const QString& text) override { errors << text; }
    void addAlarmMessage(const QString& text, int) override { other << text; }

    bool hasError(const QString& part) const
    {
        for (const QString& e : errors)
            if (e.contains(part))
                return true;
        return false;
    }
};

class ParamsEnv
{
public:
    ParamsEnv()
    {
        share::pLog = nullptr;
        share::xmlClassesPath = QStringLiteral("/nonexistent-class-folder");
        classDb = new ClassDb;
        share::classDb = classDb;
        log = new RecordingLog;
        share::pLog = log;
        js = new QJSEngine;
        share::scriptEngine = js;
    }
    ~ParamsEnv()
    {
        share::scriptEngine = nullptr;
        share::classDb = nullptr;
        share::pLog = nullptr;
        delete js;
        delete classDb;
        delete log;
    }

    DeviceClass* addClass(const QString& name, const QList<ParamClass*>& params,
                          const QString& iface = QString())
    {
        auto* cls = new DeviceClass;
        cls->name = name;
        cls->interfaceName = iface;
        for (ParamClass* pc : params)
            if (!cls->appendParamClass(pc))
                delete pc;
        if (!classDb->appendDeviceClass(cls)) {
            delete cls;
            return nullptr;
        }
        return cls;
    }

    static ParamClass* param(const QString& name, Vexo::ParamType type = Vexo::UINT, int dim = 1)
    {
        auto* pc = new ParamClass;
        pc->name = name;
        pc->type = type;
        pc->dim = dim;
        pc->access = 3;
        return pc;
    }

    static ParamClass* bitParam(const QString& name, const QString& base, int bit, int dim = 1)
    {
        ParamClass* pc = param(name, Vexo::UINT, dim);
        pc->baseName = base;
        pc->bit = bit;
        return pc;
    }

    static ParamClass* vparam(const QString& name, const QMap<QString, QString>& args, const QString& script)
    {
        ParamClass* pc = param(name, Vexo::INT);
        pc->isVirtual = true;
        pc->isPlaceholder = false;
        pc->args = args;
        pc->script = script;
        return pc;
    }

    RecordingLog* log;
    ClassDb* classDb;
    QJSEngine* js;
};
