// Loading a generated class folder of about 25 MB into ClassDb, against a bare QXmlStreamReader
// loop over the same files. Each round times one load and one bare read back to back; the median
// of the rounds' ratios is the figure, so that on a shared machine one run tells whether it holds.
#include "abstractlog.h"
#include "benchsupport.h"
#include "classdb.h"
#include "deviceclass.h"
#include "share.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <set>
#include <memory>
#include <string>

namespace
{

using benchsupport::SilentLog;

constexpr qint64 kTargetBytes = 25 * 1024 * 1024;
constexpr int kFiles = 100;
constexpr int kWarmRounds = 16;
constexpr int kFreshRounds = 12;
constexpr double kTarget = 1.5;

// One class of a line board as a real class file would have it: plain, bit, array, text and
// statistics parameters, limits, value names, aliases, a reference, alarm scripts and virtual
// parameters (scripts repeat across classes, as they do in practice).
QByteArray makeClass(int fileNo, int classNo)
{
    QByteArray x;
    x += "  <class name=\"GEN_" + QByteArray::number(fileNo) + "_" + QByteArray::number(classNo) +
         "\" interface=\"wembjson\" oid=\"1.3.6.1.4.1.99." + QByteArray::number(fileNo) + "." +
         QByteArray::number(classNo) + ".1\">\n";
    static const char* alarms[] = {
        "if (value &gt; 85) return 2; if (value &gt; 70) return 4; return -1;",
        "return value == 1 ? -1 : 5;",
        "if (value &lt; 3) return 3; if (value &lt; 6) return 4; return -1;",
        "if (value &amp; 1) return 3; return -1;",
    };
    for (int i = 0; i < 30; ++i) {
        const QByteArray n = "p" + QByteArray::number(i);
        switch (i % 6) {
        case 0:
            x += "    <param name=\"" + n +
                 "\">\n"
                 "      <human_name>Line mode " +
                 QByteArray::number(i) +
                 "</human_name>\n"
                 "      <info>Mode of the line.[br]Changing it [b]restarts[/b] the training.</info>\n"
                 "      <access>RW</access>\n"
                 "      <defvalue>1</defvalue>\n"
                 "      <variants>0:off,1:on,2:auto,3:loopback</variants>\n"
                 "      <alias name=\"" +
                 n +
                 "_name\"><info>By name, for templates.</info>"
                 "<access>W</access><defvalue>1</defvalue></alias>\n"
                 "    </param>\n";
            break;
        case 1:
            x += "    <param name=\"" + n +
                 "\" type=\"INT\">\n"
                 "      <human_name>Margin, dB</human_name>\n"
                 "      <access>R</access>\n"
                 "      <minvalue>-40</minvalue>\n"
                 "      <maxvalue>125</maxvalue>\n"
                 "      <alarm>" +
                 alarms[(i / 6 + classNo) % 4] +
                 "</alarm>\n"
                 "    </param>\n";
            break;
        case 2:
            x += "    <param name=\"" + n + "\" basename=\"p0\" bit=\"" + QByteArray::number(i % 24) +
                 "\" dim=\"4\">\n"
                 "      <human_name>Status bit</human_name>\n"
                 "      <access>R</access>\n"
                 "      <variants>0:no,1:yes</variants>\n"
                 "    </param>\n";
            break;
        case 3:
            x += "    <param name=\"" + n +
                 "\" type=\"COUNTER32\" dim=\"8\">\n"
                 "      <human_name>Errored seconds</human_name>\n"
                 "      <info>Counter of errored seconds per port.</info>\n"
                 "      <access>R</access>\n"
                 "      <oid>1.3.6.1.4.1.99.2.1." +
                 QByteArray::number(i) +
                 "</oid>\n"
                 "    </param>\n";
            break;
        case 4:
            x += "    <param name=\"" + n +
                 "\" type=\"ASCIIZ\">\n"
                 "      <human_name>Profile name</human_name>\n"
                 "      <access>RWX</access>\n"
                 "      <defvalue>default</defvalue>\n"
                 "    </param>\n";
            break;
        default:
            x += "    <param name=\"" + n +
                 "\" type=\"FLOAT\">\n"
                 "      <human_name>Power back-off</human_name>\n"
                 "      <access>RW</access>\n"
                 "      <defvalue>0.5</defvalue>\n"
                 "      <minvalue>0</minvalue>\n"
                 "      <maxvalue>31.5</maxvalue>\n"
                 "      <step>0.5</step>\n"
                 "    </param>\n";
            break;
        }
    }
    x += "    <reference name=\"peer_mode\" target_class=\"PCM30\" target_param=\"mode\"/>\n"
         "    <vparam name=\"alarm\">\n"
         "      <arg id=\"s\" param=\"p0\"/><arg id=\"t\" param=\"p1\"/>\n"
         "      <script>if ((s &amp; 1) == 0) return 1; if (t &gt; 85) return 2; return -1;</script>\n"
         "    </vparam>\n"
         "    <vparam name=\"sum\">\n"
         "      <arg id=\"a\" param=\"p1\"/><arg id=\"b\" param=\"p7\"/>\n"
         "      <script>return a + b;</script>\n"
         "    </vparam>\n"
         "  </class>\n";
    return x;
}

struct ClassSet {
    QTemporaryDir dir;
    QStringList files;
    qint64 bytes = 0;
    int classes = 0;

