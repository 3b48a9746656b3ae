#include "tbcycleseries.h"
#include "tbsynchronizer.h"
#include "zlimitseries.h"
#include "zsimpleseries.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QtTest>

using namespace dolk;

namespace
{

// A time base whose clock the test sets.
class FakeClockSync : public TbSynchronizer
{
public:
    using TbSynchronizer::TbSynchronizer;
    qint64 nowMs = 0;
    void tick()
    {
        QTimerEvent e(1);
        timerEvent(&e);
    }

protected:
    qint64 elapsedMs() const override { return nowMs; }
};

// A 100 x 100 white canvas; the area covers (10..90, 10..90) for world (0..80, 0..80).
struct Canvas {
    QImage image{100, 100, QImage::Format_ARGB32};
    QPainter painter;
    Canvas()
    {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setPen(QPen(Qt::black, 1));
    }
    ZGraphArea area()
    {
        ZGraphArea a;
        a.xMin = 0;
        a.xMax = 80;
        a.yMin = 0;
        a.yMax = 80;
        a.left = 10;
        a.right = 90;
        a.top = 10;
        a.bottom = 90;
        a.painter = &painter;
        return a;
    }
    QImage done()
    {
        painter.end();
        return image;
    }
};

bool isWhite(const QImage& img, int x, int y)
{
    return img.pixelColor(x, y) == QColor(Qt::white);
}

int countColour(const QImage& img, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c)
                ++n;
    return n;
}

} // namespace

class TestZChartSeries : public QObject
{
    Q_OBJECT
private slots:
    void startPointsAndExtremes();
    void windowedExtremesAndYValue();
    void mapping_data();
    void mapping();
    void penClipping();
    void simpleSeriesDraws();
    void limitSeriesDraw();
    void synchronizerQueuesAndClock();
    void synchronizerTrimsToCapacityPerTick();
    void synchronizerRejectsUnknownIndex();
    void cycleSeriesRegistersAndDraws();
    void cycleSeriesNodeFigures_data();
    void cycleSeriesNodeFigures();
};

void TestZChartSeries::startPointsAndExtremes()
{
    ZSimpleSeries simple("s");
    QCOMPARE(simple.points().size(), 100);
    QCOMPARE(simple.getMaxX(), 0.0);
    QCOMPARE(simple.getMinY(), 0.0);
    QCOMPARE(ZSimpleSeries("s", Qt::red).points().size(), 1);
    simple.clear();
    QCOMPARE(simple.getMaxX(), -10000000.0);
    QCOMPARE(simple.getMaxY(), -10000000.0);
    QCOMPARE(simple.getMinX(), 1000000.0);
    QCOMPARE(simple.getMinY(), 1000000.0);

    ZLimitSeries limit("l");
    QCOMPARE(limit.points().size(), 100);
    QCOMPARE(limit.level(), 32767.0);
    QVERIFY(limit.isFilled());
    ZLimitSeries limit2("l", Qt::blue, 5.0, false);
    QCOMPARE(limit2.points().size(), 1);
    QVERIFY(!limit2.isFilled());
    limit.clear();
    QCOMPARE(limit.getMaxX(), 0.0);
    QCOMPARE(limit.getMaxY(), 0.0);
    QCOMPARE(limit.getMinX(), 10000.0);
    QCOMPARE(limit.getMinY(), 10000.0);
    QCOMPARE(limit.getMaxYy(0, 1), -10000000.0);
    QCOMPARE(limit.getMinYy(0, 1), 1000000.0);

    // The base gives every kind a visible start, so the legend lists new series.
    QVERIFY(simple.isVisible());
    simple.setVisible(false);
    QVERIFY(!simple.isVisible());
}

void TestZChartSeries::windowedExtremesAndYValue()
{
    ZSimpleSeries s("s");
    s.clear();
    s.add(5, 50);
    s.add(1, 10);
    s.add(3, 30);
    s.add(7, -4);
    // Both window ends count.
    QCOMPARE(s.getMaxYy(1, 3), 30.0);
    QCOMPARE(s.getMinYy(1, 3), 10.0);
    QCOMPARE(s.getMinYy(5, 7), -4.0);
    QCOMPARE(s.getMaxYy(8, 9), -10000000.0);
    QCOMPARE(s.getMaxX(), 7.0);
    QCOMPARE(s.getMinX(), 1.0);
    // The first stored point at or beyond x, not the nearest one.
    QCOMPARE(s.getYValue(2), 50.0);
    QCOMPARE(s.getYValue(7), -4.0);
    QCOMPARE(s.getYValue(7.5), 0.0);

    ZLimitSeries l("l", Qt::blue, 1.0, true);
    l.clear();
    l.add(2, 20);
    l.add(4, 40);
    QCOMPARE(l.getMaxYy(2, 4), 40.0);
    QCOMPARE(l.getMinYy(3, 4), 40.0);
    QCOMPARE(l.getYValue(3), 40.0);
}

