// The board system terminal: plug-in loading, the page against the simulator (fill, writes,
// firmware upload, saved configuration) and the firmware header check.

#include "simhost.h"

#include "iprotocol.h"
#include "protocol.h"
#include "transferbounds.h"

#include "action.h"
#include "actionbox.h"
#include "adapter.h"
#include "board_plugin.h"
#include "device.h"
#include "inputcheck.h"
#include "devicedb.h"
#include "enginebroker.h"
#include "paramcore.h"
#include "saveconfig.h"
#include "saxtemplateparser.h"
#include "terminalmessager.h"
#include "testfiles.h"
#include "usercapabilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPluginLoader>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>

#include <sys/stat.h>

using namespace board;

namespace
{

const char kBoardType[] = "SYSBOARD-MX";

// Answers the next modal box with the given button (Yes, or the default for the others).
void answerNextBox(QMessageBox::StandardButton button, QString* seenText = nullptr)
{
    QTimer::singleShot(0, [button, seenText] {
        QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (seenText)
            *seenText = box->text() + QLatin1Char('|') + box->informativeText();
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->done(0);
    });
}

QByteArray header(char version, const QByteArray& type, const QByteArray& v1, const QByteArray& v2)
{
    QByteArray h(1, version);
    h += "xx";
    h += type.leftJustified(16, ' ', true);
    h += v1.leftJustified(10, '\0', true);
    h += v2.leftJustified(7, '\0', true);
    return h + "IMAGE";
}

} // namespace

class TstBoardPlugin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsAsPlugin();
    void timeZoneMapping_data();
    void timeZoneMapping();
    void uptimeText_data();
    void uptimeText();
    void firmwareHeader_data();
    void firmwareHeader();
    void pageAgainstSimulator();
    void uploadCutByDisconnect_data();
    void uploadCutByDisconnect();
    void uploadOnRunNode_data();
    void uploadOnRunNode();
    void watchdogEndsWithTheSession();

private:
    QString writeFile(const QString& name, const QByteArray& bytes);
    void fillAndCheck();
    void settingsReachTheNode();
    void typedValuesAreChecked();
    void passwordAndCommands();
    void firmwareUpload();
    void savedConfiguration();
    void savedTextsApplyAsTheyCame();
    void detachAndReset();
    bool waitValue(const char* param, const std::function<bool(const ParamCore*)>& ok);

    QTemporaryDir dir;
    SimHost* host = nullptr;
    BoardPlugin* page = nullptr;
    UserCapabilities* caps = nullptr;
};

QString TstBoardPlugin::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

void TstBoardPlugin::initTestCase()
{
    QVERIFY(dir.isValid());
    // As the client runs: Russian locale; the plug-in installs its own catalogue.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TstBoardPlugin::loadsAsPlugin()
{
    QPluginLoader loader(QStringLiteral(VEXO_BIN_DIR "/plugins/vexo_board_plugin/libvexo_board_plugin.so"));
    QObject* object = loader.instance();
    QVERIFY2(object, qPrintable(loader.errorString()));
    ITerminal* terminal = qobject_cast<ITerminal*>(object);
    QVERIFY(terminal);
    QCOMPARE(terminal->getName(), QStringLiteral("Система"));
    QCOMPARE(terminal->getDevClassesList(), QStringList{QStringLiteral("board")});
    QCOMPARE(terminal->getNumPage(), 5);
    // The plug-in's Russian catalogue is installed with it.
    QCOMPARE(BoardPlugin::tr("Set"), QStringLiteral("Установить"));
    QCOMPARE(
        BoardPlugin::tr(
            "Are You sure want to reset config?\nConfig will be reset to default value (including "
            "IP-address).\nBoard will be reboot"),
        QStringLiteral("Вы уверены, что хотите сбросить настройки?\nНастройки будут сброшены в значение по "
                       "умолчанию (включая IP-адреса).\nПлата будет перезагружена"));
    ITerminal* clone = terminal->cloneTerminal(nullptr);
    QVERIFY(clone);
    QVERIFY(clone != terminal);
    QCOMPARE(clone->getName(), terminal->getName());
    QCOMPARE(clone->asQWidget(), dynamic_cast<QWidget*>(clone));
    delete clone;
}

void TstBoardPlugin::timeZoneMapping_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("written");
    QTest::newRow("Kaliningrad") << -1 << 0 << -1;
    QTest::newRow("Moscow") << 0 << 1 << 0;
    // No item stands for +1: nothing is shown and Set has nothing to write.
    QTest::newRow("one shows no item") << 1 << -1 << 0;
    QTest::newRow("Yekaterinburg") << 2 << 2 << 2;
    QTest::newRow("Magadan") << 8 << 8 << 8;
}

void TstBoardPlugin::timeZoneMapping()
{
    QFETCH(int, value);
    QFETCH(int, index);
    QFETCH(int, written);
    QCOMPARE(BoardPlugin::timeZoneValueToIndex(value), index);
    if (index >= 0)
        QCOMPARE(BoardPlugin::timeZoneIndexToValue(index), written);
}

void TstBoardPlugin::uptimeText_data()
{
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<QList<int>>("dhm");
    QTest::newRow("zero") << 0u << QList<int>{0, 0, 0};
    QTest::newRow("one of each") << 90061u << QList<int>{1, 1, 1};
    QTest::newRow("last second of a day") << 86399u << QList<int>{0, 23, 59};
    QTest::newRow("largest word") << 0xFFFFFFFFu << QList<int>{49710, 6, 28};
}

void TstBoardPlugin::uptimeText()
{
    QFETCH(quint32, seconds);
    QFETCH(QList<int>, dhm);
    QCOMPARE(BoardPlugin::uptimeText(seconds),
             BoardPlugin::tr("%1 d. %2 h. %3 min.").arg(dhm[0]).arg(dhm[1]).arg(dhm[2]));
}

