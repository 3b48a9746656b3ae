// Outgoing messages of the wemb-json plug-in, byte for byte: one "ASK" per device of the read
// queries and one "SET" per device of the write queries, in every device shape.

#include "basic_json.h"
#include "utils.h"
#include "element.h"
#include "jsonpluginfixture.h"
#include "object.h"
#include "value.h"
#include "writeitem.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <cstring>

using namespace wembjson;

namespace
{
quint32 floatWord(float f)
{
    quint32 w = 0;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

// One queued write; the value word for numbers, the bytes for texts.
struct Write {
    QString param;
    quint32 word;
    QByteArray bytes;
};
} // namespace
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(QList<Write>)

class TestWembJsonQueries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void identity();
    void readMessages_data();
    void readMessages();
    void readOfOnlyByteArraysSendsNothing();
    void writeMessages_data();
    void writeMessages();
    void writesOfTwoDevicesGoSeparately();
    void textsRoundTripThroughStandardJson_data();
    void textsRoundTripThroughStandardJson();
    void nonFiniteFloatIsNotSent();
    void byteArrayWriteIsRefused_data();
    void byteArrayWriteIsRefused();
    void resultBlocksAreTerminated();
    void unsupportedQueries();
    void escapeHelpers_data();
    void escapeHelpers();

private:
    QList<QByteArray> work();
    QList<QByteArray> read(const QString& dev, const QStringList& params);
    QList<QByteArray> write(const QString& dev, const QList<Write>& writes);

    std::unique_ptr<JsonKernel> kernel;
    std::unique_ptr<JsonConnection> c;
};

void TestWembJsonQueries::initTestCase()
{
    kernel.reset(new JsonKernel);
}

void TestWembJsonQueries::init()
{
    c.reset(new JsonConnection);
    c->announce(QStringLiteral("2SHDSL_2E1"), 3);
    c->announce(QStringLiteral("MIXED"), 1);
    c->announce(QStringLiteral("TOLM2v2_1"), 4);
    kernel->log->lines.clear();
}

void TestWembJsonQueries::cleanup()
{
    c.reset();
}

QList<QByteArray> TestWembJsonQueries::work()
{
    ResultList list;
    c->plugin->getWorkUpResult(list);
    QList<QByteArray> out;
    for (ResultItem* item : list)
        out << QByteArray(item->m_pData, item->m_iLength);
    return out;
}

QList<QByteArray> TestWembJsonQueries::read(const QString& dev, const QStringList& params)
{
    Device* d = c->device(dev);
    if (!d)
        return {"no device " + dev.toLatin1()};
    auto* list = new LsParams;
    for (const QString& p : params)
        list->append(c->param(dev, p));
    c->pdu.m_readQueryMap.insert(d, list);
    return work();
}

QList<QByteArray> TestWembJsonQueries::write(const QString& dev, const QList<Write>& writes)
{
    Device* d = c->device(dev);
    if (!d)
        return {"no device " + dev.toLatin1()};
    auto* list = new LsParamsToWrite;
    for (const Write& w : writes) {
        auto* item = new WriteItem(c->param(dev, w.param));
        item->m_ulValue = w.word;
        item->m_baBytes = w.bytes;
        list->append(item);
    }
    c->pdu.m_writeQueryMap.insert(d, list);
    return work();
}

void TestWembJsonQueries::identity()
{
    Vexoproto_wembjson_plugin& proto = c->prototype;
    QCOMPARE(proto.getName(), QStringLiteral("wemb-json"));
    QCOMPARE(proto.getPort(), 32770);
    QCOMPARE(proto.getSocketType(), 0);
    QVERIFY(proto.getCustomVars().isEmpty());
    QCOMPARE(proto.asQObject(), &proto);
    QVERIFY(qobject_cast<IProtocol*>(&proto));
    QObject owner;
    IProtocol* clone = proto.cloneProtocol(&owner);
    QVERIFY(clone && clone != &proto);
    QCOMPARE(clone->asQObject()->parent(), &owner);
    QCOMPARE(clone->getName(), proto.getName());
    // Every instance finds the one debug group.
    QCOMPARE(kernel->log->getGroupIndex(QStringLiteral("Protocol WMEB-JSON")), proto.logGroup());
    QCOMPARE(static_cast<Vexoproto_wembjson_plugin*>(clone)->logGroup(), proto.logGroup());
    for (Device* d : c->db->deviceList())
        QVERIFY(c->plugin->canReadDevice(d) && c->plugin->canWriteDevice(d));
}

