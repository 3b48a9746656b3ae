// The ZOR-AU terminal against a device database of its own: records, page, LEDs, commands,
// firmware, logs, binding and the saved configuration.
#include "russiantexts.h"
#include "testfiles.h"
#include "recordinglog.h"

#include "action.h"
#include "adapter.h"
#include "bitframe.h"
#include "classdb.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "device.h"
#include "devicedb.h"
#include "enginebroker.h"
#include "functor.h"
#include "kcolorbutton.h"
#include "param.h"
#include "qled.h"
#include "saveconfig.h"
#include "share.h"
#include "terminalmessager.h"
#include "usercapabilities.h"
#include "writeitem.h"
#include "zorauplugin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJSEngine>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <algorithm>

using namespace zorau;

Q_DECLARE_METATYPE(QList<Action*>)

namespace
{

QString ztr(const char* text)
{
    return QCoreApplication::translate("zorau::ZorAuPlugin", text);
}

struct Deferred {
    int ms;
    std::function<void()> run;
};

// What a page shows and keeps, line by line, to compare two pages built alike.
QStringList pageState(ZorAuPlugin* t)
{
    QStringList s;
    for (QWidget* w : t->findChildren<QWidget*>()) {
        QString line = QLatin1String(w->metaObject()->className()) + (w->isEnabled() ? " on" : " off") +
                       (w->isHidden() ? " hidden" : "");
        if (auto* l = qobject_cast<QLabel*>(w))
            line += QStringLiteral(" [%1] %2%3")
                        .arg(l->text(), l->property("iconPath").toString(),
                             l->pixmap().isNull() ? QString() : QStringLiteral(" pixmap"));
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            line += QStringLiteral(" [%1]").arg(e->text());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            line += QStringLiteral(" %1").arg(c->currentIndex());
        else if (auto* b = qobject_cast<QCheckBox*>(w))
            line += b->isChecked() ? QStringLiteral(" checked") : QString();
        else if (auto* p = qobject_cast<QProgressBar*>(w))
            line += QStringLiteral(" %1").arg(p->value());
        s << line;
    }
    QStringList colours;
    for (const auto& row : t->ethLed)
        for (const auto* led : row)
            colours << led->color().name();
    for (const auto& row : t->akLed)
        for (const auto* led : row)
            colours << led->color().name();
    colours << t->dpButton->color().name();
    s << colours.join(QLatin1Char(' '));
    const auto iface = [&s](const char* what, const ZorAuPortIface& i) {
        s << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(what)).arg(i.present).arg(i.opDisabled).arg(i.ifaceNumber);
    };
    for (int b = 0; b < ZorAuPlugin::BoardCount; ++b) {
        const ZorAuBoard& r = t->boards[b];
        s << QStringLiteral("board %1 %2 %3 %4 %5 %6")
                 .arg(b)
                 .arg(r.fwVersion, r.build)
                 .arg(r.uptime)
                 .arg(r.present)
                 .arg(QString::fromLatin1(r.fwUpdateState.toHex()));
        for (int p = 0; p < ZorAuPlugin::EthPortCount; ++p)
            s << QStringLiteral("eth %1 %2").arg(t->ethPorts[p][b].ethLink).arg(t->ethPorts[p][b].present);
        for (int k = 0; k < ZorAuPlugin::IfaceSlotCount; ++k)
            iface("iface", t->ifaces[k][b]);
        iface("eth0", t->ifaceEth0[b]);
        iface("nas3", t->ifaceNas3[b]);
        for (int p = 0; p < ZorAuPlugin::AkPortCount; ++p) {
            const ZorAuPortAk& a = t->akPorts[p][b];
            s << QStringLiteral("ak %1 %2 %3 %4 %5").arg(a.state).arg(a.t2).arg(a.p21).arg(a.phoneFound).arg(a.hookOffSeen);
        }
    }
    QStringList masks;
    for (int m : t->dolkMasks)
        masks << QString::number(m);
    s << masks.join(QLatin1Char(' '));
    s << QStringLiteral("fw %1 %2 %3 [%4]")
             .arg(t->fwUpdateMask)
             .arg(t->firmwareCheckState)
             .arg(t->fwSendState)
             .arg(t->firmwareFile.filePath());
    s << QStringLiteral("busy %1 %2 %3 %4 log %5")
             .arg(t->ethBusy)
             .arg(t->dpBusy)
             .arg(t->measureBusy[0])
             .arg(t->measureBusy[1])
             .arg(t->logRequested);
    s << QStringLiteral("adapters %1 steps %2")
             .arg(t->broker->findChildren<Adapter*>().size())
             .arg(t->findChildren<Functor*>().size());
    return s;
}

} // namespace

class TestZorAu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void identity();
    void sampleClassFile();
    void message_data();
    void message();
    void ledClicks();
    void ethLedColours_data();
    void ethLedColours();
    void akLedColours();
    void capabilities_data();
    void capabilities();
    void fieldTexts();
    void ethRowsFromValues();
    void dpButton_data();
    void dpButton();
    void hookState_data();
    void hookState();
    void measurementLines();
    void measureFlow();
    void firmwareCheck_data();
    void firmwareCheck();
    void firmwareUpload();
    void transferProgress();
    void ethToggle();
    void ethToggleRow0_data();
    void ethToggleRow0();
    void ethToggleUnknownInterface_data();
    void ethToggleUnknownInterface();
    void rightsStayChecked();
    void firmwareWriteRefused();
    void logs();
    void rebootAndReset();
    void absentBoardRefusesCommands();
    void logSaveTellsTheUser();
    void logWithoutAnswer_data();
    void logWithoutAnswer();
    void slowLogIsWaitedFor();
    void logSaveRefusesWhatIsNoFile_data();
    void logSaveRefusesWhatIsNoFile();
    void binding();
    void boardRemoval();
    void interfaceNames();
    void disconnectResets();
    void disconnectClearsShownBoard();
    void eth0AndNas3EndWithTheirDevices_data();
    void eth0AndNas3EndWithTheirDevices();
    void mismatchedTypeIgnored();
    void deferredCallsDieWithTerminal();
    void resetStateIsAFreshPage();
    void saveConfigEmpty();
    void saveConfigOrder();
    void saveConfigPartialBoards();
    void saveConfigWaitsForTheSavedValue();
    void saveConfigTimeOut();

private:
    Device* add(const QString& cls, int tag, int btag);
    void feed(const QString& dev, const QString& param, quint32 value);
    void feedFloat(const QString& dev, const QString& param, float value);
    void feedBytes(const QString& dev, const QString& param, const QByteArray& bytes);
    WriteItem* written(const QString& dev, const QString& param) const;
    bool readQueued(const QString& dev, const QString& param) const;
    // Runs the deferred steps of exactly that delay, in the order they were made.
    int runDeferred(int ms);
    void makeTerminal();
    QColor led(kit::QLed* l) const { return l->color(); }

    RecordingLog* log = nullptr;
    DeviceDb* db = nullptr;
    UserCapabilities* caps = nullptr;
    ZorAuPlugin* term = nullptr;
    QList<Deferred> deferred;
    QStringList prompts;
    QList<QMessageBox::Icon> promptIcons;
    QStringList promptTexts;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QString dialogAnswer;
    int nextCode = 0x100;
};

void TestZorAu::initTestCase()
{
    log = new RecordingLog;
    share::pLog = log;
    share::scriptEngine = new QJSEngine(this);
    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
    share::classDb = new ClassDb(this);
    qRegisterMetaType<QList<Action*>>("QList<Action*>");
    QVERIFY2(share::classDb->deviceClassMap.contains(QStringLiteral("zor_au_port_ak")),
             qPrintable(log->all()));
    QVERIFY(share::classDb->deviceClassMap.contains(QStringLiteral("net_iface")));
}

void TestZorAu::makeTerminal()
{
    term = new ZorAuPlugin;
    term->m_pDeviceDb = db;
    term->assignUserCapabilitiesList(caps);
    term->setDeferHook([this](int ms, std::function<void()> run) { deferred.append({ms, run}); });
    term->setPromptHook(
        [this](QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons) {
            prompts << title;
            promptIcons << icon;
            promptTexts << text;
            return answer;
        });
    term->setFileDialogHook(
        [this](bool, const QString&, const QString&, const QString&) { return dialogAnswer; });
    term->init();
}

void TestZorAu::init()
{
    log->lines.clear();
    db = new DeviceDb(nullptr, nullptr);
    caps = new UserCapabilities;
    caps->setCurrentUser(UserCapabilities::administratorKey());
    deferred.clear();
    prompts.clear();
    promptIcons.clear();
    promptTexts.clear();
    answer = QMessageBox::Yes;
    dialogAnswer.clear();
    makeTerminal();
}

void TestZorAu::cleanup()
{
    delete term;
    term = nullptr;
    delete db;
    db = nullptr;
    delete caps;
    caps = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Device* TestZorAu::add(const QString& cls, int tag, int btag)
{
    Device* d = db->addDevice(cls, tag, btag, nextCode++, Vexo::PROTOCOL_NATIVE, QString());
    if (d && !d->isPopulated())
        d->populateDevice();
    return d;
}

void TestZorAu::feed(const QString& dev, const QString& param, quint32 value)
{
    Device* d = db->findDevice(dev);
    QVERIFY2(d, qPrintable(dev));
    Param* p = d->getParam(param);
    QVERIFY2(p, qPrintable(param));
    p->readValue = value;
    d->sendParamHasReadSignal(p);
}

void TestZorAu::feedFloat(const QString& dev, const QString& param, float value)
{
    feed(dev, param, ParamCore::fromFloatValueTypecast(value));
}

void TestZorAu::feedBytes(const QString& dev, const QString& param, const QByteArray& bytes)
{
    Device* d = db->findDevice(dev);
    QVERIFY2(d, qPrintable(dev));
    Param* p = d->getParam(param);
    QVERIFY2(p, qPrintable(param));
    p->readBytes = bytes;
    d->sendParamHasReadSignal(p);
}

WriteItem* TestZorAu::written(const QString& dev, const QString& param) const
{
    Device* d = db->findDevice(dev);
    if (!d || !d->m_pWriteItems)
        return nullptr;
    WriteItem* last = nullptr;
    for (WriteItem* item : qAsConst(*d->m_pWriteItems))
        if (item->m_pParam && item->m_pParam->m_sName == param)
            last = item;
    return last;
}

bool TestZorAu::readQueued(const QString& dev, const QString& param) const
{
    Device* d = db->findDevice(dev);
    Param* p = d ? d->getParam(param) : nullptr;
    return p && p->m_iOutstandingReads > 0;
}

int TestZorAu::runDeferred(int ms)
{
    QList<Deferred> due;
    for (int i = 0; i < deferred.size();) {
        if (deferred.at(i).ms == ms)
            due.append(deferred.takeAt(i));
        else
            ++i;
    }
    for (const Deferred& d : qAsConst(due))
        d.run();
    return int(due.size());
}

// ---------------------------------------------------------------------------------------------

void TestZorAu::identity()
{
    QCOMPARE(term->getName(), QString::fromUtf8("ЗОР АУ"));
    QCOMPARE(term->getNumPage(), 3);
    QCOMPARE(term->getDevClassesList().size(), 4);
    QCOMPARE(term->dolkParamNames,
             QStringList({"switch", "dsl", "line", "leakage", "short_circuit", "overheat", "overcurrent"}));
    // The translation resource is installed: the not-read text is the Russian one.
    QCOMPARE(ztr("UNDEF"), QString::fromUtf8("НЕОПРЕДЕЛЁН"));
    QCOMPARE(term->boards[0].fwVersion, ztr("UNDEF"));
    QCOMPARE(term->boardCombo->count(), 16);
    QCOMPARE(term->boardCombo->currentIndex(), 0);
    QVERIFY(!term->updateButton->isEnabled());
    QVERIFY(term->uploadProgress->isHidden());
    QCOMPARE(term->dpButton->color(), QColor(Qt::darkGray));
    QCOMPARE(term->akPorts[1][15].state, -2);
    QCOMPARE(term->measureButton[1]->objectName(), QStringLiteral("1"));
}

void TestZorAu::sampleClassFile()
{
    // The shipped class file carries every parameter the terminal uses, with the kind it keeps.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(FIXTURE_DIR "/../../../resources/sample/xml_classes/native/zorau.xml"),
                        dir.filePath(QStringLiteral("zorau.xml"))));
    const QString saved = share::xmlClassesPath;
    share::xmlClassesPath = dir.path();
    ClassDb sample;
    share::xmlClassesPath = saved;
    struct Expect {
        const char* cls;
        const char* param;
        Vexo::ParamType type;
    };
    QList<Expect> expected{{"zor_au_proxy", "fwsendstate", Vexo::UINT},
                           {"zor_au_proxy", "flashall", Vexo::FILE},
                           {"zor_au_port_eth", "eth_link", Vexo::UINT},
                           {"zor_au_port_ak", "state", Vexo::UINT},
                           {"zor_au_port_ak", "measure", Vexo::UINT}};
    for (const char* t : {"t2", "t3", "t4", "t5"})
        expected.append({"zor_au_port_ak", t, Vexo::UINT});
    for (const char* p : {"p21", "p22", "p23", "p24", "p25", "p26", "p31", "p32", "p33", "p41", "p42", "p51"})
        expected.append({"zor_au_port_ak", p, Vexo::FLOAT});
    for (const Expect& e : expected) {
        DeviceClass* cls = sample.deviceClassMap.value(QLatin1String(e.cls));
        QVERIFY2(cls, e.cls);
        ParamClass* pc = cls->paramClassMap.value(QLatin1String(e.param));
        QVERIFY2(pc, e.param);
        QCOMPARE(pc->type, e.type);
    }
}

