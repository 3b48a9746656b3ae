#include "tbcycleseries.h"
#include "tbsynchronizer.h"
#include "zchart.h"
#include "textrecorder.h"
#include "zsimpleseries.h"

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace dolk;

namespace
{

class FakeClockSync : public TbSynchronizer
{
public:
    using TbSynchronizer::TbSynchronizer;
    qint64 nowMs = 0;

protected:
    qint64 elapsedMs() const override { return nowMs; }
};

// A shown 600 x 300 chart, painted once so that its layout and zoom history exist.
struct Fixture {
    ZChart chart;
    explicit Fixture(int w = 600, int h = 300)
    {
        chart.resize(w, h);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        paint();
    }
    QImage paint()
    {
        QImage img(chart.size(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        chart.render(&img);
        return img;
    }
    QPoint plotPoint(int dx, int dy) const { return chart.plotRect().topLeft() + QPoint(dx, dy); }
    void move(const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent e(QEvent::MouseMove, pos, chart.mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&chart, &e);
    }
    void band(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, from);
        move(to, Qt::LeftButton);
        QTest::mouseRelease(&chart, Qt::LeftButton, Qt::NoModifier, to);
    }
    QPoint backButton() const
    {
        return QPoint(chart.titleRect().width() - 3 * chart.titleRect().height() + 10, 8);
    }
    QPoint forwardButton() const
    {
        return QPoint(chart.titleRect().width() - 2 * chart.titleRect().height() + 8, 8);
    }
    QPoint autoscaleButton() const
    {
        return QPoint(chart.titleRect().width() - chart.titleRect().height() + 6, 8);
    }
};

bool near(long double a, long double b, long double eps = 1e-9L)
{
    return (a > b ? a - b : b - a) <= eps;
}

// Text items drawn on one baseline, left to right.
QList<TextItem> textsOn(ZChart& c, int baseline)
{
    TextRecorder rec(c.width(), c.height());
    c.render(&rec);
    QList<TextItem> out;
    for (const TextItem& t : rec.items())
        if (qRound(t.pos.y()) == baseline)
            out.append(t);
    std::sort(out.begin(), out.end(),
              [](const TextItem& a, const TextItem& b) { return a.pos.x() < b.pos.x(); });
    return out;
}

QString joined(const QList<TextItem>& items)
{
    QString s;
    for (const TextItem& t : items)
        s += t.text;
    return s;
}

bool hasColourAround(const QImage& img, int x, int y, const QColor& c)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (img.rect().contains(x + dx, y + dy) && img.pixelColor(x + dx, y + dy) == c)
                return true;
    return false;
}

} // namespace

class TestZChart : public QObject
{
    Q_OBJECT
private slots:
    void defaultState();
    void tickSteps_data();
    void tickSteps();
    void layoutAndMapping();
    void paintsSeriesClipped();
    void degenerateViewsPaint();
    void xLabels_data();
    void xLabels();
    void xLabelGap();
    void yLabels();
    void titleAndStatusTexts();
    void legendLayout();
    void legendStandsBesideTheData();
    void shortenedTitleToolTip();
    void checkBoxes();
    void rubberBandZoomAndHistory();
    void smallBandOnlyClicks();
    void historyButtonsAndKeys();
    void keyShifts_data();
    void keyShifts();
    void wheel();
    void panningKeepsGrabbedPoint();
    void coordinateReadout_data();
    void coordinateReadout();
    void statusDivider();
    void autoscaleFitsAllSeries();
    void autoscaleWindow_data();
    void autoscaleWindow();
    void autoscaleWindowFollowsCycleSeries();
};

void TestZChart::defaultState()
{
    ZChart chart;
    QCOMPARE(chart.title(), QString::fromUtf8("Здесь могла быть ваша реклама!"));
    QCOMPARE(chart.legendCheckBox()->text(), QString::fromUtf8("легенда"));
    QCOMPARE(chart.autoscaleCheckBox()->text(), QString::fromUtf8("автомасштаб"));
    QVERIFY(!chart.legendCheckBox()->isChecked());
    QVERIFY(!chart.isAutoscale());
    QCOMPARE(chart.minimumSize(), QSize(500, 150));
    QCOMPARE(chart.focusPolicy(), Qt::StrongFocus);
    QVERIFY(chart.hasMouseTracking());
    QCOMPARE(double(chart.xMin()), 0.0);
    QCOMPARE(double(chart.yMax()), 1.0);
    QVERIFY(chart.zoomHistory().empty());
    // Setting a range swaps reversed ends.
    chart.setXRange(3, -2);
    QCOMPARE(double(chart.xMin()), -2.0);
    QCOMPARE(double(chart.xMax()), 3.0);
}

