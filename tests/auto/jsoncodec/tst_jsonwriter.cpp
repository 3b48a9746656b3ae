#include "jsontestutil.h"

#include "array.h"
#include "element.h"
#include "jsonwriter.h"
#include "object.h"
#include "value.h"

#include <QRandomGenerator>
#include <QtTest>

#include <climits>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <sstream>

using namespace wembjson;

using jsontest::compact;
using jsontest::parseText;

namespace
{

std::string compactValue(const pValue& v)
{
    std::ostringstream os;
    os << v;
    return os.str();
}

// The form the writer promises for reals: the default stream form with the point always shown.
std::string streamForm(double d)
{
    std::ostringstream os;
    os << std::showpoint << d;
    return os.str();
}

pObject sample()
{
    pObject port = pObject::create();
    port->add_elem("TYPE", "PCM30");
    port->add_elem("NUM", 1);
    port->add_elem("p", 0);
    port->add_elem("f", 0.1);
    pObject device = pObject::create();
    device->add_elem("TYPE", "2SHDSL_2E1");
    device->add_elem("NUM", 3);
    device->add_elem("PORT", port);
    pObject msg = pObject::create();
    msg->add_elem("CMD", "ASK");
    msg->add_elem("DEVICE", device);
    return msg;
}

} // namespace

class TestJsonWriter : public QObject
{
    Q_OBJECT

private slots:
    void compactScalars_data();
    void compactScalars();
    void realsAsTheStreamWritesThem();
    void compactMessage();
    void compactStructures();
    void nullPointersWriteNothing();
    void stringsReadBackUnchanged();
    void roundTrip();
    void indented();
    void indentedReadsBack();
};

void TestJsonWriter::compactScalars_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("number");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("zero") << 0 << 0.0 << QByteArray() << QByteArray("0");
    QTest::newRow("negative") << 0 << -42.0 << QByteArray() << QByteArray("-42");
    QTest::newRow("int min") << 0 << double(INT_MIN) << QByteArray() << QByteArray("-2147483648");
    QTest::newRow("0.1") << 1 << 0.1 << QByteArray() << QByteArray("0.100000");
    QTest::newRow("1.5") << 1 << 1.5 << QByteArray() << QByteArray("1.50000");
    QTest::newRow("exponent") << 1 << 1234567.0 << QByteArray() << QByteArray("1.23457e+06");
    QTest::newRow("small exponent") << 1 << 0.00001234 << QByteArray() << QByteArray("1.23400e-05");
    QTest::newRow("real zero") << 1 << 0.0 << QByteArray() << QByteArray("0.00000");
    QTest::newRow("real minus zero") << 1 << -0.0 << QByteArray() << QByteArray("-0.00000");
    QTest::newRow("six digits") << 1 << 100000.0 << QByteArray() << QByteArray("100000.");
    QTest::newRow("leading zeros") << 1 << 0.001 << QByteArray() << QByteArray("0.00100000");
    QTest::newRow("plain string") << 2 << 0.0 << QByteArray("ASK") << QByteArray("\"ASK\"");
    QTest::newRow("empty string") << 2 << 0.0 << QByteArray("") << QByteArray("\"\"");
    QTest::newRow("quote and backslash escaped")
        << 2 << 0.0 << QByteArray(R"(a"b\c)") << QByteArray(R"("a\"b\\c")");
    QTest::newRow("control characters escaped")
        << 2 << 0.0 << QByteArray("\b\f\n\r\t\x01\x1f", 7) << QByteArray(R"("\b\f\n\r\t\u0001\u001f")");
    QTest::newRow("NUL escaped") << 2 << 0.0 << QByteArray("a\0b", 3) << QByteArray(R"("a\u0000b")");
    QTest::newRow("high bytes unchanged")
        << 2 << 0.0 << QByteArray("\xe9\xff/") << QByteArray("\"\xe9\xff/\"");
}

void TestJsonWriter::compactScalars()
{
    QFETCH(int, kind);
    QFETCH(double, number);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    pValue v = kind == 0   ? pValue::create(int(number))
               : kind == 1 ? pValue::create(number)
                           : pValue::create(text.toStdString());
    QCOMPARE(QByteArray::fromStdString(compactValue(v)), expected);
}

void TestJsonWriter::realsAsTheStreamWritesThem()
{
    QRandomGenerator rng(99);
    for (int i = 0; i < 20000; ++i) {
        double d;
        switch (i % 4) {
        case 0:
            d = (rng.generateDouble() - 0.5) * std::pow(10.0, int(rng.bounded(40)) - 20);
            break;
        case 1:
            d = double(qint32(rng.generate())) / 1000.0;
            break;
        case 2: {
            const quint64 bits = rng.generate64();
            std::memcpy(&d, &bits, sizeof d);
            break;
        }
        default:
            d = std::round((rng.generateDouble() - 0.5) * 2e7) / std::pow(10.0, int(rng.bounded(8)));
            break;
        }
        if (!std::isfinite(d))
            continue;
        QCOMPARE(compactValue(pValue::create(d)), streamForm(d));
    }
    QCOMPARE(compactValue(pValue::create(1.5f)), std::string("1.50000"));
}

