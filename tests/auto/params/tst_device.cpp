#include "adapter.h"
#include "device.h"
#include "devicedb.h"
#include "devprm.h"
#include "param.h"
#include "paramsfixture.h"
#include "scriptcache.h"
#include "scriptwatchdog.h"
#include "share.h"
#include "slabpool.h"
#include "virtualdeps.h"
#include "writeitem.h"

#include <QSignalSpy>
#include <QtTest>

class TstDevice : public QObject
{
    Q_OBJECT

private slots:
    void init() { env = new ParamsEnv; }
    void cleanup()
    {
        delete env;
        env = nullptr;
    }

    void populatesArraysWithOids();
    void populatesBitArrays();
    void refusesBitsOutsideWord();
    void copiesClassData();
    void arrayElementsCarryTheRecord();
    void missingBaseName();
    void missingClass();
    void incorrectOid();
    void snmpPopulation();
    void manyDevicesKeepTheirValuesAndGiveBackMemory();

    void hasReadReportsBitChildren();
    void virtualEvaluation_data();
    void virtualEvaluation();
    void virtualEvaluationNeedsTicket();
    void virtualEvaluationFailureRetries();
    void unresolvedScriptArgument();
    void endlessScriptIsStopped();

    void readQueryCounts();
    void autoreadSlots();
    void writeItems();

private:
    Device* makeDevice(const QString& cls, QObject* parent = nullptr)
    {
        Device* d = new Device(0, 0, parent);
        d->m_sClassName = cls;
        d->m_sName = cls + QStringLiteral("_0000");
        return d;
    }

    ParamsEnv* env = nullptr;
};

void TstDevice::populatesArraysWithOids()
{
    ParamClass* port = ParamsEnv::param("port", Vexo::UINT, 3);
    port->humanName = "Port";
    port->oid = "1.3.6.1.2.1.2.2.1.5";
    env->addClass("IF", {ParamsEnv::param("single"), port});

    QScopedPointer<Device> d(makeDevice("IF"));
    QVERIFY(d->populateDevice());
    QVERIFY(d->isPopulated());
    // "alarm" placeholder first, then the class's order.
    QCOMPARE(d->paramCount(), 5);
    QCOMPARE(d->getParam(0)->m_sName, QStringLiteral("alarm"));
    QCOMPARE(d->getParam(1)->m_sName, QStringLiteral("single"));
    QCOMPARE(d->getParam(1)->name, QStringLiteral("single"));

    const QStringList names{"port_0", "port_1", "port_2"};
    const QStringList human{"Port[0]", "Port[1]", "Port[2]"};
    const QStringList oids{"1.3.6.1.2.1.2.2.1.5", "1.3.6.1.2.1.2.2.1.6", "1.3.6.1.2.1.2.2.1.7"};
    const QList<int> sizes{3, 0, 0};
    for (int i = 0; i < 3; ++i) {
        Param* p = d->getParam(2 + i);
        QCOMPARE(p->m_sName, names[i]);
        QCOMPARE(d->getParam(names[i]), p);
        QCOMPARE(p->humanName, human[i]);
        QCOMPARE(p->oid, oids[i]);
        QCOMPARE(p->m_iInDeviceIndex, 2 + i);
        QCOMPARE(p->m_iArraySize, sizes[i]);
        QCOMPARE(p->m_iArrayIndex, i);
        QCOMPARE(p->m_sClassName, QStringLiteral("port"));
        // Elements are findable by the name their value part carries.
        QCOMPARE(d->getParam(p->name), p);
    }
    // Populating again builds nothing twice.
    QVERIFY(d->populateDevice());
    QCOMPARE(d->paramCount(), 5);
}

