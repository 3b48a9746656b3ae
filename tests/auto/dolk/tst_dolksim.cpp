// The power-switch page against the node simulator serving the sample board: the page fills from
// the node, a switch command reaches it, the accident log and the flash read fill, and the
// configuration request answers with the board's settings.

#include "simhost.h"

#include "action.h"
#include "bitbox64.h"
#include "dolkplugin.h"
#include "tbsynchronizer.h"
#include "tdump.h"
#include "terminalmessager.h"
#include "usercapabilities.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace dolk;

class TstDolkSim : public QObject
{
    Q_OBJECT
private slots:
    void pageAgainstTheBoard();
    void statisticsFromTheRunNode();
};

void TstDolkSim::pageAgainstTheBoard()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"),
                        QStringLiteral("dolk@0-0;dolk_sc@0-0")),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("dolk_0000"), QStringLiteral("dolk_sc_0000")}),
             qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();

    UserCapabilities caps;
    caps.setCurrentUser(UserCapabilities::administratorKey());
    DolkPlugin page;
    page.assignEngine(host.engine);
    page.assignUserCapabilitiesList(&caps);
    page.init();
    QVERIFY(page.m_pAdapter);
    QVERIFY(page.m_pScAdapter);
    QVERIFY(page.m_pbSaveConfig->isEnabled());

    // Values of the node fill the boxes (asked here rather than waiting for their periods); the
    // board's leakage on line 4 opens the log.
    for (const char* p : {"switch_queried", "dsl", "leakage", "accident_state"})
        QVERIFY(db->readQuery(DolkPlugin::m_sDolkDeviceName, QLatin1String(p), 1, true));
    QVERIFY2(host.tickUntil([&] {
        return page.m_bbActualSwitch->getMap() == 255 && page.m_bbQueriedSwitch->getMap() == 255 &&
               page.m_pDslBox->getMap() == 1 && !page.m_lstLog.isEmpty();
    }),
             qPrintable(QStringLiteral("%1 %2 %3 %4\n")
                            .arg(page.m_bbActualSwitch->getMap())
                            .arg(page.m_bbQueriedSwitch->getMap())
                            .arg(page.m_pDslBox->getMap())
                            .arg(page.m_lstLog.size()) +
                        host.why().right(3000)));
    QCOMPARE(page.m_lstLog.size(), 1);
    QCOMPARE(page.m_lstLog.first().m_iLine, 3);
    QCOMPARE(page.m_lstLog.first().m_iAccident, int(dolk::Leakage));
    QCOMPARE(page.m_bbAccidentState->getMap(), 8ul);

    // A click on a caption reads its constant once.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(page.m_lblConstI, &press);
    QVERIFY2(host.tickUntil([&] { return page.m_leConstI->text() == QStringLiteral("99.8"); }),
             qPrintable(page.m_leConstI->text() + host.why()));

    // The operator switches lines; the board keeps the mask and the page shows its read-back.
    emit page.m_bbQueriedSwitch->changeGroup(0x0F0F, 16);
    QVERIFY2(host.tickUntil([&] {
        const ParamCore* p =
            db->getParamCore(DolkPlugin::m_sDolkDeviceName, QStringLiteral("switch_queried"));
        if (p && p->readValue == 0x0F0F)
            return true;
        db->readQuery(DolkPlugin::m_sDolkDeviceName, QStringLiteral("switch_queried"), 1, true);
        return false;
    }),
             qPrintable(host.why()));
    QCOMPARE(page.m_bbQueriedSwitch->getMap(), 0x0F0Ful);

    // Flash: the address pointer and the word there.
    page.slotFlashAddressRead();
    page.slotFlashDataRead();
    QVERIFY2(host.tickUntil([&] { return page.m_pFlashDumpLow->isFilled(0); }), qPrintable(host.why()));
    QCOMPARE(page.m_pFlashAddrView->text(), QStringLiteral("0"));
    QCOMPARE(page.m_pFlashDataView->text(), QStringLiteral("65535"));
    QCOMPARE(page.m_pFlashDumpLow->valueAt(0), ushort(0xffff));

    // The configuration request answers with the board's settings and its save command.
    QList<Action*> answer;
    bool answered = false;
    connect(page.m_pMessager, &TerminalMessager::signalConfigReady, &page, [&](QList<Action*> actions) {
        answer = actions;
        answered = true;
    });
    page.querySaveConfig(host.engine);
    QVERIFY2(host.tickUntil([&] { return answered; }), qPrintable(host.why()));
    QStringList got;
    for (const Action* a : qAsConst(answer))
        got << QStringLiteral("%1:%2=%3").arg(a->device->className, a->param->name, a->param->value);
    qDeleteAll(answer);
    QCOMPARE(got, (QStringList{"dolk:dsl=1", "dolk:line=1", "dolk:switch_queried=3855", "dolk:const_e=200",
                               "dolk:const_u=100", "dolk:const_i=120", "dolk:idle_value=20",
                               "dolk_sc:save_conf=1"}));

    // Save Config reaches the save device.
    page.m_pbSaveConfig->click();
    QVERIFY2(host.tickUntil([&] {
        const ParamCore* p = db->getParamCore(DolkPlugin::m_sDolkScDeviceName, QStringLiteral("save_conf"));
        if (p && p->readValue == 1)
            return true;
        db->readQuery(DolkPlugin::m_sDolkScDeviceName, QStringLiteral("save_conf"), 1, true);
        return false;
    }),
             qPrintable(host.why()));

    // A constant typed but not yet written when the connection goes.
    page.m_leConstI->selectAll();
    QTest::keyClicks(page.m_leConstI, QStringLiteral("50"));

    // The connection goes: the page lets its devices go and greys out; what was typed does not
    // stand as the board's value, and nothing takes a write.
    host.engine->disconnectFromHost();
    QVERIFY(host.tickUntil([&] { return !host.engine->isConnected(); }));
    QVERIFY(!page.m_pAdapter);
    QVERIFY(!page.m_pbSaveConfig->isEnabled());
    QVERIFY(!page.m_pDslBox->isEnabled());
    QVERIFY(page.m_leConstI->text().isEmpty());
    for (QWidget* w : std::initializer_list<QWidget*>{page.m_pbWriteI, page.m_pbWriteIdle, page.m_pbWriteU,
                                                     page.m_pbWriteE, page.m_pbReset, page.m_pbFlashAddrWrite,
                                                     page.m_pbFlashDataWrite, page.m_pbFlashClear, page.m_leConstI})
        QVERIFY(!w->isEnabled());

    // Back again, the fields show what the board holds without a click on their captions.
    host.engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return host.engine->isConnected(); }, 10000));
    QVERIFY2(host.tickUntil([&] {
        return page.m_leConstI->text() == QStringLiteral("99.8") && page.m_pbWriteI->isEnabled();
    }),
             qPrintable(page.m_leConstI->text() + host.why().right(2000)));
    QVERIFY(page.m_leConstI->isEnabled());
}

