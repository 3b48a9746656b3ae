// A node's device list through the real native plug-in and the client's own socket: the node
// simulator announces the run command's node, a node at the bound on one host's devices, and one
// far above it.

#include "simhost.h"

#include "device.h"
#include "param.h"
#include "selecteddeviceitem.h"
#include "transferbounds.h"

#include <QtTest>

namespace
{
const QString kNativeClasses = QStringLiteral(FIXTURE_DIR "/classes");
const QString kRunNode = QStringLiteral(FIXTURE_DIR "/../../support/nodesim/nodes/brix7.txt");
const QString kBoundLine =
    QStringLiteral("[DeviceDb] Host 127.0.0.1 announces more than 8192 devices: the rest are dropped");

// PCM30 devices of every tag on base tags 0 .. blocks - 1, then the first tags of the next one.
QString pcmList(int blocks, int lastTags)
{
    QStringList items;
    for (int b = 0; b < blocks; ++b)
        items << QStringLiteral("PCM30@0..255-%1").arg(b);
    if (lastTags > 0)
        items << QStringLiteral("PCM30@0..%1-%2").arg(lastTags - 1).arg(blocks);
    return items.join(QLatin1Char(';'));
}
} // namespace

class TestNativeDeviceList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void announcedDevices_data();
    void announcedDevices();
};

void TestNativeDeviceList::initTestCase()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
}

void TestNativeDeviceList::announcedDevices_data()
{
    QTest::addColumn<QString>("classes");
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QString>("device"); // one announced device that is read afterwards
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("dropped"); // an announced device beyond the bound, or empty

    QTest::newRow("the run node as it ships") << SimHost::sampleClassesPath() << kRunNode << "board_0000"
                                              << "fwversion"
                                              << "";
    // With the system device the database holds exactly its bound.
    QTest::newRow("a node at the bound") << kNativeClasses << pcmList(31, 255) << "PCM30_1EFE"
                                         << "TEMP"
                                         << "";
    QTest::newRow("a node far above the bound") << kNativeClasses << pcmList(48, 0) << "PCM30_1EFE"
                                                << "TEMP"
                                                << "PCM30_2FFF";
}

void TestNativeDeviceList::announcedDevices()
{
    QFETCH(QString, classes);
    QFETCH(QString, devices);
    QFETCH(QString, device);
    QFETCH(QString, param);
    QFETCH(QString, dropped);

    SimHost host;
    QVERIFY2(host.start(classes, devices), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    QVERIFY2(host.tickUntil([&] { return db->findDevice(device) != nullptr; }), qPrintable(host.why()));

    const QStringList boundLines = host.log.texts('e').filter(QStringLiteral("announces more than"));
    if (dropped.isEmpty()) {
        QCOMPARE(boundLines, QStringList());
        // Every device of the list is there, with the code the node gave it.
        const QVector<SelectedDeviceItem*>& selection = db->selectedDeviceList();
        QVERIFY(selection.size() > 1);
        for (const SelectedDeviceItem* item : selection) {
            Device* d = db->findDevice(item->m_sClassName, item->m_iTag, item->m_iBaseTag);
            QVERIFY2(d, qPrintable(item->m_sClassName));
            QCOMPARE(d->m_iCode, item->m_iDevCode);
        }
        QVERIFY(db->deviceCount() <= transfer::kMaxHostDevices);
    } else {
        QCOMPARE(boundLines, QStringList{kBoundLine});
        QCOMPARE(db->deviceCount(), transfer::kMaxHostDevices);
        QVERIFY(!db->findDevice(dropped));
    }

    // The client goes on: a parameter of an announced device is read from the node.
    QVERIFY(db->readQuery(device, param, 1));
    QVERIFY2(host.tickUntil([&] {
        Param* p = db->getParam(device, param);
        return p && p->readValid;
    }),
             qPrintable(host.why()));
    QVERIFY(host.engine->isConnected());
}

QTEST_GUILESS_MAIN(TestNativeDeviceList)
#include "tst_nativedevicelist.moc"
