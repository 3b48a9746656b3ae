// The board's server log viewer: fetching the archive from the simulator, unpacking, saving,
// opening, searching and the filters of the options tree.

#include "testfiles.h"
#include "recordinglog.h"
#include "simhost.h"

#include "iprotocol.h"
#include "protocol.h"
#include "transferbounds.h"

#include "device.h"
#include "devicedb.h"
#include "logview_plugin.h"
#include "paramcore.h"
#include "share.h"
#include "treewidget.h"
#include "ui_logview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QTranslator>
#include <QFileDialog>
#include <QLocale>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <sys/stat.h>

#include <zlib.h>

using namespace board;

namespace
{

const char kLog[] = "Mar  5 10:00:01 node vexo-server[12]: started\n"
                    "Mar  5 10:00:02 node kernel: eth0 up\n"
                    "Mar  5 10:00:03 node crond[7]: job\n"
                    "short line here\n"
                    "Mar  5 10:00:04 node vexo-server: libvexo_shdsl: line 3 is DOWN\n"
                    "Mar  5 10:00:05 node vexo-server: libvexo_shdsl: line 3 is UP\n"
                    "Mar  5 10:00:06 node vexo-server: libvexo_shdsl: line 12 is NOT_ACTIVATED\n"
                    "Mar  5 10:00:07 node vexo-server: libvexo_shdsl: line 16 is DOWN\n"
                    "Mar  5 10:00:08 node vexo-server: libvexo_shdsl: line -1 is DOWN\n"
                    "Mar  5 10:00:09 node vexo-server: dolk: accident detected short circuit leakage 5\n"
                    "Mar  5 10:00:10 node vexo-server: libvexo_shdsl: line 4 is UP\n";

bool writeGz(const QString& path, const QByteArray& bytes, int level = 6)
{
    const QByteArray mode = "wb" + QByteArray::number(level);
    gzFile gz = gzopen(QFile::encodeName(path).constData(), mode.constData());
    if (!gz)
        return false;
    const bool ok = gzwrite(gz, bytes.constData(), unsigned(bytes.size())) == int(bytes.size());
    return gzclose(gz) == Z_OK && ok;
}

// An ordinary log of some thousand lines: the kinds of lines above, in turn, each numbered.
const int kBigLines = 6000;
QByteArray bigLog()
{
    const QList<QByteArray> kinds = QByteArray(kLog).split('\n');
    QByteArray out;
    for (int i = 0; i < kBigLines; ++i)
        out += kinds.at(i % 11) + " #" + QByteArray::number(i) + '\n';
    return out;
}

// Answers the next message box with its default button, keeping its text.
void answerNextBox(QString* seen)
{
    QTimer::singleShot(0, [seen] {
        if (QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *seen = box->windowTitle() + QLatin1Char('\n') + box->text();
            box->done(QMessageBox::Ok);
        }
    });
}

} // namespace

class TstLogView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unpacking();
    void saveNames_data();
    void saveNames();
    void openResetsTreeAndShowsAll();
    void longStatusElidedBesideTheTree();
    void senderFilters();
    void lineFilter_data();
    void lineFilter();
    void searchField();
    void answerHandling();
    void fetchFromSimulator();
    void fetchOfAnArchiveOver20MiB();
    void fetchShowsOnlyItsOwnLog();
    void disconnectEndsTheFetch();
    void fetchTimeoutSaysNoLogCame_data();
    void fetchTimeoutSaysNoLogCame();
    void slowArchiveArrivesWhole();
    void cutArchiveIsSaid();
    void lostSecondFetchKeepsTheFirst();
    void archiveOnRunNode_data();
    void archiveOnRunNode();
    void saveFailureIsReported();
    void saveRefusesWhatIsNoFile_data();
    void saveRefusesWhatIsNoFile();
    void searchFollowsTheShownList();
    void dialogCaptionsStayEnglish();

private:
    LogView* makeView();
    static QTreeWidgetItem* showChild(LogView* v, int i)
    {
        return v->ui->treeWidget->topLevelItem(1)->child(i);
    }
    static void choose(LogView* v, int showIndex);

    QTemporaryDir dir;
    QString logPath;
    QString gzPath;
    QString servedPath;
};

void TstLogView::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* ru = new QTranslator(this);
    QVERIFY(ru->load(QStringLiteral(":/i18n/translations/vexo_board_plugin_ru")));
    QCoreApplication::installTranslator(ru);
    auto* kernelRu = new QTranslator(this);
    QVERIFY(kernelRu->load(QStringLiteral(":/i18n/translations/vexo_kernel_ru")));
    QCoreApplication::installTranslator(kernelRu);
    logPath = dir.filePath(QStringLiteral("plain.log"));
    QFile f(logPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kLog);
    f.close();
    gzPath = dir.filePath(QStringLiteral("board.log.gz"));
    QVERIFY(writeGz(gzPath, kLog));
    // The simulator serves an ordinary archive, ':' bytes and all.
    servedPath = dir.filePath(QStringLiteral("served.log.gz"));
    QVERIFY(writeGz(servedPath, bigLog()));
    QFile served(servedPath);
    QVERIFY(served.open(QIODevice::ReadOnly));
    QVERIFY(served.readAll().count(':') > 10);
}

LogView* TstLogView::makeView()
{
    LogView* v = new LogView(nullptr, nullptr, 0, nullptr);
    v->setWorkDir(dir.path());
    return v;
}

// What a click on a radio item of "Показать сообщения" does: siblings cleared first.
void TstLogView::choose(LogView* v, int showIndex)
{
    for (int i = 0; i < 5; ++i)
        if (i != showIndex)
            showChild(v, i)->setCheckState(0, Qt::Unchecked);
    showChild(v, showIndex)->setCheckState(0, Qt::Checked);
}