void TestZorAu::message_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("20 selects 4") << 0 << "20" << 4;
    QTest::newRow("another code") << 1 << "20" << 7;
    QTest::newRow("not a number") << 0 << "abc" << 0;
    QTest::newRow("negative") << 0 << "-3" << 0;
    QTest::newRow("15") << 0 << "15" << 15;
}

void TestZorAu::message()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, index);
    term->boardCombo->setCurrentIndex(7);
    term->message(5, code, text);
    QCOMPARE(term->boardCombo->currentIndex(), index);
}

void TestZorAu::ledClicks()
{
    term->show();
    QCOMPARE(term->akLed[1][4]->number(), 20);
    QTest::mouseClick(term->akLed[1][4], Qt::LeftButton);
    QCOMPARE(term->boardCombo->currentIndex(), 4);
    QCOMPARE(term->ethLed[2][1]->number(), 17);
    QTest::mouseClick(term->ethLed[2][1], Qt::LeftButton);
    QCOMPARE(term->boardCombo->currentIndex(), 1);
    QTest::mouseClick(term->ethLed[0][9], Qt::LeftButton);
    QCOMPARE(term->boardCombo->currentIndex(), 9);
}

void TestZorAu::ethLedColours_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("nas3");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("opDisabled");
    QTest::addColumn<int>("ethLink");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("row0 no nas3, port present") << 0 << false << true << 0 << 0 << QColor(Qt::black);
    QTest::newRow("row0 no nas3, no port") << 0 << false << false << 0 << 0 << QColor(Qt::darkGray);
    QTest::newRow("row0 nas3 link 0 green") << 0 << true << true << 0 << 0 << QColor(Qt::green);
    QTest::newRow("link up yellow") << 1 << false << true << 0 << 1 << QColor(Qt::yellow);
    QTest::newRow("link 0 green") << 1 << false << true << 0 << 0 << QColor(Qt::green);
    QTest::newRow("disabled black") << 2 << false << true << 1 << 0 << QColor(Qt::black);
    QTest::newRow("unread, present white") << 2 << false << true << -1 << 1 << QColor(Qt::white);
    QTest::newRow("unread, absent gray") << 1 << false << false << 0 << -1 << QColor(Qt::darkGray);
}

void TestZorAu::ethLedColours()
{
    QFETCH(int, row);
    QFETCH(bool, nas3);
    QFETCH(bool, present);
    QFETCH(int, opDisabled);
    QFETCH(int, ethLink);
    QFETCH(QColor, colour);
    const int b = 6;
    const int port = (row + 2) % 3; // row 0 shows port 2, row 1 port 0, row 2 port 1
    term->ifaceNas3[b].present = nas3;
    term->ethPorts[port][b].present = present;
    term->ethPorts[port][b].ethLink = ethLink;
    term->ifaces[row][b].opDisabled = opDisabled;
    term->updateLeds();
    QCOMPARE(led(term->ethLed[row][b]), colour);
}

void TestZorAu::akLedColours()
{
    ZorAuPortAk& ak = term->akPorts[0][2];
    ak.state = -1;
    term->updateLeds();
    QCOMPARE(led(term->akLed[0][2]), QColor(Qt::white));
    ak.state = 3;
    ak.phoneFound = 0;
    term->updateLeds();
    QCOMPARE(led(term->akLed[0][2]), QColor(Qt::black));
    // Off hook while the phone detection is known: yellow, and remembered.
    ak.state = 1;
    term->updateLeds();
    QCOMPARE(led(term->akLed[0][2]), QColor(Qt::yellow));
    QCOMPARE(ak.hookOffSeen, 1);
    ak.state = 3;
    term->updateLeds();
    QCOMPARE(led(term->akLed[0][2]), QColor(Qt::green));
    ak.clear_data();
    term->updateLeds();
    QCOMPARE(led(term->akLed[0][2]), QColor(Qt::darkGray));
}

void TestZorAu::capabilities_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("enabled"); // d: dp, e: eth, m: measure, f: firmware, b: board buttons
    QTest::newRow("none") << QStringList() << 0 << "";
    QTest::newRow("dp") << QStringList{"zorau_dolk_line_switch"} << 0 << "d";
    QTest::newRow("eth and measure") << QStringList{"zorau_eth_management", "zorau_ak_measure"} << 0 << "em";
    QTest::newRow("board") << QStringList{"zroau_board_management"} << 0 << "fb";
    QTest::newRow("board while updating") << QStringList{"zroau_board_management"} << 4 << "b";
}

void TestZorAu::capabilities()
{
    QFETCH(QStringList, keys);
    QFETCH(int, mask);
    QFETCH(QString, enabled);
    // The board on show is there.
    add(QStringLiteral("board"), 1, term->boardCombo->currentIndex());
    const QString user = QStringLiteral("operator");
    caps->addUser(user);
    for (const QString& k : keys)
        caps->append(user, qMakePair(k, k));
    term->loadFirmwareGroup->setEnabled(false);
    term->fwUpdateMask = quint16(mask);
    QVERIFY(caps->setCurrentUser(user)); // the signal runs the check
    QCOMPARE(term->dpButton->isEnabled(), enabled.contains('d'));
    for (QPushButton* b : term->ethDisableButton)
        QCOMPARE(b->isEnabled(), enabled.contains('e'));
    for (QPushButton* b : term->measureButton)
        QCOMPARE(b->isEnabled(), enabled.contains('m'));
    QCOMPARE(term->loadFirmwareGroup->isEnabled(), enabled.contains('f'));
    QCOMPARE(term->rebootButton->isEnabled(), enabled.contains('b'));
    QCOMPARE(term->resetConfigButton->isEnabled(), enabled.contains('b'));
}

void TestZorAu::fieldTexts()
{
    QCOMPARE(ZorAuPlugin::uptimeText(93784), ztr("%1 d. %2 h. %3 min.").arg(1).arg(2).arg(3));
    QCOMPARE(ZorAuPlugin::uptimeText(59), ztr("%1 d. %2 h. %3 min.").arg(0).arg(0).arg(0));
    QCOMPARE(ZorAuPlugin::uptimeText(90061), ztr("%1 d. %2 h. %3 min.").arg(1).arg(1).arg(1));
    term->boards[15].uptime = 0;
    term->boards[15].fwVersion = QStringLiteral("1.0");
    term->boardCombo->setCurrentIndex(15);
    QCOMPARE(term->uptimeLabel->text(), ztr("UNDEF"));
    QCOMPARE(term->fwVersionLabel->text(), QStringLiteral("1.0"));
    QCOMPARE(ZorAuPlugin::resistanceText(500000.0f), QStringLiteral("500000"));
    QCOMPARE(ZorAuPlugin::resistanceText(500000.5f), QStringLiteral("> 500 kOm"));
    QCOMPARE(ZorAuPlugin::resistanceText(1234.5f), QStringLiteral("1234.5"));
    QCOMPARE(ZorAuPlugin::resistanceText(-1.0f), ztr("UNDEF"));
    QCOMPARE(ZorAuPlugin::voltageText(12.5f), QStringLiteral("12.500"));
}

void TestZorAu::ethRowsFromValues()
{
    add(QStringLiteral("zor_au_port_eth"), 0, 5);
    QVERIFY(term->ethPorts[0][5].present);
    QVERIFY(readQueued(QStringLiteral("zor_au_port_eth_0500"), QStringLiteral("eth_link")));
    term->boardCombo->setCurrentIndex(5);
    feed(QStringLiteral("zor_au_port_eth_0500"), QStringLiteral("eth_link"), 1);
    QCOMPARE(term->ethPorts[0][5].ethLink, 1);
    // Port record 0 is the second row of the group.
    QCOMPARE(term->linkStateLabel[1]->text(), ztr("Link is up"));
    QCOMPARE(term->linkStateLabel[0]->text(), ztr("UNDEF"));
    feed(QStringLiteral("zor_au_port_eth_0500"), QStringLiteral("eth_link"), 0);
    QCOMPARE(term->linkStateLabel[1]->text(), ztr("Link is down"));
    // Two more single reads follow the first.
    QCOMPARE(runDeferred(2000), 1);
    QCOMPARE(runDeferred(3000), 1);
}

void TestZorAu::dpButton_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<QList<int>>("masks");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<quint32>("value");
    QTest::newRow("on, overheat") << 2 << QList<int>{0x5, 0, 0, 0, 0, 0x4, 0} << QColor(Qt::red)
                                  << quint32(0x1);
    QTest::newRow("on, clean") << 0 << QList<int>{0x5, 0, 0, 0x4, 0, 0, 0} << QColor(Qt::green)
                               << quint32(0x4);
    QTest::newRow("off, dsl") << 1 << QList<int>{0x4, 0x2, 0, 0, 0, 0, 0} << QColor(Qt::yellow)
                              << quint32(0x6);
    QTest::newRow("all zero") << 3 << QList<int>{0, 0, 0, 0, 0, 0, 0} << QColor(Qt::darkGray) << quint32(0x8);
    QTest::newRow("board 16") << 15 << QList<int>{0x8000, 0, 0, 0, 0, 0, 0} << QColor(Qt::green)
                              << quint32(0);
}

