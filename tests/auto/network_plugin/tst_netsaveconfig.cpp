// The network terminal's share of a saved configuration, built from a simulated node.
#include "netfixture.h"

#include "action.h"
#include "saveconfig.h"
#include "terminalmessager.h"

#include <QApplication>
#include <QPointer>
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

private:
    // Asks the never-initialised prototype, as the client does, and collects what it sends.
    void request();
    bool waitForAnswer()
    {
        return fx->host.tickUntil([&] { return answers > 0; });
    }
    QList<Row> rows;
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
    answers = 0;
    connect(prototype->m_pMessager, &TerminalMessager::signalConfigReady, this, [this](QList<Action*> list) {
        ++answers;
        rows.clear();
        for (Action* a : list) {
            rows << Row{a->device->className,
                        a->condition ? a->condition->btag : QString(),
                        a->condition ? a->condition->tag : QString(),
                        a->param->execute,
                        a->param->type,
                        a->param->name,
                        a->param->value};
            QCOMPARE(a->condition->type, int(ConditionHelper::DeviceTag));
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
        "net_iface|0|0|0|ASCIIZ|name|eth0",
        "net_iface|0|0|0|ASCIIZ|ipv4address|192.168.1.10/24",
        "net_iface|0|0|0|ASCIIZ|ipv4route|default via 192.168.1.1",
        "net_iface|0|0|0|INT|op_bootproto|0",
        "network|0|0|0|ASCIIZ|cmd|@eth0 op_requires",
        "net_iface|0|0|0|INT|op_type|0",
        "network|0|0|0|ASCIIZ|cmd|@eth0 op_vid",
        "network|0|0|0|ASCIIZ|cmd|@eth0 op_host",
        "net_iface|0|0|0|INT|op_disabled|0",
        "net_iface|0|0|0|INT|il_mtu|1500",
        "network|0|0|0|ASCIIZ|cmd|@eth0 br_stp",
        "network|0|0|0|ASCIIZ|cmd|@eth0 br_setfd",
    };
    for (int i = 0; i < first.size(); ++i)
        QCOMPARE(describe(rows.at(i)), first.at(i));
    // Each interface's settings go back to its own device.
    QCOMPARE(describe(rows.at(12)), QStringLiteral("net_iface|0|3|0|ASCIIZ|name|br0"));
    QCOMPARE(describe(rows.at(12 + 2)), QStringLiteral("net_iface|0|3|0|ASCIIZ|ipv4route|Узел"));
    QCOMPARE(describe(rows.at(24)), QStringLiteral("net_iface|0|7|0|ASCIIZ|name|vlan7"));
    QCOMPARE(describe(rows.at(24 + 6)), QStringLiteral("net_iface|0|7|0|INT|op_vid|4094"));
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
    QCOMPARE(describe(rows.at(0)), QStringLiteral("net_iface|0|0|0|ASCIIZ|name|eth0"));
    QCOMPARE(describe(rows.at(2)), QStringLiteral("network|0|0|0|ASCIIZ|cmd|@eth0 ipv4route"));
    QCOMPARE(describe(rows.at(9)), QStringLiteral("network|0|0|0|ASCIIZ|cmd|@eth0 il_address"));
    QCOMPARE(describe(rows.at(13 + 6)), QStringLiteral("net_iface|0|1|0|INT|op_vid|0"));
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
    QCOMPARE(describe(rows.at(0)), QStringLiteral("net_iface|0|1|0|ASCIIZ|name|eth.1_x-2"));
    for (const Row& r : rows)
        QVERIFY2(!r.value.contains(QString::fromLatin1(name.isEmpty() ? QByteArray("@ ") : name)),
                 qPrintable(r.value));
    QCOMPARE(fx->host.log.texts('w').size(), 1);
    QVERIFY(fx->host.log.texts('w').first().contains(QStringLiteral("net_iface_0000")));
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
    QCOMPARE(describe(rows.at(0)), QStringLiteral("net_iface|0|0|0|ASCIIZ|name|eth0"));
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
    QCOMPARE(got, QStringList({"net_iface|0|0|0|ASCIIZ|name|eth0", "network|0|0|0|ASCIIZ|cmd|write"}));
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

QTEST_MAIN(TstNetSaveConfig)
#include "tst_netsaveconfig.moc"
