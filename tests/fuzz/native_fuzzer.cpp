// The native frame decoder and its answer parsers on arbitrary bytes. The first input byte seeds
// how the rest is cut into reads. Checked: no crash or sanitizer report; the same frames and the
// same reports of damage whether the bytes arrive at once or in pieces; received files stay
// inside the files folder; a tick after the answers still encodes its queries.

#include "abstractlog.h"
#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "protocol.h"
#include "resultlist.h"
#include "scratchdir.h"
#include "share.h"
#include "vexoproto_native_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace native;

namespace
{

class KeepingLog : public AbstractLog
{
public:
    void addMessage(const QString& t) override { keep('m', t); }
    void addDebugMessage(int, const QString& t) override { keep('d', t); }
    void addWarning(const QString& t) override { keep('w', t); }
    void addError(const QString& t) override { keep('e', t); }
    void addAlarmMessage(const QString& t, int) override { keep('a', t); }

    void keep(char kind, const QString& t)
    {
        if (!keeping)
            return;
        // A dump of the block at hand depends on how the input was cut, and so does what is
        // said about a received file: it is handled as it streams in, so a file frame that then
        // fails its checksum has been looked at only when a read ended inside it.
        if (t.contains(QLatin1String("[makeUpFileData()]")))
            return;
        const int at = t.indexOf(QLatin1String("; msg: "));
        lines << QString(QLatin1Char(kind)) + (at >= 0 ? t.left(at) : t);
    }
    QStringList lines;
    // Off while nothing compares the lines.
    bool keeping = true;
};

struct Frame {
    int command;
    QByteArray data;
    bool operator==(const Frame& o) const { return command == o.command && data == o.data; }
};

class RecordingCodec : public Vexoproto_native_plugin
{
public:
    void commandDecoding(int command, const AsciiZ& data) override
    {
        frames.append({command, QByteArray(data.data(), data.length())});
    }
    QList<Frame> frames;
};

const char kClasses[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<classlist>
  <class name="PCM30" interface="e1">
    <param name="TEMP"><access>R</access></param>
    <param name="VOLT"><access>RW</access></param>
    <param name="arr" dim="4"><access>R</access></param>
    <param name="label" type="ASCIIZ"><access>RW</access></param>
    <param name="blob" type="BYTE_ARRAY"><access>RW</access></param>
  </class>
  <class name="LINK" interface="dsl">
    <param name="state"><access>R</access></param>
  </class>
</classlist>
)";

KeepingLog* g_log = nullptr;
QTemporaryDir* g_dir = nullptr;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "native_fuzzer: %s\n", what);
    if (g_log)
        for (const QString& l : std::as_const(g_log->lines))
            std::fprintf(stderr, "  %s\n", qPrintable(l));
    std::abort();
}

// Reads of 1 to 64 bytes, drawn from a small generator of the seed.
void feed(Vexoproto_native_plugin& codec, const char* data, int size, uint32_t seed)
{
    uint32_t state = seed * 2654435761u + 1u;
    int at = 0;
    while (at < size) {
        state = state * 1103515245u + 12345u;
        const int n = qMin(size - at, int((state >> 16) % 64) + 1);
        codec.parse(data + at, n);
        at += n;
    }
}