void TstLogView::unpacking()
{
    QCOMPARE(LogView::getFromGzFile(gzPath), QByteArray(kLog));
    // Not compressed: read as it is.
    QCOMPARE(LogView::getFromGzFile(logPath), QByteArray(kLog));
    QTest::ignoreMessage(QtWarningMsg, "GZ ERROR: Can't open gz file.");
    QVERIFY(LogView::getFromGzFile(dir.filePath(QStringLiteral("absent.gz"))).isEmpty());
    // Nor is a FIFO opened: that would wait for a writer.
    const QString fifo = dir.filePath(QStringLiteral("log.fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::ignoreMessage(QtWarningMsg, "GZ ERROR: Can't open gz file.");
    QVERIFY(LogView::getFromGzFile(fifo).isEmpty());
    // A bounded unpack stops at its limit.
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QTest::ignoreMessage(QtWarningMsg, "GZ ERROR: unpacked text cut at 10 bytes");
    QVERIFY(LogView::unpackGzFile(gzPath, &buffer, 10));
    QCOMPARE(out, QByteArray(kLog).left(10));
    // A truncated archive ends the loop; what was read stays.
    QFile whole(gzPath);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray gz = whole.readAll();
    const QString cut = dir.filePath(QStringLiteral("cut.gz"));
    QFile cutFile(cut);
    QVERIFY(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(gz.left(gz.size() / 2));
    cutFile.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("GZ ERROR.*")));
    const QByteArray part = LogView::getFromGzFile(cut);
    QVERIFY(QByteArray(kLog).startsWith(part));
}

void TstLogView::saveNames_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no ending") << "saved1"
                               << "saved1.gz";
    QTest::newRow("gz ending") << "saved2.gz"
                               << "saved2.gz";
    QTest::newRow("upper-case ending") << "saved3.GZ"
                                       << "saved3.GZ.gz";
}

void TstLogView::saveNames()
{
    QFETCH(QString, given);
    QFETCH(QString, saved);
    QScopedPointer<LogView> v(makeView());
    QVERIFY(QFile::copy(gzPath, v->outGzPath()) || QFile::exists(v->outGzPath()));
    QVERIFY(v->saveGzFileTo(dir.filePath(given)));
    QVERIFY(QFile::exists(dir.filePath(saved)));
    // Saving onto an existing file replaces it (the save dialog has asked).
    QFile existing(dir.filePath(saved));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    QVERIFY(v->saveGzFileTo(dir.filePath(given)));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QFile archive(gzPath);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), archive.readAll());
}

void TstLogView::openResetsTreeAndShowsAll()
{
    QScopedPointer<LogView> v(makeView());
    choose(v.data(), 1);
    QTreeWidgetItem* sortBy = v->ui->treeWidget->topLevelItem(0);
    sortBy->child(2)->setCheckState(0, Qt::Unchecked);
    sortBy->child(0)->setCheckState(0, Qt::Checked);
    v->openLogFile(gzPath);
    QCOMPARE(showChild(v.data(), 0)->checkState(0), Qt::Checked);
    QCOMPARE(showChild(v.data(), 1)->checkState(0), Qt::Unchecked);
    QCOMPARE(sortBy->child(2)->checkState(0), Qt::Checked);
    QCOMPARE(sortBy->child(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(v->ui->logview->numFileLines(), 11);
    QVERIFY(!v->ui->logview->filtered);
    QFile out(v->outPath());
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray(kLog));
    QCOMPARE(v->statusText(), QString());
    // A cancelled dialog only resets the tree.
    v->openLogFile(QString());
    QCOMPARE(v->ui->logview->numFileLines(), 11);
    // A file that cannot be read (absent, a FIFO) is said and leaves the shown log; one cut
    // short shows what was read and says so.
    const QString fifo = dir.filePath(QStringLiteral("open.fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& bad : {dir.filePath(QStringLiteral("absent.gz")), fifo}) {
        v->openLogFile(bad);
        QCOMPARE(v->statusText(), QStringLiteral("Файл %1 не прочитан").arg(bad));
        QCOMPARE(v->ui->logview->numFileLines(), 11);
    }
    QFile whole(gzPath);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath(QStringLiteral("opened-cut.gz"));
    QFile cutFile(cut);
    QVERIFY(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(whole.readAll().chopped(40));
    cutFile.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("GZ ERROR.*")));
    v->openLogFile(cut);
    QCOMPARE(v->statusText(), QStringLiteral("Файл %1 прочитан не полностью").arg(cut));
}

// A status naming a long path is elided to the room the page gives it, the whole text its tool
// tip: the page asks for no more width than before, and the options tree stays on it.
void TstLogView::longStatusElidedBesideTheTree()
{
    QScopedPointer<LogView> v(makeView());
    v->resize(900, 600);
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.data()));
    const int wanted = v->minimumSizeHint().width();
    const QString bad = dir.filePath(QString(150, QLatin1Char('d')) + QLatin1Char('/') +
                                     QString(150, QLatin1Char('e')) + QStringLiteral(".gz"));
    v->openLogFile(bad);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString said = QStringLiteral("Файл %1 не прочитан").arg(bad);
    QCOMPARE(v->statusText(), said);
    QCOMPARE(v->m_pStatus->toolTip(), said);
    const QString shown = v->m_pStatus->shownText();
    QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < said.size(), qPrintable(shown));
    QVERIFY(v->m_pStatus->fontMetrics().horizontalAdvance(shown) <= v->m_pStatus->contentsRect().width());
    QCOMPARE(v->minimumSizeHint().width(), wanted);
    QCOMPARE(v->width(), 900);
    const QWidget* tree = v->ui->treeWidget;
    QVERIFY(tree->isVisible());
    QVERIFY(v->rect().contains(QRect(tree->mapTo(v.data(), QPoint(0, 0)), tree->size())));
    // A short text again shows whole.
    v->openLogFile(gzPath);
    QCOMPARE(v->m_pStatus->shownText(), QString());
}

