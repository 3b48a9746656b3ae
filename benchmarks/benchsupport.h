#pragma once

// Pieces the benchmark programs share: a log that keeps quiet, the "fastest of N" statistic, a
// reporter that keeps each benchmark's representative time for the ratio lines, and a paired ratio
// for work that is long enough to be timed once per round.

#include "abstractlog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace benchsupport
{

// Drops everything but errors, which go to stderr (a benchmark that logs errors measures nothing).
class SilentLog : public AbstractLog
{
public:
    explicit SilentLog(bool showErrors = true) : AbstractLog(nullptr), m_bShowErrors(showErrors) {}
    void addMessage(const QString&) override {}
    void addDebugMessage(int, const QString&) override {}
    void addWarning(const QString&) override {}
    void addError(const QString& text) override
    {
        if (m_bShowErrors)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    void addAlarmMessage(const QString&, int) override {}

private:
    bool m_bShowErrors;
};

// The machines are shared: the fastest of several runs is the least disturbed measurement of each.
// Initialises the library with the repetitions of all cases run in a shuffled order, so that a
// busy stretch of the machine does not fall on every run of one case (a flag on the command line
// still wins). Returns false on an unrecognised argument.
inline bool initializeInterleaved(int argc, char** argv)
{
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> args;
    args.assign(argv, argv + argc);
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

// The bare baseline of the XML loaders: every token of one file read and nothing done with it.
inline qint64 readTokens(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    QXmlStreamReader xml(&file);
    qint64 tokens = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    if (xml.hasError())
        std::abort();
    return tokens;
}

inline double fastest(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// A case measured as the ratio benchmarks measure: wall time, the fastest of its repetitions.
#define BENCHSUPPORT_FASTEST_OF(fn, repetitions, unit)                                                  \
    BENCHMARK(fn)->Unit(unit)->UseRealTime()->Repetitions(repetitions)->ComputeStatistics("min", benchsupport::fastest)

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    std::set<std::string> aggregated;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The "min" aggregate stands for a benchmark; without repetitions its single run does.
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            if (r.run_type == Run::RT_Iteration && !aggregated.count(r.run_name.str()))
                times[r.run_name.str()] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min") {
                times[r.run_name.str()] = r.GetAdjustedRealTime();
                aggregated.insert(r.run_name.str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of the first benchmark whose name starts with prefix, 0 when none ran.
    double timeOf(const std::string& prefix) const
    {
        for (const auto& t : times)
            if (t.first.rfind(prefix, 0) == 0)
                return t.second;
        return 0.0;
    }
};

// The measuring loop of the ratio benchmarks: the command line read (false on an unknown flag),
// every selected case run in a shuffled order, and each case's fastest run kept in reporter.
inline bool measureAll(int argc, char** argv, RatioReporter* reporter)
{
    if (!initializeInterleaved(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return true;
}

// The ratio of work to base on a shared machine. Each round times both back to back, in an order
// that alternates from round to round, so a slow stretch of the machine falls on both halves of
// the round rather than on one case; the median of the rounds' ratios stands for the run, and the
// quartiles say how much the rounds agreed. prepare() runs untimed before each timing of work.
struct PairedRatio {
    double median = 0.0;
    double lowQuartile = 0.0;
    double highQuartile = 0.0;
    double fastestWorkMs = 0.0;
    double fastestBaseMs = 0.0;
};

inline PairedRatio pairedRatio(int rounds, const std::function<void()>& prepare, const std::function<void()>& work,
                               const std::function<void()>& base)
{
    auto timed = [](const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        f();
        return double(t.nsecsElapsed()) / 1e6;
    };
    std::vector<double> ratios;
    PairedRatio r;
    for (int i = 0; i < rounds; ++i) {
        double w = 0.0;
        double b = 0.0;
        if (i % 2 == 0) {
            b = timed(base);
            prepare();
            w = timed(work);
        } else {
            prepare();
            w = timed(work);
            b = timed(base);
        }
        if (b <= 0.0)
            continue;
        ratios.push_back(w / b);
        r.fastestWorkMs = i == 0 ? w : std::min(r.fastestWorkMs, w);
        r.fastestBaseMs = i == 0 ? b : std::min(r.fastestBaseMs, b);
    }
    if (ratios.empty())
        return r;
    std::sort(ratios.begin(), ratios.end());
    auto at = [&](double q) { return ratios[std::size_t(q * double(ratios.size() - 1) + 0.5)]; };
    r.median = at(0.5);
    r.lowQuartile = at(0.25);
    r.highQuartile = at(0.75);
    return r;
}

} // namespace benchsupport
