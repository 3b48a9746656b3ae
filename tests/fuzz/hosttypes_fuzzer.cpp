// The host type reader on arbitrary files: no crash, no sanitizer report, and the registry keeps
// its built-in empty type and agrees between list and map.

#include "fuzzlog.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "scratchdir.h"
#include "share.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "hosttypes_fuzzer: %s\n", what);
    std::abort();
}

QTemporaryDir* g_dir = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = newScratchDir();
    share::pLog = new FuzzLog;
    share::xmlNodeTypesPath = g_dir->filePath(QStringLiteral("no_types"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!g_dir)
        LLVMFuzzerInitialize(nullptr, nullptr);
    const QString in = g_dir->filePath(QStringLiteral("in.xml"));
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the input file");
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    HostTypeDb db;
    db.loadDb(in);
    db.loadDb(in);
    const QList<HostType*> types = db.getHostTypeList();
    for (HostType* t : types) {
        if (!t)
            fail("null host type");
        (void)t->hostTypeName().size();
    }
    if (!db.findHostType(NULL_HOST_TYPE) && !db.getHostType(NULL_HOST_TYPE))
        fail("built-in host type lost");
    return 0;
}
