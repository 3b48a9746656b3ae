// The power-switch page on a device database of its own: plug-in identity, registration, the
// value dispatch, the writes of the switches, constants and flash layers, the accident log and
// the capability gate.

#include "dolkfixture.h"

#include "adapter.h"
#include "agent.h"
#include "bitbox64.h"
#include "iterminal.h"
#include "saveconfig.h"
#include "tbcycleseries.h"
#include "tbsynchronizer.h"
#include "tdump.h"
#include "terminalmessager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPluginLoader>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QLocale>
#include <QTimer>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBox>

using namespace dolk;

namespace
{

QStringList g_prompts;
QMessageBox::StandardButton g_answer = QMessageBox::Yes;

QMessageBox::StandardButton recordPrompt(QWidget*, QMessageBox::Icon, const QString& title,
                                         const QString& text)
{
    g_prompts << title + QLatin1Char('|') + text;
    return g_answer;
}

void answerPrompts(QMessageBox::StandardButton answer)
{
    g_prompts.clear();
    g_answer = answer;
    DolkPlugin::s_prompt = &recordPrompt;
}

QStringList logLines(const DolkPlugin& p)
{
    return p.m_teLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void press(QObject* target, Qt::MouseButton button)
{
    QMouseEvent ev(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &ev);
}

} // namespace

class TstDolkPlugin : public QObject
{
    Q_OBJECT
private slots:
    // As the client runs: the Russian locale and the plug-in's own catalogue.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { DolkPlugin::setLogLimit(10000); }

    void pluginLoadsFromItsFolder();
    void channelNamesAndScales();
    void registrationCoversTheBoard();
    void dispatchShowsValues_data();
    void dispatchShowsValues();
    void switchClickWritesMask();
    void constWrite_data();
    void constWrite();
    void shownConstantsWriteTheirCount_data();
    void shownConstantsWriteTheirCount();
    void zeroQuestionLeansToNo();
    void constLabelClickReadsOnce();
    void resetAndSaveConfig();
    void capabilityGatesWrites();
    void capabilityGatesFlashAndSelectors();
    void disconnectReleasesAndDeactivates();
    void removedDevicesLetGoOfThePage();
    void accidentLogRisesAndFalls();
    void accidentLogFiltersAndSorts();
    void sortModeIsPerPage();
    void accidentLogIsBounded();
    void accidentLogAtItsCapShowsTheLog_data();
    void accidentLogAtItsCapShowsTheLog();
    void counterLabelOpensFilteredLog();
    void dslAndLineSelectorsWrite();
    void flashWritesAndDumps();
    void flashValuesFromTheBoard();
    void channelSelectionBuildsRows();
    void printParamStatistics();
    void chartSettings();
    void saveConfigActions();
    void saveConfigWaitsForAll();
    void saveConfigAnswersInTime();
};

void TstDolkPlugin::pluginLoadsFromItsFolder()
{
    QPluginLoader loader(QStringLiteral(VEXO_BIN_DIR "/plugins/vexo_dolk_plugin/libvexo_dolk_plugin.so"));
    QObject* object = loader.instance();
    QVERIFY2(object, qPrintable(loader.errorString()));
    ITerminal* proto = qobject_cast<ITerminal*>(object);
    QVERIFY(proto);
    QCOMPARE(proto->getName(), QStringLiteral("СОРН"));
    QCOMPARE(proto->getDevClassesList(), QStringList{QStringLiteral("dolk")});
    QCOMPARE(proto->getNumPage(), 2);
    QCOMPARE(proto->asQWidget(), qobject_cast<QWidget*>(object));

    QWidget parent;
    ITerminal* clone = proto->cloneTerminal(&parent);
    QVERIFY(clone);
    QVERIFY(clone != proto);
    QCOMPARE(clone->asQWidget()->parentWidget(), &parent);
    QCOMPARE(clone->getNumPage(), 2);
    // The host binds and initialises; without an engine the page builds and stays inactive.
    clone->init();
    QToolBox* box = clone->asQWidget()->findChild<QToolBox*>();
    QVERIFY(box);
    QVERIFY(box->count() >= 3);
    // The translation is embedded: the Russian names of the layers.
    QCOMPARE(box->itemText(2), QStringLiteral("Диагностика"));
    delete clone->asQWidget();
}

void TstDolkPlugin::channelNamesAndScales()
{
    DolkFixture f;
    const QStringList& n = f.page->m_slChannelNames;
    QCOMPARE(n.size(), 67);
    QCOMPARE(n.at(0), QStringLiteral("-I[1]"));
    QCOMPARE(n.at(15), QStringLiteral("-I[16]"));
    QCOMPARE(n.at(16), QStringLiteral("+I[1]"));
    QCOMPARE(n.at(31), QStringLiteral("+I[16]"));
    QCOMPARE(n.at(32), QStringLiteral("-U[1]"));
    QCOMPARE(n.at(63), QStringLiteral("+U[16]"));
    QCOMPARE(n.at(66), DolkPlugin::tr("-DP(in)"));
    QCOMPARE(f.page->m_fScaleIU, 0.00112060725f);
    QCOMPARE(f.page->m_fScaleConstI, 0.831319988f);
    QCOMPARE(f.page->m_fScaleConstUE, 0.286875457f);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(f.page->m_blocksDP[k].m_iIndex, 64 + k);
    for (int c = 0; c < 67; ++c)
        QCOMPARE(f.page->m_iBufferIndex[c], c);
}

void TstDolkPlugin::registrationCoversTheBoard()
{
    DolkFixture f;
    Adapter* a = f.page->m_pAdapter;
    QVERIFY(a);
    QVERIFY(f.page->m_pScAdapter);
    int registered = 0;
    for (int i = 0; i < a->agentCount(); ++i)
        if (a->getAgentTag(i) >= 0)
            ++registered;
    QCOMPARE(registered, 151);
    QCOMPARE(a->getAgentTag(f.page->m_iAgentSwitch), 0);
    QCOMPARE(a->getAgentTag(f.page->m_iAgentLine), 18);
    QCOMPARE(a->getAgentTag(f.page->m_iAgentFlashData), 24);
    QCOMPARE(*static_cast<int*>(a->getAgentCustomData(f.page->m_iAgentFlashData)), 2);
    QCOMPARE(a->getAgentTag(f.page->m_iAgentSupplyU[2]), 23);
    QCOMPARE(a->getAgentTag(f.page->m_iAgentOvercurrentCounter[15]), 7);
    QCOMPARE(a->getAgentTag(f.page->m_iAgentUPlus[15]), 22);
    auto* block = static_cast<DolkAgentBlock*>(a->getAgentCustomData(f.page->m_iAgentUPlus[15]));
    QVERIFY(block);
    QCOMPARE(block->m_iIndex, 63);
    QCOMPARE(f.page->m_pScAdapter->getAgentTag(f.page->m_iAgentSaveConf), 25);
    // The version is asked once at readiness.
    QCOMPARE(f.db->lastReadQuery(), f.dolk->getParam(QStringLiteral("version")));
}

void TstDolkPlugin::dispatchShowsValues_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shown");
    // In the user's locale, as the refusals give their limits.
    QTest::newRow("const_i") << "const_i" << 100u << "constI"
                             << "83,1";
    QTest::newRow("const_u") << "const_u" << 100u << "constU"
                             << "28,7";
    QTest::newRow("const_e") << "const_e" << 100u << "constE"
                             << "28,7";
    QTest::newRow("idle_value") << "idle_value" << 100u << "constIdle"
                                << "100";
    QTest::newRow("counter signed") << "overcurrent_counter_3" << 4294967295u << "counter3:3"
                                    << "-1";
    QTest::newRow("leakage counter") << "leakage_counter_15" << 7u << "counter15:0"
                                     << "7";
}

