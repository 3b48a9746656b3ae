// The paged text view: line index, frame upkeep, index lists, search, keys and wheel.

#include "largetextview.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>

using namespace board;

class TstLargeTextView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lineIndex_data();
    void lineIndex();
    void terminatorAcrossIndexSteps();
    void emptyAfterNonEmpty();
    void frameScrollsWithoutReadingInsideMargin();
    void frameNearTheEnd();
    void lastRowScrollsIntoFullView_data();
    void lastRowScrollsIntoFullView();
    void goToLineOutOfRange();
    void findNextWalksOccurrences();
    void findPreviousAndEnds();
    void ignoreCaseAsciiOnly();
    void searchThroughFilterList();
    void oneEncodingForShowSearchAndFilter_data();
    void oneEncodingForShowSearchAndFilter();
    void nulEndsShownTextButNotFiltering();
    void filterAndSortLists();
    void wrapKeepsTopRow();
    void keysAndWheel();
    void longLineIsBounded();

private:
    QString write(const QByteArray& bytes);
    QByteArray numbered(int lines, const char* word = "row");

    QTemporaryDir dir;
    LargeTextView* view = nullptr;
    int fileNo = 0;
};

QString TstLargeTextView::write(const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("f%1.txt").arg(fileNo++));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return path;
}

QByteArray TstLargeTextView::numbered(int lines, const char* word)
{
    QByteArray out;
    for (int i = 0; i < lines; ++i)
        out += QByteArray(word) + ' ' + QByteArray::number(i) + '\n';
    return out;
}

void TstLargeTextView::init()
{
    view = new LargeTextView;
    view->resize(500, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void TstLargeTextView::cleanup()
{
    delete view;
    view = nullptr;
}

void TstLargeTextView::lineIndex_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("crlf") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("cr") << QByteArray("a\rb") << QStringList{"a", "b"};
    QTest::newRow("lf") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("final lf") << QByteArray("a\n") << QStringList{"a"};
    QTest::newRow("only lf") << QByteArray("\n") << QStringList{""};
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("lf cr") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("crlf crlf") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
}

void TstLargeTextView::lineIndex()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QVERIFY(view->loadFile(write(bytes)));
    QCOMPARE(view->numFileLines(), rows.size());
    QCOMPARE(view->frame(), rows);
    QCOMPARE(view->verticalBar()->maximum(), 0);
}

void TstLargeTextView::terminatorAcrossIndexSteps()
{
    view->setIndexChunkSize(2); // "a\r" | "\nb"
    QVERIFY(view->loadFile(write("a\r\nb")));
    QCOMPARE(view->numFileLines(), 2);
    QCOMPARE(view->linePos(1), qint64(3));
    QCOMPARE(view->frame(), (QStringList{"a", "b"}));
}

void TstLargeTextView::emptyAfterNonEmpty()
{
    QVERIFY(view->loadFile(write(numbered(10))));
    QVERIFY(!view->textEditor()->toPlainText().isEmpty());
    QVERIFY(view->loadFile(write(QByteArray())));
    QCOMPARE(view->textEditor()->toPlainText(), QString());
    QVERIFY(!view->loadFile(dir.filePath(QStringLiteral("missing"))));
}

void TstLargeTextView::frameScrollsWithoutReadingInsideMargin()
{
    QVERIFY(view->loadFile(write(numbered(1000))));
    // The screen size is known once rows are shown; a far jump and back rebuilds at that size.
    view->syncFrame(QAbstractSlider::SliderMove, 500);
    view->syncFrame(QAbstractSlider::SliderMove, 0);
    const int n = view->numVisLines();
    QVERIFY(n > 1);
    QCOMPARE(view->frameFirstRow(), 0);
    QCOMPARE(view->frame().size(), 3 * n);
    const int reads = view->rowReads();
    for (int top = 0; top <= 2 * n - 1; ++top)
        view->syncFrame(QAbstractSlider::SliderMove, top);
    QCOMPARE(view->rowReads(), reads);
    QCOMPARE(view->frameFirstRow(), 0);
    view->syncFrame(QAbstractSlider::SliderMove, 2 * n);
    QCOMPARE(view->frameFirstRow(), n);
    QCOMPARE(view->frame().size(), 3 * n);
    QCOMPARE(view->frame().first(), QStringLiteral("row %1").arg(n));
    QCOMPARE(view->frame().last(), QStringLiteral("row %1").arg(4 * n - 1));
    // The rebuild read only the new rows.
    QCOMPARE(view->rowReads(), reads + 1);
    QCOMPARE(view->verticalBar()->maximum(), 1000 - view->numFullLines());
    QCOMPARE(view->verticalBar()->value(), 2 * n);
}

