// The built module as the client loads it: interface, name, classes, page, clone and translation.

#include "iterminal.h"
#include "terminalmessager.h"

#include <QPluginLoader>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

class TstTdmIpTestsLoad : public QObject
{
    Q_OBJECT
private slots:
    void loads();
};

void TstTdmIpTestsLoad::loads()
{
    QPluginLoader loader(
        QStringLiteral(VEXO_BIN_DIR "/plugins/vexo_tdmip_tests_plugin/libvexo_tdmip_tests_plugin.so"));
    QObject* object = loader.instance();
    QVERIFY2(object, qPrintable(loader.errorString()));
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral("palgrin.vexo-client.ITerminal/1.0"));
    ITerminal* terminal = qobject_cast<ITerminal*>(object);
    QVERIFY(terminal);
    QCOMPARE(QByteArray(object->metaObject()->className()), QByteArray("TdmIpTestsPlugin"));
    QCOMPARE(terminal->getName(), QStringLiteral("Тесты TDMIP")); // the same name as its clones
    QCOMPARE(terminal->getNumPage(), 5);
    QCOMPARE(terminal->getDevClassesList(), (QStringList{QStringLiteral("tdmip_tdm"), QStringLiteral("tdmip"),
                                                         QStringLiteral("tdmip_proc")}));
    QCOMPARE(terminal->asQWidget(), qobject_cast<QWidget*>(object));
    // The prototype is one object per library.
    QCOMPARE(loader.instance(), object);

    QWidget parent;
    ITerminal* clone = terminal->cloneTerminal(&parent);
    QVERIFY(clone);
    QCOMPARE(clone->asQWidget()->parentWidget(), &parent);
    // The prototype installed the library's Russian texts.
    QCOMPARE(clone->getName(), QStringLiteral("Тесты TDMIP"));
    // This terminal saves no configuration.
    QSignalSpy config(clone->m_pMessager, &TerminalMessager::signalConfigReady);
    clone->querySaveConfig(nullptr);
    QCOMPARE(config.count(), 1);
    QVERIFY(config.at(0).at(0).value<QList<Action*>>().isEmpty());
}

QTEST_MAIN(TstTdmIpTestsLoad)
#include "tst_tdmiptestsload.moc"