void TstDolkPlugin::dispatchShowsValues()
{
    QFETCH(QString, param);
    QFETCH(quint32, value);
    QFETCH(QString, widget);
    QFETCH(QString, shown);
    DolkFixture f;
    f.arrive(param, value);
    QString text;
    if (widget == QLatin1String("constI"))
        text = f.page->m_leConstI->text();
    else if (widget == QLatin1String("constU"))
        text = f.page->m_leConstU->text();
    else if (widget == QLatin1String("constE"))
        text = f.page->m_leConstE->text();
    else if (widget == QLatin1String("constIdle"))
        text = f.page->m_leConstIdle->text();
    else {
        const QStringList lk = widget.mid(7).split(QLatin1Char(':'));
        text = f.page->m_counterLabels[lk.at(1).toInt()][lk.at(0).toInt()]->text();
    }
    QCOMPARE(text, shown);
}

void TstDolkPlugin::switchClickWritesMask()
{
    DolkFixture f;
    QVERIFY(f.page->m_bbQueriedSwitch->isEnabled());
    emit f.page->m_bbQueriedSwitch->changeGroup(5, 16);
    QCOMPARE(f.writes(), QStringList{QStringLiteral("switch_queried=5")});
    QCOMPARE(f.page->m_bbQueriedSwitch->getMap(), 5ul);

    // Values of the board fill the boxes; nothing is written back.
    f.clearWrites();
    f.arrive(QStringLiteral("switch"), 0x8001);
    f.arrive(QStringLiteral("accident_state"), 0x0100);
    QCOMPARE(f.page->m_bbActualSwitch->getMap(), 0x8001ul);
    QCOMPARE(f.page->m_bbAccidentState->getMap(), 0x0100ul);
    QVERIFY(f.writes().isEmpty());

    // Without the adapter the box neither changes nor writes.
    f.page->m_bConnected = false;
    f.page->checkReady();
    emit f.page->m_bbQueriedSwitch->changeGroup(7, 16);
    QVERIFY(f.writes().isEmpty());
}

void TstDolkPlugin::constWrite_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<bool>("asked"); // the zero-value question
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown"); // the refusal the user sees

    const QString notFloat = QStringLiteral("Dolk::slotConstIChanged(). '%1' is not float value");
    const QString range = QStringLiteral("Dolk::slotConstWrite(). '%1' is out of range of the constant");
    // The range as the refusal gives it, in the user's locale.
    // The range as the refusal gives it, in the user's locale: the shown values of counts 0 and 255.
    const QString counts = DolkPlugin::tr("The value must be between %1 and %2").arg(QStringLiteral("0,0"));
    const QString i = counts.arg(QStringLiteral("212,0"));
    const QString ue = counts.arg(QStringLiteral("73,2"));
    const QString idle = DolkPlugin::tr("The value must be between %1 and %2").arg("0", "4294967295");
    const QString none;
    QTest::newRow("I trimmed") << "I"
                               << "  12.5 " << 0 << QStringList{"const_i=15"} << false << none << none;
    QTest::newRow("I 0.3 is a count of 0, no") << "I"
                                               << "0.3" << int(QMessageBox::No) << QStringList{} << true << none
                                               << none;
    QTest::newRow("I 0.3 is a count of 0, yes") << "I"
                                                << "0.3" << int(QMessageBox::Yes) << QStringList{"const_i=0"}
                                                << true << none << none;
    QTest::newRow("I 200 mA") << "I"
                              << "200" << 0 << QStringList{"const_i=241"} << false << none << none;
    QTest::newRow("I 300 refused") << "I"
                                   << "300" << 0 << QStringList{} << false << range.arg("300") << i;
    QTest::newRow("U -10 refused") << "U"
                                   << "-10" << 0 << QStringList{} << false << range.arg("-10") << ue;
    QTest::newRow("U 28.7") << "U"
                            << "28.7" << 0 << QStringList{"const_u=100"} << false << none << none;
    QTest::newRow("E 73") << "E"
                          << "73" << 0 << QStringList{"const_e=254"} << false << none << none;
    QTest::newRow("Idle 12.5") << "Idle"
                               << "12.5" << 0 << QStringList{"idle_value=13"} << false << none << none;
    QTest::newRow("Idle 12.4") << "Idle"
                               << "12.4" << 0 << QStringList{"idle_value=12"} << false << none << none;
    QTest::newRow("Idle -3 refused") << "Idle"
                                     << "-3" << 0 << QStringList{} << false << range.arg("-3") << idle;
    QTest::newRow("Idle top") << "Idle"
                              << "4294967295" << 0 << QStringList{"idle_value=4294967295"} << false << none
                              << none;
    QTest::newRow("Idle above the signed word") << "Idle"
                                                << "2147483648" << 0 << QStringList{"idle_value=2147483648"}
                                                << false << none << none;
    QTest::newRow("Idle -0.4 is 0") << "Idle"
                                    << "-0,4" << int(QMessageBox::No) << QStringList{} << true << none
                                    << none;
    QTest::newRow("Idle 0.2 is 0") << "Idle"
                                   << "0.2" << int(QMessageBox::No) << QStringList{} << true << none << none;
    QTest::newRow("Idle huge refused") << "Idle"
                                       << "1e12" << 0 << QStringList{} << false << range.arg("1e12") << idle;
    QTest::newRow("Idle beyond a word") << "Idle"
                                        << "4294967296" << 0 << QStringList{} << false
                                        << range.arg("4294967296") << idle;
    // The check is the range the refusal shows, to the field's one decimal, not what the count
    // register would swallow.
    QTest::newRow("I 212.3 refused") << "I"
                                     << "212.3" << 0 << QStringList{} << false << range.arg("212.3") << i;
    QTest::newRow("I 211.99 top") << "I"
                                  << "211.99" << 0 << QStringList{"const_i=255"} << false << none << none;
    QTest::newRow("I 212,0 as shown") << "I"
                                      << "212,0" << 0 << QStringList{"const_i=255"} << false << none << none;
    QTest::newRow("U 73,2 as shown") << "U"
                                     << "73,2" << 0 << QStringList{"const_u=255"} << false << none << none;
    QTest::newRow("E 73.29 refused") << "E"
                                     << "73.29" << 0 << QStringList{} << false << range.arg("73.29") << ue;
    QTest::newRow("I -0.4 refused") << "I"
                                    << "-0.4" << 0 << QStringList{} << false << range.arg("-0.4") << i;
    // Both decimal separators, whatever the locale.
    QTest::newRow("I comma") << "I"
                             << "12,5" << 0 << QStringList{"const_i=15"} << false << none << none;
    QTest::newRow("U comma") << "U"
                             << "28,7" << 0 << QStringList{"const_u=100"} << false << none << none;
    QTest::newRow("Idle comma") << "Idle"
                                << "12,5" << 0 << QStringList{"idle_value=13"} << false << none << none;
    QTest::newRow("two separators") << "E"
                                    << "1.2,3" << 0 << QStringList{} << false << notFloat.arg("1.2,3") << ue;
    QTest::newRow("abc") << "E"
                         << "abc" << 0 << QStringList{} << false << notFloat.arg("abc") << ue;
    QTest::newRow("empty") << "U"
                           << "   " << 0 << QStringList{} << false << none << none;
    QTest::newRow("zero, no") << "I"
                              << "0" << int(QMessageBox::No) << QStringList{} << true << none << none;
    QTest::newRow("zero, yes") << "Idle"
                               << "0" << int(QMessageBox::Yes) << QStringList{"idle_value=0"} << true << none
                               << none;
}

