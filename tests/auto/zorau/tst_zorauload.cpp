// The module as the client loads it.
#include "iterminal.h"

#include <QApplication>
#include <QFileInfo>
#include <QPluginLoader>
#include <QWidget>
#include <QtTest>

class TestZorAuLoad : public QObject
{
    Q_OBJECT
private slots:
    void loadsAsTerminal();
};

void TestZorAuLoad::loadsAsTerminal()
{
    const QString path = QStringLiteral(VEXO_BIN_DIR "/plugins/vexo_zorau_plugin/libvexo_zorau_plugin.so");
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QPluginLoader loader(path);
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral(VEXO_ITERMINAL_IID));
    QObject* object = loader.instance();
    QVERIFY2(object, qPrintable(loader.errorString()));
    QCOMPARE(object->metaObject()->className(), "ZorAuPlugin");
    QVERIFY(object->inherits("QWidget"));
    ITerminal* terminal = qobject_cast<ITerminal*>(object);
    QVERIFY(terminal);
    QCOMPARE(terminal->getName(), QString::fromUtf8("ЗОР АУ"));
    QCOMPARE(terminal->getNumPage(), 3);
    QCOMPARE(terminal->getDevClassesList(),
             QStringList({QStringLiteral("zor_au_port_ak"), QStringLiteral("zor_au_port_eth"),
                          QStringLiteral("dolk"), QStringLiteral("board")}));
    QCOMPARE(terminal->asQWidget(), qobject_cast<QWidget*>(object));
    // One prototype per process.
    QCOMPARE(QPluginLoader(path).instance(), object);

    // The Russian catalogue ships inside the module and is installed by the prototype.
    QCOMPARE(QCoreApplication::translate("ZorAuPlugin", "UNDEF"), QString::fromUtf8("НЕОПРЕДЕЛЁН"));

    ITerminal* clone = terminal->cloneTerminal(nullptr);
    QVERIFY(clone);
    QVERIFY(clone != terminal);
    QCOMPARE(clone->getName(), terminal->getName());
    delete clone->asQWidget();
}

QTEST_MAIN(TestZorAuLoad)
#include "tst_zorauload.moc"