void TstBoardPlugin::firmwareHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("boardType");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("version");
    const QString wrong = BoardPlugin::tr("WRONG FIRMWARE");
    const QString unsupported = BoardPlugin::tr("UNSUPPORTED FIRMWARE VERSION");
    QTest::newRow("same type, blanks") << header('1', kBoardType, "2012-03-05", "1.2.3") << kBoardType << 4
                                       << kBoardType << "2012-03-05 1.2.3";
    QByteArray zeros = header('1', kBoardType, "2012-03-05", "1.2.3");
    zeros.replace(3 + int(strlen(kBoardType)), 16 - int(strlen(kBoardType)),
                  QByteArray(16 - int(strlen(kBoardType)), '\0'));
    QTest::newRow("same type, zeros") << zeros << kBoardType << 4 << kBoardType << "2012-03-05 1.2.3";
    QByteArray blanksZeros = header('1', kBoardType, "2012-03-05", "1.2.3");
    blanksZeros.replace(3 + int(strlen(kBoardType)) + 2, 16 - int(strlen(kBoardType)) - 2,
                        QByteArray(16 - int(strlen(kBoardType)) - 2, '\0'));
    QTest::newRow("blanks then zeros") << blanksZeros << kBoardType << 4 << kBoardType << "2012-03-05 1.2.3";
    QTest::newRow("other type") << header('1', "OTHER", "2012-03-05", "1.2.3") << kBoardType << 3 << "OTHER"
                                << "2012-03-05 1.2.3";
    QTest::newRow("board type unread")
        << header('1', kBoardType, "2012-03-05", "1.2.3") << BoardPlugin::tr("UNDEFINED") << 3 << kBoardType
        << "2012-03-05 1.2.3";
    QTest::newRow("letter A") << QByteArray("A rest") << kBoardType << 2 << unsupported << unsupported;
    QTest::newRow("digit 0") << QByteArray("0 rest") << kBoardType << 2 << unsupported << unsupported;
    QTest::newRow("letter G") << QByteArray("G rest") << kBoardType << 1 << wrong << wrong;
    QTest::newRow("zero byte") << QByteArray(4, '\0') << kBoardType << 1 << wrong << wrong;
    QTest::newRow("empty") << QByteArray() << kBoardType << 1 << wrong << wrong;
    QTest::newRow("short header") << QByteArray("1xxSYS") << kBoardType << 3 << "SYS"
                                  << " ";
}

void TstBoardPlugin::firmwareHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, boardType);
    QFETCH(int, state);
    QFETCH(QString, type);
    QFETCH(QString, version);
    QString t;
    QString v;
    QCOMPARE(BoardPlugin::checkFirmwareHeader(writeFile(QStringLiteral("h.dat"), bytes), boardType, &t, &v),
             state);
    QCOMPARE(t, type);
    QCOMPARE(v, version);
    QCOMPARE(BoardPlugin::checkFirmwareHeader(dir.filePath(QStringLiteral("absent.dat")), boardType, &t, &v),
             -1);
    // A FIFO is not read (its opening would wait for a writer).
    const QString fifo = dir.filePath(QStringLiteral("fw.fifo"));
    if (!QFileInfo::exists(fifo))
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(BoardPlugin::checkFirmwareHeader(fifo, boardType, &t, &v), -1);
}

void TstBoardPlugin::uploadCutByDisconnect_data()
{
    QTest::addColumn<bool>("stall"); // no byte leaves for a window: the protocol resets the link
    QTest::newRow("connection lost") << false;
    QTest::newRow("stall reset") << true;
}