void TstDevice::populatesBitArrays()
{
    env->addClass("B", {ParamsEnv::param("word"), ParamsEnv::bitParam("flag", "word", 2, 4)});
    QScopedPointer<Device> d(makeDevice("B"));
    QVERIFY(d->populateDevice());
    Param* word = d->getParam("word");
    QCOMPARE(word->m_vBitChildren.size(), 4);
    for (int i = 0; i < 4; ++i) {
        Param* bit = d->getParam(QStringLiteral("flag_%1").arg(i));
        QCOMPARE(bit->m_iBit, 2 + i);
        QCOMPARE(bit->m_pBaseParam, word);
        QCOMPARE(word->m_vBitChildren[i], bit);
    }
    word->setReadValue(0x14); // bits 2 and 4
    QCOMPARE(d->getParam("flag_0")->readValue, 1u);
    QCOMPARE(d->getParam("flag_1")->readValue, 0u);
    QCOMPARE(d->getParam("flag_2")->readValue, 1u);
    QCOMPARE(d->getParam("flag_3")->readValue, 0u);
}

void TstDevice::refusesBitsOutsideWord()
{
    env->addClass("B", {ParamsEnv::param("word"), ParamsEnv::bitParam("hi", "word", 30, 4),
                        ParamsEnv::bitParam("neg", "word", -3)});
    QScopedPointer<Device> d(makeDevice("B"));
    QVERIFY(!d->populateDevice());
    Param* word = d->getParam("word");
    QCOMPARE(word->m_vBitChildren, (QVector<Param*>{d->getParam("hi_0"), d->getParam("hi_1")}));
    QVERIFY(env->log->errors.contains(
        QStringLiteral("[devicePostProcessing()] Bit 32 of param 'hi_2' is outside the word of 'word'. ")));
    QVERIFY(env->log->hasError("Bit 33 of param 'hi_3'"));
    QVERIFY(env->log->hasError("Bit -3 of param 'neg'"));
    for (const char* name : {"hi_2", "hi_3", "neg"}) {
        Param* p = d->getParam(name);
        QVERIFY(!p->m_bConsistent);
        QVERIFY(p->m_pBaseParam == nullptr);
        QVERIFY(p->m_sProblem.contains("is outside the word"));
    }
    word->setReadValue(0xFFFFFFFF);
    QCOMPARE(d->getParam("hi_1")->readValue, 1u);
    QVERIFY(!d->getParam("hi_2")->readValid);
    quint32 v = 1;
    QCOMPARE(d->getParam("hi_3")->correctWriteValueForBaseParam(v), d->getParam("hi_3"));
    QCOMPARE(v, 1u);
}

void TstDevice::copiesClassData()
{
    ParamClass* num = ParamsEnv::param("num", Vexo::INT);
    num->info = "about";
    num->hasDefValue = true;
    num->defValue = 7;
    num->hasMinValue = true;
    num->minValue = 1;
    num->hasMaxValue = true;
    num->maxValue = 9;
    num->variants = {0, 1, 0xFFFFFFFF};
    num->valueNames = {{0, "off"}, {1, "on"}};
    num->alarmScript = "return 3;";
    num->snmpType = 66;
    ParamClass* txt = ParamsEnv::param("txt", Vexo::ASCIIZ);
    txt->hasDefValue = true;
    txt->defBytes = "dflt";
    txt->hasMinValue = true; // limits are kept for numeric types only
    txt->minValue = 5;
    env->addClass("C", {num, txt}, "ifc");

    QScopedPointer<Device> d(makeDevice("C"));
    QVERIFY(d->populateDevice());
    QCOMPARE(d->m_sClassInterface, QStringLiteral("ifc"));
    Param* n = d->getParam("num");
    QCOMPARE(n->info, QStringLiteral("about"));
    QCOMPARE(n->type, Vexo::INT);
    QCOMPARE(n->access, 3);
    QCOMPARE(n->snmpType, 66);
    QVERIFY(n->hasDefValue && n->hasMinValue && n->hasMaxValue);
    QCOMPARE(n->defValue, 7u);
    QCOMPARE(n->minValue, 1u);
    QCOMPARE(n->maxValue, 9u);
    QCOMPARE(n->alarmScript, QStringLiteral("return 3;"));
    QCOMPARE(n->variantTexts, (QStringList{"off", "on", "-1"}));
    Param* t = d->getParam("txt");
    QCOMPARE(t->defBytes, QByteArray("dflt"));
    QVERIFY(!t->hasMinValue);
    Param* alarm = d->getParam("alarm");
    QVERIFY(alarm->isVirtual());
    QCOMPARE(alarm->state(), DbEntity::Coded);
    QCOMPARE(n->state(), DbEntity::Reset);
}