void TestZChartSeries::mapping_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");
    QTest::newRow("origin") << 0.0 << 0.0 << 10 << 90;
    QTest::newRow("far corner") << 80.0 << 80.0 << 90 << 10;
    QTest::newRow("fraction truncates") << 2.7 << 2.7 << 12 << 88;
    // Truncation goes toward zero, not down: -0.5 px stays on the edge pixel.
    QTest::newRow("toward zero") << -10.5 << -0.5 << 0 << 90;
    QTest::newRow("outside") << 100.0 << 100.0 << 110 << -10;
}

void TestZChartSeries::mapping()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, sx);
    QFETCH(int, sy);
    ZSimpleSeries s("s");
    ZGraphArea a;
    a.xMin = 0;
    a.xMax = 80;
    a.yMin = 0;
    a.yMax = 80;
    a.left = 10;
    a.right = 90;
    a.top = 10;
    a.bottom = 90;
    s.setGraphArea(a);
    QCOMPARE(s.xToScreen(x), sx);
    QCOMPARE(s.yToScreen(y), sy);
}

void TestZChartSeries::penClipping()
{
    ZSimpleSeries s("s");
    {
        // Inside to inside and inside to outside: drawn unchanged, up to the outside end.
        Canvas c;
        s.setGraphArea(c.area());
        s.moveTo(20, 20);
        s.lineTo(50, 20);
        s.lineTo(50, 99);
        const QImage img = c.done();
        QVERIFY(!isWhite(img, 35, 20));
        QVERIFY(!isWhite(img, 50, 97));
    }
    {
        // Outside to outside on one row: nothing, even across the whole area.
        Canvas c;
        s.setGraphArea(c.area());
        s.moveTo(0, 5);
        s.lineTo(0, 50); // from the moved-to point: drawn, leaves the flag clear
        s.lineTo(99, 50);
        const QImage img = c.done();
        QVERIFY(!isWhite(img, 0, 30));
        QVERIFY(isWhite(img, 50, 50));
    }
    {
        // Vertical outside to outside across the area: from the previous point to the exit line.
        Canvas c;
        s.setGraphArea(c.area());
        s.moveTo(50, 0);
        s.lineTo(95, 0);
        s.lineTo(50, 0);
        s.lineTo(50, 99);
        const QImage img = c.done();
        QVERIFY(!isWhite(img, 50, 50));
        QVERIFY(!isWhite(img, 50, 90));
        QVERIFY(isWhite(img, 50, 95));
    }
    {
        // Diagonal from above-left to below-right crossing past the right edge: cut at the right edge.
        Canvas c;
        s.setGraphArea(c.area());
        s.moveTo(60, 0);
        s.lineTo(60, 2); // vertical, outside: stays above the area, clears the flag
        s.lineTo(99, 50);
        const QImage img = c.done();
        // The segment ends at x = right (90): nothing right of it.
        bool anyRight = false;
        for (int y = 0; y < 100; ++y)
            for (int x = 92; x < 100; ++x)
                anyRight = anyRight || !isWhite(img, x, y);
        QVERIFY(!anyRight);
        QVERIFY(!isWhite(img, 75, 20) || !isWhite(img, 75, 21) || !isWhite(img, 76, 21));
    }
}

void TestZChartSeries::simpleSeriesDraws()
{
    ZSimpleSeries s("s", QColor(255, 0, 0));
    s.clear();
    s.add(10, 10);
    s.add(70, 10);
    Canvas c;
    s.setGraphArea(c.area());
    s.draw();
    const QImage img = c.done();
    QCOMPARE(img.pixelColor(50, 80), QColor(255, 0, 0));
    // No marks, and the visible flag is not consulted by this kind.
    QCOMPARE(countColour(img, QColor(255, 0, 0)), 61);
}