void TstLargeTextView::frameNearTheEnd()
{
    QVERIFY(view->loadFile(write(numbered(1000))));
    view->syncFrame(QAbstractSlider::SliderMove, 500);
    const int n = view->numVisLines();
    view->syncFrame(QAbstractSlider::SliderMove, 990);
    QCOMPARE(view->frameFirstRow(), 1000 - 3 * n);
    QCOMPARE(view->frame().size(), 3 * n);
    QCOMPARE(view->frame().last(), QStringLiteral("row 999"));
}

// Scrolled to the end, by the bar or by keys, the last row of a long log shows whole, whatever
// part of a row the view's height leaves over.
void TstLargeTextView::lastRowScrollsIntoFullView_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("byKeys");
    for (int h : {300, 307, 313, 321})
        for (bool keys : {false, true})
            QTest::newRow(QByteArray::number(h) + (keys ? " keys" : " bar")) << h << keys;
}

void TstLargeTextView::lastRowScrollsIntoFullView()
{
    QFETCH(int, height);
    QFETCH(bool, byKeys);
    view->resize(500, height);
    QVERIFY(view->loadFile(write(numbered(60000))));
    QPlainTextEdit* edit = view->textEditor();
    view->verticalBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    if (byKeys) {
        // Up a little, then down again past the end.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_PageDown);
        QTest::keyClick(edit, Qt::Key_Down);
    }
    const QTextBlock last = edit->document()->lastBlock();
    QCOMPARE(last.text(), QStringLiteral("row 59999"));
    const QRect box = edit->cursorRect(QTextCursor(last));
    QVERIFY2(box.top() >= 0 && box.bottom() <= edit->viewport()->height(),
             qPrintable(QStringLiteral("%1..%2 of %3")
                            .arg(box.top())
                            .arg(box.bottom())
                            .arg(edit->viewport()->height())));
}

void TstLargeTextView::goToLineOutOfRange()
{
    QVERIFY(view->loadFile(write(numbered(50))));
    const QString before = view->textEditor()->toPlainText();
    QVERIFY(!view->goToLine(-1, true));
    QVERIFY(!view->goToLine(50, true));
    QCOMPARE(view->textEditor()->toPlainText(), before);
    QVERIFY(view->goToLine(49, true));
    QCOMPARE(view->textEditor()->textCursor().selectedText(), QStringLiteral("row 49"));
}

void TstLargeTextView::findNextWalksOccurrences()
{
    QVERIFY(view->loadFile(write("xx ab ab\nnone\nab end\n")));
    LargeTextView::SearchData d;
    d.text = QStringLiteral("ab");
    QVERIFY(view->findNext(d));
    QCOMPARE(d.line, 0);
    QCOMPARE(d.pos, 5);
    QCOMPARE(view->textEditor()->textCursor().selectedText(), QStringLiteral("ab"));
    QVERIFY(view->findNext(d));
    QCOMPARE(d.line, 0);
    QCOMPARE(d.pos, 8);
    QVERIFY(view->findNext(d));
    QCOMPARE(d.line, 2);
    QCOMPARE(d.pos, 2);
    const LargeTextView::SearchData kept = d;
    QVERIFY(!view->findNext(d));
    QCOMPARE(d.line, kept.line);
    QCOMPARE(d.pos, kept.pos);
    // endLine stops the forward search before that row.
    LargeTextView::SearchData bounded;
    bounded.text = QStringLiteral("end");
    bounded.endLine = 2;
    QVERIFY(!view->findNext(bounded));
    d.text.clear();
    QVERIFY(!view->findNext(d));
}

