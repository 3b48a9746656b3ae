// The table's rows against the node simulator through the real native plug-in: every type is
// written from its row and read back into the row. Ticks are driven by hand.

#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "dumpwindow.h"
#include "exrowdata.h"
#include "nodeattr.h"
#include "param.h"
#include "paramtable.h"
#include "protocolmanager.h"
#include "qmevbuttondelegate.h"
#include "qmevtableview.h"
#include "share.h"
#include "filetransferitem.h"
#include "simhost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QLocale>
#include <QLineEdit>
#include <QTimer>
#include <QTranslator>
#include <QScopeGuard>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace
{
const QString kClasses = QStringLiteral(NATIVE_CLASSES_DIR);
const QString kDev = QStringLiteral("PCM30_0301");
const QString kDev2 = QStringLiteral("PCM30_0302");
const int kWaitMs = 10000;
} // namespace

class TstParamTableEnd2End : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyTypeRoundTrips_data();
    void everyTypeRoundTrips();
    void fileRoundTrips();
    void writeOnlyRowShowsUploadProgress();
    void writeCellShowsWhatWasSent_data();
    void writeCellShowsWhatWasSent();
    void typedNumbersAreChecked_data();
    void typedNumbersAreChecked();
    void bitWriteShowsOnItsOwnRow();
    void dumpWindowsTakeTextsInCp1251();
    void twoFilesOfOneNameKeepTheirRows();
    void droppedFileGivesItsEntryBack();
    void writesRefusedWhileDisconnected_data();
    void writesRefusedWhileDisconnected();
    void resetNamesTheWritesItDrops();

private:
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 400)
    {
        return m_host->tickUntil(done, maxTicks);
    }
    ExRowData* row(const QString& prm, const QString& dev = kDev) const
    {
        for (ExRowData* r : m_table->rows())
            if (r->m_sDevName == dev && r->m_sParamName == prm)
                return r;
        return nullptr;
    }
    QString makeFile(const QString& relative, int size)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(QByteArray(size, 'f'));
        return path;
    }
    // Types the text into the row's write cell with the keys and sends it with Return.
    bool typeAndReturn(ExRowData* r, const QString& text)
    {
        m_page->resize(1400, 800);
        m_page->show();
        QAbstractItemView* view = m_table->view();
        const QModelIndex writeCell = index(r, ExRowData::WriteValueCol);
        view->setCurrentIndex(writeCell);
        view->edit(writeCell);
        auto* edit = qobject_cast<QLineEdit*>(view->indexWidget(writeCell));
        if (!edit)
            return false;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    }
    bool reconnect()
    {
        m_engine->connectToHost();
        return QTest::qWaitFor([&] { return m_engine->isConnected(); }, kWaitMs) &&
               m_host->waitForDevices({kDev, kDev2}) &&
               QTest::qWaitFor([&] { return row(QStringLiteral("VOLT")) && row(QStringLiteral("firmware"), kDev2); },
                               kWaitMs);
    }
    bool disconnect()
    {
        m_engine->disconnectFromHost();
        return QTest::qWaitFor([&] { return !m_engine->isConnected(); }, kWaitMs);
    }
    QModelIndex index(ExRowData* r, int col) const { return m_table->model()->index(r->m_iRow, col); }
    QString cell(ExRowData* r, int col) const { return index(r, col).data(Qt::EditRole).toString(); }
    Param* prm(const QString& name) const { return m_engine->deviceDb()->getParam(kDev, name); }
    // Write from the row, then read from the row; empty when the read has come back.
    QString writeThenRead(ExRowData* r, const QString& text);
    SimHost* m_host = nullptr;
    RecordingLog* m_log = nullptr;
    QTemporaryDir m_dir;
    Engine* m_engine = nullptr;
    QWidget* m_page = nullptr;
    ParamTable* m_table = nullptr;
    QTranslator m_ru;
    // The client's Russian texts for the lines a test reads, as the client shows them.
    auto russian()
    {
        QCoreApplication::installTranslator(&m_ru);
        return qScopeGuard([this] { QCoreApplication::removeTranslator(&m_ru); });
    }
};