void TestZorAu::dpButton()
{
    QFETCH(int, board);
    QFETCH(QList<int>, masks);
    QFETCH(QColor, colour);
    QFETCH(quint32, value);
    add(QStringLiteral("dolk"), 0, 0);
    for (const QString& n : term->dolkParamNames)
        QVERIFY(readQueued(QStringLiteral("dolk_0000"), n));
    term->boardCombo->setCurrentIndex(board);
    for (int i = 0; i < 7; ++i)
        feed(QStringLiteral("dolk_0000"), term->dolkParamNames.at(i), quint32(masks.at(i)));
    QCOMPARE(term->dpButton->color(), colour);
    QVERIFY(term->dpButton->isEnabled());
    term->dpButton->click();
    WriteItem* item = written(QStringLiteral("dolk_0000"), QStringLiteral("switch_queried"));
    QVERIFY(item);
    QCOMPARE(quint32(item->m_ulValue), value);
    QVERIFY(!term->dpButton->isEnabled());
    QCOMPARE(term->dpButton->color(), colour); // the next read shows the change
    QCOMPARE(runDeferred(10000), 1);
    QVERIFY(term->dpButton->isEnabled());
}

void TestZorAu::hookState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<float>("p51");
    QTest::addColumn<int>("hookOffSeen");
    QTest::addColumn<QString>("text");
    QTest::newRow("on hook, no phone") << 3 << 20000.0f << -1 << "PHONE_NOT_FOUND";
    QTest::newRow("on hook, phone") << 3 << 5000.0f << -1 << "HOOK_ON_STATE";
    QTest::newRow("off hook seen") << 1 << 20000.0f << 1 << "TONE_PLAYED";
    QTest::newRow("unknown state keeps text") << 5 << 5000.0f << -1 << "previous";
    QTest::newRow("not read") << -1 << -1.0f << -1 << "UNDEF";
}

void TestZorAu::hookState()
{
    QFETCH(int, state);
    QFETCH(float, p51);
    QFETCH(int, hookOffSeen);
    QFETCH(QString, text);
    term->hookStateLabel[0]->setText(QStringLiteral("previous"));
    ZorAuPortAk& ak = term->akPorts[0][0];
    ak.state = state;
    ak.p51 = p51;
    ak.hookOffSeen = hookOffSeen;
    term->updateAkPortFields(0);
    QCOMPARE(term->hookStateLabel[0]->text(),
             text == QLatin1String("previous") ? text : ztr(text.toLatin1()));
}

void TestZorAu::measurementLines()
{
    add(QStringLiteral("zor_au_port_ak"), 0, 0);
    add(QStringLiteral("zor_au_port_ak"), 1, 0);
    const QString dev0 = QStringLiteral("zor_au_port_ak_0000");
    const QString dev1 = QStringLiteral("zor_au_port_ak_0001");
    feed(dev0, QStringLiteral("t2"), 1);
    feed(dev1, QStringLiteral("t2"), 0);
    feedFloat(dev0, QStringLiteral("p21"), 12.5f);
    feedFloat(dev0, QStringLiteral("p31"), 500000.5f);
    feedFloat(dev0, QStringLiteral("p51"), 9999.5f);
    QCOMPARE(term->akPorts[0][0].phoneFound, 1);
    feedFloat(dev1, QStringLiteral("p51"), 10000.0f);
    QCOMPARE(term->akPorts[1][0].phoneFound, 0);
    QCOMPARE(term->voltageFrame[0]->lampState(), kit::BitFrame::LampGreen);
    QCOMPARE(term->voltageFrame[1]->lampState(), kit::BitFrame::LampRed);
    QCOMPARE(term->insulationFrame[0]->lampState(), kit::BitFrame::LampPale);
    QCOMPARE(term->voltageLabel[0][0]->text(), ztr("A/GND AC voltage") + " : 12.500");
    QCOMPARE(term->voltageLabel[0][1]->text(), ztr("B/GND AC voltage") + " : " + ztr("UNDEF"));
    QCOMPARE(term->insulationLabel[0][0]->text(), ztr("A/GND RFT") + " : > 500 kOm");
    // An appended port is white until its state is read; results come 10 s and 12 s later.
    term->updateLeds();
    QCOMPARE(led(term->akLed[0][0]), QColor(Qt::white));
    QVERIFY(!readQueued(dev0, QStringLiteral("p42")));
    QCOMPARE(runDeferred(10000), 2);
    QVERIFY(readQueued(dev0, QStringLiteral("p42")));
    QVERIFY(readQueued(dev1, QStringLiteral("t5")));
}

void TestZorAu::measureFlow()
{
    add(QStringLiteral("board"), 1, 10);
    add(QStringLiteral("zor_au_port_ak"), 1, 10);
    const QString dev = QStringLiteral("zor_au_port_ak_0A01");
    term->boardCombo->setCurrentIndex(10);
    deferred.clear();

    // Not on hook: refused with the critical box, nothing written.
    feed(dev, QStringLiteral("state"), 1);
    term->measureButton[1]->click();
    QCOMPARE(prompts, QStringList{ztr("Measuring when hook is off")});
    QVERIFY(!written(dev, QStringLiteral("measure")));
    QVERIFY(term->measureButton[1]->isEnabled());

    feed(dev, QStringLiteral("state"), 3);
    feedFloat(dev, QStringLiteral("p21"), 3.0f);
    term->measureButton[1]->click();
    WriteItem* item = written(dev, QStringLiteral("measure"));
    QVERIFY(item);
    QCOMPARE(quint32(item->m_ulValue), 1u);
    QVERIFY(!term->measureButton[1]->isEnabled());
    QVERIFY(!term->measuringLabel[1]->isHidden());
    QCOMPARE(term->akPorts[1][10].state, -2);
    QCOMPARE(term->voltageLabel[1][0]->text(), ztr("A/GND AC voltage") + " : " + ztr("UNDEF"));
    QCOMPARE(term->hookStateLabel[1]->text(), ztr("UNDEF"));

    db->clearQueryLists();
    // The delayed reads go to the board measured, not to the one shown when they fire.
    add(QStringLiteral("board"), 1, 2);
    add(QStringLiteral("zor_au_port_ak"), 1, 2);
    term->boardCombo->setCurrentIndex(2);
    QCOMPARE(runDeferred(15000), 1);
    QVERIFY(readQueued(dev, QStringLiteral("p51")));
    QVERIFY(!readQueued(QStringLiteral("zor_au_port_ak_0201"), QStringLiteral("p51")));
    QVERIFY(!term->measuringLabel[1]->isHidden());
    QCOMPARE(runDeferred(16000), 1);
    QVERIFY(term->measuringLabel[1]->isHidden());
    QVERIFY(term->measureButton[1]->isEnabled());
}

void TestZorAu::firmwareCheck_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("icon");
    const QByteArray version = QByteArray("2012-03-05") + QByteArray("1.2.3\0\0", 7);
    QTest::newRow("matching type") << QByteArray("1xxZOR-AU\0\0\0\0\0\0\0\0\0\0", 19) + version << 4
                                   << "ZOR-AU"
                                   << ":/images/images/apply_48x48_green.png";
    QTest::newRow("space padded") << QByteArray("1xx   ZOR-AU       ") + version << 4 << "ZOR-AU"
                                  << ":/images/images/apply_48x48_green.png";
    // Blanks before the zero bytes: cut at the first zero, then trimmed.
    QTest::newRow("blanks then zeros") << QByteArray("1xxZOR-AU  \0\0\0\0\0\0\0\0", 19) + version << 4
                                       << "ZOR-AU"
                                       << ":/images/images/apply_48x48_green.png";
    QTest::newRow("tab then zeros") << QByteArray("1xxZOR-AU\t\0\0\0\0\0\0\0\0\0", 19) + version << 4
                                    << "ZOR-AU"
                                    << ":/images/images/apply_48x48_green.png";
    QTest::newRow("text after a zero") << QByteArray("1xxZOR-AU\0 junk\0\0\0\0\0", 19) + version << 4
                                       << "ZOR-AU"
                                       << ":/images/images/apply_48x48_green.png";
    QTest::newRow("lower case") << QByteArray("1xxzor-au\0\0\0\0\0\0\0\0\0\0", 19) + version << 3 << "zor-au"
                                << ":/images/images/warning.png";
    QTest::newRow("letter A") << QByteArray("A-whatever") << 2 << "UNSUPPORTED FIRMWARE VERSION"
                              << ":/images/images/unknown.png";
    QTest::newRow("letter G") << QByteArray("G") << 1 << "WRONG FIRMWARE"
                              << ":/images/images/critical.png";
    QTest::newRow("empty") << QByteArray() << 1 << "WRONG FIRMWARE"
                           << ":/images/images/critical.png";
    QTest::newRow("short header") << QByteArray("1xxZOR") << 3 << "ZOR"
                                  << ":/images/images/warning.png";
}

void TestZorAu::firmwareCheck()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    QFETCH(QString, type);
    QFETCH(QString, icon);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fw.dat"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    dialogAnswer = path;
    term->slotSetPath();
    QCOMPARE(term->firmwarePathEdit->text(), path);
    QVERIFY(term->updateButton->isEnabled());
    QCOMPARE(term->firmwareCheckState, state);
    const bool message = state <= 2;
    QCOMPARE(term->fileTypeLabel->text(), message ? ztr(type.toLatin1()) : type);
    QCOMPARE(term->fileStateIcon->property("iconPath").toString(), icon);
    QVERIFY(QFile::exists(icon));
    if (state == 4)
        QCOMPARE(term->fileVersionLabel->text(), QStringLiteral("2012-03-05 1.2.3"));
    // Typing resets the state; a missing file keeps the labels.
    term->firmwarePathEdit->setText(path + QStringLiteral("x"));
    QCOMPARE(term->firmwareCheckState, 0);
    term->parsePath(path + QStringLiteral("x"));
    QCOMPARE(term->firmwareCheckState, 0);
    term->firmwarePathEdit->clear();
    QVERIFY(!term->updateButton->isEnabled());
}

