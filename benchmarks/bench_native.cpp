// Native frame codec throughput against QByteArray::fromHex / toHex over the same input bytes,
// printed as throughput ratios (codec / Qt; above 1 means the codec is faster). Then, when the
// node simulator and the plug-in are built beside this program, 10k parameters read over
// loopback: wall time against the pacing limit of the outgoing frames (768 bytes per 50 ms tick)
// and the client's CPU time per value; and a 200 MB upload, with the most bytes the client
// left waiting in its socket against the file's size.

#include "abstractlog.h"
#include "asciiz.h"
#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "nodeattr.h"
#include "paramcore.h"
#include "protocolmanager.h"
#include "share.h"
#include "vexoproto_native_plugin.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

using namespace native;

namespace
{

// Value answers as a node sends them: numeric and string reads of one device.
const QList<QByteArray>& payloads()
{
    static const QList<QByteArray> list = [] {
        QList<QByteArray> l;
        for (int f = 0; f < 64; ++f) {
            QByteArray d = QByteArray::number(0x1A + f % 3, 16).toUpper() + "@";
            for (int p = 0; p < 40; ++p) {
                if (p)
                    d += ',';
                d += QByteArray::number(p + 16, 16).toUpper() + "=";
                if (f % 2)
                    d += QByteArray("line state ").toHex().toUpper() +
                         QByteArray::number(p * 7919, 16).toUpper();
                else
                    d += QByteArray::number(quint32(p * 2654435761u + f), 16).toUpper();
            }
            l << d;
        }
        return l;
    }();
    return list;
}

int64_t payloadBytes()
{
    int64_t n = 0;
    for (const QByteArray& p : payloads())
        n += p.size();
    return n;
}

class NullDispatch : public Vexoproto_native_plugin
{
public:
    void commandDecoding(int command, const AsciiZ& data) override
    {
        benchmark::DoNotOptimize(command);
        benchmark::DoNotOptimize(data.data());
    }
};

const QByteArray& frameStream()
{
    static const QByteArray stream = [] {
        NullDispatch codec;
        QByteArray s;
        int i = 0;
        for (const QByteArray& p : payloads()) {
            int size = 0;
            char* frame = codec.encodeToTq1Format(i++ % 2 ? 12 : 10, p.constData(), 1, &size);
            s.append(frame, size);
            delete[] frame;
        }
        return s;
    }();
    return stream;
}

void BM_Decode_Native(benchmark::State& state)
{
    // As the socket hands it over: blocks of at most 4096 bytes.
    const QByteArray& s = frameStream();
    NullDispatch codec;
    for (auto _ : state) {
        for (int at = 0; at < s.size(); at += 4096)
            codec.parse(s.constData() + at, qMin<int>(4096, int(s.size()) - at));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.size());
}

void BM_Decode_FromHex(benchmark::State& state)
{
    // A hex text of the same length as the frame stream.
    const QByteArray hex = QByteArray(frameStream().size() / 2 + 1, 'k').toHex().left(frameStream().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(QByteArray::fromHex(hex));
    state.SetBytesProcessed(int64_t(state.iterations()) * hex.size());
}

void BM_Encode_Native(benchmark::State& state)
{
    NullDispatch codec;
    for (auto _ : state) {
        for (const QByteArray& p : payloads()) {
            int size = 0;
            char* frame = codec.encodeToTq1Format(10, p.constData(), 1, &size);
            benchmark::DoNotOptimize(frame);
            delete[] frame;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * payloadBytes());
}

void BM_Encode_ToHex(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QByteArray& p : payloads())
            benchmark::DoNotOptimize(p.toHex());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * payloadBytes());
}

BENCHMARK(BM_Decode_Native);
BENCHMARK(BM_Decode_FromHex);
BENCHMARK(BM_Encode_Native);
BENCHMARK(BM_Encode_ToHex);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        const struct {
            const char* label;
            const char* codec;
            const char* qt;
        } pairs[] = {{"decode", "BM_Decode_Native", "BM_Decode_FromHex"},
                     {"encode", "BM_Encode_Native", "BM_Encode_ToHex"}};
        for (const auto& p : pairs) {
            const auto c = m_times.find(p.codec);
            const auto q = m_times.find(p.qt);
            if (c == m_times.end() || q == m_times.end() || c->second <= 0)
                continue;
            // Both run over the same number of input bytes: the time ratio is the throughput ratio.
            std::printf("ratio %s throughput native / Qt hex = %.2f (target >= 1.0)\n", p.label,
                        q->second / c->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

// ---------------------------------------------------------------------------------------------
// 10k parameters over loopback

class QuietLog : public AbstractLog
{
public:
    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString&) override {}
    void addError(const QString& t) override { ++errors, last = t; }
    void addAlarmMessage(const QString&, int) override {}
    int errors = 0;
    QString last;
};

// Counts what the engine writes.
class CountingSocket : public QTcpSocket
{
public:
    using QTcpSocket::QTcpSocket;
    static qint64 s_written;

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 n = QTcpSocket::writeData(data, len);
        if (n > 0)
            s_written += n;
        return n;
    }
};
qint64 CountingSocket::s_written = 0;

double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

void readTenThousand()
{
    const int kParams = 10000;
    const QString bin = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    const QString sim = bin + QStringLiteral("/vexo-node-sim");
    const QString protocols = bin + QStringLiteral("/protocols");
    if (!QFileInfo::exists(sim) ||
        !QFileInfo::exists(protocols + QStringLiteral("/libvexoproto_native_plugin.so"))) {
        std::printf("read10k: skipped (simulator or plug-in not built in %s)\n", qPrintable(bin));
        return;
    }
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/classes"));
    QFile xml(dir.path() + QStringLiteral("/classes/big.xml"));
    if (!xml.open(QIODevice::WriteOnly))
        return;
    xml.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<classlist>\n<class name=\"BIG\" interface=\"big\">\n");
    for (int i = 0; i < kParams; ++i)
        xml.write(QByteArray("<param name=\"p") + QByteArray::number(i) + "\"><access>R</access></param>\n");
    xml.write("</class>\n</classlist>\n");
    xml.close();