void TstLargeTextView::findPreviousAndEnds()
{
    QVERIFY(view->loadFile(write("ab ab\nx\nab ab ab\n")));
    LargeTextView::SearchData d;
    d.text = QStringLiteral("ab");
    d.line = 2;
    d.pos = 8; // just after the third "ab" of row 2
    QVERIFY(view->findPrevious(d));
    QCOMPARE(d.line, 2);
    QCOMPARE(d.pos, 5);
    QVERIFY(view->findPrevious(d));
    QCOMPARE(d.line, 2);
    QCOMPARE(d.pos, 2);
    QVERIFY(view->findPrevious(d));
    QCOMPARE(d.line, 0);
    QCOMPARE(d.pos, 5); // the last occurrence of row 0
    QVERIFY(view->findPrevious(d));
    QCOMPARE(d.pos, 2);
    QVERIFY(!view->findPrevious(d));
    QCOMPARE(d.line, 0);
    QCOMPARE(d.pos, 2);
    // A forward hit, then back: the occurrence before the current one.
    LargeTextView::SearchData f;
    f.text = QStringLiteral("ab");
    f.line = 2;
    QVERIFY(view->findNext(f));
    QVERIFY(view->findNext(f));
    QCOMPARE(f.pos, 5);
    QVERIFY(view->findPrevious(f));
    QCOMPARE(f.line, 2);
    QCOMPARE(f.pos, 2);
}

void TstLargeTextView::ignoreCaseAsciiOnly()
{
    QVERIFY(view->loadFile(write("Kernel PANIC\n\xd0\xaf\xd0\xb4\n")));
    LargeTextView::SearchData d;
    d.text = QStringLiteral("panic");
    QVERIFY(view->findNext(d));
    QCOMPARE(d.line, 0);
    LargeTextView::SearchData exact;
    exact.text = QStringLiteral("panic");
    exact.ignoreCase = false;
    QVERIFY(!view->findNext(exact));
}

void TstLargeTextView::oneEncodingForShowSearchAndFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("pos");
    QTest::newRow("cyrillic word") << QString::fromUtf8("Линия") << false << 0 << 5;
    QTest::newRow("cyrillic, other case") << QString::fromUtf8("лИНИЯ") << true << 0 << 5;
    QTest::newRow("after cyrillic") << QStringLiteral("DOWN") << false << 0 << 12;
    QTest::newRow("question marks") << QStringLiteral("?????") << false << 1 << 9;
    QTest::newRow("after cyrillic, later row") << QString::fromUtf8("ПОРТ") << true << 2 << 12;
}

void TstLargeTextView::oneEncodingForShowSearchAndFilter()
{
    QFETCH(QString, text);
    QFETCH(bool, ignoreCase);
    QFETCH(int, line);
    QFETCH(int, pos);
    QVERIFY(view->loadFile(write(QString::fromUtf8("Линия 3 DOWN\nabc ????? def\nЖурнал: порт def\n").toUtf8())));
    QCOMPARE(view->frame().first(), QString::fromUtf8("Линия 3 DOWN"));
    LargeTextView::SearchData d;
    d.text = text;
    d.ignoreCase = ignoreCase;
    QVERIFY(view->findNext(d));
    QCOMPARE(d.line, line);
    QCOMPARE(d.pos, pos);
    // The selection is the hit, in characters.
    QCOMPARE(view->textEditor()->textCursor().selectedText().toUpper(), text.toUpper());
    // Backwards, as if from a hit just after this one, finds the same one.
    LargeTextView::SearchData back = d;
    back.pos = pos + int(text.size());
    QVERIFY(view->findPrevious(back));
    QCOMPARE(back.line, line);
    QCOMPARE(back.pos, pos);
    QCOMPARE(view->textEditor()->textCursor().selectedText().toUpper(), text.toUpper());
    // Filtering reads the rows the same way.
    view->filtering(text);
    if (!ignoreCase)
        QCOMPARE(view->filterList(), QList<int>{line});
}

void TstLargeTextView::searchThroughFilterList()
{
    QVERIFY(view->loadFile(write("a key\nb\nc key\nd\ne key\n")));
    view->filtered = true;
    view->setFilterIndexes(QList<int>());
    LargeTextView::SearchData d;
    d.text = QStringLiteral("key");
    QVERIFY(!view->findNext(d));
    QVERIFY(!view->findPrevious(d));
    view->setFilterIndexes(QList<int>{1, 2, 4});
    QCOMPARE(view->frame(), (QStringList{"b", "c key", "e key"}));
    QVERIFY(view->findNext(d));
    QCOMPARE(d.line, 1);
    QVERIFY(view->findNext(d));
    QCOMPARE(d.line, 2); // the last filtered row
    QVERIFY(!view->findNext(d));
    QVERIFY(view->findPrevious(d));
    QCOMPARE(d.line, 1);
}