void TstParamTableEnd2End::initTestCase()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    // As the client runs: numbers are typed in the Russian locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QVERIFY(m_ru.load(QStringLiteral(":/i18n/translations/vexo_client_ru")));
    m_host = new SimHost(kWaitMs);
    m_log = &m_host->log;
    share::isSQLightUsing = false;
    m_host->beforeConnect = [this] {
        m_page = new QWidget;
        m_table = new ParamTable(m_page);
    };
    QVERIFY2(m_host->start(kClasses, QStringLiteral("PCM30@1-3;PCM30@2-3"), {QStringLiteral("--verbose")}),
             qPrintable(m_host->why()));
    m_engine = m_host->engine;
    // The device arrives with the selection's answer; the table follows it.
    QVERIFY2(QTest::qWaitFor([&] { return row(QStringLiteral("VOLT")) && row(QStringLiteral("VOLT"), kDev2); },
                             kWaitMs),
             qPrintable(m_log->all()));
}

void TstParamTableEnd2End::cleanupTestCase()
{
    delete m_page;
    m_table = nullptr;
    delete m_host;
}

QString TstParamTableEnd2End::writeThenRead(ExRowData* r, const QString& text)
{
    Param* p = prm(r->m_sParamName);
    m_table->model()->setData(index(r, ExRowData::WriteValueCol), text, Qt::EditRole);
    // The "Write" button's click, which every row hears and only this one takes.
    emit m_table->writeButtonDelegate()->signalButtonClicked(index(r, ExRowData::WriteButtonCol));
    // Codes first, then the write goes out on a later tick.
    Device* d = m_engine->deviceDb()->findDevice(kDev);
    if (!tickUntil([&] {
            return p->m_iState == DbEntity::Coded && (!d->m_pWriteItems || d->m_pWriteItems->isEmpty());
        }))
        return QStringLiteral("the write did not go out (state %1, queued %2, cell '%3')\n")
                   .arg(p->m_iState)
                   .arg(d->m_pWriteItems ? d->m_pWriteItems->size() : 0)
                   .arg(cell(r, ExRowData::WriteValueCol)) +
               m_log->all();
    for (int i = 0; i < 10; ++i) {
        m_engine->tick();
        QTest::qWait(5);
    }
    p->readValid = false;
    m_table->model()->setData(index(r, ExRowData::ReadValueCol), QStringLiteral("UNDEF"), Qt::EditRole);
    r->slotReadQuery(index(r, ExRowData::ReadButtonCol));
    if (!tickUntil([&] { return p->readValid; }))
        return QStringLiteral("the read did not come back\n") + m_log->all();
    return QString();
}

void TstParamTableEnd2End::everyTypeRoundTrips_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("UINT") << "VOLT"
                          << "1234"
                          << "1234";
    QTest::newRow("UINT hex") << "VOLT"
                              << "0x1F"
                              << "31";
    QTest::newRow("INT") << "level"
                         << "-5"
                         << "-5";
    QTest::newRow("FLOAT") << "gain"
                           << "2.5"
                           << "2.500000";
    QTest::newRow("ASCIIZ") << "label"
                            << "hello"
                            << "hello";
    QTest::newRow("ASCIIZ Cyrillic") << "label"
                                     << "Узел"
                                     << "Узел";
    QTest::newRow("BYTE_ARRAY") << "blob"
                                << "01.02.ff"
                                << "01.02.FF";
}

void TstParamTableEnd2End::everyTypeRoundTrips()
{
    QFETCH(QString, param);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    m_log->lines.clear();
    ExRowData* r = row(param);
    QVERIFY(r);
    const QString failure = writeThenRead(r, text);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(cell(r, ExRowData::ReadValueCol), shown);
    // Texts travel in CP1251: what the node holds is "Узел" as D3 E7 E5 EB.
    if (prm(param)->type == Vexo::ASCIIZ && text == QStringLiteral("Узел"))
        QCOMPARE(prm(param)->readBytes.left(4), QByteArray("\xd3\xe7\xe5\xeb"));
    QVERIFY2(m_log->texts('e').isEmpty(), qPrintable(m_log->all()));
}