void TestZChart::tickSteps_data()
{
    QTest::addColumn<bool>("xAxis");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("first");
    QTest::addColumn<int>("exponent");
    // 0.2 is not greater than 2 x 0.1; 0.25 is.
    QTest::newRow("x 0..1") << true << 0.0 << 1.0 << 0.1 << 0.0 << -1;
    QTest::newRow("y 0..1") << false << 0.0 << 1.0 << 0.2 << 0.0 << -1;
    QTest::newRow("x 0..1000") << true << 0.0 << 1000.0 << 100.0 << 0.0 << 2;
    QTest::newRow("y 0..0.03") << false << 0.0 << 0.03 << 0.005 << 0.0 << -3;
    QTest::newRow("x 3..63") << true << 3.0 << 63.0 << 10.0 << 10.0 << 1;
    QTest::newRow("y -7..33") << false << -7.0 << 33.0 << 10.0 << 0.0 << 1;
    QTest::newRow("x 0..40") << true << 0.0 << 40.0 << 5.0 << 0.0 << 0;
}

void TestZChart::tickSteps()
{
    QFETCH(bool, xAxis);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, step);
    QFETCH(double, first);
    QFETCH(int, exponent);
    ZChart chart;
    if (xAxis) {
        chart.setXRange(lo, hi);
        QVERIFY(near(chart.xTickStep(), step, 1e-12L));
        QVERIFY(near(chart.xFirstTick(), first, 1e-12L));
        QCOMPARE(chart.xExponent(), exponent);
    } else {
        chart.setYRange(lo, hi);
        QVERIFY(near(chart.yTickStep(), step, 1e-12L));
        QVERIFY(near(chart.yFirstTick(), first, 1e-12L));
        QCOMPARE(chart.yExponent(), exponent);
    }
}

void TestZChart::layoutAndMapping()
{
    Fixture f;
    ZChart& c = f.chart;
    QCOMPARE(c.titleRect(), QRect(2, 2, 596, 16));
    QCOMPARE(c.statusRect(), QRect(2, 280, 596, 16));
    QCOMPARE(c.panelRect(), QRect(2, 20, 596, 258));
    const QRect plot = c.plotRect();
    QCOMPARE(plot.y(), 24);
    QCOMPARE(plot.height(), 238);
    QCOMPARE(plot.x() + plot.width(), 594);
    QCOMPARE(plot.x(), 6 + c.fixYScaleWidth() + 2);
    const ZGraphArea a = c.graphArea();
    QCOMPARE(a.left, plot.x());
    QCOMPARE(a.right, plot.x() + plot.width() - 18);
    QCOMPARE(a.top, 31);
    QCOMPARE(a.bottom, 262);

    c.setXRange(-50, 150);
    c.setYRange(10, 20);
    QCOMPARE(c.xToScreen(-50), a.left);
    QCOMPARE(c.xToScreen(150), a.right);
    QCOMPARE(c.yToScreen(10), a.bottom);
    QCOMPARE(c.yToScreen(20), a.top);
    QVERIFY(near(c.xToReal(a.left), -50));
    QVERIFY(near(c.yToReal(a.top), 20));
    for (int px = a.left; px <= a.right; px += 37)
        QCOMPARE(c.xToScreen(c.xToReal(px) + 1e-9L), px);
    for (int py = a.top; py <= a.bottom; py += 23)
        QCOMPARE(c.yToScreen(c.yToReal(py) + 1e-9L), py);
}

void TestZChart::paintsSeriesClipped()
{
    Fixture f;
    ZChart& c = f.chart;
    const QColor red(255, 0, 0);
    ZSimpleSeries flat("flat", red);
    flat.clear();
    flat.add(0.2L, 0.5L);
    flat.add(0.6L, 0.5L);
    // Runs far to the right and below the view: the painter's clip must stop it at the plot.
    ZSimpleSeries wild("wild", red);
    wild.clear();
    wild.add(0.7L, 0.3L);
    wild.add(50.0L, 0.3L);
    wild.add(50.0L, -40.0L);
    c.addSeries(&flat);
    c.addSeries(nullptr);
    c.addSeries(&wild);
    const QImage img = f.paint();
    // The panel paints its series two pixels left of the layout's coordinates.
    QVERIFY(hasColourAround(img, c.xToScreen(0.4L) - 2, c.yToScreen(0.5L), red));
    QVERIFY(hasColourAround(img, c.xToScreen(0.9L) - 2, c.yToScreen(0.3L), red));
    const QRect plot = c.plotRect();
    const int clipRight = plot.x() - 2 + plot.width();
    const int clipBottom = plot.y() + plot.height();
    QVERIFY(img.pixelColor(clipRight - 1, c.yToScreen(0.3L)) == red);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == red && (x >= clipRight || y >= clipBottom))
                QFAIL(qPrintable(QString("series pixel outside the plot at %1,%2").arg(x).arg(y)));

    c.removeSeries();
    QVERIFY(c.series().isEmpty());
    QCOMPARE(flat.points().size(), 2); // still alive and untouched
    const QImage empty = f.paint();
    QVERIFY(!hasColourAround(empty, c.xToScreen(0.4L) - 2, c.yToScreen(0.5L), red));
}