void TstDolkPlugin::constWrite()
{
    QFETCH(QString, which);
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(QStringList, writes);
    QFETCH(bool, asked);
    QFETCH(QString, error);
    QFETCH(QString, shown);
    DolkFixture f;
    f.log.enableAllGroups();
    answerPrompts(answer ? QMessageBox::StandardButton(answer) : QMessageBox::Yes);
    QLineEdit* edit = which == "I"   ? f.page->m_leConstI
                      : which == "U" ? f.page->m_leConstU
                      : which == "E" ? f.page->m_leConstE
                                     : f.page->m_leConstIdle;
    edit->clear();
    QTest::keyClicks(edit, text);
    // Enter in the edit acts as the write button.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.writes(), writes);
    const QString question = DolkPlugin::tr("Writing NULL value") + QLatin1Char('|');
    QCOMPARE(!g_prompts.filter(question).isEmpty(), asked);
    QCOMPARE(g_prompts.filter(DolkPlugin::tr("Wrong Value") + QLatin1Char('|')),
             shown.isEmpty() ? QStringList{} : QStringList{DolkPlugin::tr("Wrong Value") + QLatin1Char('|') + shown});
    if (!error.isEmpty())
        QVERIFY2(f.log.has('e', error), qPrintable(f.log.all()));
    else
        QVERIFY(f.log.texts('e').isEmpty());
    if (!writes.isEmpty() && which == "I" && text.trimmed() == "12.5")
        QVERIFY(f.log.has('d', QStringLiteral("[slotConstWrite()] Done! Const_I = 12.5 mA was written")));
}

// Every count the board can hold, shown in its field and typed back as it stands with Enter,
// writes the count it came from.
void TstDolkPlugin::shownConstantsWriteTheirCount_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<quint32>("count");
    for (const char* param : {"const_i", "const_u", "const_e"}) {
        for (quint32 count = 0; count <= 255; ++count)
            QTest::addRow("%s %u", param, count) << QString::fromLatin1(param) << count;
    }
    // The board's own 4294967294 included: what it holds is what the field takes back.
    for (quint32 count : {0u, 1u, 100u, 2147483646u, 2147483647u, 2147483648u, 4294967294u, 4294967295u})
        QTest::addRow("idle_value %u", count) << QStringLiteral("idle_value") << count;
}

void TstDolkPlugin::shownConstantsWriteTheirCount()
{
    QFETCH(QString, param);
    QFETCH(quint32, count);
    DolkFixture f;
    answerPrompts(QMessageBox::Yes); // count 0 asks first
    QLineEdit* edit = param == "const_i"   ? f.page->m_leConstI
                      : param == "const_u" ? f.page->m_leConstU
                      : param == "const_e" ? f.page->m_leConstE
                                           : f.page->m_leConstIdle;
    f.arrive(param, count);
    const QString shown = edit->text();
    edit->clear();
    QTest::keyClicks(edit, shown);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY2(g_prompts.filter(DolkPlugin::tr("Wrong Value")).isEmpty(), qPrintable(g_prompts.join('\n')));
    QCOMPARE(f.writes(), QStringList{QStringLiteral("%1=%2").arg(param).arg(count)});
}

// The real question box: Enter twice (once in the edit, once on the box) writes nothing.
void TstDolkPlugin::zeroQuestionLeansToNo()
{
    DolkFixture f;
    DolkPlugin::s_prompt = nullptr;
    QString seen;
    int defaultButton = -1;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = box->text();
        defaultButton = box->defaultButton() ? int(box->standardButton(box->defaultButton())) : -1;
        QTest::keyClick(box, Qt::Key_Return);
    });
    f.page->m_leConstI->clear();
    QTest::keyClicks(f.page->m_leConstI, QStringLiteral("0"));
    QTest::keyClick(f.page->m_leConstI, Qt::Key_Return);
    QCOMPARE(seen, QStringLiteral("Вы уверены, что хотите записать нулевое значение?\nЭто может вызвать аварии!"));
    QCOMPARE(defaultButton, int(QMessageBox::No));
    QVERIFY(f.writes().isEmpty());
}

void TstDolkPlugin::constLabelClickReadsOnce()
{
    DolkFixture f;
    f.db->clearQueryLists();
    press(f.page->m_lblConstE, Qt::RightButton);
    QVERIFY(f.db->lastReadQuery() != f.dolk->getParam(QStringLiteral("const_e")));
    press(f.page->m_lblConstE, Qt::LeftButton);
    QCOMPARE(f.db->lastReadQuery(), f.dolk->getParam(QStringLiteral("const_e")));
    press(f.page->m_lblConstIdle, Qt::LeftButton);
    QCOMPARE(f.db->lastReadQuery(), f.dolk->getParam(QStringLiteral("idle_value")));
}

void TstDolkPlugin::resetAndSaveConfig()
{
    DolkFixture f;
    answerPrompts(QMessageBox::No);
    f.page->m_pbReset->click();
    QCOMPARE(g_prompts.size(), 1);
    QVERIFY(g_prompts.first().startsWith(DolkPlugin::tr("Const reset request") + QLatin1Char('|')));
    QVERIFY(f.writes().isEmpty());
    answerPrompts(QMessageBox::Yes);
    f.page->m_pbReset->click();
    QCOMPARE(f.writes(), QStringList{QStringLiteral("switch_queried=0")});

    QVERIFY(f.page->m_pbSaveConfig->isEnabled());
    g_prompts.clear();
    f.page->m_pbSaveConfig->click();
    QCOMPARE(f.writes(f.sc), QStringList{QStringLiteral("save_conf=1")});
    QVERIFY(g_prompts.isEmpty());
}

