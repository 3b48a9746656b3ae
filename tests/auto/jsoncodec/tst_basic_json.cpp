#include "jsoncompare.h"
#include "jsontestutil.h"

#include "array.h"
#include "basic_json.h"
#include "element.h"
#include "exception.h"
#include "object.h"
#include "value.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

using namespace wembjson;

using jsontest::compact;
using jsontest::detail;
using jsontest::parseText;

class TestBasicJson : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
    void exceptionText();
    void highBytesPassThrough();
    void nestingDepth_data();
    void nestingDepth();
    void sameAsQJsonDocument_data();
    void sameAsQJsonDocument();
    void randomDocumentsSameAsQJsonDocument();
    void getDigit_data();
    void getDigit();
};

void TestBasicJson::accepted_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected"); // compact form of what was read

    QTest::newRow("message") << 0 << QByteArray(R"({"CMD":"ASK","NUM":1})")
                             << QByteArray(R"({"CMD":"ASK","NUM":1})");
    QTest::newRow("white space") << 0 << QByteArray(" \t\n{ \"a\" :\n 1 ,\t\"b\" : [ 1 , 2 ,\"x\" ] }")
                                 << QByteArray(R"({"a":1,"b":[1,2,"x"]})");
    QTest::newRow("nested") << 0 << QByteArray(R"({"a":{"b":{"c":[{"d":1},[2]]}}})")
                            << QByteArray(R"({"a":{"b":{"c":[{"d":1},[2]]}}})");
    QTest::newRow("duplicate names kept in order")
        << 0 << QByteArray(R"({"a":1,"b":2,"a":3})") << QByteArray(R"({"a":1,"b":2,"a":3})");
    QTest::newRow("minus zero") << 0 << QByteArray(R"({"a":-0})") << QByteArray(R"({"a":0})");
    QTest::newRow("leading zeros") << 0 << QByteArray(R"({"a":007})") << QByteArray(R"({"a":7})");
    QTest::newRow("point without digits") << 0 << QByteArray(R"({"a":1.})") << QByteArray(R"({"a":1.00000})");
    QTest::newRow("negative real") << 0 << QByteArray(R"({"a":-0.5})") << QByteArray(R"({"a":-0.500000})");
    QTest::newRow("int32 limits") << 0 << QByteArray(R"({"a":2147483647,"b":-2147483648})")
                                  << QByteArray(R"({"a":2147483647,"b":-2147483648})");
    QTest::newRow("unsigned words wrap")
        << 0 << QByteArray(R"({"a":4294967295,"b":2147483648})") << QByteArray(R"({"a":-1,"b":-2147483648})");
    QTest::newRow("real beyond int range")
        << 0 << QByteArray(R"({"a":5000000000.5})") << QByteArray(R"({"a":5.00000e+09})");
    QTest::newRow("following text ignored")
        << 0 << QByteArray(R"({"a":1}garbage)") << QByteArray(R"({"a":1})");
    QTest::newRow("escaped quote") << 0 << QByteArray(R"({"a":"x\"y"})") << QByteArray(R"({"a":"x\"y"})");
    QTest::newRow("short escapes") << 0 << QByteArray(R"({"s":"\\\/\b\f\n\r\t"})")
                                   << QByteArray(R"({"s":"\\/\b\f\n\r\t"})");
    QTest::newRow("unicode escapes") << 0 << QByteArray(R"({"s":"\u00e9\u20AC\ud83d\ude00\u0041"})")
                                     << QByteArray("{\"s\":\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"
                                                   "A\"}");
    QTest::newRow("unknown escape keeps the character")
        << 0 << QByteArray(R"({"s":"C:\path"})") << QByteArray(R"({"s":"C:path"})");
    QTest::newRow("braces inside strings")
        << 0 << QByteArray(R"({"a":"{}","b":"[]"})") << QByteArray(R"({"a":"{}","b":"[]"})");
    QTest::newRow("extended integer name") << 1 << QByteArray("{1:2}") << QByteArray("{1:2}");
    QTest::newRow("extended lone value") << 1 << QByteArray(R"({"a"})") << QByteArray(R"({"a"})");
    QTest::newRow("extended mixed") << 1 << QByteArray(R"({"a",7,"b":{3:"x"}, 4 })")
                                    << QByteArray(R"({"a",7,"b":{3:"x"},4})");
    QTest::newRow("extended reads strict")
        << 1 << QByteArray(R"({"CMD":"ASK","NUM":1})") << QByteArray(R"({"CMD":"ASK","NUM":1})");
}

