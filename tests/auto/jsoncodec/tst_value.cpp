#include "jsontestutil.h"

#include "array.h"
#include "element.h"
#include "exception.h"
#include "object.h"
#include "value.h"

#include <QtTest>

using namespace wembjson;

using jsontest::compact;
using jsontest::detail;

class TestValue : public QObject
{
    Q_OBJECT

private slots:
    void gettersCheckTheKind_data();
    void gettersCheckTheKind();
    void constructorsAndAssignment();
    void elements();
    void addElemForms();
    void treesAreShared();
    void exceptionText();
};

namespace
{

pValue makeKind(int kind)
{
    switch (kind) {
    case 0:
        return pValue::create(5);
    case 1:
        return pValue::create(2.5);
    case 2:
        return pValue::create("s");
    case 3:
        return pValue::create(pArray::create());
    default:
        return pValue::create(pObject::create());
    }
}

// Runs getter g on v; returns the exception's detail, or "" when it did not throw.
std::string tryGet(const pValue& v, int g)
{
    try {
        switch (g) {
        case 0:
            v->get_int();
            break;
        case 1:
            v->get_double();
            break;
        case 2:
            v->get_string();
            break;
        case 3:
            v->get_array();
            break;
        default:
            v->get_object();
            break;
        }
    } catch (const Exception& e) {
        return detail(e.what());
    }
    return std::string();
}

} // namespace

void TestValue::gettersCheckTheKind_data()
{
    QTest::addColumn<int>("kind");
    for (int k = 0; k < 5; ++k)
        QTest::addRow("kind %d", k) << k;
}

void TestValue::gettersCheckTheKind()
{
    // Only the getter of the value's own kind answers; no conversion, an integer is no double.
    QFETCH(int, kind);
    const pValue v = makeKind(kind);
    QCOMPARE(v->type(), kind);
    for (int g = 0; g < 5; ++g)
        QCOMPARE(tryGet(v, g), g == kind ? std::string() : std::string("Uncorrect type"));
}

void TestValue::constructorsAndAssignment()
{
    char buf[] = "chars";
    QCOMPARE(Value(buf).get_string(), std::string("chars"));
    QCOMPARE(Value(std::string("bytes\0x", 7)).get_string().size(), size_t(7));
    const Value f(0.1f);
    QCOMPARE(f.type(), int(Value::REAL));
    QCOMPARE(f.get_double(), double(0.1f));

    Value v(1);
    v = std::string("text");
    QCOMPARE(v.type(), int(Value::STRING));
    QCOMPARE(v.get_string(), std::string("text"));
    v = 2.0;
    QCOMPARE(v.type(), int(Value::REAL));
    v = "lit";
    QCOMPARE(v.get_string(), std::string("lit"));
    v = pArray::create();
    QCOMPARE(v.type(), int(Value::ARRAY));
    v = pObject::create();
    QCOMPARE(v.type(), int(Value::OBJECT));
    v = 9;
    QCOMPARE(v.get_int(), 9);
    // get_string() hands out a copy.
    Value s("abc");
    std::string copy = s.get_string();
    copy[0] = 'x';
    QCOMPARE(s.get_string(), std::string("abc"));
}

void TestValue::elements()
{
    const Element lone(pValue::create("a"));
    QVERIFY(!lone.isPair());
    QVERIFY(!lone.second);
    const Element pair(pValue::create("a"), pValue::create(1));
    QVERIFY(pair.isPair());
    QCOMPARE(pair.first->get_string(), std::string("a"));
    QCOMPARE(pair.second->get_int(), 1);
}

void TestValue::addElemForms()
{
    pObject o = pObject::create();
    char name[] = "n";
    char text[] = "t";
    o->add_elem("o", pObject::create());
    o->add_elem("s", "x");
    o->add_elem("d", 0.5);
    o->add_elem("f", 1.5f);
    o->add_elem("i", -3);
    o->add_elem(name, text);
    QCOMPARE(int(o->size()), 6);
    const int kinds[] = {Value::OBJECT, Value::STRING,  Value::REAL,
                         Value::REAL,   Value::INTEGER, Value::STRING};
    for (int i = 0; i < 6; ++i) {
        QVERIFY(o->at(size_t(i))->isPair());
        QCOMPARE(o->at(size_t(i))->first->type(), int(Value::STRING));
        QCOMPARE(o->at(size_t(i))->second->type(), kinds[i]);
    }
    QCOMPARE(compact(o), std::string(R"({"o":{},"s":"x","d":0.500000,"f":1.50000,"i":-3,"n":"t"})"));
}

void TestValue::treesAreShared()
{
    pObject shared = pObject::create();
    shared->add_elem("a", 1);
    pObject p1 = pObject::create();
    pObject p2 = pObject::create();
    p1->add_elem("x", shared);
    p2->add_elem("y", shared);
    shared->add_elem("b", 2);
    QCOMPARE(compact(p1), std::string(R"({"x":{"a":1,"b":2}})"));
    QCOMPARE(compact(p2), std::string(R"({"y":{"a":1,"b":2}})"));
    QVERIFY(p1->at(0)->second->get_object() == p2->at(0)->second->get_object());
}

void TestValue::exceptionText()
{
    try {
        Value(1).get_string();
        QFAIL("no exception");
    } catch (const std::exception& e) {
        const std::string w = e.what();
        QVERIFY2(w.rfind("EXCEPTION !!! ", 0) == 0, w.c_str());
        QVERIFY2(w.find("value.cpp(") != std::string::npos, w.c_str());
        QVERIFY2(w.find("Value::get_string()") != std::string::npos, w.c_str());
        QCOMPARE(detail(w), std::string("Uncorrect type"));
    }
}

QTEST_GUILESS_MAIN(TestValue)
#include "tst_value.moc"
