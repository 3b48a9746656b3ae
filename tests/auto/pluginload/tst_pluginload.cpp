// The built terminal modules as the client loads them: interface, identity, a clone, the Russian
// catalogue they carry and the configuration export of a terminal without an engine.
#include "action.h"
#include "iterminal.h"
#include "terminalmessager.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStackedWidget>
#include <QTest>
#include <QWidget>

// Which terminal answers the save request at once with no actions, if the row checks it.
enum class EmptySave { Unchecked, Prototype, Clone };
Q_DECLARE_METATYPE(EmptySave)

// context, source text, what the module's catalogue makes of it
using Translations = QList<QStringList>;

class TstPluginLoad : public QObject
{
    Q_OBJECT
private slots:
    void loadsAsTerminal_data();
    void loadsAsTerminal();
};

static QString modulePath(const QString& name)
{
    return QStringLiteral(VEXO_BIN_DIR "/plugins/") + name + QStringLiteral("/lib") + name +
           QStringLiteral(".so");
}

void TstPluginLoad::loadsAsTerminal_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QByteArray>("className"); // empty: not checked
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("multiNode");     // -1: not checked
    QTest::addColumn<QString>("catalogue"); // the catalogue's resource path; empty: not checked
    QTest::addColumn<Translations>("translations");
    QTest::addColumn<EmptySave>("emptySave");
    QTest::addColumn<QString>("initialPage"); // the page a clone's init() shows; empty: not built
    QTest::addColumn<QString>("form");        // the clone's widget name once built

    QTest::newRow("network") << QStringLiteral("vexo_network_plugin") << QByteArray()
                             << QStringLiteral("Сеть") << QStringList{"network", "net_iface"} << 6 << -1
                             << QString() << Translations() << EmptySave::Prototype << QString() << QString();
    QTest::newRow("switch interfaces")
        << QStringLiteral("vexo_bcm56x_ifaces_plugin") << QByteArray() << QStringLiteral("Eth Interfaces")
        << QStringList{"eth_iface_table", "eth_iface_extra_table"} << 8 << 0
        << QStringLiteral(":/i18n/translations/vexo_bcm56x_ifaces_plugin_ru.qm")
        // The speed texts and the name stay untranslated.
        << Translations{{"bcm56x_ifaces::Bcm56xIfacesPlugin", "up", QStringLiteral("Поднят")},
                        {"bcm56x_ifaces::Bcm56xIfacesPlugin", "Unable to write param by the next interfaces:",
                         QStringLiteral("Невозможно произвести запись по следующим интерфейсам:")},
                        {"bcm56x_ifaces::Bcm56xIfacesPlugin", "MTU", "MTU"}}
        << EmptySave::Prototype << QString() << QString();
    QTest::newRow("switch VLAN") << QStringLiteral("vexo_bcm56x_plugin") << QByteArray()
                                 << QStringLiteral("Switch settings")
                                 << QStringList{"switch_VLAN_static_table", "switch_port_VLAN_table",
                                                "switch_agent_system_group"}
                                 << 7 << -1 << QString() << Translations() << EmptySave::Clone
                                 << QStringLiteral("page_vlan_config") << QStringLiteral("Bcm56xForm");
    // The name is the library's Russian text, the same on its clones.
    QTest::newRow("TDMIP tests") << QStringLiteral("vexo_tdmip_tests_plugin")
                                 << QByteArray("tdmiptests::TdmIpTestsPlugin") << QStringLiteral("Тесты TDMIP")
                                 << QStringList{"tdmip_tdm", "tdmip", "tdmip_proc"} << 5 << -1 << QString()
                                 << Translations() << EmptySave::Clone << QString() << QString();
    QTest::newRow("DSLAM") << QStringLiteral("vexo_vmt_plugin") << QByteArray() << QStringLiteral("DSLAM")
                           << QStringList{"vmt",
                                          "vmt_iface_dslambr",
                                          "vmt_iface_comm",
                                          "vmt_port_uplink",
                                          "vmt_iface_atm",
                                          "vmt_iface_aal5",
                                          "vmt_profile_pvc",
                                          "vmt_profile_mac",
                                          "vmt_profile_vlan",
                                          "vmt_profile_multicast",
                                          "vmt_profile_portqos"}
                           << 4 << 0 << QString() << Translations() << EmptySave::Unchecked << QString()
                           << QString();
    QTest::newRow("ZOR AU") << QStringLiteral("vexo_zorau_plugin") << QByteArray("zorau::ZorAuPlugin")
                            << QStringLiteral("ЗОР АУ")
                            << QStringList{"zor_au_port_ak", "zor_au_port_eth", "dolk", "board"} << 3 << -1
                            << QString()
                            << Translations{{"zorau::ZorAuPlugin", "UNDEF", QStringLiteral("НЕОПРЕДЕЛЁН")}}
                            << EmptySave::Unchecked << QString() << QString();
}

