// The self-test page without a connection: the verdicts and result entries of the analysis, the
// step buttons' states, the report file and the combo box cell editor.

#include "russiantexts.h"
#include "testfiles.h"
#include "enginebroker.h"
#include "objectfunctor.h"
#include "tdmiptestscomboboxdelegate.h"
#include "tdmiptestsparamtab.h"
#include "tdmiptestsplugin.h"
#include "ui_tdmiptestsform.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QLocale>
#include <QScopeGuard>
#include <QTextCodec>
#include <QTimer>
#include <QTranslator>
#include <QDir>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>


using namespace tdmiptests;

namespace
{
QString status(int test, int packets, int e1, int frames, int bytes)
{
    return QStringLiteral(
               "Current test num: %1 packets mixed errs: %2 e1 mixed errs: %3 frames mixed errs: %4 "
               "bytes mixed errs: %5")
        .arg(test)
        .arg(packets)
        .arg(e1)
        .arg(frames)
        .arg(bytes);
}

// The lines of a pane, blanks collapsed, empty lines dropped.
QStringList paneLines(QPlainTextEdit* pane)
{
    QStringList out;
    const QString text = pane->toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString s = line.simplified();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

struct Page {
    QWidget host;
    TdmIpTestsParamTab* tab;
    Ui_TdmIpTestsForm* ui;
    Page() : tab(new TdmIpTestsParamTab(&host)), ui(tab->ui) {}

    // Step 1 as if running the given group.
    void running(int group)
    {
        ui->start_tests_step1_pushButton->setChecked(true);
        ui->start_tests_step1_pushButton->setText(QStringLiteral("Pause tests"));
        tab->m_iCurrentGroup = group;
    }
    void answer(const QString& text)
    {
        QString t = text;
        tab->analyseTestResult(&t);
    }
};
} // namespace

class TstTdmIpTestsParamTab : public QObject
{
    Q_OBJECT
private slots:
    void verdict_data();
    void verdict();
    void errorCountsAreSharedByGroups();
    void failedTestPausesUnlessIgnored();
    void rerunReplacesItsEntry();
    void answersThatChangeNothing();
    void wideCounters_data();
    void wideCounters();
    void baselineKeepsMissingCounter();
    void resetHandOver();
    void stepWithoutGroupsFinishes_data();
    void stepWithoutGroupsFinishes();
    void stepTwoStates();
    void pendingReadsGoWithThePage();
    void reportFile();
    void reportSaveTellsTheUser();
    void reportSavedWhereNoTemporaryCanBeMade();
    void reportRefusesWhatIsNoFile_data();
    void reportRefusesWhatIsNoFile();
    void comboDelegate();
    void unboundInit();
};

void TstTdmIpTestsParamTab::verdict_data()
{
    QTest::addColumn<int>("cycles");
    QTest::addColumn<int>("packetErrors");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QStringList>("lines");

    const QString ok = QStringLiteral("cur_%1_mixed_errs - OKs %2");
    const QString err = QStringLiteral("cur_%1_mixed_errs - ERRORs %2");
    QTest::newRow("first cycle, unchanged") << 0 << 0 << status(0, 5, 3, 0, 9) << true
                                            << QStringList{ok.arg("packets").arg(1), ok.arg("e1").arg(1),
                                                           ok.arg("frames").arg(1), ok.arg("bytes").arg(1)};
    QTest::newRow("first cycle, e1 moved") << 0 << 0 << status(0, 5, 4, 0, 9) << false
                                           << QStringList{ok.arg("packets").arg(1), err.arg("e1").arg(1),
                                                          ok.arg("frames").arg(1), ok.arg("bytes").arg(1)};
    QTest::newRow("third cycle, packets failed before")
        << 2 << 1 << status(0, 5, 3, 0, 9) << true
        << QStringList{ok.arg("packets").arg(2), err.arg("packets").arg(1), ok.arg("e1").arg(3),
                       ok.arg("frames").arg(3), ok.arg("bytes").arg(3)};
    QTest::newRow("second cycle, packets moved twice")
        << 1 << 1 << status(0, 6, 3, 0, 9) << false
        << QStringList{err.arg("packets").arg(2), ok.arg("e1").arg(2), ok.arg("frames").arg(2),
                       ok.arg("bytes").arg(2)};
    QTest::newRow("second answer lacks a counter")
        << 0 << 0
        << QStringLiteral("Current test num: 0 packets mixed errs: 5 e1 mixed errs: 3 frames mixed errs: 0")
        << false
        << QStringList{ok.arg("packets").arg(1), ok.arg("e1").arg(1), ok.arg("frames").arg(1),
                       err.arg("bytes").arg(1)};
    // Other groups' failures of the same test number are counted too; passed runs never go below 0.
    QTest::newRow("more failures than runs") << 0 << 2 << status(0, 5, 3, 0, 9) << true
                                             << QStringList{ok.arg("packets").arg(0), ok.arg("e1").arg(1),
                                                            ok.arg("frames").arg(1), ok.arg("bytes").arg(1)};
}

void TstTdmIpTestsParamTab::verdict()
{
    QFETCH(int, cycles);
    QFETCH(int, packetErrors);
    QFETCH(QString, second);
    QFETCH(bool, passed);
    QFETCH(QStringList, lines);

    Page p;
    p.ui->test1_checkBox->setChecked(true);
    p.tab->m_iCycleCount = cycles;
    p.tab->m_aErrorCount[0][0] = packetErrors;
    p.running(0);
    p.answer(status(0, 5, 3, 0, 9));
    QVERIFY(p.tab->m_bBaselineRead);
    QCOMPARE(p.ui->res_gr1_test1_label_1->text(), QStringLiteral("<b> -.- </b>"));
    QVERIFY(p.ui->step1_result_ptextEdit->toPlainText().isEmpty());

    p.answer(second);
    QVERIFY(!p.tab->m_bBaselineRead);
    QVERIFY(!p.tab->m_aPending[0][0]);
    QCOMPARE(p.ui->res_gr1_test1_label_1->text(),
             passed ? QStringLiteral("<font color=darkGreen><b> OK </b></font>")
                    : QStringLiteral("<font color=darkRed><b> ERROR </b></font>"));
    const QStringList shown = paneLines(p.ui->step1_result_ptextEdit);
    QCOMPARE(shown.value(0), QStringLiteral("Group 1: test 1, quantity(%1)").arg(cycles + 1));
    QCOMPARE(shown.mid(1), lines);
    // Errors ignored (the default): the step goes on.
    QCOMPARE(p.ui->start_tests_step1_pushButton->text(), QStringLiteral("Pause tests"));
}

void TstTdmIpTestsParamTab::errorCountsAreSharedByGroups()
{
    Page p;
    p.running(0);
    p.answer(status(0, 0, 0, 0, 0));
    p.answer(status(0, 0, 1, 0, 0));
    p.running(1);
    p.answer(status(0, 0, 1, 0, 0));
    p.answer(status(0, 0, 2, 0, 0));
    QCOMPARE(p.tab->m_aErrorCount[1][0], 2);
    const QStringList shown = paneLines(p.ui->step1_result_ptextEdit);
    QVERIFY2(shown.contains(QStringLiteral("Group 2: test 1, quantity(1)")), qPrintable(shown.join('|')));
    QCOMPARE(shown.mid(shown.indexOf(QStringLiteral("Group 2: test 1, quantity(1)")) + 2, 1),
             QStringList{QStringLiteral("cur_e1_mixed_errs - ERRORs 2")});
}

void TstTdmIpTestsParamTab::failedTestPausesUnlessIgnored()
{
    Page p;
    p.ui->test1_checkBox->setChecked(true);
    p.ui->ignore_err_step1_checkBox->setChecked(false);
    p.running(0);
    p.answer(status(0, 0, 0, 0, 0));
    p.answer(status(0, 0, 1, 0, 0));
    QVERIFY(!p.ui->start_tests_step1_pushButton->isChecked());
    QCOMPARE(p.ui->start_tests_step1_pushButton->text(), QStringLiteral("Continue tests"));
    QVERIFY(p.ui->start_test_step2_pushButton->isEnabled());

    // A failure that comes while paused changes nothing: the step stays paused.
    p.tab->m_iCurrentGroup = 0;
    p.answer(status(1, 0, 0, 0, 0));
    p.answer(status(1, 1, 0, 0, 0));
    QVERIFY(!p.ui->start_tests_step1_pushButton->isChecked());
    QCOMPARE(p.ui->start_tests_step1_pushButton->text(), QStringLiteral("Continue tests"));
    QCOMPARE(p.ui->res_gr1_test2_label_1->text(), QStringLiteral("<b> -.- </b>"));
    QVERIFY(p.tab->m_aPending[0][1]);

    // Step 2 likewise.
    Page q;
    q.ui->ignore_err_step2_checkBox->setChecked(false);
    q.ui->start_test_step2_pushButton->click();
    QCOMPARE(q.ui->start_test_step2_pushButton->text(), QStringLiteral("Pause test"));
    q.tab->m_iCurrentGroup = 3;
    q.answer(status(0, 0, 0, 0, 0));
    q.answer(status(0, 0, 0, 3, 0));
    QCOMPARE(q.ui->res_gr4_test1_label_1->text(),
             QStringLiteral("<font color=darkRed><b> ERROR </b></font>"));
    QCOMPARE(q.ui->start_test_step2_pushButton->text(), QStringLiteral("Continue tests"));
    QCOMPARE(paneLines(q.ui->step2_result_ptextEdit).value(0),
             QStringLiteral("Group 4: test 1, quantity(1)"));
}

void TstTdmIpTestsParamTab::rerunReplacesItsEntry()
{
    Page p;
    p.running(0);
    p.answer(status(0, 0, 0, 0, 0));
    p.answer(status(0, 0, 1, 0, 0)); // group 1 test 1 fails
    p.running(0);
    p.answer(status(1, 0, 0, 0, 0));
    p.answer(status(1, 0, 0, 0, 0)); // group 1 test 2 passes
    QCOMPARE(paneLines(p.ui->step1_result_ptextEdit).size(), 10);

    p.tab->m_iCycleCount = 1;
    p.running(0);
    p.answer(status(0, 0, 0, 0, 0));
    p.answer(status(0, 0, 0, 0, 0)); // group 1 test 1 again, passes
    const QStringList shown = paneLines(p.ui->step1_result_ptextEdit);
    QCOMPARE(
        shown,
        (QStringList{
            QStringLiteral("Group 1: test 1, quantity(2)"), QStringLiteral("cur_packets_mixed_errs - OKs 2"),
            QStringLiteral("cur_e1_mixed_errs - OKs 1"), QStringLiteral("cur_e1_mixed_errs - ERRORs 1"),
            QStringLiteral("cur_frames_mixed_errs - OKs 2"), QStringLiteral("cur_bytes_mixed_errs - OKs 2"),
            QStringLiteral("Group 1: test 2, quantity(1)"), QStringLiteral("cur_packets_mixed_errs - OKs 1"),
            QStringLiteral("cur_e1_mixed_errs - OKs 1"), QStringLiteral("cur_frames_mixed_errs - OKs 1"),
            QStringLiteral("cur_bytes_mixed_errs - OKs 1")}));
}

void TstTdmIpTestsParamTab::answersThatChangeNothing()
{
    Page p;
    p.running(0);
    p.answer(status(0, 1, 1, 1, 1));
    // A test number the page does not know, and no test number at all.
    p.answer(status(3, 9, 9, 9, 9));
    p.answer(QStringLiteral("packets mixed errs: 9"));
    QVERIFY(p.tab->m_bBaselineRead);
    QVERIFY(p.ui->step1_result_ptextEdit->toPlainText().isEmpty());
    for (int g = 0; g < 4; ++g)
        for (int t = 0; t < 3; ++t)
            QVERIFY(p.tab->m_aPending[g][t]);
    // No group current: nothing either.
    p.tab->m_iCurrentGroup = -1;
    p.answer(status(0, 9, 9, 9, 9));
    QVERIFY(p.tab->m_bBaselineRead);
    QVERIFY(p.ui->step1_result_ptextEdit->toPlainText().isEmpty());
    // The next answer is judged against the baseline that stands.
    p.tab->m_iCurrentGroup = 0;
    p.answer(status(0, 1, 1, 1, 1));
    QCOMPARE(p.ui->res_gr1_test1_label_1->text(), QStringLiteral("<font color=darkGreen><b> OK </b></font>"));
    bool ok = true;
    QCOMPARE(p.tab->regexFindErrs(QStringLiteral("bytes mixed errs: 99999999999999999999"),
                                  QRegularExpression(QStringLiteral("(bytes mixed errs: )(\\d+)")), ok),
             0u);
    QVERIFY(!ok);
}

void TstTdmIpTestsParamTab::wideCounters_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("later");
    QTest::addColumn<bool>("passed");
    QTest::newRow("past 2^31, still") << "3000000000" << "3000000000" << true;
    QTest::newRow("32-bit top, still") << "4294967295" << "4294967295" << true;
    QTest::newRow("64-bit, still") << "18446744073709551615" << "18446744073709551615" << true;
    QTest::newRow("past 2^31, moved") << "3000000000" << "3000000001" << false;
}