void TstDolkPlugin::capabilityGatesWrites()
{
    DolkFixture f(false, false);
    for (QPushButton* b : {f.page->m_pbWriteI, f.page->m_pbWriteU, f.page->m_pbWriteE, f.page->m_pbWriteIdle,
                           f.page->m_pbReset, f.page->m_pbSaveConfig})
        QVERIFY(!b->isEnabled());
    // A later save device, as after every reconnection, must not open the save command to a
    // user without the capability.
    Device* sc = f.db->addDevice(QStringLiteral("dolk_sc"), 0, 0, 2, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(sc);
    f.page->slotDeviceAppended(QStringLiteral("dolk_sc"), 0, 0);
    QVERIFY(f.page->m_pScAdapter);
    QVERIFY(!f.page->m_pbSaveConfig->isEnabled());

    f.caps.setCurrentUser(QStringLiteral("engineer"));
    QVERIFY(f.page->m_pbSaveConfig->isEnabled());
    QVERIFY(f.page->m_pbReset->isEnabled());
    QVERIFY(f.page->m_pbWriteIdle->isEnabled());
    f.caps.setCurrentUser(QStringLiteral("operator"));
    QVERIFY(!f.page->m_pbWriteI->isEnabled());
}

// The flash writes and erase and the DSL and line selectors write to the board: they follow the
// capability like the other writes.
void TstDolkPlugin::capabilityGatesFlashAndSelectors()
{
    DolkFixture f(true, false);
    answerPrompts(QMessageBox::Yes);
    QList<QPushButton*> buttons{f.page->m_pbFlashAddrWrite, f.page->m_pbFlashDataWrite, f.page->m_pbFlashClear};
    for (QPushButton* b : buttons)
        QVERIFY(!b->isEnabled());
    QVERIFY(!f.page->m_pDslBox->isActived());
    QVERIFY(!f.page->m_pLineBox->isActived());
    // Reached however, the writes are not made.
    f.page->m_pFlashAddrEdit->setText(QStringLiteral("3"));
    f.page->m_pFlashDataEdit->setText(QStringLiteral("4"));
    f.page->slotFlashAddressWrite();
    f.page->slotFlashDataWrite();
    f.page->slotFlashClear();
    emit f.page->m_pDslBox->changeGroup(4, 16);
    emit f.page->m_pLineBox->changeGroup(2, 16);
    QVERIFY(f.writes().isEmpty());
    QVERIFY(g_prompts.isEmpty());

    f.caps.setCurrentUser(QStringLiteral("engineer"));
    for (QPushButton* b : buttons)
        QVERIFY(b->isEnabled());
    QVERIFY(f.page->m_pDslBox->isActived());
    f.page->m_pbFlashAddrWrite->click();
    f.page->m_pbFlashClear->click();
    emit f.page->m_pDslBox->changeGroup(4, 16);
    QCOMPARE(f.writes(), (QStringList{"flash_addr=3", "flash_clear=1", "dsl=4"}));
}

void TstDolkPlugin::disconnectReleasesAndDeactivates()
{
    DolkFixture f;
    f.arrive(QStringLiteral("idle"), 3);
    f.arrive(QStringLiteral("dsl"), 2);
    QVERIFY(f.page->m_pDslBox->isEnabled());
    f.page->slotSocketDisconnected(0);
    QVERIFY(!f.page->m_pAdapter);
    QVERIFY(!f.page->m_pScAdapter);
    QVERIFY(!f.page->m_pbSaveConfig->isEnabled());
    QVERIFY(!f.page->m_pDslBox->isEnabled());
    QCOMPARE(f.page->m_pDslBox->getMap(), 0ul);
    QCOMPARE(f.page->m_bbIdle->getMap(), 0ul);
    QVERIFY(f.page->m_bbAccidentState->isEnabled());

    // Values of the released device do not reach the page any more.
    f.arrive(QStringLiteral("switch"), 9);
    QCOMPARE(f.page->m_bbActualSwitch->getMap(), 0ul);

    f.page->slotSocketConnected(0);
    QVERIFY(f.page->m_pAdapter);
    QVERIFY(f.page->m_pDslBox->isEnabled());
    // The idle box is not re-enabled by the activation.
    QVERIFY(!f.page->m_bbIdle->isEnabled());
    f.arrive(QStringLiteral("switch"), 9);
    QCOMPARE(f.page->m_bbActualSwitch->getMap(), 9ul);
}

void TstDolkPlugin::removedDevicesLetGoOfThePage()
{
    DolkFixture f;
    f.arrive(QStringLiteral("switch"), 5);
    QCOMPARE(f.page->m_bbActualSwitch->getMap(), 5ul);
    QVERIFY(f.page->m_pbSaveConfig->isEnabled());

    // The board's devices go on the same connection: nothing of theirs stays on the page.
    f.db->removeDevice(QStringLiteral("dolk_sc_0000"));
    QVERIFY(!f.page->m_pScAdapter);
    QVERIFY(!f.page->m_pbSaveConfig->isEnabled());
    f.db->removeDevice(QStringLiteral("dolk_0000"));
    QVERIFY(!f.page->m_pAdapter);
    QCOMPARE(f.page->m_bbActualSwitch->getMap(), 0ul);
    QVERIFY(!f.page->m_bbQueriedSwitch->isEnabled());

    // They come back: the page shows and writes the new ones.
    f.dolk = f.db->addDevice(QStringLiteral("dolk"), 0, 0, 1, Vexo::PROTOCOL_NATIVE, QString());
    f.sc = f.db->addDevice(QStringLiteral("dolk_sc"), 0, 0, 2, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(f.dolk && f.sc);
    QVERIFY(f.page->m_pAdapter);
    QVERIFY(f.page->m_pbSaveConfig->isEnabled());
    f.arrive(QStringLiteral("switch"), 9);
    QCOMPARE(f.page->m_bbActualSwitch->getMap(), 9ul);
    f.clearWrites();
    emit f.page->m_bbQueriedSwitch->changeGroup(3, 16);
    QCOMPARE(f.writes(), QStringList{QStringLiteral("switch_queried=3")});
}

void TstDolkPlugin::accidentLogRisesAndFalls()
{
    DolkFixture f;
    f.arrive(QStringLiteral("leakage"), 0);
    QVERIFY(f.page->m_lstLog.isEmpty());
    f.arrive(QStringLiteral("leakage"), 0x9);
    QCOMPARE(f.page->m_lstLog.size(), 2);
    QCOMPARE(f.page->m_lstLog.at(0).m_iLine, 0);
    QCOMPARE(f.page->m_lstLog.at(1).m_iLine, 3);
    QVERIFY(f.page->m_lstLog.at(1).m_bAlarm);
    const QString name = DolkPlugin::tr("Leakage");
    QVERIFY2(f.page->m_lstLog.at(0).m_sText.startsWith(
                 DolkPlugin::tr("Alarm on %1 chanel: %2 (%3)").arg(1).arg(name, QString()).chopped(1)),
             qPrintable(f.page->m_lstLog.at(0).m_sText));
    QCOMPARE(f.page->m_leConstI->text(), QString()); // nothing else touched
    QCOMPARE(f.page->m_bbLeakage->getMap(), 9ul);

    f.arrive(QStringLiteral("leakage"), 0x9);
    QCOMPARE(f.page->m_lstLog.size(), 2);

    f.arrive(QStringLiteral("leakage"), 0x1);
    QCOMPARE(f.page->m_lstLog.size(), 3);
    const LogMessage& normal = f.page->m_lstLog.at(2);
    QCOMPARE(normal.m_iLine, 3);
    QVERIFY(!normal.m_bAlarm);
    const QString start = f.page->m_lstLog.at(1).m_dtTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    QVERIFY2(normal.m_sText.contains(QStringLiteral("(%1 - ").arg(start)), qPrintable(normal.m_sText));
    QCOMPARE(logLines(*f.page).size(), 3);

    // The idle flag is the fifth kind.
    f.arrive(QStringLiteral("idle"), 0x8000);
    QCOMPARE(f.page->m_lstLog.last().m_iAccident, int(dolk::Idle));
    QCOMPARE(f.page->m_lstLog.last().m_iLine, 15);
}

void TstDolkPlugin::accidentLogFiltersAndSorts()
{
    DolkFixture f;
    f.arrive(QStringLiteral("overheat"), 0x4);      // line 3, kind 2
    f.arrive(QStringLiteral("leakage"), 0x2);       // line 2, kind 0
    f.arrive(QStringLiteral("short_circuit"), 0x1); // line 1, kind 1
    QCOMPARE(logLines(*f.page).size(), 3);

    f.page->m_chbChannels->setChecked(true);
    QVERIFY(f.page->m_pbChannel[0]->isEnabled());
    QVERIFY(logLines(*f.page).isEmpty());
    f.page->m_pbChannel[1]->toggle();
    QCOMPARE(logLines(*f.page).size(), 1);
    QVERIFY(logLines(*f.page).first().contains(DolkPlugin::tr("Leakage")));
    f.page->m_chbChannels->setChecked(false);
    QCOMPARE(logLines(*f.page).size(), 3);
    QVERIFY(!f.page->m_pbChannel[1]->isEnabled());
    QVERIFY(f.page->m_pbChannel[1]->isChecked());

    f.page->m_chbAccidents->setChecked(true);
    f.page->m_pbAccident[dolk::Overheat]->toggle();
    QCOMPARE(logLines(*f.page).size(), 1);
    f.page->m_chbAccidents->setChecked(false);

    // By line; a new entry goes to the end until another mode is picked.
    f.page->m_bgSorting->button(1)->click();
    QCOMPARE(f.page->m_iSortMode, 1);
    QCOMPARE(f.page->m_lstLog.at(0).m_iLine, 0);
    QCOMPARE(f.page->m_lstLog.at(2).m_iLine, 2);
    f.arrive(QStringLiteral("overcurrent"), 0x1);
    QCOMPARE(f.page->m_lstLog.last().m_iAccident, int(dolk::Overcurrent));
    f.page->m_bgSorting->button(2)->click();
    QCOMPARE(f.page->m_lstLog.at(0).m_iAccident, int(dolk::Leakage));
    QCOMPARE(f.page->m_lstLog.at(3).m_iAccident, int(dolk::Overcurrent));
}

void TstDolkPlugin::sortModeIsPerPage()
{
    DolkFixture a;
    DolkFixture b;
    b.arrive(QStringLiteral("overheat"), 0x4);
    b.arrive(QStringLiteral("leakage"), 0x1);
    a.page->m_bgSorting->button(1)->click();
    QCOMPARE(a.page->m_iSortMode, 1);
    // The second page keeps its own mode, as its buttons show, and sorts when its user asks.
    QVERIFY(static_cast<QRadioButton*>(b.page->m_bgSorting->button(0))->isChecked());
    QCOMPARE(b.page->m_iSortMode, 0);
    QCOMPARE(b.page->m_lstLog.at(0).m_iLine, 2);
    b.page->m_bgSorting->button(1)->click();
    QCOMPARE(b.page->m_lstLog.at(0).m_iLine, 0);
    QCOMPARE(logLines(*b.page).first(), b.page->m_lstLog.at(0).m_sText);
}

// The log keeps its last entries; a new entry is added to the view, not drawn with all the others.
void TstDolkPlugin::accidentLogIsBounded()
{
    DolkPlugin::setLogLimit(4);
    DolkFixture f;
    f.arrive(QStringLiteral("leakage"), 0x1);
    // A mark on the shown entry stays when the next one comes: the view is not drawn anew.
    f.page->m_teLog->document()->firstBlock().setUserState(7);
    f.arrive(QStringLiteral("leakage"), 0x0);
    QCOMPARE(f.page->m_teLog->document()->firstBlock().userState(), 7);
    QStringList texts;
    for (quint32 v : {0x2u, 0x0u, 0x4u, 0x0u}) {
        f.arrive(QStringLiteral("overheat"), v);
        texts << f.page->m_lstLog.last().m_sText;
    }
    QCOMPARE(f.page->m_lstLog.size(), 4);
    QCOMPARE(logLines(*f.page), texts);
    // Sorted by kind, the oldest entry to go is not at the top: its line alone leaves the view,
    // the others are not drawn anew.
    f.arrive(QStringLiteral("leakage"), 0x8);
    f.page->m_bgSorting->button(2)->click();
    QCOMPARE(f.page->m_lstLog.first().m_iAccident, int(dolk::Leakage));
    f.page->m_teLog->document()->firstBlock().setUserState(9);
    f.arrive(QStringLiteral("short_circuit"), 0x1);
    QCOMPARE(f.page->m_teLog->document()->firstBlock().userState(), 9);
    QCOMPARE(f.page->m_lstLog.size(), 4);
    QStringList shown;
    for (const LogMessage& m : qAsConst(f.page->m_lstLog))
        shown << m.m_sText;
    QCOMPARE(logLines(*f.page), shown);
    QCOMPARE(shown.size(), 4);
    QVERIFY(!shown.contains(texts.at(1)));
}

// A flood past the cap in every sort mode, with and without filters: the view keeps showing the
// filtered log in its order, line for line.
void TstDolkPlugin::accidentLogAtItsCapShowsTheLog_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("channels"); // channel buttons checked, 0: filter off
    QTest::addColumn<int>("kinds");    // accident-type buttons checked, 0: filter off
    for (int mode : {0, 1, 2}) {
        const QByteArray m = QByteArray::number(mode);
        QTest::newRow(m + " unfiltered") << mode << 0 << 0;
        QTest::newRow(m + " by channel") << mode << 0x5 << 0;
        QTest::newRow(m + " by kind") << mode << 0 << 0x2;
        QTest::newRow(m + " both") << mode << 0x3 << 0x1;
    }
}

void TstDolkPlugin::accidentLogAtItsCapShowsTheLog()
{
    QFETCH(int, mode);
    QFETCH(int, channels);
    QFETCH(int, kinds);
    DolkPlugin::setLogLimit(7);
    DolkFixture f;
    const QString flags[] = {QStringLiteral("leakage"), QStringLiteral("short_circuit"),
                             QStringLiteral("overheat")};
    const auto flood = [&](int rounds) {
        for (int r = 0; r < rounds; ++r)
            f.arrive(flags[r % 3], quint32((r * 5 + 3) & 0x7));
    };
    flood(9);
    f.page->m_bgSorting->button(mode)->click();
    if (channels) {
        f.page->m_chbChannels->setChecked(true);
        for (int i = 0; i < 16; ++i)
            f.page->m_pbChannel[i]->setChecked(channels & (1 << i));
    }
    if (kinds) {
        f.page->m_chbAccidents->setChecked(true);
        for (int k = 0; k < 5; ++k)
            f.page->m_pbAccident[k]->setChecked(kinds & (1 << k));
    }
    flood(25);
    QCOMPARE(f.page->m_lstLog.size(), 7);
    QStringList shown;
    for (const LogMessage& m : f.page->filtrate(f.page->m_lstLog))
        shown << m.m_sText;
    QCOMPARE(logLines(*f.page), shown);
}

void TstDolkPlugin::counterLabelOpensFilteredLog()
{
    DolkFixture f;
    f.arrive(QStringLiteral("overcurrent"), 1u << 10);
    f.arrive(QStringLiteral("leakage"), 1u << 10);
    f.arrive(QStringLiteral("overcurrent"), 1u << 2 | 1u << 10);
    f.page->m_chbChannels->setChecked(true);
    f.page->m_pbChannel[4]->toggle();
    QLabel* label = f.page->m_counterLabels[3][10];
    QCOMPARE(label->objectName(), QStringLiteral("a3"));

    press(label, Qt::RightButton);
    QVERIFY(f.page->m_pbChannel[4]->isChecked());
    QCOMPARE(f.page->m_pToolBox->currentIndex(), 0);

    press(label, Qt::LeftButton);
    QCOMPARE(f.page->m_pToolBox->currentIndex(), 2);
    QVERIFY(f.page->m_chbChannels->isChecked());
    QVERIFY(f.page->m_chbAccidents->isChecked());
    for (int i = 0; i < 16; ++i)
        QCOMPARE(f.page->m_pbChannel[i]->isChecked(), i == 10);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(f.page->m_pbAccident[k]->isChecked(), k == 3);
    QCOMPARE(f.page->m_pbChannel[10]->text(), QStringLiteral("11"));
    const QStringList lines = logLines(*f.page);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains(DolkPlugin::tr("Overcurrent")));
}