void TstDevice::arrayElementsCarryTheRecord()
{
    // What the record describes holds for every element; what arrives or is asked for later
    // (values, statistics, auto-read tickets) belongs to one element only.
    ParamClass* line = ParamsEnv::param("line", Vexo::INT, 4);
    line->info = "about";
    line->access = 3;
    line->hasDefValue = true;
    line->defValue = 7;
    line->hasMinValue = true;
    line->minValue = 1;
    line->hasMaxValue = true;
    line->maxValue = 9;
    line->variants = {0, 1};
    line->valueNames = {{0, "off"}, {1, "on"}};
    line->alarmScript = "return value > 5 ? 3 : -1;";
    env->addClass("L", {line});
    QScopedPointer<Device> d(makeDevice("L"));
    QVERIFY(d->populateDevice());
    for (int i = 0; i < 4; ++i) {
        const Param* e = d->getParam(QStringLiteral("line_%1").arg(i));
        QVERIFY(e);
        QCOMPARE(e->alarmScript, line->alarmScript);
        QVERIFY(e->isAlarmType());
        QCOMPARE(e->info, QStringLiteral("about"));
        QCOMPARE(e->type, Vexo::INT);
        QCOMPARE(e->access, 3);
        QVERIFY(e->hasDefValue && e->hasMinValue && e->hasMaxValue);
        QCOMPARE(e->defValue, 7u);
        QCOMPARE(e->minValue, 1u);
        QCOMPARE(e->maxValue, 9u);
        QCOMPARE(e->variantTexts, (QStringList{"off", "on"}));
        QVERIFY(!e->isVirtual());
        QCOMPARE(e->alarmState, -2);
    }
    Param* last = d->getParam("line_3");
    last->editTicket(5, 31);
    last->setReadStatValue(4, 8, 32, 2, 2, 6);
    const Param* first = d->getParam("line_0");
    QCOMPARE(first->ticketCount(), 0);
    QCOMPARE(first->statCount, 0);
    QCOMPARE(last->ticketCount(), 1);
    QCOMPARE(last->statCount, 2);
}

void TstDevice::missingBaseName()
{
    env->addClass("M", {ParamsEnv::bitParam("flag", "nothere", 1)});
    QScopedPointer<Device> d(makeDevice("M"));
    QVERIFY(!d->populateDevice());
    QVERIFY(d->isPopulated());
    Param* flag = d->getParam("flag");
    QVERIFY(!flag->m_bConsistent);
    QCOMPARE(flag->m_sProblem, QStringLiteral("Can't find base name param: nothere. "));
    QVERIFY(env->log->errors.contains(
        QStringLiteral("[devicePostProcessing()] Can't find base name param: nothere. ")));
    // A plain parameter now: its write goes to itself unchanged.
    quint32 v = 5;
    QCOMPARE(flag->correctWriteValueForBaseParam(v), flag);
    QCOMPARE(v, 5u);

    env->log->errors.clear();
    QVERIFY(d->populateDevice());
    QVERIFY(env->log->errors.isEmpty());
    QCOMPARE(d->paramCount(), 2);
}

