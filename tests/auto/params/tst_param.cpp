#include "device.h"
#include "param.h"
#include "paramsfixture.h"
#include "ticket.h"
#include "utils.h"
#include "writeitem.h"
#include "zcheckarray.h"

#include <QtTest>

// A base word with bit children, linked by hand as device post-processing would.
struct BitFixture {
    Device device{0, 0, nullptr};
    Param* base;
    QList<Param*> bits;

    explicit BitFixture(const QList<int>& bitNumbers)
    {
        base = new Param(&device);
        base->m_sName = QStringLiteral("word");
        for (int b : bitNumbers) {
            Param* p = new Param(&device);
            p->m_sName = QStringLiteral("bit%1").arg(b);
            p->m_sBaseName = base->m_sName;
            p->m_iBit = b;
            p->m_pBaseParam = base;
            base->m_vBitChildren.append(p);
            bits << p;
        }
    }
};

// Marks a child that must ignore the base word.
static const quint32 kIgnored = 0xDEADu;

class TstParam : public QObject
{
    Q_OBJECT

private slots:
    void init() { env = new ParamsEnv; }
    void cleanup()
    {
        delete env;
        env = nullptr;
    }

    void entityDefaults();

    void bitChildrenRead_data();
    void bitChildrenRead();
    void statisticalRead();
    void statisticalReadRefusesCountBelowOne();
    void stringRead_data();
    void stringRead();

    void bitWriteMerge_data();
    void bitWriteMerge();
    void twoBitWritesBeforeOneTickBothSurvive();
    void writeValueReachesBitChildren();

    void tickets();
    void ticketIdsWrapAndSkipIdsInUse();

    void checkArray();
    void scriptEval_data();
    void scriptEval();
    void scriptArgumentKinds();

private:
    ParamsEnv* env = nullptr;
};

void TstParam::entityDefaults()
{
    Device dev(3, 7, nullptr);
    Param p(&dev);
    QCOMPARE(p.state(), DbEntity::Reset);
    QCOMPARE(p.m_iCode, -1);
    QCOMPARE(p.m_iArraySize, 1);
    QCOMPARE(p.access, 0);
    QCOMPARE(p.getDevice(), &dev);
    QCOMPARE(p.parentEntity(), static_cast<DbEntity*>(&dev));

    p.m_iCode = 12;
    p.setState(DbEntity::Coded);
    const qint64 before = utils::monotonicMs();
    p.reset(60000);
    QCOMPARE(p.state(), DbEntity::Reset);
    QCOMPARE(p.m_iCode, -1);
    const qint64 ahead = p.m_iTimeStamp - before; // 60 s ahead
    QVERIFY(ahead >= 60000 && ahead < 65000);

    QObject plain;
    Param orphan(&plain);
    QVERIFY(orphan.parentEntity() == nullptr);
    QVERIFY(orphan.getDevice() == nullptr);
}

void TstParam::bitChildrenRead_data()
{
    QTest::addColumn<QList<int>>("bitNumbers");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QList<quint32>>("expected");

    QTest::newRow("0x20 on bits 5,0") << QList<int>{5, 0} << 0x20u << QList<quint32>{1, 0};
    QTest::newRow("top bit") << QList<int>{31, 30} << 0x80000000u << QList<quint32>{1, 0};
    // A bit outside the word is ignored like -1: no shift by 32 or more, no value.
    QTest::newRow("bit outside word")
        << QList<int>{32, 40, -2, 3} << 0xFFFFFFFFu << QList<quint32>{kIgnored, kIgnored, kIgnored, 1};
}

