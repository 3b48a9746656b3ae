// Value arrival: a protocol stores a word by device and parameter code, the device signals it and
// a terminal maps it back to its own tag through its broker, adapter and agent. Measured against
// the least any design pays: store the word in a flat array, emit a plain signal, look the tag up
// in a hash.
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

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QObject>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace
{

const int kDevices = 1000;
const int kParamsPerDevice = 100;
const int kBatch = 1000; // values per benchmark iteration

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

// A terminal's receiving end: device index -> adapter (the broker's fast road), parameter
// index -> agent -> the tag the terminal registered.
class BenchTerminal : public QObject
{
    Q_OBJECT
public:
    BenchTerminal(DeviceDb* db) : m_pDb(db), m_broker(nullptr, this) {}

    DeviceDb* m_pDb;
    EngineBroker m_broker;
    quint64 m_uSum = 0;
    qint64 m_iSeen = 0;
    int m_iLastTag = -1;

public slots:
    void slotParamHasRead(int iParamIndex, int iDeviceIndex, int, const ParamCore* pcore)
    {
        Adapter* adapter = m_pDb->findAdapterByReliableDeviceIndex(&m_broker, iDeviceIndex);
        if (!adapter)
            return;
        bool ok = false;
        const int tag = adapter->getAgentTag(iParamIndex, &ok);
        if (!ok || tag < 0)
            return;
        m_iLastTag = tag;
        m_uSum += quint64(tag) + pcore->readValue;
        ++m_iSeen;
    }
};

// The baseline's two ends.
class BareSource : public QObject
{
    Q_OBJECT
signals:
    void signalValue(int index);
};

class BareSink : public QObject
{
    Q_OBJECT
public:
    QHash<int, int> m_tags;
    QVector<quint32> m_values;
    quint64 m_uSum = 0;

public slots:
    void slotValue(int index) { m_uSum += quint64(m_tags.value(index, -1)) + m_values.at(index); }
};

struct Arrival {
    int devCode;
    int paramCode;
    int flat; // the tag the terminal gave it
};

std::map<std::string, double> g_ns;
qint64 g_sent = 0; // values stored during the timed runs

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    g_ns[run.run_name.str()] = run.GetAdjustedRealTime();
            } else if (run.iterations > 0) {
                g_ns[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
};

void perValueCounter(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["per_value"] = benchmark::Counter(kBatch, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

QString paramName(int k)
{
    return QStringLiteral("p%1").arg(k);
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
    auto* cls = new DeviceClass;
    cls->name = QStringLiteral("BIG");
    // Every class carries its built-in virtual "alarm" parameter: 99 of its own make 100.
    for (int k = 0; k < kParamsPerDevice - 1; ++k) {
        auto* pc = new ParamClass;
        pc->name = paramName(k);
        pc->humanName = QStringLiteral("Parameter %1").arg(k);
        pc->access = 3;
        if (!cls->appendParamClass(pc))
            delete pc;
    }
    classDb.appendDeviceClass(cls);

    // The host's side: devices coded 1..1000, each parameter the host reads coded by its place.
    DeviceDb db(nullptr, nullptr);
    BenchTerminal terminal(&db);
    QVector<Arrival> sequential;
    int params = 0;
    for (int i = 0; i < kDevices; ++i) {
        const int devCode = i + 1;
        Device* d =
            db.addDevice(QStringLiteral("BIG"), i % 256, i / 256, devCode, Vexo::PROTOCOL_NATIVE, QString());
        if (!d || !d->populateDevice()) {
            std::fprintf(stderr, "device %d was not added\n", i);
            return 1;
        }
        // The terminal's side: an adapter, a tag per parameter, the has-read connection.
        Adapter* adapter = d->createAdapter(&terminal.m_broker);
        for (Param* p : qAsConst(d->m_listParams)) {
            const int tag = params++;
            db.completeAgent(adapter, p->m_sName, tag, nullptr);
            if (p->isVirtual())
                continue;
            const int code = p->m_iInDeviceIndex + 1;
            if (!db.setParamCode(devCode, p->m_sName, code)) {
                std::fprintf(stderr, "parameter code %d of device %d was refused\n", code, devCode);
                return 1;
            }
            sequential.append({devCode, code, tag});
        }
        terminal.m_broker.addAdapter(adapter);
        QObject::connect(d, &Device::signalParamHasRead, &terminal, &BenchTerminal::slotParamHasRead);
    }
    if (params != kDevices * kParamsPerDevice) {
        std::fprintf(stderr, "%d parameters instead of %d\n", params, kDevices * kParamsPerDevice);
        return 1;
    }
    QVector<Arrival> scattered = sequential;
    std::mt19937 rng(12345);
    std::shuffle(scattered.begin(), scattered.end(), rng);

    // Every value must reach the slot once, under the tag registered for it.
    for (const Arrival& a : qAsConst(scattered)) {
        const qint64 before = terminal.m_iSeen;
        Param* p = db.setParamValue(a.devCode, a.paramCode, quint32(a.flat));
        if (!p || terminal.m_iSeen != before + 1 || terminal.m_iLastTag != a.flat ||
            p->readValue != quint32(a.flat)) {
            std::fprintf(stderr, "value for device %d code %d did not arrive as tag %d\n", a.devCode,
                         a.paramCode, a.flat);
            return 1;
        }
    }
    if (log.errors) {
        std::fprintf(stderr, "%d errors logged while setting up\n", log.errors);
        return 1;
    }

    BareSource source;
    BareSink sink;
    sink.m_values.resize(params);
    sink.m_tags.reserve(params);
    for (const Arrival& a : qAsConst(sequential))
        sink.m_tags.insert(a.flat, a.flat);
    QObject::connect(&source, &BareSource::signalValue, &sink, &BareSink::slotValue);

    auto bare = [&](const QVector<Arrival>& order) {
        return [&, order](benchmark::State& state) {
            int pos = 0;
            quint32 word = 0;
            for (auto _ : state) {
                for (int n = 0; n < kBatch; ++n) {
                    const Arrival& a = order.at(pos);
                    pos = pos + 1 == order.size() ? 0 : pos + 1;
                    sink.m_values[a.flat] = ++word;
                    emit source.signalValue(a.flat);
                }
            }
            benchmark::DoNotOptimize(sink.m_uSum);
            perValueCounter(state);
        };
    };
    auto arrival = [&](const QVector<Arrival>& order) {
        return [&, order](benchmark::State& state) {
            int pos = 0;
            quint32 word = 0;
            for (auto _ : state) {
                for (int n = 0; n < kBatch; ++n) {
                    const Arrival& a = order.at(pos);
                    pos = pos + 1 == order.size() ? 0 : pos + 1;
                    benchmark::DoNotOptimize(db.setParamValue(a.devCode, a.paramCode, ++word));
                }
            }
            g_sent += qint64(state.iterations()) * kBatch;
            benchmark::DoNotOptimize(terminal.m_uSum);
            perValueCounter(state);
        };
    };
    benchmark::RegisterBenchmark("baseline/bare_signal/params:100000/scattered", bare(scattered));
    benchmark::RegisterBenchmark("value_arrival/params:100000/scattered", arrival(scattered));
    benchmark::RegisterBenchmark("baseline/bare_signal/params:100000/by_device", bare(sequential));
    benchmark::RegisterBenchmark("value_arrival/params:100000/by_device", arrival(sequential));

    RatioReporter reporter;
    benchmark::Initialize(&argc, argv);
    const qint64 seenBefore = terminal.m_iSeen;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (log.errors) {
        std::fprintf(stderr, "%d errors logged during the run\n", log.errors);
        return 1;
    }
    if (qint64(terminal.m_iSeen) - seenBefore != g_sent) {
        std::fprintf(stderr, "the terminal saw %lld of %lld values\n", qint64(terminal.m_iSeen) - seenBefore,
                     g_sent);
        return 1;
    }
    std::printf("\n%d parameters in %d devices, values arriving for the %d the host reads\n", params,
                kDevices, int(sequential.size()));
    // Values in random order over the whole database (the worst case) carry the target line.
    for (const char* order : {"scattered", "by_device"}) {
        const double base = g_ns[std::string("baseline/bare_signal/params:100000/") + order];
        const double ours = g_ns[std::string("value_arrival/params:100000/") + order];
        if (base <= 0 || ours <= 0)
            continue;
        const bool worst = std::string(order) == "scattered";
        std::printf(
            "value arrival%s: %.0f ns per value (target <= 1000 ns), ratio vs bare signal loop: %.2f\n",
            worst ? "" : " (values by device)", ours / kBatch, ours / base);
        std::printf("  bare signal loop%s: %.0f ns per value\n", worst ? "" : " (values by device)",
                    base / kBatch);
    }
    benchmark::Shutdown();
    return 0;
}

#include "bench_valuearrival.moc"
