#include "celltablefixture.h"

#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(QStyle::State)

class TstCellDelegates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void emptyStateDrawsNothing_data();
    void emptyStateDrawsNothing();
    void buttonDrawsCellState_data();
    void buttonDrawsCellState();
    void checkIndicatorDrawsCentredIndicator();
    void clockBands_data();
    void clockBands();
    void labelHeadingAndLink();
    void lineEditCell();

    void buttonClick();
    void buttonIgnoresOtherInput();
    void buttonHoverMark();
    void checkToggle();
    void checkIgnoresOtherInput();
    void writeEditorFollowsKeystrokes();
    void writeEditorClosesOnFocusOut();
    void noWriteEditorWithoutState_data();
    void noWriteEditorWithoutState();

private:
    QImage paintCell(QAbstractItemDelegate* delegate, const QModelIndex& index, QSize size);

    RecordingStyle* m_style = nullptr;
};

void TstCellDelegates::initTestCase()
{
    m_style = installRecordingStyle();
}

void TstCellDelegates::init()
{
    m_style->calls.clear();
}

QImage TstCellDelegates::paintCell(QAbstractItemDelegate* delegate, const QModelIndex& index, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem opt;
    opt.initFrom(qobject_cast<QWidget*>(delegate->parent()));
    opt.rect = QRect(QPoint(0, 0), size);
    opt.widget = qobject_cast<QWidget*>(delegate->parent());
    delegate->paint(&painter, opt, index);
    painter.end();
    return image;
}

void TstCellDelegates::emptyStateDrawsNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("check") << 0;
    QTest::newRow("clock") << 3;
    QTest::newRow("read value") << 4;
    QTest::newRow("button") << 5;
    QTest::newRow("write value") << 6;
}

void TstCellDelegates::emptyStateDrawsNothing()
{
    QFETCH(int, column);
    CellTable t;
    // Text and hover alone must not bring a control into a cell without state.
    t.set(2, column, QVariant(), Qt::UserRole);
    t.set(2, column, QTime(12, 0, 0), Qt::EditRole);
    t.set(2, column, StateData(QStyle::State_MouseOver).toVariant(), Qt::UserRole + 1);
    QImage blank(QSize(98, 24), QImage::Format_ARGB32);
    blank.fill(Qt::white);
    const QImage painted = paintCell(t.view.itemDelegateForColumn(column), t.at(2, column), QSize(98, 24));
    QCOMPARE(painted, blank);
    QVERIFY(m_style->calls.isEmpty());

    // The same cell with a state does draw.
    t.setState(2, column, StateData(QStyle::State_Enabled | QStyle::State_Raised));
    QVERIFY(paintCell(t.view.itemDelegateForColumn(column), t.at(2, column), QSize(98, 24)) != blank);
}

void TstCellDelegates::buttonDrawsCellState_data()
{
    QTest::addColumn<QStyle::State>("cell");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<QStyle::State>("drawn");
    const QStyle::State raised = QStyle::State_Enabled | QStyle::State_Raised;
    const QStyle::State sunken = QStyle::State_Enabled | QStyle::State_Sunken;
    QTest::newRow("raised") << raised << false << raised;
    QTest::newRow("raised, hovered") << raised << true << (raised | QStyle::State_MouseOver);
    QTest::newRow("sunken, hovered") << sunken << true << (sunken | QStyle::State_MouseOver);
    QTest::newRow("stale mouse-over in the state") << (raised | QStyle::State_MouseOver) << false << raised;
}

