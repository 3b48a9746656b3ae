#include "adapter.h"
#include "agent.h"
#include "brokerbox.h"
#include "device.h"
#include "devicedb.h"
#include "enginebroker.h"
#include "nodeattr.h"
#include "param.h"
#include "paramsfixture.h"

#include <QPointer>
#include <QtTest>

class TstAdapter : public QObject
{
    Q_OBJECT

private slots:
    void init() { env = new ParamsEnv; }
    void cleanup()
    {
        delete env;
        env = nullptr;
    }

    void nameParsing_data();
    void nameParsing();
    void agents();
    void autoreadTickets();
    void destructorDropsTickets();

    void brokerIndexList();
    void brokerTake();
    void brokerMoveKeepsOtherAdapters();
    void brokerBox();

    void removalMakesAdaptersLookUpAgain();

private:
    ParamsEnv* env = nullptr;
};

void TstAdapter::nameParsing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("baseTag");

    QTest::newRow("service") << "SERVICE_0000"
                             << "SERVICE" << 0 << 0;
    QTest::newRow("0A12") << "LINK_0A12"
                          << "LINK" << 0x12 << 0x0A;
    QTest::newRow("lower digits") << "x_ff01"
                                  << "x" << 1 << 0xff;
    QTest::newRow("empty class") << "_0102"
                                 << "" << 2 << 1;
    // Too short to hold "_" and four digits: nothing is read before the name.
    QTest::newRow("short") << "AB"
                           << "" << -1 << -1;
    QTest::newRow("four chars") << "0A12"
                                << "" << -1 << -1;
    QTest::newRow("empty") << ""
                           << "" << -1 << -1;
}

void TstAdapter::nameParsing()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(int, tag);
    QFETCH(int, baseTag);

    Adapter a(name, nullptr);
    QCOMPARE(a.m_sDeviceName, name);
    QCOMPARE(a.className(), cls);
    QCOMPARE(a.tag(), tag);
    QCOMPARE(a.baseTag(), baseTag);
    QCOMPARE(a.deviceIndex(), -1);
    QCOMPARE(a.generation(), -1);
    QCOMPARE(a.ticketId(), -1);
}

void TstAdapter::agents()
{
    Adapter a("D_0001", nullptr);
    a.createAgent("p0", 0);
    a.createAgent("p1", 1);
    a.setAgentTag(a.getAgent(1), 77);
    int data = 0;
    a.getAgent(1)->m_pCustomData = &data;

    bool ok = false;
    QCOMPARE(a.getAgentTag(1, &ok), 77);
    QVERIFY(ok);
    QCOMPARE(a.getAgentTag(0, &ok), -1); // registered nothing
    QVERIFY(ok);
    QCOMPARE(a.getAgentCustomData(1, &ok), static_cast<void*>(&data));
    for (int bad : {-1, 2}) {
        ok = true;
        QCOMPARE(a.getAgentTag(bad, &ok), -1);
        QVERIFY(!ok);
        ok = true;
        QVERIFY(a.getAgentCustomData(bad, &ok) == nullptr);
        QVERIFY(!ok);
        QCOMPARE(a.getAgentTag(bad, nullptr), -1);
    }
    QCOMPARE(a.findAgent("p1"), a.getAgent(1));
}

void TstAdapter::autoreadTickets()
{
    env->addClass("T", {ParamsEnv::param("p0"), ParamsEnv::param("p1"), ParamsEnv::param("p2")});
    Device d(2, 5, nullptr);
    d.m_sClassName = "T";
    d.m_sName = "T_0000";
    QScopedPointer<Adapter> a(d.createAdapter(nullptr));
    QCOMPARE(a->agentCount(), 4);
    QCOMPARE(a->getAgent(3)->m_sParamName, QStringLiteral("p2"));
    QCOMPARE(a->getAgent(3)->m_iAgentIndex, 3);
    QCOMPARE(a->deviceIndex(), 2);
    QCOMPARE(a->generation(), 5);

    Device::m_iTicketId = 10;
    a->setAutoreadPeriod(3, 0); // nothing: no ticket id yet
    QCOMPARE(a->ticketId(), -1);
    QCOMPARE(Device::m_iTicketId, 10);

    a->setAutoreadPeriod(3, 10);
    QCOMPARE(a->ticketId(), 10);
    QCOMPARE(d.getParam(3)->ticketCount(), 1);
    QCOMPARE(d.getParam(3)->shortestPeriod(), 10);

    a->setAutoreadPeriod(3, 0);
    QCOMPARE(d.getParam(3)->ticketCount(), 0);
    QCOMPARE(a->ticketId(), 10);

    a->setAutoreadPeriod(4);
    for (int i = 0; i < d.paramCount(); ++i) {
        QCOMPARE(d.getParam(i)->ticketCount(), 1);
        QCOMPARE(d.getParam(i)->ticketAt(0)->m_iId, 10);
    }
    QCOMPARE(Device::m_iTicketId, 11);
}

