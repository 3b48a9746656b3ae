// Loading and saving a host graph of 10000 hosts, against a bare QXmlStreamReader pass over the
// same file.
#include "abstractlog.h"
#include "benchsupport.h"
#include "classdb.h"
#include "enginebox.h"
#include "folderitem.h"
#include "hostgraph.h"
#include "hosttypedb.h"
#include "nodeattr.h"
#include "protocolmanager.h"
#include "share.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{

using benchsupport::SilentLog;

constexpr int kHosts = 10000;
constexpr int kFolders = 200;

struct GraphFile {
    QTemporaryDir dir;
    QString path;
    QString savePath;
    qint64 bytes = 0;
};

GraphFile* g_file = nullptr;

// An empty graph that has not looked at the per-user file.
std::unique_ptr<HostGraph> emptyGraph()
{
    share::isSingleMode = true;
    auto graph = std::make_unique<HostGraph>();
    share::isSingleMode = false;
    return graph;
}

// Folders by site, hosts spread over them with Cyrillic names, descriptions and one variable
// that differs from its default, as a real operator's file would have them.
void writeGraphFile(GraphFile& file)
{
    auto graph = emptyGraph();
    for (int f = 1; f <= kFolders; ++f)
        graph->createFolder(f, f > 10 ? 1 + f % 10 : 0, QStringLiteral("Площадка %1").arg(f));
    for (int h = 0; h < kHosts; ++h) {
        NodeAttr* node = graph->createNodeAttr(
            kFolders + 1 + h, QStringLiteral("brix7"), QStringLiteral("vexo"),
            QStringLiteral("10.%1.%2.%3").arg(h / 65536).arg(h / 256 % 256).arg(h % 256), 3000,
            1 + h % kFolders, QStringLiteral("Узел доступа %1").arg(h));
        node->setDescription(QStringLiteral("Стойка %1, ряд %2").arg(h % 40).arg(h % 7));
        node->m_iAutoConnectState = h % 3;
        node->setCustomVarValue(QStringLiteral("community"), QStringLiteral("site%1").arg(h % 50));
    }
    file.path = file.dir.filePath(QStringLiteral("host_graph.xml.ini"));
    file.savePath = file.dir.filePath(QStringLiteral("saved.xml.ini"));
    if (!graph->saveToFile(file.path))
        std::abort();
    file.bytes = QFileInfo(file.path).size();
}

void loadGraph(benchmark::State& state, bool withEngines)
{
    int hosts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<EngineBox>();
        share::engineBox = withEngines ? box.get() : nullptr;
        auto graph = emptyGraph();
        state.ResumeTiming();
        if (!graph->loadFromFile(g_file->path))
            state.SkipWithError("load failed");
        hosts = graph->m_listNodeAttrs.size();
        // Tearing down is not loading.
        state.PauseTiming();
        graph.reset();
        box.reset();
        share::engineBox = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (hosts != kHosts)
        state.SkipWithError("not every host was loaded");
    state.SetBytesProcessed(state.iterations() * g_file->bytes);
}

// The reader and the graph: records, maps and lists.
void BM_HostGraphLoad(benchmark::State& state)
{
    loadGraph(state, false);
}

// As at start-up: every host also gets its (unconnected) engine.
void BM_HostGraphLoadWithEngines(benchmark::State& state)
{
    loadGraph(state, true);
}

void BM_HostGraphSave(benchmark::State& state)
{
    share::engineBox = nullptr;
    auto graph = emptyGraph();
    if (!graph->loadFromFile(g_file->path))
        std::abort();
    for (auto _ : state) {
        if (!graph->saveToFile(g_file->savePath))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * g_file->bytes);
}

// The same file, every token read and nothing done with it.
void BM_BareStreamReader(benchmark::State& state)
{
    qint64 tokens = 0;
    for (auto _ : state)
        tokens += benchsupport::readTokens(g_file->path);
    benchmark::DoNotOptimize(tokens);
    state.SetBytesProcessed(state.iterations() * g_file->bytes);
}

BENCHSUPPORT_FASTEST_OF(BM_HostGraphLoad, 5, benchmark::kMillisecond);
BENCHSUPPORT_FASTEST_OF(BM_HostGraphLoadWithEngines, 5, benchmark::kMillisecond);
BENCHSUPPORT_FASTEST_OF(BM_HostGraphSave, 5, benchmark::kMillisecond);
BENCHSUPPORT_FASTEST_OF(BM_BareStreamReader, 5, benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    SilentLog log;
    share::pLog = &log;
    QTemporaryDir empty;
    share::xmlClassesPath = empty.filePath(QStringLiteral("classes"));
    share::xmlNodeTypesPath = empty.filePath(QStringLiteral("nodetypes"));
    ClassDb classes;
    share::classDb = &classes;
    HostTypeDb types;
    share::hostTypeDb = &types;
    // A protocol as the plug-in would register it; engines then run without a protocol clone.
    ProtocolManager protocols;
    protocols.m_names << QStringLiteral("vexo");
    protocols.m_defaultPorts.insert(QStringLiteral("vexo"), 3000);
    QMap<QString, QString> vars;
    vars.insert(QStringLiteral("community"), QStringLiteral("public"));
    protocols.m_customVars.insert(QStringLiteral("vexo"), vars);
    share::protocolManager = &protocols;

    GraphFile file;
    writeGraphFile(file);
    g_file = &file;
    std::printf("host graph of %d hosts and %d folders, %.2f MB\n", kHosts, kFolders,
                file.bytes / (1024.0 * 1024.0));

    benchsupport::RatioReporter reporter;
    if (!benchsupport::measureAll(argc, argv, &reporter))
        return 1;
    const double load = reporter.timeOf("BM_HostGraphLoad/");
    const double loadEngines = reporter.timeOf("BM_HostGraphLoadWithEngines");
    const double save = reporter.timeOf("BM_HostGraphSave");
    const double bare = reporter.timeOf("BM_BareStreamReader");
    if (bare > 0) {
        if (load > 0)
            std::printf("host graph load ratio vs bare QXmlStreamReader: %.2fx (target <= 2x)\n",
                        load / bare);
        if (save > 0)
            std::printf("host graph save ratio vs bare QXmlStreamReader: %.2fx (target <= 2x)\n",
                        save / bare);
        if (loadEngines > 0)
            std::printf("host graph load with engines ratio vs bare QXmlStreamReader: %.2fx\n",
                        loadEngines / bare);
    }
    share::protocolManager = nullptr;
    share::hostTypeDb = nullptr;
    share::classDb = nullptr;
    share::pLog = nullptr;
    return 0;
}