void TstTdmIpTestsParamTab::wideCounters()
{
    QFETCH(QString, bytes);
    QFETCH(QString, later);
    QFETCH(bool, passed);
    Page p;
    p.ui->test1_checkBox->setChecked(true);
    p.running(0);
    const QString line = QStringLiteral(
        "Current test num: 0 packets mixed errs: 1 e1 mixed errs: 2 frames mixed errs: 3 bytes mixed errs: %1");
    p.answer(line.arg(bytes));
    p.answer(line.arg(later));
    QCOMPARE(p.ui->res_gr1_test1_label_1->text(),
             passed ? QStringLiteral("<font color=darkGreen><b> OK </b></font>")
                    : QStringLiteral("<font color=darkRed><b> ERROR </b></font>"));
}

void TstTdmIpTestsParamTab::baselineKeepsMissingCounter()
{
    Page p;
    p.running(0);
    p.tab->m_aBaseline[3] = 7;
    p.answer(QStringLiteral("packets mixed errs: 1 e1 mixed errs: 2 frames mixed errs: 3"));
    QCOMPARE(p.tab->m_aBaseline[0], 1);
    QCOMPARE(p.tab->m_aBaseline[2], 3);
    QCOMPARE(p.tab->m_aBaseline[3], 7);
}

void TstTdmIpTestsParamTab::resetHandOver()
{
    Page p;
    p.running(0);
    p.tab->slotResetStep1();
    // Idle at once; the answers of the test that the reset closed are dropped.
    QCOMPARE(p.ui->start_tests_step1_pushButton->text(), QStringLiteral("Start tests"));
    QVERIFY(p.ui->start_tests_step1_pushButton->isEnabled());
    QVERIFY(!p.ui->start_tests_step1_pushButton->isChecked());
    p.answer(status(0, 0, 0, 0, 0));
    p.answer(status(0, 5, 5, 5, 5));
    QCOMPARE(p.ui->start_tests_step1_pushButton->text(), QStringLiteral("Start tests"));
    QCOMPARE(p.ui->res_gr1_test1_label_1->text(), QStringLiteral("<font color=black><b> -.- </b></font>"));
    QVERIFY(!p.tab->m_bBaselineRead);
    QVERIFY(p.ui->step1_result_ptextEdit->toPlainText().isEmpty());

    // Reset of an idle step clears the counters and the pane.
    p.tab->m_aErrorCount[2][1] = 4;
    p.tab->m_iCycleCount = 3;
    p.ui->step1_result_ptextEdit->setPlainText(QStringLiteral("old"));
    p.tab->slotResetStep1();
    QCOMPARE(p.tab->m_aErrorCount[2][1], 0);
    QCOMPARE(p.tab->m_iCycleCount, 0);
    QVERIFY(p.ui->step1_result_ptextEdit->toPlainText().isEmpty());
    // The step-2 reset leaves them.
    p.tab->m_aErrorCount[2][1] = 4;
    p.tab->m_iCycleCount = 3;
    p.tab->slotResetStep2();
    QCOMPARE(p.tab->m_aErrorCount[2][1], 4);
    QCOMPARE(p.tab->m_iCycleCount, 3);
    QCOMPARE(p.ui->start_test_step2_pushButton->text(), QStringLiteral("Start test"));
}

