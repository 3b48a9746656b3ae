// What a user waits for when the client starts: from starting the process to the first value
// the brix7 node sends for a page the client opened, with the simulated node, the sample
// resources and the command line of scripts/run.sh. Against a bare Qt widgets program that shows
// a window and makes one loopback round trip (startbaseline, beside this program). Both are whole
// processes, started one at a time; the fastest of the repetitions stands for each.
//
// The client's first value is seen from the node's side: the simulator logs every frame it
// sends (--verbose) and the first numeric, statistics or string answer on the client's connection
// marks the moment.
//
// The whole start holds the start's own timers (the connect 50 ms after the loop starts, the codes
// and the first read on two 50 ms ticks), which take a varying share of it as the ticks fall. The
// second figure is the start's own work alone: the main thread's processor time from the process's
// start to its first value, the client stopped at that moment, against the bare program's own
// (which it reports itself on its answer).

#include "benchsupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <vector>

#include <signal.h>
#include <sys/types.h>

namespace
{

constexpr double kTarget = 15.0;
// The worst of three quiet runs, 8.37x (7.75x, 8.37x, 7.80x), with a margin of 20 %.
constexpr double kWorkTarget = 10.0;
constexpr int kWaitMs = 30000;

struct Rig
{
    QString bin;
    QString baseline;
    QProcess* sim = nullptr;
    quint16 simPort = 0;
    QByteArray simLog;
    QTcpServer* echo = nullptr;
    QTemporaryDir home;
    QString failure;
    // Main-thread processor time at the first value, in nanoseconds, one per run.
    std::vector<double> clientWork;
    std::vector<double> bareWork;
};
Rig* g_rig = nullptr;

QProcessEnvironment processEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), g_rig->home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), g_rig->home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Runs the event loop until done() or the wait runs out; false on the latter.
bool pump(const std::function<bool()>& done)
{
    // Sleeps between events rather than polling: the measured processes get the processor.
    QTimer wake;
    wake.start(5);
    QElapsedTimer wait;
    wait.start();
    while (!done()) {
        if (wait.elapsed() > kWaitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The processor time a thread has run, from the scheduler's account of it; -1 when not readable.
double threadCpuNs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const double ns = stat.readAll().split(' ').value(0).toDouble(&ok);
    return ok ? ns : -1;
}

double smallest(const std::vector<double>& v)
{
    return v.empty() ? -1 : *std::min_element(v.begin(), v.end());
}

bool simSentValue()
{
    // Only this run's connection counts: the one before may still be logging its last answers.
    const QByteArray& log = g_rig->simLog;
    const qsizetype from = log.lastIndexOf("] connection from port ");
    if (from < 0)
        return false;
    return log.indexOf("] -> 10 ", from) > 0 || log.indexOf("] -> 11 ", from) > 0 ||
           log.indexOf("] -> 12 ", from) > 0;
}

void BM_ClientFirstValue(benchmark::State& state)
{
    for (auto _ : state) {
        g_rig->sim->readAllStandardError();
        g_rig->simLog.clear();
        QProcess client;
        client.setProcessEnvironment(processEnvironment());
        client.setProgram(g_rig->bin + QStringLiteral("/vexo-client"));
        client.setArguments({QStringLiteral("-s"), QStringLiteral("127.0.0.1"), QStringLiteral("-cpt"),
                             QStringLiteral("simulator"), QStringLiteral("-type"), QStringLiteral("brix7"),
                             QStringLiteral("-pt"), QString::number(g_rig->simPort), QStringLiteral("-user"),
                             QStringLiteral("admin")});
        client.setStandardOutputFile(QProcess::nullDevice());
        client.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer wall;
        wall.start();
        client.start();
        const bool shown = pump([&] { return simSentValue() || client.state() == QProcess::NotRunning; }) &&
                           simSentValue();
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        // Stopped first, so that nothing after the value is counted.
        if (shown && ::kill(pid_t(client.processId()), SIGSTOP) == 0) {
            const double work = threadCpuNs(client.processId());
            if (work > 0)
                g_rig->clientWork.push_back(work);
        }
        client.kill();
        client.waitForFinished(kWaitMs);
        if (!shown) {
            state.SkipWithError("the client showed no value from the node");
            g_rig->failure = QStringLiteral("the client showed no value from the node");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_BareWidgetsRoundTrip(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess bare;
        bare.setProcessEnvironment(processEnvironment());
        bare.setProgram(g_rig->baseline);
        bare.setArguments({QString::number(g_rig->echo->serverPort())});
        QByteArray out;
        QElapsedTimer wall;
        wall.start();
        bare.start();
        const bool echoed = pump([&] {
            out += bare.readAllStandardOutput();
            return out.contains('\n') || bare.state() == QProcess::NotRunning;
        }) && out.startsWith("echoed ");
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        bare.waitForFinished(kWaitMs);
        out += bare.readAllStandardOutput();
        // "echoed <main thread's processor time in ns>"
        const qsizetype at = out.indexOf("echoed ");
        bool ok = false;
        const double work = at >= 0 ? out.mid(at + 7, out.indexOf('\n', at) - at - 7).toDouble(&ok) : 0;
        if (ok && work > 0)
            g_rig->bareWork.push_back(work);
        if (!echoed) {
            state.SkipWithError("the bare program made no round trip");
            g_rig->failure = QStringLiteral("the bare program made no round trip");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

using benchsupport::fastest;
BENCHMARK(BM_ClientFirstValue)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->UseManualTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_BareWidgetsRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->UseManualTime()
    ->ComputeStatistics("min", fastest);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!benchsupport::initializeInterleaved(argc, argv))
        return 1;
    Rig rig;
    g_rig = &rig;
    rig.bin = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    rig.baseline = QCoreApplication::applicationDirPath() + QStringLiteral("/startbaseline");
    const QString devices = QStringLiteral(VEXO_SOURCE_DIR "/tests/support/nodesim/nodes/brix7.txt");
    if (!QFileInfo::exists(rig.bin + QStringLiteral("/vexo-client")) ||
        !QFileInfo::exists(rig.bin + QStringLiteral("/vexo-node-sim")) || !QFileInfo::exists(rig.baseline)) {
        std::printf("start-up: skipped (client, simulator or baseline not built)\n");
        return 0;
    }

    // The node as scripts/run.sh starts it, and logging the frames it sends.
    QProcess sim;
    rig.sim = &sim;
    sim.start(rig.bin + QStringLiteral("/vexo-node-sim"),
              {QStringLiteral("--port=0"), QStringLiteral("--devices=") + devices,
               QStringLiteral("--stat-param=i_minus,i_plus,u_minus,u_plus,supply_u"), QStringLiteral("--verbose")});
    QByteArray out;
    while (!out.contains('\n') && sim.waitForReadyRead(kWaitMs))
        out += sim.readAllStandardOutput();
    if (!out.startsWith("listening on ")) {
        std::printf("start-up: the simulator did not start: %s\n", sim.readAllStandardError().constData());
        return 1;
    }
    rig.simPort = quint16(out.mid(13, out.indexOf('\n') - 13).trimmed().toUInt());
    QObject::connect(&sim, &QProcess::readyReadStandardError, [&] { rig.simLog += sim.readAllStandardError(); });

    QTcpServer echo;
    rig.echo = &echo;
    echo.listen(QHostAddress::LocalHost);
    QObject::connect(&echo, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = echo.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll()); });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });

    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    sim.kill();
    sim.waitForFinished(kWaitMs);
    if (!rig.failure.isEmpty()) {
        std::printf("start-up: %s\n", qPrintable(rig.failure));
        return 1;
    }
    const double client = reporter.times["BM_ClientFirstValue/iterations:1/repeats:9/manual_time"];
    const double bare = reporter.times["BM_BareWidgetsRoundTrip/iterations:1/repeats:9/manual_time"];
    if (client <= 0 || bare <= 0) {
        std::printf("start-up: no figures\n");
        return 1;
    }
    const double ratio = client / bare;
    std::printf("start-up to the first value ratio vs a bare widgets round trip: %.2fx (target <= %.1fx)\n", ratio,
                kTarget);
    const double clientWork = smallest(rig.clientWork);
    const double bareWork = smallest(rig.bareWork);
    if (clientWork <= 0 || bareWork <= 0) {
        std::printf("start-up: no main-thread processor times\n");
        return 1;
    }
    const double workRatio = clientWork / bareWork;
    std::printf("start-up's own work, main-thread processor time to the first value vs the bare program's: "
                "%.1f ms / %.1f ms = %.2fx (target <= %.1fx)\n",
                clientWork / 1e6, bareWork / 1e6, workRatio, kWorkTarget);
    return ratio <= kTarget && workRatio <= kWorkTarget ? 0 : 1;
}
