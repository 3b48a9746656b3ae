// The power-switch page's accident log at its cap of 10,000 entries, sorted by channel and by time:
// one new entry (the oldest one leaving) against a bare QTextEdit of the same 10,000 lines that appends
// one line and drops its first.

#include "benchsupport.h"
#include "classdb.h"
#include "devicedb.h"
#include "dolkplugin.h"
#include "engine.h"
#include "share.h"
#include "usercapabilities.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>
#include <memory>

using namespace dolk;

namespace
{

const int kCap = 10000;

struct Page {
    benchsupport::SilentLog log{false};
    std::unique_ptr<Engine> engine;
    UserCapabilities caps;
    std::unique_ptr<DolkPlugin> page;
    unsigned long bits = 0;
    int line = 0;

    explicit Page(int sortMode)
    {
        share::pLog = &log;
        share::xmlClassesPath = QStringLiteral(VEXO_SOURCE_DIR "/resources/sample/xml_classes");
        if (!share::classDb)
            share::classDb = new ClassDb;
        engine = std::make_unique<Engine>(nullptr);
        engine->setTickInterval(0);
        engine->deviceDb()->addDevice(QStringLiteral("dolk"), 0, 0, 1, Vexo::PROTOCOL_NATIVE, QString());
        caps.setCurrentUser(UserCapabilities::administratorKey());
        page = std::make_unique<DolkPlugin>();
        page->assignEngine(engine.get());
        page->assignUserCapabilitiesList(&caps);
        page->init();
        while (page->m_lstLog.size() < kCap)
            flip();
        page->slotSorting(sortMode);
    }
    // One line's leakage flag rises or falls: one entry.
    void flip()
    {
        bits ^= 1ul << line;
        page->logAccident(0, bits, dolk::Leakage);
        line = (line + 5) % 16;
    }
};

void BM_EntryAtTheCap(benchmark::State& state)
{
    // By channel, the oldest entry stands anywhere in the view; by time, at its top.
    static Page byChannel(1);
    static Page byTime(0);
    Page& p = state.range(0) == 1 ? byChannel : byTime;
    for (auto _ : state)
        p.flip();
    state.SetItemsProcessed(state.iterations());
}

void BM_BareTextEditAtTheCap(benchmark::State& state)
{
    static QTextEdit* edit = [] {
        auto* e = new QTextEdit;
        e->setReadOnly(true);
        for (int i = 0; i < kCap; ++i)
            e->append(QStringLiteral("Alarm on %1 chanel: Leakage (28.12.2026 07:00:00)").arg(i % 16 + 1));
        return e;
    }();
    int i = 0;
    for (auto _ : state) {
        edit->setTextColor(++i % 2 ? QColor(Qt::red) : QColor(Qt::black));
        edit->append(QStringLiteral("Normal on %1 chanel: Leakage (28.12.2026 07:00:00 - 28.12.2026 07:00:01)")
                         .arg(i % 16 + 1));
        QTextCursor top(edit->document()->firstBlock());
        top.setPosition(edit->document()->firstBlock().next().position(), QTextCursor::KeepAnchor);
        top.removeSelectedText();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHSUPPORT_FASTEST_OF(BM_EntryAtTheCap, 5, benchmark::kMicrosecond)->Arg(1)->Arg(0);
BENCHSUPPORT_FASTEST_OF(BM_BareTextEditAtTheCap, 5, benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchsupport::RatioReporter reporter;
    if (!benchsupport::measureAll(argc, argv, &reporter))
        return 1;
    const double bare = reporter.timeOf("BM_BareTextEditAtTheCap");
    const double byChannel = reporter.timeOf("BM_EntryAtTheCap/1");
    const double byTime = reporter.timeOf("BM_EntryAtTheCap/0");
    if (bare > 0 && byChannel > 0)
        std::printf("accident log entry at its cap (%d, sorted by channel) ratio vs bare text edit: %.2fx\n",
                    kCap, byChannel / bare);
    if (bare > 0 && byTime > 0)
        std::printf("accident log entry at its cap (%d, sorted by time) ratio vs bare text edit: %.2fx\n", kCap,
                    byTime / bare);
    return 0;
}