// A second upload's progress starts from nothing; an upload cut by a lost connection or by the
// protocol's reset of a stalled one is said, and stays said while the engine connects again and
// makes the devices anew, until the next upload starts. On the run command's node.
void TstBoardPlugin::uploadCutByDisconnect()
{
    QFETCH(bool, stall);
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost sim;
    sim.viaProxy = true;
    host = &sim;
    QVERIFY2(sim.start(SimHost::sampleClassesPath(),
                       QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt")),
             qPrintable(sim.why()));
    QVERIFY2(sim.waitForDevices({QStringLiteral("board_0000")}), qPrintable(sim.why()));
    BoardPlugin prototype;
    QScopedPointer<BoardPlugin> owned(
        static_cast<BoardPlugin*>(dynamic_cast<QWidget*>(prototype.cloneTerminal(nullptr))));
    page = owned.data();
    page->assignEngine(sim.engine);
    page->reReadDelayMs = 0;
    page->init();
    page->show();
    QVERIFY2(sim.tickUntil([&] { return page->fwTypeEdit->text() == QLatin1String(kBoardType); }),
             qPrintable(sim.why()));

    const QByteArray first = header('1', kBoardType, "2014-01-01", "2.0.0") + QByteArray(5000, 'I');
    page->firmwarePathEdit->setText(writeFile(QStringLiteral("first.dat"), first));
    page->slotLoadFirmware();
    QVERIFY2(sim.tickUntil([&] { return page->uploadProgress->value() == 100; }), qPrintable(sim.why()));

    QByteArray second = header('1', kBoardType, "2014-02-01", "2.0.1");
    second += QByteArray(8 * 1024 * 1024, 'J');
    page->firmwarePathEdit->setText(writeFile(QStringLiteral("second.dat"), second));
    QObject* plugin = sim.engine->protocol()->plugin()->asQObject();
    if (stall)
        plugin->setProperty("fileFrameWindowMs", 300);
    page->slotLoadFirmware();
    QCOMPARE(page->uploadProgress->value(), 0);
    QCOMPARE(page->statusLabel->text(), BoardPlugin::tr("Waiting, loading firmware to the board in process"));
    QVERIFY(sim.tickUntil([&] { return sim.engine->protocol()->pdu()->m_bStreaming; }));

    const QString said = QStringLiteral("Связь потеряна: загрузка прошивки прервана");
    QSignalSpy lost(sim.engine, &Engine::signalSocketDisconnected);
    if (stall) {
        // The link stops passing bytes; a window later the protocol resets and connects again.
        sim.proxy->setPaused(true);
        QVERIFY2(sim.tickUntil([&] { return !lost.isEmpty(); }, 2000), qPrintable(sim.why()));
        sim.proxy->setPaused(false);
    } else {
        sim.proxy->dropConnections();
        QVERIFY(QTest::qWaitFor([&] { return !sim.engine->isConnected(); }));
        QCOMPARE(page->statusLabel->text(), said);
        sim.engine->connectToHost();
    }
    QVERIFY(QTest::qWaitFor([&] { return sim.engine->isConnected(); }));
    // Connected again: the board is found anew and the page fills again, the word stays.
    QVERIFY2(
        sim.tickUntil([&] { return page->adapter && page->fwTypeEdit->text() == QLatin1String(kBoardType); },
                      2000),
        qPrintable(sim.why()));
    QVERIFY(page->isEnabled());
    QVERIFY(page->statusLabel->isVisibleTo(page));
    QCOMPARE(page->statusLabel->text(), said);
    plugin->setProperty("fileFrameWindowMs", transfer::kTransferWindowMs);

    // Only a new upload takes the word away.
    page->firmwarePathEdit->setText(writeFile(QStringLiteral("third.dat"), first));
    page->slotLoadFirmware();
    QCOMPARE(page->statusLabel->text(), BoardPlugin::tr("Waiting, loading firmware to the board in process"));
    QVERIFY2(sim.tickUntil([&] { return page->uploadProgress->value() == 100; }), qPrintable(sim.why()));
    page = nullptr;
    host = nullptr;
}

void TstBoardPlugin::uploadOnRunNode_data()
{
    QTest::addColumn<bool>("stops");
    QTest::newRow("node takes it slowly") << false;
    QTest::newRow("node stops taking it 1.1 MB in, still talks") << true;
}

// A 3 MiB firmware upload from the system page of the run node, over the client's own socket:
// the kernel's buffers hold most of it at once. A node that takes it slowly gets it whole and the
// page shows it done with the node's notice; one that stops taking bytes 1.1 MB in ends the
// upload with one line naming the file and a new connection, and the page says the upload was
// interrupted.
void TstBoardPlugin::uploadOnRunNode()
{
    QFETCH(bool, stops);
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost sim(30000);
    sim.viaProxy = true;
    host = &sim;
    auto done = qScopeGuard([&] {
        page = nullptr;
        host = nullptr;
    });
    QVERIFY2(sim.start(SimHost::sampleClassesPath() + QStringLiteral("/native"),
                       QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt"),
                       {QStringLiteral("--keepalive"), QStringLiteral("500")}),
             qPrintable(sim.why()));
    QVERIFY2(sim.waitForDevices({QStringLiteral("board_0000")}, 4000), qPrintable(sim.why()));
    BoardPlugin prototype;
    QScopedPointer<BoardPlugin> owned(
        static_cast<BoardPlugin*>(dynamic_cast<QWidget*>(prototype.cloneTerminal(nullptr))));
    page = owned.data();
    page->assignEngine(sim.engine);
    page->reReadDelayMs = 0;
    page->init();
    page->show();
    QVERIFY2(sim.tickUntil([&] { return page->fwTypeEdit->text() == QLatin1String(kBoardType); }, 4000),
             qPrintable(sim.why()));
    QByteArray image = header('1', kBoardType, "2014-02-01", "2.0.1");
    image += QByteArray(3 * 1024 * 1024, 'K');
    page->firmwarePathEdit->setText(writeFile(QStringLiteral("run-node.dat"), image));
    sim.proxy->setRate(ThrottleProxy::ToNode, stops ? 1024 * 1024 : 400 * 1024);
    sim.log.lines.clear();
    const qint64 before = sim.proxy->forwarded(ThrottleProxy::ToNode);
    QSignalSpy connected(sim.engine, &Engine::signalSocketConnected);
    QSignalSpy disconnected(sim.engine, &Engine::signalSocketDisconnected);
    QString saidAtLoss;
    connect(sim.engine, &Engine::signalSocketDisconnected, this, [&] { saidAtLoss = page->statusLabel->text(); });
    page->slotLoadFirmware();
    if (!stops) {
        QVERIFY2(sim.tickUntil([&] { return page->uploadProgress->value() == 100; }, 6000), qPrintable(sim.why()));
        QCOMPARE(disconnected.count(), 0);
        QVERIFY2(sim.log.texts('e').isEmpty() && sim.log.texts('w').isEmpty(), qPrintable(sim.log.all()));
        return;
    }
    QVERIFY2(sim.tickUntil([&] { return sim.proxy->forwarded(ThrottleProxy::ToNode) - before >= 1100 * 1024; }, 4000),
             qPrintable(sim.why()));
    sim.proxy->setNodeReading(false);
    QVERIFY2(sim.tickUntil([&] { return connected.count() == 1; }, 6000), qPrintable(sim.why()));
    sim.tickUntil([] { return false; }, 40);
    QCOMPARE(saidAtLoss, BoardPlugin::tr("The connection was lost: the firmware upload was interrupted"));
    const QStringList lines = sim.log.texts('e') + sim.log.texts('w');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QLatin1String("run-node.dat")) &&
                 lines.first().contains(QLatin1String("the connection is reset")),
             qPrintable(lines.first()));
    QVERIFY(page->uploadProgress->value() < 100);
}

void TstBoardPlugin::watchdogEndsWithTheSession()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost sim;
    QVERIFY2(sim.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("board@0-0")),
             qPrintable(sim.why()));
    QVERIFY2(sim.waitForDevices({QStringLiteral("board_0000")}), qPrintable(sim.why()));
    BoardPlugin prototype;
    QScopedPointer<BoardPlugin> owned(
        static_cast<BoardPlugin*>(dynamic_cast<QWidget*>(prototype.cloneTerminal(nullptr))));
    BoardPlugin* p = owned.data();
    p->assignEngine(sim.engine);
    p->init();
    QVERIFY2(sim.tickUntil([&] { return p->fwTypeEdit->text() == QLatin1String(kBoardType); }),
             qPrintable(sim.why()));

    // An upload as a file, and the connection ends before the board says anything of it.
    p->firmwarePathEdit->setText(
        writeFile(QStringLiteral("cut.dat"), header('1', kBoardType, "2014-03-01", "2.0.2") + "IMAGE"));
    p->slotLoadFirmware();
    QCOMPARE(p->uptimeWatchdog, 0);
    QVERIFY(!p->updateAnswered);
    sim.engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !sim.engine->isConnected(); }));

    // The next session's uptime answers are not the upload's: the page stays usable.
    sim.engine->connectToHost();
    QVERIFY(QTest::qWaitFor([&] { return sim.engine->isConnected(); }));
    QVERIFY2(sim.tickUntil([&] { return p->adapter && p->fwTypeEdit->text() == QLatin1String(kBoardType); }),
             qPrintable(sim.why()));
    const ParamCore* up = sim.engine->deviceDb()->getParamCore(p->adapter, p->agentIndex[BoardPlugin::P_UPTIME]);
    QVERIFY(up);
    for (int i = 0; i < 6; ++i)
        p->slotParamHasRead(p->agentIndex[BoardPlugin::P_UPTIME], 0, 0, up);
    QVERIFY(p->isEnabled());
    QCOMPARE(p->uptimeWatchdog, -1);
}