void TestZorAu::firmwareUpload()
{
    for (int b : {0, 3, 5, 15})
        add(QStringLiteral("board"), 1, b);
    add(QStringLiteral("zor_au_proxy"), 0, 0);
    QTemporaryDir dir;
    auto makeFile = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const QString good =
        makeFile(QStringLiteral("au.dat"), QByteArray("1xxZOR-AU          2013-01-011.0.0  "));
    const QString other =
        makeFile(QStringLiteral("other.dat"), QByteArray("1xxBOARD            2013-01-011.0.0  "));
    const QString wrong = makeFile(QStringLiteral("wrong.dat"), QByteArray());

    // Not a firmware file: the error box, nothing sent.
    term->firmwarePathEdit->setText(wrong);
    term->slotLoadFirmware();
    QCOMPARE(prompts, QStringList{ztr("Error")});
    QVERIFY(!written(QStringLiteral("board_0001"), QStringLiteral("firmware")));
    // Another type answered No: nothing sent.
    prompts.clear();
    answer = QMessageBox::No;
    term->firmwarePathEdit->setText(other);
    term->slotLoadFirmware();
    QCOMPARE(prompts, QStringList{ztr("Mismatch firmware type")});
    QVERIFY(!written(QStringLiteral("board_0001"), QStringLiteral("firmware")));
    QCOMPARE(term->fwUpdateMask, quint16(0));
    // Missing file.
    prompts.clear();
    term->firmwarePathEdit->setText(dir.filePath(QStringLiteral("none.dat")));
    term->slotLoadFirmware();
    QCOMPARE(prompts, QStringList{ztr("file not found")});
    // A FIFO or a folder in the file's place is there, but no file: said as such, nothing sent.
    for (const char* kind : {"fifo", "folder"}) {
        prompts.clear();
        promptTexts.clear();
        const QString path = dir.filePath(QStringLiteral("in-the-way-%1.dat").arg(QLatin1String(kind)));
        QVERIFY(testfiles::placeInTheWay(QLatin1String(kind), path));
        term->firmwarePathEdit->setText(path);
        term->slotLoadFirmware();
        QCOMPARE(prompts, QStringList{ztr("wrong file")});
        QCOMPARE(promptTexts, QStringList{QStringLiteral("«%1» — не обычный файл").arg(path)});
        QVERIFY(!written(QStringLiteral("board_0001"), QStringLiteral("firmware")));
        QVERIFY(testfiles::stillInTheWay(QLatin1String(kind), path));
    }

    // The sixteenth board.
    prompts.clear();
    term->boardCombo->setCurrentIndex(15);
    term->firmwarePathEdit->setText(good);
    term->slotLoadFirmware();
    QVERIFY(prompts.isEmpty());
    WriteItem* item = written(QStringLiteral("board_0F01"), QStringLiteral("firmware"));
    QVERIFY(item);
    QCOMPARE(QString::fromUtf8(item->m_baBytes), good);
    QCOMPARE(term->fwUpdateMask, quint16(0x8000));
    QCOMPARE(term->uploadStatusLabel->text(),
             ztr("Waiting, loading firmware to the ZOR-AU board #%1 in process").arg(16));
    QVERIFY(!term->uploadStatusLabel->isHidden());
    QVERIFY(!term->loadFirmwareGroup->isEnabled());
    QCOMPARE(term->firmwareFile.filePath(), good);

    // Flash all: only boards with both version and build read.
    term->boards[0].fwVersion = QStringLiteral("1");
    term->boards[0].build = QStringLiteral("2");
    term->boards[3].fwVersion = QStringLiteral("1");
    term->boards[3].build = QStringLiteral("2");
    term->boards[5].fwVersion = QStringLiteral("1");
    term->flashAllCheck->setChecked(true);
    term->slotLoadFirmware();
    QCOMPARE(term->fwUpdateMask, quint16(9));
    item = written(QStringLiteral("zor_au_proxy_0000"), QStringLiteral("flashall"));
    QVERIFY(item);
    QCOMPARE(QString::fromUtf8(item->m_baBytes), good);
    QCOMPARE(term->uploadStatusLabel->text(), ztr("Waiting, loading firmware to main server in process"));

    // The proxy's report takes over the mask whichever board is shown.
    term->boardCombo->setCurrentIndex(5);
    feed(QStringLiteral("zor_au_proxy_0000"), QStringLiteral("fwsendstate"), 0x10009);
    QCOMPARE(term->fwUpdateMask, quint16(9));
    feed(QStringLiteral("zor_au_proxy_0000"), QStringLiteral("fwsendstate"), 0x3);
    QCOMPARE(term->fwUpdateMask, quint16(3));
    QCOMPARE(term->uploadStatusLabel->text(),
             ztr("Loading firmware to main server finished, update process started"));
    QVERIFY(!term->loadFirmwareGroup->isEnabled());
}

void TestZorAu::transferProgress()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("au.dat"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    // Nothing uploaded yet.
    term->slotNotifyFileTransfer(QStringLiteral("au.dat"), 100);
    QVERIFY(term->uploadProgress->isHidden());
    term->firmwareFile = QFileInfo(path);
    term->slotNotifyFileTransfer(QStringLiteral("other.dat"), 4096);
    QVERIFY(term->uploadProgress->isHidden());
    term->slotNotifyFileTransfer(QStringLiteral("../au.dat"), 4096);
    QVERIFY(term->uploadProgress->isHidden());
    QVERIFY(!log->texts('w').isEmpty());
    term->slotNotifyFileTransfer(QStringLiteral("au.dat"), 2047);
    QVERIFY(!term->uploadProgress->isHidden());
    QCOMPARE(term->uploadProgress->value(), 49);
    term->uploadStatusLabel->setText(QStringLiteral("waiting"));
    term->slotNotifyFileTransfer(QStringLiteral("au.dat"), 4096);
    QCOMPARE(term->uploadProgress->value(), 100);
    QCOMPARE(term->uploadStatusLabel->text(), QStringLiteral("waiting"));
    term->flashAllCheck->setChecked(true);
    term->slotNotifyFileTransfer(QStringLiteral("au.dat"), 4096);
    QCOMPARE(term->uploadStatusLabel->text(),
             ztr("Loading firmware to main server finished, update process started"));
    // A file emptied since the upload gives no percentage (and no division by zero).
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    term->uploadProgress->setValue(7);
    term->slotNotifyFileTransfer(QStringLiteral("au.dat"), 10);
    QCOMPARE(term->uploadProgress->value(), 7);
}

void TestZorAu::ethToggle()
{
    add(QStringLiteral("board"), 1, 0);
    add(QStringLiteral("board"), 1, 3);
    add(QStringLiteral("net_iface"), 0x25, 3);
    add(QStringLiteral("network"), 1, 3);
    term->boardCombo->setCurrentIndex(3);
    term->ifaces[1][3].ifaceNumber = 5;
    term->ifaces[1][3].opDisabled = 1;
    deferred.clear();
    term->ethDisableButton[1]->click();
    WriteItem* item = written(QStringLiteral("net_iface_0325"), QStringLiteral("op_disabled"));
    QVERIFY(item);
    QCOMPARE(quint32(item->m_ulValue), 0u);
    for (QPushButton* b : term->ethDisableButton)
        QVERIFY(!b->isEnabled());
    // Every later step keeps the clicked board.
    add(QStringLiteral("network"), 1, 0);
    term->boardCombo->setCurrentIndex(0);
    QCOMPARE(runDeferred(650), 0); // no address step outside row 0
    QCOMPARE(runDeferred(2000), 1);
    QCOMPARE(written(QStringLiteral("network_0301"), QStringLiteral("cmd"))->m_baBytes, QByteArray("write"));
    QCOMPARE(runDeferred(3500), 1);
    QCOMPARE(written(QStringLiteral("network_0301"), QStringLiteral("cmd"))->m_baBytes, QByteArray("apply"));
    QVERIFY(!written(QStringLiteral("network_0001"), QStringLiteral("cmd")));
    db->clearQueryLists();
    QCOMPARE(runDeferred(38000), 1);
    QVERIFY(readQueued(QStringLiteral("net_iface_0325"), QStringLiteral("op_disabled")));
    QCOMPARE(runDeferred(40000), 2);
    for (QPushButton* b : term->ethDisableButton)
        QVERIFY(b->isEnabled());
}

void TestZorAu::ethToggleRow0_data()
{
    QTest::addColumn<int>("opDisabled");
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("disable") << 0 << QByteArray("192.168.1.181/24");
    QTest::newRow("enable") << 1 << QByteArray("disable");
    QTest::newRow("unknown") << -1 << QByteArray();
}

void TestZorAu::ethToggleRow0()
{
    QFETCH(int, opDisabled);
    QFETCH(QByteArray, address);
    add(QStringLiteral("board"), 1, 2);
    add(QStringLiteral("net_iface"), 0x21, 2);
    add(QStringLiteral("net_iface"), 0x20, 2);
    add(QStringLiteral("network"), 1, 2);
    add(QStringLiteral("net_iface"), 0x20, 0);
    term->boardCombo->setCurrentIndex(2);
    term->ifaces[0][2].ifaceNumber = 1;
    term->ifaces[0][2].opDisabled = opDisabled;
    term->ifaceEth0[2].ifaceNumber = 0;
    term->ifaceEth0[0].ifaceNumber = 0;
    deferred.clear();
    term->ethDisableButton[0]->click();
    WriteItem* item = written(QStringLiteral("net_iface_0221"), QStringLiteral("op_disabled"));
    QCOMPARE(item != nullptr, opDisabled != -1);
    if (item)
        QCOMPARE(quint32(item->m_ulValue), opDisabled == 0 ? 1u : 0u);
    // The address step keeps the clicked board.
    term->boardCombo->setCurrentIndex(0);
    QCOMPARE(runDeferred(650), address.isEmpty() ? 0 : 1);
    WriteItem* ip = written(QStringLiteral("net_iface_0220"), QStringLiteral("ipv4address"));
    QCOMPARE(ip ? ip->m_baBytes : QByteArray(), address);
    QVERIFY(!written(QStringLiteral("net_iface_0020"), QStringLiteral("ipv4address")));
    QCOMPARE(runDeferred(2000), 1);
    QVERIFY(written(QStringLiteral("network_0201"), QStringLiteral("cmd")));
}

void TestZorAu::ethToggleUnknownInterface_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("ifaceNumber");
    QTest::addColumn<int>("eth0Number");
    QTest::addColumn<bool>("switched");
    // Unknown numbers would otherwise name tag 31, the node's own interface.
    QTest::newRow("br0 unknown") << 0 << -1 << 0 << false;
    QTest::newRow("eth1 unknown") << 1 << -1 << 0 << false;
    QTest::newRow("eth0 unknown, br0 switched") << 0 << 1 << -1 << true;
}

void TestZorAu::ethToggleUnknownInterface()
{
    QFETCH(int, row);
    QFETCH(int, ifaceNumber);
    QFETCH(int, eth0Number);
    QFETCH(bool, switched);
    add(QStringLiteral("board"), 1, 1);
    for (int t : {0x1F, 0x20, 0x21, 0x25})
        add(QStringLiteral("net_iface"), t, 1);
    add(QStringLiteral("network"), 1, 1);
    term->boardCombo->setCurrentIndex(1);
    term->ifaces[row][1].ifaceNumber = ifaceNumber;
    term->ifaces[row][1].opDisabled = 0;
    term->ifaceEth0[1].ifaceNumber = eth0Number;
    deferred.clear();
    log->lines.clear();
    term->ethDisableButton[row]->click();
    while (!deferred.isEmpty())
        runDeferred(deferred.first().ms);
    QVERIFY(!written(QStringLiteral("net_iface_011F"), QStringLiteral("op_disabled")));
    QVERIFY(!written(QStringLiteral("net_iface_011F"), QStringLiteral("ipv4address")));
    QCOMPARE(written(QStringLiteral("net_iface_0121"), QStringLiteral("op_disabled")) != nullptr, switched);
    QCOMPARE(written(QStringLiteral("network_0101"), QStringLiteral("cmd")) != nullptr, switched);
    QCOMPARE(log->texts('w').size(), 1);
    for (QPushButton* b : term->ethDisableButton)
        QVERIFY(b->isEnabled());
}

