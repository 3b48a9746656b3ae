// What a user waits for when saving a whole node's configuration: the installed terminals of a
// brix7 node asked at once, as the shell asks them, through the real native plug-in and engine (on its
// own 50 ms tick) against the simulated node of scripts/run.sh, until every terminal has answered.
// Against the node's own round trips for the same reads: the read frames the engine sent during
// the save, sent again one at a time by a plain QTcpSocket, each waiting for its answers.
// A save's reads go out as they are asked, in batches, each batch as soon as the last has left
// the socket: neither a tick nor a round trip per batch.

#include "benchsupport.h"

#include "classdb.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "iterminal.h"
#include "nodeattr.h"
#include "protocolmanager.h"
#include "share.h"
#include "terminalbox.h"
#include "terminalmessager.h"
#include "usercapabilities.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJSEngine>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace
{

constexpr double kTarget = 50.0;
constexpr int kWaitMs = 30000;

// Frames as the node's wire carries them: ':' length code command data checksum NUL.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Frame
{
    int command = 0;
    QByteArray bytes; // the whole frame
};

// A frame as the node's peers make it (short data lengths in the length digit itself).
QByteArray encodeFrame(int command, const QByteArray& data)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out(1, ':');
    if (data.size() <= 7) {
        out += digits[data.size()];
    } else {
        const QByteArray length = QByteArray::number(data.size(), 16).toUpper();
        out += digits[16 - length.size()];
        out += length;
    }
    out += digits[(command >> 4) & 0xF];
    out += digits[command & 0xF];
    quint32 sum = 0;
    for (char c : out.mid(1) + data)
        sum += quint8(c);
    const quint32 check = (256 - sum % 256) % 256;
    out += data;
    out += digits[check >> 4];
    out += digits[check & 0xF];
    out += '\0';
    return out;
}

// Takes the complete frames off the front of buffer.
QList<Frame> takeFrames(QByteArray* buffer)
{
    QList<Frame> frames;
    for (;;) {
        const QByteArray& b = *buffer;
        int at = b.indexOf(':');
        if (at < 0) {
            buffer->clear();
            break;
        }
        if (at + 2 > b.size())
            break;
        const int code = hexDigit(b[at + 1]);
        qint64 length = 0;
        int pos = at + 2;
        if (code < 0)
            break;
        if (code <= 7) {
            length = code;
        } else {
            const int n = 16 - code;
            if (pos + n > b.size())
                break;
            for (int i = 0; i < n; ++i)
                length = length * 16 + hexDigit(b[pos + i]);
            pos += n;
        }
        const qint64 end = pos + 2 + length + 2 + 1;
        if (end > b.size())
            break;
        Frame f;
        f.command = hexDigit(b[pos]) * 16 + hexDigit(b[pos + 1]);
        f.bytes = b.mid(at, end - at);
        frames.append(f);
        buffer->remove(0, int(end));
    }
    return frames;
}

// Keeps what the engine writes while recording is on.
class RecordingSocket : public QTcpSocket
{
public:
    using QTcpSocket::QTcpSocket;
    static bool s_recording;
    static QByteArray s_written;

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 n = QTcpSocket::writeData(data, len);
        if (s_recording && n > 0)
            s_written.append(data, int(n));
        return n;
    }
};
bool RecordingSocket::s_recording = false;
QByteArray RecordingSocket::s_written;

struct Rig
{
    quint16 port = 0;
    Engine* engine = nullptr;
    QList<ITerminal*> terminals;
    QList<QByteArray> reads; // the read frames of one save
    QList<int> answers;      // frames the node sends back to each
    QString failure;
};
Rig* g_rig = nullptr;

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

// One whole-node save; false when a terminal did not answer.
bool saveOnce()
{
    int answered = 0;
    QList<QMetaObject::Connection> connections;
    for (ITerminal* t : g_rig->terminals)
        connections << QObject::connect(t->m_pMessager, &TerminalMessager::signalConfigReady,
                                        [&answered](QList<Action*> actions) {
                                            qDeleteAll(actions);
                                            ++answered;
                                        });
    for (ITerminal* t : g_rig->terminals)
        t->querySaveConfig(g_rig->engine);
    const bool done = pump([&] { return answered >= int(g_rig->terminals.size()); });
    for (const QMetaObject::Connection& c : connections)
        QObject::disconnect(c);
    return done;
}

