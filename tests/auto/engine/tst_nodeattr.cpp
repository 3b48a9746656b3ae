#include "graphitem.h"
#include "kernelenv.h"
#include "nodeattr.h"

#include <QSignalSpy>
#include <QtTest>

class TstNodeAttr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void graphItemFields();
    void connectString_data();
    void connectString();
    void customVarsComeFromTheProtocol();
    void setProtocolName();
    void setCustomVarValue();
    void setUrlPort();

private:
    KernelEnv m_env;
};

void TstNodeAttr::initTestCase()
{
    QVERIFY(m_env.setUp());
}

void TstNodeAttr::cleanupTestCase()
{
    m_env.tearDown();
}

void TstNodeAttr::graphItemFields()
{
    GraphItem item(7, 3, QStringLiteral("folder"));
    QCOMPARE(item.key(), 7);
    QCOMPARE(item.parentKey(), 3);
    QCOMPARE(item.alias(), QStringLiteral("folder"));
    item.setParentKey(4);
    item.setAlias(QStringLiteral("other"));
    QCOMPARE(item.parentKey(), 4);
    QCOMPARE(item.alias(), QStringLiteral("other"));
    QCOMPARE(QString::fromLatin1(item.metaObject()->className()), QStringLiteral("GraphItem"));
}

void TstNodeAttr::connectString_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("expected");
    QTest::newRow("address") << QStringLiteral("10.0.0.5") << 3000 << QStringLiteral("10.0.0.5#3000");
    QTest::newRow("word, port 0") << QStringLiteral("host") << 0 << QStringLiteral("host#0");
}

void TstNodeAttr::connectString()
{
    QFETCH(QString, url);
    QFETCH(int, port);
    QFETCH(QString, expected);
    NodeAttr node(1, 0, QStringLiteral("a"), QStringLiteral("type"), url, QStringLiteral("testproto"),
                  (unsigned short)port);
    QCOMPARE(node.getConnectString(), expected);
}

void TstNodeAttr::customVarsComeFromTheProtocol()
{
    // Argument order: host type, then url, then protocol.
    NodeAttr node(1, 2, QStringLiteral("a"), QStringLiteral("brix"), QStringLiteral("h"),
                  QStringLiteral("testproto"), 3999);
    QCOMPARE(node.hostTypeName(), QStringLiteral("brix"));
    QCOMPARE(node.url(), QStringLiteral("h"));
    QCOMPARE(node.protocolName(), QStringLiteral("testproto"));
    QCOMPARE(node.customVars().value(QStringLiteral("community")), QStringLiteral("public"));
    QCOMPARE(node.m_iEngineIndex, -1);
    QCOMPARE(node.m_iAutoConnectState, 0);
    QVERIFY(node.m_sDescription.isEmpty());

    NodeAttr orphan(2, 0, QStringLiteral("b"), QString(), QStringLiteral("h"), QStringLiteral("unloaded"), 1);
    QVERIFY(orphan.customVars().isEmpty());
    QVERIFY(!orphan.setCustomVarValue(QStringLiteral("community"), QStringLiteral("x")));
}

void TstNodeAttr::setProtocolName()
{
    NodeAttr node(1, 0, QStringLiteral("a"), QString(), QStringLiteral("h"), QStringLiteral("testproto"), 1);
    QSignalSpy spy(&node, &NodeAttr::signalProtocolNameChanged);
    QVERIFY(node.setCustomVarValue(QStringLiteral("community"), QStringLiteral("private")));

    node.setProtocolName(QStringLiteral("testproto"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(node.customVars().value(QStringLiteral("community")), QStringLiteral("private"));

    // Another protocol resets every variable to its defaults, also one of the same name.
    node.setProtocolName(QStringLiteral("testproto-udp"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("testproto-udp"));
    QCOMPARE(node.customVars().value(QStringLiteral("community")), QStringLiteral("public"));
}

void TstNodeAttr::setCustomVarValue()
{
    NodeAttr node(1, 0, QStringLiteral("a"), QString(), QStringLiteral("h"), QStringLiteral("testproto"), 1);
    QVERIFY(node.setCustomVarValue(QStringLiteral("mode"), QStringLiteral("slow")));
    QCOMPARE(node.customVars().value(QStringLiteral("mode")), QStringLiteral("slow"));
    QVERIFY(!node.setCustomVarValue(QStringLiteral("undeclared"), QStringLiteral("x")));
    QCOMPARE(node.customVars().size(), 2);
}

void TstNodeAttr::setUrlPort()
{
    NodeAttr node(9, 0, QStringLiteral("a"), QString(), QStringLiteral("h"), QStringLiteral("testproto"), 1);
    QSignalSpy spy(&node, &NodeAttr::signalNodeAttrChanged);
    node.setUrlPort(QStringLiteral("h"), 1);
    QCOMPARE(spy.count(), 0);
    node.setUrlPort(QStringLiteral("h"), 2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 9);
    QCOMPARE(node.port(), (unsigned short)2);
}

QTEST_GUILESS_MAIN(TstNodeAttr)
#include "tst_nodeattr.moc"