void TstCellDelegates::buttonDrawsCellState()
{
    QFETCH(QStyle::State, cell);
    QFETCH(bool, hover);
    QFETCH(QStyle::State, drawn);
    CellTable t;
    t.setState(1, 5, cell);
    if (hover)
        t.set(1, 5, StateData(QStyle::State_MouseOver).toVariant(), Qt::UserRole + 1);
    paintCell(t.readButton, t.at(1, 5), QSize(80, 25));
    const QList<StyleCall> calls = m_style->callsOf(QStringLiteral("button"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().state, drawn);
    QCOMPARE(calls.first().text, QStringLiteral("Read"));
    QCOMPARE(calls.first().rect, QRect(0, 0, 80, 25));
    // The hover merge is for drawing only.
    QCOMPARE(t.state(1, 5).state(), cell);
}

void TstCellDelegates::checkIndicatorDrawsCentredIndicator()
{
    CellTable t;
    const QSize cell(80, 25);
    paintCell(t.checks, t.at(0, 0), cell);
    QList<StyleCall> calls = m_style->callsOf(QStringLiteral("check"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().state, QStyle::State_Enabled | QStyle::State_Off);
    QCOMPARE(calls.first().rect.center(), QRect(QPoint(0, 0), cell).center());
    QStyleOptionButton plain;
    QCOMPARE(
        calls.first().rect.size(),
        QApplication::style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &plain, nullptr).size());

    const QImage off = paintCell(t.checks, t.at(0, 0), cell);
    t.setState(0, 0, StateData(QStyle::State_Enabled | QStyle::State_On));
    QVERIFY(paintCell(t.checks, t.at(0, 0), cell) != off);
}

void TstCellDelegates::clockBands_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("hoursWidth");
    QTest::addColumn<int>("minutesWidth");
    QTest::addColumn<int>("secondsWidth");
    QTest::newRow("12:30:45") << QTime(12, 30, 45) << QSize(98, 24) << 48 << 48 << 72;
    QTest::newRow("0:00:30") << QTime(0, 0, 30) << QSize(98, 24) << 0 << 0 << 48;
    QTest::newRow("0:00:00") << QTime(0, 0, 0) << QSize(98, 24) << 0 << 0 << 0;
    QTest::newRow("23:59:59, narrow") << QTime(23, 59, 59) << QSize(32, 25) << 28 << 29 << 29;
}

void TstCellDelegates::clockBands()
{
    QFETCH(QTime, time);
    QFETCH(QSize, cell);
    QFETCH(int, hoursWidth);
    QFETCH(int, minutesWidth);
    QFETCH(int, secondsWidth);
    CellTable t;
    t.set(1, 3, time, Qt::EditRole);
    const QImage image = paintCell(t.clock, t.at(1, 3), cell);

    const int band = (cell.height() - 3) / 3;
    // A band of width w has its outline in the frame colour and w - 1 pixels of fill.
    auto fillWidth = [&](int bandIndex, QColor color) {
        const int y = 1 + bandIndex * band + band / 2;
        int n = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color)
                ++n;
        }
        return n;
    };
    auto expected = [](int w) { return qMax(w - 1, 0); };
    QCOMPARE(fillWidth(0, QColor(Qt::black)), expected(hoursWidth));
    QCOMPARE(fillWidth(1, QColor(0, 0, 192)), expected(minutesWidth));
    QCOMPARE(fillWidth(2, QColor(192, 0, 0)), expected(secondsWidth));

    const QList<StyleCall> frames = m_style->callsOf(QStringLiteral("panel"));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().base, QApplication::palette().color(QPalette::Disabled, QPalette::Button));
}

void TstCellDelegates::labelHeadingAndLink()
{
    CellTable t;
    auto paintName = [&](int row) {
        m_style->calls.clear();
        QImage image(QSize(120, 25), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::darkGreen);
        t.label->paint(&painter, t.option(QRect(0, 0, 120, 25)), t.at(row, 1));
        const QList<StyleCall> calls = m_style->callsOf(QStringLiteral("text"));
        return calls.isEmpty() ? StyleCall() : calls.first();
    };

    const StyleCall device = paintName(0);
    QCOMPARE(device.text, QStringLiteral("DEV_0001"));
    QVERIFY(device.font.bold());
    QVERIFY(device.font.italic());
    QVERIFY(!device.font.underline());
    QCOMPARE(device.pen, QColor(Qt::darkGreen));
    QCOMPARE(device.rect, QRect(5, 0, 115, 25));
    QCOMPARE(int(device.state), int(Qt::AlignLeft | Qt::AlignVCenter));

    const StyleCall param = paintName(1);
    QCOMPARE(param.text, QStringLiteral("param"));
    QVERIFY(param.font.underline());
    QVERIFY(!param.font.bold());
    QCOMPARE(param.pen, t.option(QRect()).palette.color(QPalette::Link));
}

