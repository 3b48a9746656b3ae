#include "fixtextlength.h"
#include "tdump.h"
#include "z4frames.h"
#include "zframes.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace
{

// A widget whose paint event draws one ZFrames status bar over black.
class ZFramesProbe : public QWidget
{
public:
    int separator = 120;

protected:
    void paintEvent(QPaintEvent*) override
    {
        {
            QPainter p(this);
            p.fillRect(rect(), Qt::black);
        }
        kit::ZFrames frames(this);
        frames.drawStatusBarFrame(10, 5, 200, 20, &separator);
    }
};

class CountingDump : public kit::TDump
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        kit::TDump::paintEvent(e);
    }
};

QString emptyRow(const QString& address)
{
    QStringList parts{address};
    for (int j = 0; j < 16; ++j) {
        if (j == 8)
            parts << QStringLiteral("|");
        parts << QStringLiteral("----");
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class tst_FramePainters : public QObject
{
    Q_OBJECT

private:
    QWidget m_owner; // supplies the Z4Frames palette
    QColor m_window{10, 10, 10};
    QColor m_light{250, 250, 0};
    QColor m_shadow{0, 0, 250};

private slots:
    void initTestCase()
    {
        QPalette pal = m_owner.palette();
        pal.setColor(QPalette::Active, QPalette::Window, m_window);
        pal.setColor(QPalette::Active, QPalette::Light, m_light);
        pal.setColor(QPalette::Active, QPalette::Shadow, m_shadow);
        m_owner.setPalette(pal);
    }

    void statusBarSections()
    {
        kit::Z4Frames frames(&m_owner);
        QImage split(200, 20, QImage::Format_RGB32);
        split.fill(Qt::white);
        QImage whole = split;
        int separators[2] = {40, 90};
        {
            QPainter p(&split);
            frames.drawStatusBarFrame(p, 0, 0, 200, 20, separators, 2);
        }
        {
            QPainter p(&whole);
            frames.drawStatusBarFrame(p, 0, 0, 200, 20, nullptr, 0);
        }
        // Section ends at 39 and 89, the next starts at 40 and 90.
        for (int x : {39, 40, 89, 90})
            QCOMPARE(QColor(split.pixel(x, 5)), m_window);
        QCOMPARE(QColor(split.pixel(41, 5)), m_shadow); // left edge one pixel in
        QCOMPARE(QColor(split.pixel(38, 5)), m_light);  // right edge one pixel in
        QCOMPARE(QColor(split.pixel(199, 5)), m_window);
        // One section over the whole rectangle.
        QCOMPARE(QColor(whole.pixel(40, 1)), m_shadow);
        QCOMPARE(QColor(whole.pixel(40, 5)), QColor(Qt::white));
        QCOMPARE(QColor(whole.pixel(0, 5)), m_window);
        QCOMPARE(QColor(whole.pixel(198, 5)), m_light);

        // No list with a count: nothing drawn.
        QImage none(50, 20, QImage::Format_RGB32);
        none.fill(Qt::white);
        {
            QPainter p(&none);
            frames.drawStatusBarFrame(p, 0, 0, 50, 20, nullptr, 1);
        }
        QCOMPARE(QColor(none.pixel(0, 0)), QColor(Qt::white));
    }

    void bevelsKeepThePen()
    {
        kit::Z4Frames frames(&m_owner);
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        const QPen pen(QColor(1, 2, 3), 3, Qt::DashLine);
        p.setPen(pen);
        frames.drawRaisedNoneFrame(p, 0, 0, 20, 20);
        QCOMPARE(p.pen(), pen);
        frames.drawRaisedLoweredFrame(p, QRect(20, 20, 20, 20));
        QCOMPARE(p.pen(), pen);
        int sep = 10;
        frames.drawStatusBarFrame(p, 0, 20, 20, 20, &sep, 1);
        QCOMPARE(p.pen(), pen);
        p.end();
        // Raised: outer ring window, bottom/right in shadow, top/left in light.
        QCOMPARE(QColor(img.pixel(0, 0)), m_window);
        QCOMPARE(QColor(img.pixel(18, 10)), m_shadow);
        QCOMPARE(QColor(img.pixel(1, 10)), m_light);
        // Raised-lowered: light ring, then the inner shadow at x + 2.
        QCOMPARE(QColor(img.pixel(20, 30)), m_window);
        QCOMPARE(QColor(img.pixel(21, 30)), m_light);
        QCOMPARE(QColor(img.pixel(22, 30)), m_shadow);
    }

    void zframesSeparator()
    {
        ZFramesProbe probe;
        probe.resize(240, 40);
        QImage img(probe.size(), QImage::Format_RGB32);
        probe.render(&img);
        const QColor grey(160, 160, 164);
        const QColor white(255, 255, 255);
        QCOMPARE(QColor(img.pixel(130, 12)), grey);
        QCOMPARE(QColor(img.pixel(129, 12)), white);
        QCOMPARE(QColor(img.pixel(131, 12)), grey);
        QCOMPARE(QColor(img.pixel(132, 12)), QColor(Qt::black));
        QCOMPARE(QColor(img.pixel(10, 12)), grey); // outline
    }

    void fitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("chars"); // width in character cells; -1: less than "~"
        QTest::addColumn<QString>("expected");
        QTest::newRow("cut to three") << "abcdef" << 3 << "ab~";
        QTest::newRow("nothing fits") << "abcdef" << -1 << "~";
        QTest::newRow("fits") << "abcdef" << 6 << "abcdef";
        QTest::newRow("wide") << "abcdef" << 60 << "abcdef";
        QTest::newRow("one char") << "a" << -1 << "a";
    }

    void fitText()
    {
        QFETCH(QString, text);
        QFETCH(int, chars);
        QFETCH(QString, expected);
        QImage img(10, 10, QImage::Format_RGB32);
        QPainter p(&img);
        // A real monospace font: the platform's "fixed" font need not be fixed-pitch (offscreen).
        QFont fixed(QStringLiteral("DejaVu Sans Mono"));
        fixed.setStyleHint(QFont::Monospace);
        fixed.setPixelSize(12);
        fixed.setHintingPreference(QFont::PreferFullHinting);
        p.setFont(fixed);
        QVERIFY2(QFontInfo(p.font()).family().startsWith(QStringLiteral("DejaVu Sans Mono")),
                 qPrintable(QFontInfo(p.font()).family()));
        const QFontMetrics fm = p.fontMetrics();
        QCOMPARE(fm.horizontalAdvance(QStringLiteral("abcdef")), 6 * fm.horizontalAdvance(QLatin1Char('~')));
        const int cell = fm.horizontalAdvance(QLatin1Char('~'));
        const int width = chars < 0 ? cell - 1 : chars * cell;
        QString result = QStringLiteral("junk");
        kit::fixTextLength(p, width, text, result);
        QCOMPARE(result, expected);
    }

    void freshDump()
    {
        kit::TDump dump;
        QCOMPARE(dump.minimumSize(), QSize(630, 320));
        QCOMPARE(dump.rowText(0), emptyRow(QStringLiteral("0x0000:")));
        QCOMPARE(dump.rowText(1), emptyRow(QStringLiteral("0x0010:")));
        QCOMPARE(dump.rowText(15), emptyRow(QStringLiteral("0x00f0:")));
    }

    void dumpValues()
    {
        CountingDump dump;
        dump.resize(640, 330);
        dump.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dump));
        QImage before(dump.size(), QImage::Format_RGB32);
        dump.render(&before);
        const int paints = dump.paints;
        dump.printValue(37, 26);
        QVERIFY(dump.paints > paints); // repainted at once, not later
        dump.printValue(44, 65535);
        dump.printValue(300, 1); // beyond the dump: ignored
        const QStringList row = dump.rowText(2).split(QLatin1Char(' '));
        QCOMPARE(row.at(0), QStringLiteral("0x0020:"));
        QCOMPARE(row.at(1 + 5), QStringLiteral("001a"));
        QCOMPARE(row.at(9), QStringLiteral("|"));
        QCOMPARE(row.at(10 + 4), QStringLiteral("ffff"));
        QCOMPARE(row.count(QStringLiteral("----")), 14);
        QImage after(dump.size(), QImage::Format_RGB32);
        dump.render(&after);
        QVERIFY(before != after);

        dump.tdumpInit();
        QVERIFY(!dump.isFilled(37));
        QCOMPARE(dump.valueAt(37), ushort(26));
        QCOMPARE(dump.rowText(2), emptyRow(QStringLiteral("0x0020:")));
    }
};

QTEST_MAIN(tst_FramePainters)
#include "tst_framepainters.moc"
