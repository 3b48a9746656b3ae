// The engine's 50 ms scheduler tick: an idle tick must cost the same whatever the size of the
// device database, and grow only with the work that is queued.
#include "abstractlog.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "iprotocol.h"
#include "nodeattr.h"
#include "param.h"
#include "paramclass.h"
#include "protocolmanager.h"
#include "share.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTimerEvent>

#include <cstdio>
#include <map>
#include <string>

namespace
{

class NullLog : public AbstractLog
{
public:
    ~NullLog() override { qDeleteAll(m_vGroupList); }
    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString&) override {}
    void addError(const QString&) override {}
    void addAlarmMessage(const QString&, int) override {}
};

// Takes every query and encodes nothing, so the tick's own cost is what is measured.
class BenchProto : public QObject, public IProtocol
{
    Q_OBJECT
    Q_INTERFACES(IProtocol)
public:
    explicit BenchProto(QObject* parent = nullptr) : QObject(parent)
    {
        m_pObject = this;
        m_sName = QStringLiteral("bench");
        m_iPort = 1;
    }
    void init() override {}
    IProtocol* cloneProtocol(QObject* parent) override { return new BenchProto(parent); }
    bool selectDeviceQuery(QVector<SelectedDeviceItem*>&) override { return true; }
    bool serverStopQuery() override { return false; }
    void parse(const char*, int) override {}
    bool getWorkUpResult(ResultList&) override
    {
        m_pPdu->clearReadQueryMap();
        m_pPdu->clearWriteQueryMap();
        return true;
    }
    bool canReadDevice(Device*) override { return true; }
    bool canReadParam(Device*, Param*) override { return true; }
    bool canWriteDevice(Device*) override { return true; }
    bool canWriteParam(Device*, Param*) override { return true; }
};

class EmptyTimerTarget : public QObject
{
protected:
    void timerEvent(QTimerEvent*) override {}
};

const int kParamsPerDevice = 100;

struct Rig {
    NodeAttr* node = nullptr;
    Engine* engine = nullptr;
    Device* first = nullptr;
};

Rig makeRig(EngineBox& box, QTcpServer& server, int key, int devices, bool watched)
{
    Rig rig;
    rig.node = new NodeAttr(key, 0, QStringLiteral("bench"), QString(), QStringLiteral("127.0.0.1"),
                            QStringLiteral("bench"), server.serverPort(), &box);
    rig.engine = box.createEngine(rig.node);
    rig.engine->setTickInterval(0);
    rig.engine->connectToHost();
    QDeadlineTimer deadline(5000);
    while (!rig.engine->isConnected() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!rig.engine->isConnected()) {
        std::fprintf(stderr, "engine did not connect\n");
        std::exit(1);
    }
    DeviceDb* db = rig.engine->deviceDb();
    int id = 0;
    for (int i = 0; i < devices; ++i) {
        Device* d =
            db->addDevice(QStringLiteral("BIG"), i % 256, i / 256, i + 1, Vexo::PROTOCOL_NATIVE, QString());
        d->populateDevice();
        // One parameter in a hundred is watched, with a period that is not due.
        for (int k = 0; watched && k < d->m_listParams.size(); k += 100) {
            Param* p = d->m_listParams.at(k);
            p->createTicket(id++, 3600);
            p->autoReadTime = QTime::currentTime();
        }
        if (!rig.first)
            rig.first = d;
    }
    return rig;
}