void TstParamTableEnd2End::fileRoundTrips()
{
    m_log->lines.clear();
    QByteArray image(5000, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 % 251);
    const QString local = m_dir.path() + QStringLiteral("/image.bin");
    QFile w(local);
    QVERIFY(w.open(QIODevice::WriteOnly));
    w.write(image);
    w.close();
    ExRowData* r = row(QStringLiteral("firmware"));
    QVERIFY(r);
    const QString failure = writeThenRead(r, local);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Reading the FILE parameter brings back the file the node holds.
    QFile back(share::filesPath + QStringLiteral("/image.bin"));
    QVERIFY(QTest::qWaitFor([&] { return back.size() == image.size(); }, kWaitMs));
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), image);
    QVERIFY2(m_log->texts('e').isEmpty(), qPrintable(m_log->all()));
}

// A FILE row that cannot be read still shows where its upload stands, in a cell it paints.
void TstParamTableEnd2End::writeOnlyRowShowsUploadProgress()
{
    m_log->lines.clear();
    const QByteArray image(70000, 'u');
    const QString local = m_dir.path() + QStringLiteral("/wo-image.bin");
    QFile w(local);
    QVERIFY(w.open(QIODevice::WriteOnly));
    w.write(image);
    w.close();
    ExRowData* r = row(QStringLiteral("firmware"));
    QVERIFY(r);
    QVERIFY(!(prm(QStringLiteral("firmware"))->access & 1));
    m_table->model()->setData(index(r, ExRowData::WriteValueCol), local, Qt::EditRole);
    emit m_table->writeButtonDelegate()->signalButtonClicked(index(r, ExRowData::WriteButtonCol));
    const QString done = ParamTable::tr("File transfering complete: %1 bytes").arg(image.size());
    QVERIFY2(tickUntil([&] { return cell(r, ExRowData::ReadValueCol) == done; }),
             qPrintable(cell(r, ExRowData::ReadValueCol) + QLatin1Char('\n') + m_log->all()));
    QVERIFY(index(r, ExRowData::ReadValueCol).data(Qt::UserRole).isValid());
    QVERIFY2(m_log->texts('e').isEmpty(), qPrintable(m_log->all()));
}

void TstParamTableEnd2End::writeCellShowsWhatWasSent_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("UINT") << "VOLT" << QStringList({"9", "4"});
    QTest::newRow("ASCIIZ") << "label" << QStringList({"nine", "four"});
}

void TstParamTableEnd2End::writeCellShowsWhatWasSent()
{
    QFETCH(QString, param);
    QFETCH(QStringList, texts);
    m_log->lines.clear();
    ExRowData* r = row(param);
    QVERIFY(r);
    for (const QString& text : texts) {
        const QString failure = writeThenRead(r, text);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(cell(r, ExRowData::WriteValueCol), text);
        QCOMPARE(cell(r, ExRowData::ReadValueCol), text);
    }
    QVERIFY2(m_log->texts('e').isEmpty(), qPrintable(m_log->all()));
}

// Numbers typed into the write cell with the keys and sent with Return: either decimal separator
// reaches the node; a text that is no number is refused in the log and sends nothing.
void TstParamTableEnd2End::typedNumbersAreChecked_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("shown");
    QTest::newRow("float comma") << "gain" << "7,5" << true << "7.500000";
    QTest::newRow("float point") << "gain" << "6.25" << true << "6.250000";
    QTest::newRow("float two separators") << "gain" << "7,5.1" << false << "is not float value";
    QTest::newRow("float letters") << "gain" << "seven" << false << "is not float value";
    QTest::newRow("uint letters") << "VOLT" << "abc" << false << "is not unsigned integer value";
}