void TstDevice::missingClass()
{
    QScopedPointer<Device> d(makeDevice("NOPE"));
    const QString msg =
        QStringLiteral("[populateDevice()] Device class 'NOPE' is not found in class database");
    for (int i = 0; i < 2; ++i) {
        QScopedPointer<Adapter> a(d->createAdapter(nullptr));
        QCOMPARE(a->agentCount(), 0);
        QCOMPARE(env->log->errors.count(msg), i + 1);
    }
    QVERIFY(!d->isPopulated());

    env->classDb->deviceClassMap.insert("NULLED", nullptr);
    d->m_sClassName = "NULLED";
    QVERIFY(!d->populateDevice());
    QVERIFY(env->log->hasError("[populateDevice()] Device class 'NULLED' is NULL in class database"));
    env->classDb->deviceClassMap.remove("NULLED");
}

void TstDevice::incorrectOid()
{
    ParamClass* arr = ParamsEnv::param("arr", Vexo::UINT, 2);
    arr->oid = "1..3";
    env->addClass("O", {arr});
    QScopedPointer<Device> d(makeDevice("O"));
    QVERIFY(d->populateDevice());
    QVERIFY(env->log->hasError("[DeviceDb::populateDevice()] Incorrect OID '1..3' for O_0000:arr"));
    QCOMPARE(d->getParam("arr_0")->oid, QStringLiteral("1..3"));
    QVERIFY(d->getParam("arr_1")->oid.isEmpty());
}

void TstDevice::snmpPopulation()
{
    ParamClass* port = ParamsEnv::param("port", Vexo::UINT, 3);
    port->oid = "1.3.6.1.2.1.2.2.1.5";
    ParamClass* plain = ParamsEnv::param("plain");
    plain->oid = "1.3.6.9";
    env->addClass("SN", {port, plain});

    DeviceDb db(nullptr, nullptr);
    Device* d = db.addDevice("SN", 1, 0, -1, Vexo::PROTOCOL_SNMP, "7");
    QVERIFY(d);
    QVERIFY(d->populateDevice());
    QCOMPARE(d->m_iCode, 1); // the smallest code the system device leaves free
    QCOMPARE(d->state(), DbEntity::Coded);
    QCOMPARE(db.getDeviceByCode(d->m_iCode), d);

    const QStringList oids{"1.3.6.1.2.1.2.2.1.5.7", "1.3.6.1.2.1.2.2.1.6.7", "1.3.6.1.2.1.2.2.1.7.7"};
    for (int i = 0; i < 3; ++i) {
        Param* p = d->getParam(QStringLiteral("port_%1").arg(i));
        QCOMPARE(p->oid, oids[i]);
        QCOMPARE(p->m_iCode, p->m_iInDeviceIndex);
        QCOMPARE(p->m_iBaseCode, d->getParam("port_0")->m_iInDeviceIndex);
        QCOMPARE(d->getParamByCode(p->m_iInDeviceIndex), p);
        const DevPrm* ref = db.referenceMap().value(oids[i]);
        QVERIFY(ref);
        QCOMPARE(ref->m_pDevice, d);
        QCOMPARE(ref->m_pParam, p);
    }
    Param* pl = d->getParam("plain");
    QCOMPARE(pl->oid, QStringLiteral("1.3.6.9.7"));
    QCOMPARE(db.referenceMap().value("1.3.6.9.7")->m_pParam, pl);
    QCOMPARE(db.setParamValue(d->m_iCode, pl->m_iInDeviceIndex, 11), pl);
    QCOMPARE(pl->readValue, 11u);
}