    ClassSet()
    {
        const qint64 perFile = kTargetBytes / kFiles;
        for (int f = 0; f < kFiles; ++f) {
            const QString sub = dir.filePath(QStringLiteral("group%1").arg(f % 5));
            QDir().mkpath(sub);
            QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<classlist>\n";
            for (int c = 0; doc.size() < perFile; ++c, ++classes)
                doc += makeClass(f, c);
            doc += "</classlist>\n";
            const QString path = sub + QStringLiteral("/gen%1.xml").arg(f);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(doc) != doc.size())
                std::abort();
            files << path;
            bytes += doc.size();
        }
    }
};

ClassSet* g_set = nullptr;

// The same walk and the same files, every token read and nothing done with it.
void bareStreamReader()
{
    qint64 tokens = 0;
    QDirIterator it(g_set->dir.path(), {QStringLiteral("*.xml"), QStringLiteral("*.XML")},
                    QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        tokens += benchsupport::readTokens(it.next());
    benchmark::DoNotOptimize(tokens);
}

// Loads the folder in rounds against the bare reader. Deleting the objects is not loading; a
// fresh heap is a process's first load, where every page of the records is touched for the first
// time (trimming the heap gives each load that condition again).
benchsupport::PairedRatio measure(bool freshHeap, bool* allLoaded)
{
    share::xmlClassesPath = g_set->dir.path();
    std::unique_ptr<ClassDb> db = std::make_unique<ClassDb>();
    auto prepare = [&] {
        if (db && int(db->deviceClasses.size()) != g_set->classes + 1)
            *allLoaded = false;
        db.reset();
        if (freshHeap)
            malloc_trim(0);
    };
    const benchsupport::PairedRatio r = benchsupport::pairedRatio(
        freshHeap ? kFreshRounds : kWarmRounds, prepare, [&] { db = std::make_unique<ClassDb>(); },
        bareStreamReader);
    prepare();
    return r;
}

void report(const char* what, const benchsupport::PairedRatio& r, bool withTarget)
{
    const double mb = double(g_set->bytes) / (1024.0 * 1024.0);
    std::printf("%s: fastest load %.0f ms (%.1f MB/s), fastest bare read %.0f ms (%.1f MB/s)\n", what,
                r.fastestWorkMs, mb * 1000.0 / r.fastestWorkMs, r.fastestBaseMs, mb * 1000.0 / r.fastestBaseMs);
    std::printf("class loading ratio vs bare QXmlStreamReader%s: %.2fx (rounds' quartiles %.2fx-%.2fx)", what[0] == 'f'
                ? ", fresh heap" : "", r.median, r.lowQuartile, r.highQuartile);
    if (withTarget)
        std::printf(" (target <= %.1fx)", kTarget);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    SilentLog log;
    QJSEngine engine;
    share::pLog = &log;
    share::scriptEngine = &engine;
    ClassSet set;
    g_set = &set;
    std::printf("generated %d classes in %lld files, %.1f MB\n", set.classes, (long long)set.files.size(),
                set.bytes / (1024.0 * 1024.0));

    // Only the library's own flags are accepted (scripts/bench.sh passes its minimum time).
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bool allLoaded = true;
    const benchsupport::PairedRatio warm = measure(false, &allLoaded);
    const benchsupport::PairedRatio fresh = measure(true, &allLoaded);
    report("warm heap", warm, true);
    report("fresh heap", fresh, false);
    if (!allLoaded)
        std::printf("class loading: not every class was loaded\n");
    share::pLog = nullptr;
    share::scriptEngine = nullptr;
    return !allLoaded || warm.median > kTarget ? 1 : 0;
}