void TestZorAu::rightsStayChecked()
{
    add(QStringLiteral("dolk"), 0, 0);
    add(QStringLiteral("zor_au_port_ak"), 0, 0);
    add(QStringLiteral("net_iface"), 0x25, 0);
    add(QStringLiteral("network"), 1, 0);
    add(QStringLiteral("board"), 1, 0);
    feed(QStringLiteral("zor_au_port_ak_0000"), QStringLiteral("state"), 3);
    term->ifaces[1][0].ifaceNumber = 5;
    term->ifaces[1][0].opDisabled = 0;
    deferred.clear();
    term->dpButton->click();
    term->ethDisableButton[1]->click();
    term->measureButton[0]->click();
    // Meanwhile the current user changes to one with no rights on this page; while the steps
    // are pending a user with all rights does not get the buttons back either.
    QVERIFY(caps->setCurrentUser(UserCapabilities::administratorKey()));
    QVERIFY(!term->dpButton->isEnabled());
    QVERIFY(!term->ethDisableButton[0]->isEnabled());
    QVERIFY(!term->measureButton[0]->isEnabled());
    QVERIFY(term->measureButton[1]->isEnabled());
    caps->addUser(QStringLiteral("viewer"));
    QVERIFY(caps->setCurrentUser(QStringLiteral("viewer")));
    while (!deferred.isEmpty())
        runDeferred(deferred.first().ms);
    QVERIFY(!term->dpButton->isEnabled());
    for (QPushButton* b : term->ethDisableButton)
        QVERIFY(!b->isEnabled());
    for (QPushButton* b : term->measureButton)
        QVERIFY(!b->isEnabled());
    QVERIFY(!term->rebootButton->isEnabled());
    // The slots check the rights themselves.
    db->clearQueryLists();
    term->slotWriteDP();
    term->slotDisabledEth1();
    emit term->measureButton[0]->clicked();
    term->slotReboot();
    term->slotResetConf();
    for (const char* dev : {"dolk_0000", "net_iface_0025", "zor_au_port_ak_0000", "board_0001"}) {
        Device* d = db->findDevice(QLatin1String(dev));
        QVERIFY2(!d->m_pWriteItems || d->m_pWriteItems->isEmpty(), dev);
    }
    QVERIFY(prompts.isEmpty());
    QVERIFY(deferred.isEmpty());
    // Back to a user with the rights: everything comes back.
    QVERIFY(caps->setCurrentUser(UserCapabilities::administratorKey()));
    QVERIFY(term->dpButton->isEnabled());
    QVERIFY(term->ethDisableButton[2]->isEnabled());
    QVERIFY(term->measureButton[0]->isEnabled());
}

void TestZorAu::firmwareWriteRefused()
{
    add(QStringLiteral("board"), 1, 6);
    add(QStringLiteral("zor_au_proxy"), 0, 0);
    term->boardCombo->setCurrentIndex(6);
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("au.dat"));
    QFile f(good);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("1xxZOR-AU          2013-01-011.0.0  ");
    f.close();
    // The kernel takes no writes while a terminal holds the scheduler.
    QVERIFY(db->readQuery(QStringLiteral("board_0601"), QStringLiteral("uptime"), 1, true));
    db->blockByLastReadQuery(99, 60);
    for (bool all : {false, true}) {
        prompts.clear();
        term->flashAllCheck->setChecked(all);
        term->firmwarePathEdit->setText(good);
        term->slotLoadFirmware();
        QCOMPARE(prompts, QStringList{ztr("Error")});
        QVERIFY(term->loadFirmwareGroup->isEnabled());
        QVERIFY(term->uploadStatusLabel->isHidden());
        QCOMPARE(term->fwUpdateMask, quint16(0));
    }
    // Accepted, the group locks as before.
    db->resetScheduleBlock(99);
    prompts.clear();
    term->flashAllCheck->setChecked(false);
    term->slotLoadFirmware();
    QVERIFY(prompts.isEmpty());
    QVERIFY(written(QStringLiteral("board_0601"), QStringLiteral("firmware")));
    QVERIFY(!term->loadFirmwareGroup->isEnabled());
    QCOMPARE(term->fwUpdateMask, quint16(1u << 6));
}

void TestZorAu::logs()
{
    add(QStringLiteral("board"), 1, 2);
    term->boardCombo->setCurrentIndex(2);
    const QString dev = QStringLiteral("board_0201");
    QTemporaryDir dir;
    const QString filesDir = share::filesPath;
    share::filesPath = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(share::filesPath);
    QFile received(share::filesPath + QStringLiteral("/log.gz"));
    QVERIFY(received.open(QIODevice::WriteOnly));
    received.write(QByteArray("\x1f\x8b\x08 log bytes", 13));
    received.close();

    // No path: nothing asked.
    db->clearQueryLists();
    term->readLogs();
    QVERIFY(!term->logRequested);
    QVERIFY(!readQueued(dev, QStringLiteral("logfiles")));

    dialogAnswer = dir.filePath(QStringLiteral("saved.gz"));
    term->openFileName();
    QCOMPARE(term->logPathEdit->text(), dialogAnswer);
    term->readLogs();
    QVERIFY(term->logRequested);
    QVERIFY(readQueued(dev, QStringLiteral("logfiles")));
    // A file of that name that this read did not bring is not the log.
    feedBytes(dev, QStringLiteral("logfiles"), QByteArray("log.gz"));
    QVERIFY(!term->logRequested);
    QVERIFY(!QFileInfo::exists(dialogAnswer));
    QCOMPARE(term->logPathEdit->text(), dialogAnswer);
    term->readLogs();
    // The answer of a file parameter names the file the node sent into the files folder; the
    // protocol notes it when it has arrived whole on this connection.
    db->noteReceivedFile(QStringLiteral("log.gz"), received.fileName());
    feedBytes(dev, QStringLiteral("logfiles"), QByteArray("log.gz"));
    QVERIFY(!term->logRequested);
    QVERIFY(term->logPathEdit->text().isEmpty());
    QFile saved(dir.filePath(QStringLiteral("saved.gz")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("\x1f\x8b\x08 log bytes", 13));
    saved.close();

    // A name that leaves the files folder is refused.
    term->logPathEdit->setText(dir.filePath(QStringLiteral("evil.gz")));
    term->readLogs();
    feedBytes(dev, QStringLiteral("logfiles"), QByteArray("../saved.gz"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("evil.gz"))));
    QVERIFY(!log->texts('w').isEmpty());

    // An answer while the path is empty stays pending; the next one with a path is written.
    term->logPathEdit->clear();
    term->readLogs();
    term->logRequested = true;
    feedBytes(dev, QStringLiteral("logfiles"), QByteArray("log.gz"));
    QVERIFY(term->logRequested);
    term->logPathEdit->setText(dir.filePath(QStringLiteral("later.gz")));
    db->noteReceivedFile(QStringLiteral("log.gz"), received.fileName());
    feedBytes(dev, QStringLiteral("logfiles"), QByteArray("log.gz"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("later.gz"))));
    share::filesPath = filesDir;
}

void TestZorAu::rebootAndReset()
{
    add(QStringLiteral("board"), 1, 4);
    term->boardCombo->setCurrentIndex(4);
    answer = QMessageBox::No;
    term->rebootButton->click();
    term->resetConfigButton->click();
    QCOMPARE(prompts, QStringList({ztr("Request for reboot"), ztr("Request for reset config")}));
    QVERIFY(!written(QStringLiteral("board_0401"), QStringLiteral("reboot")));
    QVERIFY(!written(QStringLiteral("board_0401"), QStringLiteral("resetconfigs")));
    answer = QMessageBox::Yes;
    term->rebootButton->click();
    term->resetConfigButton->click();
    QCOMPARE(quint32(written(QStringLiteral("board_0401"), QStringLiteral("reboot"))->m_ulValue), 1u);
    QCOMPARE(quint32(written(QStringLiteral("board_0401"), QStringLiteral("resetconfigs"))->m_ulValue), 1u);
}

// The board on show is absent: its commands are off, and one asked for anyway is refused with a
// message; once the node announces the board they are on.
void TestZorAu::absentBoardRefusesCommands()
{
    // A user who may measure, as one who may manage the board: the buttons still follow the board.
    const QString user = QStringLiteral("operator");
    caps->addUser(user);
    for (const char* k : {"zroau_board_management", "zorau_ak_measure", "zorau_eth_management"})
        caps->append(user, qMakePair(QString::fromLatin1(k), QString::fromLatin1(k)));
    QVERIFY(caps->setCurrentUser(user));
    term->boardCombo->setCurrentIndex(5);
    QVERIFY(!term->rebootButton->isEnabled());
    QVERIFY(!term->resetConfigButton->isEnabled());
    for (QPushButton* b : term->ethDisableButton)
        QVERIFY(!b->isEnabled());
    for (QPushButton* b : term->measureButton)
        QVERIFY(!b->isEnabled());
    const auto refused = [this](const char* what) {
        QCOMPARE(prompts, QStringList{ztr("Error")});
        QVERIFY2(promptTexts.value(0).contains(QStringLiteral("ЗОР-АУ №6")), what);
        prompts.clear();
        promptTexts.clear();
        QVERIFY(!term->logRequested);
    };
    term->slotReboot();
    refused("reboot");
    term->slotResetConf();
    refused("reset");
    term->slotDisabledEth1();
    refused("eth");
    // No hook state comes from an absent board: no hook-off warning, no measurement.
    term->measureButton[0]->setEnabled(true);
    term->measureButton[0]->click();
    refused("measure");
    QVERIFY(term->measuringLabel[0]->isHidden());
    QVERIFY(!written(QStringLiteral("zor_au_port_ak_0500"), QStringLiteral("measure")));
    QVERIFY(deferred.isEmpty());
    term->logPathEdit->setText(QStringLiteral("/tmp/never.gz"));
    term->readLogs();
    refused("log");

    add(QStringLiteral("board"), 1, 5);
    QVERIFY(term->rebootButton->isEnabled());
    QVERIFY(term->resetConfigButton->isEnabled());
    for (QPushButton* b : term->measureButton)
        QVERIFY(b->isEnabled());
    term->rebootButton->click();
    QCOMPARE(prompts, QStringList{ztr("Request for reboot")});
    QVERIFY(written(QStringLiteral("board_0501"), QStringLiteral("reboot")));
    // Gone again: off again.
    term->slotAboutToDeviceDelete(QStringLiteral("board_0501"));
    QVERIFY(!term->rebootButton->isEnabled());
}

// Saving the board's log: success and failure are both told; a read the kernel refuses waits for
// no answer and says so.
void TestZorAu::logSaveTellsTheUser()
{
    add(QStringLiteral("board"), 1, 2);
    term->boardCombo->setCurrentIndex(2);
    const QString dev = QStringLiteral("board_0201");
    QTemporaryDir dir;
    const QString filesDir = share::filesPath;
    share::filesPath = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(share::filesPath);
    QFile received(share::filesPath + QStringLiteral("/log.gz"));
    QVERIFY(received.open(QIODevice::WriteOnly));
    received.write(QByteArray("\x1f\x8b\x08 log", 7));
    received.close();
    struct Case {
        QString path;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {{dir.filePath(QStringLiteral("ok.gz")), QMessageBox::Information},
                          {dir.filePath(QStringLiteral("no/such/folder/log.gz")), QMessageBox::Critical},
                          {dir.path(), QMessageBox::Critical}};
    for (const Case& c : cases) {
        prompts.clear();
        promptIcons.clear();
        promptTexts.clear();
        term->logPathEdit->setText(c.path);
        term->readLogs();
        QVERIFY(term->logRequested);
        db->noteReceivedFile(QStringLiteral("log.gz"), received.fileName());
        feedBytes(dev, QStringLiteral("logfiles"), QByteArray("log.gz"));
        QCOMPARE(promptIcons, QList<QMessageBox::Icon>{c.icon});
        QVERIFY2(promptTexts.value(0).contains(c.path), qPrintable(promptTexts.value(0)));
    }
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("ok.gz"))));
    // A file the node names but did not send: told too.
    prompts.clear();
    term->logPathEdit->setText(dir.filePath(QStringLiteral("other.gz")));
    term->readLogs();
    feedBytes(dev, QStringLiteral("logfiles"), QByteArray("missing.gz"));
    QCOMPARE(prompts, QStringList{ztr("Save File")});
    share::filesPath = filesDir;

    prompts.clear();
    db->setSchedulerEnabled(false, QStringLiteral("test"));
    term->logPathEdit->setText(dir.filePath(QStringLiteral("later.gz")));
    term->readLogs();
    QVERIFY(!term->logRequested);
    QCOMPARE(prompts, QStringList{ztr("Error")});
    db->setSchedulerEnabled(true, QStringLiteral("test"));
}

