// The built module loads as the switch VLAN terminal, and a clone builds its page.
#include "action.h"
#include "iterminal.h"
#include "terminalmessager.h"

#include <QApplication>
#include <QPluginLoader>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

class TstBcm56xPluginLoad : public QObject
{
    Q_OBJECT
private slots:
    void loadsAsTerminal();
};

void TstBcm56xPluginLoad::loadsAsTerminal()
{
    QPluginLoader loader(QStringLiteral(VEXO_BIN_DIR "/plugins/vexo_bcm56x_plugin/libvexo_bcm56x_plugin.so"));
    QObject* object = loader.instance();
    QVERIFY2(object, qPrintable(loader.errorString()));
    ITerminal* prototype = qobject_cast<ITerminal*>(object);
    QVERIFY(prototype);
    QCOMPARE(prototype->getName(), QStringLiteral("Switch settings"));
    QCOMPARE(
        prototype->getDevClassesList(),
        QStringList({"switch_VLAN_static_table", "switch_port_VLAN_table", "switch_agent_system_group"}));
    QCOMPARE(prototype->getNumPage(), 7);
    QCOMPARE(prototype->asQWidget(), qobject_cast<QWidget*>(object));
    QCOMPARE(loader.instance(), object);

    QWidget parent;
    ITerminal* clone = prototype->cloneTerminal(&parent);
    QVERIFY(clone);
    QVERIFY(clone != prototype);
    QCOMPARE(clone->asQWidget()->parentWidget(), &parent);
    QCOMPARE(clone->getName(), prototype->getName());

    // Without an engine the page still builds, on the terminal widget, and shows the VLAN setup.
    clone->init();
    auto* stack = clone->asQWidget()->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QVERIFY(stack);
    QCOMPARE(stack->parentWidget(), clone->asQWidget());
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_vlan_config"));
    QCOMPARE(clone->asQWidget()->objectName(), QStringLiteral("Bcm56xForm"));

    // The configuration export is empty.
    int answers = -1;
    QObject::connect(clone->m_pMessager, &TerminalMessager::signalConfigReady, [&](QList<Action*> list) {
        answers = int(list.size());
        qDeleteAll(list);
    });
    clone->querySaveConfig(nullptr);
    QCOMPARE(answers, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete clone->asQWidget();
}

QTEST_MAIN(TstBcm56xPluginLoad)
#include "tst_bcm56xpluginload.moc"
