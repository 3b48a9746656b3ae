// Heap bytes per parameter of a populated device database, and what announced but unused devices
// cost. Each figure is the change of the allocator's in-use bytes (mallinfo2) around one step,
// taken in a single iteration; the baseline is a plain array of the same ParamCore fields
// measured the same way.
#include "abstractlog.h"
#include "adapter.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "devicedb.h"
#include "enginebroker.h"
#include "param.h"
#include "paramclass.h"
#include "paramcore.h"
#include "share.h"
#include "slabpool.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{

// Below the bound on one host's devices (transfer::kMaxHostDevices).
const int kDevices = 8000;
const int kParamsPerDevice = 100;
const int kWideParams = 1000;

class CountingLog : public AbstractLog
{
public:
    ~CountingLog() override { qDeleteAll(m_vGroupList); }
    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString&) override {}
    void addError(const QString& text) override
    {
        if (++errors <= 5)
            std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
    void addAlarmMessage(const QString&, int) override {}
    int errors = 0;
};

// Bytes the allocator hands out, mapped blocks and the pools' regions included.
qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd) + qint64(SlabPool::mappedBytes());
}

ParamClass* makeParam(const QString& name, Vexo::ParamType type = Vexo::UINT, int dim = 1)
{
    auto* pc = new ParamClass;
    pc->name = name;
    pc->humanName = QStringLiteral("Human name of %1").arg(name);
    pc->info = QStringLiteral("What %1 tells the operator").arg(name);
    pc->type = type;
    pc->dim = dim;
    pc->access = 3;
    return pc;
}

void addClass(ClassDb& db, const QString& name, const QList<ParamClass*>& params)
{
    auto* cls = new DeviceClass;
    cls->name = name;
    for (ParamClass* pc : params)
        if (!cls->appendParamClass(pc))
            delete pc;
    db.appendDeviceClass(cls);
}

// Every class carries its built-in virtual "alarm" parameter; the counts below include it.

// 100 ordinary numeric parameters.
QList<ParamClass*> plainClass()
{
    QList<ParamClass*> out;
    for (int k = 0; k < kParamsPerDevice - 1; ++k)
        out << makeParam(QStringLiteral("p%1").arg(k));
    return out;
}

// 100 parameters as a board describes them: a status word with 8 bits, an array of 16 ports,
// 10 enumerations with 4 named values each, 5 texts and 59 numbers.
QList<ParamClass*> mixedClass()
{
    QList<ParamClass*> out;
    out << makeParam(QStringLiteral("status"));
    for (int b = 0; b < 8; ++b) {
        ParamClass* pc = makeParam(QStringLiteral("status_b%1").arg(b));
        pc->baseName = QStringLiteral("status");
        pc->bit = b;
        out << pc;
    }
    out << makeParam(QStringLiteral("port"), Vexo::UINT, 16);
    for (int e = 0; e < 10; ++e) {
        ParamClass* pc = makeParam(QStringLiteral("mode%1").arg(e));
        for (quint32 v = 0; v < 4; ++v) {
            pc->variants << v;
            pc->valueNames.insert(v, QStringLiteral("mode value %1").arg(v));
        }
        out << pc;
    }
    for (int t = 0; t < 5; ++t)
        out << makeParam(QStringLiteral("text%1").arg(t), Vexo::ASCIIZ);
    for (int k = 0; k < 59; ++k)
        out << makeParam(QStringLiteral("n%1").arg(k));
    return out;
}

QList<ParamClass*> wideClass()
{
    QList<ParamClass*> out;
    for (int k = 0; k < kWideParams - 1; ++k)
        out << makeParam(QStringLiteral("w%1").arg(k));
    return out;
}

void addDevices(DeviceDb* db, const QString& cls, int devices)
{
    for (int i = 0; i < devices; ++i)
        if (!db->addDevice(cls, i % 256, i / 256, i + 1, Vexo::PROTOCOL_NATIVE, QString())) {
            std::fprintf(stderr, "device %d of %s was not added\n", i, qPrintable(cls));
            std::exit(1);
        }
}