// Parameters live in pooled regions: every one keeps its own value through the code path, and the
// regions go back to the system with the devices.
void TstDevice::manyDevicesKeepTheirValuesAndGiveBackMemory()
{
    ParamClass* port = ParamsEnv::param("port", Vexo::UINT, 1500);
    port->oid = "1.3.6.1.2.1.2.2.1.5";
    env->addClass("WIDE", {port});
    const std::size_t before = SlabPool::mappedBytes();
    {
        DeviceDb db(nullptr, nullptr);
        QList<Device*> devices;
        for (int i = 0; i < 8; ++i) {
            Device* d = db.addDevice("WIDE", i + 1, 0, -1, Vexo::PROTOCOL_SNMP, QString::number(i + 1));
            QVERIFY(d && d->populateDevice());
            devices << d;
        }
        if (SlabPool::isActive())
            QVERIFY(SlabPool::mappedBytes() >= before + 4 * SlabPool::kRegionSize);
        for (int i = 0; i < devices.size(); ++i)
            for (int k = 1; k < devices[i]->paramCount(); ++k)
                QCOMPARE(db.setParamValue(devices[i]->m_iCode, k, quint32(i * 10000 + k)), devices[i]->getParam(k));
        // Half the devices go and come back: the freed slots are taken again.
        for (int i = 0; i < devices.size(); i += 2)
            db.removeDevice(devices[i]->m_sName);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 1; i < devices.size(); i += 2)
            for (int k = 1; k < devices[i]->paramCount(); ++k)
                QCOMPARE(devices[i]->getParam(k)->readValue, quint32(i * 10000 + k));
        for (int i = 0; i < devices.size(); i += 2) {
            Device* d = db.addDevice("WIDE", i + 1, 0, -1, Vexo::PROTOCOL_SNMP, QString::number(i + 1));
            QVERIFY(d && d->populateDevice());
            for (int k = 1; k < d->paramCount(); ++k)
                QCOMPARE(db.setParamValue(d->m_iCode, k, 7u), d->getParam(k));
        }
        for (int i = 1; i < devices.size(); i += 2)
            for (int k = 1; k < devices[i]->paramCount(); ++k)
                QCOMPARE(devices[i]->getParam(k)->readValue, quint32(i * 10000 + k));
        db.clearDevices();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One region may stay to take the next parameters from.
    QVERIFY(SlabPool::mappedBytes() <= before + SlabPool::kRegionSize);
}

void TstDevice::hasReadReportsBitChildren()
{
    env->addClass("B", {ParamsEnv::param("word"), ParamsEnv::bitParam("flag", "word", 0, 2)});
    QScopedPointer<Device> d(makeDevice("B"));
    d->populateDevice();
    d->m_iDeviceIndex = 4;
    QSignalSpy spy(d.data(), &Device::signalParamHasRead);
    Param* word = d->getParam("word");
    QSignalSpy own(word, &Param::signalHasRead);
    QSignalSpy child(d->getParam("flag_1"), &Param::signalHasRead);
    word->setReadValue(2);
    d->sendParamHasReadSignal(word);

    QCOMPARE(spy.size(), 3);
    const QList<int> order{word->m_iInDeviceIndex, d->getParam("flag_0")->m_iInDeviceIndex,
                           d->getParam("flag_1")->m_iInDeviceIndex};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(spy[i][0].toInt(), order[i]);
        QCOMPARE(spy[i][1].toInt(), 4);
        QCOMPARE(spy[i][2].toInt(), 0);
    }
    QCOMPARE(own.size(), 1);
    QCOMPARE(child.size(), 1);
    QCOMPARE(d->getParam("flag_1")->readValue, 1u);
}

// Sequence of arrivals ("a", "b") and how many evaluations each step reports.
void TstDevice::virtualEvaluation_data()
{
    QTest::addColumn<QStringList>("arrivals");
    QTest::addColumn<QList<int>>("reports");

    QTest::newRow("a then b") << QStringList{"a", "b"} << QList<int>{0, 1};
    QTest::newRow("a twice counts once") << QStringList{"a", "a", "b"} << QList<int>{0, 0, 1};
    QTest::newRow("cycles start empty") << QStringList{"b", "a", "a", "b"} << QList<int>{0, 1, 0, 1};
}