void TstParam::bitChildrenRead()
{
    QFETCH(QList<int>, bitNumbers);
    QFETCH(quint32, word);
    QFETCH(QList<quint32>, expected);

    BitFixture f(bitNumbers);
    f.base->setReadValue(word);
    QCOMPARE(f.base->readValue, word);
    QVERIFY(f.base->readValid);
    for (int i = 0; i < f.bits.size(); ++i) {
        QCOMPARE(f.bits[i]->readValue, expected[i] == kIgnored ? 0u : expected[i]);
        QCOMPARE(f.bits[i]->readValid, expected[i] != kIgnored);
    }

    // A parameter that is no bit parameter ignores a base word.
    Param plain(&f.device);
    plain.setDepParamReadValue(0xFF);
    QVERIFY(!plain.readValid);
}

void TstParam::statisticalRead()
{
    BitFixture f({1});
    f.base->setReadStatValue(2, 30, 190, 3, 1, 8);
    QCOMPARE(f.base->statCount, 3);
    QCOMPARE(f.base->statSum, 30u);
    QCOMPARE(f.base->statSquareSum, 190u);
    QCOMPARE(f.base->statMin, 1u);
    QCOMPARE(f.base->statMax, 8u);
    QCOMPARE(f.base->readValue, 2u);
    QCOMPARE(f.bits[0]->readValue, 1u);
    QCOMPARE(f.bits[0]->statCount, 0);

    f.base->setReadValue(0);
    QCOMPARE(f.base->statCount, 0);
    QCOMPARE(f.bits[0]->readValue, 0u);
}

void TstParam::statisticalReadRefusesCountBelowOne()
{
    BitFixture f({0});
    f.base->setReadValue(1);
    f.base->setReadStatValue(0, 0, 0, 0, 0, 0);
    QCOMPARE(f.base->readValue, 1u);
    QCOMPARE(f.base->statCount, 0);
    QCOMPARE(f.bits[0]->readValue, 1u);
    QVERIFY(env->log->hasError(
        QStringLiteral("[setReadStatValue()] param_count must be greater than 0 param word")));
}

void TstParam::stringRead_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("pairs") << QByteArray("0aFF41") << true
                           << QByteArray("\x0a\xff"
                                         "A",
                                         3);
    QTest::newRow("empty") << QByteArray("") << true << QByteArray();
    QTest::newRow("odd") << QByteArray("414") << false << QByteArray("old");
    QTest::newRow("not hex") << QByteArray("4G") << false << QByteArray("old");
    QTest::newRow("separator refused") << QByteArray("41.42") << false << QByteArray("old");
}

void TstParam::stringRead()
{
    QFETCH(QByteArray, hex);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);

    Device dev(0, 0, nullptr);
    Param p(&dev);
    p.readBytes = "old";
    QCOMPARE(p.setReadStringValue(hex), ok);
    QCOMPARE(p.readBytes, bytes);
    QCOMPARE(p.readValid, ok);
    QCOMPARE(env->log->hasError(QStringLiteral("string decoding error")), !ok);
}

void TstParam::bitWriteMerge_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("setup"); // "write:<w>", "read:<r>", "read:<r>,write:<w>", ...
    QTest::addColumn<quint32>("expected");

    QTest::newRow("set bit 2 of written 0xF0") << 2 << 5u << "write:0xF0" << 0xF4u;
    QTest::newRow("clear bit 4 of written 0xF0") << 4 << 0u << "write:0xF0" << 0xE0u;
    QTest::newRow("never written nor read") << 3 << 1u << "" << 0x08u;
    // The base word's current value is the one read last, so other bits keep their state.
    QTest::newRow("set bit 3 of read 0x10") << 3 << 1u << "read:0x10" << 0x18u;
    QTest::newRow("clear bit 3 of read 0x18") << 3 << 0u << "read:0x18" << 0x10u;
    QTest::newRow("read after write wins") << 0 << 1u << "write:0xF0,read:0x0F00" << 0x0F01u;
    QTest::newRow("write after read wins") << 0 << 1u << "read:0x0F00,write:0xF0" << 0xF1u;
    QTest::newRow("bit 31") << 31 << 1u << "read:0x1" << 0x80000001u;
    // Refused: the parameter writes itself with the value unchanged.
    QTest::newRow("bit outside word") << 33 << 1u << "read:0x5" << 1u;
    QTest::newRow("negative bit") << -4 << 7u << "read:0x5" << 7u;
}