void TstDolkPlugin::dslAndLineSelectorsWrite()
{
    DolkFixture f;
    emit f.page->m_pDslBox->changeGroup(4, 16);
    emit f.page->m_pLineBox->changeGroup(0x100, 16);
    QCOMPARE(f.writes(), (QStringList{QStringLiteral("dsl=4"), QStringLiteral("line=256")}));
    f.arrive(QStringLiteral("line"), 2);
    QCOMPARE(f.page->m_pLineBox->getMap(), 2ul);
}

void TstDolkPlugin::flashWritesAndDumps()
{
    DolkFixture f;
    answerPrompts(QMessageBox::Ok);
    f.page->m_pFlashAddrEdit->setText(QStringLiteral("300"));
    f.page->slotFlashAddressWrite();
    f.page->m_pFlashDataEdit->setText(QStringLiteral("4660"));
    f.page->slotFlashDataWrite();
    QCOMPARE(f.writes(), (QStringList{QStringLiteral("flash_addr=300"), QStringLiteral("flash_data=4660")}));
    QVERIFY(f.page->m_pFlashDumpHigh->isFilled(44));
    QCOMPARE(f.page->m_pFlashDumpHigh->valueAt(44), ushort(0x1234));
    QVERIFY(!f.page->m_pFlashDumpLow->isFilled(44));
    QVERIFY(f.page->m_pFlashDataView->text().isEmpty());

    f.clearWrites();
    f.page->m_pFlashAddrEdit->setText(QStringLiteral("512"));
    f.page->slotFlashAddressWrite();
    QCOMPARE(g_prompts, QStringList{DolkPlugin::tr("Wrong Address") + QLatin1Char('|') +
                                    DolkPlugin::tr("The address must be between 0 and 511")});
    QCOMPARE(f.page->m_usFlashAddr, quint16(300));
    f.page->m_pFlashDataEdit->setText(QStringLiteral("65536"));
    f.page->slotFlashDataWrite();
    QCOMPARE(g_prompts.last(), DolkPlugin::tr("Wrong Data") + QLatin1Char('|') +
                                   DolkPlugin::tr("The data must be between 0 and 65535"));
    QVERIFY(f.writes().isEmpty());

    // Text that is no number is refused like a number out of range.
    g_prompts.clear();
    f.page->m_pFlashAddrEdit->setText(QStringLiteral("abc"));
    f.page->m_pbFlashAddrWrite->click();
    f.page->m_pFlashDataEdit->setText(QStringLiteral("12x"));
    f.page->m_pbFlashDataWrite->click();
    QCOMPARE(g_prompts, (QStringList{DolkPlugin::tr("Wrong Address") + QLatin1Char('|') +
                                         DolkPlugin::tr("The address must be between 0 and 511"),
                                     DolkPlugin::tr("Wrong Data") + QLatin1Char('|') +
                                         DolkPlugin::tr("The data must be between 0 and 65535")}));
    QVERIFY(f.writes().isEmpty());
    f.page->m_pFlashAddrEdit->setText(QStringLiteral("0"));
    f.page->m_pbFlashAddrWrite->click();
    f.page->m_pFlashDataEdit->setText(QStringLiteral("65535"));
    f.page->m_pbFlashDataWrite->click();
    QCOMPARE(f.writes(), (QStringList{QStringLiteral("flash_addr=0"), QStringLiteral("flash_data=65535")}));
    QVERIFY(f.page->m_pFlashDumpLow->rowText(0).contains(QStringLiteral("ffff")));

    f.clearWrites();
    answerPrompts(QMessageBox::No);
    f.page->slotFlashClear();
    QVERIFY(f.writes().isEmpty());
    answerPrompts(QMessageBox::Yes);
    f.page->slotFlashClear();
    QCOMPARE(f.writes(), QStringList{QStringLiteral("flash_clear=1")});
    QVERIFY(f.page->m_pFlashDumpHigh->isFilled(44));
}