std::map<std::string, double> g_ns;

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations > 0)
                g_ns[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    NullLog log;
    share::pLog = &log;
    share::xmlClassesPath = QString();
    ClassDb classDb;
    share::classDb = &classDb;
    auto* big = new DeviceClass;
    big->name = QStringLiteral("BIG");
    big->interfaceName = QStringLiteral("bench");
    for (int i = 0; i < kParamsPerDevice; ++i) {
        auto* pc = new ParamClass;
        pc->name = QStringLiteral("p%1").arg(i);
        pc->access = 3;
        if (!big->appendParamClass(pc))
            delete pc;
    }
    classDb.appendDeviceClass(big);

    BenchProto prototype;
    ProtocolManager manager;
    manager.m_names << QStringLiteral("bench");
    manager.m_prototypes.insert(QStringLiteral("bench"), &prototype);
    share::protocolManager = &manager;
    EngineBox box;
    share::engineBox = &box;

    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    Rig small = makeRig(box, server, 1, 10, false);
    Rig large = makeRig(box, server, 2, 1000, true);
    Rig quiet = makeRig(box, server, 3, 1000, false);

    EmptyTimerTarget target;
    const int timerId = target.startTimer(3600000);
    benchmark::RegisterBenchmark("baseline/empty_timer_event", [&](benchmark::State& state) {
        QTimerEvent event(timerId);
        for (auto _ : state)
            QCoreApplication::sendEvent(&target, &event);
    });
    // Every 20th working tick runs the auto-read pass; the average covers it.
    benchmark::RegisterBenchmark("idle_tick/params:1000/unwatched", [&](benchmark::State& state) {
        DeviceDb* db = small.engine->deviceDb();
        for (auto _ : state) {
            // The host is silent here; keep the server-absent watchdog from ending the connection.
            db->clearServerAbsentTime();
            small.engine->tick();
        }
    });
    benchmark::RegisterBenchmark("idle_tick/params:100000/watched:1000", [&](benchmark::State& state) {
        DeviceDb* db = large.engine->deviceDb();
        for (auto _ : state) {
            db->clearServerAbsentTime();
            large.engine->tick();
        }
    });
    benchmark::RegisterBenchmark("idle_tick/params:100000/unwatched", [&](benchmark::State& state) {
        DeviceDb* db = quiet.engine->deviceDb();
        for (auto _ : state) {
            db->clearServerAbsentTime();
            quiet.engine->tick();
        }
    });
    benchmark::RegisterBenchmark("auto_read_pass/params:100000/unwatched", [&](benchmark::State& state) {
        QTime now = QTime::currentTime();
        for (auto _ : state)
            quiet.engine->makeUpParamAutoReadQueries(now);
    });
    benchmark::RegisterBenchmark("auto_read_pass/params:100000/watched:1000", [&](benchmark::State& state) {
        QTime now = QTime::currentTime();
        for (auto _ : state)
            large.engine->makeUpParamAutoReadQueries(now);
    });
    // Queued work: n reads of one device handed to the protocol in one tick.
    auto queued = [&](benchmark::State& state) {
        const int n = int(state.range(0));
        DeviceDb* db = large.engine->deviceDb();
        for (auto _ : state) {
            for (int i = 0; i < n; ++i) {
                Param* p = large.first->m_listParams.at(i % kParamsPerDevice);
                db->appendDeviceToReadQueryDeviceList(large.first);
                large.first->appendParamToReadQueryParamList(p, 1);
            }
            db->clearServerAbsentTime();
            large.engine->tick();
        }
        state.SetItemsProcessed(state.iterations() * n);
    };
    benchmark::RegisterBenchmark("tick_with_reads/params:100000", queued)->Arg(1)->Arg(10)->Arg(100);

    RatioReporter reporter;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (!small.engine->isConnected() || !large.engine->isConnected() || !quiet.engine->isConnected()) {
        std::fprintf(stderr, "an engine lost its connection during the run\n");
        return 1;
    }
    const double base = g_ns["baseline/empty_timer_event"];
    const double idleSmall = g_ns["idle_tick/params:1000/unwatched"];
    const double idleLarge = g_ns["idle_tick/params:100000/watched:1000"];
    const double pass = g_ns["auto_read_pass/params:100000/watched:1000"];
    if (base > 0 && idleSmall > 0 && idleLarge > 0) {
        std::printf("\nidle tick, 100k parameters, 1000 watched: %.3f us (target < 20 us)\n",
                    idleLarge / 1000.0);
        std::printf("idle tick, 100k parameters none watched: %.3f us\n",
                    g_ns["idle_tick/params:100000/unwatched"] / 1000.0);
        std::printf("auto-read pass (every 20th tick), 100k parameters, 1000 watched: %.3f us\n",
                    pass / 1000.0);
        std::printf("auto-read pass (every 20th tick), 100k parameters, none watched: %.3f us\n",
                    g_ns["auto_read_pass/params:100000/unwatched"] / 1000.0);
        std::printf("ratio idle tick 100k / empty timer event: %.1f\n", idleLarge / base);
        // Same watched work, a hundred times the parameters: should stay near 1.
        std::printf("ratio idle tick 100k / 1k parameters (none watched): %.2f\n",
                    g_ns["idle_tick/params:100000/unwatched"] / idleSmall);
        for (int n : {1, 10, 100}) {
            const double t = g_ns["tick_with_reads/params:100000/" + std::to_string(n)];
            if (t > 0)
                std::printf("ratio tick with %d queued reads / idle tick: %.1f\n", n, t / idleLarge);
        }
    }
    benchmark::Shutdown();
    return 0;
}

#include "bench_tick.moc"