void TstParam::bitWriteMerge()
{
    QFETCH(int, bit);
    QFETCH(quint32, value);
    QFETCH(QString, setup);
    QFETCH(quint32, expected);

    BitFixture f({bit});
    for (const QString& step : setup.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList kv = step.split(QLatin1Char(':'));
        const quint32 w = kv[1].toUInt(nullptr, 0);
        if (kv[0] == QLatin1String("write"))
            f.base->setWriteValue(w);
        else
            f.base->setReadValue(w);
    }

    quint32 v = value;
    QCOMPARE(f.bits[0]->correctWriteValueForBaseParam(v), Param::isWordBit(bit) ? f.base : f.bits[0]);
    QCOMPARE(v, expected);

    // A parameter without base writes itself, value unchanged.
    quint32 same = 0x1234;
    QCOMPARE(f.base->correctWriteValueForBaseParam(same), f.base);
    QCOMPARE(same, 0x1234u);
    // The word is read through the base, whatever the bit number.
    QCOMPARE(f.bits[0]->correctForBaseParam(), f.base);
    QCOMPARE(f.base->correctForBaseParam(), f.base);
}

void TstParam::twoBitWritesBeforeOneTickBothSurvive()
{
    BitFixture f({1, 2});
    f.base->setReadValue(0x80);

    // As the write query does: merge, then queue the item for the base parameter.
    quint32 v1 = 1;
    Param* t1 = f.bits[0]->correctWriteValueForBaseParam(v1);
    auto* w1 = new WriteItem(t1);
    w1->m_ulValue = v1;
    f.device.appendWriteItem(w1);

    // An auto-read answer with the old word arrives before the tick: the queued word stays
    // the one the next bit merges into.
    f.base->setReadValue(0x80);

    // Callers holding an unsigned long get the same merge.
    unsigned long v2 = 1;
    Param* t2 = f.bits[1]->correctWriteValueForBaseParam(v2);
    QCOMPARE(t2, f.base);
    QCOMPARE(v1, 0x82u);
    QCOMPARE(quint32(v2), 0x86u);
}

void TstParam::writeValueReachesBitChildren()
{
    BitFixture f({1, 2});
    QVERIFY(f.base->setWriteValue(0x0A));
    QVERIFY(f.base->writePending);
    QCOMPARE(f.base->writeValue, 0x0Au);
    QCOMPARE(f.bits[0]->writeValue, 1u);
    QCOMPARE(f.bits[1]->writeValue, 0u);
    QVERIFY(f.bits[0]->writePending);

    // A bit parameter takes only its own bit of a word it is given.
    QVERIFY(f.bits[1]->setWriteValue(0x04));
    QCOMPARE(f.bits[1]->writeValue, 1u);
    QCOMPARE(f.base->writeValue, 0x0Au);

    Param text(&f.device);
    QVERIFY(text.setWriteValue(QByteArray("\x01\x02", 2), QStringLiteral("boot")));
    QCOMPARE(text.writeText, QStringLiteral("boot"));
    QVERIFY(text.setWriteValue(QStringLiteral("abc")));
    QCOMPARE(text.writeBytes, QByteArray("abc"));
    QCOMPARE(text.writeText, QStringLiteral("boot"));
}