bool TstBoardPlugin::waitValue(const char* param, const std::function<bool(const ParamCore*)>& ok)
{
    DeviceDb* db = host->engine->deviceDb();
    return host->tickUntil([&] {
        const ParamCore* p = db->getParamCore(QStringLiteral("board_0000"), QString::fromLatin1(param));
        if (p && p->readValid && ok(p))
            return true;
        if (!db->findDevice(QStringLiteral("board_0000"))->m_pWriteItems)
            db->readQuery(QStringLiteral("board_0000"), QString::fromLatin1(param), 1, true);
        return false;
    });
}

void TstBoardPlugin::pageAgainstSimulator()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost sim;
    host = &sim;
    QVERIFY2(sim.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("board@0-0"),
                       {QStringLiteral("--verbose")}),
             qPrintable(sim.why()));
    QVERIFY2(sim.waitForDevices({QStringLiteral("board_0000")}), qPrintable(sim.why()));
    UserCapabilities capabilities;
    caps = &capabilities;
    BoardPlugin prototype;
    page = static_cast<BoardPlugin*>(dynamic_cast<QWidget*>(prototype.cloneTerminal(nullptr)));
    QVERIFY(page);
    page->assignEngine(sim.engine);
    page->assignUserCapabilitiesList(&capabilities);
    page->m_iTerminalIndex = 4;
    page->reReadDelayMs = 0;
    page->init();
    page->show();

    fillAndCheck();
    settingsReachTheNode();
    typedValuesAreChecked();
    passwordAndCommands();
    firmwareUpload();
    savedConfiguration();
    savedTextsApplyAsTheyCame();
    detachAndReset();

    delete page;
    page = nullptr;
    host = nullptr;
}

void TstBoardPlugin::fillAndCheck()
{
    QVERIFY(page->adapter);
    QCOMPARE(page->toolBox->count(), 2);
    QVERIFY2(host->tickUntil([&] {
        return page->fwTypeEdit->text() == QLatin1String(kBoardType) &&
               page->trapEdit->text() == QLatin1String("192.168.0.10:162") &&
               page->dateTimeEdit->dateTime().toSecsSinceEpoch() == 1330957200;
    }),
             qPrintable(host->why()));
    QCOMPARE(page->fwVersionEdit->text(), QStringLiteral("2012-03-05 1.2.3"));
    QCOMPARE(page->fwBuildEdit->text(), QStringLiteral("2012-03-05 14:20"));
    QCOMPARE(page->mac0Edit->text(), QStringLiteral("00:1A:7E:00:10:01"));
    QCOMPARE(page->mac1Edit->text(), QStringLiteral("00:1A:7E:00:10:02"));
    QCOMPARE(page->uptimeEdit->text(), BoardPlugin::uptimeText(90061));
    QCOMPARE(page->timeZoneCombo->currentIndex(), 1);
    QCOMPARE(page->ntpEdit->text(), QStringLiteral("192.168.0.1"));
    QVERIFY(page->timeZoneKnown);

    // The user "--Undefined--" may change nothing: every writing button is off, the fields stay editable.
    QVERIFY(!page->loadFirmwareGroup->isEnabled());
    QVERIFY(!page->ntpButton->isEnabled());
    QVERIFY(!page->rebootButton->isEnabled());
    QVERIFY(!page->passwdGroup->isEnabled());
    QVERIFY(page->ntpEdit->isEnabled());
    caps->setCurrentUser(UserCapabilities::administratorKey());
    emit caps->signalChangeCurrentUser();
    QVERIFY(page->loadFirmwareGroup->isEnabled());
    QVERIFY(page->trapButton->isEnabled());
    QVERIFY(page->resetButton->isEnabled());

    // A time zone outside the list, or the +1 the list has no item for, leaves no item chosen; Set
    // then writes nothing.
    const ParamCore* tz =
        host->engine->deviceDb()->getParamCore(page->adapter, page->agentIndex[BoardPlugin::P_TIMEZONE]);
    for (const quint32 value : {12u, 1u}) {
        ParamCore odd(*tz);
        odd.readValue = value;
        page->slotParamHasRead(page->agentIndex[BoardPlugin::P_TIMEZONE], 0, 0, &odd);
        QCOMPARE(page->timeZoneCombo->currentIndex(), -1);
        QVERIFY(page->timeZoneCombo->currentText().isEmpty());
        page->timeZoneButton->click();
        QVERIFY(!host->engine->deviceDb()->findDevice(QStringLiteral("board_0000"))->m_pWriteItems);
    }
}

