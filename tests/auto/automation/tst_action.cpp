#include "action.h"
#include "terminalmessager.h"

#include <QSignalSpy>
#include <QtTest>

class TestAction : public QObject
{
    Q_OBJECT
private slots:
    void records();
    void typeNames_data();
    void typeNames();
    void configTravelsThroughTheMessager();
};

void TestAction::records()
{
    const Action empty;
    QVERIFY(!empty.device && !empty.param && !empty.condition);
    const ConditionHelper c;
    QCOMPARE(c.type, 0);
    QVERIFY(c.btag.isEmpty() && c.tag.isEmpty() && c.name.isEmpty() && c.value.isEmpty());
    const ParamHelper p;
    QCOMPARE(p.execute, 0);
    QCOMPARE(p.type, Vexo::UINT);
    auto* d = new DeviceHelper;
    auto* pp = new ParamHelper;
    Action a(d, pp, nullptr);
    QCOMPARE(a.device, d);
    QCOMPARE(a.param, pp);
    QVERIFY(!a.condition);
}

void TestAction::typeNames_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("written");
    QTest::newRow("UINT") << "UINT" << int(Vexo::UINT) << "UINT";
    QTest::newRow("INT") << "INT" << int(Vexo::INT) << "INT";
    QTest::newRow("FLOAT") << "FLOAT" << int(Vexo::FLOAT) << "FLOAT";
    QTest::newRow("ASCIIZ") << "ASCIIZ" << int(Vexo::ASCIIZ) << "ASCIIZ";
    QTest::newRow("BYTE_ARRAY") << "BYTE_ARRAY" << int(Vexo::BYTE_ARRAY) << "BYTE_ARRAY";
    QTest::newRow("FILE") << "FILE" << int(Vexo::FILE) << "FILE";
    QTest::newRow("letter case") << "Ascii" << int(Vexo::UINT) << "UINT";
    QTest::newRow("empty") << "" << int(Vexo::UINT) << "UINT";
}

void TestAction::typeNames()
{
    QFETCH(QString, word);
    QFETCH(int, type);
    QFETCH(QString, written);
    QCOMPARE(int(ParamHelper::typeFromName(word)), type);
    QCOMPARE(ParamHelper::typeName(Vexo::ParamType(type)), written);
    QCOMPARE(ParamHelper::typeName(Vexo::ParamType(42)), QStringLiteral("UINT"));
}

void TestAction::configTravelsThroughTheMessager()
{
    int index = 3;
    TerminalMessager messager(&index);
    QSignalSpy spy(&messager, &TerminalMessager::signalConfigReady);
    auto* c = new ConditionHelper;
    c->type = ConditionHelper::DeviceTag;
    c->btag = QStringLiteral("1");
    c->tag = QStringLiteral("2");
    QList<Action*> actions{new Action(new DeviceHelper, new ParamHelper, c)};
    messager.sendConfig(actions);
    QCOMPARE(spy.count(), 1);
    const QList<Action*> got = spy.at(0).at(0).value<QList<Action*>>();
    QCOMPARE(got, actions);
    QCOMPARE(got.first()->condition->tag, QStringLiteral("2"));
    qDeleteAll(actions);
}

QTEST_GUILESS_MAIN(TestAction)
#include "tst_action.moc"