void TstTdmIpTestsParamTab::stepWithoutGroupsFinishes_data()
{
    QTest::addColumn<bool>("endless");
    QTest::newRow("count 1") << false;
    QTest::newRow("endless") << true;
}

void TstTdmIpTestsParamTab::stepWithoutGroupsFinishes()
{
    QFETCH(bool, endless);
    Page p;
    p.ui->step1_endless_radioButton->setChecked(endless);
    p.ui->start_tests_step1_pushButton->click();
    QCOMPARE(p.ui->start_tests_step1_pushButton->text(), QStringLiteral("FINISHED"));
    QVERIFY(p.ui->start_tests_step1_pushButton->isChecked());
    QVERIFY(p.ui->start_test_step2_pushButton->isEnabled());
    QVERIFY(p.tab->findChildren<ObjectFunctor*>().isEmpty());
    // A click on a finished step resets it.
    p.ui->start_tests_step1_pushButton->click();
    QCOMPARE(p.ui->start_tests_step1_pushButton->text(), QStringLiteral("Start tests"));
    QVERIFY(!p.ui->start_tests_step1_pushButton->isChecked());
}

void TstTdmIpTestsParamTab::stepTwoStates()
{
    Page p;
    // Not connected: nothing starts, the step waits as running.
    p.ui->start_test_step2_pushButton->click();
    QCOMPARE(p.ui->start_test_step2_pushButton->text(), QStringLiteral("Pause test"));
    QVERIFY(!p.ui->start_tests_step1_pushButton->isEnabled());
    QVERIFY(!p.ui->ignore_err_step1_checkBox->isEnabled());
    QVERIFY(!p.ui->test2_checkBox->isEnabled());
    p.ui->start_test_step2_pushButton->click();
    QCOMPARE(p.ui->start_test_step2_pushButton->text(), QStringLiteral("Continue tests"));
    QVERIFY(p.ui->start_tests_step1_pushButton->isEnabled());
    QVERIFY(p.ui->test2_checkBox->isEnabled());
    // Disconnection pauses a running step 2 too; it can go on once connected.
    p.ui->start_test_step2_pushButton->click();
    p.tab->setDisconnected();
    QVERIFY(!p.ui->start_test_step2_pushButton->isChecked());
    QCOMPARE(p.ui->start_test_step2_pushButton->text(), QStringLiteral("Continue tests"));
    QVERIFY(!p.ui->start_test_step2_pushButton->isEnabled());
    QVERIFY(p.ui->test2_checkBox->isEnabled());
    QVERIFY(!p.ui->proc_pushButton->isEnabled());
    p.tab->setConnected();
    QVERIFY(p.ui->start_test_step2_pushButton->isEnabled());
}

