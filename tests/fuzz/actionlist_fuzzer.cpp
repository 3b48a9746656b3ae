// The event-to-action list reader on arbitrary bytes: no crash, no sanitizer report, nothing
// created in the class database, and only the four action kinds attached.

#include "abstractlog.h"
#include "actionlistparser.h"
#include "classdb.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "share.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

class CountingLog : public AbstractLog
{
public:
    void addMessage(const QString&) override { ++lines; }
    void addDebugMessage(int, const QString&) override { ++lines; }
    void addWarning(const QString&) override { ++lines; }
    void addError(const QString& text) override { lines += text.isEmpty() ? 0 : 1; }
    void addAlarmMessage(const QString&, int) override { ++lines; }
    long lines = 0;
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "actionlist_fuzzer: %s\n", what);
    std::abort();
}

ParamClass* param(const char* name, int dim = 1)
{
    auto* pc = new ParamClass;
    pc->name = QLatin1String(name);
    pc->dim = dim;
    return pc;
}

// Classes named as the seeds name them: "BRD" with temp, state and the array line[], "PORT" with los.
struct Env {
    Env()
    {
        share::pLog = &log;
        share::xmlClassesPath = QStringLiteral("/nonexistent-class-folder");
        db = new ClassDb;
        share::classDb = db;
        auto* brd = new DeviceClass;
        brd->name = QStringLiteral("BRD");
        brd->appendParamClass(param("temp"));
        brd->appendParamClass(param("state"));
        brd->appendParamClass(param("line", 4));
        db->appendDeviceClass(brd);
        auto* port = new DeviceClass;
        port->name = QStringLiteral("PORT");
        port->appendParamClass(param("los"));
        db->appendDeviceClass(port);
        for (const DeviceClass* cls : std::as_const(db->deviceClasses))
            paramCount += int(cls->paramClassMap.size());
        classCount = int(db->deviceClassMap.size());
    }

    CountingLog log;
    ClassDb* db = nullptr;
    int classCount = 0;
    int paramCount = 0;
};

Env& env()
{
    static Env* e = new Env;
    return *e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Env& e = env();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    {
        ActionListParser parser;
        parser.read(&buffer, QStringLiteral("fuzz.xml"));
        if (buffer.isOpen())
            fail("device left open");
    }

    if (int(e.db->deviceClassMap.size()) != e.classCount || int(e.db->deviceClasses.size()) != e.classCount)
        fail("device class created");
    int params = 0;
    for (DeviceClass* cls : std::as_const(e.db->deviceClasses)) {
        params += int(cls->paramClassMap.size());
        for (ParamClass* pc : std::as_const(cls->paramClassMap)) {
            for (const QList<AlarmAction>& list : std::as_const(pc->alarmActions))
                for (const AlarmAction& a : list)
                    if (int(a.type) < AlarmAction::TERMINAL || int(a.type) > AlarmAction::SMS)
                        fail("unknown action kind attached");
            // The next input starts from an empty list.
            pc->alarmActions.clear();
        }
    }
    if (params != e.paramCount)
        fail("parameter class created");
    return 0;
}
