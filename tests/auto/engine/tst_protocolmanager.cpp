#include "device.h"
#include "devicedb.h"
#include "engine.h"
#include "iprotocol.h"
#include "kernelenv.h"
#include "nodeattr.h"
#include "param.h"
#include "protocol.h"

#include <QTemporaryDir>
#include <QtTest>

class TstProtocolManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadSkipsWhatIsNoProtocol();
    void sameNameTwiceKeepsTheLater();
    void lookupsOfUnknownNames();
    void createProtocolClonesThePrototype();
    void readDataHasNoRepeatsWriteDataKeepsAll();
    void systemControlWriteIsInterpretedNotSent();
    void sendWithoutSocketGivesZero();
    void initEmptiesTheMaps();

private:
    KernelEnv* m_env = nullptr;
};

void TstProtocolManager::init()
{
    m_env = new KernelEnv;
    QVERIFY(m_env->setUp());
}

void TstProtocolManager::cleanup()
{
    m_env->tearDown();
    delete m_env;
    m_env = nullptr;
}

void TstProtocolManager::loadSkipsWhatIsNoProtocol()
{
    QTemporaryDir dir;
    QVERIFY(KernelEnv::copyInto(dir.path(), QStringLiteral("vexo_testproto")));
    QVERIFY(KernelEnv::copyInto(dir.path(), QStringLiteral("vexo_testproto_notplugin")));
    QVERIFY(KernelEnv::copyInto(dir.path(), QStringLiteral("vexo_testproto_otheriid")));
    QFile garbage(dir.path() + QStringLiteral("/libgarbage.so"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is no library\n");
    garbage.close();
    QFile text(dir.path() + QStringLiteral("/readme.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();

    ProtocolManager manager;
    m_env->log->lines.clear();
    QCOMPARE(manager.loadPlugins(dir.path()), 0);

    QCOMPARE(m_env->log->count(QStringLiteral("Check directory '%1' for the protocols list").arg(dir.path())),
             1);
    QCOMPARE(m_env->log->count(QStringLiteral("W Can't resolve instance: ")), 2);
    QCOMPARE(m_env->log->count(QStringLiteral("is not a protocol plug-in")), 1);
    // Only the plug-ins that were registered count.
    QCOMPARE(m_env->log->count(QStringLiteral("M Loaded 1 protocols")), 1);
    QCOMPARE(manager.m_names, QStringList{QStringLiteral("testproto")});
    IProtocol* prototype = manager.m_prototypes.value(QStringLiteral("testproto"));
    QVERIFY(prototype);
    QCOMPARE(prototype->m_sAbsolutePath, QDir(dir.path()).absolutePath());
    QCOMPARE(manager.getDefaultProtocolPort(QStringLiteral("testproto")), 3999);
    const QMap<QString, QString> vars{{QStringLiteral("community"), QStringLiteral("public")},
                                      {QStringLiteral("mode"), QStringLiteral("fast")}};
    QCOMPARE(manager.getCustomVars(QStringLiteral("testproto")), vars);
}

void TstProtocolManager::sameNameTwiceKeepsTheLater()
{
    QTemporaryDir dir;
    QVERIFY(KernelEnv::copyInto(dir.path(), QStringLiteral("vexo_testproto"), QStringLiteral("libfirst.so")));
    QVERIFY(
        KernelEnv::copyInto(dir.path(), QStringLiteral("vexo_testproto"), QStringLiteral("libsecond.so")));
    ProtocolManager manager;
    m_env->log->lines.clear();
    manager.loadPlugins(dir.path());
    QCOMPARE(manager.m_names, (QStringList{QStringLiteral("testproto"), QStringLiteral("testproto")}));
    QCOMPARE(manager.m_prototypes.size(), 1);
    QCOMPARE(m_env->log->count(QStringLiteral("Loaded 2 protocols")), 1);
}

void TstProtocolManager::lookupsOfUnknownNames()
{
    ProtocolManager* manager = m_env->manager;
    QVERIFY(!manager->createProtocol(QStringLiteral("nosuch")));
    QCOMPARE(manager->getDefaultProtocolPort(QStringLiteral("nosuch")), 0);
    QVERIFY(manager->getCustomVars(QString()).isEmpty());
    QVERIFY(manager->getCustomVars(QStringLiteral("nosuch")).isEmpty());
    QVERIFY(manager->m_customVars.contains(QStringLiteral("nosuch")));
    QVERIFY(!manager->m_names.contains(QStringLiteral("nosuch")));
}

void TstProtocolManager::createProtocolClonesThePrototype()
{
    Protocol* protocol = m_env->manager->createProtocol(QStringLiteral("testproto-udp"));
    QVERIFY(protocol);
    QCOMPARE(protocol->parent(), m_env->manager);
    IProtocol* clone = protocol->plugin();
    QVERIFY(clone);
    QVERIFY(clone != m_env->manager->m_prototypes.value(QStringLiteral("testproto-udp")));
    QCOMPARE(clone->asQObject()->parent(), protocol);
    QCOMPARE(clone->m_pPdu, protocol->pdu());
    QCOMPARE(protocol->getSocketType(), 1);
    QPointer<QObject> cloneObject = clone->asQObject();
    delete protocol;
    QVERIFY(cloneObject.isNull());
}

void TstProtocolManager::readDataHasNoRepeatsWriteDataKeepsAll()
{
    NodeAttr node(1, 0, QStringLiteral("n"), QString(), QStringLiteral("127.0.0.1"),
                  QStringLiteral("testproto"), 1);
    DeviceDb db(&node);
    Device* device = db.addDevice(QStringLiteral("TESTDEV"), 1, 0, 5, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(device);
    QVERIFY(device->populateDevice() || device->isPopulated());
    Param* p1 = device->getParam(QStringLiteral("p1"));
    QVERIFY(p1);

    ProtocolDataUnit pdu;
    pdu.m_pDeviceDb = &db;
    pdu.prepareReadData(device, p1);
    pdu.prepareReadData(device, p1);
    QCOMPARE(pdu.m_readQueryMap.value(device)->size(), 1);

    auto* w1 = new WriteItem(p1);
    w1->m_ulValue = 1;
    auto* w2 = new WriteItem(p1);
    w2->m_ulValue = 2;
    pdu.prepareWriteData(device, w1);
    pdu.prepareWriteData(device, w2);
    LsParamsToWrite* writes = pdu.m_writeQueryMap.value(device);
    QVERIFY(writes);
    QCOMPARE(writes->size(), 2);
    QCOMPARE(writes->at(0), w1);
    QCOMPARE(writes->at(1), w2);

    QList<WriteItem*>* deferred = nullptr;
    auto* w3 = new WriteItem(p1);
    pdu.addToWriteList(&deferred, w3);
    QVERIFY(deferred);
    QCOMPARE(deferred->size(), 1);
    qDeleteAll(*deferred);
    delete deferred;
}

void TstProtocolManager::systemControlWriteIsInterpretedNotSent()
{
    NodeAttr node(1, 0, QStringLiteral("n"), QString(), QStringLiteral("127.0.0.1"),
                  QStringLiteral("testproto"), 1);
    DeviceDb db(&node);
    Device* system = db.findDevice(QStringLiteral("SERVICE_0000"));
    QVERIFY(system);
    Param* root = db.getParam(QStringLiteral("SERVICE_0000"), QStringLiteral("root"));
    QVERIFY(root);
    QVERIFY(root->m_bSystem);

    ProtocolDataUnit pdu;
    pdu.m_pDeviceDb = &db;
    auto* item = new WriteItem(root);
    item->m_baBytes = "nonsense";
    pdu.prepareWriteData(system, item);
    QVERIFY(pdu.m_writeQueryMap.isEmpty());
}

void TstProtocolManager::sendWithoutSocketGivesZero()
{
    ProtocolDataUnit lonely;
    int len = 5;
    lonely.sendWriteToSocketSignal("hello", len);
    QCOMPARE(len, 0);

    // An engine that has never connected has no socket either.
    NodeAttr node(1, 0, QStringLiteral("n"), QString(), QStringLiteral("127.0.0.1"),
                  QStringLiteral("testproto"), 1);
    Engine engine(&node);
    QVERIFY(engine.protocol());
    len = 5;
    engine.protocol()->pdu()->sendWriteToSocketSignal("hello", len);
    QCOMPARE(len, 0);
}

void TstProtocolManager::initEmptiesTheMaps()
{
    NodeAttr node(1, 0, QStringLiteral("n"), QString(), QStringLiteral("127.0.0.1"),
                  QStringLiteral("testproto"), 1);
    DeviceDb db(&node);
    Device* device = db.addDevice(QStringLiteral("TESTDEV"), 1, 0, 5, Vexo::PROTOCOL_NATIVE, QString());
    QVERIFY(device);
    device->populateDevice();
    Param* p1 = device->getParam(QStringLiteral("p1"));
    Protocol* protocol = m_env->manager->createProtocol(QStringLiteral("testproto"));
    QVERIFY(protocol);
    protocol->assignDeviceDb(&db);
    protocol->pdu()->prepareReadData(device, p1);
    protocol->pdu()->prepareWriteData(device, new WriteItem(p1));
    const int inits = protocol->plugin()->asQObject()->property("initCount").toInt();
    protocol->init();
    QVERIFY(protocol->pdu()->m_readQueryMap.isEmpty());
    QVERIFY(protocol->pdu()->m_writeQueryMap.isEmpty());
    QCOMPARE(protocol->plugin()->asQObject()->property("initCount").toInt(), inits + 1);

    // A device removed while a plug-in still holds work for it leaves both maps.
    protocol->pdu()->prepareReadData(device, p1);
    protocol->pdu()->prepareWriteData(device, new WriteItem(p1));
    db.removeDevice(device->m_sName);
    QVERIFY(protocol->pdu()->m_readQueryMap.isEmpty());
    QVERIFY(protocol->pdu()->m_writeQueryMap.isEmpty());
    delete protocol;
}

QTEST_GUILESS_MAIN(TstProtocolManager)
#include "tst_protocolmanager.moc"
