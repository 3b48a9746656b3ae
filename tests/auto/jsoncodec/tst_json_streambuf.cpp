#include "jsontestutil.h"

#include "json.h"
#include "json_streambuf.h"
#include "element.h"
#include "value.h"
#include "object.h"

#include <QRandomGenerator>
#include <QtTest>

#include <stdexcept>
#include <string>
#include <vector>

using namespace wembjson;

using jsontest::compact;
using jsontest::detail;

namespace
{

// What a stream made of the given chunks produced: queued objects (compact) and reported texts.
struct Outcome {
    std::vector<std::string> objects;
    std::vector<std::string> errors;
};

Outcome run(const std::vector<QByteArray>& chunks, int maxObjectSize = json_streambuf::defaultMaxObjectSize)
{
    Outcome out;
    json stream;
    stream.splitter()->setMaxObjectSize(maxObjectSize);
    stream.splitter()->setErrorHandler([&](const std::string& text) { out.errors.push_back(text); });
    for (const QByteArray& c : chunks) {
        stream.write(c.constData(), c.size());
        while (pObject o = stream.get_object())
            out.objects.push_back(compact(o));
    }
    return out;
}

std::vector<QByteArray> randomSplit(const QByteArray& all, QRandomGenerator& rng)
{
    std::vector<QByteArray> chunks;
    int at = 0;
    while (at < all.size()) {
        const int n = rng.bounded(4) == 0 ? 1 : 1 + int(rng.bounded(40));
        chunks.push_back(all.mid(at, n));
        at += n;
    }
    return chunks;
}

QStringList toList(const std::vector<std::string>& v)
{
    QStringList l;
    for (const std::string& s : v)
        l << QString::fromStdString(s);
    return l;
}

} // namespace

class TestJsonStreambuf : public QObject
{
    Q_OBJECT

private slots:
    void splits_data();
    void splits();
    void objectSplitOverChunks();
    void randomChunkSplits_data();
    void randomChunkSplits();
    void syntaxErrorDropsOnlyThatObject();
    void singleBytesReachTheSplitter();
    void throwingHandlerKeepsStreamAlive();
    void bufferGrowth_data();
    void bufferGrowth();
    void oversizedObjectDropped();
    void unclosedObjectResynchronises();
    void emptyQueue();
};

void TestJsonStreambuf::splits_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("objects");
    QTest::addColumn<int>("errors");

    QTest::newRow("junk around two objects")
        << QByteArray(R"(xx{"a":1}yy{"b":2})") << QStringList{R"({"a":1})", R"({"b":2})"} << 0;
    QTest::newRow("closing brace in a string")
        << QByteArray(R"({"a":"}"}{"b":1})") << QStringList{R"({"a":"}"})", R"({"b":1})"} << 0;
    QTest::newRow("opening brace in a string")
        << QByteArray(R"({"a":"{"}{"b":1})") << QStringList{R"({"a":"{"})", R"({"b":1})"} << 0;
    QTest::newRow("escaped quote before a brace")
        << QByteArray(R"({"a":"\"}"}{"b":1})") << QStringList{R"({"a":"\"}"})", R"({"b":1})"} << 0;
    QTest::newRow("escaped backslash ends the string")
        << QByteArray(R"({"a":"\\"}{"b":1})") << QStringList{R"({"a":"\\"})", R"({"b":1})"} << 0;
    QTest::newRow("nested objects") << QByteArray(R"({"a":{"b":{"c":1}}}{"d":[{"e":2}]})")
                                    << QStringList{R"({"a":{"b":{"c":1}}})", R"({"d":[{"e":2}]})"} << 0;
    QTest::newRow("stray closing braces between")
        << QByteArray(R"(}}{"a":1}}"{"b":2})") << QStringList{R"({"a":1})", R"({"b":2})"} << 0;
    QTest::newRow("bad object between good ones")
        << QByteArray(R"({"a":1}{"b":true}{"c":3})") << QStringList{R"({"a":1})", R"({"c":3})"} << 1;
    QTest::newRow("empty object is an error") << QByteArray(R"({}{"a":1})") << QStringList{R"({"a":1})"} << 1;
}