// Asks terminal for its configuration; the number of actions of its one answer, -1 for none.
static int savedActions(ITerminal* terminal)
{
    int answers = -1;
    QObject guard;
    QObject::connect(terminal->m_pMessager, &TerminalMessager::signalConfigReady, &guard,
                     [&](QList<Action*> list) {
                         answers = answers < 0 ? int(list.size()) : -2;
                         qDeleteAll(list);
                     });
    terminal->querySaveConfig(nullptr);
    return answers;
}

void TstPluginLoad::loadsAsTerminal()
{
    QFETCH(QString, module);
    QFETCH(QByteArray, className);
    QFETCH(QString, name);
    QFETCH(QStringList, classes);
    QFETCH(int, page);
    QFETCH(int, multiNode);
    QFETCH(QString, catalogue);
    QFETCH(Translations, translations);
    QFETCH(EmptySave, emptySave);
    QFETCH(QString, initialPage);
    QFETCH(QString, form);

    const QString path = modulePath(module);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QPluginLoader loader(path);
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral(VEXO_ITERMINAL_IID));
    QObject* object = loader.instance();
    QVERIFY2(object, qPrintable(loader.errorString()));
    if (!className.isEmpty())
        QCOMPARE(QByteArray(object->metaObject()->className()), className);
    QVERIFY(object->inherits("QWidget"));
    ITerminal* prototype = qobject_cast<ITerminal*>(object);
    QVERIFY(prototype);
    QCOMPARE(prototype->getName(), name);
    QCOMPARE(prototype->getDevClassesList(), classes);
    QCOMPARE(prototype->getNumPage(), page);
    if (multiNode >= 0)
        QCOMPARE(prototype->m_iMultiNode, multiNode);
    QCOMPARE(prototype->asQWidget(), qobject_cast<QWidget*>(object));
    // One prototype per library and process.
    QCOMPARE(loader.instance(), object);
    QCOMPARE(QPluginLoader(path).instance(), object);

    // The prototype installed the catalogue it carries.
    if (!catalogue.isEmpty())
        QVERIFY(QFile::exists(catalogue));
    for (const QStringList& t : std::as_const(translations))
        QCOMPARE(QCoreApplication::translate(qPrintable(t.at(0)), qPrintable(t.at(1))), t.at(2));

    if (emptySave == EmptySave::Prototype)
        QCOMPARE(savedActions(prototype), 0);

    QWidget parent;
    ITerminal* clone = prototype->cloneTerminal(&parent);
    QVERIFY(clone);
    QVERIFY(clone != prototype);
    QCOMPARE(clone->asQWidget()->parentWidget(), &parent);
    QCOMPARE(clone->getName(), name);
    QCOMPARE(clone->getDevClassesList(), classes);
    QCOMPARE(clone->getNumPage(), page);

    // Without an engine the page still builds, on the terminal widget.
    if (!initialPage.isEmpty()) {
        clone->init();
        auto* stack = clone->asQWidget()->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QVERIFY(stack);
        QCOMPARE(stack->parentWidget(), clone->asQWidget());
        QCOMPARE(stack->currentWidget()->objectName(), initialPage);
        QCOMPARE(clone->asQWidget()->objectName(), form);
    }
    if (emptySave == EmptySave::Clone)
        QCOMPARE(savedActions(clone), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete clone->asQWidget();
}

QTEST_MAIN(TstPluginLoad)
#include "tst_pluginload.moc"
