// The network terminal's share of a saved configuration, built from a simulated node.
#include "netfixture.h"

#include "action.h"
#include "actionbox.h"
#include "saxtemplateparser.h"
#include "saveconfig.h"
#include "terminalmessager.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace net;

namespace
{

struct Row {
    QString cls;
    QString btag;
    QString tag;
    int execute;
    Vexo::ParamType type;
    QString param;
    QString value;
};

QString describe(const Row& r)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(r.cls, r.btag, r.tag)
        .arg(r.execute)
        .arg(ParamHelper::typeName(r.type), r.param, r.value);
}

} // namespace

class TstNetSaveConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noInterfaceGivesAnEmptyListAtOnce();
    void actionListOfThreeInterfaces();
    void emptyValuesAndNumbers();
    void oneListPerRequest();
    void nodeNamesThatAreNoCommandWordAreLeftOut_data();
    void nodeNamesThatAreNoCommandWordAreLeftOut();
    void overdueAnswersEndTheSave();
    void silentInterfaceIsNamedAndKept();
    void appliedSettingsFollowTheInterfaceName();
    void interfacesOfOneNameAreLeftOut_data();
    void interfacesOfOneNameAreLeftOut();

private:
    // Asks the never-initialised prototype, as the client does, and collects what it sends.
    void request();
    bool waitForAnswer()
    {
        return fx->host.tickUntil([&] { return answers > 0; });
    }
    QList<Row> rows;
    QStringList missing; // what the last answer names as left out
    int answers = 0;
    NetFixture* fx = nullptr;
    NetPlugin* prototype = nullptr;
};

void TstNetSaveConfig::init()
{
    if (!SimHost::available())
        QSKIP("the simulator or the native plug-in is not built");
    fx = new NetFixture;
    prototype = new NetPlugin;
    rows.clear();
    missing.clear();
    answers = 0;
    connect(prototype->m_pMessager, &TerminalMessager::signalConfigReady, this, [this](QList<Action*> list) {
        ++answers;
        rows.clear();
        missing = prototype->m_pMessager->answeringMissing();
        for (Action* a : list) {
            // An interface's settings name it on its board; the node's own commands go to its
            // one device.
            const bool named = a->device->className == QLatin1String("net_iface");
            QCOMPARE(a->condition->type,
                     int(named ? ConditionHelper::ParamValue : ConditionHelper::DeviceTag));
            rows << Row{a->device->className,
                        named ? a->condition->name + QLatin1Char('=') + a->condition->value
                              : a->condition->btag,
                        named ? QLatin1Char('@') + a->condition->btag : a->condition->tag,
                        a->param->execute,
                        a->param->type,
                        a->param->name,
                        a->param->value};
        }
        qDeleteAll(list);
    });
}

void TstNetSaveConfig::cleanup()
{
    delete prototype;
    prototype = nullptr;
    delete fx;
    fx = nullptr;
}

void TstNetSaveConfig::request()
{
    prototype->querySaveConfig(fx->host.engine);
}