void TestZChart::degenerateViewsPaint()
{
    Fixture f;
    ZSimpleSeries s("s", Qt::red);
    s.add(1e30L, -1e30L);
    f.chart.addSeries(&s);
    // An empty range and an enormous one: both paint in bounded time without undefined arithmetic.
    f.chart.setXRange(5, 5);
    f.chart.setYRange(-1, -1);
    f.chart.chCurrStack();
    f.paint();
    QCOMPARE(f.chart.xToScreen(5), f.chart.graphArea().left);
    QVERIFY(f.chart.xTickStep() > 0);
    f.chart.setXRange(-1e300L, 1e300L);
    f.chart.setYRange(-1e-300L, 1e-300L);
    f.paint();
    QCOMPARE(f.chart.xToScreen(0), (f.chart.graphArea().left + f.chart.graphArea().right) / 2);
}

void TestZChart::xLabels_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QString>("zeroLabel");
    QTest::addColumn<double>("fakeMax");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("default") << 0.0 << 1.0 << QString() << 0.0
                             << QString("0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0").split(' ');
    QTest::newRow("zero label") << 0.0 << 1.0 << QString("0 s") << 0.0
                                << QString("0 s|0.1|0.2|0.3|0.4|0.5|0.6|0.7|0.8|0.9|1.0").split('|');
    QTest::newRow("label range") << 0.0 << 1.0 << QString() << 120.0
                                 << QString("0 12 24 36 48 60 72 84 96 108 120").split(' ');
    QTest::newRow("crowded labels are skipped")
        << 1000000.0 << 1000001.0 << QString() << 0.0 << QStringList(); // which ones depends on the font
}

void TestZChart::xLabels()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(QString, zeroLabel);
    QFETCH(double, fakeMax);
    QFETCH(QStringList, expected);
    Fixture f;
    ZChart& c = f.chart;
    c.setXRange(lo, hi);
    c.setZeroLabel(zeroLabel);
    if (fakeMax != 0)
        c.setFakeXRange(fakeMax, 0);
    c.setAxesName("Time, sec", "I, mA");
    f.paint();
    const int fh = 10;
    const int baseline = c.panelRect().y() + c.panelRect().height() - fh - 2 - 2 + fh - 1;
    const QList<TextItem> labels = textsOn(c, baseline);
    QStringList got;
    for (const TextItem& t : labels)
        got << t.text;
    if (expected.isEmpty()) {
        QVERIFY(got.size() >= 2 && got.size() < 11);
        for (const QString& t : got)
            QVERIFY(t.startsWith("100000"));
    } else {
        QCOMPARE(got.join(' '), expected.join(' '));
    }
    // Each label is centred on its tick, two pixels left for the panel's offset, with 9 pixels
    // at least between neighbours.
    const QFontMetrics fm(QFont("Arial", 10));
    const long double tick = labels[1].text.toDouble() * (fakeMax != 0 ? (hi - lo) / fakeMax : 1);
    // (The tick value accumulates by steps, so allow it a pixel of rounding.)
    QVERIFY(qAbs(qRound(labels[1].pos.x()) -
                 (c.xToScreen(tick) - (fm.horizontalAdvance(labels[1].text) / 2 + 2))) <= 1);
    for (int i = 1; i < labels.size(); ++i)
        QVERIFY(labels[i].pos.x() - 8 > labels[i - 1].pos.x() + fm.horizontalAdvance(labels[i - 1].text));
    // The axis name, bold, 15 pixels above the labels.
    const QList<TextItem> name = textsOn(c, baseline - 15);
    QCOMPARE(name.size(), 1);
    QCOMPARE(name[0].text, QString("Time, sec"));
    QVERIFY(name[0].bold);
}

void TestZChart::xLabelGap()
{
    // Labels whose neighbours would stand 5 to 7 pixels apart: fewer than 9, so every other one drops.
    const QFontMetrics fm(QFont("Arial", 10));
    const int w = fm.horizontalAdvance("1000000.5");
    int plotX = 0;
    {
        Fixture probe;
        plotX = probe.chart.plotRect().x();
    }
    // right - left = plot w - 18 and plot x + plot w = W - 6; ten steps of w + 6 pixels.
    Fixture f(10 * (w + 6) + 18 + 6 + plotX, 300);
    f.chart.setXRange(1000000, 1000001);
    f.paint();
    const int baseline = f.chart.panelRect().y() + f.chart.panelRect().height() - 2 - 2 - 1;
    const QList<TextItem> labels = textsOn(f.chart, baseline);
    QVERIFY(labels.size() >= 3);
    for (int i = 1; i < labels.size(); ++i) {
        const int a = qRound((labels[i - 1].text.toDouble() - 1000000) * 10);
        const int b = qRound((labels[i].text.toDouble() - 1000000) * 10);
        QVERIFY2(b - a >= 2, qPrintable(labels[i - 1].text + " " + labels[i].text));
    }
}

