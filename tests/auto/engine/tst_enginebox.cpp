#include "brokerbox.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebroker.h"
#include "kernelenv.h"
#include "nodeattr.h"

#include <QSignalSpy>
#include <QtTest>

class TstEngineBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void createEngineFilesIt();
    void sameUrlOverwritesOnlyTheUrlEntry();
    void deleteEngineReindexesTheOthers();
    void deleteByUnknownKey();
    void generationWrapsAfter10000();
    void getEngineList_data();
    void getEngineList();
    void brokerLookups();
    void terminalClosingLiftsOnlyItsBlocks();

private:
    NodeAttr* host(int key, const QString& url, unsigned short port, const QString& type = QString());
    KernelEnv* m_env = nullptr;
    QObject* m_hosts = nullptr;
};

void TstEngineBox::init()
{
    m_env = new KernelEnv;
    QVERIFY(m_env->setUp());
    m_hosts = new QObject;
}

void TstEngineBox::cleanup()
{
    m_env->tearDown();
    delete m_hosts;
    delete m_env;
}

NodeAttr* TstEngineBox::host(int key, const QString& url, unsigned short port, const QString& type)
{
    return new NodeAttr(key, 0, QStringLiteral("h%1").arg(key), type, url, QStringLiteral("testproto"), port,
                        m_hosts);
}

void TstEngineBox::createEngineFilesIt()
{
    EngineBox* box = m_env->box;
    QSignalSpy appended(box, &EngineBox::signalEngineAppended);
    QVERIFY(!box->createEngine(nullptr));
    NodeAttr* a = host(10, QStringLiteral("a"), 1);
    NodeAttr* b = host(11, QStringLiteral("b"), 1);
    Engine* ea = box->createEngine(a);
    Engine* eb = box->createEngine(b);
    QVERIFY(ea && eb);
    QCOMPARE(a->m_iEngineIndex, 0);
    QCOMPARE(b->m_iEngineIndex, 1);
    QCOMPARE(box->getEngine(11), eb);
    QCOMPARE(box->getNodeAttr(10), a);
    QVERIFY(!box->getNodeAttr(99));
    QCOMPARE(box->getEngineByNodeAttr(b), eb);
    QCOMPARE(ea->parent(), box);
    QCOMPARE(ea->deviceDb()->parent(), ea);
    QCOMPARE(appended.count(), 2);
    QCOMPARE(appended.at(1).at(0).toInt(), 11);
    QCOMPARE(m_env->log->count(QStringLiteral("Engine has created. Protocol 'testproto' used.")), 2);
    QVERIFY(!ea->isConnected());
}

void TstEngineBox::sameUrlOverwritesOnlyTheUrlEntry()
{
    EngineBox* box = m_env->box;
    Engine* e1 = box->createEngine(host(1, QStringLiteral("same"), 1));
    Engine* e2 = box->createEngine(host(2, QStringLiteral("same"), 1));
    QCOMPARE(box->enginesList(), (QList<Engine*>{e1, e2}));
    QCOMPARE(box->getEngine(1), e1);
    QCOMPARE(box->getEngine(2), e2);
}

void TstEngineBox::deleteEngineReindexesTheOthers()
{
    EngineBox* box = m_env->box;
    NodeAttr* a = host(1, QStringLiteral("a"), 1);
    NodeAttr* b = host(2, QStringLiteral("b"), 1);
    NodeAttr* c = host(3, QStringLiteral("c"), 1);
    Engine* ea = box->createEngine(a);
    box->createEngine(b);
    box->createEngine(c);
    QPointer<Engine> gone = ea;

    bool foundDuringSignal = false;
    connect(box, &EngineBox::signalAboutToEngineDelete, this,
            [&](int key) { foundDuringSignal = box->getEngine(key) != nullptr; });
    const int generation = box->generation();
    QVERIFY(box->deleteEngine(ea));
    QVERIFY(foundDuringSignal);
    QCOMPARE(b->m_iEngineIndex, 0);
    QCOMPARE(c->m_iEngineIndex, 1);
    QCOMPARE(box->enginesList().size(), 2);
    QVERIFY(!box->getEngine(1));
    QCOMPARE(box->generation(), generation + 1);
    // Deleted deferred: it still exists until the event loop runs.
    QVERIFY(!gone.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gone.isNull());
    QVERIFY(!box->deleteEngine(static_cast<Engine*>(nullptr)));
}

void TstEngineBox::deleteByUnknownKey()
{
    QVERIFY(!m_env->box->deleteEngine(42));
    QCOMPARE(m_env->log->count(QStringLiteral("E [EngineBox::deleteEngine] Engine by key '42' is NULL")), 1);
}

