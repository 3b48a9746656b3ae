#include "dumpwindow.h"

#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QApplication>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(DumpWindow::ViewMode)

namespace
{

QTextEdit* box(DumpWindow& w)
{
    return qobject_cast<QTextEdit*>(w.findChild<QStackedWidget*>()->currentWidget());
}

QRadioButton* radio(DumpWindow& w, const QString& caption)
{
    for (QRadioButton* r : w.findChildren<QRadioButton*>()) {
        if (r->text() == caption)
            return r;
    }
    return nullptr;
}

QPushButton* button(DumpWindow& w, const QString& caption)
{
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// Opens an editor (or viewer) in the given mode with the data, as the parameter row does.
void open(DumpWindow& w, bool editor, DumpWindow::ViewMode mode, const QByteArray& data, bool x16 = true)
{
    if (editor)
        w.setEditorMode();
    else
        w.setViewerMode();
    w.setViewMode(mode);
    if (!x16)
        radio(w, QStringLiteral("8x  dump"))->setChecked(true);
    w.setData(data);
}

// Puts text into the editor box the way typing does (the document becomes modified).
void type(DumpWindow& w, const QString& text)
{
    QTextEdit* edit = box(w);
    edit->selectAll();
    edit->textCursor().removeSelectedText();
    edit->textCursor().insertText(text);
}

// Answers modal windows in turn as they come up.
class ModalDriver : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalDriver(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
        m_timer.start(10);
    }
    int remaining() const { return int(m_steps.size()); }
    QStringList texts;

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == m_last || !w->isVisible())
            return;
        m_last = w;
        if (auto* box = qobject_cast<QMessageBox*>(w))
            texts << box->text();
        if (m_steps.isEmpty()) {
            // Not expected: close it so that the test fails instead of hanging.
            texts << QStringLiteral("unexpected %1").arg(QLatin1String(w->metaObject()->className()));
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            return;
        }
        m_steps.takeFirst()(w);
    }

    QList<Step> m_steps;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

ModalDriver::Step chooseFile(const QString& path, std::function<void()> after = {})
{
    return [path, after](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        // selectFile() leaves the name field alone while it has the focus, so fill it in.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        static_cast<QDialog*>(dialog)->accept();
        QVERIFY(!dialog->isVisible());
        if (after)
            after();
    };
}

ModalDriver::Step answer(QMessageBox::StandardButton which)
{
    return [which](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        box->button(which)->click();
    };
}

QByteArray fileOf(int size)
{
    QByteArray bytes(size, 0);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

} // namespace

class TstDumpWindow : public QObject
{
    Q_OBJECT
private slots:
    void modes();
    void dumpText_data();
    void dumpText();
    void lineCountAndSize();
    void markupStaysText();
    void viewChangesRedraw();
    void parseBack_data();
    void parseBack();
    void roundTrip_data();
    void roundTrip();
    void textModeKeepsBytes();
    void failedOkKeepsData();
    void clearEmptiesTheEditor_data();
    void clearEmptiesTheEditor();
    void loadFile_data();
    void loadFile();
    void loadFileThatCannotBeOpened();
};

void TstDumpWindow::modes()
{
    DumpWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Dump Viewer"));
    QVERIFY(button(w, "Load")->isHidden());
    QVERIFY(button(w, "Clear")->isHidden());
    QVERIFY(radio(w, "hex  dump")->isChecked());
    QVERIFY(radio(w, "16x dump")->isChecked());
    QCOMPARE(w.findChild<QLabel*>()->text(), QStringLiteral("Size:"));
    QVERIFY(box(w)->isReadOnly());

    w.setEditorMode();
    QCOMPARE(w.windowTitle(), QStringLiteral("Dump Editor"));
    QVERIFY(!button(w, "Load")->isHidden());
    QVERIFY(!button(w, "Clear")->isHidden());
    QVERIFY(!box(w)->isReadOnly());

    w.setViewMode(DumpWindow::TextMode);
    QVERIFY(!radio(w, "text view")->isHidden());
    QVERIFY(radio(w, "text view")->isChecked());
    QVERIFY(radio(w, "16x dump")->parentWidget()->isHidden());
    w.setViewMode(DumpWindow::CharMode);
    QVERIFY(radio(w, "text view")->isHidden());
    QVERIFY(radio(w, "char dump")->isChecked());
    QVERIFY(!radio(w, "16x dump")->parentWidget()->isHidden());

    // Viewer "Ok" accepts.
    DumpWindow viewer;
    open(viewer, false, DumpWindow::HexMode, "ab");
    viewer.slotOkClicked();
    QCOMPARE(viewer.result(), int(QDialog::Accepted));
    QCOMPARE(*viewer.getDataPointer(), QByteArray("ab"));
}