void TstTdmIpTestsParamTab::pendingReadsGoWithThePage()
{
    auto* host = new QWidget;
    auto* tab = new TdmIpTestsParamTab(host);
    tab->setReadDelays(0, 0);
    tab->slotStartGroup2(1);
    QCOMPARE(tab->m_iCurrentGroup, 1);
    const QList<ObjectFunctor*> pending = tab->findChildren<ObjectFunctor*>();
    QCOMPARE(pending.size(), 2);
    QCOMPARE(QString(pending.at(0)->deviceName()), QStringLiteral("tdmip_tdm_0000"));
    QCOMPARE(QString(pending.at(0)->paramName()), QStringLiteral("test_select"));
    // The page goes before the timers fire; they must not reach it.
    delete host;
    QTest::qWait(20);
}

void TstTdmIpTestsParamTab::reportFile()
{
    Page p;
    QCOMPARE(p.tab->resultFileText(), QStringLiteral("\n \n\n \n"));

    p.ui->step1_result_ptextEdit->setPlainText(QStringLiteral("one"));
    p.ui->step2_result_ptextEdit->setPlainText(QStringLiteral("two"));
    p.ui->proc_result_ptextEdit->setPlainText(QStringLiteral("тест"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older and longer report");
    }
    QVERIFY(p.tab->saveResultsTo(path));
    QTextCodec* codec = QTextCodec::codecForName("IBM 866");
    QVERIFY(codec);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("one\n \ntwo\n \n") + codec->fromUnicode(QStringLiteral("тест")));
    f.close();

    // Through the dialog: a chosen name is written, a cancelled dialog writes nothing.
    const QString chosen = dir.filePath(QStringLiteral("chosen.txt"));
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save File"));
        dialog->selectFile(chosen);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    p.tab->slotSaveResults();
    QVERIFY(QFile::exists(chosen));
    QTimer::singleShot(0, this, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    QFile::remove(chosen);
    p.tab->slotSaveResults();
    QVERIFY(!QFile::exists(chosen));

    // A file that cannot be written: false, and nothing half-written stays behind.
    const QString bad = dir.filePath(QStringLiteral("missing/report.txt"));
    QVERIFY(!p.tab->saveResultsTo(bad));
    QVERIFY(!QFile::exists(bad));
}

namespace
{
// Answers every message box of the page while it lives, keeping their texts.
struct MessageDriver {
    QStringList messages;
    QTimer timer;
    MessageDriver()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer.start();
    }
};
} // namespace