void TstLargeTextView::nulEndsShownTextButNotFiltering()
{
    QVERIFY(view->loadFile(write(QByteArray("shown\0hidden\nnext\n", 18))));
    QCOMPARE(view->frame().first(), QStringLiteral("shown"));
    LargeTextView::SearchData d;
    d.text = QStringLiteral("hidden");
    QVERIFY(!view->findNext(d));
    view->filtering(QStringLiteral("hidden"));
    QCOMPARE(view->filterList(), QList<int>{0});
    view->filtering(QString());
    QVERIFY(view->filterList().isEmpty());
}

void TstLargeTextView::filterAndSortLists()
{
    QVERIFY(view->loadFile(write(numbered(1000))));
    const int n = view->numVisLines();
    view->syncFrame(QAbstractSlider::SliderMove, 900);
    view->filtered = true;
    view->setFilterIndexes(QList<int>{3, 500, 998, 999});
    QCOMPARE(view->frameFirstRow(), 0);
    QCOMPARE(view->frame(), (QStringList{"row 3", "row 500", "row 998", "row 999"}));
    QCOMPARE(view->textEditor()->toPlainText(), QStringLiteral("row 3\nrow 500\nrow 998\nrow 999"));
    QCOMPARE(view->verticalBar()->value(), 0);
    view->filtered = false;
    view->resetFilterIndexes();
    QCOMPARE(view->frame().first(), QStringLiteral("row 0"));
    // However short the filtered frame was, the rows refill the whole screen.
    QVERIFY(view->frame().size() >= n);
    QList<int> reversed;
    for (int i = 999; i >= 0; --i)
        reversed << i;
    view->sorted = true;
    view->setSortIndexes(reversed);
    QCOMPARE(view->frame().first(), QStringLiteral("row 999"));
    view->syncFrame(QAbstractSlider::SliderMove, 500);
    QVERIFY(view->frame().contains(QStringLiteral("row 499")));
    view->sorted = false;
    view->resetSortIndexes();
    QCOMPARE(view->frame().first(), QStringLiteral("row 0"));
}

void TstLargeTextView::wrapKeepsTopRow()
{
    QVERIFY(view->loadFile(write(numbered(500))));
    view->syncFrame(QAbstractSlider::SliderMove, 200);
    LargeTextView::TopPos before;
    view->getTopVis(before);
    const int reads = view->rowReads();
    view->setWrap(QPlainTextEdit::NoWrap);
    QCOMPARE(view->rowReads(), reads);
    view->setWrap(QPlainTextEdit::WidgetWidth);
    LargeTextView::TopPos after;
    view->getTopVis(after);
    QCOMPARE(after.row, before.row);
    QCOMPARE(view->textEditor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TstLargeTextView::keysAndWheel()
{
    QVERIFY(view->loadFile(write(numbered(1000))));
    // A page is the rows shown whole.
    const int n = view->numFullLines();
    QPlainTextEdit* edit = view->textEditor();
    const QString text = edit->toPlainText();
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_A);
    QCOMPARE(view->verticalBar()->value(), 0);
    QCOMPARE(edit->toPlainText(), text);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(view->verticalBar()->value(), 1);
    QTest::keyClick(edit, Qt::Key_PageDown);
    QCOMPARE(view->verticalBar()->value(), 1 + n);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(edit, Qt::Key_PageDown);
    QCOMPARE(view->verticalBar()->value(), 1 + 4 * n);
    LargeTextView::TopPos top;
    view->getTopVis(top);
    QCOMPARE(top.row, 1 + 4 * n);
    QVERIFY(view->frameFirstRow() <= top.row - view->numVisLines() || view->frameFirstRow() == 0);
    const int before = view->verticalBar()->value();
    const QPoint at = edit->viewport()->rect().center();
    QWheelEvent wheel(at, edit->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(edit->viewport(), &wheel);
    QVERIFY(view->verticalBar()->value() > before);
    view->getTopVis(top);
    QCOMPARE(top.row, view->verticalBar()->value());
}

void TstLargeTextView::longLineIsBounded()
{
    QByteArray big(LargeTextView::maxLineBytes * 2, 'x');
    big += "\nafter\n";
    QVERIFY(view->loadFile(write(big)));
    view->filtered = true;
    view->setFilterIndexes(QList<int>{0, 1});
    QCOMPARE(view->frame().at(0).size(), LargeTextView::maxLineBytes);
    QCOMPARE(view->frame().at(1), QStringLiteral("after"));
}

QTEST_MAIN(TstLargeTextView)
#include "tst_largetextview.moc"
