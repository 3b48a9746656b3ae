// The settings import's unpacking on arbitrary archives: no crash, no sanitizer report, and nothing
// is ever created outside the target folder, nor a link inside it.

#include "fuzzlog.h"
#include "scratchdir.h"
#include "share.h"
#include "ziputils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
[[noreturn]] void fail(const char* what, const QString& path = QString())
{
    std::fprintf(stderr, "settingsimport_fuzzer: %s %s\n", what, qPrintable(path));
    std::abort();
}

QTemporaryDir* g_dir = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = newScratchDir();
    share::pLog = new FuzzLog;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!g_dir)
        LLVMFuzzerInitialize(nullptr, nullptr);
    const QString archive = g_dir->filePath(QStringLiteral("in.zip"));
    const QString jail = g_dir->filePath(QStringLiteral("jail"));
    const QString target = jail + QStringLiteral("/settings");
    QDir(jail).removeRecursively();
    if (!QDir().mkpath(target))
        fail("cannot create the target folder");
    {
        QFile f(archive);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the input file");
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    (void)ZipUtils::unzip(archive, target);

    // Whatever the outcome, only the target folder may have gained anything.
    const QStringList top =
        QDir(g_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (top != QStringList({QStringLiteral("in.zip"), QStringLiteral("jail")}))
        fail("something was written beside the target folder");
    const QStringList beside =
        QDir(jail).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (beside != QStringList(QStringLiteral("settings")))
        fail("something was written beside the target folder");
    QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink())
            fail("a link was created", path);
        if (!QFileInfo(path).canonicalFilePath().startsWith(QFileInfo(target).canonicalFilePath() +
                                                            QLatin1Char('/')))
            fail("a file lies outside the target folder", path);
    }
    return 0;
}