void TestJsonStreambuf::splits()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, objects);
    QFETCH(int, errors);
    const Outcome out = run({input});
    QCOMPARE(toList(out.objects), objects);
    QCOMPARE(int(out.errors.size()), errors);
}

void TestJsonStreambuf::objectSplitOverChunks()
{
    json stream;
    stream << R"({"a":)";
    QVERIFY(!stream.get_object());
    stream << R"(1})";
    pObject o = stream.get_object();
    QVERIFY(o);
    QCOMPARE(compact(o), std::string(R"({"a":1})"));
    QVERIFY(!stream.get_object());
}

void TestJsonStreambuf::randomChunkSplits_data()
{
    QTest::addColumn<int>("maxObjectSize");
    QTest::newRow("default limit") << json_streambuf::defaultMaxObjectSize;
    QTest::newRow("small limit") << 60;
}

void TestJsonStreambuf::randomChunkSplits()
{
    // Any split of the same bytes gives the same objects and the same reports, in order.
    QFETCH(int, maxObjectSize);
    QByteArray all;
    const char* fragments[] = {
        R"({"CMD":"ANS","DEVICE":{"TYPE":"PCM30","NUM":1,"p":12,"f":1.5,"s":"x}{y"}})",
        R"(garbage}})",
        R"({"CMD":"INFO","MSG":"quote \" brace } backslash \\"})",
        R"({"bad":[]})",
        "\r\n",
        R"({"a":{"b":{"c":{"d":"0123456789012345678901234567890123456789012345678901234567890"}}}})",
        R"({"CMD":"SET","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"EXIST":1}})",
    };
    QRandomGenerator rng(4711);
    for (int i = 0; i < 60; ++i)
        all += fragments[rng.bounded(int(sizeof fragments / sizeof *fragments))];
    const Outcome whole = run({all}, maxObjectSize);
    QVERIFY(!whole.objects.empty());
    for (int round = 0; round < 50; ++round) {
        const Outcome split = run(randomSplit(all, rng), maxObjectSize);
        QCOMPARE(toList(split.objects), toList(whole.objects));
        QCOMPARE(toList(split.errors), toList(whole.errors));
    }
    // Byte by byte as well.
    std::vector<QByteArray> bytes;
    for (char c : all)
        bytes.push_back(QByteArray(1, c));
    const Outcome single = run(bytes, maxObjectSize);
    QCOMPARE(toList(single.objects), toList(whole.objects));
    QCOMPARE(toList(single.errors), toList(whole.errors));
}

void TestJsonStreambuf::syntaxErrorDropsOnlyThatObject()
{
    const Outcome out = run({R"({"a":tru)", R"(e}{"b":1})"});
    QCOMPARE(toList(out.objects), QStringList{R"({"b":1})"});
    QCOMPARE(int(out.errors.size()), 1);
    // What is reported goes to a log line: what was wrong, not where in the sources it was found.
    QCOMPARE(out.errors[0], std::string("Unknown symbol: 'true}'"));
}

void TestJsonStreambuf::singleBytesReachTheSplitter()
{
    // put() and endl write through the put area; none of their bytes may bypass the splitter.
    json stream;
    stream.put('x');
    stream.put('{');
    stream << "\"a\"";
    stream.put(':');
    stream << '1';
    stream << std::endl;
    stream.put('}');
    stream << std::flush;
    pObject o = stream.get_object();
    QVERIFY(o);
    QCOMPARE(compact(o), std::string(R"({"a":1})"));
    QVERIFY(stream.good());
}