DeviceDb* announce(const QString& cls, int devices)
{
    auto* db = new DeviceDb(nullptr, nullptr);
    addDevices(db, cls, devices);
    return db;
}

// Populates every device and codes every parameter as the host would; the parameter count.
qint64 populateAll(DeviceDb* db)
{
    qint64 params = 0;
    for (Device* d : db->deviceList()) {
        if (d->m_bSystem)
            continue;
        if (!d->populateDevice()) {
            std::fprintf(stderr, "device %s did not populate\n", qPrintable(d->m_sName));
            std::exit(1);
        }
        for (Param* p : qAsConst(d->m_listParams))
            if (p->m_iArraySize > 0 && !p->isVirtual() &&
                !db->setParamCode(d->m_iCode, p->m_sName, p->m_iInDeviceIndex + 1)) {
                std::fprintf(stderr, "parameter %s was not coded\n", qPrintable(p->m_sName));
                std::exit(1);
            }
        params += d->paramCount();
    }
    return params;
}

void destroy(DeviceDb* db)
{
    delete db;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::map<std::string, double> g_bytes; // per counted item

void report(benchmark::State& state, const char* key, qint64 bytes, qint64 items)
{
    const double per = items > 0 ? double(bytes) / double(items) : 0.0;
    state.counters["bytes_per_item"] = per;
    state.counters["items"] = double(items);
    state.counters["bytes_total"] = double(bytes);
    g_bytes[key] = per;
}

void populated(benchmark::State& state, const QString& cls, const char* key)
{
    for (auto _ : state) {
        state.PauseTiming();
        DeviceDb* db = announce(cls, kDevices);
        state.ResumeTiming();
        const qint64 before = heapInUse();
        const qint64 params = populateAll(db);
        const qint64 bytes = heapInUse() - before;
        state.PauseTiming();
        report(state, key, bytes, params);
        destroy(db);
        state.ResumeTiming();
    }
}

void announced(benchmark::State& state, const QString& cls, const char* key)
{
    for (auto _ : state) {
        auto* db = new DeviceDb(nullptr, nullptr);
        const qint64 before = heapInUse();
        addDevices(db, cls, kDevices);
        const qint64 bytes = heapInUse() - before;
        state.PauseTiming();
        for (Device* d : db->deviceList())
            if (!d->m_bSystem && (d->isPopulated() || d->paramCount() != 0)) {
                std::fprintf(stderr, "announcing populated %s\n", qPrintable(d->m_sName));
                std::exit(1);
            }
        report(state, key, bytes, kDevices);
        destroy(db);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CountingLog log;
    share::pLog = &log;
    // An empty class folder: the classes are made below.
    QTemporaryDir classDir;
    share::xmlClassesPath = classDir.path();
    ClassDb classDb;
    share::classDb = &classDb;
    addClass(classDb, QStringLiteral("PLAIN"), plainClass());
    addClass(classDb, QStringLiteral("MIXED"), mixedClass());
    addClass(classDb, QStringLiteral("WIDE"), wideClass());

    // Lazily made process-wide state (meta objects, thread data, time zone) is paid here, not
    // by the first measurement.
    {
        DeviceDb* warm = announce(QStringLiteral("MIXED"), 4);
        populateAll(warm);
        destroy(warm);
        auto* arr = new ParamCore[4];
        delete[] arr;
    }

    benchmark::RegisterBenchmark("baseline/paramcore_array/params:800000",
                                 [](benchmark::State& state) {
                                     const qint64 n = qint64(kDevices) * kParamsPerDevice;
                                     for (auto _ : state) {
                                         const qint64 before = heapInUse();
                                         auto* arr = new ParamCore[n];
                                         benchmark::DoNotOptimize(arr);
                                         const qint64 bytes = heapInUse() - before;
                                         state.PauseTiming();
                                         report(state, "baseline", bytes, n);
                                         delete[] arr;
                                         state.ResumeTiming();
                                     }
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "populated/params:800000/class:mixed",
        [](benchmark::State& state) { populated(state, QStringLiteral("MIXED"), "mixed"); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "populated/params:800000/class:plain",
        [](benchmark::State& state) { populated(state, QStringLiteral("PLAIN"), "plain"); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    // Parameter objects alone, outside any device: the floor the per-parameter QObject sets.
    benchmark::RegisterBenchmark("parts/bare_param_objects:800000",
                                 [](benchmark::State& state) {
                                     const qint64 n = qint64(kDevices) * kParamsPerDevice;
                                     for (auto _ : state) {
                                         auto* owner = new QObject;
                                         const qint64 before = heapInUse();
                                         for (qint64 i = 0; i < n; ++i)
                                             new Param(owner);
                                         const qint64 bytes = heapInUse() - before;
                                         state.PauseTiming();
                                         report(state, "bare_param", bytes, n);
                                         delete owner;
                                         state.ResumeTiming();
                                     }
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    // The terminal's side of the same database: one adapter per device, one agent per parameter.
    benchmark::RegisterBenchmark("terminal_adapters/params:800000/class:plain",
                                 [](benchmark::State& state) {
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         DeviceDb* db = announce(QStringLiteral("PLAIN"), kDevices);
                                         const qint64 params = populateAll(db);
                                         auto* broker = new EngineBroker(nullptr, nullptr);
                                         state.ResumeTiming();
                                         const qint64 before = heapInUse();
                                         for (Device* d : db->deviceList())
                                             if (!d->m_bSystem)
                                                 broker->addAdapter(d->createAdapter(broker));
                                         const qint64 bytes = heapInUse() - before;
                                         state.PauseTiming();
                                         report(state, "agents", bytes, params);
                                         delete broker;
                                         destroy(db);
                                         state.ResumeTiming();
                                     }
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "announced/devices:8000/class_params:100",
        [](benchmark::State& state) { announced(state, QStringLiteral("PLAIN"), "announced100"); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "announced/devices:8000/class_params:1000",
        [](benchmark::State& state) { announced(state, QStringLiteral("WIDE"), "announced1000"); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    if (log.errors) {
        std::fprintf(stderr, "%d errors logged during the run\n", log.errors);
        return 1;
    }
    const double base = g_bytes["baseline"];
    std::printf("\nsizeof: ParamCore %zu, DbEntity %zu, Param %zu, Device %zu\n", sizeof(ParamCore),
                sizeof(DbEntity), sizeof(Param), sizeof(Device));
    if (base > 0) {
        std::printf("baseline: %.0f bytes per ParamCore in a plain array\n", base);
        // The board-like class carries the target line; the plain one shows the floor.
        for (const char* cls : {"mixed", "plain"}) {
            if (!g_bytes.count(cls))
                continue;
            const bool main = std::string(cls) == "mixed";
            std::printf("memory%s: %.0f bytes per populated parameter (target <= 1024), ratio vs ParamCore "
                        "array: %.2f\n",
                        main ? "" : " (plain numeric class)", g_bytes[cls], g_bytes[cls] / base);
        }
    }
    if (g_bytes.count("bare_param"))
        std::printf("a bare Param object alone (with its QObject private part): %.0f bytes\n",
                    g_bytes["bare_param"]);
    if (g_bytes.count("agents"))
        std::printf("terminal side: %.0f bytes per parameter for adapters and agents\n", g_bytes["agents"]);
    if (g_bytes.count("announced100") && g_bytes.count("announced1000")) {
        const double perDevice = g_bytes["announced100"];
        // Per parameter of the class: the difference the wider class makes (0 when lazy).
        double perParam = (g_bytes["announced1000"] - perDevice) / double(kWideParams - kParamsPerDevice);
        if (perParam > -0.005 && perParam < 0.005)
            perParam = 0.0;
        std::printf("memory, unpopulated: 8000 devices announced, none used: %.0f bytes per device (class "
                    "of 100) vs "
                    "%.0f (class of 1000), %.2f bytes per unpopulated parameter\n",
                    perDevice, g_bytes["announced1000"], perParam);
    }
    benchmark::Shutdown();
    return 0;
}
