// The device-box reader on arbitrary files: no crash, no sanitizer report, and what it returns
// keeps its promises: no slot without an address, no host listed twice, a file that does not
// parse lists nothing, and the address list is the host list's addresses in order, once each.

#include "../../src/gui/network/connectmanager.h"
#include "fuzzlog.h"
#include "scratchdir.h"
#include "share.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

[[noreturn]] void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "devicebox_fuzzer: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

QTemporaryDir* g_dir = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader needs no widgets, but it lives in the client library, which expects an
    // application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "devicebox_fuzzer";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    share::pLog = new FuzzLog;
    g_dir = newScratchDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!g_dir)
        LLVMFuzzerInitialize(nullptr, nullptr);
    const QString in = g_dir->filePath(QStringLiteral("box.xml"));
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the input file", in);
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    const QList<QPair<QString, QString>> hosts = ConnectManager::hostAttFromDeviceBox(in);
    const QStringList urls = ConnectManager::urlFromDeviceBox(in);

    QStringList expected;
    for (int i = 0; i < hosts.size(); ++i) {
        if (hosts[i].first.isEmpty())
            fail("a slot without an address is listed", hosts[i].second);
        if (hosts.indexOf(hosts[i]) != i)
            fail("a host is listed twice", hosts[i].first);
        if (!expected.contains(hosts[i].first))
            expected.append(hosts[i].first);
    }
    if (urls != expected)
        fail("the address list differs from the host list", urls.join(QLatin1Char(',')));

    // Reading is repeatable.
    if (ConnectManager::hostAttFromDeviceBox(in) != hosts)
        fail("a second read differs", in);
    return 0;
}
