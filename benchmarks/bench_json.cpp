// JSON codec throughput against QJsonDocument on the same bytes: the reader on single messages,
// the splitter with its reader on a received stream, and the compact writer. Each pair is printed
// as a ratio (codec time / QJsonDocument time; below 1 means the codec is faster).

#include "basic_json.h"
#include "json.h"
#include "jsonwriter.h"
#include "object.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace wembjson;

namespace
{

// A value answer of the three-level device shape, with a mix of parameter kinds.
QByteArray answer(int index)
{
    QByteArray m = R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":1,)"
                   R"("CHAIN_IF":{"TYPE":"SOC_IF","NUM":)" +
                   QByteArray::number(index % 16);
    for (int p = 0; p < 24; ++p) {
        m += ",\"param_" + QByteArray::number(p) + "\":";
        switch (p % 4) {
        case 0:
            m += QByteArray::number(index * 7919 + p);
            break;
        case 1:
            m += QByteArray::number(-p * 13);
            break;
        case 2:
            m += QByteArray::number(p * 0.37 + index, 'f', 5);
            break;
        default:
            m += "\"state " + QByteArray::number(p) + " ok\"";
            break;
        }
    }
    return m + "}}}}";
}

const QList<QByteArray>& messages()
{
    static const QList<QByteArray> list = [] {
        QList<QByteArray> l;
        for (int i = 0; i < 64; ++i)
            l << answer(i);
        return l;
    }();
    return list;
}

const QByteArray& stream()
{
    static const QByteArray all = [] {
        QByteArray a;
        for (const QByteArray& m : messages())
            a += m;
        return a;
    }();
    return all;
}

void setBytes(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * stream().size());
}

void BM_Reader_Codec(benchmark::State& state)
{
    // The reader works in place on a writable buffer, as it does on the splitter's.
    std::vector<std::unique_ptr<char[]>> copies;
    for (const QByteArray& m : messages()) {
        copies.emplace_back(new char[size_t(m.size())]);
        memcpy(copies.back().get(), m.constData(), size_t(m.size()));
    }
    basic_json reader(JSON_PARSER);
    for (auto _ : state) {
        for (int i = 0; i < messages().size(); ++i)
            benchmark::DoNotOptimize(reader.parse(copies[size_t(i)].get(), int(messages()[i].size())));
    }
    setBytes(state);
}

void BM_Reader_QJsonDocument(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QByteArray& m : messages())
            benchmark::DoNotOptimize(QJsonDocument::fromJson(m));
    }
    setBytes(state);
}

void BM_Splitter_Codec(benchmark::State& state)
{
    // The stream as TCP segments would bring it, objects taken after every segment.
    const QByteArray& all = stream();
    json js;
    for (auto _ : state) {
        for (int at = 0; at < all.size(); at += 1460) {
            js.write(all.constData() + at, std::min<int>(1460, int(all.size()) - at));
            while (pObject o = js.get_object())
                benchmark::DoNotOptimize(o);
        }
    }
    setBytes(state);
}

void BM_Splitter_QJsonDocument(benchmark::State& state)
{
    // QJsonDocument cannot split a stream; it is handed every message already cut out.
    for (auto _ : state) {
        for (const QByteArray& m : messages())
            benchmark::DoNotOptimize(QJsonDocument::fromJson(m));
    }
    setBytes(state);
}

void BM_Writer_Codec(benchmark::State& state)
{
    std::vector<pObject> trees;
    basic_json reader(JSON_PARSER);
    for (QByteArray m : messages())
        trees.push_back(reader.parse(m.data(), int(m.size())));
    for (auto _ : state) {
        for (const pObject& o : trees) {
            std::ostringstream os;
            os << o;
            benchmark::DoNotOptimize(os.str());
        }
    }
    setBytes(state);
}

void BM_Writer_QJsonDocument(benchmark::State& state)
{
    std::vector<QJsonDocument> docs;
    for (const QByteArray& m : messages())
        docs.push_back(QJsonDocument::fromJson(m));
    for (auto _ : state) {
        for (const QJsonDocument& d : docs)
            benchmark::DoNotOptimize(d.toJson(QJsonDocument::Compact));
    }
    setBytes(state);
}

BENCHMARK(BM_Reader_Codec);
BENCHMARK(BM_Reader_QJsonDocument);
BENCHMARK(BM_Splitter_Codec);
BENCHMARK(BM_Splitter_QJsonDocument);
BENCHMARK(BM_Writer_Codec);
BENCHMARK(BM_Writer_QJsonDocument);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        for (const char* what : {"Reader", "Splitter", "Writer"}) {
            const auto codec = m_times.find(std::string("BM_") + what + "_Codec");
            const auto qt = m_times.find(std::string("BM_") + what + "_QJsonDocument");
            if (codec == m_times.end() || qt == m_times.end() || qt->second <= 0)
                continue;
            std::printf("ratio %-8s codec / QJsonDocument = %.2f\n", what, codec->second / qt->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
