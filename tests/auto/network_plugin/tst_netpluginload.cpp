// The built module loads as a terminal with the network page's identity.
#include "action.h"
#include "iterminal.h"
#include "terminalmessager.h"

#include <QApplication>
#include <QPluginLoader>
#include <QTest>
#include <QWidget>

class TstNetPluginLoad : public QObject
{
    Q_OBJECT
private slots:
    void loadsAsTerminal();
};

void TstNetPluginLoad::loadsAsTerminal()
{
    QPluginLoader loader(
        QStringLiteral(VEXO_BIN_DIR "/plugins/vexo_network_plugin/libvexo_network_plugin.so"));
    QObject* object = loader.instance();
    QVERIFY2(object, qPrintable(loader.errorString()));
    ITerminal* prototype = qobject_cast<ITerminal*>(object);
    QVERIFY(prototype);
    QCOMPARE(prototype->getName(), QStringLiteral("Сеть"));
    QCOMPARE(prototype->getDevClassesList(), QStringList({"network", "net_iface"}));
    QCOMPARE(prototype->getNumPage(), 6);
    QCOMPARE(prototype->asQWidget(), qobject_cast<QWidget*>(object));
    // The instance function keeps one prototype.
    QCOMPARE(loader.instance(), object);

    QWidget parent;
    ITerminal* clone = prototype->cloneTerminal(&parent);
    QVERIFY(clone);
    QVERIFY(clone != prototype);
    QCOMPARE(clone->asQWidget()->parentWidget(), &parent);
    QCOMPARE(clone->getName(), prototype->getName());

    // Without an engine the save request is answered at once, empty.
    int answers = -1;
    QObject::connect(prototype->m_pMessager, &TerminalMessager::signalConfigReady, [&](QList<Action*> list) {
        answers = int(list.size());
        qDeleteAll(list);
    });
    prototype->querySaveConfig(nullptr);
    QCOMPARE(answers, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete clone->asQWidget();
}

QTEST_MAIN(TstNetPluginLoad)
#include "tst_netpluginload.moc"