void TestZChart::yLabels()
{
    Fixture f;
    ZChart& c = f.chart;
    c.setYRange(0, 0.03);
    c.setAxesName("x", "U, V");
    f.paint();
    const QFontMetrics fm(QFont("Arial", 10));
    const int labelRight = c.plotRect().x() - 2 - 2 - 2;
    // The label of the bottom tick would reach below the plot: it is left out.
    QVERIFY(textsOn(c, c.yToScreen(0) + 10 / 2 - 2).isEmpty());
    for (int i = 1; i <= 6; ++i) {
        const long double v = i * 0.005L;
        const QList<TextItem> at = textsOn(c, c.yToScreen(v) + 10 / 2 - 2);
        const QString text = QString::number(double(v), 'f', 3);
        bool found = false;
        for (const TextItem& t : at)
            if (t.text == text) {
                found = true;
                QCOMPARE(qRound(t.pos.x()) + fm.horizontalAdvance(text), labelRight);
            }
        QVERIFY2(found, qPrintable(text));
    }
    const QList<TextItem> name = textsOn(c, 10 + c.panelRect().y());
    QVERIFY(!name.isEmpty() && name[0].text == "U, V" && name[0].bold);
}

void TestZChart::titleAndStatusTexts()
{
    Fixture f;
    ZChart& c = f.chart;
    c.setTitle("<b>I</b> of line 3");
    c.setFirstText("first");
    c.setSecondText("mean <b>5</b> mA");
    f.paint();
    // The title, one character at a time, the marked word bold, centred without its markup.
    const QList<TextItem> title = textsOn(c, 2 + 10 + 2);
    QCOMPARE(joined(title), QString("I of line 3"));
    QVERIFY(title[0].bold);
    QVERIFY(!title[1].bold);
    const QFontMetrics fm(QFont("Arial", 10));
    const int zone = 3 * 16 - 6;
    QCOMPARE(qRound(title[0].pos.x()), 2 + (596 - fm.boundingRect("I of line 3").width() - zone) / 2);

    const int statusBaseline = 280 + 10 + 2;
    const QList<TextItem> status = textsOn(c, statusBaseline);
    QVERIFY(!status.isEmpty());
    QCOMPARE(status[0].text, QString("first"));
    QCOMPARE(qRound(status[0].pos.x()), 2 + 4);
    QCOMPARE(joined(status.mid(1)), QString("mean 5 mA"));
    QCOMPARE(qRound(status[1].pos.x()), 2 + 100 + 4);
    for (const TextItem& t : status.mid(1))
        QCOMPARE(t.bold, t.text == "5");

    // Too long for its panel: cut and marked with "~".
    c.setFirstText("a first text much wider than one hundred pixels");
    const QList<TextItem> cut = textsOn(c, statusBaseline);
    QVERIFY(cut[0].text.endsWith('~'));
    QVERIFY(fm.horizontalAdvance(cut[0].text) <= 100 - 7);
}

// Of sixteen lines four have points: the legend lists those four, beside the plot, not over the
// newest points.
void TestZChart::legendStandsBesideTheData()
{
    Fixture f(600, 300);
    ZChart& c = f.chart;
    FakeClockSync sync(100);
    std::vector<std::unique_ptr<TbCycleSeries>> lines;
    for (int i = 0; i < 16; ++i) {
        lines.emplace_back(new TbCycleSeries(&sync, QStringLiteral("I[%1]").arg(i + 1), TbCycleSeries::Circle,
                                             QColor(Qt::GlobalColor(i + 2))));
        c.addSeries(lines.back().get());
    }
    for (int i : {0, 3, 7, 12})
        sync.addToBuffer(lines[i]->getBufferIndex(), 5);
    QVERIFY(!lines[1]->hasPoints());
    QTest::mouseClick(c.legendCheckBox(), Qt::LeftButton);
    f.paint();
    const QRect box = c.legendRect();
    QVERIFY(!box.isNull());
    const QFontMetrics fm(QFont("Arial", 10));
    QCOMPARE(box.height() / (fm.height() + 2), 4);
    QVERIFY2(!box.intersects(c.plotRect()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(box.x())
                                                          .arg(box.y())
                                                          .arg(box.width())
                                                          .arg(box.height())));
    QVERIFY(c.panelRect().contains(box));
    // Without the legend the plot takes the panel again.
    const int wide = c.plotRect().width();
    QTest::mouseClick(c.legendCheckBox(), Qt::LeftButton);
    f.paint();
    QVERIFY(c.plotRect().width() > wide);
}