// The user hears of a report that could not be written, and of characters the report's code
// page could not carry; a sound report says nothing.
void TstTdmIpTestsParamTab::reportSaveTellsTheUser()
{
    Page p;
    QTemporaryDir dir;
    // A regular file in place of the folder: no user can write there, root neither.
    {
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    const QString bad = dir.filePath(QStringLiteral("plain/report.txt"));
    QString chosen;
    // The name as the save dialog gives it back (the dialog itself: reportFile).
    p.tab->m_saveFileHook = [&] { return chosen; };
    chosen = bad;
    {
        MessageDriver driver;
        p.ui->saveresults_pushButton->click();
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY2(driver.messages.at(0).contains(bad), qPrintable(driver.messages.at(0)));
        QVERIFY(driver.messages.at(0).size() >
                QStringLiteral("The results were not saved to %1: ").size() + bad.size());
    }

    const QString good = dir.filePath(QStringLiteral("report.txt"));
    chosen = good;
    {
        MessageDriver driver;
        p.ui->saveresults_pushButton->click();
        QVERIFY2(driver.messages.isEmpty(), qPrintable(driver.messages.join(QLatin1Char('|'))));
    }
    QVERIFY(QFile::exists(good));

    // The node's text with characters CP866 lacks: one notice naming them; the bytes stay "?".
    p.ui->proc_result_ptextEdit->setPlainText(QStringLiteral("«тест» — 5 € «ещё»"));
    {
        MessageDriver driver;
        p.ui->saveresults_pushButton->click();
        QCOMPARE(driver.messages.size(), 1);
        for (const QString& ch :
             {QStringLiteral("«"), QStringLiteral("»"), QStringLiteral("—"), QStringLiteral("€")})
            QVERIFY2(driver.messages.at(0).count(ch) == 1, qPrintable(driver.messages.at(0)));
        QVERIFY(driver.messages.at(0).contains(good));
    }
    QFile f(good);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTextCodec* codec = QTextCodec::codecForName("IBM 866");
    QCOMPARE(f.readAll(), QByteArray("\n \n\n \n?") + codec->fromUnicode(QStringLiteral("тест")) +
                              "? ? 5 ? ?" + codec->fromUnicode(QStringLiteral("ещё")) + "?");
    f.close();

    // A character outside the BMP is named whole, once, never as half a pair or a replacement mark.
    const QString face = QString::fromUcs4(U"\U0001F600", 1);
    p.ui->proc_result_ptextEdit->setPlainText(QStringLiteral("ok ") + face + face + QStringLiteral(" «"));
    {
        MessageDriver driver;
        p.ui->saveresults_pushButton->click();
        QCOMPARE(driver.messages.size(), 1);
        const QString& said = driver.messages.at(0);
        QVERIFY2(said.count(face) == 1, qPrintable(said));
        QVERIFY2(said.contains(face + QStringLiteral(" «")), qPrintable(said));
        QVERIFY2(!said.contains(QChar(0xFFFD)), qPrintable(said));
        for (int i = 0; i < said.size(); ++i) {
            const QChar c = said.at(i);
            QVERIFY2(!c.isHighSurrogate() || (i + 1 < said.size() && said.at(i + 1).isLowSurrogate()),
                     qPrintable(said));
            QVERIFY2(!c.isLowSurrogate() || (i > 0 && said.at(i - 1).isHighSurrogate()), qPrintable(said));
        }
    }
}

namespace
{
// The calling thread without the super-user's override of file modes, as any user saves.
class OrdinaryPermissions
{
public:
    OrdinaryPermissions()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_active = ::syscall(SYS_capset, &header, reduced) == 0;
    }
    ~OrdinaryPermissions()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (m_active)
            ::syscall(SYS_capset, &header, m_saved);
    }
    // True when modes now hold for this thread: no override was there, or it is set aside.
    bool holds() const { return m_active || ::geteuid() != 0; }

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_active = false;
};
} // namespace