void TstDumpWindow::dumpText_data()
{
    QTest::addColumn<DumpWindow::ViewMode>("mode");
    QTest::addColumn<bool>("x16");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    const QByteArray four("\x41\x42\x0a\xff", 4);
    QByteArray seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen.append(char(i));
    QTest::newRow("hex") << DumpWindow::HexMode << true << four << "0x0000: 41 42 0A FF ";
    // Char cells are the node's code page: FF is "я", 80 is "Ђ"; 98, which it leaves out, stays hex.
    QTest::newRow("char") << DumpWindow::CharMode << true << four << "0x0000:  A  B 0A  я ";
    QTest::newRow("char edges") << DumpWindow::CharMode << true << QByteArray("\x20\x21\x7e\x7f\x80\x98", 6)
                                << "0x0000: 20  !  ~  \x7f  Ђ 98 ";
    QTest::newRow("hex 16 a line") << DumpWindow::HexMode << true << seventeen
                                   << "0x0000: 00 01 02 03 04 05 06 07   08 09 0A 0B 0C 0D 0E 0F \n"
                                      "0x0010: 10 ";
    QTest::newRow("hex 8 a line") << DumpWindow::HexMode << false << seventeen.left(9)
                                  << "0x0000: 00 01 02 03 04 05 06 07 \n0x0008: 08 ";
    QTest::newRow("exactly 8 in a 16 line")
        << DumpWindow::HexMode << true << seventeen.left(8) << "0x0000: 00 01 02 03 04 05 06 07   ";
    QTest::newRow("empty") << DumpWindow::HexMode << true << QByteArray() << "";
    QTest::newRow("text") << DumpWindow::TextMode << true << QByteArray("ab\ncd\0ef", 8) << "ab\ncd";
    QTest::newRow("text CP1251") << DumpWindow::TextMode << true << QByteArray("\xd3\xe7\xe5\xeb")
                                 << "Узел";
}

void TstDumpWindow::dumpText()
{
    QFETCH(DumpWindow::ViewMode, mode);
    QFETCH(bool, x16);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    for (bool editor : {false, true}) {
        DumpWindow w;
        open(w, editor, mode, data, x16);
        QCOMPARE(box(w)->toPlainText(), text);
        QCOMPARE(box(w)->wordWrapMode(),
                 mode == DumpWindow::TextMode ? QTextOption::WordWrap : QTextOption::NoWrap);
    }
}

void TstDumpWindow::lineCountAndSize()
{
    DumpWindow w;
    open(w, false, DumpWindow::HexMode, fileOf(1500));
    QCOMPARE(w.findChild<QLabel*>()->text(), QStringLiteral("Size: 1500 bt (1 kBt)"));
    QTextDocument* doc = box(w)->document();
    QCOMPARE(doc->blockCount(), 94);
    QVERIFY(doc->lastBlock().text().startsWith(QStringLiteral("0x05D0: ")));
    QCOMPARE(doc->lastBlock().text().size(), 8 + 12 * 3 + 2); // two more blanks after the eighth byte
    radio(w, "8x  dump")->setChecked(true);
    QCOMPARE(box(w)->document()->blockCount(), 188);

    // Offsets beyond four digits print as an empty field.
    open(w, false, DumpWindow::HexMode, QByteArray(0x10001, '\x01'));
    QCOMPARE(box(w)->document()->lastBlock().text(), QStringLiteral("0x: 01 "));

    // The editor leaves the size label alone.
    DumpWindow e;
    open(e, true, DumpWindow::HexMode, fileOf(1500));
    QCOMPARE(e.findChild<QLabel*>()->text(), QStringLiteral("Size:"));
}

