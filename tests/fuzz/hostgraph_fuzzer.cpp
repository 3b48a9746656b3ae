// The host graph reader on arbitrary files, with the test protocol plug-in loaded so that hosts
// get their engines: no crash, no sanitizer report, and a graph that read without error saves,
// and its saved file reads back and saves to the same bytes.

#include "classdb.h"
#include "enginebox.h"
#include "folderitem.h"
#include "fuzzlog.h"
#include "hostgraph.h"
#include "hosttypedb.h"
#include "nodeattr.h"
#include "protocolmanager.h"
#include "scratchdir.h"
#include "share.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "hostgraph_fuzzer: %s\n", what);
    std::abort();
}

QTemporaryDir* g_dir = nullptr;

void writeInput(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("cannot write the input file");
    f.write(reinterpret_cast<const char*>(data), qint64(size));
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

HostGraph* newGraph()
{
    // Single-host mode keeps the constructor from loading the user's file.
    share::isSingleMode = true;
    auto* graph = new HostGraph;
    share::isSingleMode = false;
    return graph;
}

void dropGraph(HostGraph* graph)
{
    const QList<int> folders = graph->m_mapFolderItems.keys();
    for (int key : folders)
        graph->deleteFolder(key);
    const QList<int> hosts = graph->m_mapNodeAttrs.keys();
    for (int key : hosts)
        graph->deleteHost(key);
    if (!graph->m_mapNodeAttrs.isEmpty() || !graph->m_listNodeAttrs.isEmpty() ||
        !graph->m_mapFolderItems.isEmpty() || !graph->m_listFolderItems.isEmpty())
        fail("items left after deleting everything");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete graph;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static int n = 1;
    static char name[] = "hostgraph_fuzzer";
    static char* args[] = {name, nullptr};
    new QCoreApplication(argc ? *argc : n, argv ? *argv : args);
    g_dir = newScratchDir();
    share::pLog = new FuzzLog;
    share::isSingleMode = false;
    share::xmlClassesPath = g_dir->filePath(QStringLiteral("no_classes"));
    share::classDb = new ClassDb;
    const QString protocols = g_dir->filePath(QStringLiteral("protocols"));
    QDir().mkpath(protocols);
    if (!QFile::copy(QStringLiteral(TESTPROTO_DIR "/libvexo_testproto.so"),
                     protocols + QStringLiteral("/libvexo_testproto.so")))
        fail("test protocol plug-in not found");
    share::protocolManager = new ProtocolManager;
    share::protocolManager->loadPlugins(protocols);
    share::engineBox = new EngineBox;
    share::xmlNodeTypesPath = QStringLiteral(HOSTTYPES_DIR);
    share::hostTypeDb = new HostTypeDb;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!g_dir)
        LLVMFuzzerInitialize(nullptr, nullptr);
    const QString in = g_dir->filePath(QStringLiteral("in.xml"));
    const QString out[3] = {g_dir->filePath(QStringLiteral("out1.xml")),
                            g_dir->filePath(QStringLiteral("out2.xml")),
                            g_dir->filePath(QStringLiteral("out3.xml"))};
    writeInput(in, data, size);
    for (const QString& o : out)
        QFile::remove(o);

    // The first save may normalise (characters XML cannot carry are dropped, so a kept host may
    // become a live one); from then on saving and reading must be a fixed point.
    QString from = in;
    QList<int> counts[3];
    for (int round = 0; round < 3; ++round) {
        HostGraph* graph = newGraph();
        const bool ok = graph->loadFromFile(from);
        for (NodeAttr* node : std::as_const(graph->m_listNodeAttrs))
            if (graph->m_mapNodeAttrs.value(node->key()) != node)
                fail("host listed under another key");
        counts[round] = {int(graph->m_listNodeAttrs.size()), int(graph->m_listFolderItems.size()),
                         int(graph->m_listKeptHosts.size())};
        if (!ok) {
            if (round > 0)
                fail("a saved graph does not read back");
            dropGraph(graph);
            return 0;
        }
        if (!graph->saveToFile(out[round]))
            fail("a graph that read well does not save");
        dropGraph(graph);
        from = out[round];
    }
    if (counts[1] != counts[2])
        fail("a saved graph reads back with other items");
    const QByteArray second = readAll(out[1]);
    const QByteArray third = readAll(out[2]);
    if (second != third) {
        std::fprintf(stderr, "%s\n----\n%s\n", second.constData(), third.constData());
        fail("a saved graph saves differently once read back");
    }
    return 0;
}