void TstEngineBox::generationWrapsAfter10000()
{
    EngineBox* box = m_env->box;
    // Hosts without a loaded protocol keep the engines light.
    for (int i = 0; i < 10001; ++i) {
        auto* node =
            new NodeAttr(i, 0, QString(), QString(), QStringLiteral("x"), QStringLiteral("none"), 1, m_hosts);
        QVERIFY(box->deleteEngine(box->createEngine(node)));
        QCOMPARE(box->generation(), i < 10000 ? i + 1 : 0);
        if (i % 500 == 0)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstEngineBox::getEngineList_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("hostType");
    QTest::addColumn<bool>("byType");
    QTest::addColumn<QVariantMap>("vars");
    QTest::addColumn<QList<int>>("keys");

    QTest::newRow("no filter") << QString() << 0 << QString() << false << QVariantMap()
                               << QList<int>{1, 2, 3};
    QTest::newRow("url") << QStringLiteral("a") << 0 << QString() << false << QVariantMap()
                         << QList<int>{1, 2};
    QTest::newRow("port") << QString() << 10 << QString() << false << QVariantMap() << QList<int>{1, 3};
    QTest::newRow("url and port") << QStringLiteral("a") << 20 << QString() << false << QVariantMap()
                                  << QList<int>{2};
    QTest::newRow("same value") << QString() << 0 << QString() << false
                                << QVariantMap{{QStringLiteral("community"), QStringLiteral("public")}}
                                << QList<int>{1, 3};
    QTest::newRow("unknown variable")
        << QString() << 0 << QString() << false
        << QVariantMap{{QStringLiteral("undeclared"), QStringLiteral("1")}} << QList<int>{1, 2, 3};
    QTest::newRow("host type") << QString() << 0 << QStringLiteral("T1") << true << QVariantMap()
                               << QList<int>{1, 3};
    QTest::newRow("any host type") << QStringLiteral("b") << 0 << QString() << true << QVariantMap()
                                   << QList<int>{3};
}

void TstEngineBox::getEngineList()
{
    QFETCH(QString, url);
    QFETCH(int, port);
    QFETCH(QString, hostType);
    QFETCH(bool, byType);
    QFETCH(QVariantMap, vars);
    QFETCH(QList<int>, keys);

    EngineBox* box = m_env->box;
    // Created out of key order: lists come in ascending key order.
    box->createEngine(host(3, QStringLiteral("b"), 10, QStringLiteral("T1")));
    box->createEngine(host(1, QStringLiteral("a"), 10, QStringLiteral("T1")));
    NodeAttr* second = host(2, QStringLiteral("a"), 20, QStringLiteral("T2"));
    QVERIFY(second->setCustomVarValue(QStringLiteral("community"), QStringLiteral("private")));
    box->createEngine(second);

    QMap<QString, QString> filter;
    for (auto it = vars.cbegin(); it != vars.cend(); ++it)
        filter.insert(it.key(), it.value().toString());
    const QList<Engine*> found = byType ? box->getEngineList(url, hostType, filter)
                                        : box->getEngineList(url, (unsigned short)port, filter);
    QList<int> foundKeys;
    for (Engine* e : found)
        foundKeys << e->nodeAttr()->key();
    QCOMPARE(foundKeys, keys);
}

void TstEngineBox::brokerLookups()
{
    EngineBox* box = m_env->box;
    NodeAttr* a = host(1, QStringLiteral("a"), 1);
    NodeAttr* b = host(2, QStringLiteral("b"), 1);
    Engine* ea = box->createEngine(a);
    Engine* eb = box->createEngine(b);

    BrokerBox brokers;
    EngineBroker* brokerB = eb->createEngineBroker(&brokers);
    QCOMPARE(brokerB->nodeAttr(), b);
    brokers.m_mapBrokers.insert(b->key(), brokerB);

    QVERIFY(!box->findBrokerByReliableEngineIndex(&brokers, -1));
    QVERIFY(!box->findBrokerByReliableEngineIndex(&brokers, 2));
    QCOMPARE(box->findBrokerByReliableEngineIndex(&brokers, 1), brokerB);
    QCOMPARE(brokerB->m_iEngineIndex, 1);
    QCOMPARE(brokerB->m_iEngineGeneration, box->generation());
    QCOMPARE(brokers.getBrokerInList(1), brokerB);

    // After a deletion the stamp is stale and the broker is found again at its new index.
    box->deleteEngine(ea);
    int index = 1;
    QCOMPARE(box->findBrokerByUnreliableBrokerIndex(&brokers, index, 2), brokerB);
    QCOMPARE(index, 0);
    QCOMPARE(brokerB->m_iEngineGeneration, box->generation());
    QCOMPARE(box->findBrokerByReliableEngineIndex(&brokers, 0), brokerB);

    int other = 5;
    QVERIFY(!box->findBrokerByUnreliableBrokerIndex(&brokers, other, 77));
    QCOMPARE(m_env->log->count(QStringLiteral(
                 "E [EngineBox::findBrokerByUnreliableBrokerIndex] Engine by key '77' is NULL")),
             1);
}

void TstEngineBox::terminalClosingLiftsOnlyItsBlocks()
{
    EngineBox* box = m_env->box;
    QList<Engine*> engines;
    for (int key = 1; key <= 3; ++key)
        engines << box->createEngine(host(key, QStringLiteral("h"), 1));
    const int terminals[] = {5, 6, 5};
    for (int i = 0; i < 3; ++i) {
        DeviceDb* db = engines.at(i)->deviceDb();
        QVERIFY(db->readQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"), 1));
        db->blockByLastReadQuery(terminals[i], 90);
        QCOMPARE(db->getSchedulerMode(), 1);
    }
    box->slotTerminalIsAboutToClose(-1, 5);
    QCOMPARE(engines.at(0)->deviceDb()->getSchedulerMode(), 0);
    QCOMPARE(engines.at(1)->deviceDb()->getSchedulerMode(), 1);
    QCOMPARE(engines.at(2)->deviceDb()->getSchedulerMode(), 0);

    box->slotTerminalIsAboutToClose(2, 5);
    QCOMPARE(engines.at(1)->deviceDb()->getSchedulerMode(), 1);
    box->slotTerminalIsAboutToClose(2, 6);
    QCOMPARE(engines.at(1)->deviceDb()->getSchedulerMode(), 0);

    box->slotTerminalIsAboutToClose(99, 6);
    QCOMPARE(m_env->log->count(QStringLiteral("E [EngineBox::slotTerminalIsAboutToClose] Engine '99:")), 1);
}

QTEST_GUILESS_MAIN(TstEngineBox)
#include "tst_enginebox.moc"