void TstLogView::senderFilters()
{
    QScopedPointer<LogView> v(makeView());
    v->openLogFile(logPath);
    QCOMPARE(v->filterByServer(), (QList<int>{0, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(v->filterByKernel(), (QList<int>{1}));
    QCOMPARE(v->filterByOther(), (QList<int>{2}));
    choose(v.data(), 2);
    QVERIFY(v->ui->logview->filtered);
    QCOMPARE(v->ui->logview->frame(), QStringList{QStringLiteral("Mar  5 10:00:02 node kernel: eth0 up")});
    // Sorting choices keep file order.
    QTreeWidgetItem* sortBy = v->ui->treeWidget->topLevelItem(0);
    sortBy->child(2)->setCheckState(0, Qt::Unchecked);
    sortBy->child(1)->setCheckState(0, Qt::Checked);
    QCOMPARE(v->ui->logview->filterList(), QList<int>{1});
    choose(v.data(), 0);
    QVERIFY(!v->ui->logview->filtered);
    QCOMPARE(v->ui->logview->rowCount(), 11);
}

void TstLogView::lineFilter_data()
{
    // Tree path under "Линии": line item, then 0 СОРН / 1 БРИКС7, then the kind; -1 for the item itself.
    QTest::addColumn<QList<QList<int>>>("checks");
    QTest::addColumn<QList<QList<int>>>("unchecks");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("nothing chosen") << QList<QList<int>>{} << QList<QList<int>>{} << QList<int>{};
    QTest::newRow("line 4 down") << QList<QList<int>>{{3}} << QList<QList<int>>{{3, 1, 0}} << QList<int>{4};
    QTest::newRow("line 4 up and down") << QList<QList<int>>{{3}} << QList<QList<int>>{} << QList<int>{4, 5};
    QTest::newRow("line 4 without БРИКС7")
        << QList<QList<int>>{{3}} << QList<QList<int>>{{3, 1}} << QList<int>{};
    QTest::newRow("line 13") << QList<QList<int>>{{12}} << QList<QList<int>>{} << QList<int>{6};
    QTest::newRow("line 5 starts hidden") << QList<QList<int>>{{4}} << QList<QList<int>>{} << QList<int>{};
    QTest::newRow("line 5 chosen") << QList<QList<int>>{{4}, {4, 1, 0}} << QList<QList<int>>{}
                                   << QList<int>{10};
    QTest::newRow("accident line 1") << QList<QList<int>>{{0}} << QList<QList<int>>{} << QList<int>{9};
    QTest::newRow("accident line 3 leakage only")
        << QList<QList<int>>{{2}} << QList<QList<int>>{{2, 0, 0}} << QList<int>{9};
    QTest::newRow("accident line 2 not in mask")
        << QList<QList<int>>{{1}} << QList<QList<int>>{} << QList<int>{};
    QTest::newRow("accident kinds unchosen")
        << QList<QList<int>>{{0}} << QList<QList<int>>{{0, 0, 0}, {0, 0, 1}} << QList<int>{};
}

void TstLogView::lineFilter()
{
    QFETCH(QList<QList<int>>, checks);
    QFETCH(QList<QList<int>>, unchecks);
    QFETCH(QList<int>, lines);
    QScopedPointer<LogView> v(makeView());
    v->openLogFile(logPath);
    QTreeWidgetItem* lineItems = showChild(v.data(), 3);
    auto at = [&](const QList<int>& path) {
        QTreeWidgetItem* item = lineItems;
        for (int i : path)
            item = item->child(i);
        return item;
    };
    for (const QList<int>& p : checks)
        at(p)->setCheckState(0, Qt::Checked);
    for (const QList<int>& p : unchecks)
        at(p)->setCheckState(0, Qt::Unchecked);
    choose(v.data(), 3);
    QCOMPARE(v->filterByLines(), lines);
    QCOMPARE(v->ui->logview->filterList(), lines);
}

void TstLogView::searchField()
{
    QScopedPointer<LogView> v(makeView());
    v->show();
    v->openLogFile(logPath);
    QLineEdit* edit = v->ui->leSearch;
    QTest::keyClicks(edit, QStringLiteral("KERNEL"));
    // Case-insensitive by default: found, white.
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    QCOMPARE(v->searchData.line, 1);
    v->ui->cbSens->setChecked(true);
    v->findNext();
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), QColor(255, 102, 102));
    edit->clear();
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(!v->ui->tbNext->isEnabled());
    QVERIFY(!v->ui->tbPrev->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), QColor(255, 102, 102));
}

void TstLogView::answerHandling()
{
    // Without an engine the view is detached: Load does nothing and shows no busy page.
    QScopedPointer<LogView> v(makeView());
    QVERIFY(!v->ui->pbLoad->isEnabled());
    v->loadLog();
    QCOMPARE(v->ui->stackedWidget->currentIndex(), 0);
    QVERIFY(!v->ui->pbSaveAs->isEnabled());
    v->timeout();
    QVERIFY(!v->ui->pbSaveAs->isEnabled());
}