void TstDevice::virtualEvaluation()
{
    QFETCH(QStringList, arrivals);
    QFETCH(QList<int>, reports);

    env->addClass("V", {ParamsEnv::param("P1"), ParamsEnv::param("P2"),
                        ParamsEnv::vparam("sum", {{"b", "P2"}, {"a", "P1"}}, "return a + b;"),
                        ParamsEnv::vparam("twice", {{"x", "sum"}}, "return x * 2;")});
    QScopedPointer<Device> d(makeDevice("V"));
    QVERIFY(d->populateDevice());
    Param* sum = d->getParam("sum");
    Param* twice = d->getParam("twice");
    QCOMPARE(sum->m_iArgCount, 2);
    QCOMPARE(sum->m_listArgs, (QList<Param*>{d->getParam("P1"), d->getParam("P2")}));
    QCOMPARE(d->getParam("P2")->m_listVirtualDeps.at(0)->m_iArgIndex, 1);
    QCOMPARE(sum->m_checkArray.size(), 2);
    sum->createTicket(1, 5);
    twice->createTicket(1, 5);

    QSignalSpy spy(d.data(), &Device::signalParamHasRead);
    QSignalSpy ownSignal(sum, &Param::signalHasRead);
    int value = 0;
    for (int i = 0; i < arrivals.size(); ++i) {
        Param* arg = d->getParam(arrivals[i] == "a" ? "P1" : "P2");
        arg->setReadValue(++value);
        spy.clear();
        d->sendParamHasReadSignal(arg);
        int evaluated = 0;
        for (const QList<QVariant>& s : spy)
            evaluated += s[0].toInt() == sum->m_iInDeviceIndex;
        QCOMPARE(evaluated, reports[i]);
        if (reports[i]) {
            QCOMPARE(sum->readValue, d->getParam("P1")->readValue + d->getParam("P2")->readValue);
            QCOMPARE(sum->m_checkArray.count(), 0);
        }
        // No cascade: the parameter built on the evaluated one is not evaluated.
        for (const QList<QVariant>& s : spy)
            QVERIFY(s[0].toInt() != twice->m_iInDeviceIndex);
    }
    QCOMPARE(ownSignal.size(), 0);
    QCOMPARE(twice->readValid, false);
}

void TstDevice::virtualEvaluationNeedsTicket()
{
    env->addClass("V", {ParamsEnv::param("P1"), ParamsEnv::vparam("neg", {{"a", "P1"}}, "return -a;")});
    QScopedPointer<Device> d(makeDevice("V"));
    d->populateDevice();
    Param* p1 = d->getParam("P1");
    Param* neg = d->getParam("neg");
    QSignalSpy spy(d.data(), &Device::signalParamHasRead);

    p1->setReadValue(3);
    d->sendParamHasReadSignal(p1);
    QCOMPARE(spy.size(), 1);
    QVERIFY(!neg->readValid);

    neg->createTicket(8, 2);
    d->sendParamHasReadSignal(p1);
    QCOMPARE(spy.size(), 3);
    QCOMPARE(neg->readValue, quint32(-3));

    QVERIFY(neg->deleteTicket(8));
    p1->setReadValue(4);
    d->sendParamHasReadSignal(p1);
    QCOMPARE(spy.size(), 4);
    QCOMPARE(neg->readValue, quint32(-3));
}