void TstDolkPlugin::flashValuesFromTheBoard()
{
    DolkFixture f;
    f.arrive(QStringLiteral("flash_addr"), 7);
    QCOMPARE(f.page->m_usFlashAddr, quint16(7));
    QCOMPARE(f.page->m_pFlashAddrView->text(), QStringLiteral("7"));
    f.arrive(QStringLiteral("flash_data"), 255);
    QCOMPARE(f.page->m_pFlashDataView->text(), QStringLiteral("255"));
    QCOMPARE(f.page->m_pFlashDumpLow->valueAt(7), ushort(0x00ff));
    // An address beyond the flash lands in the high dump at its low byte.
    f.arrive(QStringLiteral("flash_addr"), 0x10203);
    f.arrive(QStringLiteral("flash_data"), 0x1abcd);
    QCOMPARE(f.page->m_pFlashDumpHigh->valueAt(3), ushort(0xabcd));
    // A clear value changes nothing.
    f.arrive(QStringLiteral("flash_clear"), 1);
    QCOMPARE(f.page->m_pFlashDataView->text(), QString::number(0x1abcd));
}

void TstDolkPlugin::channelSelectionBuildsRows()
{
    DolkFixture f;
    QTableWidget* t = f.page->m_twStatistics;
    QCOMPARE(t->rowCount(), 0);
    // As the operator's clicks leave them: the box shows the map, its signal applies it.
    f.page->m_bbChannelsI->setValue(5);
    emit f.page->m_bbChannelsI->changeGroup(5, 16);
    QCOMPARE(t->rowCount(), 4);
    f.page->m_bbChannelsU->setValue(1);
    emit f.page->m_bbChannelsU->changeGroup(1, 16);
    f.page->m_bbChannelDP->setValue(1);
    emit f.page->m_bbChannelDP->changeGroup(1, 1);
    QCOMPARE(t->rowCount(), 7);
    for (const char* p :
         {"i_plus_0", "i_minus_0", "i_plus_2", "i_minus_2", "u_plus_0", "u_minus_0", "supply_u_1"})
        f.arrive(QLatin1String(p), 100);
    const QString mA = DolkPlugin::tr(", mA");
    const QString V = DolkPlugin::tr(", V");
    const QStringList expected{"+I[1]" + mA,
                               "-I[1]" + mA,
                               "+I[3]" + mA,
                               "-I[3]" + mA,
                               "+U[1]" + V,
                               "-U[1]" + V,
                               DolkPlugin::tr("DP") + V};
    for (int r = 0; r < expected.size(); ++r)
        QCOMPARE(t->item(r, 0)->text(), expected.at(r));
    // No statistics: the present value (100 counts of 0.052 mA), no statistics, no relative error.
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("5.2"));
    QCOMPARE(t->item(0, 2)->text(), QString());
    QCOMPARE(t->item(0, 6)->text(), QStringLiteral("-"));

    // A channel that is not selected fills no row.
    t->item(0, 0)->setText(QStringLiteral("kept"));
    f.arrive(QStringLiteral("i_plus_5"), 100);
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("kept"));

    // Clearing the table box of line 1 (I) shrinks the table by two rows; line 3 moves up.
    // The table box of a line comes before its graph box.
    const QList<QCheckBox*> boxes = f.page->findChildren<QCheckBox*>(QStringLiteral("I[1]"));
    QCOMPARE(boxes.size(), 2);
    QCheckBox* table = boxes.first();
    table->setChecked(false);
    QCOMPARE(f.page->m_usTableMaskI, quint16(0xFFFE));
    QCOMPARE(t->rowCount(), 5);
    f.arrive(QStringLiteral("i_plus_2"), 100);
    QCOMPARE(t->item(0, 0)->text(), "+I[3]" + mA);

    // Charts feed on the shown values only.
    QVERIFY(f.page->m_pSync->getYBuffer(f.page->m_iBufferIndex[16]).size() >= 1);
    QCOMPARE(f.page->m_pSync->getYBuffer(f.page->m_iBufferIndex[21]).size(), 0);

    f.page->slotIChanged(0, 0);
    f.page->slotUChanged(0, 0);
    f.page->slotDPChanged(0, 0);
    QCOMPARE(t->rowCount(), 0);
}