void TestBasicJson::accepted()
{
    QFETCH(int, dialect);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const jsontest::ParseResult r = parseText(input, ParserType(dialect));
    QVERIFY2(r.error.empty(), r.error.c_str());
    QCOMPARE(QByteArray::fromStdString(compact(r.object)), expected);
}

void TestBasicJson::rejected_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected"); // the exception's detail

    QTest::newRow("empty object") << 0 << QByteArray("{}") << QByteArray("Unknown symbol: '}'");
    QTest::newRow("empty array") << 0 << QByteArray(R"({"a":[]})") << QByteArray("Unknown symbol: ']}'");
    QTest::newRow("true") << 0 << QByteArray(R"({"a":true})") << QByteArray("Unknown symbol: 'true}'");
    QTest::newRow("null") << 0 << QByteArray(R"({"a":null})") << QByteArray("Unknown symbol: 'null}'");
    QTest::newRow("exponent") << 0 << QByteArray(R"({"a":1e5})") << QByteArray("Unknown symbol: e5}");
    QTest::newRow("lone minus") << 0 << QByteArray(R"({"a":-})") << QByteArray("It is not a number :}");
    QTest::newRow("carriage return") << 0 << QByteArray("{\"a\":1\r}") << QByteArray("Unknown symbol: \r}");
    QTest::newRow("bad separator") << 0 << QByteArray(R"({"a":1;"b":2})")
                                   << QByteArray(R"(Unknown symbol: ;"b":2})");
    QTest::newRow("bad array separator")
        << 0 << QByteArray(R"({"a":[1;2]})") << QByteArray("Unknown symbol: ';2]}'");
    QTest::newRow("no object") << 0 << QByteArray(R"(x{"a":1})") << QByteArray(R"(Error start:x{"a":1})");
    QTest::newRow("array at top") << 0 << QByteArray("[1]") << QByteArray("Error start:[1]");
    QTest::newRow("nothing") << 0 << QByteArray("") << QByteArray("error end 0, 0");
    QTest::newRow("only blanks") << 0 << QByteArray(" \t\n") << QByteArray("error end 3, 3");
    QTest::newRow("lone brace") << 0 << QByteArray("{") << QByteArray("Error end: 1, 1");
    QTest::newRow("end after comma") << 0 << QByteArray(R"({"a":1,)") << QByteArray("Error end: 7, 7");
    QTest::newRow("end in integer") << 0 << QByteArray(R"({"a":1)") << QByteArray("Error end: 6, 6");
    QTest::newRow("end in fraction") << 0 << QByteArray(R"({"a":1.5)") << QByteArray("Error end: 8, 8");
    QTest::newRow("end after minus") << 0 << QByteArray(R"({"a":-)") << QByteArray("Error end: 6, 6");
    QTest::newRow("end in array") << 0 << QByteArray(R"({"a":[)") << QByteArray("Error end: 6, 6");
    QTest::newRow("end in blanks") << 0 << QByteArray(R"({"a":1 )") << QByteArray("error end 7, 7");
    QTest::newRow("end after name") << 0 << QByteArray(R"({"a")") << QByteArray("error end 4, 4");
    QTest::newRow("end in string") << 0 << QByteArray(R"({"a":"abc)") << QByteArray("Error end: 9, 9");
    QTest::newRow("strict integer name")
        << 0 << QByteArray("{1:2}") << QByteArray("JSON name must be string !!!");
    QTest::newRow("strict lone value") << 0 << QByteArray(R"({"a"})") << QByteArray("JSON must be pair !!!");
    QTest::newRow("extended array name")
        << 1 << QByteArray("{[1]:2}") << QByteArray("Vexo name must be string or integer!!!");
    QTest::newRow("extended real name")
        << 1 << QByteArray("{1.5}") << QByteArray("Vexo name must be string or integer!!!");
    QTest::newRow("truncated escape") << 0 << QByteArray("{\"a\":\"\\") << QByteArray("Error end: 7, 7");
    QTest::newRow("truncated unicode escape")
        << 0 << QByteArray(R"({"a":"\u12)") << QByteArray("Error end: 10, 10");
    QTest::newRow("short unicode escape")
        << 0 << QByteArray(R"({"a":"\u1"})") << QByteArray(R"(Bad escape: \u1"})");
    QTest::newRow("truncated surrogate pair")
        << 0 << QByteArray(R"({"a":"\ud800\udc)") << QByteArray("Error end: 16, 16");
    QTest::newRow("bad unicode escape")
        << 0 << QByteArray(R"({"a":"\u12G4"})") << QByteArray(R"(Bad escape: \u12G4"})");
    QTest::newRow("lone low surrogate")
        << 0 << QByteArray(R"({"a":"\udc00"})") << QByteArray(R"(Bad escape: \udc00"})");
    QTest::newRow("high surrogate alone")
        << 0 << QByteArray(R"({"a":"\ud800x"})") << QByteArray(R"(Bad escape: \ud800x"})");
    QTest::newRow("high surrogate then bad low")
        << 0 << QByteArray(R"({"a":"\ud800\u0041"})") << QByteArray(R"(Bad escape: \ud800\u0041"})");
    QTest::newRow("integer above 32 bits")
        << 0 << QByteArray(R"({"a":4294967296})") << QByteArray("Number out of range: 4294967296}");
    QTest::newRow("integer below int32")
        << 0 << QByteArray(R"({"a":-2147483649})") << QByteArray("Number out of range: -2147483649}");
    QTest::newRow("very long integer") << 0 << QByteArray(R"({"a":123456789012345678901234567890})")
                                       << QByteArray("Number out of range: 123456789012345678901234567890}");
    const QByteArray huge = "1" + QByteArray(400, '0') + ".5";
    QTest::newRow("real beyond double")
        << 0 << QByteArray("{\"a\":" + huge + "}") << QByteArray("Number out of range: " + huge + "}");
}