void TestZChart::legendLayout()
{
    const QFontMetrics fm(QFont("Arial", 10));
    const int line = fm.height() + 2;
    // Panel height = widget height - 42; five rows of (panel h - 60) / line.
    Fixture f(600, 102 + 5 * line + line / 2);
    ZChart& c = f.chart;
    std::vector<std::unique_ptr<ZSimpleSeries>> owned;
    ZSimpleSeries hidden("hidden", QColor(1, 2, 3));
    hidden.setVisible(false);
    ZSimpleSeries unnamed("", QColor(4, 5, 6));
    c.addSeries(nullptr);
    c.addSeries(&hidden);
    c.addSeries(&unnamed);
    int nameWidth = 0;
    for (int i = 0; i < 12; ++i) {
        owned.emplace_back(new ZSimpleSeries(QString("S%1").arg(i, 2, 10, QLatin1Char('0')),
                                             QColor(10 + 20 * i, 120, 250 - 10 * i)));
        owned.back()->clear();
        nameWidth = qMax(nameWidth, fm.horizontalAdvance(owned.back()->name()));
        c.addSeries(owned.back().get());
    }
    QTest::mouseClick(c.legendCheckBox(), Qt::LeftButton);
    QVERIFY(c.isLegendShown());
    const QImage img = f.paint();
    const int columnWidth = 7 + nameWidth + 4;
    const int boxX = c.panelRect().width() - (3 * columnWidth + 2) - 10;
    const int boxY = c.panelRect().y() + 30;
    auto markAt = [&](int r, int col) {
        return img.pixelColor(boxX + 2 + columnWidth * col + 3, boxY + 4 + line * r + 3);
    };
    // Column by column, five rows: S11 is row 1 of the third column, which holds two entries.
    QCOMPARE(markAt(0, 0), owned[0]->color());
    QCOMPARE(markAt(4, 0), owned[4]->color());
    QCOMPARE(markAt(0, 1), owned[5]->color());
    QCOMPARE(markAt(0, 2), owned[10]->color());
    QCOMPARE(markAt(1, 2), owned[11]->color());
    const QColor after = markAt(2, 2);
    for (const auto& s : owned)
        QVERIFY(after != s->color());
    QVERIFY(after != hidden.color() && after != unnamed.color());
}

void TestZChart::shortenedTitleToolTip()
{
    Fixture f;
    const QString full = QString("Line currents of the remote power board ").repeated(6);
    f.chart.setTitle(full);
    QVERIFY(!f.chart.isTitleShortened());
    f.paint();
    QVERIFY(f.chart.isTitleShortened());
    const QPoint inTitle(f.chart.titleRect().center());
    QHelpEvent tip(QEvent::ToolTip, inTitle, f.chart.mapToGlobal(inTitle));
    QApplication::sendEvent(&f.chart, &tip);
    QCOMPARE(QToolTip::text(), full);
    QToolTip::hideText();
    // Once shortened, the tool tip stays on for later, shorter titles.
    f.chart.setTitle("<b>I</b> short");
    f.paint();
    QVERIFY(f.chart.isTitleShortened());
    QApplication::sendEvent(&f.chart, &tip);
    QCOMPARE(QToolTip::text(), QString("<b>I</b> short"));
    QToolTip::hideText();
}

void TestZChart::checkBoxes()
{
    Fixture f;
    QTest::mouseClick(f.chart.autoscaleCheckBox(), Qt::LeftButton);
    QVERIFY(f.chart.isAutoscale());
    f.chart.setAutoscale(false);
    QVERIFY(!f.chart.autoscaleCheckBox()->isChecked());
    f.chart.showLegend(true);
    QVERIFY(f.chart.legendCheckBox()->isChecked());
    // Both sit under the title-bar buttons after a paint.
    QCOMPARE(f.chart.legendCheckBox()->pos(), QPoint(2 + 596 - 110, 2 + 16 + 2));
    QCOMPARE(f.chart.autoscaleCheckBox()->pos(), QPoint(2 + 596 - 110, 2 + 16 + 14));
}

