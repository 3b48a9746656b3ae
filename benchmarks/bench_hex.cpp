// Hex encoding and decoding of the kernel against QByteArray::toHex/fromHex over the same bytes.
#include "utils.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{

QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(1234);
    for (int i = 0; i < n; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

void setBytes(benchmark::State& state, qint64 perIteration)
{
    state.SetBytesProcessed(state.iterations() * perIteration);
}

void BM_EncodeVexo(benchmark::State& state)
{
    const QByteArray in = randomBytes(int(state.range(0)));
    for (auto _ : state) {
        QByteArray out;
        utils::byteArrayHexEncoding(in, out, 0);
        benchmark::DoNotOptimize(out.constData());
    }
    setBytes(state, in.size());
}

void BM_EncodeQt(benchmark::State& state)
{
    const QByteArray in = randomBytes(int(state.range(0)));
    for (auto _ : state) {
        QByteArray out = in.toHex();
        benchmark::DoNotOptimize(out.constData());
    }
    setBytes(state, in.size());
}

void BM_DecodeVexo(benchmark::State& state)
{
    const QByteArray hex = randomBytes(int(state.range(0))).toHex();
    for (auto _ : state) {
        QByteArray out;
        benchmark::DoNotOptimize(utils::byteArrayHexDecoding(hex, out, 0));
        benchmark::DoNotOptimize(out.constData());
    }
    setBytes(state, hex.size() / 2);
}

void BM_DecodeQt(benchmark::State& state)
{
    const QByteArray hex = randomBytes(int(state.range(0))).toHex();
    for (auto _ : state) {
        QByteArray out = QByteArray::fromHex(hex);
        benchmark::DoNotOptimize(out.constData());
    }
    setBytes(state, hex.size() / 2);
}

BENCHMARK(BM_EncodeVexo)->Arg(64)->Arg(4096);
BENCHMARK(BM_EncodeQt)->Arg(64)->Arg(4096);
BENCHMARK(BM_DecodeVexo)->Arg(64)->Arg(4096);
BENCHMARK(BM_DecodeQt)->Arg(64)->Arg(4096);

// Keeps each run's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_None) {}
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatio(const RatioReporter& rep, const char* what, const char* ours, const char* qt)
{
    for (const char* size : {"64", "4096"}) {
        const auto a = rep.times.find(std::string(ours) + "/" + size);
        const auto b = rep.times.find(std::string(qt) + "/" + size);
        if (a == rep.times.end() || b == rep.times.end() || a->second <= 0)
            continue;
        std::printf("hex %s ratio vs Qt (%s bytes): %.2fx\n", what, size, b->second / a->second);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatio(reporter, "encode", "BM_EncodeVexo", "BM_EncodeQt");
    printRatio(reporter, "decode", "BM_DecodeVexo", "BM_DecodeQt");
    return 0;
}