void TestZChartSeries::limitSeriesDraw()
{
    ZLimitSeries s("l", QColor(0, 0, 255), 40.0, true);
    s.clear();
    s.add(0, 0);
    s.add(20, 10);
    s.add(40, 80);
    s.add(60, 80);
    Canvas c;
    s.setGraphArea(c.area());
    s.draw();
    const QImage img = c.done();
    // Below the level: the series colour.
    QCOMPARE(img.pixelColor(20, 85), QColor(0, 0, 255));
    // Above it: red tone (80 - 40) * 1000 / 80 + 100 capped at 255, and filled down to the level.
    QCOMPARE(img.pixelColor(60, 30), QColor(255, 20, 20));
    QCOMPARE(img.pixelColor(60, 45), QColor(255, 20, 20));
    // The limit line in red across the whole area.
    QCOMPARE(img.pixelColor(15, 50), QColor(Qt::red));

    // A flat series has no extent to scale the red by: it still draws, in the deepest red.
    ZLimitSeries flat("f", QColor(0, 0, 255), 40.0, false);
    flat.clear();
    flat.add(0, 60);
    flat.add(80, 60);
    Canvas c2;
    flat.setGraphArea(c2.area());
    flat.draw();
    QCOMPARE(c2.done().pixelColor(30, 30), QColor(255, 20, 20));
}

void TestZChartSeries::synchronizerQueuesAndClock()
{
    FakeClockSync sync(1000);
    QCOMPARE(sync.getPointsCount(), 1000);
    QCOMPARE(sync.assignIndex(), 0);
    QCOMPARE(sync.assignIndex(), 1);
    QVERIFY(!sync.isStarted());
    sync.nowMs = 0;
    sync.addToBuffer(0, 1.5L);
    QVERIFY(sync.isStarted());
    sync.nowMs = 2999;
    sync.addToBuffer(0, 2.5L);
    // A series registered late shares the clock of the first sample.
    QCOMPARE(sync.assignIndex(), 2);
    sync.nowMs = 7001;
    sync.addToBuffer(2, 9.0L);
    QCOMPARE(sync.getYBuffer(0).size(), 2);
    QCOMPARE(double(sync.getYBuffer(0).at(1)), 2.5);
    QCOMPARE(double(sync.getXBuffer(0).at(0)), 0.0);
    QCOMPARE(double(sync.getXBuffer(0).at(1)), 2.0);
    QCOMPARE(double(sync.getXBuffer(2).at(0)), 7.0);
    QVERIFY(sync.getYBuffer(1).isEmpty());
    QVERIFY(sync.getYBuffer(99).isEmpty());
    // Values keep extended precision.
    sync.addToBuffer(1, 0.1L);
    QVERIFY(sync.getYBuffer(1).at(0) == 0.1L);
}

void TestZChartSeries::synchronizerTrimsToCapacityPerTick()
{
    FakeClockSync sync(3);
    sync.assignIndex();
    sync.assignIndex();
    QSignalSpy spy(&sync, &TbSynchronizer::needUpdate);
    for (int i = 0; i < 6; ++i) {
        sync.nowMs = i * 1000;
        sync.addToBuffer(0, i);
    }
    sync.addToBuffer(1, 42);
    sync.tick();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    // The oldest pairs go down to the capacity; a queue within capacity is left alone.
    QCOMPARE(sync.getYBuffer(0).size(), 3);
    QCOMPARE(sync.getXBuffer(0).size(), 3);
    QCOMPARE(double(sync.getYBuffer(0).first()), 3.0);
    QCOMPARE(double(sync.getXBuffer(0).first()), 3.0);
    QCOMPARE(sync.getYBuffer(1).size(), 1);
    sync.tick();
    QCOMPARE(sync.getYBuffer(0).size(), 3);
    QCOMPARE(spy.count(), 2);

    // Capacity 1000, five samples per tick: the queue stays at the capacity however long it runs.
    FakeClockSync busy(1000);
    busy.assignIndex();
    for (int i = 0; i < 1000; ++i)
        busy.addToBuffer(0, i);
    for (int t = 0; t < 3; ++t) {
        for (int i = 0; i < 5; ++i)
            busy.addToBuffer(0, 2000 + t * 5 + i);
        busy.tick();
    }
    QCOMPARE(busy.getYBuffer(0).size(), 1000);
    QCOMPARE(double(busy.getYBuffer(0).last()), 2014.0);
}