void TestZChart::rubberBandZoomAndHistory()
{
    Fixture f;
    ZChart& c = f.chart;
    QCOMPARE(c.zoomHistory().size(), size_t(1));
    const QPoint p1 = f.plotPoint(100, 30);
    const QPoint p2 = f.plotPoint(300, 150);
    const long double x0 = c.xToReal(p1.x()), x1 = c.xToReal(p2.x());
    const long double yTop = c.yToReal(p1.y()), yBottom = c.yToReal(p2.y());
    QSignalSpy spy(&c, &ZChart::clickCoord);
    QSignalSpy spyX(&c, &ZChart::clickCoordX);
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, p1);
    QVERIFY(c.isRubberBandVisible());
    f.move(p2, Qt::LeftButton);
    QCOMPARE(c.rubberBandRect().normalized(), QRect(p1, p2));
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, p2);
    QVERIFY(!c.isRubberBandVisible());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), double(x0));
    QCOMPARE(spy.at(0).at(1).toDouble(), double(yTop));
    QCOMPARE(spyX.count(), 1);
    QCOMPARE(c.zoomHistory().size(), size_t(2));
    QCOMPARE(c.zoomIndex(), 1);
    QVERIFY(near(c.xMin(), x0) && near(c.xMax(), x1));
    QVERIFY(near(c.yMin(), yBottom) && near(c.yMax(), yTop));
    // The entry zoomed from keeps its view.
    QCOMPARE(double(c.zoomHistory()[0].xMax), 1.0);
    f.paint();
    QVERIFY(near(c.xMin(), x0));

    // A band dragged up and to the left gives the same kind of view.
    const long double bx0 = c.xToReal(f.plotPoint(50, 40).x()), bx1 = c.xToReal(f.plotPoint(250, 200).x());
    f.band(f.plotPoint(250, 200), f.plotPoint(50, 40));
    QCOMPARE(c.zoomHistory().size(), size_t(3));
    QVERIFY(near(c.xMin(), bx0) && near(c.xMax(), bx1));

    // Back twice to the first view; a third band from there replaces both later views.
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, f.backButton());
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, f.backButton());
    QCOMPARE(c.zoomIndex(), 0);
    QCOMPARE(double(c.xMin()), 0.0);
    QCOMPARE(double(c.xMax()), 1.0);
    f.band(f.plotPoint(10, 10), f.plotPoint(60, 60));
    QCOMPARE(c.zoomHistory().size(), size_t(2));
    QCOMPARE(c.zoomIndex(), 1);
}

void TestZChart::smallBandOnlyClicks()
{
    Fixture f;
    QSignalSpy spy(&f.chart, &ZChart::clickCoordY);
    f.band(f.plotPoint(100, 100), f.plotPoint(120, 160));
    f.band(f.plotPoint(100, 100), f.plotPoint(200, 80));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(f.chart.zoomHistory().size(), size_t(1));
    QCOMPARE(double(f.chart.xMax()), 1.0);
}

void TestZChart::historyButtonsAndKeys()
{
    Fixture f;
    ZChart& c = f.chart;
    f.band(f.plotPoint(100, 30), f.plotPoint(300, 150));
    const long double zoomedMin = c.xMin();
    // Forward on the newest view and back on the oldest do nothing.
    c.zoomIn();
    QCOMPARE(c.zoomIndex(), 1);
    QTest::keyClick(&c, Qt::Key_Minus);
    QCOMPARE(c.zoomIndex(), 0);
    QCOMPARE(double(c.xMin()), 0.0);
    c.zoomOut();
    QCOMPARE(c.zoomIndex(), 0);
    QTest::keyClick(&c, Qt::Key_Plus);
    QCOMPARE(c.zoomIndex(), 1);
    QVERIFY(near(c.xMin(), zoomedMin));
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, f.backButton());
    QCOMPARE(c.zoomIndex(), 0);
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, f.forwardButton());
    QCOMPARE(c.zoomIndex(), 1);
    // A shift right after stepping back rewrites the entry stepped to, not the one left.
    c.zoomOut();
    QTest::keyClick(&c, Qt::Key_Right);
    QVERIFY(near(c.zoomHistory()[0].xMin, 0.1L));
    QVERIFY(near(c.zoomHistory()[1].xMin, zoomedMin));
}

void TestZChart::keyShifts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("yMin");
    QTest::newRow("left") << int(Qt::Key_Left) << -1.0 << 0.0;
    QTest::newRow("right") << int(Qt::Key_Right) << 1.0 << 0.0;
    QTest::newRow("up") << int(Qt::Key_Up) << 0.0 << 2.0;
    QTest::newRow("down") << int(Qt::Key_Down) << 0.0 << -2.0;
    QTest::newRow("other key") << int(Qt::Key_A) << 0.0 << 0.0;
}