void TstLogView::fetchFromSimulator()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("board@0-0"),
                        {QStringLiteral("--serve-file"), servedPath}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    // Two hosts' views: each keeps its files in a folder of its own, not in the working folder.
    LogView view(host.engine, db, 3, nullptr);
    LogView other(nullptr, nullptr, 4, nullptr);
    QVERIFY(view.filesDir() != other.filesDir());
    for (const LogView* v : {&view, &other}) {
        QVERIFY(QFileInfo(v->outGzPath()).absolutePath() != QDir::currentPath());
        QVERIFY(!QFileInfo::exists(v->outGzPath()));
    }
    view.show();
    QVERIFY(view.ui->pbLoad->isEnabled());
    QTest::mouseClick(view.ui->pbLoad, Qt::LeftButton);
    QCOMPARE(view.ui->stackedWidget->currentIndex(), 1);
    QVERIFY(!view.ui->pbLoad->isEnabled());
    QCOMPARE(db->getSchedulerMode(), int(DeviceDb::SchedulerPreblocked));
    QVERIFY2(host.tickUntil([&] { return view.ui->stackedWidget->currentIndex() == 0; }),
             qPrintable(host.why()));
    const ParamCore* lp = db->getParamCore(QStringLiteral("board_0000"), QStringLiteral("logfiles"));
    QVERIFY2(lp && lp->type == Vexo::FILE, qPrintable(host.why()));
    QVERIFY2(view.ui->logview->numFileLines() == kBigLines, qPrintable(host.why()));
    QVERIFY(view.ui->pbSaveAs->isEnabled());
    QVERIFY(view.ui->pbLoad->isEnabled());
    QCOMPARE(db->getSchedulerMode(), int(DeviceDb::SchedulerEnabled));
    QFile archive(view.outGzPath());
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QFile served(servedPath);
    QVERIFY(served.open(QIODevice::ReadOnly));
    QCOMPARE(archive.readAll(), served.readAll());
    // Paged: the last screen shows the last lines.
    QScrollBar* bar = view.ui->logview->verticalBar();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(view.ui->logview->frame().last().endsWith(QStringLiteral(" #%1").arg(kBigLines - 1)));
    // Searched as typed: the hit far down is selected.
    QTest::keyClicks(view.ui->leSearch, QStringLiteral("#4321"));
    QCOMPARE(view.searchData.line, 4321);
    QCOMPARE(view.ui->logview->textEditor()->textCursor().selectedText(), QStringLiteral("#4321"));
    // Filtered on the fetched text: the server's lines are 8 of every 11.
    choose(&view, 1);
    int serverLines = 0;
    for (int i = 0; i < kBigLines; ++i)
        serverLines += (i % 11 == 0 || i % 11 >= 4) ? 1 : 0;
    QCOMPARE(view.ui->logview->filterList().size(), serverLines);
    // Saved as the user asks; the other host's view has no archive to save and says so.
    const QString saved = dir.filePath(QStringLiteral("fetched.gz"));
    QVERIFY(view.saveGzFileTo(saved));
    QFile savedFile(saved);
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    QVERIFY(served.seek(0));
    QCOMPARE(savedFile.readAll(), served.readAll());
    QString seen;
    answerNextBox(&seen);
    QVERIFY(!other.saveGzFileTo(dir.filePath(QStringLiteral("other.gz"))));
    QVERIFY(!seen.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("other.gz"))));
    // Answers of other parameters of the board change nothing.
    const int before = view.ui->logview->numFileLines();
    db->readQuery(QStringLiteral("board_0000"), QStringLiteral("uptime"), 1, true);
    QVERIFY(host.tickUntil([&] {
        const ParamCore* p = db->getParamCore(QStringLiteral("board_0000"), QStringLiteral("uptime"));
        return p && p->readValid;
    }));
    QCOMPARE(view.ui->logview->numFileLines(), before);
    // A disconnect detaches and disables Load.
    host.engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !host.engine->isConnected(); }));
    QVERIFY(!view.ui->pbLoad->isEnabled());
    view.loadLog();
    QCOMPARE(view.ui->stackedWidget->currentIndex(), 0);
}

// An archive larger than any frame held in memory comes as a streamed file and shows whole.
void TstLogView::fetchOfAnArchiveOver20MiB()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    const int lines = 230000;
    QByteArray text;
    text.reserve(lines * 100);
    for (int i = 0; i < lines; ++i)
        text += "Mar  5 10:00:01 node vexo-server[12]: line " + QByteArray::number(i) + ' ' +
                QByteArray::number(quint64(i) * 2654435761u, 36).repeated(6) + '\n';
    const QString served = dir.filePath(QStringLiteral("big/server.log.gz"));
    QVERIFY(QDir().mkpath(QFileInfo(served).path()));
    QVERIFY(writeGz(served, text, 0)); // stored: the archive is as large as the text
    QVERIFY(QFileInfo(served).size() > 20 * 1024 * 1024);
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("board@0-0"),
                        {QStringLiteral("--serve-file"), served}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    LogView view(host.engine, host.engine->deviceDb(), 3, nullptr);
    view.loadLog();
    QVERIFY2(host.tickUntil([&] { return view.ui->stackedWidget->currentIndex() == 0; }, 4000),
             qPrintable(host.why()));
    QCOMPARE(view.ui->logview->numFileLines(), lines);
    QCOMPARE(QFileInfo(view.outGzPath()).size(), QFileInfo(served).size());
    QVERIFY(view.ui->pbSaveAs->isEnabled());
    QVERIFY(view.statusText().isEmpty());
    QVERIFY2(host.log.texts('e').isEmpty(), qPrintable(host.why()));
}