void TstParam::tickets()
{
    Device dev(0, 0, nullptr);
    Param* p = new Param(&dev);
    p->m_iInDeviceIndex = 0;
    dev.m_listParams << p;

    p->createTicket(1, 10);
    p->createTicket(2, 5);
    p->createTicket(3, 5);
    QCOMPARE(p->ticketCount(), 3);
    QCOMPARE(p->shortestPeriod(), 5);
    QCOMPARE(dev.m_vAutoReadParams, QVector<Param*>{p});

    p->editTicket(2, 0); // deletes it
    QCOMPARE(p->ticketCount(), 2);
    QCOMPARE(p->ticketAt(0)->m_iPeriod, 5);
    QCOMPARE(p->ticketAt(1)->m_iPeriod, 10);

    p->editTicket(42, 0); // not held: nothing
    QCOMPARE(p->ticketCount(), 2);
    p->editTicket(42, 7); // not held: added
    QCOMPARE(p->ticketCount(), 3);
    QCOMPARE(p->ticketAt(1)->m_iPeriod, 7);
    QCOMPARE(p->ticketAt(1)->m_sOwner, p->m_sName);

    p->editTicket(1, 1); // period change re-sorts
    QCOMPARE(p->ticketAt(0)->m_iId, 1);

    QVERIFY(!p->deleteTicket(99));
    QVERIFY(p->deleteTicket(1));
    QVERIFY(p->deleteTicket(3));
    QVERIFY(p->deleteTicket(42));
    QCOMPARE(p->ticketCount(), 0);
    QVERIFY(dev.m_vAutoReadParams.isEmpty());
}

void TstParam::ticketIdsWrapAndSkipIdsInUse()
{
    Device::m_iTicketId = 999998;
    QCOMPARE(Device::getTicketId(), 999998);
    QCOMPARE(Device::getTicketId(), 999999);
    QCOMPARE(Device::getTicketId(), 0);
    QCOMPARE(Device::getTicketId(), 1);

    // After a wrap an id that a live ticket still carries is not handed out again.
    Device dev(0, 0, nullptr);
    Param p(&dev);
    p.createTicket(0, 5);
    p.createTicket(1, 5);
    Device::m_iTicketId = 999999;
    QCOMPARE(Device::getTicketId(), 999999);
    QCOMPARE(Device::getTicketId(), 2);
    QCOMPARE(Device::getTicketId(), 3);

    p.deleteTicket(0);
    Device::m_iTicketId = 0;
    QCOMPARE(Device::getTicketId(), 0);
    QCOMPARE(Device::getTicketId(), 2);
}

void TstParam::checkArray()
{
    ZCheckArray a;
    QVERIFY(!a.add(0));
    QCOMPARE(a.count(), 0);

    a.resize(2);
    QVERIFY(!a.add(2));
    QVERIFY(!a.add(-1));
    QCOMPARE(a.count(), 0);
    QVERIFY(!a.add(0));
    QVERIFY(!a.add(0)); // repeats count once
    QCOMPARE(a.count(), 1);
    QVERIFY(a.add(1));
    a.init();
    QCOMPARE(a.count(), 0);
    QVERIFY(!a.isSet(0));
}

void TstParam::scriptEval_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("error");

    QTest::newRow("sum") << "return a + b;" << true << 7u << true << "";
    QTest::newRow("negative") << "return a - b;" << true << 0xFFFFFFFFu << true << "";
    QTest::newRow("false") << "return false;" << true << 0u << false << "";
    QTest::newRow("true") << "return a > 0;" << true << 1u << true << "";
    QTest::newRow("decimal string") << "return '12';" << true << 12u << true << "";
    const QString notInt = QStringLiteral("returns not integer value string");
    QTest::newRow("fraction") << "return 2.5;" << false << 99u << true << notInt + " (2.5)";
    QTest::newRow("word") << "return 'abc';" << false << 99u << true << notInt + " (abc)";
    QTest::newRow("undefined") << "var x = 1;" << false << 99u << true << notInt + " (undefined)";
    QTest::newRow("null") << "return null;" << false << 99u << true << notInt + " (null)";
    QTest::newRow("too large") << "return 4294967295;" << false << 99u << true << notInt + " (4294967295)";
    QTest::newRow("empty") << "return '';" << false << 99u << true
                           << "returns NULL value string: function vparam(a, b) { return ''; }";
    QTest::newRow("throws") << "throw new Error('boom');" << false << 99u << true
                            << "error: 'Error: boom' for 'function vparam(a, b)";
    QTest::newRow("syntax") << "return (;" << false << 99u << true << "' error: '";
}