void TestBasicJson::rejected()
{
    QFETCH(int, dialect);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const jsontest::ParseResult r = parseText(input, ParserType(dialect));
    QVERIFY2(!r.object, "parsed where it must fail");
    QCOMPARE(QByteArray::fromStdString(detail(r.error)), expected);
}

void TestBasicJson::exceptionText()
{
    const jsontest::ParseResult r = parseText("{}", JSON_PARSER);
    const std::string& w = r.error;
    QVERIFY2(w.rfind("EXCEPTION !!! ", 0) == 0, w.c_str());
    QVERIFY2(w.find("basic_json.cpp(") != std::string::npos, w.c_str());
    QVERIFY2(w.find(") ") != std::string::npos, w.c_str());
    // The throwing step is named: here the value step, which found '}' where a value must start.
    QVERIFY2(w.find("basic_json::parse_value(char") != std::string::npos, w.c_str());
    const std::string tail = ":\n\t\tUnknown symbol: '}'";
    QVERIFY2(w.size() > tail.size() && w.compare(w.size() - tail.size(), tail.size(), tail) == 0, w.c_str());
}

void TestBasicJson::highBytesPassThrough()
{
    // Texts are bytes: invalid UTF-8 and 8-bit code pages reach the caller unchanged.
    const QByteArray input("{\"n\xff\":\"\xc0\xaf\xe9\x80\"}");
    const jsontest::ParseResult r = parseText(input, JSON_PARSER);
    QVERIFY2(r.error.empty(), r.error.c_str());
    QCOMPARE(QByteArray::fromStdString(r.object->at(0)->first->get_string()), QByteArray("n\xff"));
    QCOMPARE(QByteArray::fromStdString(r.object->at(0)->second->get_string()),
             QByteArray("\xc0\xaf\xe9\x80"));
}