// Two hosts whose nodes name their logs alike: a fetch shows only the file its own connection
// received for it. A transfer that breaks shows nothing, not the other host's log.
void TstLogView::fetchShowsOnlyItsOwnLog()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    const QString one = dir.filePath(QStringLiteral("node1/r.gz"));
    const QString two = dir.filePath(QStringLiteral("node2/r.gz"));
    QVERIFY(QDir().mkpath(QFileInfo(one).path()) && QDir().mkpath(QFileInfo(two).path()));
    QVERIFY(writeGz(one, "VERSION-ONE of the log\n"));
    QByteArray second = "VERSION-TWO of the log\n";
    for (int i = 0; i < 200; ++i)
        second += "Mar  5 10:00:02 node kernel: padding line " + QByteArray::number(i) + '\n';
    QVERIFY(writeGz(two, second, 0));
    SimHost host;
    const QString classes = SimHost::sampleClassesPath() + QStringLiteral("/native");
    QVERIFY2(host.start(classes, QStringLiteral("board@0-0"), {QStringLiteral("--serve-file"), one}),
             qPrintable(host.why()));
    QVERIFY2(host.startSecond(classes, QStringLiteral("board@0-0"), {QStringLiteral("--serve-file"), two}),
             qPrintable(host.why()));
    QVERIFY(host.tickUntil([&] {
        return host.engine->deviceDb()->findDevice(QStringLiteral("board_0000")) &&
               host.engine2->deviceDb()->findDevice(QStringLiteral("board_0000"));
    }));
    LogView view1(host.engine, host.engine->deviceDb(), 3, nullptr);
    LogView view2(host.engine2, host.engine2->deviceDb(), 3, nullptr);
    view1.show();
    view2.show();
    auto fetch = [&](LogView& v) {
        v.loadLog();
        return host.tickUntil([&] { return v.ui->stackedWidget->currentIndex() == 0; });
    };
    QVERIFY2(fetch(view1), qPrintable(host.why()));
    QCOMPARE(view1.ui->logview->frame().value(0), QStringLiteral("VERSION-ONE of the log"));

    // Node 2's file breaks on the way (above what its connection takes); its value still comes.
    host.engine2->protocol()->plugin()->asQObject()->setProperty("maxFileBytes", qint64(100));
    QVERIFY2(fetch(view2), qPrintable(host.why()));
    QCOMPARE(view2.statusText(), LogView::tr("The log was not received"));
    QCOMPARE(view2.ui->logview->numFileLines(), 0);
    QVERIFY(!view2.ui->pbSaveAs->isEnabled());
    QVERIFY(!QFileInfo::exists(view2.outGzPath()));

    // Whole, it is node 2's own log; node 1's view keeps its own.
    host.engine2->protocol()->plugin()->asQObject()->setProperty("maxFileBytes",
                                                                 qint64(transfer::kMaxFileBytes));
    QVERIFY2(fetch(view2), qPrintable(host.why()));
    QVERIFY(view2.statusText().isEmpty());
    QCOMPARE(view2.ui->logview->frame().value(0), QStringLiteral("VERSION-TWO of the log"));
    QCOMPARE(view1.ui->logview->frame().value(0), QStringLiteral("VERSION-ONE of the log"));
    // A fetch of node 1 that brings no file now does not show node 2's file of that name.
    host.engine->protocol()->plugin()->asQObject()->setProperty("maxFileBytes", qint64(10));
    QVERIFY2(fetch(view1), qPrintable(host.why()));
    QCOMPARE(view1.statusText(), LogView::tr("The log was not received"));
    QCOMPARE(view1.ui->logview->numFileLines(), 0);
}

// A disconnect ends a fetch at once, with a word, and the scheduler is free again.
void TstLogView::disconnectEndsTheFetch()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("board@0-0"),
                        {QStringLiteral("--serve-file"), servedPath, QStringLiteral("--ignore-command"),
                         QStringLiteral("9")}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    LogView view(host.engine, db, 3, nullptr);
    view.setFetchTimeout(24 * 3600 * 1000); // only the disconnect can end it
    view.loadLog();
    QCOMPARE(view.ui->stackedWidget->currentIndex(), 1);
    QVERIFY(host.tickUntil([&] { return db->getSchedulerMode() == DeviceDb::SchedulerBlocked; }));
    host.sim->kill();
    host.sim->waitForFinished();
    QVERIFY(QTest::qWaitFor([&] { return !host.engine->isConnected(); }));
    QCOMPARE(view.ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(view.statusText(), LogView::tr("The connection was lost: the log was not received"));
    QVERIFY(!view.ui->pbSaveAs->isEnabled());
    QCOMPARE(db->getSchedulerMode(), int(DeviceDb::SchedulerEnabled));
    QVERIFY(!db->blockTimer()->isActive());
}

void TstLogView::fetchTimeoutSaysNoLogCame_data()
{
    QTest::addColumn<QStringList>("args");  // beside --serve-file
    QTest::addColumn<bool>("stopped");      // the node's process stopped after a first fetch
    QTest::addColumn<bool>("keepsTalking"); // what the node sends during the wait is checked
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("said");
    const QString none = QStringLiteral("Журнал не получен");
    QTest::newRow("node stopped") << QStringList() << true << false << 1500 << none;
    QTest::newRow("archive never sent") << QStringList{"--ignore-command", "9"} << false << false << 1500 << none;
    // The stock keep-alive comes every 5 s, seldom within the short window: here it comes often.
    QTest::newRow("keep-alives only")
        << QStringList{"--ignore-command", "9", "--keepalive", "100"} << false << true << 1500 << none;
    // A refusal is an answer: the fetch ends on it, however long the window.
    QTest::newRow("read refused") << QStringList{"--error-param", "logfiles"} << false << false << 3600 * 1000
                                  << QStringLiteral("Плата отказала в выдаче журнала");
}

// A fetch that brings none of its archive ends by its own timer after one window with a word on
// the page, however much else the node sends, and at once when the node refuses the read; the
// earlier log stays shown and savable, and the other pages' values go on.
void TstLogView::fetchTimeoutSaysNoLogCame()
{
    QFETCH(QStringList, args);
    QFETCH(bool, stopped);
    QFETCH(bool, keepsTalking);
    QFETCH(int, window);
    QFETCH(QString, said);
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost host;
    host.viaProxy = true; // to see what the node sends meanwhile
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("board@0-0"),
                        QStringList{QStringLiteral("--serve-file"), servedPath} + args),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    LogView view(host.engine, db, 3, nullptr);
    view.setFetchTimeout(window);
    view.show();
    // The log shown before: a fetched one, or one opened from a file.
    int shown = kBigLines;
    if (stopped) {
        QTest::mouseClick(view.ui->pbLoad, Qt::LeftButton);
        QVERIFY2(host.tickUntil([&] { return view.ui->stackedWidget->currentIndex() == 0; }),
                 qPrintable(host.why()));
        QVERIFY(host.pauseNode());
    } else {
        view.openLogFile(gzPath);
        shown = 11;
    }
    QCOMPARE(view.ui->logview->numFileLines(), shown);
    QVERIFY(view.statusText().isEmpty());
    host.log.lines.clear();
    const quint64 fileBytes = db->fileBytesReceived();
    const qint64 talked = host.proxy->forwarded(ThrottleProxy::ToClient);
    QTest::mouseClick(view.ui->pbLoad, Qt::LeftButton);
    QCOMPARE(view.ui->stackedWidget->currentIndex(), 1);
    QVERIFY2(host.tickUntil([&] { return view.ui->stackedWidget->currentIndex() == 0; }, 2000),
             qPrintable(host.why()));
    QCOMPARE(db->fileBytesReceived(), fileBytes);
    if (keepsTalking)
        QVERIFY2(host.proxy->forwarded(ThrottleProxy::ToClient) - talked > 40, qPrintable(host.why()));
    QCOMPARE(view.statusText(), said);
    QVERIFY(!view.timeoutTimer->isActive());
    QCOMPARE(view.ui->logview->numFileLines(), shown);
    // Save as copies a fetched archive: a log opened from a file gives it none.
    QCOMPARE(view.ui->pbSaveAs->isEnabled(), stopped);
    QVERIFY(view.ui->pbLoad->isEnabled());
    QCOMPARE(db->getSchedulerMode(), int(DeviceDb::SchedulerEnabled));
    QCOMPARE(host.log.texts('w').filter(said).size(), 1);
    if (!stopped)
        return;
    // The node comes back: the next fetch brings the log and clears the word.
    QVERIFY(host.resumeNode());
    QTest::mouseClick(view.ui->pbLoad, Qt::LeftButton);
    QVERIFY2(host.tickUntil([&] { return view.ui->stackedWidget->currentIndex() == 0; }), qPrintable(host.why()));
    QVERIFY2(view.statusText().isEmpty(), qPrintable(host.why()));
    QCOMPARE(view.ui->logview->numFileLines(), kBigLines);
}