void TstDumpWindow::markupStaysText()
{
    const QByteArray html("<b>bold</b> &amp; <i>x</i>");
    DumpWindow w;
    open(w, true, DumpWindow::TextMode, html);
    QCOMPARE(box(w)->toPlainText(), QString::fromLatin1(html));
    type(w, QString::fromLatin1(html));
    w.slotOkClicked();
    QCOMPARE(*w.getDataPointer(), html);

    DumpWindow c;
    open(c, false, DumpWindow::CharMode, "<b>");
    QCOMPARE(box(c)->toPlainText(), QStringLiteral("0x0000:  <  b  > "));
}

void TstDumpWindow::viewChangesRedraw()
{
    DumpWindow w;
    open(w, true, DumpWindow::HexMode, "AB");
    type(w, QStringLiteral("0x0000: 43"));
    radio(w, "char dump")->setChecked(true); // unsaved edits are dropped
    QCOMPARE(box(w)->toPlainText(), QStringLiteral("0x0000:  A  B "));
    radio(w, "hex  dump")->setChecked(true);
    QCOMPARE(box(w)->toPlainText(), QStringLiteral("0x0000: 41 42 "));
    w.setViewMode(DumpWindow::TextMode);
    QCOMPARE(box(w)->toPlainText(), QStringLiteral("AB"));
    QVERIFY(radio(w, "16x dump")->parentWidget()->isHidden());
}

void TstDumpWindow::parseBack_data()
{
    QTest::addColumn<DumpWindow::ViewMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("errorLine"); // -1: accepted
    QTest::addColumn<int>("errorColumn");
    const auto hex = DumpWindow::HexMode;
    const auto chr = DumpWindow::CharMode;
    const auto txt = DumpWindow::TextMode;
    QTest::newRow("hex") << hex << "0x0000: 41 42 0A FF " << QByteArray("AB\n\xff") << -1 << 0;
    QTest::newRow("hex either case") << hex << "0x0000: ab Cd" << QByteArray("\xab\xcd") << -1 << 0;
    QTest::newRow("hex offsets ignored")
        << hex << "0x0010: 01 02\n0x0000: 03" << QByteArray("\1\2\3") << -1 << 0;
    QTest::newRow("hex line without colon") << hex << "41 42\n0x0000: 43" << QByteArray("C") << -1 << 0;
    QTest::newRow("hex empty lines") << hex << "\n0x0000: 41\n\n0x0001: 42\n" << QByteArray("AB") << -1 << 0;
    QTest::newRow("hex many blanks") << hex << "x:    41      42   " << QByteArray("AB") << -1 << 0;
    QTest::newRow("hex empty") << hex << "" << QByteArray() << -1 << 0;
    QTest::newRow("hex bad digit") << hex << "0x0000: 4G" << QByteArray() << 0 << 9;
    QTest::newRow("hex bad first digit") << hex << "0x0000: G4" << QByteArray() << 0 << 8;
    QTest::newRow("hex cells run together") << hex << "0x0000: 4142" << QByteArray() << 0 << 10;
    QTest::newRow("hex no blank after colon") << hex << "0x0000:41" << QByteArray() << 0 << 7;
    QTest::newRow("hex literal in hex mode") << hex << "0x0000:  Z " << QByteArray() << 0 << 9;
    QTest::newRow("hex digit then blank") << hex << "0x0000:  A " << QByteArray() << 0 << 10;
    QTest::newRow("hex lone trailing digit") << hex << "0x0000: 41 4" << QByteArray() << 0 << 11;
    QTest::newRow("hex lone digit, later line")
        << hex << "0x0000: 41\n\n0x0001: 42 4\n0x0002: 43" << QByteArray() << 2 << 11;
    QTest::newRow("char") << chr << "0x0000:  A  B 0A FF " << QByteArray("AB\n\xff") << -1 << 0;
    QTest::newRow("char hex cell") << chr << "0x0000: 41" << QByteArray("A") << -1 << 0;
    QTest::newRow("char colon and digits") << chr << "0x0000:  :  4 34" << QByteArray(":44") << -1 << 0;
    QTest::newRow("char trailing literal, last line") << chr << "0x0000:  A" << QByteArray("A") << -1 << 0;
    QTest::newRow("char trailing literal, every line")
        << chr << "0x0000:  A\n0x0001:  B" << QByteArray("AB") << -1 << 0;
    QTest::newRow("char bad cell") << chr << "0x0000: 4G" << QByteArray() << 0 << 9;
    QTest::newRow("char cells of the code page") << chr << "0x0000:  Ж  Ё  A" << QByteArray("\xc6\xa8" "A") << -1 << 0;
    QTest::newRow("char beyond the code page") << chr << "0x0000:  Ж  \u2603  A" << QByteArray() << 0 << 12;
    QTest::newRow("Cyrillic in a hex cell") << chr << "0x0000: ЖЁ" << QByteArray() << 0 << 8;
    QTest::newRow("Cyrillic in hex mode") << hex << "0x0000:  Ж" << QByteArray() << 0 << 9;
    QTest::newRow("text") << txt << "one\ntwo\n\nthree" << QByteArray("one\ntwo\n\nthree") << -1 << 0;
}