void TstBoardPlugin::settingsReachTheNode()
{
    page->trapEdit->setText(QStringLiteral("10.1.1.1:162,10.1.1.2:162"));
    page->trapButton->click();
    QVERIFY2(
        waitValue("snmptrapservers",
                  [](const ParamCore* p) { return p->readBytes.startsWith("10.1.1.1:162,10.1.1.2:162"); }),
        qPrintable(host->why()));
    page->ntpEdit->setText(QStringLiteral("10.0.0.5"));
    page->ntpButton->click();
    QVERIFY(waitValue("ntpserver", [](const ParamCore* p) { return p->readBytes.startsWith("10.0.0.5"); }));
    // Kaliningrad is written as the word FFFFFFFF.
    page->timeZoneCombo->setCurrentIndex(0);
    page->timeZoneButton->click();
    QVERIFY(waitValue("timezone", [](const ParamCore* p) { return p->readValue == 0xFFFFFFFFu; }));
    // The re-read after the write brings the value back to the page.
    QVERIFY(host->tickUntil([&] { return page->timeZoneCombo->currentIndex() == 0; }));
    page->mac1Edit->setText(QStringLiteral("00:1A:7E:00:20:02"));
    page->mac1Button->click();
    QVERIFY(
        waitValue("mac1", [](const ParamCore* p) { return p->readBytes.startsWith("00:1A:7E:00:20:02"); }));
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1400000000);
    page->dateTimeEdit->setDateTime(when);
    page->dateTimeButton->click();
    QVERIFY(waitValue("datetime", [](const ParamCore* p) { return p->readValue == 1400000000u; }));
    // The NTP field takes dotted quads only.
    QLineEdit probe;
    probe.setValidator(page->ntpEdit->validator());
    int pos = 0;
    QString text = QStringLiteral("ntp.example.org");
    QCOMPARE(probe.validator()->validate(text, pos), QValidator::Invalid);
    text = QStringLiteral("10.0.0.256");
    QVERIFY(probe.validator()->validate(text, pos) != QValidator::Acceptable);
    text = QStringLiteral("01.2.3.4");
    QCOMPARE(probe.validator()->validate(text, pos), QValidator::Acceptable);
}

// Every field that writes: bad input gets the field's rule and reaches no node; good input arrives.
void TstBoardPlugin::typedValuesAreChecked()
{
    Device* device = host->engine->deviceDb()->findDevice(QStringLiteral("board_0000"));
    const QString ntp = kit::InputCheck::ipv4Rule(BoardPlugin::tr("Ntp Server"));
    const QString trap = kit::InputCheck::addressPortListRule(BoardPlugin::tr("Snmp Trap Servers"));
    const QString mac = kit::InputCheck::macRule(BoardPlugin::tr("Mac-address"));
    QCOMPARE(ntp, QStringLiteral("NTP-сервер: введите IPv4-адрес — четыре числа от 0 до 255 через точку."));
    struct Case
    {
        const char* name;
        QLineEdit* edit;
        QPushButton* button;
        QString typed;
        QString rule; // empty: accepted and written
        const char* param;
    };
    const QList<Case> cases{
        {"ntp half typed", page->ntpEdit, page->ntpButton, "10.0.", ntp, "ntpserver"},
        {"ntp three octets", page->ntpEdit, page->ntpButton, "10.0.0", ntp, "ntpserver"},
        {"ntp empty", page->ntpEdit, page->ntpButton, "", ntp, "ntpserver"},
        {"ntp good", page->ntpEdit, page->ntpButton, "10.0.0.5", QString(), "ntpserver"},
        {"trap words", page->trapEdit, page->trapButton, "my trap host", trap, "snmptrapservers"},
        {"trap octet 300", page->trapEdit, page->trapButton, "10.1.1.300:162", trap, "snmptrapservers"},
        {"trap port 0", page->trapEdit, page->trapButton, "10.1.1.1:0", trap, "snmptrapservers"},
        {"trap port 70000", page->trapEdit, page->trapButton, "10.1.1.1:162,10.1.1.2:70000", trap,
         "snmptrapservers"},
        {"trap empty item", page->trapEdit, page->trapButton, "10.1.1.1,,10.1.1.2", trap, "snmptrapservers"},
        {"trap good", page->trapEdit, page->trapButton, "10.2.2.2:162, 10.2.2.3", QString(), "snmptrapservers"},
        {"mac half typed", page->mac0Edit, page->mac0Button, "001A7E", mac, "mac0"},
        {"mac good", page->mac0Edit, page->mac0Button, "001A7E003003", QString(), "mac0"},
    };
    host->takeWrites();
    for (const Case& c : cases) {
        c.edit->setFocus();
        c.edit->selectAll();
        QTest::keyClick(c.edit, Qt::Key_Delete);
        c.edit->setCursorPosition(0);
        QTest::keyClicks(c.edit, c.typed);
        QString seen;
        answerNextBox(QMessageBox::Ok, &seen);
        QTest::mouseClick(c.button, Qt::LeftButton);
        const QString written = QStringLiteral("board_0000.") + QLatin1String(c.param);
        if (c.rule.isEmpty()) {
            QVERIFY2(seen.isEmpty(), c.name);
            QVERIFY2(host->tickUntil([&] { return !device->m_pWriteItems; }), c.name);
            QVERIFY2(host->tickUntil([&] { return host->takeWrites().contains(written); }), c.name);
        } else {
            QVERIFY2(seen == c.rule + QLatin1Char('|'), qPrintable(QLatin1String(c.name) + ": " + seen));
            QVERIFY2(!device->m_pWriteItems, c.name);
            for (int i = 0; i < 5; ++i)
                host->engine->tick();
            QVERIFY2(!host->takeWrites().contains(written), c.name);
        }
    }
    QVERIFY(waitValue("ntpserver", [](const ParamCore* p) { return p->readBytes.startsWith("10.0.0.5"); }));
    QVERIFY(waitValue("mac0", [](const ParamCore* p) { return p->readBytes.startsWith("00:1A:7E:00:30:03"); }));
}