// The run command's node reports the line currents with statistics; the table shows them and the
// chart gets the present value.
void TstDolkSim::statisticsFromTheRunNode()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    QFile script(QStringLiteral(FIXTURE_DIR "/../../../scripts/run.sh"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch stats =
        QRegularExpression(QStringLiteral("(?m)^stats=(\\S+)$")).match(QString::fromUtf8(script.readAll()));
    QVERIFY2(stats.hasMatch(), "the run command names no statistics");
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"),
                        QStringLiteral("dolk@0-0;dolk_sc@0-0"), {stats.captured(1)}),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("dolk_0000")}), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    UserCapabilities caps;
    caps.setCurrentUser(UserCapabilities::administratorKey());
    DolkPlugin page;
    page.assignEngine(host.engine);
    page.assignUserCapabilitiesList(&caps);
    page.init();
    QVERIFY(page.m_pAdapter);

    // Line 1's currents chosen; read at once rather than after their period.
    emit page.m_bbChannelsI->changeGroup(1, 16);
    for (const char* p : {"i_plus_0", "i_minus_0"})
        QVERIFY(db->readQuery(DolkPlugin::m_sDolkDeviceName, QLatin1String(p), 1, true));
    QTableWidget* t = page.m_twStatistics;
    const auto row = [t](int r) {
        QStringList out;
        for (int c = 1; c < 7; ++c)
            out << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return out;
    };
    QVERIFY2(host.tickUntil([&] { return t->rowCount() == 2 && !row(1).first().isEmpty(); }),
             qPrintable(host.why()));
    // 766 and 770 counts of 0.052 mA, as the board has always held them.
    QCOMPARE(row(0), (QStringList{"39.8", "39.8", "0.00", "39.8", "39.8", "0.00"}));
    QCOMPARE(row(1), (QStringList{"40.0", "40.0", "0.00", "40.0", "40.0", "0.00"}));
    QCOMPARE(double(page.m_pSync->getYBuffer(page.m_iBufferIndex[0]).last()), 40.0);
}

QTEST_MAIN(TstDolkSim)
#include "tst_dolksim.moc"