void TestZChartSeries::synchronizerRejectsUnknownIndex()
{
    FakeClockSync sync(10);
    sync.assignIndex();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no series with buffer index 5"));
    sync.addToBuffer(5, 1.0L);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no series with buffer index -1"));
    sync.addToBuffer(-1, 1.0L);
    // A rejected sample neither starts the clock nor lands anywhere.
    QVERIFY(!sync.isStarted());
    QVERIFY(sync.getYBuffer(0).isEmpty());
}

void TestZChartSeries::cycleSeriesRegistersAndDraws()
{
    FakeClockSync sync(2);
    TbCycleSeries a(&sync, "a", TbCycleSeries::None, QColor(255, 0, 0));
    TbCycleSeries b(&sync, "b", TbCycleSeries::Circle);
    TbCycleSeries loose(nullptr, "c", TbCycleSeries::Circle);
    QCOMPARE(a.getBufferIndex(), 0);
    QCOMPARE(b.getBufferIndex(), 1);
    QCOMPARE(loose.getBufferIndex(), -1);
    QVERIFY(a.isVisible());
    QCOMPARE(a.getMaxX(), -1000000.0);
    QCOMPARE(a.getMinY(), 1000000.0);

    for (int i = 0; i < 4; ++i) {
        sync.nowMs = i * 10000;
        sync.addToBuffer(a.getBufferIndex(), 10 * i + 5);
    }
    // Extremes are learned while drawing only.
    QCOMPARE(a.getMaxX(), -1000000.0);
    QCOMPARE(a.getMaxYy(0, 30), 35.0);
    QCOMPARE(a.getMinYy(10, 20), 15.0);

    Canvas c;
    a.setGraphArea(c.area());
    a.draw();
    QImage img = c.done();
    QCOMPARE(a.getMaxX(), 30.0);
    QCOMPARE(a.getMinX(), 0.0);
    QCOMPARE(a.getMaxY(), 35.0);
    QCOMPARE(a.getMinY(), 5.0);
    QCOMPARE(img.pixelColor(15, 80), QColor(255, 0, 0)); // on the segment (0,5)-(10,15)

    // Trimmed points leave the windowed extremes but not the drawn ones.
    sync.tick();
    sync.tick();
    QCOMPARE(sync.getYBuffer(0).size(), 2);
    QCOMPARE(a.getMinYy(0, 30), 25.0);
    QCOMPARE(a.getMinY(), 5.0);

    // A hidden series draws nothing and learns nothing.
    b.setVisible(false);
    sync.addToBuffer(b.getBufferIndex(), 70);
    Canvas c2;
    b.setGraphArea(c2.area());
    b.draw();
    QCOMPARE(countColour(c2.done(), QColor(Qt::white)), 100 * 100);
    QCOMPARE(b.getMaxY(), -1000000.0);
}

void TestZChartSeries::cycleSeriesNodeFigures_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("marked");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("circle") << 1 << 1;
    QTest::newRow("rectangle") << 2 << 1;
    QTest::newRow("triangle") << 3 << 1;
    QTest::newRow("rhombus") << 4 << 1;
    QTest::newRow("unknown") << 7 << 0;
}

void TestZChartSeries::cycleSeriesNodeFigures()
{
    QFETCH(int, figure);
    QFETCH(int, marked);
    FakeClockSync sync(10);
    TbCycleSeries s(&sync, "s", TbCycleSeries::None, QColor(255, 0, 0));
    s.setNodeFigure(TbCycleSeries::NodeFigure(figure));
    sync.addToBuffer(0, 40);
    sync.nowMs = 40000;
    sync.addToBuffer(0, 40);
    Canvas c;
    c.painter.setBrush(QColor(255, 0, 0));
    s.setGraphArea(c.area());
    s.draw();
    const QImage img = c.done();
    // The polyline is drawn whatever the figure: along y = 50 from x 10 to 50.
    QCOMPARE(img.pixelColor(30, 50), QColor(255, 0, 0));
    // A mark reaches two pixels above the point at x = 10.
    const bool markAbove = img.pixelColor(10, 48) == QColor(255, 0, 0);
    QCOMPARE(markAbove, bool(marked));
}

QTEST_MAIN(TestZChartSeries)
#include "tst_zchartseries.moc"