void TstDevice::virtualEvaluationFailureRetries()
{
    env->addClass("V", {ParamsEnv::param("P1"), ParamsEnv::param("P2"),
                        ParamsEnv::vparam("q", {{"a", "P1"}, {"b", "P2"}},
                                          "if (b == 0) throw new Error('zero'); return a / b | 0;")});
    QScopedPointer<Device> d(makeDevice("V"));
    d->populateDevice();
    Param* p1 = d->getParam("P1");
    Param* p2 = d->getParam("P2");
    Param* q = d->getParam("q");
    q->createTicket(1, 1);
    QSignalSpy spy(d.data(), &Device::signalParamHasRead);

    p1->setReadValue(9);
    d->sendParamHasReadSignal(p1);
    p2->setReadValue(0);
    d->sendParamHasReadSignal(p2);
    QVERIFY(env->log->hasError("Script for param 'q' error: 'Error: zero'"));
    QCOMPARE(q->m_checkArray.count(), 2);
    QCOMPARE(spy.size(), 2);

    // The array stayed full: the next arrival of either argument evaluates at once.
    p2->setReadValue(3);
    d->sendParamHasReadSignal(p2);
    QCOMPARE(spy.size(), 4);
    QCOMPARE(q->readValue, 3u);

    // A script result of false still reports the parameter, as not valid.
    QScopedPointer<Device> f(makeDevice("V"));
    f->m_sName = "V_0001";
    f->populateDevice();
    f->getParam("q")->m_sScript = "return false;";
    f->getParam("q")->createTicket(1, 1);
    QSignalSpy fspy(f.data(), &Device::signalParamHasRead);
    f->getParam("P1")->setReadValue(1);
    f->sendParamHasReadSignal(f->getParam("P1"));
    f->sendParamHasReadSignal(f->getParam("P2"));
    QCOMPARE(fspy.size(), 3);
    QVERIFY(!f->getParam("q")->readValid);
}

void TstDevice::unresolvedScriptArgument()
{
    env->addClass(
        "V", {ParamsEnv::param("P1"), ParamsEnv::vparam("v", {{"a", "ghost"}, {"b", "P1"}}, "return b;")});
    QScopedPointer<Device> d(makeDevice("V"));
    QVERIFY(!d->populateDevice());
    QVERIFY(
        env->log->hasError("Can't find script argument 'ghost' for virtual param 'v' in device 'V_0000'"));
    Param* v = d->getParam("v");
    QCOMPARE(v->m_iArgCount, 1);
    QCOMPARE(v->m_checkArray.size(), 1);
    QCOMPARE(d->getParam("P1")->m_listVirtualDeps.at(0)->m_iArgIndex, 0);

    // The unresolved name is undefined in its own place; the others keep theirs.
    env->addClass("W", {ParamsEnv::param("P1"), ParamsEnv::param("P3"),
                        ParamsEnv::vparam("w", {{"a", "P1"}, {"b", "missing"}, {"c", "P3"}},
                                          "return a * 100 + (b === undefined ? 0 : b) * 10 + "
                                          "(c === undefined ? 0 : c);")});
    QScopedPointer<Device> e(makeDevice("W"));
    QVERIFY(!e->populateDevice());
    Param* w = e->getParam("w");
    w->createTicket(1, 5);
    QSignalSpy spy(e.data(), &Device::signalParamHasRead);
    for (const char* name : {"P1", "P3"}) {
        Param* arg = e->getParam(name);
        arg->setReadValue(name[1] - '0');
        e->sendParamHasReadSignal(arg);
    }
    QCOMPARE(spy.size(), 3);
    QVERIFY(w->readValid);
    QCOMPARE(w->readValue, 103u);
}

void TstDevice::endlessScriptIsStopped()
{
    const QString body = QStringLiteral("while (a >= 0) {} return 1;");
    env->addClass("V", {ParamsEnv::param("P1"), ParamsEnv::vparam("spin", {{"a", "P1"}}, body),
                        ParamsEnv::vparam("neg", {{"a", "P1"}}, "return -a;")});
    ScriptCache::of(share::scriptEngine)->setTimeLimit(20);
    QScopedPointer<Device> d(makeDevice("V"));
    QVERIFY(d->populateDevice());
    Param* p1 = d->getParam("P1");
    Param* spin = d->getParam("spin");
    Param* neg = d->getParam("neg");
    spin->createTicket(1, 5);
    neg->createTicket(1, 5);
    QSignalSpy spy(d.data(), &Device::signalParamHasRead);
    p1->setReadValue(3);
    d->sendParamHasReadSignal(p1);

    // The endless one fails with one line; the other is evaluated and reported all the same.
    QVERIFY(!spin->readValid);
    QCOMPARE(env->log->errors,
             QStringList{QStringLiteral("Script for param 'spin' of class 'V' was stopped after 20 ms: "
                                        "'function vparam(a) { %1 }'")
                             .arg(body)});
    QCOMPARE(neg->readValue, quint32(-3));
    QCOMPARE(spy.size(), 2);
    ScriptCache::of(share::scriptEngine)->setTimeLimit(ScriptWatchdog::defaultLimitMs);
}