void TestBasicJson::nestingDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("arrays");
    QTest::addColumn<bool>("ok");
    QTest::newRow("objects at the limit") << basic_json::maxDepth << false << true;
    QTest::newRow("objects past the limit") << basic_json::maxDepth + 1 << false << false;
    QTest::newRow("arrays at the limit") << basic_json::maxDepth << true << true;
    QTest::newRow("arrays past the limit") << basic_json::maxDepth + 1 << true << false;
    QTest::newRow("very deep") << 200000 << false << false;
}

void TestBasicJson::nestingDepth()
{
    QFETCH(int, depth);
    QFETCH(bool, arrays);
    QFETCH(bool, ok);
    QByteArray text;
    if (arrays) {
        // The object itself is one level; the arrays fill the rest.
        text = "{\"a\":" + QByteArray(depth - 1, '[') + "1" + QByteArray(depth - 1, ']') + "}";
    } else {
        for (int i = 0; i < depth; ++i)
            text += "{\"a\":";
        text += "1" + QByteArray(depth, '}');
    }
    const jsontest::ParseResult r = parseText(text, JSON_PARSER);
    if (ok) {
        QVERIFY2(r.error.empty(), r.error.c_str());
        return;
    }
    QVERIFY(!r.object);
    QVERIFY2(detail(r.error).rfind("Nesting too deep: ", 0) == 0, r.error.c_str());
}

void TestBasicJson::sameAsQJsonDocument_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("message") << QByteArray(
        R"({"CMD":"ANS","DEVICE":{"TYPE":"PCM30","NUM":1,"p":12,"f":1.5,"s":"x"}})");
    QTest::newRow("numbers") << QByteArray(
        R"({"a":0,"b":-17,"c":3.25,"d":-0.125,"e":0.1,"f":123456.789,"g":2147483647,"h":-2147483648,"i":4294967295})");
    QTest::newRow("precise reals") << QByteArray(
        R"({"a":0.30000000000000004,"b":2.2250738585072014,"c":9007199254740993.0})");
    QTest::newRow("strings") << QByteArray(
        R"({"a":"","b":"\"\\\/\b\f\n\r\t","c":"\u0000\u001f\u00e9\ud834\udd1e"})");
    QTest::newRow("utf8") << QByteArray("{\"\xd0\xb8\xd0\xbc\xd1\x8f\":\"\xe2\x82\xac \xf0\x9f\x98\x80\"}");
    QTest::newRow("arrays") << QByteArray(R"({"a":[1,[2,[3.5,"x"]],{"b":[{"c":1}]}]})");
    QTest::newRow("duplicates") << QByteArray(R"({"a":1,"a":"last"})");
    QTest::newRow("blanks") << QByteArray("{ \"a\" : [ 1 ,\n2 ] ,\t\"b\" : { \"c\" : 1 } }");
}

void TestBasicJson::sameAsQJsonDocument()
{
    QFETCH(QByteArray, input);
    const jsontest::ParseResult r = parseText(input, JSON_PARSER);
    QVERIFY2(r.error.empty(), r.error.c_str());
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(input, &err);
    QVERIFY2(err.error == QJsonParseError::NoError, qPrintable(err.errorString()));
    QString why;
    QVERIFY2(jsoncompare::sameObject(*r.object, doc.object(), &why), qPrintable(why));
}

namespace
{

// Writes random documents of the grammar both readers share.
class DocGen
{
public:
    explicit DocGen(quint32 seed) : m_rng(seed) {}