// A report the user may write, in a folder the user may not: written in place, as no temporary can
// be made beside it. Where a temporary can be made, a failed write still leaves the old report.
void TstTdmIpTestsParamTab::reportSavedWhereNoTemporaryCanBeMade()
{
    RussianTexts russian({"vexo_tdmip_tests_plugin_ru", "vexo_kernel_ru"});
    QVERIFY(russian.loaded());
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/report.txt");
    QVERIFY(testfiles::writeFile(path, "an older and longer report"));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    Page p;
    p.ui->proc_result_ptextEdit->setPlainText(QStringLiteral("итог"));
    QString chosen = path;
    p.tab->m_saveFileHook = [&] { return chosen; };
    QStringList said;
    {
        OrdinaryPermissions ordinary;
        QVERIFY(ordinary.holds());
        MessageDriver driver;
        p.ui->saveresults_pushButton->click();
        said = driver.messages;
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(said.isEmpty(), qPrintable(said.join(QLatin1Char('|'))));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\n \n\n \n") +
                              QTextCodec::codecForName("IBM 866")->fromUnicode(QStringLiteral("итог")));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});

    // Where a temporary can be made, a write that fails half-way (the file size limit) leaves the old
    // report whole and nothing beside it.
    const QString open = dir.filePath(QStringLiteral("report.txt"));
    QVERIFY(testfiles::writeFile(open, "an older and longer report"));
    p.ui->step1_result_ptextEdit->setPlainText(QString(200000, QLatin1Char('x')));
    chosen = open;
    {
        rlimit saved;
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
        rlimit small = saved;
        small.rlim_cur = 4096;
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        MessageDriver driver;
        p.ui->saveresults_pushButton->click();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        said = driver.messages;
    }
    QCOMPARE(said.size(), 1);
    QFile old(open);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an older and longer report"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});
}