void TstParamTableEnd2End::typedNumbersAreChecked()
{
    QFETCH(QString, param);
    QFETCH(QString, typed);
    QFETCH(bool, sent);
    QFETCH(QString, shown);
    m_log->lines.clear();
    ExRowData* r = row(param);
    QVERIFY(r);
    m_page->resize(1400, 800);
    m_page->show();
    m_host->takeWrites();
    QAbstractItemView* view = m_table->view();
    const QModelIndex writeCell = index(r, ExRowData::WriteValueCol);
    m_table->model()->setData(writeCell, QString(), Qt::EditRole);
    view->setCurrentIndex(writeCell);
    view->edit(writeCell);
    auto* edit = qobject_cast<QLineEdit*>(view->indexWidget(writeCell));
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    Device* d = m_engine->deviceDb()->findDevice(kDev);
    QVERIFY(tickUntil([&] { return !d->m_pWriteItems || d->m_pWriteItems->isEmpty(); }));
    for (int i = 0; i < 10; ++i) {
        m_engine->tick();
        QTest::qWait(5);
    }
    QCOMPARE(m_host->takeWrites().contains(kDev + QLatin1Char('.') + param), sent);
    if (!sent) {
        QVERIFY2(m_log->texts('e').join('\n').contains(shown), qPrintable(m_log->all()));
        return;
    }
    Param* p = prm(param);
    p->readValid = false;
    r->slotReadQuery(index(r, ExRowData::ReadButtonCol));
    QVERIFY(tickUntil([&] { return p->readValid; }));
    QCOMPARE(cell(r, ExRowData::ReadValueCol), shown);
    QVERIFY2(m_log->texts('e').isEmpty(), qPrintable(m_log->all()));
}

// A write asked for a bit parameter travels as its base word: the bit's row shows the bit sent,
// the base row the word, and both read back what the node then holds.
void TstParamTableEnd2End::bitWriteShowsOnItsOwnRow()
{
    ExRowData* bit = row(QStringLiteral("volt_bit2"));
    ExRowData* base = row(QStringLiteral("VOLT"));
    QVERIFY(bit && base);
    QVERIFY2(writeThenRead(base, QStringLiteral("9")).isEmpty(), qPrintable(m_log->all()));
    DeviceDb* db = m_engine->deviceDb();
    for (const quint32 value : {1u, 0u}) {
        m_table->model()->setData(index(bit, ExRowData::WriteValueCol), QStringLiteral("-"), Qt::EditRole);
        QVERIFY(db->writeQuery(kDev, QStringLiteral("volt_bit2"), value, false));
        QCOMPARE(cell(bit, ExRowData::WriteValueCol), QString::number(value));
        QCOMPARE(cell(base, ExRowData::WriteValueCol), QString::number(9u | (value << 2)));
        Device* d = db->findDevice(kDev);
        QVERIFY(tickUntil([&] { return !d->m_pWriteItems || d->m_pWriteItems->isEmpty(); }));
        prm(QStringLiteral("VOLT"))->readValid = false;
        base->slotReadQuery(index(base, ExRowData::ReadButtonCol));
        QVERIFY(tickUntil([&] { return prm(QStringLiteral("VOLT"))->readValid; }));
        QCOMPARE(cell(bit, ExRowData::ReadValueCol), QString::number(value));
        QCOMPARE(cell(base, ExRowData::ReadValueCol), QString::number(9u | (value << 2)));
    }
}

// Runs the menu entry; the dump window it opens shows its text to the test, which may type a
// new one and press OK (cancel when replacement is empty).
static QString runDumpWindow(QMenu* menu, const QString& entry, const QString& replacement)
{
    QString shown = QStringLiteral("<no dump window>");
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<DumpWindow*>(QApplication::activeModalWidget());
        if (!w)
            return;
        auto* box = qobject_cast<QTextEdit*>(w->findChild<QStackedWidget*>()->currentWidget());
        shown = box->toPlainText();
        if (replacement.isEmpty()) {
            w->reject();
            return;
        }
        box->selectAll();
        box->textCursor().insertText(replacement);
        w->slotOkClicked();
    });
    for (QAction* a : menu->actions())
        if (a->text() == entry)
            a->trigger();
    delete menu;
    return shown;
}

