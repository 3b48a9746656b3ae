// Alarm-script evaluation per arriving value: the compiled-function cache against evaluating
// the function text for every value, on the same script and values in the same engine kind.
#include "paramcore.h"
#include "share.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{

const QString body =
    QStringLiteral("if (value > 80) return 2; if (value > 60) return 4; if (value < 0) return 3; return -1;");

void BM_EvaluatePerValue(benchmark::State& state)
{
    QJSEngine engine;
    const QString program = QStringLiteral("function myFunc(value) { %1 }").arg(body);
    int v = 0;
    for (auto _ : state) {
        engine.evaluate(program, QString(), 1);
        const QJSValue r =
            engine.globalObject().property(QStringLiteral("myFunc")).call({QJSValue(v++ % 100)});
        benchmark::DoNotOptimize(r.toInt());
    }
}

void BM_CompiledPerValue(benchmark::State& state)
{
    QJSEngine engine;
    share::scriptEngine = &engine;
    const ParamCore core;
    int v = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(core.calcAlarmState(body, v++ % 100));
    share::scriptEngine = nullptr;
}

// Two scripts taking turns, as when several alarm parameters arrive in one answer.
void BM_CompiledTwoScripts(benchmark::State& state)
{
    QJSEngine engine;
    share::scriptEngine = &engine;
    const ParamCore core;
    const QString other = QStringLiteral("return value == 'OK' ? -1 : 3;");
    const QString ok = QStringLiteral("OK");
    int v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core.calcAlarmState(body, v++ % 100));
        benchmark::DoNotOptimize(core.calcAlarmState(other, ok));
    }
    share::scriptEngine = nullptr;
}

BENCHMARK(BM_EvaluatePerValue);
BENCHMARK(BM_CompiledPerValue);
BENCHMARK(BM_CompiledTwoScripts);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            ns[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double base = reporter.ns["BM_EvaluatePerValue"];
    const double one = reporter.ns["BM_CompiledPerValue"];
    const double two = reporter.ns["BM_CompiledTwoScripts"];
    if (base > 0 && one > 0)
        std::printf("ratio evaluate-per-value / compiled: %.1fx (target >= 50x)\n", base / one);
    if (base > 0 && two > 0)
        std::printf("ratio evaluate-per-value / compiled, two scripts alternating: %.1fx\n", 2 * base / two);
    benchmark::Shutdown();
    return 0;
}