// The board sends its archive cut short: what it holds is shown, and the page says, as Open does
// for the same file, that it was read only in part; the log has the line too.
void TstLogView::cutArchiveIsSaid()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    QFile whole(servedPath);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cut = dir.filePath(QStringLiteral("cut/messages.gz"));
    QVERIFY(QDir().mkpath(QFileInfo(cut).path()));
    QVERIFY(testfiles::writeFile(cut, bytes.left(bytes.size() / 2)));
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath(),
                        QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt"),
                        {QStringLiteral("--serve-file"), cut}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    LogView view(host.engine, host.engine->deviceDb(), 3, nullptr);
    view.show();
    host.log.lines.clear();
    QTest::mouseClick(view.ui->pbLoad, Qt::LeftButton);
    QVERIFY2(host.tickUntil([&] { return view.ui->stackedWidget->currentIndex() == 0; }),
             qPrintable(host.why()));
    const QString said = QStringLiteral("Файл messages.gz прочитан не полностью");
    QCOMPARE(view.statusText(), said);
    QCOMPARE(host.log.texts('w').filter(said).size(), 1);
    const int lines = view.ui->logview->numFileLines();
    QVERIFY(lines > 0 && lines < kBigLines);
    QVERIFY(view.ui->pbSaveAs->isEnabled());
    QCOMPARE(QFileInfo(view.outGzPath()).size(), QFileInfo(cut).size());
    // Opened from disk, the same file gets the same word.
    LogView opened(nullptr, nullptr, 4, nullptr);
    opened.openLogFile(cut);
    QCOMPARE(opened.statusText(), QStringLiteral("Файл %1 прочитан не полностью").arg(cut));
    QCOMPARE(opened.ui->logview->numFileLines(), lines);
}

// A second fetch cut by a lost connection leaves the first fetch's log on view and its archive
// to save, as a time-out does; the page says why nothing new came.
void TstLogView::lostSecondFetchKeepsTheFirst()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost host;
    host.viaProxy = true;
    QVERIFY2(host.start(SimHost::sampleClassesPath(),
                        QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt"),
                        {QStringLiteral("--serve-file"), servedPath}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    LogView view(host.engine, host.engine->deviceDb(), 3, nullptr);
    view.show();
    QVERIFY(!view.ui->pbSaveAs->isEnabled()); // nothing fetched yet
    QTest::mouseClick(view.ui->pbLoad, Qt::LeftButton);
    QVERIFY2(host.tickUntil([&] { return view.ui->stackedWidget->currentIndex() == 0; }),
             qPrintable(host.why()));
    QCOMPARE(view.ui->logview->numFileLines(), kBigLines);

    // The read of the second fetch has not left when the link goes down.
    QTest::mouseClick(view.ui->pbLoad, Qt::LeftButton);
    QCOMPARE(view.ui->stackedWidget->currentIndex(), 1);
    host.proxy->dropConnections();
    QVERIFY(QTest::qWaitFor([&] { return !host.engine->isConnected(); }));
    QCOMPARE(view.ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(view.statusText(), QStringLiteral("Связь потеряна: журнал не получен"));
    QCOMPARE(view.ui->logview->numFileLines(), kBigLines);
    QVERIFY(view.ui->pbSaveAs->isEnabled());
    QVERIFY(!view.ui->pbLoad->isEnabled());
    const QString saved = dir.filePath(QStringLiteral("kept-after-loss.gz"));
    QFile::remove(saved);
    QVERIFY(view.saveGzFileTo(saved));
    QFile copy(saved);
    QFile served(servedPath);
    QVERIFY(copy.open(QIODevice::ReadOnly) && served.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), served.readAll());
    host.engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return host.engine->isConnected(); }));
    QVERIFY(view.ui->pbLoad->isEnabled());
}