void TstBoardPlugin::passwordAndCommands()
{
    Device* device = host->engine->deviceDb()->findDevice(QStringLiteral("board_0000"));
    QVERIFY(!device->m_pWriteItems);
    QString seen;
    // Both fields empty: refused, nothing written.
    page->passwdEdit->clear();
    page->passwdRepeatEdit->clear();
    answerNextBox(QMessageBox::Ok, &seen);
    page->passwdButton->click();
    QCOMPARE(seen, BoardPlugin::tr("The password may not be empty.") + QLatin1Char('|') +
                       BoardPlugin::tr("Please, try again."));
    QVERIFY(!device->m_pWriteItems);
    page->passwdEdit->setText(QStringLiteral("s3cret-one"));
    page->passwdRepeatEdit->setText(QStringLiteral("s3cret-two"));
    answerNextBox(QMessageBox::Ok, &seen);
    page->passwdButton->click();
    QCOMPARE(seen, BoardPlugin::tr("Entered passwords do not match!") + QLatin1Char('|') +
                       BoardPlugin::tr("Please, try again."));
    QVERIFY(!device->m_pWriteItems);
    page->passwdRepeatEdit->setText(QStringLiteral("s3cret-one"));
    answerNextBox(QMessageBox::Ok, &seen);
    page->passwdButton->click();
    QCOMPARE(seen, BoardPlugin::tr("Password changed successfully.") + QLatin1Char('|') +
                       BoardPlugin::tr("Please, be careful!"));
    QVERIFY(device->m_pWriteItems);
    QVERIFY(host->tickUntil([&] { return !device->m_pWriteItems; }));
    QCOMPARE(page->passwdEdit->echoMode(), QLineEdit::Password);
    QVERIFY(!host->why().contains(QStringLiteral("s3cret")));
    // A refused write is not reported as a changed password.
    host->engine->deviceDb()->readQuery(QStringLiteral("board_0000"), QStringLiteral("uptime"), 1, true);
    host->engine->deviceDb()->blockByLastReadQuery(99, 60);
    answerNextBox(QMessageBox::Ok, &seen);
    page->passwdButton->click();
    QCOMPARE(seen, BoardPlugin::tr("Error") + QLatin1Char('|') + BoardPlugin::tr("Please, try again."));
    host->engine->deviceDb()->resetScheduleBlock(99);
    QCOMPARE(host->engine->deviceDb()->getSchedulerMode(), int(DeviceDb::SchedulerEnabled));

    // Reboot: No writes nothing, Yes writes 1.
    answerNextBox(QMessageBox::No);
    page->rebootButton->click();
    QVERIFY(!device->m_pWriteItems);
    answerNextBox(QMessageBox::Yes);
    page->rebootButton->click();
    QVERIFY(device->m_pWriteItems);
    QVERIFY(waitValue("reboot", [](const ParamCore* p) { return p->readValue == 1; }));
    answerNextBox(QMessageBox::Yes);
    page->resetButton->click();
    QVERIFY(waitValue("resetconfigs", [](const ParamCore* p) { return p->readValue == 1; }));
}

void TstBoardPlugin::firmwareUpload()
{
    Device* device = host->engine->deviceDb()->findDevice(QStringLiteral("board_0000"));
    // Not a firmware file: refused with a message, nothing written.
    page->firmwarePathEdit->setText(writeFile(QStringLiteral("notes.dat"), "G: not firmware"));
    QVERIFY(page->updateButton->isEnabled());
    QCOMPARE(page->firmwareCheckState, 0);
    QString seen;
    answerNextBox(QMessageBox::Ok, &seen);
    page->updateButton->click();
    QCOMPARE(seen, BoardPlugin::tr("This type of firmware is wrong\nOr selected file is not firmware") +
                       QLatin1Char('|'));
    QCOMPARE(page->firmwareCheckState, 1);
    QVERIFY(!device->m_pWriteItems);
    // A missing file, and a FIFO or a folder in the file's place, which are there but are no file:
    // each said as what it is, in a box wide enough for its whole title beside the title bar's
    // icon and buttons.
    struct Box {
        QString title, text;
        int width = 0, needed = 0;
    };
    const auto boxOfUpdate = [&] {
        Box seenBox;
        QTimer::singleShot(0, [&seenBox] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seenBox = {box->windowTitle(), box->text(), box->width(),
                       box->fontMetrics().horizontalAdvance(box->windowTitle()) + 120};
            box->button(QMessageBox::Ok)->click();
        });
        page->updateButton->click();
        return seenBox;
    };
    page->firmwarePathEdit->setText(dir.filePath(QStringLiteral("gone.dat")));
    Box missing = boxOfUpdate();
    QCOMPARE(missing.title, QStringLiteral("Файл не найден"));
    QCOMPARE(missing.text, QStringLiteral("Файл не существует"));
    QVERIFY2(missing.width >= missing.needed, qPrintable(QStringLiteral("%1 < %2").arg(missing.width).arg(missing.needed)));
    for (const char* kind : {"fifo", "folder"}) {
        const QString path = dir.filePath(QStringLiteral("in-the-way-%1.dat").arg(QLatin1String(kind)));
        QVERIFY(testfiles::placeInTheWay(QLatin1String(kind), path));
        page->firmwarePathEdit->setText(path);
        const Box box = boxOfUpdate();
        QCOMPARE(box.title, QStringLiteral("Неверный файл"));
        QCOMPARE(box.text, QStringLiteral("«%1» — не обычный файл").arg(path));
        QVERIFY2(box.width >= box.needed, qPrintable(QStringLiteral("%1 < %2").arg(box.width).arg(box.needed)));
        QVERIFY(!device->m_pWriteItems);
        QVERIFY(testfiles::stillInTheWay(QLatin1String(kind), path));
    }
    // Another type: No stops.
    page->firmwarePathEdit->setText(
        writeFile(QStringLiteral("other.dat"), header('1', "OTHER", "2013", "9")));
    answerNextBox(QMessageBox::No);
    page->updateButton->click();
    QCOMPARE(page->firmwareCheckState, 3);
    QVERIFY(!device->m_pWriteItems);

    QByteArray image = header('1', kBoardType, "2014-01-01", "2.0.0");
    image += QByteArray(4999, 'I'); // an even size: half of it is exactly 50 %
    const QString fw = writeFile(QStringLiteral("sysboard.dat"), image);
    // A write the kernel refuses is reported; the page stays usable and no watchdog runs.
    DeviceDb* db = host->engine->deviceDb();
    db->readQuery(QStringLiteral("board_0000"), QStringLiteral("uptime"), 1, true);
    db->blockByLastReadQuery(99, 60);
    page->firmwarePathEdit->setText(fw);
    answerNextBox(QMessageBox::Ok, &seen);
    page->updateButton->click();
    QCOMPARE(seen, BoardPlugin::tr("The firmware could not be sent to the board") + QLatin1Char('|'));
    QVERIFY(page->updateButton->isEnabled());
    QVERIFY(page->isEnabled());
    QVERIFY(!page->statusLabel->isVisibleTo(page));
    QCOMPARE(page->uptimeWatchdog, -1);
    db->resetScheduleBlock(99);

    // The board's own type goes without a question and reaches the node as a file. An answer
    // of an earlier upload does not count for this one.
    page->updateAnswered = true;
    page->updateButton->click();
    QVERIFY(!page->updateAnswered);
    QCOMPARE(page->firmwareCheckState, 4);
    QCOMPARE(page->fileTypeEdit->text(), QLatin1String(kBoardType));
    QCOMPARE(page->fileVersionEdit->text(), QStringLiteral("2014-01-01 2.0.0"));
    QVERIFY(!page->updateButton->isEnabled());
    QVERIFY(page->statusLabel->isVisibleTo(page));
    QCOMPARE(page->uptimeWatchdog, 0);
    QVERIFY2(host->tickUntil([&] { return page->uploadProgress->value() == 100; }), qPrintable(host->why()));
    QVERIFY(page->uploadProgress->isVisibleTo(page));
    QVERIFY2(
        waitValue("firmware", [](const ParamCore* p) { return p->readBytes.startsWith("sysboard.dat"); }),
        qPrintable(host->why()));
    // The bytes the node keeps are the file's: read back, they arrive as the same file.
    QFile back(QDir(share::filesPath).filePath(QStringLiteral("sysboard.dat")));
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), image);

    // Progress for another name changes nothing; half the size shows 50.
    page->slotNotifyFileTransfer(QStringLiteral("other.dat"), 1);
    QCOMPARE(page->uploadProgress->value(), 100);
    page->slotNotifyFileTransfer(QStringLiteral("sysboard.dat"), image.size() / 2);
    QCOMPARE(page->uploadProgress->value(), 50);

    // The simulator answered the update-state read, with no stage text: the page stays usable.
    QVERIFY(page->updateAnswered);
    QVERIFY(page->isEnabled());
    // No update-state answer: the sixth uptime answer locks the page.
    page->updateAnswered = false;
    const ParamCore* up =
        host->engine->deviceDb()->getParamCore(page->adapter, page->agentIndex[BoardPlugin::P_UPTIME]);
    page->uptimeWatchdog = 0;
    for (int i = 0; i < 5; ++i)
        page->slotParamHasRead(page->agentIndex[BoardPlugin::P_UPTIME], 0, 0, up);
    QVERIFY(page->isEnabled());
    page->slotParamHasRead(page->agentIndex[BoardPlugin::P_UPTIME], 0, 0, up);
    QVERIFY(!page->isEnabled());
    QCOMPARE(page->uptimeWatchdog, -1);
    page->setEnabled(true);
    // A stage text of the update shows and locks the page.
    ParamCore stage(*host->engine->deviceDb()->getParamCore(page->adapter,
                                                            page->agentIndex[BoardPlugin::P_FWUPDATESTATE]));
    stage.readBytes = "updating kernel";
    page->slotParamHasRead(page->agentIndex[BoardPlugin::P_FWUPDATESTATE], 0, 0, &stage);
    QCOMPARE(page->statusLabel->text(), QStringLiteral("updating kernel"));
    QVERIFY(!page->isEnabled());
    QVERIFY(page->updateAnswered);
}