void TstTdmIpTestsParamTab::reportRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // how the message ends; empty: the system's reason
    QTest::newRow("fifo") << "fifo"
                          << ": Это именованный канал (FIFO), а не обычный файл";
    QTest::newRow("folder") << "folder"
                            << ": Это папка, а не обычный файл";
    // A regular file where the folder should be: no user can write there, root neither.
    QTest::newRow("unwritable folder") << "unwritable folder" << QString();
}

// A report name from the save dialog whose file is a FIFO or a folder: one message names it, what
// stands there stays, and the results stay on the page to be saved under another name.
void TstTdmIpTestsParamTab::reportRefusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    // As the client runs: the Russian locale and the page's and the kernel's catalogues.
    RussianTexts russian({"vexo_tdmip_tests_plugin_ru", "vexo_kernel_ru"});
    QVERIFY(russian.loaded());

    QTemporaryDir dir;
    const QString path = dir.filePath(kind == "unwritable folder" ? QStringLiteral("plain/report.txt")
                                                                  : QStringLiteral("report.txt"));
    QVERIFY(testfiles::placeInTheWay(kind, path));
    Page p;
    p.ui->proc_result_ptextEdit->setPlainText(QStringLiteral("итог"));
    QString chosen = path;
    p.tab->m_saveFileHook = [&] { return chosen; };
    {
        MessageDriver driver;
        p.ui->saveresults_pushButton->click();
        QCOMPARE(driver.messages.size(), 1);
        const QString said = "Результаты не сохранены в " + path;
        QVERIFY2(driver.messages.first().startsWith(said + ": "), qPrintable(driver.messages.first()));
        if (!why.isEmpty())
            QCOMPARE(driver.messages.first(), said + why);
    }
    QVERIFY(testfiles::stillInTheWay(kind, path));

    chosen = dir.filePath(QStringLiteral("saved.txt"));
    {
        MessageDriver driver;
        p.ui->saveresults_pushButton->click();
        QVERIFY2(driver.messages.isEmpty(), qPrintable(driver.messages.join(QLatin1Char('|'))));
    }
    QFile f(chosen);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\n \n\n \n") +
                              QTextCodec::codecForName("IBM 866")->fromUnicode(QStringLiteral("итог")));
}