void TestJsonWriter::compactMessage()
{
    pObject msg = pObject::create();
    msg->add_elem("CMD", "ASK");
    msg->add_elem("NUM", 1);
    QCOMPARE(compact(msg), std::string(R"({"CMD":"ASK","NUM":1})"));
    QCOMPARE(
        compact(sample()),
        std::string(
            R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"PCM30","NUM":1,"p":0,"f":0.100000}}})"));
}

void TestJsonWriter::compactStructures()
{
    pArray inner = pArray::create();
    inner->push_back(pValue::create(1));
    inner->push_back(pValue::create("x"));
    pArray outer = pArray::create();
    outer->push_back(pValue::create(inner));
    outer->push_back(pValue::create(2.5));
    pObject o = pObject::create();
    o->push_back(pElement::create(pValue::create("a"), pValue::create(outer)));
    o->push_back(pElement::create(pValue::create("lone")));
    o->push_back(pElement::create(pValue::create(7), pValue::create(8)));
    QCOMPARE(compact(o), std::string(R"({"a":[[1,"x"],2.50000],"lone",7:8})"));

    std::ostringstream os;
    os << outer << o->at(1) << *pValue::create(3);
    QCOMPARE(os.str(), std::string(R"([[1,"x"],2.50000]"lone"3)"));
}

void TestJsonWriter::nullPointersWriteNothing()
{
    pObject o = pObject::create();
    o->push_back(pElement());
    o->push_back(pElement::create(pValue::create("a"), pValue()));
    pArray a = pArray::create();
    a->push_back(pValue());
    o->add_elem("b", 1);
    std::ostringstream os;
    os << pObject() << pArray() << pValue() << pElement();
    QCOMPARE(os.str(), std::string());
    QCOMPARE(compact(o), std::string(R"({,"a":,"b":1})"));
    std::ostringstream as;
    as << a;
    QCOMPARE(as.str(), std::string("[]"));
}

void TestJsonWriter::stringsReadBackUnchanged()
{
    // Every byte string survives writing and reading, names included.
    QRandomGenerator rng(7);
    for (int i = 0; i < 500; ++i) {
        std::string s;
        const int n = int(rng.bounded(40));
        for (int k = 0; k < n; ++k)
            s += char(rng.bounded(256));
        pObject o = pObject::create();
        o->push_back(pElement::create(pValue::create(s), pValue::create(s)));
        const std::string text = compact(o);
        const jsontest::ParseResult r = parseText(QByteArray::fromStdString(text), JSON_PARSER);
        QVERIFY2(r.error.empty(), r.error.c_str());
        QCOMPARE(QByteArray::fromStdString(r.object->at(0)->first->get_string()),
                 QByteArray::fromStdString(s));
        QCOMPARE(QByteArray::fromStdString(r.object->at(0)->second->get_string()),
                 QByteArray::fromStdString(s));
    }
}

void TestJsonWriter::roundTrip()
{
    const QByteArray inputs[] = {
        R"({"CMD":"ANS","DEVICE":{"TYPE":"PCM30","NUM":1,"p":-12,"f":1.5,"s":"a\"b\\c\n"}})",
        R"({"a":[1,[2,[3.25,"x"]],{"b":[{"c":-0.5}]}],"a":2})",
    };
    for (const QByteArray& in : inputs) {
        const jsontest::ParseResult first = parseText(in, JSON_PARSER);
        QVERIFY2(first.error.empty(), first.error.c_str());
        const std::string text = compact(first.object);
        const jsontest::ParseResult second = parseText(QByteArray::fromStdString(text), JSON_PARSER);
        QVERIFY2(second.error.empty(), second.error.c_str());
        QCOMPARE(compact(second.object), text);
    }
    const QByteArray extended = R"({"a",7,3:{"x"}})";
    const jsontest::ParseResult e = parseText(extended, VEXO_PARSER);
    QVERIFY2(e.error.empty(), e.error.c_str());
    QCOMPARE(QByteArray::fromStdString(compact(e.object)), extended);
}

void TestJsonWriter::indented()
{
    pArray list = pArray::create();
    list->push_back(pValue::create(1));
    list->push_back(pValue::create("x"));
    pObject msg = sample();
    msg->push_back(pElement::create(pValue::create("LIST"), pValue::create(list)));
    const std::string expected = "{\n"
                                 "  \"CMD\" : \"ASK\",\n"
                                 "  \"DEVICE\" : \n"
                                 "    {\n"
                                 "      \"TYPE\" : \"2SHDSL_2E1\",\n"
                                 "      \"NUM\" : 3,\n"
                                 "      \"PORT\" : \n"
                                 "        {\n"
                                 "          \"TYPE\" : \"PCM30\",\n"
                                 "          \"NUM\" : 1,\n"
                                 "          \"p\" : 0,\n"
                                 "          \"f\" : 0.100000\n"
                                 "        }\n"
                                 "    },\n"
                                 "  \"LIST\" : \n"
                                 "    [\n"
                                 "      1,\n"
                                 "      \"x\"\n"
                                 "    ]\n"
                                 "}\n";
    QCOMPARE(write_formated(msg), expected);
}

void TestJsonWriter::indentedReadsBack()
{
    const pObject msg = sample();
    const std::string text = write_formated(msg);
    const jsontest::ParseResult r = parseText(QByteArray::fromStdString(text), JSON_PARSER);
    QVERIFY2(r.error.empty(), r.error.c_str());
    QCOMPARE(compact(r.object), compact(msg));
}

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "tst_jsonwriter.moc"
