#include "bitbox64.h"
#include "bitframe.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QtTest>

namespace
{

QImage renderOf(QWidget& w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    w.render(&img);
    return img;
}

QColor pixel(const QImage& img, const QPoint& p)
{
    return QColor(img.pixel(p));
}

// The open context menu of the box, or null.
QMenu* openMenu(QWidget& box)
{
    const QList<QMenu*> menus = box.findChildren<QMenu*>();
    for (QMenu* m : menus) {
        if (m->isVisible())
            return m;
    }
    return nullptr;
}

QAction* menuEntry(QMenu* menu, const QString& text)
{
    if (!menu)
        return nullptr;
    const QList<QAction*> actions = menu->actions();
    for (QAction* a : actions) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

void closeMenus(QWidget& box)
{
    const QList<QMenu*> menus = box.findChildren<QMenu*>();
    for (QMenu* m : menus)
        m->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_BitBox64 : public QObject
{
    Q_OBJECT

private:
    // A shown box, laid out by its resize.
    static void place(QWidget& w, int width = 420, int height = 110)
    {
        w.resize(qMax(width, w.minimumWidth()), qMax(height, w.minimumHeight()));
        w.show();
    }

    static void clickCell(kit::BitBox64& box, int index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&box, button, Qt::NoModifier, box.cellRect(index).center());
    }

private slots:
    void initTestCase() { qRegisterMetaType<ulong>("ulong"); }

    void construction()
    {
        kit::BitBox64 box(QStringLiteral("DSL"), 1, 16, true);
        QCOMPARE(box.cellCount(), 16);
        QCOMPARE(box.cellName(0), QStringLiteral("1"));
        QCOMPARE(box.cellName(15), QStringLiteral("16"));
        QCOMPARE(box.getMap(), 0ul);
        QCOMPARE(box.lampState(), kit::BitBox64::LampPale);
        QCOMPARE(box.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(box.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(box.contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(box.titleHeight() >= 12);
        QCOMPARE(box.lampRect().width(), box.titleHeight() - 2);
        QVERIFY(box.minimumWidth() > 16 * 2);

        kit::BitBox64 big(QStringLiteral("x"), 5, 8, true);
        QCOMPARE(big.cellCount(), 32);
        box.setCellName(31, QStringLiteral("last"));
        box.setCellName(32, QStringLiteral("ignored"));
        QCOMPARE(box.cellName(31), QStringLiteral("last"));
    }

    void setValueEmitsNothing()
    {
        kit::BitBox64 box(QStringLiteral("DSL"), 1, 16, true);
        place(box);
        QSignalSpy spy(&box, &kit::BitBox64::changeGroup);
        box.setValue(0x0005);
        QCOMPARE(box.getMap(), 0x5ul);
        QCOMPARE(spy.count(), 0);
    }

    void clickToggles()
    {
        kit::BitBox64 box(QStringLiteral("DSL"), 1, 16, true);
        place(box);
        QSignalSpy spy(&box, &kit::BitBox64::changeGroup);
        clickCell(box, 4);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ulong>(), 0x10ul);
        QCOMPARE(spy.at(0).at(1).toInt(), 16);
        QCOMPARE(box.pendingMask(), 0x10ul);
        clickCell(box, 4);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<ulong>(), 0ul);
        QCOMPARE(box.pendingMask(), 0ul);

        clickCell(box, 2, Qt::RightButton);
        QCOMPARE(spy.count(), 2);
        clickCell(box, 1);
        box.offWaiting();
        QCOMPARE(box.pendingMask(), 0ul);
        QCOMPARE(box.getMap(), 0x2ul);
    }

    void radioGroup()
    {
        kit::BitBox64 box(QStringLiteral("Line"), 1, 16, true);
        place(box);
        box.setValue(0xff);
        box.setRadioGroupMode(true);
        QCOMPARE(box.getMap(), 0ul);
        QSignalSpy spy(&box, &kit::BitBox64::changeGroup);
        clickCell(box, 2);
        QCOMPARE(box.getMap(), 0x4ul);
        clickCell(box, 6);
        QCOMPARE(box.getMap(), 0x40ul);
        clickCell(box, 6);
        QCOMPARE(box.getMap(), 0ul);
        QCOMPARE(spy.count(), 3);
    }

    void inactiveOrCheckedIgnoresClicks()
    {
        kit::BitBox64 box(QStringLiteral("DSL"), 1, 16, false);
        place(box);
        QSignalSpy spy(&box, &kit::BitBox64::changeGroup);
        clickCell(box, 3);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(box.getMap(), 0ul);

        box.setActived(true);
        box.slotViewContextMenu(box.cellRect(3).center());
        QMenu* menu = openMenu(box);
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("меню"));
        QAction* check = menuEntry(menu, QStringLiteral("проверить состояние"));
        QVERIFY(check && check->isCheckable() && !check->isChecked());
        check->trigger();
        QCOMPARE(box.checkMap(), 0x8ul);
        closeMenus(box);

        clickCell(box, 3);
        QCOMPARE(spy.count(), 0);
        clickCell(box, 2);
        QCOMPARE(spy.count(), 1);

        box.slotViewContextMenu(box.cellRect(3).center());
        check = menuEntry(openMenu(box), QStringLiteral("проверить состояние"));
        QVERIFY(check && check->isChecked());
        check->trigger();
        QCOMPARE(box.checkMap(), 0ul);
        closeMenus(box);

        box.slotViewContextMenu(box.cellRect(5).center());
        menuEntry(openMenu(box), QStringLiteral("проверить состояние"))->trigger();
        closeMenus(box);
        box.slotViewContextMenu(box.cellRect(0).center());
        menuEntry(openMenu(box), QStringLiteral("очистить все"))->trigger();
        QCOMPARE(box.checkMap(), 0ul);
        closeMenus(box);
    }

    void selectAll_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("16 cells") << 16;
        QTest::newRow("1 cell") << 1;
    }

    void selectAll()
    {
        QFETCH(int, columns);
        kit::BitBox64 box(QStringLiteral("All"), 1, columns, true);
        place(box);
        QSignalSpy spy(&box, &kit::BitBox64::changeGroup);
        box.slotViewContextMenu(QPoint(1, 1));
        QAction* all = menuEntry(openMenu(box), QStringLiteral("выбрать все"));
        QVERIFY(all);
        all->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ulong>(), 0xfffful);
        QCOMPARE(spy.at(0).at(1).toInt(), columns);
        closeMenus(box);
        box.slotViewContextMenu(QPoint(1, 1));
        menuEntry(openMenu(box), QStringLiteral("снять выбор со всех"))->trigger();
        QCOMPARE(box.getMap(), 0ul);
        QCOMPARE(spy.count(), 2);
        closeMenus(box);
    }

