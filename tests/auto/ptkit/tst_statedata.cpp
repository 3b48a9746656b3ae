#include "statedata.h"

#include <QDebug>
#include <QVariant>
#include <QtTest>

class TstStateData : public QObject
{
    Q_OBJECT
private slots:
    void operators();
    void testFlag();
    void variantRoundTrip();
    void debugText_data();
    void debugText();
};

void TstStateData::operators()
{
    StateData s(QStyle::State_Enabled);
    s |= StateData(QStyle::State_Raised);
    QCOMPARE(s.state(), QStyle::State_Enabled | QStyle::State_Raised);
    s ^= StateData(QStyle::State_Raised | QStyle::State_Sunken);
    QCOMPARE(s.state(), QStyle::State_Enabled | QStyle::State_Sunken);
    const StateData masked = s & int(QStyle::State_Sunken);
    QCOMPARE(masked.state(), QStyle::State(QStyle::State_Sunken));
    QCOMPARE(s.state(), QStyle::State_Enabled | QStyle::State_Sunken); // & leaves the operand alone
    s &= ~int(QStyle::State_Sunken);
    QCOMPARE(s.state(), QStyle::State(QStyle::State_Enabled));
    QCOMPARE(int(s), int(QStyle::State_Enabled));
    QCOMPARE(int(StateData()), 0);
    const QStyle::State asState = s;
    QCOMPARE(asState, QStyle::State(QStyle::State_Enabled));

    // On and Off swap with one exclusive or, the way a check indicator toggles.
    StateData check(QStyle::State_Enabled | QStyle::State_Off);
    check ^= StateData(QStyle::State_On | QStyle::State_Off);
    QCOMPARE(check.state(), QStyle::State_Enabled | QStyle::State_On);
}

void TstStateData::testFlag()
{
    const StateData s(QStyle::State_Enabled | QStyle::State_Raised);
    QVERIFY(s.testFlag(QStyle::State_Enabled));
    QVERIFY(!s.testFlag(QStyle::State_Sunken));
    QVERIFY(!s.testFlag(QStyle::State_None));
    QVERIFY(StateData().testFlag(QStyle::State_None));
}

void TstStateData::variantRoundTrip()
{
    const StateData s(QStyle::State_Enabled | QStyle::State_On);
    const QVariant v = QVariant::fromValue(s);
    QCOMPARE(QString::fromLatin1(v.typeName()), QStringLiteral("StateData"));
    QCOMPARE(v.value<StateData>().state(), s.state());
    QCOMPARE(StateData::fromVariant(v).state(), s.state());
    // A role that never received a StateData reads as empty.
    QVERIFY(StateData::fromVariant(QVariant()).isEmpty());
    QVERIFY(StateData::fromVariant(QVariant(true)).isEmpty());
    QVERIFY(StateData::fromVariant(QVariant(int(QStyle::State_Enabled))).isEmpty());
    QVERIFY(QVariant().value<StateData>().isEmpty());
}

void TstStateData::debugText_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << 0 << QStringLiteral("CheckerState::State()");
    QTest::newRow("button") << int(QStyle::State_Raised | QStyle::State_Enabled)
                            << QStringLiteral("CheckerState::State(Enabled | Raised)");
    QTest::newRow("sorted") << int(QStyle::State_Sunken | QStyle::State_MouseOver | QStyle::State_Active |
                                   QStyle::State_On)
                            << QStringLiteral("CheckerState::State(Active | MouseOver | On | Sunken)");
}

void TstStateData::debugText()
{
    QFETCH(int, flags);
    QFETCH(QString, text);
    QString out;
    QDebug(&out) << StateData(QStyle::State(QFlag(flags)));
    QCOMPARE(out.trimmed(), text);
}

QTEST_GUILESS_MAIN(TstStateData)
#include "tst_statedata.moc"