void TestZChart::keyShifts()
{
    QFETCH(int, key);
    QFETCH(double, xMin);
    QFETCH(double, yMin);
    Fixture f;
    f.chart.setXRange(0, 10);
    f.chart.setYRange(0, 20);
    QTest::keyClick(&f.chart, Qt::Key(key));
    QVERIFY(near(f.chart.xMin(), xMin));
    QVERIFY(near(f.chart.xMax(), xMin + 10));
    QVERIFY(near(f.chart.yMin(), yMin));
    QVERIFY(near(f.chart.yMax(), yMin + 20));
    // The shift lands in the current history entry, so the next paint keeps it.
    f.paint();
    QVERIFY(near(f.chart.xMin(), xMin));
    QVERIFY(near(f.chart.yMin(), yMin));
}

void TestZChart::wheel()
{
    Fixture f;
    const QPointF at = f.plotPoint(50, 50);
    QWheelEvent in(at, f.chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&f.chart, &in);
    QVERIFY(near(f.chart.xMin(), 0.1L) && near(f.chart.xMax(), 0.9L));
    QVERIFY(near(f.chart.yMin(), 0.1L) && near(f.chart.yMax(), 0.9L));
    QWheelEvent out(at, f.chart.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(&f.chart, &out);
    QVERIFY(near(f.chart.xMin(), 0.02L) && near(f.chart.xMax(), 0.98L));
    f.paint();
    QVERIFY(near(f.chart.yMax(), 0.98L));
}

void TestZChart::panningKeepsGrabbedPoint()
{
    Fixture f;
    ZChart& c = f.chart;
    c.setXRange(0, 100);
    c.setYRange(0, 50);
    c.setFirstText("unchanged");
    const QPoint grab = f.plotPoint(200, 100);
    const long double gx = c.xToReal(grab.x()), gy = c.yToReal(grab.y());
    QTest::mousePress(&c, Qt::RightButton, Qt::NoModifier, grab);
    const QPoint to = f.plotPoint(120, 160);
    f.move(f.plotPoint(150, 130), Qt::RightButton);
    f.move(to, Qt::RightButton);
    QVERIFY(near(c.xToReal(to.x()), gx, 1e-6L));
    QVERIFY(near(c.yToReal(to.y()), gy, 1e-6L));
    QVERIFY(near(c.xMax() - c.xMin(), 100, 1e-9L));
    QCOMPARE(c.firstText(), QString("unchanged"));
    QTest::mouseRelease(&c, Qt::RightButton, Qt::NoModifier, to);
    const long double panned = c.xMin();
    f.paint();
    QVERIFY(near(c.xMin(), panned));
    QCOMPARE(c.zoomHistory().size(), size_t(1));
}

void TestZChart::coordinateReadout_data()
{
    QTest::addColumn<double>("xMax");
    QTest::addColumn<int>("xDigits");
    QTest::addColumn<int>("yDigits");
    QTest::newRow("exponent -1") << 1.0 << 3 << 3;
    QTest::newRow("exponent 2") << 1000.0 << 2 << 3;
}

void TestZChart::coordinateReadout()
{
    QFETCH(double, xMax);
    QFETCH(int, xDigits);
    QFETCH(int, yDigits);
    Fixture f;
    f.chart.setXRange(0, xMax);
    const QPoint p = f.plotPoint(123, 77);
    f.move(p);
    const QString expected = QString("%1; ").arg(double(f.chart.xToReal(p.x())), 0, 'f', xDigits) +
                             QString("%1").arg(double(f.chart.yToReal(p.y())), 0, 'f', yDigits);
    QCOMPARE(f.chart.firstText(), expected);
    QCOMPARE(f.chart.cursor().shape(), Qt::CrossCursor);
    // During a band the text is its size instead.
    QTest::mousePress(&f.chart, Qt::LeftButton, Qt::NoModifier, p);
    const QPoint q = p + QPoint(40, 30);
    f.move(q, Qt::LeftButton);
    const QString size =
        QString("%1; ").arg(double(std::fabs(f.chart.xToReal(q.x()) - f.chart.xToReal(p.x()))), 0, 'f',
                            xDigits) +
        QString("%1").arg(double(std::fabs(f.chart.yToReal(q.y()) - f.chart.yToReal(p.y()))), 0, 'f',
                          yDigits);
    QCOMPARE(f.chart.firstText(), size);
    QTest::mouseRelease(&f.chart, Qt::LeftButton, Qt::NoModifier, q);
    f.move(QPoint(300, 8));
    QCOMPARE(f.chart.cursor().shape(), Qt::ArrowCursor);
}

void TestZChart::statusDivider()
{
    Fixture f;
    ZChart& c = f.chart;
    const QRect s = c.statusRect();
    const QPoint divider(s.x() + 100, s.y() + 5);
    f.move(divider);
    QCOMPARE(c.cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, divider);
    QVERIFY(!c.isRubberBandVisible());
    f.move(QPoint(s.x() + 250, s.y() + 5), Qt::LeftButton);
    QCOMPARE(c.firstPanelWidth(), 250);
    // Within 30 pixels of either end it stays where it was last moved.
    f.move(QPoint(s.x() + s.width() - 20, s.y() + 5), Qt::LeftButton);
    QCOMPARE(c.firstPanelWidth(), 250);
    f.move(QPoint(s.x() + 25, s.y() + 5), Qt::LeftButton);
    QCOMPARE(c.firstPanelWidth(), 250);
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, QPoint(s.x() + 25, s.y() + 5));
    f.move(QPoint(s.x() + 200, s.y() + 5));
    QCOMPARE(c.firstPanelWidth(), 250);
    QVERIFY(c.isStatusBarFirstBaffle(s.x() + 252, s.y()));
    QVERIFY(!c.isStatusBarFirstBaffle(s.x() + 253, s.y()));
}