void TstParamTableEnd2End::dumpWindowsTakeTextsInCp1251()
{
    m_log->lines.clear();
    ExRowData* r = row(QStringLiteral("label"));
    QVERIFY(r);
    QString failure = writeThenRead(r, QStringLiteral("Узел"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(prm(QStringLiteral("label"))->readBytes.left(4), QByteArray("\xd3\xe7\xe5\xeb"));
    QCOMPARE(runDumpWindow(r->createReadMenu(), QStringLiteral("View in viewer"), QString()), QStringLiteral("Узел"));
    // Edited in the dump editor, the text goes to the node in CP1251.
    QCOMPARE(runDumpWindow(r->createWriteMenu(), QStringLiteral("Dump editor"), QStringLiteral("Мост")),
             QStringLiteral("Узел"));
    QCOMPARE(cell(r, ExRowData::WriteValueCol), QStringLiteral("Мост"));
    failure = writeThenRead(r, cell(r, ExRowData::WriteValueCol));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(prm(QStringLiteral("label"))->readBytes.left(4), QByteArray("\xcc\xee\xf1\xf2"));
    QVERIFY2(m_log->texts('e').isEmpty(), qPrintable(m_log->all()));
}

// Two files of one name written from two rows: each row follows its own upload to the end, though
// the node's notices name the file only.
void TstParamTableEnd2End::twoFilesOfOneNameKeepTheirRows()
{
    const auto ru = russian();
    m_log->lines.clear();
    const QString first = makeFile(QStringLiteral("a/fw.bin"), 30000);
    const QString second = makeFile(QStringLiteral("b/fw.bin"), 50000);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    ExRowData* one = row(QStringLiteral("firmware"));
    ExRowData* two = row(QStringLiteral("firmware"), kDev2);
    QVERIFY(one && two);
    for (auto [r, path] : {std::pair{one, first}, std::pair{two, second}}) {
        m_table->model()->setData(index(r, ExRowData::WriteValueCol), path, Qt::EditRole);
        emit m_table->writeButtonDelegate()->signalButtonClicked(index(r, ExRowData::WriteButtonCol));
    }
    const QString doneOne = ParamTable::tr("File transfering complete: %1 bytes").arg(30000);
    const QString doneTwo = ParamTable::tr("File transfering complete: %1 bytes").arg(50000);
    QVERIFY2(tickUntil([&] {
                 return cell(one, ExRowData::ReadValueCol) == doneOne && cell(two, ExRowData::ReadValueCol) == doneTwo;
             }),
             qPrintable(cell(one, ExRowData::ReadValueCol) + QLatin1String(" / ") +
                        cell(two, ExRowData::ReadValueCol) + QLatin1Char('\n') + m_log->all()));
    QVERIFY2(m_log->texts('e').isEmpty(), qPrintable(m_log->all()));
}

// A file above the upload bound is dropped when its turn to be sent comes: its row says it was not
// sent, and the notice of the next file of that name goes to the row that sent it.
void TstParamTableEnd2End::droppedFileGivesItsEntryBack()
{
    const auto ru = russian();
    m_log->lines.clear();
    // 300 MiB without writing them: a sparse file.
    const QString big = m_dir.path() + QStringLiteral("/big/fw.bin");
    QDir().mkpath(QFileInfo(big).path());
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(300) * 1024 * 1024));
    }
    const QString small = makeFile(QStringLiteral("small/fw.bin"), 20000);
    ExRowData* one = row(QStringLiteral("firmware"));
    ExRowData* two = row(QStringLiteral("firmware"), kDev2);
    QVERIFY(one && two);
    for (auto [r, path] : {std::pair{one, big}, std::pair{two, small}}) {
        m_table->model()->setData(index(r, ExRowData::WriteValueCol), path, Qt::EditRole);
        emit m_table->writeButtonDelegate()->signalButtonClicked(index(r, ExRowData::WriteButtonCol));
    }
    const QString notSent = QStringLiteral("Файл не передан: fw.bin");
    const QString done = QStringLiteral("Передача файла завершена: 20000 байт");
    QVERIFY2(tickUntil([&] {
                 return cell(one, ExRowData::ReadValueCol) == notSent && cell(two, ExRowData::ReadValueCol) == done;
             }),
             qPrintable(cell(one, ExRowData::ReadValueCol) + QLatin1String(" / ") +
                        cell(two, ExRowData::ReadValueCol) + QLatin1Char('\n') + m_log->all()));
    QVERIFY(pendingFileTransfer(m_engine->deviceDb(), QStringLiteral("fw.bin")) < 0);
    // The message window names the file that was not sent.
    QVERIFY2(!m_log->texts('e').filter(QStringLiteral("big/fw.bin")).isEmpty(), qPrintable(m_log->all()));
}