void TstAdapter::destructorDropsTickets()
{
    env->addClass("T", {ParamsEnv::param("p0")});
    Device d(0, 0, nullptr);
    d.m_sClassName = "T";
    d.m_sName = "T_0000";
    Adapter* mine = d.createAdapter(nullptr);
    Adapter* other = d.createAdapter(nullptr);
    mine->setAutoreadPeriod(1, 5);
    other->setAutoreadPeriod(1, 2);
    QCOMPARE(d.getParam(1)->ticketCount(), 2);
    delete mine;
    QCOMPARE(d.getParam(1)->ticketCount(), 1);
    QCOMPARE(d.getParam(1)->ticketAt(0)->m_iId, other->ticketId());
    delete other;
    QCOMPARE(d.getParam(1)->ticketCount(), 0);
}

void TstAdapter::brokerIndexList()
{
    EngineBroker broker(nullptr, nullptr);
    Adapter a("A_0001", &broker);
    a.m_iDeviceIndex = 5;
    broker.addAdapter(&a);
    QCOMPARE(broker.m_listAdapters.size(), 6);
    QCOMPARE(broker.m_listAdapters.count(nullptr), 5);
    QCOMPARE(broker.getAdapterInList(5), &a);
    QVERIFY(broker.getAdapterInList(6) == nullptr);
    QVERIFY(broker.getAdapterInList(-1) == nullptr);
    QCOMPARE(broker.findAdapterByDeviceName("A_0001"), &a);

    Adapter noIndex("B_0001", &broker); // device index -1: filed by name only
    broker.addAdapter(&noIndex);
    QCOMPARE(broker.m_listAdapters.size(), 6);
    QCOMPARE(broker.findAdapterByDeviceName("B_0001"), &noIndex);
}

void TstAdapter::brokerTake()
{
    EngineBroker broker(nullptr, nullptr);
    QList<Adapter*> list;
    for (int i = 0; i < 4; ++i) {
        Adapter* a = new Adapter(QStringLiteral("D_%1").arg(i, 4, 10, QLatin1Char('0')), &broker);
        a->m_iDeviceIndex = i;
        broker.addAdapter(a);
        list << a;
    }
    QCOMPARE(broker.takeAdapterByDeviceName("D_0002"), list[2]);
    QCOMPARE(broker.m_listAdapters.size(), 3);
    QCOMPARE(broker.getAdapterInList(2), list[3]);
    QVERIFY(broker.findAdapterByDeviceName("D_0002") == nullptr);
    QVERIFY(broker.takeAdapterByDeviceName("D_0002") == nullptr);
    delete list[2];
}

void TstAdapter::brokerMoveKeepsOtherAdapters()
{
    EngineBroker broker(nullptr, nullptr);
    Adapter a("A_0000", &broker), b("B_0000", &broker);
    a.m_iDeviceIndex = 2;
    broker.addAdapter(&a);
    // b now rightly holds position 2; a's cached index 2 is stale.
    b.m_iDeviceIndex = 2;
    broker.addAdapter(&b);
    QCOMPARE(broker.getAdapterInMapAndCorrectList("A_0000", 1), &a);
    QCOMPARE(a.deviceIndex(), 1);
    QCOMPARE(broker.getAdapterInList(1), &a);
    QCOMPARE(broker.getAdapterInList(2), &b);

    // Clearing takes out every entry of that adapter and nothing else.
    broker.addAdapterInList(&a, 3);
    broker.clearAdapterInList(&a);
    QVERIFY(broker.getAdapterInList(1) == nullptr);
    QVERIFY(broker.getAdapterInList(3) == nullptr);
    QCOMPARE(broker.getAdapterInList(2), &b);
    QVERIFY(broker.getAdapterInMapAndCorrectList("nobody", 0) == nullptr);
}