void TstBoardPlugin::savedConfiguration()
{
    DeviceDb* db = host->engine->deviceDb();
    db->writeQuery(QStringLiteral("board_0000"), QStringLiteral("snmptrapservers"), QByteArray(), QString(),
                   true);
    QVERIFY(waitValue("snmptrapservers", [](const ParamCore* p) {
        return p->readBytes.isEmpty() || p->readBytes.at(0) == '\0';
    }));
    QSignalSpy ready(page->m_pMessager, &TerminalMessager::signalConfigReady);
    page->querySaveConfig(host->engine);
    QVERIFY2(host->tickUntil([&] { return ready.size() >= 1; }), qPrintable(host->why()));
    // Later answers of the same parameters do not send the list again.
    db->readQuery(QStringLiteral("board_0000"), QStringLiteral("ntpserver"), 1, true);
    host->tickUntil([&] { return false; }, 20);
    QCOMPARE(ready.size(), 1);
    const QList<Action*> list = ready.first().first().value<QList<Action*>>();
    QCOMPARE(list.size(), 3);
    const QStringList names = {QStringLiteral("ntpserver"), QStringLiteral("snmptrapservers"),
                               QStringLiteral("timezone")};
    // The time zone of -1 is saved with its sign.
    const QStringList values = {QStringLiteral("10.0.0.5"), QString(), QStringLiteral("-1")};
    const QList<Vexo::ParamType> types = {Vexo::ASCIIZ, Vexo::ASCIIZ, Vexo::INT};
    for (int i = 0; i < 3; ++i) {
        const Action* a = list.at(i);
        QCOMPARE(a->device->className, QStringLiteral("board"));
        QCOMPARE(a->param->name, names.at(i));
        QCOMPARE(a->param->value, values.at(i));
        QCOMPARE(a->param->type, types.at(i));
        QCOMPARE(a->param->execute, int(ParamHelper::Plain));
        QCOMPARE(a->condition->type, int(ConditionHelper::DeviceTag));
        QCOMPARE(a->condition->btag, QStringLiteral("0"));
        QCOMPARE(a->condition->tag, QStringLiteral("0"));
    }
    qDeleteAll(list);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(page->findChildren<SaveConfig*>().isEmpty());

    // Only the NTP server answers: when the time is up the list holds what came, one log line
    // names the rest, and the object goes.
    db->readQuery(QStringLiteral("board_0000"), QStringLiteral("ntpserver"), 1, true);
    db->blockByLastReadQuery(99, 60);
    ready.clear();
    page->querySaveConfig(host->engine);
    SaveConfig* save = page->findChild<SaveConfig*>();
    QVERIFY(save);
    QCOMPARE(save->findChild<QTimer*>()->interval(), SaveConfig::timeoutMs());
    QVERIFY2(host->tickUntil([&] { return save->readyMask & SaveConfig::NTPSERVER; }), qPrintable(host->why()));
    QCOMPARE(ready.size(), 0);
    db->resetScheduleBlock(99);
    host->log.lines.clear();
    save->timeOut();
    QCOMPARE(ready.size(), 1);
    const QList<Action*> partial = ready.first().first().value<QList<Action*>>();
    QCOMPARE(partial.size(), 1);
    QCOMPARE(partial.first()->param->name, QStringLiteral("ntpserver"));
    qDeleteAll(partial);
    const QStringList warnings = host->log.texts('w');
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("snmptrapservers, timezone")), qPrintable(warnings.first()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(page->findChildren<SaveConfig*>().isEmpty());
}

