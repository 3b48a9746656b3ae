// The built module loads as the switch interface terminal, with its Russian texts.
#include "action.h"
#include "iterminal.h"
#include "terminalmessager.h"

#include <QApplication>
#include <QFile>
#include <QPluginLoader>
#include <QTest>
#include <QWidget>

class TstBcm56xIfacesPluginLoad : public QObject
{
    Q_OBJECT
private slots:
    void loadsAsTerminal();
};

void TstBcm56xIfacesPluginLoad::loadsAsTerminal()
{
    QPluginLoader loader(
        QStringLiteral(VEXO_BIN_DIR "/plugins/vexo_bcm56x_ifaces_plugin/libvexo_bcm56x_ifaces_plugin.so"));
    QObject* object = loader.instance();
    QVERIFY2(object, qPrintable(loader.errorString()));
    ITerminal* prototype = qobject_cast<ITerminal*>(object);
    QVERIFY(prototype);
    QCOMPARE(prototype->getName(), QStringLiteral("Eth Interfaces"));
    QCOMPARE(prototype->getDevClassesList(), QStringList({"eth_iface_table", "eth_iface_extra_table"}));
    QCOMPARE(prototype->getNumPage(), 8);
    QCOMPARE(prototype->m_iMultiNode, 0);
    QCOMPARE(prototype->asQWidget(), qobject_cast<QWidget*>(object));
    QCOMPARE(loader.instance(), object);

    // The prototype installed the catalogue; the speed texts and the name stay untranslated.
    QVERIFY(QFile::exists(QStringLiteral(":/i18n/translations/vexo_bcm56x_ifaces_plugin_ru.qm")));
    QCOMPARE(QCoreApplication::translate("Bcm56xIfacesPlugin", "up"), QStringLiteral("Поднят"));
    QCOMPARE(
        QCoreApplication::translate("Bcm56xIfacesPlugin", "Unable to write param by the next interfaces:"),
        QStringLiteral("Невозможно произвести запись по следующим интерфейсам:"));
    QCOMPARE(QCoreApplication::translate("Bcm56xIfacesPlugin", "MTU"), QStringLiteral("MTU"));

    // The configuration export answers at once, with no actions.
    int answers = -1;
    QObject::connect(prototype->m_pMessager, &TerminalMessager::signalConfigReady, [&](QList<Action*> list) {
        answers = int(list.size());
        qDeleteAll(list);
    });
    prototype->querySaveConfig(nullptr);
    QCOMPARE(answers, 0);

    QWidget parent;
    ITerminal* clone = prototype->cloneTerminal(&parent);
    QVERIFY(clone);
    QVERIFY(clone != prototype);
    QCOMPARE(clone->asQWidget()->parentWidget(), &parent);
    QCOMPARE(clone->getName(), prototype->getName());
    QCOMPARE(clone->getNumPage(), 8);
    delete clone->asQWidget();
}

QTEST_MAIN(TstBcm56xIfacesPluginLoad)
#include "tst_bcm56xifacespluginload.moc"