    QByteArray object(int depth)
    {
        QByteArray out = "{" + blanks();
        const int n = 1 + int(m_rng.bounded(4));
        for (int i = 0; i < n; ++i) {
            if (i)
                out += "," + blanks();
            // distinct names: the suffix keeps them apart
            out += string(QByteArray::number(i)) + blanks() + ":" + value(depth) + blanks();
        }
        return out + "}";
    }

private:
    QByteArray blanks()
    {
        static const char ws[] = " \t\n";
        QByteArray out;
        while (m_rng.bounded(4) == 0)
            out += ws[m_rng.bounded(3)];
        return out;
    }

    QByteArray string(const QByteArray& suffix = QByteArray())
    {
        static const char* fragments[] = {"a",
                                          "Z",
                                          "0",
                                          " ",
                                          "{",
                                          "}",
                                          "[",
                                          "]",
                                          ":",
                                          ",",
                                          "\\\"",
                                          "\\\\",
                                          "\\/",
                                          "\\n",
                                          "\\t",
                                          "\\b",
                                          "\\f",
                                          "\\r",
                                          "\\u0041",
                                          "\\u00e9",
                                          "\\u20ac",
                                          "\\ud83d\\ude00",
                                          "\xd0\xb6",
                                          "\xe2\x82\xac",
                                          "\xf0\x9f\x98\x80"};
        QByteArray out = "\"";
        const int n = int(m_rng.bounded(6));
        for (int i = 0; i < n; ++i)
            out += fragments[m_rng.bounded(int(sizeof fragments / sizeof *fragments))];
        return out + suffix + "\"";
    }

    QByteArray number()
    {
        switch (m_rng.bounded(3)) {
        case 0:
            return QByteArray::number(qint32(m_rng.generate()));
        case 1:
            return QByteArray::number(m_rng.bounded(100));
        default: {
            const double d = (m_rng.generateDouble() - 0.5) * std::pow(10.0, int(m_rng.bounded(12)) - 4);
            return QByteArray::number(d, 'f', int(m_rng.bounded(1, 18)));
        }
        }
    }

    QByteArray value(int depth)
    {
        QByteArray out = blanks();
        const int kind = int(m_rng.bounded(depth > 0 ? 5 : 3));
        if (kind == 0)
            return out + number();
        if (kind == 1 || kind == 2)
            return out + string();
        if (kind == 3)
            return out + object(depth - 1);
        out += "[";
        const int n = 1 + int(m_rng.bounded(3));
        for (int i = 0; i < n; ++i)
            out += (i ? "," : "") + value(depth - 1) + blanks();
        return out + "]";
    }

    QRandomGenerator m_rng;
};

} // namespace

void TestBasicJson::randomDocumentsSameAsQJsonDocument()
{
    DocGen gen(20240611);
    for (int i = 0; i < 2000; ++i) {
        const QByteArray text = gen.object(4);
        const jsontest::ParseResult r = parseText(text, JSON_PARSER);
        QVERIFY2(r.error.empty(), (text.toStdString() + "\n" + r.error).c_str());
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
        QVERIFY2(err.error == QJsonParseError::NoError, text.constData());
        QString why;
        QVERIFY2(jsoncompare::sameObject(*r.object, doc.object(), &why),
                 qPrintable(QString::fromUtf8(text) + "\n" + why));
    }
}

void TestBasicJson::getDigit_data()
{
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << int('0') << 0;
    QTest::newRow("9") << int('9') << 9;
    QTest::newRow("slash") << int('/') << -1;
    QTest::newRow("colon") << int(':') << -1;
    QTest::newRow("letter") << int('a') << -1;
    QTest::newRow("NUL") << 0 << -1;
    QTest::newRow("0xB0") << 0xB0 << -1; // '0' + 128
    QTest::newRow("0xB9") << 0xB9 << -1;
    QTest::newRow("0xFF") << 0xFF << -1;
}

void TestBasicJson::getDigit()
{
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(get_digit(char(c)), expected);
}

QTEST_GUILESS_MAIN(TestBasicJson)
#include "tst_basic_json.moc"