    QProcess node;
    node.start(sim, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--classes"),
                     dir.path() + QStringLiteral("/classes"), QStringLiteral("--devices"),
                     QStringLiteral("BIG@1-0"), QStringLiteral("--keepalive"), QStringLiteral("0")});
    QByteArray out;
    while (!out.contains('\n') && node.waitForReadyRead(10000))
        out += node.readAllStandardOutput();
    if (!out.startsWith("listening on ")) {
        std::printf("read10k: the simulator did not start\n");
        return;
    }
    const quint16 port = quint16(out.mid(13, out.indexOf('\n') - 13).trimmed().toUInt());

    QuietLog log;
    share::pLog = &log;
    share::xmlClassesPath = dir.path() + QStringLiteral("/classes");
    ClassDb classes;
    share::classDb = &classes;
    ProtocolManager manager;
    share::protocolManager = &manager;
    manager.loadPlugins(protocols);
    EngineBox box;
    share::engineBox = &box;
    Engine::setSocketFactory([](int type, QObject* parent) -> QAbstractSocket* {
        return type == 0 ? new CountingSocket(parent) : nullptr;
    });
    NodeAttr host(1, 0, QStringLiteral("node"), QString(), QStringLiteral("127.0.0.1"),
                  QStringLiteral("vexo"), port);
    Engine* engine = box.createEngine(&host);
    engine->connectToHost();
    QElapsedTimer wait;
    wait.start();
    Device* device = nullptr;
    while (!device && wait.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        device = engine->deviceDb()->findDevice(QStringLiteral("BIG_0001"));
    }
    if (!device) {
        std::printf("read10k: no device from the simulator\n");
        return;
    }
    int arrived = 0;
    QObject::connect(device, &Device::signalParamHasRead,
                     [&arrived](int, int, int, const ParamCore*) { ++arrived; });

    // From the first request to the last value, on the engine's own 50 ms tick.
    CountingSocket::s_written = 0;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < kParams; ++i)
        engine->deviceDb()->readQuery(QStringLiteral("BIG_0001"), QStringLiteral("p%1").arg(i), 1);
    while (arrived < kParams && wall.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpu0;
    if (arrived < kParams) {
        std::printf("read10k: only %d of %d values arrived (%d errors; last: %s)\n", arrived, kParams,
                    log.errors, qPrintable(log.last));
        return;
    }
    const qint64 bytes = CountingSocket::s_written;
    const double ticks = double((bytes + 767) / 768);
    const double pacing = ticks * 0.050;
    std::printf("read10k: %d values in %.3f s; %lld bytes sent, pacing limit %.0f ticks = %.3f s\n", kParams,
                seconds, (long long)bytes, ticks, pacing);
    std::printf("ratio read10k wall / pacing limit = %.2f (target <= 1.1)\n",
                pacing > 0 ? seconds / pacing : 0.0);
    std::printf("read10k: client CPU %.2f us per value\n", cpu * 1e6 / kParams);
    engine->disconnectFromHost();
    box.deleteEngine(host.key());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Engine::setSocketFactory(nullptr);
    share::engineBox = nullptr;
    share::protocolManager = nullptr;
    share::classDb = nullptr;
    share::pLog = nullptr;
    node.kill();
    node.waitForFinished(5000);
}