void TstDevice::readQueryCounts()
{
    env->addClass("R", {ParamsEnv::param("p")});
    QScopedPointer<Device> d(makeDevice("R"));
    d->populateDevice();
    Param* p = d->getParam("p");
    ArraysHandler<Param>::Array *cur, *other;

    d->appendParamToReadQueryParamList(p, 1);
    d->appendParamToReadQueryParamList(p, 3);
    d->appendParamToReadQueryParamList(p, 2);
    d->m_readList.getArrays(&cur, &other);
    QCOMPARE(cur->size(), 2);
    QCOMPARE(p->m_iOutstandingReads, 3);

    Param* alarm = d->getParam("alarm");
    d->appendParamToReadQueryVirtualParamList(alarm, 1);
    d->appendParamToReadQueryVirtualParamList(alarm, 1);
    d->appendParamToReadQueryVirtualParamList(alarm, 0);
    d->m_virtualReadList.getArrays(&cur, &other);
    QCOMPARE(cur->size(), 1);
}

void TstDevice::autoreadSlots()
{
    env->addClass("T", {ParamsEnv::param("p0"), ParamsEnv::param("p1")});
    QScopedPointer<Device> d(makeDevice("T"));
    d->populateDevice();
    Device::m_iTicketId = 500;

    int id = -1;
    d->slotSetAutoreadPeriod(d->paramCount(), id, 10); // outside: nothing
    d->slotSetAutoreadPeriod(-1, id, 10);
    QCOMPARE(id, -1);
    QCOMPARE(Device::m_iTicketId, 500);

    d->slotSetAutoreadPeriod(2, id, 10);
    QCOMPARE(id, 500);
    d->slotSetAutoreadPeriod(1, id, 3);
    QCOMPARE(d->getParam(2)->shortestPeriod(), 10);
    QCOMPARE(d->m_vAutoReadParams, (QVector<Param*>{d->getParam(1), d->getParam(2)}));

    d->slotSetAutoreadPeriod(2, id, 0);
    QCOMPARE(d->getParam(2)->ticketCount(), 0);
    QCOMPARE(id, 500);
    d->slotDeleteTickets(id);
    QCOMPARE(d->getParam(1)->ticketCount(), 0);
    QVERIFY(d->m_vAutoReadParams.isEmpty());
}

void TstDevice::writeItems()
{
    env->addClass("W", {ParamsEnv::param("p")});
    QPointer<Device> d(makeDevice("W"));
    d->populateDevice();
    QVERIFY(d->m_pWriteItems == nullptr);
    d->appendWriteItem(new WriteItem(d->getParam("p")));
    d->appendWriteItem(new WriteItem(d->getParam("p")));
    QCOMPARE(d->m_pWriteItems->size(), 2);

    QSignalSpy about(d.data(), &Device::signalAboutToParamWrite);
    QSignalSpy note(d.data(), &Device::signalNotifyMessage);
    d->sendAboutToParamWriteSignal(d->getParam("p"));
    d->sendNotifyMessageSignal(nullptr, DbEntity::DeviceTimeout);
    d->sendNotifyMessageSignal(d->getParam("p"), DbEntity::InvalidData);
    QCOMPARE(about.size(), 1);
    QCOMPARE(about[0][0].toInt(), 1);
    QCOMPARE(note[0][0].toInt(), -1);
    QCOMPARE(note[1][0].toInt(), 1);
    QCOMPARE(note[1][3].value<DbEntity::NotifyMessage>(), DbEntity::InvalidData);
    delete d; // frees the queued items with it (checked under the sanitizer build)
}

QTEST_GUILESS_MAIN(TstDevice)
#include "tst_device.moc"