void TestWembJsonQueries::readMessages_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("framer of a board")
        << "PCM30_0301" << QStringList{"p", "s"}
        << QByteArray(
               R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"PCM30","NUM":1,"p":0,"s":""}}})");
    QTest::newRow("line of a board")
        << "SHDSL_0300" << QStringList{"rate", "snr"}
        << QByteArray(
               R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":0,"rate":0,"snr":0}}})");
    QTest::newRow("interface of a line")
        << "SOC_IF_0315" << QStringList{"admin", "descr"}
        << QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":1,)"
                      R"("CHAIN_IF":{"TYPE":"SOC_IF","NUM":5,"admin":0,"descr":""}}}})");
    QTest::newRow("board itself")
        << "2SHDSL_2E1_0003" << QStringList{"status", "serial"}
        << QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"status":0,"serial":""}})");
    QTest::newRow("every type, byte arrays left out")
        << "MIXED_0001" << QStringList{"u", "i", "f", "blob", "s", "arr_1"}
        << QByteArray(
               R"({"CMD":"ASK","DEVICE":{"TYPE":"MIXED","NUM":1,"u":0,"i":0,"f":0.100000,"s":"","arr_1":0}})");
    QTest::newRow("newer module under the older name")
        << "TOLM2v2_1_0004" << QStringList{"wavelength"}
        << QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"TOLM5v1_3","NUM":4,"wavelength":0}})");
    QTest::newRow("name with quotes and backslash")
        << "MIXED_0001" << QStringList{"say \"hi\"\\now"}
        << QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"MIXED","NUM":1,"say \"hi\"\\now":""}})");
}

void TestWembJsonQueries::readMessages()
{
    QFETCH(QString, device);
    QFETCH(QStringList, params);
    QFETCH(QByteArray, text);
    QCOMPARE(read(device, params), QList<QByteArray>{text});
    QVERIFY(c->pdu.m_readQueryMap.isEmpty());
    QVERIFY2(kernel->log->texts('e').isEmpty(), qPrintable(kernel->log->all()));
}

void TestWembJsonQueries::readOfOnlyByteArraysSendsNothing()
{
    QVERIFY(read(QStringLiteral("MIXED_0001"), {QStringLiteral("blob")}).isEmpty());
    QVERIFY(c->pdu.m_readQueryMap.isEmpty());
}

void TestWembJsonQueries::writeMessages_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QList<Write>>("writes");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("all bits set travel signed")
        << "MIXED_0001" << QList<Write>{{"u", 0xFFFFFFFFu, {}}, {"i", quint32(-5), {}}}
        << QByteArray(R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":1,"u":-1,"i":-5}})");
    QTest::newRow("float as a real") << "MIXED_0001" << QList<Write>{{"f", floatWord(1.5f), {}}}
                                     << QByteArray(
                                            R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":1,"f":1.50000}})");
    QTest::newRow("text up to its zero, escaped")
        << "MIXED_0001" << QList<Write>{{"s", 0, QByteArray("a \"b\" \\c\0tail", 13)}}
        << QByteArray(R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":1,"s":"a \"b\" \\c"}})");
    QTest::newRow("interface of a line")
        << "SOC_IF_0300" << QList<Write>{{"admin", 1, {}}}
        << QByteArray(R"({"CMD":"SET","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":0,)"
                      R"("CHAIN_IF":{"TYPE":"SOC_IF","NUM":0,"admin":1}}}})");
    QTest::newRow("newer module under the older name")
        << "TOLM2v2_1_0004" << QList<Write>{{"laser", 0, {}}}
        << QByteArray(R"({"CMD":"SET","DEVICE":{"TYPE":"TOLM5v1_3","NUM":4,"laser":0}})");
}