void TstDolkPlugin::printParamStatistics()
{
    DolkFixture f;
    f.page->slotIChanged(1, 0);
    ParamCore core;
    core.name = QStringLiteral("i_minus_0");
    core.readValue = 500;
    core.statCount = 4;
    core.statSum = 2000;
    core.statSquareSum = 1002500;
    core.statMin = 475;
    core.statMax = 525;
    PresentationInfo info;
    info.scaled = true;
    info.scale = 0.1f;
    f.page->printParam(1, &core, QStringLiteral("-I[1]"), &info);
    QTableWidget* t = f.page->m_twStatistics;
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("50.0"));
    QCOMPARE(t->item(1, 3)->text(), QStringLiteral("2.50"));
    QCOMPARE(t->item(1, 6)->text(), QStringLiteral("0.05"));
    // A row outside the table is ignored.
    f.page->printParam(9, &core, QStringLiteral("-I[1]"), &info);
    QCOMPARE(t->rowCount(), 2);

    // Without statistics the board's value is shown and plotted as it stands, the statistics
    // columns empty.
    ParamCore plain;
    plain.name = QStringLiteral("i_plus_0");
    plain.readValue = 770;
    f.page->printParam(0, &plain, QStringLiteral("+I[1]"), &f.page->m_presI);
    QStringList row;
    for (int c = 0; c < 7; ++c)
        row << t->item(0, c)->text();
    QCOMPARE(row, (QStringList{"+I[1]" + DolkPlugin::tr(", mA"), "40.0", "", "", "", "", "-"}));
    const QQueue<long double>& points = f.page->m_pSync->getYBuffer(f.page->m_iBufferIndex[16]);
    QCOMPARE(points.size(), 1);
    QCOMPARE(double(points.last()), 40.0);
}