    void selectMenuOffered()
    {
        kit::BitBox64 box(QStringLiteral("DSL"), 1, 16, true);
        place(box);
        box.setRadioGroupMode(true);
        box.slotViewContextMenu(QPoint(1, 1));
        QVERIFY(!openMenu(box));
        box.slotViewContextMenu(box.cellRect(1).center());
        QVERIFY(menuEntry(openMenu(box), QStringLiteral("проверить состояние")));
        closeMenus(box);

        box.setRadioGroupMode(false);
        box.setActived(false);
        box.slotViewContextMenu(QPoint(1, 1));
        QVERIFY(!openMenu(box));
        box.slotViewContextMenu(box.cellRect(1).center());
        QVERIFY(menuEntry(openMenu(box), QStringLiteral("очистить все")));
        closeMenus(box);
    }

    void hitTest()
    {
        kit::BitBox64 box(QStringLiteral("Grid"), 5, 8, true);
        place(box, 420, 260);
        QCOMPARE(box.cellCount(), 32);
        for (int i : {0, 7, 8, 31})
            QCOMPARE(box.convertPosToIndex(box.cellRect(i).center()), i);
        // The fifth row lies beyond the 32 cells.
        QCOMPARE(box.convertPosToIndex(box.cellRect(32).center()), -1);
        const QRect c0 = box.cellRect(0);
        QCOMPARE(box.convertPosToIndex(QPoint(c0.right(), c0.center().y())), 0);
        QCOMPARE(box.convertPosToIndex(QPoint(c0.right() + 1, c0.center().y())), -1);
        QCOMPARE(box.convertPosToIndex(QPoint(c0.right() + 2, c0.center().y())), -1);
        QCOMPARE(box.convertPosToIndex(QPoint(c0.right() + 3, c0.center().y())), 1);
        QCOMPARE(box.convertPosToIndex(QPoint(c0.center().x(), c0.bottom() + 1)), -1);
        QCOMPARE(box.convertPosToIndex(QPoint(1, 1)), -1);
    }

