// The self-test page's analysis of the board's test status text, on arbitrary texts and button
// sequences. Records are separated by zero bytes (the node's texts end at the first one); a record
// is a command, or else a status text:
//   "g" G T  start group G (0-3) with test T     "r" G    step 1 or 2 running group G
//   "c" F    check boxes and radios from bits     "x" "y"  reset step 1 / step 2
//   "1" "2"  click the step buttons               "t"...   the rest is a status text
// A second page judges every status text from a known state, and its verdict is compared with a
// plain reading of the text: the counters found, the test number, which counters moved, the
// label and the result entry. On the driven page the state stays in range, error counts never
// exceed the verdicts given, the pass counts shown are never negative and the panes stay bounded.

#include "objectfunctor.h"
#include "tdmiptestsparamtab.h"
#include "ui_tdmiptestsform.h"

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace tdmiptests;

namespace
{

[[noreturn]] void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "tdmiptests_fuzzer: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QString ptr(const char* text)
{
    return QCoreApplication::translate("tdmiptests::TdmIpTestsParamTab", text);
}

// The first "<prefix><digits>" of the text; ok only when the digits fit 64 unsigned bits.
quint64 counter(const QByteArray& text, const char* prefix, bool& ok)
{
    ok = false;
    const QByteArray p(prefix);
    for (qsizetype at = text.indexOf(p); at >= 0; at = text.indexOf(p, at + 1)) {
        qsizetype i = at + p.size();
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            continue;
        quint64 v = 0;
        bool fits = true;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            const quint64 digit = quint64(text[i] - '0');
            if (v > (~quint64(0) - digit) / 10)
                fits = false;
            else
                v = v * 10 + digit;
        }
        ok = fits;
        return fits ? v : 0;
    }
    return 0;
}

const char* const kCounters[4] = {
    "packets mixed errs: ", "e1 mixed errs: ", "frames mixed errs: ", "bytes mixed errs: "};

struct Page {
    std::unique_ptr<QWidget> host;
    TdmIpTestsParamTab* tab = nullptr;
    Ui_TdmIpTestsForm* ui = nullptr;
    Page() : host(new QWidget)
    {
        tab = new TdmIpTestsParamTab(host.get());
        ui = tab->ui;
        tab->setReadDelays(0, 0);
    }
    QLabel* label(int group, int test) const
    {
        QLabel* l[4][3] = {{ui->res_gr1_test1_label_1, ui->res_gr1_test2_label_1, ui->res_gr1_test3_label_1},
                           {ui->res_gr2_test1_label_1, ui->res_gr2_test2_label_1, ui->res_gr2_test3_label_1},
                           {ui->res_gr3_test1_label_1, ui->res_gr3_test2_label_1, ui->res_gr3_test3_label_1},
                           {ui->res_gr4_test1_label_1, ui->res_gr4_test2_label_1, ui->res_gr4_test3_label_1}};
        return l[group][test];
    }
};

// Back to the state of a fresh page, so that every input starts alike.
void restore(Page& page)
{
    Ui_TdmIpTestsForm* ui = page.ui;
    ui->start_tests_step1_pushButton->setChecked(false);
    ui->start_tests_step1_pushButton->setText(ptr("Start tests"));
    ui->start_test_step2_pushButton->setChecked(false);
    ui->start_test_step2_pushButton->setText(ptr("Start test"));
    for (QCheckBox* box : {ui->test1_checkBox, ui->test2_checkBox, ui->test3_checkBox})
        box->setChecked(false);
    ui->ignore_err_step1_checkBox->setChecked(true);
    ui->ignore_err_step2_checkBox->setChecked(true);
    ui->step1_cnt_radioButton->setChecked(true);
    ui->step1_cnt_spinBox->setValue(1);
    page.tab->slotResetStep1();
    page.tab->slotResetStep2();
    ui->proc_result_ptextEdit->clear();
}