void TestZorAu::logWithoutAnswer_data()
{
    QTest::addColumn<bool>("values");     // the page's values keep coming meanwhile
    QTest::addColumn<bool>("disconnect"); // the connection drops during the wait
    QTest::newRow("silent board") << false << false;
    QTest::newRow("values but no file") << true << false;
    QTest::newRow("connection lost") << false << true;
}

// A log read that brings none of the log ends after a window (at once on a disconnect) with one
// warning line and a message; a late answer then saves nothing.
void TestZorAu::logWithoutAnswer()
{
    QFETCH(bool, values);
    QFETCH(bool, disconnect);
    add(QStringLiteral("board"), 1, 2);
    term->boardCombo->setCurrentIndex(2);
    const QString dev = QStringLiteral("board_0201");
    QTemporaryDir dir;
    const QString filesDir = share::filesPath;
    share::filesPath = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(share::filesPath);
    QFile received(share::filesPath + QStringLiteral("/log.gz"));
    QVERIFY(received.open(QIODevice::WriteOnly));
    received.write(QByteArray("\x1f\x8b\x08 log", 7));
    received.close();
    const QString path = dir.filePath(QStringLiteral("au.gz"));
    term->logPathEdit->setText(path);
    term->readLogs();
    QVERIFY(term->logRequested);
    log->lines.clear();
    QString why;
    if (disconnect) {
        term->slotSocketDisconnected(0);
        why = ztr("The connection was lost.");
    } else {
        if (values)
            feed(dev, QStringLiteral("uptime"), 100);
        QCOMPARE(runDeferred(ZorAuPlugin::LogWindowMs), 1);
        why = ztr("The board sent nothing of the log for %1 s.").arg(ZorAuPlugin::LogWindowMs / 1000);
    }
    QVERIFY(!term->logRequested);
    QCOMPARE(prompts, QStringList{ztr("Save File")});
    QCOMPARE(promptIcons, QList<QMessageBox::Icon>{QMessageBox::Critical});
    QCOMPARE(promptTexts, QStringList{ztr("The log could not be saved as %1.\n%2").arg(path, why)});
    QCOMPARE(log->texts('w').size(), 1);
    QVERIFY2(log->texts('w').value(0).contains(path), qPrintable(log->all()));
    // The answer comes after all: no save is opened, nothing more is said.
    db->noteReceivedFile(QStringLiteral("log.gz"), received.fileName());
    feedBytes(dev, QStringLiteral("logfiles"), QByteArray("log.gz"));
    runDeferred(ZorAuPlugin::LogWindowMs);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(log->texts('w').size(), 1);
    share::filesPath = filesDir;
}

// A log whose file keeps coming, slower than a window, is waited for and saved; only its own
// bytes count, the window of an earlier read ends nothing.
void TestZorAu::slowLogIsWaitedFor()
{
    add(QStringLiteral("board"), 1, 2);
    term->boardCombo->setCurrentIndex(2);
    const QString dev = QStringLiteral("board_0201");
    QTemporaryDir dir;
    const QString filesDir = share::filesPath;
    share::filesPath = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(share::filesPath);
    QFile received(share::filesPath + QStringLiteral("/log.gz"));
    QVERIFY(received.open(QIODevice::WriteOnly));
    received.write(QByteArray("\x1f\x8b\x08 slow log", 12));
    received.close();
    const QString path = dir.filePath(QStringLiteral("slow.gz"));
    term->logPathEdit->setText(path);
    // A read asked again: the first read's window is not this one's.
    term->readLogs();
    term->readLogs();
    for (int w = 0; w < 4; ++w) {
        db->addFileBytesReceived(2000);
        QCOMPARE(runDeferred(ZorAuPlugin::LogWindowMs), w == 0 ? 2 : 1);
        QVERIFY(term->logRequested);
    }
    QVERIFY(prompts.isEmpty());
    db->noteReceivedFile(QStringLiteral("log.gz"), received.fileName());
    feedBytes(dev, QStringLiteral("logfiles"), QByteArray("log.gz"));
    QVERIFY(!term->logRequested);
    QCOMPARE(promptIcons, QList<QMessageBox::Icon>{QMessageBox::Information});
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("\x1f\x8b\x08 slow log", 12));
    // The window still pending ends nothing.
    QCOMPARE(runDeferred(ZorAuPlugin::LogWindowMs), 1);
    QCOMPARE(prompts.size(), 1);
    QVERIFY(log->texts('w').isEmpty());
    share::filesPath = filesDir;
}

void TestZorAu::logSaveRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // the message's last line; empty: the system's reason
    QTest::newRow("fifo") << "fifo"
                          << "Это именованный канал (FIFO), а не обычный файл";
    QTest::newRow("folder") << "folder"
                            << "Это папка.";
    // A regular file where the folder should be: no user can write there, root neither.
    QTest::newRow("unwritable folder") << "unwritable folder" << QString();
}

// The log path chosen in the dialog is a FIFO or a folder: once the board's log has come, one
// message and one log line name the path, what stands there stays, and the path stays in its
// field; with another path the next read is saved.
void TestZorAu::logSaveRefusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    RussianTexts russian({"vexo_kernel_ru"});
    QVERIFY(russian.loaded());
    const QString filesDir = share::filesPath;
    const auto restore = qScopeGuard([&] {
        share::filesPath = filesDir;
    });
    add(QStringLiteral("board"), 1, 2);
    term->boardCombo->setCurrentIndex(2);
    const QString dev = QStringLiteral("board_0201");
    QTemporaryDir dir;
    share::filesPath = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(share::filesPath);
    const QByteArray bytes("\x1f\x8b\x08 log", 7);
    QFile received(share::filesPath + QStringLiteral("/log.gz"));
    QVERIFY(received.open(QIODevice::WriteOnly));
    received.write(bytes);
    received.close();
    const QString path =
        dir.filePath(kind == "unwritable folder" ? QStringLiteral("plain/log.gz") : QStringLiteral("log.gz"));
    QVERIFY(testfiles::placeInTheWay(kind, path));
    const auto readInto = [&](const QString& chosen) {
        prompts.clear();
        promptTexts.clear();
        log->lines.clear();
        dialogAnswer = chosen;
        term->logBrowseButton->click();
        term->logReadButton->click();
        QVERIFY(term->logRequested);
        db->noteReceivedFile(QStringLiteral("log.gz"), received.fileName());
        feedBytes(dev, QStringLiteral("logfiles"), QByteArray("log.gz"));
    };
    readInto(path);
    QCOMPARE(prompts, QStringList{ztr("Save File")});
    const QString said = QStringLiteral("Не удалось сохранить журнал в %1.\n").arg(path);
    QVERIFY2(promptTexts.value(0).startsWith(said), qPrintable(promptTexts.value(0)));
    if (!why.isEmpty())
        QCOMPARE(promptTexts.value(0), said + why);
    QCOMPARE(log->texts('w').filter(path).size(), 1);
    QCOMPARE(term->logPathEdit->text(), path);
    QVERIFY(testfiles::stillInTheWay(kind, path));

    const QString other = dir.filePath(QStringLiteral("saved.gz"));
    readInto(other);
    QCOMPARE(promptTexts, QStringList{QStringLiteral("Журнал сохранён в %1").arg(other)});
    QFile saved(other);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), bytes);
    QVERIFY(term->logPathEdit->text().isEmpty());
}

void TestZorAu::binding()
{
    deferred.clear();
    add(QStringLiteral("board"), 2, 3); // not an AU board
    QVERIFY(!term->broker->findAdapterByDeviceName(QStringLiteral("board_0302")));
    QVERIFY(deferred.isEmpty());
    add(QStringLiteral("board"), 1, 20); // outside the sixteen boards
    add(QStringLiteral("zor_au_port_ak"), 5, 2);
    add(QStringLiteral("zor_au_port_eth"), 3, 2);
    QVERIFY(deferred.isEmpty());
    add(QStringLiteral("board"), 1, 3);
    QVERIFY(term->broker->findAdapterByDeviceName(QStringLiteral("board_0301")));
    QVERIFY(readQueued(QStringLiteral("board_0301"), QStringLiteral("firmware")));
    QCOMPARE(runDeferred(2000), 1);
    QCOMPARE(runDeferred(3000), 1);

    term->boardCombo->setCurrentIndex(3);
    feedBytes(QStringLiteral("board_0301"), QStringLiteral("fwversion"), QByteArray("2.0.1\0junk", 10));
    QCOMPARE(term->boards[3].fwVersion, QStringLiteral("2.0.1"));
    QCOMPARE(term->fwVersionLabel->text(), QStringLiteral("2.0.1"));
    feed(QStringLiteral("board_0301"), QStringLiteral("uptime"), 90061);
    QCOMPARE(term->uptimeLabel->text(), ztr("%1 d. %2 h. %3 min.").arg(1).arg(1).arg(1));
    // The update stage arrives as text here; it still shows.
    feedBytes(QStringLiteral("board_0301"), QStringLiteral("fwupdatestate"), QByteArray("updating kernel"));
    QCOMPARE(term->uploadStatusLabel->text(), QStringLiteral("updating kernel"));

    // Devices known before init are found; a second offer keeps one adapter.
    delete term;
    term = nullptr;
    add(QStringLiteral("zor_au_port_eth"), 2, 7);
    makeTerminal();
    QVERIFY(term->ethPorts[2][7].present);
    QVERIFY(term->boards[3].fwVersion == ztr("UNDEF"));
    const int before = int(term->broker->findChildren<Adapter*>().size());
    term->slotDeviceAppended(QStringLiteral("zor_au_port_eth"), 2, 7);
    QCOMPARE(int(term->broker->findChildren<Adapter*>().size()), before);
}

void TestZorAu::boardRemoval()
{
    add(QStringLiteral("board"), 1, 3);
    add(QStringLiteral("board"), 1, 5);
    add(QStringLiteral("board"), 0, 0); // the node's own board
    term->boardCombo->setCurrentIndex(5);
    term->boards[5].fwVersion = QStringLiteral("5.5");
    term->updateFirmwareFields(5);
    term->fwUpdateMask = (1 << 3) | (1 << 5);
    term->loadFirmwareGroup->setEnabled(false);
    db->removeDevice(QStringLiteral("board_0000"));
    QCOMPARE(term->fwUpdateMask, quint16(0x28));
    db->removeDevice(QStringLiteral("board_0301"));
    QCOMPARE(term->fwUpdateMask, quint16(0x20));
    QVERIFY(!term->loadFirmwareGroup->isEnabled());
    // The shown board's fields stay those of the shown board.
    QCOMPARE(term->fwVersionLabel->text(), QStringLiteral("5.5"));
    term->firmwarePathEdit->setText(QStringLiteral("x.dat"));
    db->removeDevice(QStringLiteral("board_0501"));
    QCOMPARE(term->fwUpdateMask, quint16(0));
    QVERIFY(term->loadFirmwareGroup->isEnabled());
    QVERIFY(term->firmwarePathEdit->text().isEmpty());
    QCOMPARE(term->fileTypeLabel->text(), ztr("UNDEF"));
    QCOMPARE(term->fwVersionLabel->text(), ztr("UNDEF"));
}