void TstCellDelegates::lineEditCell()
{
    CellTable t;
    const QRect cell(0, 0, 80, 25);
    const QString longText = QStringLiteral("0123456789012345678901234567890123456789");
    t.set(1, 6, longText, Qt::EditRole);

    TextRecorder recorder(cell.size());
    QPainter painter(&recorder);
    t.writeValue->paint(&painter, t.option(cell), t.at(1, 6));
    painter.end();
    const QString shown = recorder.text();
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    QVERIFY(longText.startsWith(shown.chopped(1)));
    QVERIFY(QFontMetrics(t.view.font()).horizontalAdvance(shown) <= cell.width() - 8);

    TextRecorder shortRecorder(cell.size());
    t.set(1, 6, QStringLiteral("12"), Qt::EditRole);
    painter.begin(&shortRecorder);
    t.writeValue->paint(&painter, t.option(cell), t.at(1, 6));
    painter.end();
    QCOMPARE(shortRecorder.text(), QStringLiteral("12"));

    // Base colours: the read-only cell (4) and the editable one (6).
    m_style->calls.clear();
    paintCell(t.readValue, t.at(1, 4), cell.size());
    paintCell(t.writeValue, t.at(1, 6), cell.size());
    const QList<StyleCall> panels = m_style->callsOf(QStringLiteral("panel"));
    QCOMPARE(panels.size(), 2);
    QCOMPARE(panels.at(0).base, QApplication::palette().color(QPalette::Disabled, QPalette::Button));
    QCOMPARE(panels.at(1).base, QApplication::palette().color(QPalette::Active, QPalette::Base));
    QCOMPARE(panels.at(0).state, QStyle::State_Enabled | QStyle::State_ReadOnly);
}

void TstCellDelegates::buttonClick()
{
    CellTable t;
    QVERIFY(t.show());
    QSignalSpy clicks(t.writeButton, &QmevButtonDelegate::signalButtonClicked);
    QSignalSpy readClicks(t.readButton, &QmevButtonDelegate::signalButtonClicked);

    QTest::mousePress(t.viewport(), Qt::LeftButton, {}, t.center(1, 7));
    QCOMPARE(t.state(1, 7).state(), QStyle::State_Enabled | QStyle::State_Sunken);
    QCOMPARE(clicks.size(), 0);
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.center(1, 7));
    QCOMPARE(t.state(1, 7).state(), QStyle::State_Enabled | QStyle::State_Raised);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().first().toModelIndex(), t.at(1, 7));
    QCOMPARE(readClicks.size(), 0);
}

