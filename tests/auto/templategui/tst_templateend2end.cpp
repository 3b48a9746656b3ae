// A template written by the creator and applied by the manager reaches the node: the real native
// plug-in from the protocols folder against the node simulator on loopback. Ticks are driven by
// hand; waits are only for the socket.

#include "recordingprompt.h"

#include "classdb.h"
#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "nodeattr.h"
#include "param.h"
#include "paramcore.h"
#include "protocolmanager.h"
#include "saxtemplateparser.h"
#include "share.h"
#include "templatecreator.h"
#include "templatemanager.h"
#include "actionbox.h"

#include "russiantexts.h"
#include "simhost.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QHeaderView>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>

namespace
{
const QString kClasses = QStringLiteral(FIXTURE_DIR "/../native/classes");
// Two devices of the template's class and one of another class.
const QString kDevices = QStringLiteral("PCM30@1-3;PCM30@1-4;LINK@2-0");
const int kWaitMs = 10000;
const QString kOk = QStringLiteral(":/images/images/ok.png");
const QString kFalse = QStringLiteral(":/images/images/false.png");
// A profile that writes VOLT of both PCM30 devices.
const char kProfile[] = "<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<!DOCTYPE PROFILE>\n<profile>\n"
                        "    <action>\n        <device class=\"PCM30\"/>\n"
                        "        <condition type=\"device_tag\" btag=\"3-4\" tag=\"1\"/>\n"
                        "        <param name=\"VOLT\" type=\"UINT\" value=\"77\"/>\n    </action>\n</profile>\n";
} // namespace

class TstTemplateEnd2End : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void appliedTemplateIsOnTheNode();
    void profileOnAStoppedNode_data();
    void profileOnAStoppedNode();
    void profileUploadOverASlowLink();
    void templateOnAStoppedNode();

private:
    bool connectSim();
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 400)
    {
        return host->tickUntil(done, maxTicks);
    }

    SimHost* host = nullptr;
    RecordingLog* log = nullptr;
    QTemporaryDir dir;
    QString oldCwd;
    RecordingPrompt prompt;
    HostTypeDb* hostTypes = nullptr;
    Engine* engine = nullptr;
};

void TstTemplateEnd2End::initTestCase()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    host = new SimHost(kWaitMs);
    log = &host->log;
    share::xmlClassesPath = kClasses;
    share::classDb = new ClassDb;
    QVERIFY(dir.isValid());
    // Templates live below the working folder.
    oldCwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    TemplatePrompt::setCurrent(&prompt);
    share::xmlNodeTypesPath = QStringLiteral("/nonexistent-type-folder");
    hostTypes = new HostTypeDb;
    auto* t = new HostType(QStringLiteral("t"), hostTypes);
    t->addDeviceClassName(QStringLiteral("PCM30"));
    hostTypes->addHostType(t);
    share::hostTypeDb = hostTypes;
}

void TstTemplateEnd2End::cleanupTestCase()
{
    delete host;
    share::hostTypeDb = nullptr;
    delete hostTypes;
    TemplatePrompt::setCurrent(nullptr);
    if (!oldCwd.isEmpty())
        QDir::setCurrent(oldCwd);
}

void TstTemplateEnd2End::cleanup()
{
    engine = nullptr;
    if (host) {
        host->stop();
        host->viaProxy = false;
    }
}

bool TstTemplateEnd2End::connectSim()
{
    if (!host->start(kClasses, kDevices))
        return false;
    engine = host->engine;
    return QTest::qWaitFor(
        [&] {
            DeviceDb* db = engine->deviceDb();
            return db->findDevice(QStringLiteral("PCM30_0301")) &&
                   db->findDevice(QStringLiteral("PCM30_0401")) &&
                   db->findDevice(QStringLiteral("LINK_0002"));
        },
        kWaitMs);
}

// ---------------------------------------------------------------------------------------------