void TestZorAu::interfaceNames()
{
    add(QStringLiteral("net_iface"), 0x20, 4);
    add(QStringLiteral("net_iface"), 0x25, 4);
    add(QStringLiteral("net_iface"), 0x27, 4);
    add(QStringLiteral("net_iface"), 0x28, 4);
    QVERIFY(readQueued(QStringLiteral("net_iface_0425"), QStringLiteral("name")));
    // Empty names are asked again a few times, then no more, with one log line.
    for (int i = 0; i < ZorAuPlugin::EmptyNameReReads; ++i) {
        db->clearQueryLists();
        feedBytes(QStringLiteral("net_iface_0425"), QStringLiteral("name"), QByteArray());
        QVERIFY(readQueued(QStringLiteral("net_iface_0425"), QStringLiteral("name")));
    }
    for (int i = 0; i < 3; ++i) {
        db->clearQueryLists();
        feedBytes(QStringLiteral("net_iface_0425"), QStringLiteral("name"), QByteArray());
        QVERIFY(!readQueued(QStringLiteral("net_iface_0425"), QStringLiteral("name")));
    }
    QCOMPARE(log->texts('w').size(), 1);
    QVERIFY(log->texts('w').first().contains(QStringLiteral("net_iface_0425")));
    feedBytes(QStringLiteral("net_iface_0420"), QStringLiteral("name"), QByteArray("eth0"));
    feedBytes(QStringLiteral("net_iface_0425"), QStringLiteral("name"), QByteArray("eth1"));
    feedBytes(QStringLiteral("net_iface_0427"), QStringLiteral("name"), QByteArray("nas3"));
    feedBytes(QStringLiteral("net_iface_0428"), QStringLiteral("name"), QByteArray("lo"));
    QVERIFY(term->ifaceEth0[4].present);
    QCOMPARE(term->ifaceEth0[4].ifaceNumber, 0);
    QVERIFY(!term->broker->findAdapterByDeviceName(QStringLiteral("net_iface_0420")));
    QVERIFY(term->ifaceNas3[4].present);
    QCOMPARE(term->ifaces[1][4].ifaceNumber, 5);
    QVERIFY(readQueued(QStringLiteral("net_iface_0425"), QStringLiteral("op_disabled")));
    QVERIFY(!term->broker->findAdapterByDeviceName(QStringLiteral("net_iface_0428")));
    term->boardCombo->setCurrentIndex(4);
    feed(QStringLiteral("net_iface_0425"), QStringLiteral("op_disabled"), 1);
    QCOMPARE(term->ifaces[1][4].opDisabled, 1);
    QCOMPARE(term->ifaceStateLabel[1]->text(), ztr("Disabled"));
    term->updateLeds();
    QCOMPARE(led(term->ethLed[1][4]), QColor(Qt::black));
    // A repeated name answer keeps one adapter.
    const int before = int(term->broker->findChildren<Adapter*>().size());
    feedBytes(QStringLiteral("net_iface_0425"), QStringLiteral("name"), QByteArray("eth1"));
    QCOMPARE(int(term->broker->findChildren<Adapter*>().size()), before);
    db->removeDevice(QStringLiteral("net_iface_0425"));
    QCOMPARE(term->ifaces[1][4].ifaceNumber, -1);
    QCOMPARE(term->ifaceStateLabel[1]->text(), ztr("UNDEF"));
}

void TestZorAu::disconnectResets()
{
    add(QStringLiteral("dolk"), 0, 0);
    add(QStringLiteral("zor_au_port_eth"), 0, 0);
    add(QStringLiteral("zor_au_port_ak"), 0, 0);
    feed(QStringLiteral("dolk_0000"), QStringLiteral("switch"), 1);
    feed(QStringLiteral("zor_au_port_eth_0000"), QStringLiteral("eth_link"), 1);
    QCOMPARE(term->dpButton->color(), QColor(Qt::green));
    term->fwUpdateMask = 2;
    term->slotSocketDisconnected(0);
    QVERIFY(term->broker->findChildren<Adapter*>().isEmpty());
    QVERIFY(term->broker->m_mapAdapters.isEmpty());
    QCOMPARE(term->dpButton->color(), QColor(Qt::darkGray));
    QCOMPARE(term->dolkMasks[0], 0);
    QCOMPARE(term->fwUpdateMask, quint16(0));
    for (QLabel* l : term->linkStateLabel)
        QCOMPARE(l->text(), ztr("UNDEF"));
    for (auto& row : term->ethLed)
        for (kit::QLed* l : row)
            QCOMPARE(l->color(), QColor(Qt::darkGray));
    for (auto& row : term->akLed)
        for (kit::QLed* l : row)
            QCOMPARE(l->color(), QColor(Qt::darkGray));
    QCOMPARE(term->akPorts[0][0].state, -2);
    // Values of the old devices no longer reach the records.
    feed(QStringLiteral("zor_au_port_eth_0000"), QStringLiteral("eth_link"), 0);
    QCOMPARE(term->ethPorts[0][0].ethLink, -1);
}

void TestZorAu::eth0AndNas3EndWithTheirDevices_data()
{
    QTest::addColumn<bool>("disconnect");
    QTest::newRow("session ends") << true;
    QTest::newRow("devices removed") << false;
}

void TestZorAu::eth0AndNas3EndWithTheirDevices()
{
    QFETCH(bool, disconnect);
    add(QStringLiteral("net_iface"), 0x20, 2);
    add(QStringLiteral("net_iface"), 0x27, 2);
    feedBytes(QStringLiteral("net_iface_0220"), QStringLiteral("name"), QByteArray("eth0"));
    feedBytes(QStringLiteral("net_iface_0227"), QStringLiteral("name"), QByteArray("nas3"));
    QVERIFY(term->ifaceEth0[2].present);
    QVERIFY(term->ifaceNas3[2].present);
    if (disconnect) {
        term->slotSocketDisconnected(0);
    } else {
        db->removeDevice(QStringLiteral("net_iface_0220"));
        db->removeDevice(QStringLiteral("net_iface_0227"));
    }
    // Until the node names eth0 again, its address is not written to a number of the old devices.
    QCOMPARE(term->ifaceEth0[2].ifaceNumber, -1);
    QVERIFY(!term->ifaceNas3[2].present);
    // A port found afterwards shows as a port without nas3, as on a page that never saw one.
    add(QStringLiteral("zor_au_port_eth"), 2, 2);
    term->updateLeds();
    QCOMPARE(led(term->ethLed[0][2]), QColor(Qt::black));
}

void TestZorAu::disconnectClearsShownBoard()
{
    // Everything the shown board's page fills from values, then a disconnection.
    add(QStringLiteral("board"), 1, 3);
    add(QStringLiteral("zor_au_port_eth"), 0, 3);
    add(QStringLiteral("zor_au_port_ak"), 0, 3);
    add(QStringLiteral("net_iface"), 0x25, 3);
    term->boardCombo->setCurrentIndex(3);
    feedBytes(QStringLiteral("board_0301"), QStringLiteral("fwversion"), QByteArray("2.0.1"));
    feedBytes(QStringLiteral("board_0301"), QStringLiteral("build"), QByteArray("2013-06-11"));
    feed(QStringLiteral("board_0301"), QStringLiteral("uptime"), 90061);
    feed(QStringLiteral("zor_au_port_eth_0300"), QStringLiteral("eth_link"), 1);
    feedBytes(QStringLiteral("net_iface_0325"), QStringLiteral("name"), QByteArray("eth1"));
    feed(QStringLiteral("net_iface_0325"), QStringLiteral("op_disabled"), 1);
    feed(QStringLiteral("zor_au_port_ak_0300"), QStringLiteral("state"), 3);
    feed(QStringLiteral("zor_au_port_ak_0300"), QStringLiteral("t2"), 1);
    feedFloat(QStringLiteral("zor_au_port_ak_0300"), QStringLiteral("p21"), 12.5f);
    feedFloat(QStringLiteral("zor_au_port_ak_0300"), QStringLiteral("p31"), 1234.5f);
    feedFloat(QStringLiteral("zor_au_port_ak_0300"), QStringLiteral("p41"), 99.0f);
    QCOMPARE(term->fwVersionLabel->text(), QStringLiteral("2.0.1"));
    QCOMPARE(term->ifaceStateLabel[1]->text(), ztr("Disabled"));
    QCOMPARE(term->hookStateLabel[0]->text(), ztr("HOOK_ON_STATE"));
    QCOMPARE(term->voltageLabel[0][0]->text(), ztr("A/GND AC voltage") + " : 12.500");
    QCOMPARE(term->voltageFrame[0]->lampState(), kit::BitFrame::LampGreen);

    term->slotSocketDisconnected(0);
    const QString undef = ztr("UNDEF");
    QCOMPARE(term->fwVersionLabel->text(), undef);
    QCOMPARE(term->releaseDateLabel->text(), undef);
    QCOMPARE(term->uptimeLabel->text(), undef);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(term->linkStateLabel[row]->text(), undef);
        QCOMPARE(term->ifaceStateLabel[row]->text(), undef);
    }
    QCOMPARE(term->hookStateLabel[0]->text(), undef);
    QCOMPARE(term->voltageLabel[0][0]->text(), ztr("A/GND AC voltage") + " : " + undef);
    QCOMPARE(term->insulationLabel[0][0]->text(), ztr("A/GND RFT") + " : " + undef);
    QCOMPARE(term->phoneLabel[0][0]->text(), ztr("A/B resistance, Low voltage") + " : " + undef);
    QCOMPARE(term->voltageFrame[0]->lampState(), kit::BitFrame::LampPale);
}

void TestZorAu::mismatchedTypeIgnored()
{
    add(QStringLiteral("zor_au_port_eth"), 1, 0);
    Param* p = db->findDevice(QStringLiteral("zor_au_port_eth_0001"))->getParam(QStringLiteral("eth_link"));
    p->type = Vexo::ASCIIZ;
    feedBytes(QStringLiteral("zor_au_port_eth_0001"), QStringLiteral("eth_link"), QByteArray("up"));
    feedBytes(QStringLiteral("zor_au_port_eth_0001"), QStringLiteral("eth_link"), QByteArray("up"));
    QCOMPARE(term->ethPorts[1][0].ethLink, -1);
    QCOMPARE(log->texts('w').size(), 1);
}

void TestZorAu::deferredCallsDieWithTerminal()
{
    // Real timers: the pending call belongs to the terminal and goes with it.
    term->setDeferHook(ZorAuPlugin::DeferHook());
    term->dpButton->click();
    const QList<Functor*> pending = term->findChildren<Functor*>();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first()->member(), &ZorAuPlugin::slotEnableSwitchDpButton);
    QPointer<Functor> guard(pending.first());
    delete term;
    term = nullptr;
    QVERIFY(!guard);
    makeTerminal();
    add(QStringLiteral("board"), 1, term->boardCombo->currentIndex());
    // A Functor runs its member once and then goes.
    Functor* f = new Functor(term, &ZorAuPlugin::slotEnabledButton, 2, 2);
    QPointer<Functor> g(f);
    term->ethDisableButton[0]->setEnabled(false);
    f->singleSlot();
    QVERIFY(term->ethDisableButton[0]->isEnabled());
    term->ethDisableButton[0]->setEnabled(false);
    f->singleSlot();
    QVERIFY(!term->ethDisableButton[0]->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!g);
}