void TstCellDelegates::buttonIgnoresOtherInput()
{
    CellTable t;
    QVERIFY(t.show());
    QSignalSpy clicks(t.readButton, &QmevButtonDelegate::signalButtonClicked);
    const StateData raised(QStyle::State_Enabled | QStyle::State_Raised);

    // Right button.
    QTest::mouseClick(t.viewport(), Qt::RightButton, {}, t.center(1, 5));
    QCOMPARE(t.state(1, 5).state(), raised.state());
    // A release where no press began.
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.center(1, 5));
    QCOMPARE(clicks.size(), 0);
    // A cell without state: nothing at all.
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(0, 5));
    QVERIFY(!t.at(0, 5).data(Qt::UserRole).isValid());
    QVERIFY(!t.at(0, 5).data(Qt::UserRole + 1).isValid());
    QCOMPARE(clicks.size(), 0);

    // The double-click event itself is ignored.
    const QStyleOptionViewItem opt = t.option(t.cellRect(1, 5));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(t.center(1, 5)), QPointF(t.center(1, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!t.readButton->editorEvent(&dbl, t.model, opt, t.at(1, 5)));
    QCOMPARE(t.state(1, 5).state(), raised.state());

    // A disabled view or item.
    QStyleOptionViewItem disabled = opt;
    disabled.state &= ~QStyle::State_Enabled;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(t.center(1, 5)), QPointF(t.center(1, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!t.readButton->editorEvent(&press, t.model, disabled, t.at(1, 5)));
    t.model->item(1, 5)->setEnabled(false);
    QVERIFY(!t.readButton->editorEvent(&press, t.model, opt, t.at(1, 5)));
    QCOMPARE(t.state(1, 5).state(), raised.state());
}

void TstCellDelegates::buttonHoverMark()
{
    CellTable t;
    QVERIFY(t.show());
    QTest::mouseMove(t.viewport(), t.center(1, 5));
    QVERIFY(t.hover(1, 5).testFlag(QStyle::State_MouseOver));
    QVERIFY(!t.hover(1, 7).testFlag(QStyle::State_MouseOver));
    QTest::mouseMove(t.viewport(), t.center(1, 7));
    QVERIFY(t.hover(1, 7).testFlag(QStyle::State_MouseOver));
    QVERIFY(t.hover(1, 5).isEmpty());
    // The control state itself never carries the hover mark.
    QCOMPARE(t.state(1, 7).state(), QStyle::State_Enabled | QStyle::State_Raised);
}

void TstCellDelegates::checkToggle()
{
    CellTable t;
    QVERIFY(t.show());
    QSignalSpy changes(t.checks, &QmevCheckIndicatorDelegate::checkChanged);

    QTest::mousePress(t.viewport(), Qt::LeftButton, {}, t.center(0, 2));
    QCOMPARE(t.state(0, 2).state(), QStyle::State_Enabled | QStyle::State_Off); // presses do nothing
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, {}, t.center(0, 2));
    QCOMPARE(t.state(0, 2).state(), QStyle::State_Enabled | QStyle::State_On);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(changes.at(0).at(1).toModelIndex(), t.at(0, 2));

    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(0, 2));
    QCOMPARE(t.state(0, 2).state(), QStyle::State_Enabled | QStyle::State_Off);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(1).at(0).toBool(), false);

    // The shared delegate tells the columns apart by the index.
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(0, 0));
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.at(2).at(1).toModelIndex(), t.at(0, 0));
    QCOMPARE(t.state(0, 2).state(), QStyle::State_Enabled | QStyle::State_Off);
}

void TstCellDelegates::checkIgnoresOtherInput()
{
    CellTable t;
    QVERIFY(t.show());
    QSignalSpy changes(t.checks, &QmevCheckIndicatorDelegate::checkChanged);
    const QStyle::State off = QStyle::State_Enabled | QStyle::State_Off;

    // Inside the cell, outside the indicator.
    const QPoint edge = t.cellRect(0, 2).topLeft() + QPoint(2, 2);
    QVERIFY(!t.checks->checkRect(t.option(t.cellRect(0, 2))).contains(edge));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, edge);
    QCOMPARE(t.state(0, 2).state(), off);
    // Right button.
    QTest::mouseClick(t.viewport(), Qt::RightButton, {}, t.center(0, 2));
    QCOMPARE(t.state(0, 2).state(), off);
    // A switch that must not toggle.
    t.setState(0, 2, StateData(off | QStyle::State_NoChange));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(0, 2));
    QCOMPARE(t.state(0, 2).state(), off | QStyle::State_NoChange);
    QCOMPARE(changes.size(), 0);

    // Hover follows the indicator, not the cell.
    t.setState(0, 2, off);
    QTest::mouseMove(t.viewport(), t.center(0, 2));
    QVERIFY(t.hover(0, 2).testFlag(QStyle::State_MouseOver));
    QTest::mouseMove(t.viewport(), edge);
    QVERIFY(t.hover(0, 2).isEmpty());
}