void settle()
{
    // The delayed status reads fire at once (no device to read) and the readers go.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Judges one text on a page in a known state: step 1 running group 1, errors ignored.
void judge(Page& probe, const QByteArray& text, const quint64 baseline[4])
{
    TdmIpTestsParamTab* tab = probe.tab;
    QString s = QString::fromLatin1(text);
    const auto running = [&] {
        probe.ui->start_tests_step1_pushButton->setChecked(true);
        probe.ui->start_tests_step1_pushButton->setText(ptr("Pause tests"));
        tab->m_iCurrentGroup = 0;
    };
    running();

    // The first read takes the baseline: every counter found, the others keep their value.
    tab->m_bBaselineRead = false;
    // A baseline no text of the fuzzer reaches.
    const quint64 untouched = ~quint64(0) - 7;
    for (int k = 0; k < 4; ++k)
        tab->m_aBaseline[k] = untouched - k;
    tab->analyseTestResult(&s);
    if (!tab->m_bBaselineRead)
        fail("the first read took no baseline");
    for (int k = 0; k < 4; ++k) {
        bool ok = false;
        const quint64 v = counter(text, kCounters[k], ok);
        if (tab->m_aBaseline[k] != (ok ? v : untouched - k))
            fail("baseline differs from the text",
                 QStringLiteral("%1: %2 %3").arg(k).arg(tab->m_aBaseline[k]).arg(v));
    }

    // The second read judges against the given baseline.
    for (int k = 0; k < 4; ++k)
        tab->m_aBaseline[k] = baseline[k];
    running();
    tab->m_iCycleCount = 0;
    probe.ui->ignore_err_step1_checkBox->setChecked(true);
    int before[4][3];
    for (int k = 0; k < 4; ++k)
        for (int t = 0; t < 3; ++t)
            before[k][t] = tab->m_aErrorCount[k][t];
    QString labels[3];
    for (int t = 0; t < 3; ++t) {
        tab->m_aPending[0][t] = true;
        labels[t] = probe.label(0, t)->text();
    }
    tab->analyseTestResult(&s);
    settle();

    bool ok = false;
    const quint64 shown = counter(text, "Current test num: ", ok);
    const int test = ok && shown <= 2 ? int(shown) : 5;
    if (test > 2) {
        // No such test: nothing is judged and the baseline stays taken.
        if (!tab->m_bBaselineRead)
            fail("a text without a known test number was judged");
        for (int k = 0; k < 4; ++k)
            for (int t = 0; t < 3; ++t)
                if (tab->m_aErrorCount[k][t] != before[k][t])
                    fail("a text without a known test number counted errors");
        for (int t = 0; t < 3; ++t)
            if (probe.label(0, t)->text() != labels[t] || !tab->m_aPending[0][t])
                fail("a text without a known test number changed a result");
        return;
    }
    bool passed = true;
    for (int k = 0; k < 4; ++k) {
        bool found = false;
        const quint64 v = counter(text, kCounters[k], found);
        const bool moved = !found || v != baseline[k];
        passed = passed && !moved;
        for (int t = 0; t < 3; ++t)
            if (tab->m_aErrorCount[k][t] != before[k][t] + (moved && t == test ? 1 : 0))
                fail("error count differs from the text", QStringLiteral("kind %1 test %2").arg(k).arg(t));
    }
    const QString want = passed ? ptr("<font color=darkGreen><b> OK </b></font>")
                                : ptr("<font color=darkRed><b> ERROR </b></font>");
    if (probe.label(0, test)->text() != want)
        fail("verdict differs from the text", probe.label(0, test)->text());
    if (tab->m_bBaselineRead || tab->m_aPending[0][test])
        fail("a judged test is still pending");
    for (int t = 0; t < 3; ++t)
        if (t != test && (probe.label(0, t)->text() != labels[t] || !tab->m_aPending[0][t]))
            fail("another test's result changed");
    const QString header = ptr("Group %1: test %2").arg(1).arg(test + 1);
    if (!probe.ui->step1_result_ptextEdit->toPlainText().contains(header))
        fail("no result entry for the judged test");
}

bool knownLabel(const QString& text)
{
    static const QStringList known = {
        QStringLiteral("<b> -.- </b>"), ptr("<font color=black><b> -.- </b></font>"),
        ptr("<font color=darkGreen><b> OK </b></font>"), ptr("<font color=darkRed><b> ERROR </b></font>")};
    return known.contains(text);
}

void checkPage(const Page& page, int verdicts)
{
    const TdmIpTestsParamTab* tab = page.tab;
    // The delayed status reads have fired and gone.
    const qsizetype pending = tab->findChildren<ObjectFunctor*>().size();
    if (pending > 0)
        fail("delayed reads pile up", QString::number(pending));
    if (tab->m_iCurrentGroup < -1 || tab->m_iCurrentGroup > 3 || tab->m_iCycleCount < 0)
        fail("page state out of range");
    for (int k = 0; k < 4; ++k)
        for (int t = 0; t < 3; ++t)
            if (tab->m_aErrorCount[k][t] < 0 || tab->m_aErrorCount[k][t] > verdicts)
                fail("error count out of range", QString::number(tab->m_aErrorCount[k][t]));
    for (int g = 0; g < 4; ++g)
        for (int t = 0; t < 3; ++t)
            if (!knownLabel(page.label(g, t)->text()))
                fail("unknown result label", page.label(g, t)->text());
    for (const QPlainTextEdit* pane : {page.ui->step1_result_ptextEdit, page.ui->step2_result_ptextEdit}) {
        const QString text = pane->toPlainText();
        if (text.contains(QLatin1String("OKs -")) || text.contains(QLatin1String("ERRORs -")))
            fail("a negative count is shown", text);
        if (text.size() > 1024 + 512 * qint64(verdicts))
            fail("a result pane grows beyond its entries");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "tdmiptests_fuzzer";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!qApp)
        LLVMFuzzerInitialize(nullptr, nullptr);
    if (size > 16384)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    static Page page;
    static Page probe;
    restore(page);
    restore(probe);
    int verdicts = 0;
    int records = 0;
    for (const QByteArray& record : input.split('\0')) {
        if (++records > 400)
            break;
        const char op = record.isEmpty() ? 0 : record[0];
        const QByteArray arg = record.mid(1);
        const int a0 = arg.size() > 0 ? uchar(arg[0]) : 0;
        const int a1 = arg.size() > 1 ? uchar(arg[1]) : 0;
        switch (op) {
        case 'g': {
            const int numTest = a1 >= '0' && a1 <= '9' ? a1 - '0' : a1;
            switch (a0 & 3) {
            case 0:
                page.tab->slotStartGroup1(numTest);
                break;
            case 1:
                page.tab->slotStartGroup2(numTest);
                break;
            case 2:
                page.tab->slotStartGroup3(numTest);
                break;
            default:
                page.tab->slotStartGroup4(numTest);
                break;
            }
            break;
        }
        case 'r': {
            const int group = a0 & 3;
            QPushButton* b =
                group == 3 ? page.ui->start_test_step2_pushButton : page.ui->start_tests_step1_pushButton;
            b->setChecked(true);
            b->setText(group == 3 ? ptr("Pause test") : ptr("Pause tests"));
            page.tab->m_iCurrentGroup = group;
            break;
        }
        case 'c':
            page.ui->test1_checkBox->setChecked(a0 & 1);
            page.ui->test2_checkBox->setChecked(a0 & 2);
            page.ui->test3_checkBox->setChecked(a0 & 4);
            page.ui->ignore_err_step1_checkBox->setChecked(a0 & 8);
            page.ui->ignore_err_step2_checkBox->setChecked(a0 & 16);
            (a0 & 32 ? page.ui->step1_endless_radioButton : page.ui->step1_cnt_radioButton)->setChecked(true);
            page.ui->step1_cnt_spinBox->setValue(1 + a1 % 99);
            break;
        case 'x':
            page.tab->slotResetStep1();
            break;
        case 'y':
            page.tab->slotResetStep2();
            break;
        case '1':
            page.ui->start_tests_step1_pushButton->click();
            break;
        case '2':
            page.ui->start_test_step2_pushButton->click();
            break;
        default: {
            const QByteArray text = op == 't' ? arg : record;
            // Verdicts are counted on the driven page before its own read.
            if (page.tab->m_bBaselineRead)
                ++verdicts;
            QString s = QString::fromLatin1(text);
            page.tab->analyseTestResult(&s);
            judge(probe, text, page.tab->m_aBaseline);
            break;
        }
        }
        settle();
        checkPage(page, verdicts);
    }
    return 0;
}