void TestZorAu::resetStateIsAFreshPage()
{
    // A page taken through devices, values, a firmware file, a log request and pending steps.
    QTemporaryDir dir;
    add(QStringLiteral("zor_au_proxy"), 0, 0);
    add(QStringLiteral("dolk"), 0, 0);
    add(QStringLiteral("board"), 1, 2);
    add(QStringLiteral("zor_au_port_eth"), 0, 2);
    add(QStringLiteral("zor_au_port_ak"), 1, 2);
    add(QStringLiteral("net_iface"), 0x20, 2);
    add(QStringLiteral("net_iface"), 0x25, 2);
    add(QStringLiteral("net_iface"), 0x27, 2);
    term->boardCombo->setCurrentIndex(2);
    feedBytes(QStringLiteral("board_0201"), QStringLiteral("fwversion"), QByteArray("2.0.1"));
    feed(QStringLiteral("board_0201"), QStringLiteral("uptime"), 90061);
    feed(QStringLiteral("zor_au_port_eth_0200"), QStringLiteral("eth_link"), 1);
    feed(QStringLiteral("zor_au_port_ak_0201"), QStringLiteral("state"), 3);
    feed(QStringLiteral("dolk_0000"), QStringLiteral("switch"), 4);
    feed(QStringLiteral("zor_au_proxy_0000"), QStringLiteral("fwsendstate"), 0x3);
    feedBytes(QStringLiteral("net_iface_0220"), QStringLiteral("name"), QByteArray("eth0"));
    feedBytes(QStringLiteral("net_iface_0225"), QStringLiteral("name"), QByteArray("eth1"));
    feedBytes(QStringLiteral("net_iface_0227"), QStringLiteral("name"), QByteArray("nas3"));
    feed(QStringLiteral("net_iface_0225"), QStringLiteral("op_disabled"), 1);
    term->updateLeds();
    QFile fw(dir.filePath(QStringLiteral("fw.dat")));
    QVERIFY(fw.open(QIODevice::WriteOnly));
    fw.write(QByteArray("1  ZOR-AU\0"));
    fw.close();
    dialogAnswer = fw.fileName();
    term->slotSetPath();
    dialogAnswer = dir.filePath(QStringLiteral("saved.gz"));
    term->openFileName();
    term->readLogs();
    term->slotWriteDP();
    QVERIFY(term->logRequested && term->dpBusy);
    QVERIFY(!deferred.isEmpty());

    // Reset, and bound to a new database as the fuzz target does it.
    term->resetState();
    const QList<Deferred> stale = deferred;
    deferred.clear();
    delete db;
    db = new DeviceDb(nullptr, nullptr);
    term->m_pDeviceDb = db;
    term->init();
    // The steps of the old session come to nothing.
    for (const Deferred& d : stale)
        d.run();

    ZorAuPlugin* fresh = new ZorAuPlugin;
    fresh->m_pDeviceDb = db;
    fresh->assignUserCapabilitiesList(caps);
    fresh->init();
    const QStringList want = pageState(fresh);
    QCOMPARE(pageState(term), want);

    // Both take a new session alike.
    add(QStringLiteral("board"), 1, 2);
    add(QStringLiteral("zor_au_port_eth"), 0, 2);
    add(QStringLiteral("net_iface"), 0x27, 2);
    for (ZorAuPlugin* t : {term, fresh})
        t->boardCombo->setCurrentIndex(2);
    feed(QStringLiteral("board_0201"), QStringLiteral("uptime"), 61);
    feed(QStringLiteral("zor_au_port_eth_0200"), QStringLiteral("eth_link"), 0);
    for (ZorAuPlugin* t : {term, fresh})
        t->updateLeds();
    const QStringList after = pageState(fresh);
    QVERIFY(after != want);
    QCOMPARE(pageState(term), after);
    delete fresh;
}

void TestZorAu::saveConfigEmpty()
{
    // Also asked of a prototype that was never initialised.
    ZorAuPlugin prototype;
    QSignalSpy protoSpy(prototype.m_pMessager, &TerminalMessager::signalConfigReady);
    prototype.querySaveConfig(nullptr);
    QCOMPARE(protoSpy.size(), 1);

    QSignalSpy spy(term->m_pMessager, &TerminalMessager::signalConfigReady);
    SaveConfig* save = new SaveConfig(nullptr, term);
    QPointer<SaveConfig> guard(save);
    save->requestSave();
    QCOMPARE(spy.size(), 1);
    QVERIFY(spy.at(0).at(0).value<QList<Action*>>().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

void TestZorAu::saveConfigOrder()
{
    // Boards 9 and 0, the interface devices created out of order.
    for (int b : {9, 0})
        for (int t : {0x26, 0x21, 0x25})
            add(QStringLiteral("net_iface"), t, b);
    db->findDevice(QStringLiteral("net_iface_0025"))->getParam(QStringLiteral("op_disabled"))->readValue = 1;
    db->clearQueryLists();
    QSignalSpy spy(term->m_pMessager, &TerminalMessager::signalConfigReady);
    SaveConfig* save = new SaveConfig(nullptr, term);
    save->setDeviceDb(db);
    save->requestSave();
    QCOMPARE(save->boardMask(), quint16(0x201));
    QVERIFY(readQueued(QStringLiteral("net_iface_0926"), QStringLiteral("op_disabled")));
    const QStringList order{"net_iface_0925", "net_iface_0021", "net_iface_0021", "net_iface_0926",
                            "net_iface_0026", "net_iface_0921", "net_iface_0025"};
    for (const QString& n : order) {
        QCOMPARE(spy.size(), 0);
        feed(n, QStringLiteral("op_disabled"),
             db->findDevice(n)->getParam(QStringLiteral("op_disabled"))->readValue);
    }
    QCOMPARE(spy.size(), 1);
    QList<Action*> list = spy.at(0).at(0).value<QList<Action*>>();
    QCOMPARE(list.size(), 8);
    QStringList got;
    for (Action* a : list)
        got << QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                   .arg(a->device->className, a->param->name, a->param->value, a->condition->btag,
                        a->condition->tag)
                   .arg(a->param->type)
                   .arg(a->condition->type);
    QCOMPARE(got, QStringList({"net_iface/op_disabled/0/0/33/0/2", "net_iface/op_disabled/1/0/37/0/2",
                               "net_iface/op_disabled/0/0/38/0/2", "network/cmd/write/0/1/3/2",
                               "net_iface/op_disabled/0/9/33/0/2", "net_iface/op_disabled/0/9/37/0/2",
                               "net_iface/op_disabled/0/9/38/0/2", "network/cmd/write/9/1/3/2"}));
    qDeleteAll(list);
    // Sent once: further reports change nothing.
    feed(QStringLiteral("net_iface_0021"), QStringLiteral("op_disabled"), 0);
    QCOMPARE(spy.size(), 1);
}

void TestZorAu::saveConfigPartialBoards()
{
    // Board 2 has one interface device, board 4 two, one of which goes away unanswered.
    add(QStringLiteral("net_iface"), 0x25, 2);
    add(QStringLiteral("net_iface"), 0x21, 4);
    add(QStringLiteral("net_iface"), 0x26, 4);
    QSignalSpy spy(term->m_pMessager, &TerminalMessager::signalConfigReady);
    SaveConfig* save = new SaveConfig(nullptr, term);
    save->setDeviceDb(db);
    save->requestSave();
    feed(QStringLiteral("net_iface_0225"), QStringLiteral("op_disabled"), 0);
    feed(QStringLiteral("net_iface_0421"), QStringLiteral("op_disabled"), 0);
    QCOMPARE(spy.size(), 0);
    db->removeDevice(QStringLiteral("net_iface_0426"));
    QCOMPARE(spy.size(), 1);
    QList<Action*> list = spy.at(0).at(0).value<QList<Action*>>();
    QStringList got;
    for (Action* a : list)
        got << a->device->className + QLatin1Char('/') + a->condition->btag + QLatin1Char('/') +
                   a->condition->tag;
    QCOMPARE(got, QStringList({"net_iface/2/37", "network/2/1", "net_iface/4/33", "network/4/1"}));
    qDeleteAll(list);
}

// Other values of the interfaces arriving first (the network page reads their addresses) do not
// answer the save: the list waits for op_disabled and holds what the node gave.
void TestZorAu::saveConfigWaitsForTheSavedValue()
{
    for (int t : {0x21, 0x25, 0x26})
        add(QStringLiteral("net_iface"), t, 5);
    QSignalSpy spy(term->m_pMessager, &TerminalMessager::signalConfigReady);
    SaveConfig* save = new SaveConfig(nullptr, term);
    save->setDeviceDb(db);
    save->requestSave();
    for (const char* n : {"net_iface_0521", "net_iface_0525", "net_iface_0526"})
        feedBytes(QLatin1String(n), QStringLiteral("ipv4address"), QByteArray("10.0.3.5/24"));
    QCOMPARE(spy.size(), 0);
    for (const char* n : {"net_iface_0521", "net_iface_0525", "net_iface_0526"})
        feed(QLatin1String(n), QStringLiteral("op_disabled"), 1);
    QCOMPARE(spy.size(), 1);
    QList<Action*> list = spy.at(0).at(0).value<QList<Action*>>();
    QStringList got;
    for (Action* a : list)
        got << a->param->name + QLatin1Char('=') + a->param->value;
    QCOMPARE(got, QStringList({"op_disabled=1", "op_disabled=1", "op_disabled=1", "cmd=write"}));
    qDeleteAll(list);
}

void TestZorAu::saveConfigTimeOut()
{
    // Board 3 with three interfaces of which one never answers (its read refused), board 7 all.
    for (int b : {3, 7})
        for (int t : {0x21, 0x25, 0x26})
            add(QStringLiteral("net_iface"), t, b);
    QSignalSpy spy(term->m_pMessager, &TerminalMessager::signalConfigReady);
    term->querySaveConfig(nullptr);
    QCOMPARE(spy.size(), 1); // no engine: nothing to save, answered at once
    QVERIFY(spy.takeFirst().at(0).value<QList<Action*>>().isEmpty());
    SaveConfig* save = new SaveConfig(nullptr, term);
    save->setDeviceDb(db);
    save->requestSave();
    QTimer* timer = save->findChild<QTimer*>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), SaveConfig::timeoutMs());
    for (const char* n : {"net_iface_0321", "net_iface_0326", "net_iface_0721", "net_iface_0725",
                          "net_iface_0726"})
        feed(QLatin1String(n), QStringLiteral("op_disabled"), 0);
    QCOMPARE(spy.size(), 0);
    log->lines.clear();
    QPointer<SaveConfig> guard(save);
    save->timeOut();
    QCOMPARE(spy.size(), 1);
    QList<Action*> list = spy.at(0).at(0).value<QList<Action*>>();
    QStringList got;
    for (Action* a : list)
        got << a->device->className + QLatin1Char('/') + a->condition->btag + QLatin1Char('/') +
                   a->condition->tag;
    QCOMPARE(got, QStringList({"net_iface/3/33", "net_iface/3/38", "network/3/1", "net_iface/7/33",
                               "net_iface/7/37", "net_iface/7/38", "network/7/1"}));
    qDeleteAll(list);
    QCOMPARE(log->texts('w').size(), 1);
    QVERIFY(log->texts('w').first().contains(QStringLiteral("net_iface_0325")));
    // A late answer sends nothing more; the object is gone.
    feed(QStringLiteral("net_iface_0325"), QStringLiteral("op_disabled"), 0);
    QCOMPARE(spy.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(term->findChildren<SaveConfig*>().isEmpty());
}

QTEST_MAIN(TestZorAu)
#include "tst_zorauplugin.moc"