void TstParam::scriptEval()
{
    QFETCH(QString, body);
    QFETCH(bool, ok);
    QFETCH(quint32, value);
    QFETCH(bool, valid);
    QFETCH(QString, error);

    Device dev(0, 0, nullptr);
    Param p1(&dev), p2(&dev), v(&dev);
    p1.readValue = 3;
    p2.readValue = 4;
    v.m_sName = QStringLiteral("vp");
    v.m_bVirtual = true;
    // Keys sort: a before b, whatever the map was filled with.
    v.m_mapArgs.insert(QStringLiteral("b"), QStringLiteral("P2"));
    v.m_mapArgs.insert(QStringLiteral("a"), QStringLiteral("P1"));
    v.m_listArgs << &p1 << &p2;
    v.m_sScript = body;
    v.readValue = 99;
    v.readValid = true;

    QCOMPARE(v.makeScriptText(), QStringLiteral("function vparam(a, b) { %1 }").arg(body));
    for (int round = 0; round < 2; ++round) { // the second run takes the compiled function
        env->log->errors.clear();
        QCOMPARE(v.scriptEval(), ok);
        QCOMPARE(v.readValue, value);
        QCOMPARE(v.readValid, valid);
        if (error.isEmpty()) {
            QVERIFY2(env->log->errors.isEmpty(), qPrintable(env->log->errors.join('\n')));
        } else {
            QCOMPARE(env->log->errors.size(), 1);
            QVERIFY2(env->log->errors[0].contains(error), qPrintable(env->log->errors[0]));
            QVERIFY(env->log->errors[0].startsWith(QStringLiteral("Script for param 'vp'")));
        }
        if (ok) {
            v.readValue = 99;
            v.readValid = !valid;
        }
    }
    // Either way the global function is the one of this script, as if defined per call.
    QVERIFY(env->js->globalObject().property(QStringLiteral("vparam")).isCallable() || !ok);
}

void TstParam::scriptArgumentKinds()
{
    Device dev(0, 0, nullptr);
    Param text(&dev), big(&dev), flt(&dev), v(&dev);
    text.type = Vexo::ASCIIZ;
    text.readBytes = QByteArray("ab\0cd", 5);
    big.type = Vexo::UINT;
    big.readValue = 0x80000000u;
    flt.type = Vexo::FLOAT;
    flt.readValue = 0x3F800000u; // 1.0f: the script sees the bits, not the number
    v.m_bVirtual = true;
    v.m_mapArgs = {{"s", "T"}, {"u", "B"}, {"f", "F"}};
    v.m_listArgs << &flt << &text << &big; // key order: f, s, u
    v.m_sScript = QStringLiteral("return (s === 'ab' && u === -2147483648 && f === 1065353216) ? 5 : 6;");
    QVERIFY(v.scriptEval());
    QCOMPARE(v.readValue, 5u);

    // An argument name that resolved to nothing is undefined in its place; later values stay.
    env->addClass("W", {ParamsEnv::param("P"), ParamsEnv::vparam("w", {{"a", "missing"}, {"b", "P"}},
                                                                 "return (a === undefined && b === 9) ? 1 : 0;")});
    Device wd(0, 0, nullptr);
    wd.m_sClassName = QStringLiteral("W");
    wd.m_sName = QStringLiteral("W_0000");
    QVERIFY(!wd.populateDevice());
    wd.getParam("P")->readValue = 9;
    Param* w = wd.getParam("w");
    QVERIFY(w->scriptEval());
    QCOMPARE(w->readValue, 1u);
}

QTEST_GUILESS_MAIN(TstParam)
#include "tst_param.moc"