void TstAdapter::brokerBox()
{
    NodeAttr n1(11, -1, "n1", "t", "127.0.0.1", "p", 1), n2(12, -1, "n2", "t", "127.0.0.1", "p", 1);
    BrokerBox box;
    QPointer<EngineBroker> b1 = new EngineBroker(&n1, &box);
    EngineBroker* b2 = new EngineBroker(&n2, nullptr);
    box.addEngineBroker(b1, 1);
    box.addEngineBroker(b2, 0);
    QCOMPARE(box.getBrokerInList(1), b1.data());
    QCOMPARE(box.getBrokerInList(0), b2);
    QVERIFY(box.getBrokerInList(2) == nullptr);

    QCOMPARE(box.getBrokerInMap(11, 4), b1.data());
    QCOMPARE(box.getBrokerInList(1), b1.data());
    QCOMPARE(box.getBrokerInList(4), b1.data());
    QVERIFY(box.getBrokerInMap(99, 2) == nullptr);
    QCOMPARE(box.m_listBrokers.size(), 5);

    box.deleteEngineBroker(b1);
    QCOMPARE(box.m_listBrokers.size(), 3);
    QCOMPARE(box.getBrokerInList(0), b2);
    QVERIFY(box.getBrokerInMap(11, -1) == nullptr);
    QVERIFY(b1 && b1->parent() == nullptr); // deleted later, through the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!b1);

    box.deleteEngineBroker(nullptr);
    EngineBroker stranger(&n1, nullptr);
    box.deleteEngineBroker(&stranger); // key no longer filed: nothing
    QCOMPARE(box.m_listBrokers.size(), 3);
    delete b2;
}

void TstAdapter::removalMakesAdaptersLookUpAgain()
{
    env->addClass("X", {ParamsEnv::param("v")});
    DeviceDb db(nullptr, nullptr);
    const int base = db.deviceCount(); // the system device comes first
    QList<Device*> devs;
    for (int i = 0; i < 3; ++i)
        devs << db.addDevice("X", i, 0, 0x100 + i, Vexo::PROTOCOL_NATIVE, QString());
    EngineBroker broker(nullptr, nullptr);
    QList<Adapter*> adapters;
    for (Device* d : devs) {
        Adapter* a = d->createAdapter(&broker);
        broker.addAdapter(a);
        QCOMPARE(db.completeAgent(a, "v", 40 + int(adapters.size()), nullptr), 1);
        adapters << a;
    }
    QCOMPARE(db.findAdapterByReliableDeviceIndex(&broker, base + 2), adapters[2]);

    db.removeDevice(devs[1]->m_sName);
    QVERIFY(db.generation() != adapters[2]->generation());
    broker.takeAdapterByDeviceName(adapters[1]->m_sDeviceName);
    delete adapters[1];

    // The third device moved to the second one's index; its adapter follows by name.
    QCOMPARE(devs[2]->m_iDeviceIndex, base + 1);
    Adapter* found = db.findAdapterByReliableDeviceIndex(&broker, base + 1);
    QCOMPARE(found, adapters[2]);
    QCOMPARE(found->deviceIndex(), base + 1);
    QCOMPARE(found->generation(), db.generation());
    QCOMPARE(found->getAgentTag(1), 42);
    QVERIFY(db.findAdapterByReliableDeviceIndex(&broker, base + 2) == nullptr);
    QVERIFY(db.findAdapterByReliableDeviceIndex(&broker, -1) == nullptr);

    // A value routed by codes reaches the terminal's tag through the adapter again.
    QSignalSpy spy(devs[2], &Device::signalParamHasRead);
    db.setParamCode(0x102, "v", 0);
    QVERIFY(db.setParamValue(0x102, 0, 5));
    QCOMPARE(spy.size(), 1);
    Adapter* a = db.findAdapterByReliableDeviceIndex(&broker, spy[0][1].toInt());
    QCOMPARE(a->getAgentTag(spy[0][0].toInt()), 42);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_GUILESS_MAIN(TstAdapter)
#include "tst_adapter.moc"