void TstTdmIpTestsParamTab::comboDelegate()
{
    // The editors follow the connection flag of the page's own terminal.
    TdmIpTestsPlugin plugin;
    plugin.createGui();
    Ui_TdmIpTestsForm* ui = plugin.m_pParamTab->ui;
    int& isTdmIpStatus = plugin.isTdmIpStatus;
    QTableWidget* table = ui->ptp_setup_table;
    auto* delegate = qobject_cast<TdmIpTestsComboBoxDelegate*>(table->itemDelegateForRow(0));
    QVERIFY(delegate);
    QCOMPARE(delegate->values(), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    QCOMPARE(delegate->labels(), (QStringList{QCoreApplication::translate("tdmiptests::TdmIpTestsParamTab", "DISABLE"),
                                              QCoreApplication::translate("tdmiptests::TdmIpTestsParamTab", "ENABLE")}));
    const QModelIndex cell = table->model()->index(0, 1);
    QStyleOptionViewItem option;

    isTdmIpStatus = 0;
    QVERIFY(!delegate->createEditor(table->viewport(), option, cell));

    isTdmIpStatus = 1;
    QWidget* editor = delegate->createEditor(table->viewport(), option, cell);
    auto* combo = qobject_cast<QComboBox*>(editor);
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(1), QCoreApplication::translate("tdmiptests::TdmIpTestsParamTab", "ENABLE"));

    // "-.-" is no listed value: no current item, and Return then changes nothing.
    delegate->setEditorData(combo, cell);
    QCOMPARE(combo->currentIndex(), -1);
    QSignalSpy changed(delegate, &TdmIpTestsComboBoxDelegate::dataChanged);
    delegate->setModelData(combo, table->model(), cell);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("-.-"));

    combo->setCurrentIndex(1);
    delegate->setModelData(combo, table->model(), cell);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).toInt(), 0);
    QCOMPARE(changed.at(0).at(2).toInt(), 1);
    table->item(0, 1)->setText(QStringLiteral("0"));
    delegate->setEditorData(combo, cell);
    QCOMPARE(combo->currentIndex(), 0);
    // Exact comparison unless told otherwise.
    table->item(0, 1)->setText(QStringLiteral("1 "));
    delegate->setEditorData(combo, cell);
    QCOMPARE(combo->currentIndex(), -1);
    delegate->setIfDoSimplified(true);
    delegate->setEditorData(combo, cell);
    QCOMPARE(combo->currentIndex(), 1);
    delete editor;

    // A page that no terminal carries opens none.
    Page bare;
    QVERIFY(!bare.ui->ptp_setup_table->itemDelegateForRow(0)->createEditor(
        bare.ui->ptp_setup_table->viewport(), option, bare.ui->ptp_setup_table->model()->index(0, 1)));
}

void TstTdmIpTestsParamTab::unboundInit()
{
    // A terminal initialised without an engine shows a disabled page and registers nothing.
    {
        TdmIpTestsPlugin plugin;
        plugin.isTdmIpStatus = 1;
        plugin.init();
        QVERIFY(plugin.m_pParamTab);
        QVERIFY(plugin.m_pBroker);
        QVERIFY(!plugin.m_pParamTab->ui->start_tests_step1_pushButton->isEnabled());
        QVERIFY(plugin.m_pBroker->m_mapAdapters.isEmpty());
        QCOMPARE(plugin.isTdmIpStatus, 0);
        plugin.slotDeviceAppended(QStringLiteral("tdmip_tdm"), 0, 0);
        QVERIFY(plugin.m_pBroker->m_mapAdapters.isEmpty());
    }
    // Its translator went with it.
    QCOMPARE(QCoreApplication::translate("tdmiptests::TdmIpTestsParamTab", "Pause tests"), QStringLiteral("Pause tests"));
}

QTEST_MAIN(TstTdmIpTestsParamTab)
#include "tst_tdmiptestsparamtab.moc"
