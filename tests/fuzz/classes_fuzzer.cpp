// The device-class reader on arbitrary files: no crash, no sanitizer report, and the class
// database stays consistent (SERVICE first, map and list agree, every class names its params).

#include "classdb.h"
#include "deviceclass.h"
#include "fuzzlog.h"
#include "paramclass.h"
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
    std::fprintf(stderr, "classes_fuzzer: %s\n", what);
    std::abort();
}

QTemporaryDir* g_dir = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = newScratchDir();
    share::pLog = new FuzzLog;
    share::xmlClassesPath = g_dir->filePath(QStringLiteral("no_classes"));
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
    auto* db = new ClassDb;
    share::classDb = db;
    db->loadFromFile(in);
    // The same file again: every class it holds is now a duplicate.
    db->loadFromFile(in);

    if (db->deviceClasses.isEmpty() || db->deviceClasses.first()->name != QLatin1String("SERVICE"))
        fail("SERVICE is not the first class");
    if (db->deviceClasses.size() != db->deviceClassMap.size())
        fail("class map and list differ");
    for (DeviceClass* cls : std::as_const(db->deviceClasses)) {
        if (db->deviceClassMap.value(cls->name) != cls)
            fail("class listed under another name");
        for (auto it = cls->paramClassMap.cbegin(); it != cls->paramClassMap.cend(); ++it)
            if (!it.value())
                fail("null parameter class");
    }
    share::classDb = nullptr;
    delete db;
    return 0;
}