void TstNetSaveConfig::noInterfaceGivesAnEmptyListAtOnce()
{
    QVERIFY2(fx->start(QStringLiteral("network@0-0;net_iface@1-1")), qPrintable(fx->host.why()));
    request();
    QCOMPARE(answers, 1);
    QVERIFY(rows.isEmpty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(prototype->findChildren<SaveConfig*>().isEmpty());
}

void TstNetSaveConfig::actionListOfThreeInterfaces()
{
    QVERIFY2(fx->start(QStringLiteral("network@0-0;net_iface@0-0;net_iface@3-0;net_iface@7-0")),
             qPrintable(fx->host.why()));
    QVERIFY(fx->setText("net_iface_0000", "name", "eth0"));
    QVERIFY(fx->setText("net_iface_0003", "name", "br0"));
    QVERIFY(fx->setText("net_iface_0003", "ipv4route", "\xd3\xe7\xe5\xeb")); // "Узел" in CP1251
    QVERIFY(fx->setText("net_iface_0007", "name", "vlan7"));
    QVERIFY(fx->setNumber("net_iface_0007", "op_vid", 4094));
    request();
    QCOMPARE(answers, 0);
    QVERIFY(waitForAnswer());

    // Per interface: 13 settings less the MAC address, which is never carried over. Nothing is
    // removed or made again: no list command may delete an interface the list does not hold.
    QCOMPARE(rows.size(), 3 * 12 + 1);
    for (const Row& r : rows)
        QCOMPARE(r.execute, int(ParamHelper::Plain));
    QCOMPARE(describe(rows.last()), QStringLiteral("network|0|0|0|ASCIIZ|cmd|write"));

    // The first interface's rows, in order; empty texts and -1 numbers become clear commands.
    const QStringList first = {
        "net_iface|name=eth0|@0|0|ASCIIZ|name|eth0",
        "net_iface|name=eth0|@0|0|ASCIIZ|ipv4address|192.168.1.10/24",
        "net_iface|name=eth0|@0|0|ASCIIZ|ipv4route|default via 192.168.1.1",
        "net_iface|name=eth0|@0|0|INT|op_bootproto|0",
        "network|0|0|0|ASCIIZ|cmd|@eth0 op_requires",
        "net_iface|name=eth0|@0|0|INT|op_type|0",
        "network|0|0|0|ASCIIZ|cmd|@eth0 op_vid",
        "network|0|0|0|ASCIIZ|cmd|@eth0 op_host",
        "net_iface|name=eth0|@0|0|INT|op_disabled|0",
        "net_iface|name=eth0|@0|0|INT|il_mtu|1500",
        "network|0|0|0|ASCIIZ|cmd|@eth0 br_stp",
        "network|0|0|0|ASCIIZ|cmd|@eth0 br_setfd",
    };
    for (int i = 0; i < first.size(); ++i)
        QCOMPARE(describe(rows.at(i)), first.at(i));
    // Each interface's settings go back to the interface of its name, wherever the node numbers it.
    QCOMPARE(describe(rows.at(12)), QStringLiteral("net_iface|name=br0|@0|0|ASCIIZ|name|br0"));
    QCOMPARE(describe(rows.at(12 + 2)), QStringLiteral("net_iface|name=br0|@0|0|ASCIIZ|ipv4route|Узел"));
    QCOMPARE(describe(rows.at(24)), QStringLiteral("net_iface|name=vlan7|@0|0|ASCIIZ|name|vlan7"));
    QCOMPARE(describe(rows.at(24 + 6)), QStringLiteral("net_iface|name=vlan7|@0|0|INT|op_vid|4094"));
}

void TstNetSaveConfig::emptyValuesAndNumbers()
{
    QVERIFY2(fx->start(QStringLiteral("network@0-0;net_iface@0-0;net_iface@1-0")),
             qPrintable(fx->host.why()));
    QVERIFY(fx->setText("net_iface_0000", "name", "eth0"));
    QVERIFY(fx->setText("net_iface_0000", "il_address", ""));
    QVERIFY(fx->setText("net_iface_0000", "ipv4route", ""));
    QVERIFY(fx->setText("net_iface_0001", "name", "eth1"));
    QVERIFY(fx->setText("net_iface_0001", "il_address", ""));
    QVERIFY(fx->setNumber("net_iface_0001", "op_vid", 0));
    request();
    QVERIFY(waitForAnswer());
    // Two interfaces without MAC address: 26 + 1.
    QCOMPARE(rows.size(), 27);
    QCOMPARE(describe(rows.at(0)), QStringLiteral("net_iface|name=eth0|@0|0|ASCIIZ|name|eth0"));
    QCOMPARE(describe(rows.at(2)), QStringLiteral("network|0|0|0|ASCIIZ|cmd|@eth0 ipv4route"));
    QCOMPARE(describe(rows.at(9)), QStringLiteral("network|0|0|0|ASCIIZ|cmd|@eth0 il_address"));
    QCOMPARE(describe(rows.at(13 + 6)), QStringLiteral("net_iface|name=eth1|@0|0|INT|op_vid|0"));
    QCOMPARE(describe(rows.at(13 + 9)), QStringLiteral("network|0|0|0|ASCIIZ|cmd|@eth1 il_address"));
}

void TstNetSaveConfig::oneListPerRequest()
{
    QVERIFY2(fx->start(QStringLiteral("network@0-0;net_iface@0-0")), qPrintable(fx->host.why()));
    request();
    request();
    QVERIFY(fx->host.tickUntil([&] { return answers == 2; }));
    // Answers after the list went out (the page's periodic reads) build no further list.
    for (int i = 0; i < 3; ++i) {
        fx->db()->readQuery(QStringLiteral("net_iface_0000"), QStringLiteral("name"), 1, true);
        fx->db()->readQuery(QStringLiteral("net_iface_0000"), QStringLiteral("il_mtu"), 1, true);
        QVERIFY(fx->flushWrites());
        fx->host.tickUntil([] { return false; }, 20);
    }
    QCOMPARE(answers, 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(prototype->findChildren<SaveConfig*>().isEmpty());
}

void TstNetSaveConfig::nodeNamesThatAreNoCommandWordAreLeftOut_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank") << QByteArray("a reset");
    QTest::newRow("line break") << QByteArray("e1\nreset");
    QTest::newRow("semicolon") << QByteArray("e1;reboot");
    QTest::newRow("sixteen characters") << QByteArray("abcdefghijklmnop");
}

void TstNetSaveConfig::nodeNamesThatAreNoCommandWordAreLeftOut()
{
    QFETCH(QByteArray, name);
    QVERIFY2(fx->start(QStringLiteral("network@0-0;net_iface@0-0;net_iface@1-0")),
             qPrintable(fx->host.why()));
    QVERIFY(fx->setText("net_iface_0000", "name", name));
    QVERIFY(fx->setText("net_iface_0001", "name", "eth.1_x-2"));
    fx->host.log.lines.clear();
    request();
    QVERIFY(waitForAnswer());
    // Only the second interface, and nothing that would remove the first one.
    QCOMPARE(rows.size(), 12 + 1);
    QCOMPARE(describe(rows.at(0)), QStringLiteral("net_iface|name=eth.1_x-2|@0|0|ASCIIZ|name|eth.1_x-2"));
    for (const Row& r : rows)
        QVERIFY2(!r.value.contains(QString::fromLatin1(name.isEmpty() ? QByteArray("@ ") : name)),
                 qPrintable(r.value));
    QCOMPARE(fx->host.log.texts('w').size(), 1);
    QVERIFY(fx->host.log.texts('w').first().contains(QStringLiteral("net_iface_0000")));
    // Said before the file is written, not only in the log.
    QCOMPARE(missing, QStringList{QStringLiteral("net_iface_0000 (нет допустимого имени интерфейса)")});
}

void TstNetSaveConfig::overdueAnswersEndTheSave()
{
    QVERIFY2(fx->start(QStringLiteral("network@0-0;net_iface@0-0;net_iface@3-0")), qPrintable(fx->host.why()));
    QVERIFY(fx->setText("net_iface_0000", "name", "eth0"));
    // An interface vanishes mid-save: the save no longer waits for it for ever.
    request();
    SaveConfig* save = prototype->findChild<SaveConfig*>();
    QVERIFY(save);
    QCOMPARE(save->findChild<QTimer*>()->interval(), SaveConfig::timeoutMs());
    fx->db()->removeDevice(QStringLiteral("net_iface_0003"));
    QVERIFY(fx->host.tickUntil([&] { return save->answerMasks().value(0) == SaveConfig::FULL_MASK; }));
    QCOMPARE(answers, 0);
    fx->host.log.lines.clear();
    QPointer<SaveConfig> guard(save);
    save->timeOut();
    QCOMPARE(answers, 1);
    // A partial save: what answered, and no destroy step that would remove what did not.
    QCOMPARE(rows.size(), 12 + 1);
    QCOMPARE(describe(rows.at(0)), QStringLiteral("net_iface|name=eth0|@0|0|ASCIIZ|name|eth0"));
    QCOMPARE(fx->host.log.texts('w').size(), 1);
    QVERIFY(fx->host.log.texts('w').first().contains(QStringLiteral("net_iface_0003")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);

    // Only the name answers (the kernel refuses the other reads): the list holds what came.
    fx->db()->readQuery(QStringLiteral("net_iface_0000"), QStringLiteral("name"), 1, true);
    fx->db()->blockByLastReadQuery(99, 60);
    request();
    save = prototype->findChild<SaveConfig*>();
    QVERIFY(save);
    QVERIFY(fx->host.tickUntil([&] { return save->answerMasks().value(0) & 1u; }));
    fx->db()->resetScheduleBlock(99);
    fx->host.log.lines.clear();
    save->timeOut();
    QCOMPARE(answers, 2);
    QStringList got;
    for (const Row& r : rows)
        got << describe(r);
    QCOMPARE(got,
             QStringList({"net_iface|name=eth0|@0|0|ASCIIZ|name|eth0", "network|0|0|0|ASCIIZ|cmd|write"}));
    QCOMPARE(fx->host.log.texts('w').size(), 1);
    QVERIFY(fx->host.log.texts('w').first().contains(QStringLiteral("ipv4address")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(prototype->findChildren<SaveConfig*>().isEmpty());
}

// Nothing has answered when the time runs out: the list removes nothing, and the log names the
// interfaces it leaves out.
void TstNetSaveConfig::silentInterfaceIsNamedAndKept()
{
    QVERIFY2(fx->start(QStringLiteral("network@0-0;net_iface@0-0;net_iface@2-0")), qPrintable(fx->host.why()));
    fx->host.log.lines.clear();
    request();
    SaveConfig* save = prototype->findChild<SaveConfig*>();
    QVERIFY(save);
    save->timeOut();
    QCOMPARE(answers, 1);
    QStringList got;
    for (const Row& r : rows)
        got << describe(r);
    QCOMPARE(got, QStringList({"network|0|0|0|ASCIIZ|cmd|write"}));
    // The time-out's line, then one per interface left out.
    const QStringList warnings = fx->host.log.texts('w');
    QCOMPARE(warnings.size(), 3);
    QVERIFY2(warnings.at(1).startsWith(QStringLiteral("[SaveConfig] net_iface_0000 ")), qPrintable(warnings.at(1)));
    QVERIFY2(warnings.at(2).startsWith(QStringLiteral("[SaveConfig] net_iface_0002 ")), qPrintable(warnings.at(2)));
}

// The saved file applied through the profile run to a node that numbers its interfaces
// otherwise: each interface's settings land on the interface of its name on the system board,
// never on another board's interface of that name (the AU board's eth0); one the node no longer
// has is named, and nothing of it is written to another.
void TstNetSaveConfig::appliedSettingsFollowTheInterfaceName()
{
    QVERIFY2(fx->start(QStringLiteral("network@0-0;net_iface@0..2-0;network@1-3;net_iface@33-3")),
             qPrintable(fx->host.why()));
    const QByteArray names[3] = {"eth0", "eth1", "eth2"};
    for (int i = 0; i < 3; ++i) {
        const QString dev = QStringLiteral("net_iface_000%1").arg(i);
        QVERIFY(fx->setText(dev, "name", names[i]));
        QVERIFY(fx->setNumber(dev, "il_mtu", 1400 + i));
    }
    QVERIFY(fx->setText("net_iface_0321", "name", "eth0"));
    QVERIFY(fx->setNumber("net_iface_0321", "il_mtu", 1300));
    QList<Action*> saved;
    // This test keeps the actions to write them.
    disconnect(prototype->m_pMessager, nullptr, this, nullptr);
    connect(prototype->m_pMessager, &TerminalMessager::signalConfigReady, this, [&](QList<Action*> list) {
        saved = list;
        missing = prototype->m_pMessager->answeringMissing();
    });
    request();
    QVERIFY(fx->host.tickUntil([&] { return !saved.isEmpty(); }));
    // The other board's eth0 takes nothing away from the system board's.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    QCOMPARE(saved.size(), 3 * 12 + 1);
    // Through the file, as the user saves and applies it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("net.xml"));
    QVERIFY(ActionBox::createTemplate(file, saved));
    qDeleteAll(saved);
    QList<Action*> actions;
    SaxTemplateParser parser;
    QVERIFY(parser.readFile(file, actions));

    // The node now numbers eth0 and eth1 the other way round, and has no eth2.
    QVERIFY(fx->setText("net_iface_0000", "name", "eth1"));
    QVERIFY(fx->setText("net_iface_0001", "name", "eth0"));
    QVERIFY(fx->setText("net_iface_0002", "name", "eth9"));
    for (const char* dev : {"net_iface_0000", "net_iface_0001", "net_iface_0002", "net_iface_0321"})
        QVERIFY(fx->setNumber(QLatin1String(dev), "il_mtu", 9000));
    fx->host.log.lines.clear();
    auto* box = new ActionBox;
    box->m_actions = actions;
    box->m_engineKeys = {fx->host.node->key()};
    QSignalSpy finished(box, &ActionBox::signalEvaluateProfileFinish);
    box->evaluateProfile();
    QVERIFY2(fx->host.tickUntil([&] { return finished.count() > 0; }, 4000), qPrintable(fx->host.log.all()));
    QVERIFY(fx->flushWrites());
    QCOMPARE(fx->nodeNumber("net_iface_0001", "il_mtu"), 1400);
    QCOMPARE(fx->nodeNumber("net_iface_0000", "il_mtu"), 1401);
    QCOMPARE(fx->nodeNumber("net_iface_0002", "il_mtu"), 9000);
    QCOMPARE(fx->nodeText("net_iface_0002", "name"), QByteArray("eth9"));
    QCOMPARE(fx->nodeNumber("net_iface_0321", "il_mtu"), 9000);
    const QString log = fx->host.log.all();
    QVERIFY2(
        log.contains(QStringLiteral(
            "No device of class 'net_iface' with base tag 0 has name = 'eth2': 'il_mtu' is not written")),
        qPrintable(log.right(2000)));
}

// A name is an interface's identity on its board: two of the system board's interfaces of one
// name pick neither, so both are left out, logged and named in the answer; the same name on
// another board is no clash.
void TstNetSaveConfig::interfacesOfOneNameAreLeftOut_data()
{
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QString>("twin");           // the second interface of the name eth0
    QTest::addColumn<QStringList>("savedNames"); // interfaces in the list, in order
    QTest::addColumn<QStringList>("leftOut");
    QTest::newRow("on the system board")
        << "network@0-0;net_iface@0..2-0"
        << "net_iface_0002" << QStringList{"eth1"}
        << QStringList{"net_iface_0000 (имя 'eth0' не единственное на плате)",
                       "net_iface_0002 (имя 'eth0' не единственное на плате)"};
    QTest::newRow("on another board") << "network@0-0;net_iface@0..1-0;network@1-3;net_iface@33-3"
                                      << "net_iface_0321" << QStringList{"eth0", "eth1"} << QStringList();
}

void TstNetSaveConfig::interfacesOfOneNameAreLeftOut()
{
    QFETCH(QString, devices);
    QFETCH(QString, twin);
    QFETCH(QStringList, savedNames);
    QFETCH(QStringList, leftOut);
    QVERIFY2(fx->start(devices), qPrintable(fx->host.why()));
    QVERIFY(fx->setText("net_iface_0000", "name", "eth0"));
    QVERIFY(fx->setText("net_iface_0001", "name", "eth1"));
    QVERIFY(fx->setText(twin, "name", "eth0"));
    fx->host.log.lines.clear();
    request();
    QVERIFY(waitForAnswer());
    QStringList got;
    for (const Row& r : rows)
        if (r.param == QLatin1String("name"))
            got << r.value;
    QCOMPARE(got, savedNames);
    QCOMPARE(rows.size(), 12 * savedNames.size() + 1);
    QCOMPARE(missing, leftOut);
    const QStringList warnings = fx->host.log.texts('w');
    if (leftOut.isEmpty()) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("net_iface_0000, net_iface_0002")),
                 qPrintable(warnings.first()));
    }
}

QTEST_MAIN(TstNetSaveConfig)
#include "tst_netsaveconfig.moc"