// The names in a folder but "." and "..", sorted; those that begin with a dot only with
// hidden. Read off the folder directly: a QDir listing costs as much as decoding a short input.
QStringList entries(const QString& dir, bool hidden)
{
    QStringList names;
    if (DIR* d = opendir(QFile::encodeName(dir).constData())) {
        while (const dirent* e = readdir(d)) {
            const char* n = e->d_name;
            if (n[0] == '.' && (!hidden || n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            names << QFile::decodeName(n);
        }
        closedir(d);
    }
    names.sort();
    return names;
}

void cleanFiles()
{
    if (!entries(share::filesPath, true).isEmpty()) {
        QDir(share::filesPath).removeRecursively();
        QDir().mkpath(share::filesPath);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static int fakeArgc = 1;
    static char name[] = "native_fuzzer";
    static char* fakeArgv[] = {name, nullptr};
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    new QCoreApplication(fakeArgc, fakeArgv);
    g_dir = newScratchDir();
    QDir().mkpath(g_dir->path() + QStringLiteral("/classes"));
    QFile file(g_dir->path() + QStringLiteral("/classes/fuzz.xml"));
    if (!file.open(QIODevice::WriteOnly))
        fail("cannot write the class file");
    file.write(kClasses);
    file.close();
    share::xmlClassesPath = g_dir->path() + QStringLiteral("/classes");
    share::filesPath = g_dir->path() + QStringLiteral("/files");
    QDir().mkpath(share::filesPath);
    g_log = new KeepingLog;
    g_log->setDebugMode(true);
    share::pLog = g_log;
    share::classDb = new ClassDb;
    if (!share::classDb->deviceClassMap.contains(QStringLiteral("PCM30")))
        fail("the class file did not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint32_t seed = data[0];
    const char* stream = reinterpret_cast<const char*>(data + 1);
    const int n = int(qMin<size_t>(size - 1, 1 << 20));

    // The frames and what is reported about the damage do not depend on the cut.
    cleanFiles();
    g_log->lines.clear();
    RecordingCodec whole;
    whole.parse(stream, n);
    const QStringList wholeLines = g_log->lines;
    cleanFiles();
    g_log->lines.clear();
    RecordingCodec pieces;
    feed(pieces, stream, n, seed);
    if (!(whole.frames == pieces.frames))
        fail("frames differ with the cut");
    if (wholeLines != g_log->lines) {
        for (const QString& l : wholeLines)
            std::fprintf(stderr, "  at once: %s\n", qPrintable(l));
        fail("log lines differ with the cut");
    }

    // The answers against a device database, then a tick over whatever they left.
    g_log->keeping = false;
    {
        DeviceDb db(nullptr);
        Device* pcm = db.addDevice(QStringLiteral("PCM30"), 1, 3, 0x1A, Vexo::PROTOCOL_NATIVE, QString());
        db.addDevice(QStringLiteral("LINK"), 2, 0, 0x2B, Vexo::PROTOCOL_NATIVE, QString());
        if (!pcm)
            fail("no device");
        pcm->populateDevice();
        db.setParamCode(0x1A, QStringLiteral("TEMP"), 0x10);
        db.setParamCode(0x1A, QStringLiteral("label"), 0x11);
        db.setParamCode(0x1A, QStringLiteral("arr_0"), 0x12);
        Protocol proto;
        Vexoproto_native_plugin* plugin = new Vexoproto_native_plugin;
        proto.setPlugin(plugin);
        proto.assignDeviceDb(&db);
        feed(*plugin, stream, n, seed + 1);

        db.readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("TEMP"), 1, true);
        db.readQuery(QStringLiteral("PCM30_0301"), QStringLiteral("arr_3"), 1, true);
        db.readQuery(QStringLiteral("LINK_0002"), QStringLiteral("state"), 1, true);
        db.writeQuery(QStringLiteral("PCM30_0301"), QStringLiteral("label"), QStringLiteral("x"), true);
        for (int tick = 0; tick < 2; ++tick) {
            proto.workUpWriteQueries(db.writeQueryDeviceList());
            proto.workUpReadQueries(db.readQueryDeviceList());
            ResultList list;
            proto.getWorkUpResult(list);
            for (ResultItem* item : std::as_const(list))
                if (!item || !item->m_pData || item->m_iLength < 7 || item->m_pData[0] != ':' ||
                    item->m_pData[item->m_iLength - 1] != '\0')
                    fail("a query frame is malformed");
            list.freeAll();
        }
    }
    g_log->keeping = true;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Nothing the node sent lands outside the files folder.
    if (entries(g_dir->path(), false) != QStringList({QStringLiteral("classes"), QStringLiteral("files")}))
        fail("a file was written outside the files folder");
    return 0;
}