void TstCellDelegates::writeEditorFollowsKeystrokes()
{
    CellTable t;
    QVERIFY(t.show());
    t.set(1, 6, QColor(Qt::yellow), Qt::BackgroundRole);
    QSignalSpy typed(t.writeValue, &QmevLineEditDelegate::retranslateSignalTextChanged);
    QSignalSpy closed(t.writeValue, &QmevLineEditDelegate::signalCloseWriteEditor);

    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(1, 6));
    auto* editor = qobject_cast<QLineEdit*>(t.view.indexWidget(t.at(1, 6)));
    QVERIFY(editor);
    QCOMPARE(editor->geometry(), t.cellRect(1, 6));
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(Qt::yellow));
    QCOMPARE(editor->contextMenuPolicy(), Qt::NoContextMenu);

    QTest::keyClicks(editor, QStringLiteral("42"));
    QCOMPARE(t.at(1, 6).data(Qt::EditRole).toString(), QStringLiteral("42"));
    QCOMPARE(typed.size(), 2);
    QCOMPARE(typed.last().at(0).toString(), QStringLiteral("42"));
    QCOMPARE(typed.last().at(1).toModelIndex(), t.at(1, 6));
    // Typing in the middle: the model write must not move the cursor.
    editor->setCursorPosition(1);
    QTest::keyClick(editor, Qt::Key_0);
    QCOMPARE(editor->text(), QStringLiteral("402"));
    QCOMPARE(editor->cursorPosition(), 2);
    QCOMPARE(t.at(1, 6).data(Qt::EditRole).toString(), QStringLiteral("402"));

    // Return with the editor focused: the view moves the focus away while the editor is
    // still handling the key, and the editor must survive that.
    t.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.view));
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    const QPointer<QLineEdit> guard(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(guard); // not deleted under its own key press; it goes at the next turn of the loop
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().first().toModelIndex(), t.at(1, 6));
    QTRY_VERIFY(!t.view.indexWidget(t.at(1, 6)));
    QCOMPARE(t.at(1, 6).data(Qt::EditRole).toString(), QStringLiteral("402"));
}

void TstCellDelegates::writeEditorClosesOnFocusOut()
{
    CellTable t;
    QVERIFY(t.show());
    t.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.view));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(1, 6));
    auto* editor = qobject_cast<QLineEdit*>(t.view.indexWidget(t.at(1, 6)));
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    editor->setText(QStringLiteral("7"));

    t.view.setFocus();
    QTRY_VERIFY(!t.view.indexWidget(t.at(1, 6)));
    QCOMPARE(t.at(1, 6).data(Qt::EditRole).toString(), QStringLiteral("7"));

    // Only the focus-out is consumed.
    QLineEdit other;
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QVERIFY(!t.writeValue->eventFilter(&other, &in));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QVERIFY(!t.writeValue->eventFilter(&other, &key));
}

void TstCellDelegates::noWriteEditorWithoutState_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::newRow("no state") << QVariant();
    QTest::newRow("read-only") << StateData(QStyle::State_Enabled | QStyle::State_ReadOnly).toVariant();
}

void TstCellDelegates::noWriteEditorWithoutState()
{
    QFETCH(QVariant, state);
    CellTable t;
    QVERIFY(t.show());
    t.set(1, 6, state, Qt::UserRole);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.center(1, 6));
    QVERIFY(!t.view.indexWidget(t.at(1, 6)));
    QVERIFY(!t.view.viewport()->findChild<QLineEdit*>());
}

QTEST_MAIN(TstCellDelegates)
#include "tst_celldelegates.moc"