void TstDolkPlugin::chartSettings()
{
    DolkFixture f;
    QVERIFY(f.log.has('m', QStringLiteral("Plugin Dolk Init")));
    // The layer opens on the charts and on the channel selection.
    QCOMPARE(f.page->m_swView->currentIndex(), 1);
    QCOMPARE(f.page->m_swControl->currentIndex(), 0);
    QVERIFY(!f.page->m_series[64]->isVisible());
    QVERIFY(f.page->m_series[65]->isVisible());
    QVERIFY(!f.page->m_series[66]->isVisible());
    QCOMPARE(f.page->m_series[0]->name(), QStringLiteral("I[1]"));
    QCOMPARE(f.page->m_series[16]->name(), QString());
    QCOMPARE(f.page->m_series[4]->color(), QColor(Qt::lightGray));
    QCOMPARE(f.page->m_series[16 + 4]->color(), QColor(Qt::lightGray));
    QCOMPARE(f.page->m_series[47]->nodeFigure(), TbCycleSeries::Circle);
    QCOMPARE(f.page->m_series[48]->nodeFigure(), TbCycleSeries::Rectangle);

    // The graph box of line 5 on the U side hides its two voltage series.
    const QList<QCheckBox*> u5 = f.page->findChildren<QCheckBox*>(QStringLiteral("U[5]"));
    QCOMPARE(u5.size(), 2);
    u5.last()->setChecked(false);
    QVERIFY(!f.page->m_series[36]->isVisible());
    QVERIFY(!f.page->m_series[52]->isVisible());
    QVERIFY(f.page->m_series[4]->isVisible());
    // Two-digit line numbers are read from the box's name.
    f.page->findChildren<QCheckBox*>(QStringLiteral("I[12]")).last()->setChecked(false);
    QVERIFY(!f.page->m_series[11]->isVisible());
    QVERIFY(!f.page->m_series[27]->isVisible());

    QComboBox* dp = f.page->findChild<QComboBox*>(QStringLiteral("DP"));
    QVERIFY(dp);
    QCOMPARE(dp->currentIndex(), 3);
    dp->setCurrentIndex(4);
    for (int c = 64; c < 67; ++c)
        QCOMPARE(f.page->m_series[c]->nodeFigure(), TbCycleSeries::Rhombus);
    QCOMPARE(f.page->m_series[0]->nodeFigure(), TbCycleSeries::Circle);

    f.page->slotPbSettingsClicked();
    QCOMPARE(f.page->m_swControl->currentIndex(), 1);
    f.page->slotPbSettingsClicked();
    QCOMPARE(f.page->m_swControl->currentIndex(), 0);
}

void TstDolkPlugin::saveConfigActions()
{
    for (bool withSc : {true, false}) {
        DolkFixture f(withSc);
        f.dolk->getParam(QStringLiteral("const_e"))->readValue = 0xFFFFFFFFu;
        f.dolk->getParam(QStringLiteral("dsl"))->readValue = 4;
        f.dolk->getParam(QStringLiteral("switch_queried"))->readValue = 0x8001;
        f.dolk->getParam(QStringLiteral("line"))->readValue = 1;
        SaveConfig save(f.engine.get(), nullptr);
        const QList<Action*> actions = save.createConfig();
        QStringList got;
        for (const Action* a : actions) {
            QCOMPARE(a->condition->type, int(ConditionHelper::DeviceTag));
            QCOMPARE(a->condition->btag, QStringLiteral("0"));
            QCOMPARE(a->condition->tag, QStringLiteral("0"));
            QCOMPARE(a->param->execute, int(ParamHelper::Plain));
            QCOMPARE(a->param->type, Vexo::UINT);
            got << QStringLiteral("%1:%2=%3").arg(a->device->className, a->param->name, a->param->value);
        }
        qDeleteAll(actions);
        QStringList expected{
            "dolk:dsl=4",     "dolk:line=1",    "dolk:switch_queried=32769", "dolk:const_e=4294967295",
            "dolk:const_u=0", "dolk:const_i=0", "dolk:idle_value=0"};
        if (withSc)
            expected << "dolk_sc:save_conf=1";
        QCOMPARE(got, expected);
    }
    // Without the board device the answer is empty.
    SaveConfig none(nullptr, nullptr);
    QVERIFY(none.createConfig().isEmpty());
}

void TstDolkPlugin::saveConfigWaitsForAll()
{
    DolkFixture f;
    QList<int> sizes;
    QList<Action*> last;
    connect(f.page->m_pMessager, &TerminalMessager::signalConfigReady, f.page.get(),
            [&](QList<Action*> actions) {
                sizes << int(actions.size());
                qDeleteAll(last);
                last = actions;
            });
    f.page->querySaveConfig(f.engine.get());
    // The seven settings are asked afresh.
    QCOMPARE(f.db->lastReadQuery(), f.dolk->getParam(QStringLiteral("idle_value")));
    const QStringList seven{"switch_queried", "dsl", "line", "const_e", "const_u", "const_i"};
    f.arrive(QStringLiteral("switch_queried"), 3);
    // A second arrival of the same setting (its periodic read) still counts as arrived.
    f.arrive(QStringLiteral("switch_queried"), 3);
    for (const QString& p : seven.mid(1))
        f.arrive(p, 1);
    QVERIFY(sizes.isEmpty());
    f.arrive(QStringLiteral("version"), 1);
    QVERIFY(sizes.isEmpty());
    f.arrive(QStringLiteral("idle_value"), 20);
    QCOMPARE(sizes, QList<int>{8});
    QCOMPARE(last.at(6)->param->name, QStringLiteral("idle_value"));
    QCOMPARE(last.at(6)->param->value, QStringLiteral("20"));
    // Once only; the object goes at the next return to the event loop.
    f.arrive(QStringLiteral("idle_value"), 21);
    QCOMPARE(sizes, QList<int>{8});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.page->findChildren<SaveConfig*>().isEmpty());
    qDeleteAll(last);
}

// A board that never gives every setting still gets its answer, made of the settings that came,
// with one log line; the answer object goes.
void TstDolkPlugin::saveConfigAnswersInTime()
{
    DolkFixture f;
    QList<QStringList> answers;
    connect(f.page->m_pMessager, &TerminalMessager::signalConfigReady, f.page.get(),
            [&](QList<Action*> actions) {
                QStringList got;
                for (const Action* a : qAsConst(actions))
                    got << a->param->name + QLatin1Char('=') + a->param->value;
                answers << got;
                qDeleteAll(actions);
            });
    const int old = SaveConfig::answerTimeout();
    SaveConfig::setAnswerTimeout(0);
    f.page->querySaveConfig(f.engine.get());
    SaveConfig::setAnswerTimeout(old);
    f.arrive(QStringLiteral("switch_queried"), 3);
    f.arrive(QStringLiteral("dsl"), 2);
    QVERIFY(answers.isEmpty());
    for (int i = 0; i < 10 && answers.isEmpty(); ++i)
        QCoreApplication::processEvents();
    QCOMPARE(answers, (QList<QStringList>{{"dsl=2", "switch_queried=3", "save_conf=1"}}));
    const QStringList lines = f.log.texts('w');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("line, const_e, const_u, const_i, idle_value")),
             qPrintable(lines.first()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.page->findChildren<SaveConfig*>().isEmpty());
    f.arrive(QStringLiteral("line"), 1);
    QCoreApplication::processEvents();
    QCOMPARE(answers.size(), 1);
}

QTEST_MAIN(TstDolkPlugin)
#include "tst_dolkplugin.moc"
