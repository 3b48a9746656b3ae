// Painting a 10k-point chart series against a bare QPainter::drawPolyline of the same pixels.

#include "benchsupport.h"
#include "zsimpleseries.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <cstdio>

using namespace dolk;

namespace
{

constexpr int kPoints = 10000;

ZGraphArea area(QPainter* p)
{
    ZGraphArea a;
    a.xMin = 0;
    a.xMax = kPoints;
    a.yMin = -1.2L;
    a.yMax = 1.2L;
    a.left = 0;
    a.right = 799;
    a.top = 0;
    a.bottom = 399;
    a.painter = p;
    return a;
}

ZSimpleSeries& series()
{
    static ZSimpleSeries s = [] {
        ZSimpleSeries z(QStringLiteral("s"), Qt::red);
        z.clear();
        for (int i = 0; i < kPoints; ++i)
            z.add(i, std::sin(i / 50.0L));
        return z;
    }();
    return s;
}

void BM_SeriesDraw(benchmark::State& state)
{
    QImage img(800, 400, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setClipRect(0, 0, 800, 400);
    ZSimpleSeries& s = series();
    for (auto _ : state) {
        s.setGraphArea(area(&p));
        s.draw();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_BarePolyline(benchmark::State& state)
{
    QImage img(800, 400, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setClipRect(0, 0, 800, 400);
    p.setPen(QPen(Qt::red, 1));
    // The same pixels the series draws, mapped once outside the loop.
    ZSimpleSeries& s = series();
    s.setGraphArea(area(&p));
    QPolygon poly;
    for (const LongDoublePoint& pt : s.points())
        poly << QPoint(s.xToScreen(pt.x), s.yToScreen(pt.y));
    for (auto _ : state)
        p.drawPolyline(poly);
    state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHSUPPORT_FASTEST_OF(BM_SeriesDraw, 5, benchmark::kMicrosecond);
BENCHSUPPORT_FASTEST_OF(BM_BarePolyline, 5, benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchsupport::RatioReporter reporter;
    if (!benchsupport::measureAll(argc, argv, &reporter))
        return 1;
    const double ours = reporter.timeOf("BM_SeriesDraw");
    const double bare = reporter.timeOf("BM_BarePolyline");
    if (bare > 0 && ours > 0)
        std::printf("chart series (%d points) draw ratio vs bare drawPolyline: %.2fx\n", kPoints,
                    ours / bare);
    return 0;
}