void TstTemplateEnd2End::appliedTemplateIsOnTheNode()
{
    log->lines.clear(); // the start-up's notes about missing folders
    QVERIFY2(connectSim(), qPrintable(host->why()));
    DeviceDb* db = engine->deviceDb();
    QStringList pcms;
    for (const Device* d : db->deviceList())
        if (d->className() == QLatin1String("PCM30"))
            pcms << d->getName();
    pcms.sort();
    QCOMPARE(pcms, QStringList({QStringLiteral("PCM30_0301"), QStringLiteral("PCM30_0401")}));

    // The creator writes the template: one value of every kind the node stores as a word or text.
    struct Value {
        const char* param;
        const char* text;
    };
    const QList<Value> values{{"VOLT", "1234"}, {"level", "-5"}, {"gain", "2.5"}, {"label", "Привет"}};
    {
        TemplateCreator c;
        c.form()->nodeType->setCurrentText(QStringLiteral("t"));
        QTreeWidget* devices = c.form()->deviceTree;
        QCOMPARE(devices->topLevelItemCount(), 1);
        devices->setCurrentItem(devices->topLevelItem(0));
        for (const Value& v : values) {
            c.form()->paramTree->clearSelection();
            const QList<QTreeWidgetItem*> hits =
                c.form()->paramTree->findItems(QString::fromLatin1(v.param), Qt::MatchExactly);
            QVERIFY2(!hits.isEmpty(), v.param);
            hits.first()->setSelected(true);
            c.addParams();
        }
        QCOMPARE(c.model()->rowCount(), values.size());
        for (int i = 0; i < values.size(); ++i)
            c.model()->item(i, TemplateCreator::ColValue)->setText(QString::fromUtf8(values[i].text));
        c.form()->typeEdit->setText(QStringLiteral("sim"));
        c.form()->nameEdit->setText(QStringLiteral("stand"));
        QSignalSpy created(&c, &TemplateCreator::templateCreated);
        c.createTemplate();
        QCOMPARE(created.count(), 1);
    }
    QCOMPARE(SaxTemplateParser::isTemplate(QStringLiteral("templates/sim/stand.xml")), 1);

    // The manager applies it to both devices of that class on the connected host.
    TemplateManager m;
    QCOMPARE(m.form()->templateTypeComboBox->currentText(), QStringLiteral("sim"));
    QCOMPARE(m.form()->templateNameComboBox->currentText(), QStringLiteral("stand"));
    QCOMPARE(m.fileKind(), 1);
    QCOMPARE(m.form()->nodeTree->topLevelItemCount(), 1);
    m.form()->nodeTree->setCurrentItem(m.form()->nodeTree->topLevelItem(0));
    QTreeWidget* offered = m.form()->deviceTree;
    QCOMPARE(offered->topLevelItemCount(), 2); // the other class is not offered
    for (int i = 0; i < offered->topLevelItemCount(); ++i)
        offered->topLevelItem(i)->setSelected(true);
    m.form()->addCopyButton->click();
    QCOMPARE(m.form()->copyDeviceTree->topLevelItemCount(), 2);
    m.form()->applyButton->click();
    for (int i = 0; i < 2; ++i)
        QVERIFY2(m.form()->copyDeviceTree->topLevelItem(i)
                         ->data(TemplateManager::ResultColumn, Qt::UserRole)
                         .toString() == kOk,
                 qPrintable(log->all()));

    // Codes first, then the writes go out.
    QVERIFY(tickUntil([&] {
        for (const QString& dev : pcms)
            for (const Value& v : values)
                if (db->getParam(dev, QString::fromLatin1(v.param))->m_iState != DbEntity::Coded)
                    return false;
        return true;
    }));
    for (int i = 0; i < 20; ++i) {
        engine->tick();
        QTest::qWait(5);
    }

    // What the node gives back is what the template holds.
    for (const QString& dev : pcms)
        for (const Value& v : values) {
            db->getParam(dev, QString::fromLatin1(v.param))->readValid = false;
            QVERIFY(db->readQuery(dev, QString::fromLatin1(v.param), 1));
        }
    QVERIFY(tickUntil([&] {
        for (const QString& dev : pcms)
            for (const Value& v : values)
                if (!db->getParam(dev, QString::fromLatin1(v.param))->readValid)
                    return false;
        return true;
    }));
    for (const QString& dev : pcms) {
        QCOMPARE(db->getParam(dev, QStringLiteral("VOLT"))->readValue, quint32(1234));
        QCOMPARE(ParamCore::getValueAsInt(db->getParam(dev, QStringLiteral("level"))->readValue), -5);
        QCOMPARE(ParamCore::getValueAsFloat(db->getParam(dev, QStringLiteral("gain"))->readValue), 2.5f);
        // Texts go to the node in CP1251 and read back in it.
        Param* label = db->getParam(dev, QStringLiteral("label"));
        QCOMPARE(label->readBytes, QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2"));
        QString shown;
        label->getReadValuePresentation(nullptr, &shown, nullptr);
        QCOMPARE(shown, QStringLiteral("Привет"));
    }
    // Texts from the node may hold NUL bytes; make them visible so a failure shows its line.
    QVERIFY2(log->texts('e').isEmpty(),
             qPrintable(log->texts('e').join(QLatin1Char('\n')).replace(QChar(0), QStringLiteral("\\0"))));
}

void TstTemplateEnd2End::profileOnAStoppedNode_data()
{
    QTest::addColumn<bool>("comesBack"); // the node answers again before the bound
    QTest::newRow("stays stopped") << false;
    QTest::newRow("answers late") << true;
}

// A profile applied through the manager to a node whose process has stopped (its connection
// open): the engine's ticks go on, but nothing of the profile moves, so its stage ends at its
// bound with the red mark and Apply back. A node that answers late, within the bound, takes it.
void TstTemplateEnd2End::profileOnAStoppedNode()
{
    QFETCH(bool, comesBack);
    log->lines.clear();
    QVERIFY2(connectSim(), qPrintable(host->why()));
    QVERIFY(QDir().mkpath(QStringLiteral("templates/sim")));
    {
        QFile f(QStringLiteral("templates/sim/volts.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kProfile);
    }
    QCOMPARE(SaxTemplateParser::isTemplate(QStringLiteral("templates/sim/volts.xml")), 2);

    TemplateManager m;
    m.form()->templateTypeComboBox->setCurrentText(QStringLiteral("sim"));
    m.form()->templateNameComboBox->setCurrentText(QStringLiteral("volts"));
    QCOMPARE(m.fileKind(), 2);
    m.form()->nodeTree->setCurrentItem(m.form()->nodeTree->topLevelItem(0));
    QCOMPARE(m.form()->deviceTree->topLevelItemCount(), 1); // the host itself
    m.form()->deviceTree->topLevelItem(0)->setSelected(true);
    m.form()->addCopyButton->click();
    QCOMPARE(m.form()->copyDeviceTree->topLevelItemCount(), 1);
    QTreeWidgetItem* target = m.form()->copyDeviceTree->topLevelItem(0);
    auto result = [&] { return target->data(TemplateManager::ResultColumn, Qt::UserRole).toString(); };

    QVERIFY(host->pauseNode());
    m.form()->applyButton->click();
    QPointer<ActionBox> run = m.findChild<ActionBox*>();
    QVERIFY(run);
    QVERIFY(!m.form()->applyButton->isEnabled());
    run->setWaitInterval(24 * 3600 * 1000); // the bound is driven by hand
    // Many scheduler passes: the engine's clock moves, the profile does not.
    for (int i = 0; i < 60; ++i) {
        engine->tick();
        QTest::qWait(2);
    }
    QVERIFY(run && run->isWaiting());
    QVERIFY(result().isEmpty());
    if (comesBack) {
        QVERIFY(host->resumeNode());
        // The node's answers come within the window, so its end does not cut the stage.
        QVERIFY(tickUntil([&] {
            const Param* volt = engine->deviceDb()->getParam(QStringLiteral("PCM30_0301"), QStringLiteral("VOLT"));
            return !run || (volt && volt->m_iState == DbEntity::Coded);
        }));
        if (run)
            run->timeout();
        QVERIFY2(tickUntil([&] { return !result().isEmpty(); }), qPrintable(log->all()));
        QCOMPARE(result(), kOk);
    } else {
        // The first window saw the profile's code request go out to the node's side: progress
        // of its own. The next one sees nothing.
        run->timeout();
        QVERIFY(run && result().isEmpty());
        run->timeout();
        QCOMPARE(result(), kFalse);
        QCOMPARE(log->texts('w').filter(QStringLiteral("127.0.0.1")).size(), 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!run);
    QVERIFY(m.form()->applyButton->isEnabled());
    if (!comesBack)
        return;
    host->takeWrites();
    // What the node gives back is what the profile wrote.
    DeviceDb* db = engine->deviceDb();
    for (const char* dev : {"PCM30_0301", "PCM30_0401"}) {
        db->getParam(QLatin1String(dev), QStringLiteral("VOLT"))->readValid = false;
        QVERIFY(db->readQuery(QLatin1String(dev), QStringLiteral("VOLT"), 1));
    }
    QVERIFY(tickUntil([&] {
        return db->getParam(QStringLiteral("PCM30_0301"), QStringLiteral("VOLT"))->readValid &&
               db->getParam(QStringLiteral("PCM30_0401"), QStringLiteral("VOLT"))->readValid;
    }));
    QCOMPARE(db->getParam(QStringLiteral("PCM30_0301"), QStringLiteral("VOLT"))->readValue, quint32(77));
    QCOMPARE(db->getParam(QStringLiteral("PCM30_0401"), QStringLiteral("VOLT"))->readValue, quint32(77));
}

// A profile that uploads a file and then writes a value to the same device, over a link slower
// than loopback: the value waits behind the file, and each window in which the file's bytes
// leave keeps the stage, however long the upload takes; the profile's writes all leave.
void TstTemplateEnd2End::profileUploadOverASlowLink()
{
    log->lines.clear();
    host->viaProxy = true;
    QVERIFY2(connectSim(), qPrintable(host->why()));
    const qint64 size = qint64(3) * 1024 * 1024;
    {
        QFile image(QDir(share::filesPath).filePath(QStringLiteral("image.bin")));
        QVERIFY(image.open(QIODevice::WriteOnly));
        QByteArray block(64 * 1024, 'x');
        for (qint64 n = 0; n < size; n += block.size())
            QCOMPARE(image.write(block), qint64(block.size()));
    }
    QVERIFY(QDir().mkpath(QStringLiteral("templates/sim")));
    {
        QFile f(QStringLiteral("templates/sim/upload.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<!DOCTYPE PROFILE>\n<profile>\n"
                "    <action>\n        <device class=\"PCM30\"/>\n"
                "        <condition type=\"device_tag\" btag=\"3\" tag=\"1\"/>\n"
                "        <param name=\"firmware\" type=\"FILE\" value=\"image.bin\"/>\n    </action>\n"
                "    <action>\n        <device class=\"PCM30\"/>\n"
                "        <condition type=\"device_tag\" btag=\"3\" tag=\"1\"/>\n"
                "        <param name=\"VOLT\" type=\"UINT\" value=\"55\"/>\n    </action>\n</profile>\n");
    }
    // A link of some hundred KB/s, slower than loopback.
    host->proxy->setRate(ThrottleProxy::ToNode, 512 * 1024);

    TemplateManager m;
    m.form()->templateTypeComboBox->setCurrentText(QStringLiteral("sim"));
    m.form()->templateNameComboBox->setCurrentText(QStringLiteral("upload"));
    QCOMPARE(m.fileKind(), 2);
    m.form()->nodeTree->setCurrentItem(m.form()->nodeTree->topLevelItem(0));
    m.form()->deviceTree->topLevelItem(0)->setSelected(true);
    m.form()->addCopyButton->click();
    QTreeWidgetItem* target = m.form()->copyDeviceTree->topLevelItem(0);
    auto result = [&] { return target->data(TemplateManager::ResultColumn, Qt::UserRole).toString(); };
    m.form()->applyButton->click();
    QPointer<ActionBox> run = m.findChild<ActionBox*>();
    QVERIFY(run);
    run->setWaitInterval(24 * 3600 * 1000); // the bound is driven by hand
    // A window ends each time a good deal of the file has gone through the link.
    int windows = 0;
    qint64 seen = host->proxy->forwarded(ThrottleProxy::ToNode);
    for (int i = 0; i < 6000 && run && result().isEmpty(); ++i) {
        engine->tick();
        QTest::qWait(5);
        const qint64 now = host->proxy->forwarded(ThrottleProxy::ToNode);
        if (now - seen >= 128 * 1024 && run && run->stage() == 5) {
            QTest::qWait(20); // the engine hears that its socket took more
            if (run)
                run->timeout();
            ++windows;
            seen = now;
        }
    }
    QVERIFY2(result() == kOk, qPrintable(result() + QLatin1Char('\n') + log->all()));
    QVERIFY2(windows >= 2, qPrintable(QString::number(windows)));
}




// A template applied to a node whose process has stopped: the call returns at once, as a template
// does, but its writes have only been queued; the mark beside the ✓ and one line say so, and
// the node takes them once it runs again.
void TstTemplateEnd2End::templateOnAStoppedNode()
{
    RussianTexts russian({"vexo_kernel_ru"});
    QTranslator client;
    QVERIFY(client.load(QStringLiteral("vexo_client_ru"), QStringLiteral(CLIENT_QM_DIR)));
    QCoreApplication::installTranslator(&client);
    log->lines.clear();
    QVERIFY2(connectSim(), qPrintable(host->why()));
    QVERIFY(QDir().mkpath(QStringLiteral("templates/sim")));
    {
        QFile f(QStringLiteral("templates/sim/volt.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<!DOCTYPE TEMPLATE>\n<template>\n"
                "    <action>\n        <device class=\"PCM30\"/>\n"
                "        <param name=\"VOLT\" type=\"UINT\" value=\"55\"/>\n    </action>\n</template>\n");
    }
    TemplateManager m;
    m.form()->templateTypeComboBox->setCurrentText(QStringLiteral("sim"));
    m.form()->templateNameComboBox->setCurrentText(QStringLiteral("volt"));
    QCOMPARE(m.fileKind(), 1);
    m.form()->nodeTree->setCurrentItem(m.form()->nodeTree->topLevelItem(0));
    QTreeWidget* offered = m.form()->deviceTree;
    QVERIFY(offered->topLevelItemCount() > 0);
    offered->topLevelItem(0)->setSelected(true);
    m.form()->addCopyButton->click();
    QTreeWidgetItem* target = m.form()->copyDeviceTree->topLevelItem(0);
    QVERIFY(target);
    const QString device = target->text(0);

    QVERIFY(host->pauseNode());
    m.form()->applyButton->click();
    QVERIFY(m.form()->applyButton->isEnabled());
    QCOMPARE(target->data(TemplateManager::ResultColumn, Qt::UserRole).toString(), kOk);
    QCOMPARE(target->text(TemplateManager::ResultColumn), QStringLiteral("в очереди"));
    QTreeWidget* targets = m.form()->copyDeviceTree;
    QVERIFY(targets->header()->sectionSize(TemplateManager::ResultColumn) >=
            targets->fontMetrics().horizontalAdvance(target->text(TemplateManager::ResultColumn)) +
                targets->iconSize().width());
    const QStringList lines = log->texts('m').filter(QStringLiteral("Шаблон"));
    QCOMPARE(lines, QStringList{QStringLiteral("Шаблон \"volt\": записи в %1 (127.0.0.1) поставлены в очередь; "
                                               "узел их ещё не принял")
                                    .arg(device)});
    // Many scheduler passes of a stopped node: nothing of it is taken.
    for (int i = 0; i < 40; ++i) {
        engine->tick();
        QTest::qWait(2);
    }
    QVERIFY(host->resumeNode());
    DeviceDb* db = engine->deviceDb();
    QVERIFY2(tickUntil([&] {
                 Device* d = db->findDevice(device);
                 return d && (!d->m_pWriteItems || d->m_pWriteItems->isEmpty()) &&
                        db->getParam(device, QStringLiteral("VOLT"))->m_iState == DbEntity::Coded;
             }),
             qPrintable(host->why()));
    host->takeWrites();
    db->getParam(device, QStringLiteral("VOLT"))->readValid = false;
    QVERIFY(db->readQuery(device, QStringLiteral("VOLT"), 1));
    QVERIFY(tickUntil([&] { return db->getParam(device, QStringLiteral("VOLT"))->readValid; }));
    QCOMPARE(db->getParam(device, QStringLiteral("VOLT"))->readValue, quint32(55));
    QCoreApplication::removeTranslator(&client);
}

QTEST_MAIN(TstTemplateEnd2End)
#include "tst_templateend2end.moc"