// An archive over a slow link takes several of the fetch's windows and comes in whole, with no
// word of failure: each window saw some of its bytes.
void TstLogView::slowArchiveArrivesWhole()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    const int window = 1500;
    const int rate = 2000;
    const int lines = 300;
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "Mar  5 10:00:02 node kernel: slow line " + QByteArray::number(i) + '\n';
    const QString served = dir.filePath(QStringLiteral("slow/s.gz"));
    QVERIFY(QDir().mkpath(QFileInfo(served).path()));
    QVERIFY(writeGz(served, text, 0));
    // Some four windows at that rate.
    QVERIFY(QFileInfo(served).size() > 3 * rate * window / 1000);
    SimHost host;
    host.viaProxy = true;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("board@0-0"),
                        {QStringLiteral("--serve-file"), served}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}), qPrintable(host.why()));
    host.proxy->setRate(ThrottleProxy::ToClient, rate);
    LogView view(host.engine, host.engine->deviceDb(), 3, nullptr);
    view.setFetchTimeout(window);
    view.show();
    host.log.lines.clear();
    const qint64 before = host.proxy->forwarded(ThrottleProxy::ToClient);
    QTest::mouseClick(view.ui->pbLoad, Qt::LeftButton);
    // Ticks of some milliseconds: some seconds of a slow link, generously bounded.
    QVERIFY2(host.tickUntil([&] { return view.ui->stackedWidget->currentIndex() == 0; }, 6000),
             qPrintable(host.why()));
    QVERIFY(host.proxy->forwarded(ThrottleProxy::ToClient) - before >= QFileInfo(served).size());
    QVERIFY2(view.statusText().isEmpty(), qPrintable(view.statusText()));
    QVERIFY(host.log.texts('w').filter(QStringLiteral("Журнал не получен")).isEmpty());
    QCOMPARE(view.ui->logview->numFileLines(), lines);
    QVERIFY(view.ui->pbSaveAs->isEnabled());
    QCOMPARE(QFileInfo(view.outGzPath()).size(), QFileInfo(served).size());
}

void TstLogView::archiveOnRunNode_data()
{
    QTest::addColumn<bool>("stops");
    QTest::newRow("archive keeps coming at 1.5 KB/s") << false;
    QTest::newRow("link stops half-way") << true;
}

// The run command's node, over the client's own socket at 1.5 KB/s: an archive that takes several
// of the fetch's windows but keeps coming is shown whole; one whose link stops half-way (the node
// has written all of it already) ends a window after its last byte with one "Журнал не получен".
void TstLogView::archiveOnRunNode()
{
    QFETCH(bool, stops);
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    const int window = 1500;
    const int lines = 300;
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "Mar  5 10:00:02 node kernel: run node line " + QByteArray::number(i) + '\n';
    const QString served = dir.filePath(QStringLiteral("run/messages.gz"));
    QVERIFY(QDir().mkpath(QFileInfo(served).path()));
    QVERIFY(writeGz(served, text, 0));
    QVERIFY(QFileInfo(served).size() > 3 * 1500 * window / 1000);
    SimHost host(30000);
    host.viaProxy = true;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"),
                        QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt"),
                        {QStringLiteral("--serve-file"), served}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("board_0000")}, 4000), qPrintable(host.why()));
    host.proxy->setRate(1500);
    DeviceDb* db = host.engine->deviceDb();
    LogView view(host.engine, db, 3, nullptr);
    view.setFetchTimeout(window);
    view.show();
    host.log.lines.clear();
    const quint64 before = db->fileBytesReceived();
    QTest::mouseClick(view.ui->pbLoad, Qt::LeftButton);
    if (stops) {
        QVERIFY2(host.tickUntil([&] { return db->fileBytesReceived() - before > 1024; }, 4000), qPrintable(host.why()));
        host.proxy->setPaused(true);
    }
    QVERIFY2(host.tickUntil([&] { return view.ui->stackedWidget->currentIndex() == 0; }, 6000),
             qPrintable(host.why()));
    const QString none = QStringLiteral("Журнал не получен");
    if (!stops) {
        QVERIFY2(view.statusText().isEmpty(), qPrintable(view.statusText()));
        QCOMPARE(view.ui->logview->numFileLines(), lines);
        QCOMPARE(QFileInfo(view.outGzPath()).size(), QFileInfo(served).size());
        QVERIFY(host.log.texts('w').filter(none).isEmpty());
        return;
    }
    QCOMPARE(view.statusText(), none);
    QCOMPARE(host.log.texts('w').filter(none).size(), 1);
    QCOMPARE(view.ui->logview->numFileLines(), 0);
    host.proxy->setPaused(false);
}

void TstLogView::saveFailureIsReported()
{
    QScopedPointer<LogView> v(makeView());
    QVERIFY(QFile::copy(gzPath, v->outGzPath()) || QFile::exists(v->outGzPath()));
    // A folder that does not exist: the copy fails, the user is told, the log has a line.
    QString seen;
    answerNextBox(&seen);
    const QString target = dir.filePath(QStringLiteral("no/such/folder/log.gz"));
    QVERIFY(!v->saveGzFileTo(target));
    QVERIFY(seen.contains(target));
    QVERIFY2(seen.startsWith(QStringLiteral("Сохранение архива журнала\n")), qPrintable(seen));
}

void TstLogView::saveRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");  // into the save dialog, below the test's folder
    QTest::addColumn<QString>("target"); // the file the archive would go to
    QTest::addColumn<QString>("why");    // the message's last line; empty: the system's reason
    QTest::newRow("fifo") << "fifo"
                          << "refused/archive.gz"
                          << "refused/archive.gz"
                          << "Это именованный канал (FIFO), а не обычный файл";
    // The dialog itself opens a folder it is given; the ending the page adds names one.
    QTest::newRow("folder") << "folder"
                            << "refused/folder"
                            << "refused/folder.gz"
                            << "Это папка, а не обычный файл";
    // A regular file where the folder should be: no user can write there, root neither.
    QTest::newRow("unwritable folder") << "unwritable folder"
                                       << "refused/plain/log.gz"
                                       << "refused/plain/log.gz" << QString();
}

namespace
{
// Works the save dialog as the user does: types the name and accepts, answers a question about
// replacing with Yes and any other message with OK, keeping the texts of the messages.
class SaveAsDriver : public QObject
{
public:
    explicit SaveAsDriver(const QString& name) : m_name(name)
    {
        connect(&m_poll, &QTimer::timeout, this, &SaveAsDriver::poll);
        m_poll.start(20);
    }
    QStringList boxes; // title and text
    int dialogs = 0;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->windowTitle() + QLatin1Char('\n') + box->text();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->done(QMessageBox::Ok);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++dialogs;
            if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                field->setText(m_name);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    }

    QString m_name;
    QTimer m_poll;
};
} // namespace