void TestJsonStreambuf::throwingHandlerKeepsStreamAlive()
{
    json stream;
    stream.splitter()->setErrorHandler([](const std::string&) { throw std::runtime_error("handler"); });
    stream << R"({"a":true}{"b":1})";
    QVERIFY(stream.good());
    pObject o = stream.get_object();
    QVERIFY(o);
    QCOMPARE(compact(o), std::string(R"({"b":1})"));
}

void TestJsonStreambuf::bufferGrowth_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("size");
    QTest::newRow("fits") << 2000 << 2000;
    QTest::newRow("one more") << 2001 << 2200;
    QTest::newRow("2420") << 2201 << 2420;
    QTest::newRow("2662") << 2500 << 2662;
    QTest::newRow("2928") << 2700 << 2928;
    QTest::newRow("3220") << 3000 << 3220;
}

void TestJsonStreambuf::bufferGrowth()
{
    // An object longer than the first buffer grows it by a tenth at a time and is read whole.
    QFETCH(int, length);
    QFETCH(int, size);
    const QByteArray head = R"({"a":")";
    const QByteArray text = head + QByteArray(length - head.size() - 2, 'x') + "\"}";
    QCOMPARE(text.size(), length);
    json stream;
    stream.write(text.constData(), text.size());
    QCOMPARE(stream.splitter()->size(), size);
    pObject o = stream.get_object();
    QVERIFY(o);
    QCOMPARE(int(o->at(0)->second->get_string().size()), length - head.size() - 2);
    // Reused, never shrunk.
    stream << R"({"b":1})";
    QVERIFY(stream.get_object());
    QCOMPARE(stream.splitter()->size(), size);
}

void TestJsonStreambuf::oversizedObjectDropped()
{
    const QByteArray big = R"({"a":")" + QByteArray(150, '{') + R"(","b":{"c":1}})";
    const Outcome out = run({big + R"({"ok":1})"}, 100);
    QCOMPARE(toList(out.objects), QStringList{R"({"ok":1})"});
    QCOMPARE(toList(out.errors),
             QStringList{"[json_streambuf::xsputn()] Object larger than 100 bytes dropped"});

    // The object at the limit is still taken.
    const QByteArray exact = R"({"a":")" + QByteArray(100 - 8, 'y') + R"("})";
    QCOMPARE(exact.size(), 100);
    const Outcome fits = run({exact}, 100);
    QCOMPARE(int(fits.objects.size()), 1);
    QVERIFY(fits.errors.empty());

    // Memory stays bounded by the limit while the rest of the object is skipped.
    json stream;
    stream.splitter()->setMaxObjectSize(5000);
    stream.splitter()->setErrorHandler([](const std::string&) {});
    stream << "{\"a\":[";
    for (int i = 0; i < 1000; ++i)
        stream << "1,";
    stream << "1]}{\"ok\":1}";
    QVERIFY(stream.splitter()->size() <= 5000 + 5000 / 10);
    QVERIFY(stream.get_object());
}

void TestJsonStreambuf::unclosedObjectResynchronises()
{
    // A stray brace never closes; the splitter gives it up and finds the following objects.
    QByteArray all = "{";
    for (int i = 0; i < 30; ++i)
        all += R"({"n":)" + QByteArray::number(i) + "}";
    const Outcome out = run({all}, 100);
    QCOMPARE(int(out.errors.size()), 2);
    QCOMPARE(out.errors[0], std::string("[json_streambuf::xsputn()] Object larger than 100 bytes dropped"));
    QCOMPARE(out.errors[1],
             std::string(
                 "[json_streambuf::xsputn()] No end of object within 200 bytes, looking for the next one"));
    QVERIFY(!out.objects.empty());
    QCOMPARE(out.objects.back(), std::string(R"({"n":29})"));
}

void TestJsonStreambuf::emptyQueue()
{
    json stream;
    QVERIFY(!stream.get_object());
    stream << "no object here }}}";
    QVERIFY(!stream.get_object());
}

QTEST_GUILESS_MAIN(TestJsonStreambuf)
#include "tst_json_streambuf.moc"