void TstDumpWindow::parseBack()
{
    QFETCH(DumpWindow::ViewMode, mode);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, errorLine);
    QFETCH(int, errorColumn);
    DumpWindow w;
    open(w, true, mode, "old");
    type(w, text);
    // A character the node's code page lacks is also told in a message.
    QStringList said;
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said << b->text();
            b->button(QMessageBox::Ok)->click();
        }
    });
    closer.start();
    w.slotOkClicked();
    closer.stop();
    QCOMPARE(said.size(), text.contains(QChar(0x2603)) ? 1 : 0);
    if (errorLine < 0) {
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(*w.getDataPointer(), bytes);
        return;
    }
    QCOMPARE(w.result(), int(QDialog::Rejected)); // stays open
    const QTextCursor cursor = box(w)->textCursor();
    QCOMPARE(cursor.block().blockNumber(), errorLine);
    QCOMPARE(cursor.selectionStart() - cursor.block().position(), errorColumn);
    QCOMPARE(cursor.selectedText().size(), 1);
    QCOMPARE(cursor.selectedText(), text.split('\n').at(errorLine).mid(errorColumn, 1));
}

void TstDumpWindow::roundTrip_data()
{
    QTest::addColumn<DumpWindow::ViewMode>("mode");
    QTest::addColumn<bool>("x16");
    QTest::newRow("hex 16") << DumpWindow::HexMode << true;
    QTest::newRow("hex 8") << DumpWindow::HexMode << false;
    QTest::newRow("char 16") << DumpWindow::CharMode << true;
    QTest::newRow("char 8") << DumpWindow::CharMode << false;
}

void TstDumpWindow::roundTrip()
{
    QFETCH(DumpWindow::ViewMode, mode);
    QFETCH(bool, x16);
    QByteArray data;
    for (int i = 0; i < 256; ++i)
        data.append(char(i));
    for (int i = 0; i < 300; ++i)
        data.append(char(QRandomGenerator::global()->bounded(256)));
    for (int cut : {int(data.size()), 255, 9, 1}) {
        DumpWindow w;
        open(w, true, mode, data.left(cut), x16);
        // What the user sees, typed back.
        type(w, box(w)->toPlainText());
        w.slotOkClicked();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(*w.getDataPointer(), data.left(cut));
    }
}

void TstDumpWindow::textModeKeepsBytes()
{
    const QByteArray data("line 1\r\nline 2\n\0binary\xff", 23);
    // Untouched, the bytes come back as they were.
    DumpWindow w;
    open(w, true, DumpWindow::TextMode, data);
    w.slotOkClicked();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(*w.getDataPointer(), data);

    // Edited, line feeds stay and the bytes from the zero byte on are kept.
    DumpWindow e;
    open(e, true, DumpWindow::TextMode, data);
    type(e, QStringLiteral("first\nsecond"));
    e.slotOkClicked();
    QCOMPARE(*e.getDataPointer(), QByteArray("first\nsecond\0binary\xff", 20));

    DumpWindow keys;
    open(keys, true, DumpWindow::TextMode, "ab");
    box(keys)->moveCursor(QTextCursor::End);
    QTest::keyClick(box(keys), Qt::Key_Return);
    QTest::keyClicks(box(keys), QStringLiteral("cd"));
    keys.slotOkClicked();
    QCOMPARE(*keys.getDataPointer(), QByteArray("ab\ncd"));
}