void BM_WholeNodeSave(benchmark::State& state)
{
    for (auto _ : state) {
        if (!saveOnce()) {
            g_rig->failure = QStringLiteral("a terminal did not answer the save");
            state.SkipWithError("a terminal did not answer the save");
            break;
        }
    }
}

// The same read frames, one round trip each, on a fresh connection to the same node.
void BM_PlainSocketReads(benchmark::State& state)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), g_rig->port);
    if (!socket.waitForConnected(kWaitMs)) {
        g_rig->failure = QStringLiteral("no plain connection to the node");
        state.SkipWithError("no plain connection to the node");
        return;
    }
    QByteArray buffer;
    for (auto _ : state) {
        for (int i = 0; i < g_rig->reads.size(); ++i) {
            socket.write(g_rig->reads.at(i));
            int got = 0;
            while (got < g_rig->answers.at(i)) {
                if (!socket.bytesAvailable() && !socket.waitForReadyRead(kWaitMs)) {
                    g_rig->failure = QStringLiteral("the node stopped answering the plain reads");
                    state.SkipWithError("the node stopped answering the plain reads");
                    return;
                }
                buffer += socket.readAll();
                for (const Frame& f : takeFrames(&buffer))
                    if (f.command != 18) // keep-alive
                        ++got;
            }
        }
    }
}

// Sends each read frame followed by a read of a device no node has, whose error answer marks
// where the frame's answers end; counts them.
bool countAnswers()
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), g_rig->port);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    const QByteArray mark = "FFFFFFF";
    const QByteArray probe = encodeFrame(9, mark + "@1");
    QByteArray buffer;
    for (const QByteArray& read : std::as_const(g_rig->reads)) {
        socket.write(read + probe);
        int got = 0;
        bool marked = false;
        while (!marked) {
            if (!socket.bytesAvailable() && !socket.waitForReadyRead(kWaitMs))
                return false;
            buffer += socket.readAll();
            for (const Frame& f : takeFrames(&buffer)) {
                if (f.command == 16 && f.bytes.contains("&" + mark))
                    marked = true;
                else if (f.command != 18 && !marked)
                    ++got;
            }
        }
        g_rig->answers.append(got);
    }
    return true;
}