// With the host away, a write typed and sent with Return is refused in the message window and the
// cell goes back to what was last written; nothing reaches the node after it connects again.
void TstParamTableEnd2End::writesRefusedWhileDisconnected_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("typed");
    QTest::newRow("value") << "VOLT"
                           << "5"
                           << "77";
    QTest::newRow("file path") << "firmware"
                               << "small.bin"
                               << "late.bin";
}

void TstParamTableEnd2End::writesRefusedWhileDisconnected()
{
    const auto ru = russian();
    QFETCH(QString, param);
    QFETCH(QString, written);
    QFETCH(QString, typed);
    ExRowData* r = row(param);
    QVERIFY(r);
    const bool file = prm(param)->type == Vexo::FILE;
    if (file) {
        written = makeFile(written, 100);
        typed = makeFile(typed, 200);
    }
    QString failure = writeThenRead(r, written);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString shown = cell(r, ExRowData::WriteValueCol);
    QVERIFY(disconnect());
    m_log->lines.clear();
    m_host->takeWrites();
    QVERIFY(typeAndReturn(r, typed));
    const QStringList errors = m_log->texts('e');
    QVERIFY2(errors.size() == 1 && errors.first().contains(kDev + QLatin1Char('.') + param) &&
                 errors.first().contains(QStringLiteral("127.0.0.1")),
             qPrintable(m_log->all()));
    QCOMPARE(errors.first(), ExRowData::tr("Write of '%1.%2' refused: host %3 is not connected; nothing is sent")
                                 .arg(kDev, param, QStringLiteral("127.0.0.1")));
    QCOMPARE(cell(r, ExRowData::WriteValueCol), shown);
    QVERIFY2(reconnect(), qPrintable(m_log->all()));
    r = row(param);
    for (int i = 0; i < 20; ++i) {
        m_engine->tick();
        QTest::qWait(5);
    }
    QVERIFY(!m_host->takeWrites().contains(kDev + QLatin1Char('.') + param));
    QCOMPARE(m_log->texts('e').size(), 1);
}

// Writes still queued when the connection is reset never go out: one line names them.
void TstParamTableEnd2End::resetNamesTheWritesItDrops()
{
    const auto ru = russian();
    ExRowData* volt = row(QStringLiteral("VOLT"));
    ExRowData* fw = row(QStringLiteral("firmware"), kDev2);
    QVERIFY(volt && fw);
    const QString path = makeFile(QStringLiteral("queued.bin"), 4000);
    m_log->lines.clear();
    m_table->model()->setData(index(volt, ExRowData::WriteValueCol), QStringLiteral("12"), Qt::EditRole);
    emit m_table->writeButtonDelegate()->signalButtonClicked(index(volt, ExRowData::WriteButtonCol));
    m_table->model()->setData(index(fw, ExRowData::WriteValueCol), path, Qt::EditRole);
    emit m_table->writeButtonDelegate()->signalButtonClicked(index(fw, ExRowData::WriteButtonCol));
    QVERIFY(m_log->texts('e').isEmpty());
    // No tick yet: both wait in the queue when the link goes.
    QVERIFY(disconnect());
    const QStringList errors = m_log->texts('e');
    QVERIFY2(errors.size() == 1, qPrintable(m_log->all()));
    QVERIFY2(errors.first().contains(kDev + QStringLiteral(".VOLT")) &&
                 errors.first().contains(kDev2 + QStringLiteral(".firmware")) &&
                 errors.first().contains(QStringLiteral("not sent")),
             qPrintable(errors.first()));
    // The file's row does not keep waiting for an upload that ended.
    QCOMPARE(cell(fw, ExRowData::ReadValueCol), ParamTable::tr("File transfer not completed: %1").arg("queued.bin"));
    QVERIFY2(reconnect(), qPrintable(m_log->all()));
    QCOMPARE(m_log->texts('e').size(), 1);
}

QTEST_MAIN(TstParamTableEnd2End)
#include "tst_paramtableend2end.moc"