void TestZChart::autoscaleFitsAllSeries()
{
    Fixture f;
    ZChart& c = f.chart;
    ZSimpleSeries a("a", Qt::red);
    a.clear();
    a.add(0, -2);
    a.add(4, 8);
    ZSimpleSeries b("b", Qt::blue);
    b.clear();
    b.add(10, 1);
    c.addSeries(&a);
    c.addSeries(&b);
    // Off: neither the button nor the call changes the view.
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, f.autoscaleButton());
    c.autoscale();
    QCOMPARE(double(c.xMax()), 1.0);
    c.setAutoscale(true);
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, f.autoscaleButton());
    QVERIFY(near(c.xMin(), -0.55L, 1e-12L) && near(c.xMax(), 10.55L, 1e-12L));
    QVERIFY(near(c.yMin(), -2.55L, 1e-12L) && near(c.yMax(), 8.55L, 1e-12L));
    f.paint();
    QVERIFY(near(c.xMax(), 10.55L, 1e-12L));
}

void TestZChart::autoscaleWindow_data()
{
    QTest::addColumn<int>("lastSecond");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::newRow("300 s of data") << 300 << 180.0 << 300.0;
    QTest::newRow("50 s of data") << 50 << 0.0 << 120.0;
    QTest::newRow("exactly 120 s") << 120 << 0.0 << 120.0;
}

void TestZChart::autoscaleWindow()
{
    QFETCH(int, lastSecond);
    QFETCH(double, x0);
    QFETCH(double, x1);
    Fixture f;
    ZSimpleSeries s("s", Qt::red);
    s.clear();
    for (int t = 0; t <= lastSecond; t += 5)
        s.add(t, t / 10.0L);
    f.chart.addSeries(&s);
    f.chart.autoscaleWindow(120.0);
    QCOMPARE(double(f.chart.xMax()), 1.0);
    f.chart.setAutoscale(true);
    f.chart.autoscaleWindow(120.0);
    QVERIFY(near(f.chart.xMin(), x0) && near(f.chart.xMax(), x1));
    // The y range fits the points inside the window only.
    const double maxY = qMin<double>(x1, lastSecond) / 10.0;
    const double minY = x0 / 10.0;
    const double m = 0.01 * (std::fabs(maxY) + std::fabs(minY));
    QVERIFY(near(f.chart.yMin(), minY - 0.0001 - m, 1e-12L));
    QVERIFY(near(f.chart.yMax(), maxY + 0.0001 + m, 1e-12L));
}

void TestZChart::autoscaleWindowFollowsCycleSeries()
{
    Fixture f;
    FakeClockSync sync(1000);
    TbCycleSeries s(&sync, "I[1]", TbCycleSeries::Circle, Qt::red);
    f.chart.addSeries(&s);
    f.chart.setAutoscale(true);
    for (int t = 0; t <= 300; ++t) {
        sync.nowMs = t * 1000 + 400;
        sync.addToBuffer(s.getBufferIndex(), 50 + (t % 7));
    }
    // Cyclic series learn their extremes by drawing: before the first paint nothing happens.
    f.chart.autoscaleWindow(120.0);
    QCOMPARE(double(f.chart.xMax()), 1.0);
    f.paint();
    f.chart.autoscaleWindow(120.0);
    QVERIFY(near(f.chart.xMin(), 180) && near(f.chart.xMax(), 300));
    // Values 50..56 inside the window: margin 0.01 x (56 + 50) plus 0.0001.
    QVERIFY(near(f.chart.yMin(), 50 - 0.0001 - 1.06, 1e-9L));
    QVERIFY(near(f.chart.yMax(), 56 + 0.0001 + 1.06, 1e-9L));
    const QImage img = f.paint();
    QVERIFY(
        hasColourAround(img, f.chart.xToScreen(300) - 2, f.chart.yToScreen(50 + 300 % 7), QColor(Qt::red)));
}

QTEST_MAIN(TestZChart)
#include "tst_zchart.moc"