BENCHMARK(BM_WholeNodeSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ComputeStatistics("min", benchsupport::fastest);
BENCHMARK(BM_PlainSocketReads)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ComputeStatistics("min", benchsupport::fastest);

double timeOf(const benchsupport::RatioReporter& reporter, const std::string& prefix)
{
    for (const auto& t : reporter.times)
        if (t.first.rfind(prefix, 0) == 0)
            return t.second;
    return 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!benchsupport::initializeInterleaved(argc, argv))
        return 1;
    const QString bin = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    const QString devices = QStringLiteral(VEXO_SOURCE_DIR "/tests/support/nodesim/nodes/brix7.txt");
    if (!QFileInfo::exists(bin + QStringLiteral("/vexo-node-sim")) ||
        !QFileInfo::exists(bin + QStringLiteral("/protocols/libvexoproto_native_plugin.so"))) {
        std::printf("whole-node save: skipped (simulator or plug-ins not built in %s)\n", qPrintable(bin));
        return 0;
    }
    Rig rig;
    g_rig = &rig;

    // The node as scripts/run.sh starts it.
    QProcess sim;
    sim.setStandardErrorFile(QProcess::nullDevice());
    sim.start(bin + QStringLiteral("/vexo-node-sim"),
              {QStringLiteral("--port=0"), QStringLiteral("--devices=") + devices,
               QStringLiteral("--stat-param=i_minus,i_plus,u_minus,u_plus,supply_u")});
    QByteArray out;
    while (!out.contains('\n') && sim.waitForReadyRead(kWaitMs))
        out += sim.readAllStandardOutput();
    if (!out.startsWith("listening on ")) {
        std::printf("whole-node save: the simulator did not start\n");
        return 1;
    }
    rig.port = quint16(out.mid(13, out.indexOf('\n') - 13).trimmed().toUInt());

    // The client's kernel on the sample resources beside the program, as the client makes it.
    share::parseCommandLine({bin + QStringLiteral("/vexo-client")}, bin);
    share::global_init();
    benchsupport::SilentLog log;
    share::pLog = &log;
    QJSEngine scripts;
    share::scriptEngine = &scripts;
    HostTypeDb types;
    share::hostTypeDb = &types;
    ClassDb classes;
    share::classDb = &classes;
    ProtocolManager manager;
    share::protocolManager = &manager;
    manager.loadPlugins(share::protocolsPath);
    EngineBox box;
    share::engineBox = &box;
    Engine::setSocketFactory([](int type, QObject* parent) -> QAbstractSocket* {
        return type == 0 ? new RecordingSocket(parent) : nullptr;
    });
    HostType* brix7 = types.getHostType(QStringLiteral("brix7"));
    if (!brix7) {
        std::printf("whole-node save: no host type brix7 in the sample resources\n");
        return 1;
    }
    NodeAttr node(1, 0, QStringLiteral("node"), QStringLiteral("brix7"), QStringLiteral("127.0.0.1"),
                  brix7->protocolName(), rig.port);
    rig.engine = box.createEngine(&node);
    rig.engine->connectToHost();
    // Connected, and the device list stands still for a while.
    int devicesSeen = -1;
    QElapsedTimer still;
    still.start();
    pump([&] {
        const int n = rig.engine->deviceDb() ? rig.engine->deviceDb()->deviceList().size() : 0;
        if (n != devicesSeen) {
            devicesSeen = n;
            still.restart();
        }
        return rig.engine->isConnected() && n > 0 && still.elapsed() > 1000;
    });
    if (devicesSeen <= 0) {
        std::printf("whole-node save: no devices from the node\n");
        return 1;
    }

    UserCapabilities capabilities;
    TerminalBox terminals(&capabilities);
    terminals.loadPlugins();
    const QStringList names{QStringLiteral("SHDSL"), QStringLiteral("СОРН"),    QStringLiteral("ЗОР АУ"),
                            QStringLiteral("Сеть"),  QStringLiteral("Система"), QStringLiteral("DSLAM")};
    QStringList missing;
    for (const QString& name : names) {
        if (ITerminal* t = terminals.findTerminalPrototype(name); t && t->m_pMessager)
            rig.terminals << t;
        else
            missing << name;
    }
    // As the shell does: the terminals that are not installed are not asked.
    if (!missing.isEmpty())
        std::printf("whole-node save: terminals not installed, not asked: %s\n",
                    qPrintable(missing.join(QStringLiteral(", "))));
    if (rig.terminals.isEmpty()) {
        std::printf("whole-node save: no terminal to ask\n");
        return 1;
    }

    // One save recorded: the frames it sends are the plain client's reads.
    RecordingSocket::s_recording = true;
    const bool recorded = saveOnce();
    RecordingSocket::s_recording = false;
    QByteArray written = RecordingSocket::s_written;
    for (const Frame& f : takeFrames(&written))
        if (f.command == 9)
            rig.reads << f.bytes;
    if (!recorded || rig.reads.isEmpty() || !countAnswers()) {
        std::printf("whole-node save: the recording save failed (%d read frames)\n", int(rig.reads.size()));
        return 1;
    }
    qint64 requestBytes = 0;
    int answerFrames = 0;
    for (int i = 0; i < rig.reads.size(); ++i)
        requestBytes += rig.reads.at(i).size(), answerFrames += rig.answers.at(i);
    std::printf("whole-node save: %d devices; %d read frames, %lld bytes, %d answer frames\n", devicesSeen,
                int(rig.reads.size()), (long long)requestBytes, answerFrames);

    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    rig.engine->disconnectFromHost();
    box.deleteEngine(node.key());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Engine::setSocketFactory(nullptr);
    sim.kill();
    sim.waitForFinished(kWaitMs);
    if (!rig.failure.isEmpty()) {
        std::printf("whole-node save: %s\n", qPrintable(rig.failure));
        return 1;
    }
    const double save = timeOf(reporter, "BM_WholeNodeSave");
    const double plain = timeOf(reporter, "BM_PlainSocketReads");
    if (save <= 0 || plain <= 0) {
        std::printf("whole-node save: no figures\n");
        return 1;
    }
    const double ratio = save / plain;
    std::printf("whole-node save ratio vs the node's round trips for the same reads: %.2fx (target <= %.0fx)\n",
                ratio, kTarget);
    return ratio <= kTarget ? 0 : 1;
}