void TestWembJsonQueries::writeMessages()
{
    QFETCH(QString, device);
    QFETCH(QList<Write>, writes);
    QFETCH(QByteArray, text);
    QCOMPARE(write(device, writes), QList<QByteArray>{text});
    QVERIFY(c->pdu.m_writeQueryMap.isEmpty());
}

void TestWembJsonQueries::writesOfTwoDevicesGoSeparately()
{
    Device* a = c->device(QStringLiteral("MIXED_0001"));
    Device* b = c->device(QStringLiteral("PCM30_0300"));
    for (Device* d : {a, b}) {
        auto* list = new LsParamsToWrite;
        auto* item = new WriteItem(c->param(d->m_sName, d == a ? QStringLiteral("u") : QStringLiteral("p")));
        item->m_ulValue = d == a ? 7 : 8;
        list->append(item);
        c->pdu.m_writeQueryMap.insert(d, list);
    }
    QByteArrayList texts = work();
    std::sort(texts.begin(), texts.end());
    QCOMPARE(
        texts,
        (QByteArrayList{
            R"({"CMD":"SET","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"PCM30","NUM":0,"p":8}}})",
            R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":1,"u":7}})"}));
}

void TestWembJsonQueries::textsRoundTripThroughStandardJson_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("quotes and backslashes") << QByteArray("say \"hi\" \\ \\\\ \"");
    QTest::newRow("braces") << QByteArray("{\"CMD\":\"SET\"}}}{");
    QTest::newRow("control bytes") << QByteArray("tab\tline\nret\r\x01");
    QTest::newRow("8-bit bytes") << QByteArray("caf\xe9 \xff"); // "cafй я" in CP1251
}

// What the plug-in writes is standard JSON, and the codec reads it back to the same bytes.
void TestWembJsonQueries::textsRoundTripThroughStandardJson()
{
    QFETCH(QByteArray, value);
    const QString odd = QStringLiteral("say \"hi\"\\now");
    const QList<QByteArray> texts = write(QStringLiteral("MIXED_0001"), {{odd, 0, value}});
    QCOMPARE(texts.size(), 1);
    QByteArray text = texts.first();

    basic_json reader(JSON_PARSER);
    const pObject message = reader.parse(text.data(), int(text.size()));
    const pObject device = (*message)[1]->second->get_object();
    QCOMPARE(device->size(), size_t(3));
    QCOMPARE(QByteArray::fromStdString((*device)[2]->first->get_string()), odd.toLatin1());
    // The node's code page becomes the characters it stands for, in UTF-8.
    const QString characters = utils::asciizToText(value);
    QCOMPARE(QByteArray::fromStdString((*device)[2]->second->get_string()), characters.toUtf8());

    // UTF-8 on the wire, every non-ASCII character escaped: a standard reader agrees.
    for (const char c : text)
        QVERIFY2(uchar(c) < 0x80, text.constData());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(texts.first(), &error);
    QVERIFY2(doc.isObject(), qPrintable(error.errorString()));
    const QJsonObject inner = doc.object().value(QStringLiteral("DEVICE")).toObject();
    QCOMPARE(inner.value(odd).toString(), characters);
}

void TestWembJsonQueries::nonFiniteFloatIsNotSent()
{
    const QList<Write> writes{{"f", floatWord(std::nanf("")), {}}, {"u", 3, {}}};
    QCOMPARE(write(QStringLiteral("MIXED_0001"), writes),
             QList<QByteArray>{R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":1,"u":3}})"});
    QCOMPARE(kernel->log->count('e', QStringLiteral("'f' on 'MIXED_0001' is not a finite number")), 1);
    // Nothing left to set: no message that would look like a done write.
    QVERIFY(write(QStringLiteral("MIXED_0001"), {{"f", floatWord(-INFINITY), {}}}).isEmpty());
}

