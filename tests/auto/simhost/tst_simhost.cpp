// The sample class folder, as the run command serves it, through the simulator fixture that the
// terminal tests share: devices arrive, a read brings the class's default value, a write is kept.

#include "simhost.h"

#include "device.h"
#include "param.h"
#include "paramcore.h"

#include <QTest>

class TstSimHost : public QObject
{
    Q_OBJECT
private slots:
    void sampleDeviceReadsAndWrites();
};

void TstSimHost::sampleDeviceReadsAndWrites()
{
    if (!SimHost::available())
        QSKIP("the node simulator or the native plug-in is not built");
    SimHost host;
    QVERIFY2(host.start(SimHost::sampleClassesPath() + QStringLiteral("/native"), QStringLiteral("XDSL@1-0")),
             qPrintable(host.why()));
    QVERIFY2(host.waitForDevices({QStringLiteral("XDSL_0001")}), qPrintable(host.why()));
    DeviceDb* db = host.engine->deviceDb();
    QVERIFY(db->readQuery(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"), 1, true));
    QVERIFY2(host.tickUntil([&] {
                 const ParamCore* p = db->getParamCore(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"));
                 return p && p->readValue == 8;
             }),
             qPrintable(host.why()));
    QVERIFY(db->writeQuery(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"), quint32(5), true));
    // Reads go on until one comes after the write.
    QVERIFY2(host.tickUntil([&] {
                 const ParamCore* p = db->getParamCore(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"));
                 if (p && p->readValue == 5)
                     return true;
                 db->readQuery(QStringLiteral("XDSL_0001"), QStringLiteral("line_count"), 1, true);
                 return false;
             }),
             qPrintable(host.why()));
}

QTEST_GUILESS_MAIN(TstSimHost)
#include "tst_simhost.moc"
