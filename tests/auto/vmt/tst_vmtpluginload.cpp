#include "iterminal.h"

#include <QApplication>
#include <QPluginLoader>
#include <QTest>
#include <QWidget>

// The module as the client finds it: its prototype, its identity and a clone.
class TestVmtPluginLoad : public QObject
{
    Q_OBJECT
private slots:
    void loadsWithItsIdentity()
    {
        QPluginLoader loader(QStringLiteral(VEXO_BIN_DIR "/plugins/vexo_vmt_plugin/libvexo_vmt_plugin.so"));
        QObject* object = loader.instance();
        QVERIFY2(object, qPrintable(loader.errorString()));
        QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
                 QStringLiteral(VEXO_ITERMINAL_IID));
        auto* terminal = qobject_cast<ITerminal*>(object);
        QVERIFY(terminal);
        QCOMPARE(terminal->getName(), QStringLiteral("DSLAM"));
        QCOMPARE(terminal->getNumPage(), 4);
        QCOMPARE(terminal->m_iMultiNode, 0);
        const QStringList classes{"vmt",
                                  "vmt_iface_dslambr",
                                  "vmt_iface_comm",
                                  "vmt_port_uplink",
                                  "vmt_iface_atm",
                                  "vmt_iface_aal5",
                                  "vmt_profile_pvc",
                                  "vmt_profile_mac",
                                  "vmt_profile_vlan",
                                  "vmt_profile_multicast",
                                  "vmt_profile_portqos"};
        QCOMPARE(terminal->getDevClassesList(), classes);
        QCOMPARE(terminal->asQWidget(), qobject_cast<QWidget*>(object));

        QWidget parent;
        ITerminal* clone = terminal->cloneTerminal(&parent);
        QVERIFY(clone && clone != terminal);
        QCOMPARE(clone->getName(), QStringLiteral("DSLAM"));
        QCOMPARE(clone->getDevClassesList(), classes);
        QCOMPARE(clone->asQWidget()->parentWidget(), &parent);
    }
};

QTEST_MAIN(TestVmtPluginLoad)
#include "tst_vmtpluginload.moc"