// The message has no form for bytes: such a write is refused with one line and never travels as
// an empty SET; what else the device writes still goes.
void TestWembJsonQueries::byteArrayWriteIsRefused_data()
{
    QTest::addColumn<QList<Write>>("writes");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::newRow("alone") << QList<Write>{{"blob", 0, QByteArray("\x01\x02", 2)}} << QList<QByteArray>{};
    QTest::newRow("beside a number")
        << QList<Write>{{"blob", 0, QByteArray("\x01", 1)}, {"u", 4, {}}}
        << QList<QByteArray>{R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":1,"u":4}})"};
}

void TestWembJsonQueries::byteArrayWriteIsRefused()
{
    QFETCH(QList<Write>, writes);
    QFETCH(QList<QByteArray>, sent);
    QCOMPARE(write(QStringLiteral("MIXED_0001"), writes), sent);
    QCOMPARE(kernel->log->count('e', QStringLiteral("'blob' on 'MIXED_0001' is a byte array or a file, which this "
                                                    "protocol cannot write; not sent")),
             1);
    QVERIFY(c->pdu.m_writeQueryMap.isEmpty());
}

void TestWembJsonQueries::resultBlocksAreTerminated()
{
    Device* d = c->device(QStringLiteral("MIXED_0001"));
    Param* u = c->param(d->m_sName, QStringLiteral("u"));
    auto* list = new LsParams;
    list->append(u);
    c->pdu.m_readQueryMap.insert(d, list);
    ResultList result;
    c->plugin->getWorkUpResult(result);
    QCOMPARE(result.size(), 1);
    const ResultItem* item = result.first();
    QCOMPARE(item->m_iLength, int(std::strlen(item->m_pData)));
    QCOMPARE(QByteArray(item->m_pData),
             QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"MIXED","NUM":1,"u":0}})"));

    // In debug mode for the group each text is logged.
    kernel->log->enableAllGroups();
    list = new LsParams;
    list->append(u);
    c->pdu.m_readQueryMap.insert(d, list);
    c->plugin->getWorkUpResult(result);
    kernel->log->setDebugMode(false);
    QCOMPARE(kernel->log->count('d', QStringLiteral("[readParamQueryJSON()]: QUERY {\"CMD\":\"ASK\"")), 1);
}

void TestWembJsonQueries::unsupportedQueries()
{
    QVector<SelectedDeviceItem*> items;
    QVERIFY(!c->plugin->selectDeviceQuery(items));
    QVERIFY(!c->plugin->serverStopQuery());
    QCOMPARE(kernel->log->texts('e'), (QStringList{"[WEMB-JSON::selectDeviceQuery()]: Unsupported query",
                                                   "[WEMB-JSON::serverStopQuery()]: Unsupported query"}));
}

void TestWembJsonQueries::escapeHelpers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("escaped");
    QTest::addColumn<QByteArray>("unescaped");
    QTest::newRow("plain") << QByteArray("abc") << QByteArray("abc") << QByteArray("abc");
    QTest::newRow("quotes") << QByteArray("a\"b\"") << QByteArray("a\\\"b\\\"") << QByteArray("a\"b\"");
    QTest::newRow("backslashes") << QByteArray("a\\\\b\\") << QByteArray("a\\\\b\\") << QByteArray("a\\b");
    QTest::newRow("longer than any fixed buffer")
        << QByteArray(5000, '"') << QByteArray(5000, '"').replace("\"", "\\\"") << QByteArray(5000, '"');
}

void TestWembJsonQueries::escapeHelpers()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, escaped);
    QFETCH(QByteArray, unescaped);
    std::unique_ptr<char[]> e(Vexoproto_wembjson_plugin::escapeStr(text.constData()));
    std::unique_ptr<char[]> u(Vexoproto_wembjson_plugin::unescapeStr(text.constData()));
    QCOMPARE(QByteArray(e.get()), escaped);
    QCOMPARE(QByteArray(u.get()), unescaped);
}

QTEST_GUILESS_MAIN(TestWembJsonQueries)
#include "tst_wembjsonqueries.moc"