// ---------------------------------------------------------------------------------------------
// a 200 MB upload to the simulator: what the client buffers in its socket meanwhile

void uploadTwoHundredMegabytes()
{
    const qint64 kSize = 200LL * 1000 * 1000;
    const QString bin = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    const QString sim = bin + QStringLiteral("/vexo-node-sim");
    const QString protocols = bin + QStringLiteral("/protocols");
    if (!QFileInfo::exists(sim) ||
        !QFileInfo::exists(protocols + QStringLiteral("/libvexoproto_native_plugin.so"))) {
        std::printf("upload200M: skipped (simulator or plug-in not built in %s)\n", qPrintable(bin));
        return;
    }
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/classes"));
    QFile xml(dir.path() + QStringLiteral("/classes/fw.xml"));
    if (!xml.open(QIODevice::WriteOnly))
        return;
    xml.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<classlist>\n<class name=\"FW\" interface=\"fw\">\n"
              "<param name=\"image\" type=\"FILE\"><access>WX</access></param>\n</class>\n</classlist>\n");
    xml.close();
    const QString image = dir.path() + QStringLiteral("/image.dat");
    QFile f(image);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char(i * 7 % 251);
    for (qint64 done = 0; done < kSize; done += chunk.size())
        f.write(chunk.constData(), qMin<qint64>(chunk.size(), kSize - done));
    f.close();

    QProcess node;
    node.start(sim, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--classes"),
                     dir.path() + QStringLiteral("/classes"), QStringLiteral("--devices"), QStringLiteral("FW@1-0"),
                     QStringLiteral("--keepalive"), QStringLiteral("0"), QStringLiteral("--max-frame"),
                     QString::number(kSize + 64)});
    QByteArray out;
    while (!out.contains('\n') && node.waitForReadyRead(10000))
        out += node.readAllStandardOutput();
    if (!out.startsWith("listening on ")) {
        std::printf("upload200M: the simulator did not start\n");
        return;
    }
    const quint16 port = quint16(out.mid(13, out.indexOf('\n') - 13).trimmed().toUInt());

    QuietLog log;
    share::pLog = &log;
    share::xmlClassesPath = dir.path() + QStringLiteral("/classes");
    ClassDb classes;
    share::classDb = &classes;
    ProtocolManager manager;
    share::protocolManager = &manager;
    manager.loadPlugins(protocols);
    EngineBox box;
    share::engineBox = &box;
    NodeAttr host(1, 0, QStringLiteral("node"), QString(), QStringLiteral("127.0.0.1"), QStringLiteral("vexo"),
                  port);
    Engine* engine = box.createEngine(&host);
    engine->connectToHost();
    QElapsedTimer wait;
    wait.start();
    while (!engine->deviceDb()->findDevice(QStringLiteral("FW_0001")) && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QAbstractSocket* socket = engine->socket();
    if (!engine->deviceDb()->findDevice(QStringLiteral("FW_0001")) || !socket) {
        std::printf("upload200M: no device from the simulator\n");
        return;
    }
    qint64 peak = 0;
    QObject::connect(socket, &QIODevice::bytesWritten, [&] { peak = qMax(peak, socket->bytesToWrite()); });
    bool noticed = false;
    QObject::connect(engine->deviceDb(), &DeviceDb::signalNotifyFileTransfer,
                     [&](const QString&, qint64 size) { noticed = size == kSize; });
    QElapsedTimer wall;
    wall.start();
    engine->deviceDb()->writeQuery(QStringLiteral("FW_0001"), QStringLiteral("image"), image.toUtf8(), QString());
    while (!noticed && wall.elapsed() < 300000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        peak = qMax(peak, socket->bytesToWrite());
    }
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    if (!noticed) {
        std::printf("upload200M: the node did not confirm the file (%d errors; last: %s)\n", log.errors,
                    qPrintable(log.last));
    } else {
        std::printf("upload200M: %lld bytes in %.2f s; peak buffered in the client's socket %lld bytes\n",
                    (long long)kSize, seconds, (long long)peak);
        std::printf("ratio upload200M peak buffered / file size = %.4f (target <= 0.01)\n",
                    double(peak) / double(kSize));
    }
    engine->disconnectFromHost();
    box.deleteEngine(host.key());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    share::engineBox = nullptr;
    share::protocolManager = nullptr;
    share::classDb = nullptr;
    share::pLog = nullptr;
    node.kill();
    node.waitForFinished(5000);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    readTenThousand();
    uploadTwoHundredMegabytes();
    return 0;
}
