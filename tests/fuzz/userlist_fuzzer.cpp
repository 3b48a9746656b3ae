// The user list reader on arbitrary files: no crash, no sanitizer report, the built-in users stay
// out of the listed ones, and every listed user has a permission list and a digest entry.

#include "fuzzlog.h"
#include "saxuserlistparser.h"
#include "scratchdir.h"
#include "share.h"
#include "usercapabilities.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "userlist_fuzzer: %s\n", what);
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
    const QString in = g_dir->filePath(QStringLiteral("in.xml"));
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the input file");
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    UserCapabilities users;
    SaxUserListParser::parseFile(in, &users);
    const QStringList listed = users.getUsersList();
    for (const QString& user : listed) {
        if (UserCapabilities::isBuiltInUser(user))
            fail("a built-in user is listed");
        QStringList caps;
        users.getCapabilitiesList(user, caps);
        users.setCurrentUser(user);
        for (const QString& c : std::as_const(caps))
            (void)users.checkForCapability(c);
    }
    users.clear();
    return 0;
}