// The node's Cyrillic texts show as typed on the page, are saved as the same characters with the
// time zone's sign, and a template made of them brings the same CP1251 bytes back to the node.
void TstBoardPlugin::savedTextsApplyAsTheyCame()
{
    DeviceDb* db = host->engine->deviceDb();
    const QByteArray tree("\xa8\xeb\xea\xe0-\xf1\xe5\xf0\xe2\xe5\xf0"); // "Ёлка-сервер"
    QVERIFY(db->writeQuery(QStringLiteral("board_0000"), QStringLiteral("ntpserver"), tree, QString(), true));
    QVERIFY(db->writeQuery(QStringLiteral("board_0000"), QStringLiteral("timezone"),
                           ParamCore::fromIntValueTypecast(-3), true));
    QVERIFY(waitValue("ntpserver", [&](const ParamCore* p) { return p->readBytes.startsWith(tree); }));
    QVERIFY(waitValue("timezone", [](const ParamCore* p) { return p->readValue == quint32(-3); }));
    QVERIFY(host->tickUntil([&] { return page->ntpEdit->text() == QStringLiteral("Ёлка-сервер"); }));

    QSignalSpy ready(page->m_pMessager, &TerminalMessager::signalConfigReady);
    page->querySaveConfig(host->engine);
    QVERIFY2(host->tickUntil([&] { return ready.size() >= 1; }), qPrintable(host->why()));
    QList<Action*> saved = ready.first().first().value<QList<Action*>>();
    QCOMPARE(saved.size(), 3);
    QCOMPARE(saved.at(0)->param->value, QStringLiteral("Ёлка-сервер"));
    QCOMPARE(saved.at(2)->param->value, QStringLiteral("-3"));
    const QString file = dir.filePath(QStringLiteral("board-saved.xml"));
    QVERIFY(ActionBox::createTemplate(file, saved));
    qDeleteAll(saved);

    // The node forgets, then the template is applied.
    QVERIFY(db->writeQuery(QStringLiteral("board_0000"), QStringLiteral("ntpserver"), QByteArray("x"), QString(),
                           true));
    QVERIFY(db->writeQuery(QStringLiteral("board_0000"), QStringLiteral("timezone"), quint32(0), true));
    QVERIFY(waitValue("ntpserver", [](const ParamCore* p) { return p->readBytes.startsWith("x"); }));
    QList<Action*> applied;
    SaxTemplateParser parser;
    QVERIFY(parser.readFile(file, applied));
    QCOMPARE(applied.size(), 3);
    for (const Action* a : applied)
        QVERIFY(ActionBox::writeParam(db, QStringLiteral("board_0000"), a));
    qDeleteAll(applied);
    QVERIFY(waitValue("ntpserver", [&](const ParamCore* p) { return p->readBytes.startsWith(tree); }));
    QVERIFY(waitValue("timezone", [](const ParamCore* p) { return p->readValue == quint32(-3); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstBoardPlugin::detachAndReset()
{
    QVERIFY(page->adapter);
    // The device goes and comes back on the same connection: the page stays detached until the
    // next connection.
    page->slotAboutToDeviceDelete(QStringLiteral("board_0000"));
    QVERIFY(!page->adapter);
    QVERIFY(page->broker->m_mapAdapters.isEmpty());
    page->slotDeviceAppended(QStringLiteral("board"), 0, 0);
    QVERIFY(!page->adapter);
    page->slotSocketConnected(0);
    QVERIFY(page->adapter);
    // Attaching again keeps one adapter.
    page->slotDeviceAppended(QStringLiteral("board"), 0, 0);
    QCOMPARE(page->broker->m_mapAdapters.size(), 1);
    QCOMPARE(page->broker->findChildren<Adapter*>(Qt::FindDirectChildrenOnly).size(), 1);
    host->engine->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !host->engine->isConnected(); }));
    QVERIFY(!page->adapter);
    QVERIFY(page->broker->m_mapAdapters.isEmpty());
    QVERIFY(page->isEnabled());
    QCOMPARE(page->fwTypeEdit->text(), BoardPlugin::tr("UNDEFINED"));
    QCOMPARE(page->mac0Edit->text(), QStringLiteral("00:1A:7E:::")); // the masked prefix
    QVERIFY(page->ntpEdit->text().isEmpty());
    QVERIFY(!page->statusLabel->isVisibleTo(page));
    QVERIFY(page->updateButton->isEnabled());
    // Detached, every button is inert.
    page->rebootButton->click();
    page->ntpButton->click();
    // Without the board (or without an engine) the save answers at once with an empty list.
    host->engine->deviceDb()->removeDevice(QStringLiteral("board_0000"));
    QVERIFY(!host->engine->deviceDb()->findDevice(QStringLiteral("board_0000")));
    QSignalSpy ready(page->m_pMessager, &TerminalMessager::signalConfigReady);
    page->querySaveConfig(host->engine);
    page->querySaveConfig(nullptr);
    QCOMPARE(ready.size(), 2);
    for (const QList<QVariant>& answer : ready)
        QVERIFY(answer.first().value<QList<Action*>>().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(page->findChildren<SaveConfig*>().isEmpty());
}

QTEST_MAIN(TstBoardPlugin)
#include "tst_boardplugin.moc"
