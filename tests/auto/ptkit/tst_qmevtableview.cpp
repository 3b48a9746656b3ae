#include "celltablefixture.h"

#include <QSignalSpy>
#include <QtTest>

class TstQmevTableView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cursorRules_data();
    void cursorRules();
    void buttonLeftWhilePressedGoesBackUp();
    void leavingTheTableClearsHover();
    void movingOffASwitchClearsHover();
    void linkActivation();
    void clearModelDataForgetsTheCell();
};

void TstQmevTableView::initTestCase()
{
    installRecordingStyle();
}

void TstQmevTableView::cursorRules_data()
{
    QTest::addColumn<QPoint>("from"); // (column, row)
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("cursor"); // -1: unchanged
    const QPoint deviceName(1, 0), paramName(1, 1), readonlyName(1, 2);
    const QPoint write(6, 1), noWrite(6, 0), readButton(5, 1), enable(0, 0), autoRead(2, 1);
    QTest::newRow("into a write cell") << readButton << write << int(Qt::IBeamCursor);
    QTest::newRow("write cell without control to one with") << noWrite << write << int(Qt::IBeamCursor);
    QTest::newRow("out of the write column") << write << readButton << int(Qt::ArrowCursor);
    QTest::newRow("write cell with control to one without") << write << noWrite << int(Qt::ArrowCursor);
    QTest::newRow("into a write cell without control") << readButton << noWrite << -1;
    QTest::newRow("into a parameter name") << enable << paramName << int(Qt::PointingHandCursor);
    QTest::newRow("device name to parameter name") << deviceName << paramName << int(Qt::PointingHandCursor);
    QTest::newRow("parameter name to parameter name") << paramName << readonlyName << -1;
    QTest::newRow("out of the name column") << paramName << autoRead << int(Qt::ArrowCursor);
    QTest::newRow("parameter name to device name") << paramName << deviceName << int(Qt::ArrowCursor);
    QTest::newRow("into a device name") << enable << deviceName << -1;
    QTest::newRow("between other cells") << enable << readButton << -1;
}

void TstQmevTableView::cursorRules()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, cursor);
    CellTable t;
    QVERIFY(t.show());
    QTest::mouseMove(t.viewport(), t.center(from.y(), from.x()));
    t.view.setCursor(Qt::CrossCursor);
    QTest::mouseMove(t.viewport(), t.center(to.y(), to.x()));
    QCOMPARE(int(t.view.cursor().shape()), cursor < 0 ? int(Qt::CrossCursor) : cursor);
}

void TstQmevTableView::buttonLeftWhilePressedGoesBackUp()
{
    CellTable t;
    QVERIFY(t.show());
    QSignalSpy readClicks(t.readButton, &QmevButtonDelegate::signalButtonClicked);
    QSignalSpy writeClicks(t.writeButton, &QmevButtonDelegate::signalButtonClicked);

    QTest::mouseMove(t.viewport(), t.center(1, 5));
    QTest::mousePress(t.viewport(), Qt::LeftButton, {}, t.center(1, 5));
    QCOMPARE(t.state(1, 5).state(), QStyle::State_Enabled | QStyle::State_Sunken);
    QTest::mouseMove(t.viewport(), t.center(1, 7));
    QCOMPARE(t.state(1, 5).state(), QStyle::State_Enabled | QStyle::State_Raised);
    QVERIFY(t.hover(1, 5).isEmpty());
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.center(1, 7));
    QCOMPARE(readClicks.size(), 0);
    QCOMPARE(writeClicks.size(), 0);
    QCOMPARE(t.state(1, 7).state(), QStyle::State_Enabled | QStyle::State_Raised);
}

void TstQmevTableView::leavingTheTableClearsHover()
{
    CellTable t;
    QVERIFY(t.show());
    QTest::mouseMove(t.viewport(), t.center(1, 7));
    QTest::mousePress(t.viewport(), Qt::LeftButton, {}, t.center(1, 7));
    QVERIFY(t.hover(1, 7).testFlag(QStyle::State_MouseOver));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(t.viewport(), &leave);
    QVERIFY(t.hover(1, 7).isEmpty());
    // Leaving does not release a held button.
    QCOMPARE(t.state(1, 7).state(), QStyle::State_Enabled | QStyle::State_Sunken);
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.center(1, 7));
}

void TstQmevTableView::movingOffASwitchClearsHover()
{
    CellTable t;
    QVERIFY(t.show());
    QTest::mouseMove(t.viewport(), t.center(0, 0));
    QVERIFY(t.hover(0, 0).testFlag(QStyle::State_MouseOver));
    QTest::mouseMove(t.viewport(), t.center(0, 1));
    QVERIFY(t.hover(0, 0).isEmpty());
    QTest::mouseMove(t.viewport(), t.center(1, 2));
    QVERIFY(t.hover(1, 2).testFlag(QStyle::State_MouseOver));
    QTest::mouseMove(t.viewport(), t.center(2, 2));
    QVERIFY(t.hover(1, 2).isEmpty());
}

void TstQmevTableView::linkActivation()
{
    CellTable t;
    QVERIFY(t.show());
    QSignalSpy links(&t.view, &QmevTableView::signalLinkActivated);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(1, 1));
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first().first().toModelIndex(), t.at(1, 1));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(0, 1)); // device heading
    QTest::mouseClick(t.viewport(), Qt::RightButton, {}, t.center(1, 1));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(1, 4));
    QCOMPARE(links.size(), 1);
}

void TstQmevTableView::clearModelDataForgetsTheCell()
{
    CellTable t;
    QVERIFY(t.show());
    QTest::mouseMove(t.viewport(), t.center(1, 5));
    QTest::mousePress(t.viewport(), Qt::LeftButton, {}, t.center(1, 5));
    t.view.clearModelData();
    QTest::mouseMove(t.viewport(), t.center(1, 7));
    // The forgotten cell is no longer reset by moves.
    QCOMPARE(t.state(1, 5).state(), QStyle::State_Enabled | QStyle::State_Sunken);
    QVERIFY(t.hover(1, 5).testFlag(QStyle::State_MouseOver));
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.center(1, 7));
}

QTEST_MAIN(TstQmevTableView)
#include "tst_qmevtableview.moc"
