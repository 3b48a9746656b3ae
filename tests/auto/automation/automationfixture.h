#pragma once

// Shared fixture of the automation tests: a recording log, a class database filled in code, and
// an engine registry whose engines are marked connected without a socket.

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
#include "writeitem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>
#include <QStringList>

class RecordingLog : public AbstractLog
{
public:
    ~RecordingLog() override { qDeleteAll(m_vGroupList); }

    QStringList errors;
    QStringList warnings;

    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString& text) override { warnings << text; }
    void addError(const QString& text) override { errors << text; }
    void addAlarmMessage(const QString&, int) override {}
};

// Class "L": word (UINT), b0 (bit 0 of word), i (INT), f (FLOAT), text (ASCIIZ), bytes
// (BYTE_ARRAY), file (FILE); the alias "w_alias" of word; the reference "add" standing for
// SYS.cmd. Class "M": x (UINT). Class "SYS": cmd (ASCIIZ).
class AutomationEnv
{
public:
    AutomationEnv()
    {
        log = new RecordingLog;
        share::pLog = log;
        js = new QJSEngine;
        share::scriptEngine = js;
        share::xmlClassesPath = QStringLiteral("/nonexistent-class-folder");
        classDb = new ClassDb;
        share::classDb = classDb;
        log->errors.clear();

        ParamClass* word = param(QStringLiteral("word"), Vexo::UINT);
        ParamClass* alias = param(QStringLiteral("w_alias"), Vexo::UINT);
        alias->isAlias = true;
        DeviceClass* l = addClass(
            QStringLiteral("L"),
            {word, bit(QStringLiteral("b0"), QStringLiteral("word"), 0),
             param(QStringLiteral("i"), Vexo::INT), param(QStringLiteral("f"), Vexo::FLOAT),
             param(QStringLiteral("text"), Vexo::ASCIIZ), param(QStringLiteral("bytes"), Vexo::BYTE_ARRAY),
             param(QStringLiteral("file"), Vexo::FILE)});
        alias->setParent(l);
        word->aliases.append(alias);
        word->aliasMap.insert(alias->name, alias);
        ParamClass* ref = param(QStringLiteral("add"), Vexo::ASCIIZ);
        ref->isReference = true;
        ref->targetClass = QStringLiteral("SYS");
        ref->targetParam = QStringLiteral("cmd");
        ref->setParent(l);
        l->references.append(ref);
        l->referenceMap.insert(ref->name, ref);
        addClass(QStringLiteral("M"), {param(QStringLiteral("x"), Vexo::UINT)});
        addClass(QStringLiteral("SYS"), {param(QStringLiteral("cmd"), Vexo::ASCIIZ)});

        box = new EngineBox;
        share::engineBox = box;
    }

    ~AutomationEnv()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete box;
        share::engineBox = nullptr;
        qDeleteAll(nodes);
        delete classDb;
        share::classDb = nullptr;
        share::scriptEngine = nullptr;
        delete js;
        share::pLog = nullptr;
        delete log;
    }

    // An engine for the host key, connected unless told otherwise; its tick is off so that the
    // queues stay as the code under test left them.
    Engine* engine(int key, bool connected = true)
    {
        auto* node = new NodeAttr(key, 0, QStringLiteral("n%1").arg(key), QStringLiteral("none"),
                                  QStringLiteral("127.0.0.%1").arg(key), QStringLiteral("none"), 1000);
        nodes.append(node);
        Engine* e = box->createEngine(node);
        e->setTickInterval(0);
        if (connected)
            e->slotSocketConnected();
        return e;
    }

    static Device* add(DeviceDb* db, const QString& cls, int tag, int btag)
    {
        return db->addDevice(cls, tag, btag, -1, Vexo::PROTOCOL_NATIVE, QString());
    }

    // What is queued for writing on a device, one text per item: "param=word" or "param=bytes|text".
    static QStringList writes(DeviceDb* db, const QString& devName)
    {
        QStringList out;
        Device* d = db->findDevice(devName);
        if (!d || !d->m_pWriteItems)
            return out;
        for (const WriteItem* w : *d->m_pWriteItems) {
            const QString name = w->m_pParam ? w->m_pParam->m_sName : QStringLiteral("?");
            if (w->m_baBytes.isEmpty() && w->m_sText.isEmpty())
                out << QStringLiteral("%1=%2").arg(name).arg(quint64(w->m_ulValue));
            else
                out << QStringLiteral("%1=%2|%3")
                           .arg(name, QString::fromLatin1(w->m_baBytes.toHex()), w->m_sText);
        }
        return out;
    }

    // The connection hands every queued write to the node, as the scheduler's pass does.
    static void send(Engine* e)
    {
        DeviceDb* db = e->deviceDb();
        for (Device* d : db->deviceList()) {
            if (d->m_pWriteItems) {
                qDeleteAll(*d->m_pWriteItems);
                delete d->m_pWriteItems;
                d->m_pWriteItems = nullptr;
            }
        }
        db->writeQueryDeviceList().clear();
        emit e->signalQueriesSent(e->nodeAttr()->key());
    }

    // A value arrives for a parameter, as a protocol reports it.
    static void arrive(DeviceDb* db, const QString& devName, const QString& paramName, quint32 value)
    {
        Param* p = db->getParam(devName, paramName);
        Q_ASSERT(p);
        p->setReadValue(value);
        p->getDevice()->sendParamHasReadSignal(p);
    }

    static ParamClass* param(const QString& name, Vexo::ParamType type)
    {
        auto* pc = new ParamClass;
        pc->name = name;
        pc->type = type;
        pc->access = 3;
        return pc;
    }

    static ParamClass* bit(const QString& name, const QString& base, int bitNo)
    {
        ParamClass* pc = param(name, Vexo::UINT);
        pc->baseName = base;
        pc->bit = bitNo;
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

    RecordingLog* log;
    QJSEngine* js;
    ClassDb* classDb;
    EngineBox* box;
    QList<NodeAttr*> nodes;
};