// Save as, with a name given in the save dialog whose file is a FIFO or a folder: one message
// and one log line name it, what stands there stays, and the log on view can still be saved.
void TstLogView::saveRefusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, target);
    QFETCH(QString, why);
    QDir(dir.filePath(QStringLiteral("refused"))).removeRecursively();
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("refused"))));
    target = dir.filePath(target);
    QVERIFY(testfiles::placeInTheWay(kind, target));
    RecordingLog log;
    share::pLog = &log;
    const auto noLog = qScopeGuard([] { share::pLog = nullptr; });
    QScopedPointer<LogView> v(makeView());
    v->show();
    QVERIFY(QFile::copy(gzPath, v->outGzPath()) || QFile::exists(v->outGzPath()));
    v->ui->pbSaveAs->setEnabled(true);

    QStringList boxes;
    {
        SaveAsDriver driver(dir.filePath(typed));
        QTest::mouseClick(v->ui->pbSaveAs, Qt::LeftButton);
        QCOMPARE(driver.dialogs, 1);
        boxes = driver.boxes;
    }
    // Before it, at most the question whether to replace what stands there.
    QVERIFY2(!boxes.isEmpty() && boxes.size() <= 2, qPrintable(boxes.join(QLatin1Char('|'))));
    const QString said =
        QStringLiteral("Сохранение архива журнала\nНе удалось сохранить архив журнала как %1.\n").arg(target);
    QVERIFY2(boxes.last().startsWith(said), qPrintable(boxes.last()));
    if (!why.isEmpty())
        QCOMPARE(boxes.last(), said + why);
    QCOMPARE(log.texts('w').filter(target).size(), 1);
    QVERIFY(testfiles::stillInTheWay(kind, target));

    // The log on view stays to be saved under another name.
    QVERIFY(v->ui->pbSaveAs->isEnabled());
    const QString other = dir.filePath(QStringLiteral("refused/saved.gz"));
    {
        SaveAsDriver driver(other);
        QTest::mouseClick(v->ui->pbSaveAs, Qt::LeftButton);
        QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.boxes.join(QLatin1Char('|'))));
    }
    QFile saved(other);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QFile archive(gzPath);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), archive.readAll());
}

// A search goes on from its hit when the list on view changes: "Сервера" after a hit in the whole
// log, "Все" after a hit among the server's lines, and a new file starts it at the top.
void TstLogView::searchFollowsTheShownList()
{
    QScopedPointer<LogView> v(makeView());
    v->show();
    v->openLogFile(servedPath);
    QLineEdit* edit = v->ui->leSearch;
    const auto fileLine = [&] {
        LargeTextView* view = v->ui->logview;
        return view->filtered ? view->filterList().value(v->searchData.line, -1) : v->searchData.line;
    };
    const auto white = [&] { return edit->palette().color(QPalette::Active, QPalette::Base) == Qt::white; };
    QTest::keyClicks(edit, QStringLiteral("#43"));
    QCOMPARE(fileLine(), 43);
    QTest::mouseClick(v->ui->tbNext, Qt::LeftButton);
    QCOMPARE(fileLine(), 430);
    // Lines 431 and 432 are not the server's.
    choose(v.data(), 1);
    QTest::mouseClick(v->ui->tbNext, Qt::LeftButton);
    QVERIFY(white());
    QCOMPARE(fileLine(), 433);
    QTest::mouseClick(v->ui->tbNext, Qt::LeftButton);
    QCOMPARE(fileLine(), 434);
    QTest::mouseClick(v->ui->tbPrev, Qt::LeftButton);
    QCOMPARE(fileLine(), 433);
    choose(v.data(), 0);
    QTest::mouseClick(v->ui->tbNext, Qt::LeftButton);
    QVERIFY(white());
    QCOMPARE(fileLine(), 434);
    QTest::mouseClick(v->ui->tbNext, Qt::LeftButton);
    QCOMPARE(fileLine(), 435);
    QCOMPARE(v->ui->logview->textEditor()->textCursor().selectedText(), QStringLiteral("#43"));
    // Another file: from its top.
    v->openLogFile(servedPath);
    QTest::mouseClick(v->ui->tbNext, Qt::LeftButton);
    QCOMPARE(fileLine(), 43);
}

// The save and open dialogs' captions and filter show as the program writes them; the page's own
// boxes about the save are translated.
void TstLogView::dialogCaptionsStayEnglish()
{
    QScopedPointer<LogView> v(makeView());
    v->show();
    QVERIFY(QFile::copy(gzPath, v->outGzPath()) || QFile::exists(v->outGzPath()));
    QStringList seen;
    const auto readDialog = [&seen] {
        QTimer::singleShot(0, [&seen] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                seen << QStringLiteral("<no dialog>");
                return;
            }
            seen << dialog->windowTitle() + QLatin1Char('|') + dialog->nameFilters().value(0);
            dialog->reject();
        });
    };
    v->ui->pbSaveAs->setEnabled(true);
    readDialog();
    QTest::mouseClick(v->ui->pbSaveAs, Qt::LeftButton);
    readDialog();
    QTest::mouseClick(v->ui->pbOpen, Qt::LeftButton);
    QCOMPARE(seen.size(), 2);
    QVERIFY2(seen.at(0).startsWith(QStringLiteral("Save File|Gz file (*.gz)")), qPrintable(seen.at(0)));
    QVERIFY2(seen.at(1).startsWith(QStringLiteral("Open Log File|")), qPrintable(seen.at(1)));

    // A name without the ending whose ".gz" file exists: the question about it is the page's own,
    // its title translated, only the file dialog's caption English.
    QFile existing(dir.filePath(QStringLiteral("taken.gz")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QString question;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                question = box->windowTitle() + QLatin1Char('\n') + box->text();
                box->done(QMessageBox::No);
            }
        });
        dialog->selectFile(dir.filePath(QStringLiteral("taken")));
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(v->ui->pbSaveAs, Qt::LeftButton);
    QVERIFY2(question.startsWith(QStringLiteral("Сохранение архива журнала\n")), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("уже существует")), qPrintable(question));
}

QTEST_MAIN(TstLogView)
#include "tst_logview.moc"