    void restrictSize()
    {
        kit::BitBox64 box(QStringLiteral("x"), 2, 8, true);
        QCOMPARE(box.restrictSize(12), 12);
        QCOMPARE(box.restrictSize(5), 16);
        QCOMPARE(box.restrictSize(40), 16);
        kit::BitFrame frame(QStringLiteral("x"), 2, 8, true);
        QCOMPARE(frame.restrictSize(9), 9);
        QCOMPARE(frame.restrictSize(8), 16);
    }

    void barSwapsAfterFullSweep()
    {
        kit::BitBox64 box(QStringLiteral("Bar"), 1, 4, true);
        place(box, 100, 80);
        const int length = box.barLength();
        QCOMPARE(length, box.width() - 4);
        QCOMPARE(box.barIndex(), 0);
        for (int i = 0; i < length - 1; ++i)
            box.setValue(1);
        QCOMPARE(box.barCounter(), length - 1);
        QCOMPARE(box.barIndex(), 0);
        box.touchIndex(false);
        QCOMPARE(box.barCounter(), 0);
        QCOMPARE(box.barIndex(), 1);
    }

    void paintsCellsAndLamp()
    {
        kit::BitBox64 box(QStringLiteral("Paint"), 1, 4, true);
        place(box, 240, 90);
        box.setValue(0x1);
        QImage img = renderOf(box);
        const QPoint lamp = box.lampRect().center();
        QCOMPARE(pixel(img, lamp), QColor(255, 225, 255));
        const QPoint inSet = box.cellRect(0).topLeft() + QPoint(4, 4);
        const QPoint inClear = box.cellRect(1).topLeft() + QPoint(4, 4);
        QCOMPARE(pixel(img, inSet), QColor(0, 196, 0));
        QCOMPARE(pixel(img, inClear), box.palette().color(QPalette::Active, QPalette::Button));

        box.setLampState(kit::BitBox64::LampRed, false);
        box.setBitColor(QColor(10, 20, 30));
        img = renderOf(box);
        QCOMPARE(pixel(img, lamp), QColor(200, 0, 0));
        QCOMPARE(pixel(img, inSet), QColor(10, 20, 30));
        box.setLampState(9);
        QCOMPARE(box.lampState(), kit::BitBox64::LampRed);
    }

    void frameLampColours_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("green") << 0 << QColor(0, 200, 0);
        QTest::newRow("pale") << 1 << QColor(255, 225, 255);
        QTest::newRow("yellow") << 2 << QColor(220, 200, 0);
        QTest::newRow("red") << 3 << QColor(200, 0, 0);
    }

    void frameLampColours()
    {
        QFETCH(int, state);
        QFETCH(QColor, colour);
        kit::BitFrame frame(QStringLiteral("Counters"), 2, 4, true);
        QCOMPARE(frame.lampState(), kit::BitFrame::LampPale);
        place(frame, 200, 100);
        frame.setLampState(state);
        QCOMPARE(int(frame.lampState()), state);
        const QImage img = renderOf(frame);
        QCOMPARE(pixel(img, frame.lampRect().center()), colour);
        QVERIFY(frame.lampRect().width() >= 10);
        QCOMPARE(frame.lampRect().right(), frame.width() - 5);
    }

    void frameTitleBand()
    {
        kit::BitFrame on(QStringLiteral("On"), 1, 4, true);
        kit::BitFrame off(QStringLiteral("Off"), 1, 4, false);
        place(on, 200, 80);
        place(off, 200, 80);
        const QPoint band(8, 4);
        QCOMPARE(pixel(renderOf(on), band), on.palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(pixel(renderOf(off), band), off.palette().color(QPalette::Active, QPalette::Button));
        // Outer border in the highlight colour; the body is left to children (window colour).
        const QImage img = renderOf(off);
        QCOMPARE(pixel(img, QPoint(0, 40)), off.palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(pixel(img, QPoint(100, 60)), off.palette().color(QPalette::Active, QPalette::Window));
        off.setLampState(kit::BitFrame::LampRed, false);
        off.setLampState(-1);
        QCOMPARE(off.lampState(), kit::BitFrame::LampRed);
    }
};

QTEST_MAIN(tst_BitBox64)
#include "tst_bitbox64.moc"