void TstDumpWindow::failedOkKeepsData()
{
    DumpWindow w;
    open(w, true, DumpWindow::HexMode, "AB");
    type(w, QStringLiteral("0x0000: 43 44 4G"));
    w.slotOkClicked();
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(*w.getDataPointer(), QByteArray("AB"));
    radio(w, "char dump")->setChecked(true);
    QCOMPARE(box(w)->toPlainText(), QStringLiteral("0x0000:  A  B "));
}

void TstDumpWindow::clearEmptiesTheEditor_data()
{
    QTest::addColumn<DumpWindow::ViewMode>("mode");
    QTest::newRow("hex") << DumpWindow::HexMode;
    QTest::newRow("char") << DumpWindow::CharMode;
    QTest::newRow("text") << DumpWindow::TextMode;
}

void TstDumpWindow::clearEmptiesTheEditor()
{
    QFETCH(DumpWindow::ViewMode, mode);
    DumpWindow w;
    open(w, true, mode, "AB");
    QVERIFY(!box(w)->toPlainText().isEmpty());
    QTest::mouseClick(button(w, "Clear"), Qt::LeftButton);
    QVERIFY(box(w)->toPlainText().isEmpty());
    // "Ok" takes back what the editor holds: nothing.
    QTest::mouseClick(button(w, "Ok"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(w.getDataPointer()->isEmpty());
}

void TstDumpWindow::loadFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<int>("loaded"); // -1: data unchanged
    QTest::newRow("small") << 10 << 0 << 10;
    QTest::newRow("exactly 1024") << 1024 << 0 << 1024;
    QTest::newRow("1025, truncated") << 1025 << int(QMessageBox::Yes) << 1024;
    QTest::newRow("1025, declined") << 1025 << int(QMessageBox::No) << -1;
    QTest::newRow("empty") << 0 << 0 << 0;
}

void TstDumpWindow::loadFile()
{
    QFETCH(int, size);
    QFETCH(int, answer);
    QFETCH(int, loaded);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dump.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fileOf(size));
    file.close();

    DumpWindow w;
    open(w, true, DumpWindow::HexMode, "old");
    QList<ModalDriver::Step> steps{chooseFile(path)};
    if (answer)
        steps << ::answer(QMessageBox::StandardButton(answer));
    ModalDriver driver(steps);
    button(w, "Load")->click();
    QCOMPARE(driver.remaining(), 0);
    if (answer) {
        QCOMPARE(driver.texts, QStringList{"File too big ( > 1024). Data will be truncated. Continue?"});
    } else {
        QVERIFY(driver.texts.isEmpty());
    }
    const QByteArray expected = loaded < 0 ? QByteArray("old") : fileOf(size).left(loaded);
    QCOMPARE(*w.getDataPointer(), expected);
    const int lines = (expected.size() + 15) / 16;
    QCOMPARE(box(w)->toPlainText().isEmpty() ? 0 : box(w)->document()->blockCount(), lines);
}

void TstDumpWindow::loadFileThatCannotBeOpened()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();

    DumpWindow w;
    open(w, true, DumpWindow::HexMode, "old");
    {
        // The file disappears between the choice and the reading.
        ModalDriver driver({chooseFile(path, [path] { QFile::remove(path); }), answer(QMessageBox::Ok)});
        w.slotLoadFile();
        QCOMPARE(driver.remaining(), 0);
        QCOMPARE(driver.texts, QStringList{QStringLiteral("Can't open file %1").arg(path)});
        QCOMPARE(*w.getDataPointer(), QByteArray("old"));
    }
    {
        // A cancelled choice does nothing.
        ModalDriver cancel({[](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }});
        w.slotLoadFile();
        QCOMPARE(cancel.remaining(), 0);
        QVERIFY(cancel.texts.isEmpty());
        QCOMPARE(*w.getDataPointer(), QByteArray("old"));
    }
}

QTEST_MAIN(TstDumpWindow)
#include "tst_dumpwindow.moc"
