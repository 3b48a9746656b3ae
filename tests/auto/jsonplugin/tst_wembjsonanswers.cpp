// Incoming messages of the wemb-json plug-in against a device database: announcements with the
// board expansion, answers with the model rule, reports, and bad input of every kind.

#include "jsonpluginfixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace
{
float asFloat(quint32 w)
{
    float f = 0;
    std::memcpy(&f, &w, sizeof f);
    return f;
}

// A line for the user names what was wrong with the message, never a place in the client's sources.
bool namesSourcePlace(const QString& line)
{
    static const QRegularExpression place(QStringLiteral(R"(EXCEPTION|\.(cpp|h)\(\d+\)|\(char\*)"));
    return line.contains(place);
}
} // namespace

class TestWembJsonAnswers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void announcement_data();
    void announcement();
    void boardExpansion();
    void secondBoardKeepsItsOwnDevices();
    void repeatedAnnouncementCreatesNothing();
    void announcementsUpToTheHostBound_data();
    void announcementsUpToTheHostBound();

    void answersOfEveryKind();
    void answerReachesBitsAndSignals();
    void answersAddressTheirDevice_data();
    void answersAddressTheirDevice();
    void membersAfterANestedObject();
    void memberBeforeNumUsesTagZero();
    void objectWithoutTypeIsSkipped();
    void olderModelAnswersForTheNewer();
    void noWildcardsFromTheHost();
    void answerOfAnotherProtocolsClassIsIgnored();
    void parameterNotFoundInDebugMode();
    void answerReleasesTheSchedulerBlock();

    void commands_data();
    void commands();
    void messagesSplitAndJoined();
    void badInputIsReportedAndSkipped_data();
    void badInputIsReportedAndSkipped();
    void oversizedMessageIsDroppedAndStreamResynchronises();
    void initDropsAPartialMessage();

private:
    std::unique_ptr<JsonKernel> kernel;
    std::unique_ptr<JsonConnection> c;
    JsonTestLog* log() const { return kernel->log; }
    QByteArray ans(const QByteArray& device) { return R"({"CMD":"ANS","DEVICE":)" + device + "}"; }
};

void TestWembJsonAnswers::initTestCase()
{
    kernel.reset(new JsonKernel);
}

void TestWembJsonAnswers::init()
{
    c.reset(new JsonConnection);
    log()->lines.clear();
    log()->setDebugMode(false);
}

void TestWembJsonAnswers::cleanup()
{
    c.reset();
}

// ---------------------------------------------------------------------------------------------
// announcements

void TestWembJsonAnswers::announcement_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("created"); // empty: nothing
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");

    QTest::newRow("top level") << QByteArray(R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":5,"EXIST":1}})")
                               << "MIXED_0005" << 5 << QString();
    QTest::newRow("nested under a parent number")
        << QByteArray(
               R"({"CMD":"SET","DEVICE":{"TYPE":"X","NUM":2,"PORT":{"TYPE":"MIXED","NUM":7,"EXIST":1}}})")
        << "MIXED_0207" << 2 * 256 + 7 << QString();
    QTest::newRow("exist 0") << QByteArray(R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":5,"EXIST":0}})")
                             << QString() << 0 << QString();
    QTest::newRow("exist as text") << QByteArray(
                                          R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":5,"EXIST":"1"}})")
                                   << QString() << 0 << "Uncorrect type";
    QTest::newRow("unknown class") << QByteArray(
                                          R"({"CMD":"SET","DEVICE":{"TYPE":"NOPE","NUM":5,"EXIST":1}})")
                                   << QString() << 0 << QString();
    QTest::newRow("type not a text") << QByteArray(R"({"CMD":"SET","DEVICE":{"TYPE":5,"NUM":5,"EXIST":1}})")
                                     << QString() << 0 << "Error in JSON: ";
    QTest::newRow("in an answer nothing is announced")
        << QByteArray(R"({"CMD":"ANS","DEVICE":{"TYPE":"MIXED","NUM":5,"EXIST":1}})") << QString() << 0
        << QString();
}

void TestWembJsonAnswers::announcement()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, created);
    QFETCH(int, code);
    QFETCH(QString, error);
    const int before = c->db->deviceCount();
    QSignalSpy appended(c->db.get(), &DeviceDb::signalDeviceAppended);
    c->feed(text);
    if (created.isEmpty()) {
        QCOMPARE(c->db->deviceCount(), before);
    } else {
        Device* d = c->device(created);
        QVERIFY2(d, qPrintable(log()->all()));
        QCOMPARE(d->m_iCode, code);
        QCOMPARE(int(d->m_protocolType), int(Vexo::PROTOCOL_JSON));
        QCOMPARE(appended.count(), 1);
        QCOMPARE(c->db->getDeviceByCode(code), d);
    }
    if (error.isEmpty())
        QVERIFY2(log()->texts('e').isEmpty(), qPrintable(log()->all()));
    else
        QCOMPARE(log()->count('e', error), 1);
}

void TestWembJsonAnswers::announcementsUpToTheHostBound_data()
{
    QTest::addColumn<int>("announced");
    QTest::addColumn<int>("lines");
    // With the system device the database then holds exactly its bound.
    QTest::newRow("up to the bound") << 8191 << 0;
    QTest::newRow("beyond the bound") << 9000 << 1;
}

// A host that announces more devices than any real one: the first ones are kept, one line says
// so, the rest are dropped, and the plug-in goes on with answers for the devices it kept.
void TestWembJsonAnswers::announcementsUpToTheHostBound()
{
    QFETCH(int, announced);
    QFETCH(int, lines);
    for (int n = 0; n < announced; ++n)
        c->announce(QStringLiteral("MIXED"), n);
    QCOMPARE(c->db->deviceCount(), qMin(1 + announced, 8192));
    QCOMPARE(log()->count('e', QStringLiteral("announces more than 8192 devices: the rest are dropped")),
             lines);
    QVERIFY(c->device(QStringLiteral("MIXED_001FFE")));
    QVERIFY(!c->device(QStringLiteral("MIXED_001FFF")));
    c->feed(ans(R"({"TYPE":"MIXED","NUM":8190,"u":4})"));
    Param* u = c->param(QStringLiteral("MIXED_001FFE"), QStringLiteral("u"));
    QVERIFY2(u && u->readValid, qPrintable(log()->all()));
    QCOMPARE(u->readValue, quint32(4));
}

void TestWembJsonAnswers::boardExpansion()
{
    c->announce(QStringLiteral("2SHDSL_2E1"), 3);
    QVERIFY2(log()->texts('e').isEmpty(), qPrintable(log()->all()));
    QCOMPARE(c->db->deviceCount(), 1 + 37); // the system device and the board's

    Device* board = c->device(QStringLiteral("2SHDSL_2E1_0003"));
    QVERIFY(board);
    QCOMPARE(board->m_iCode, 3);
    for (int t = 0; t < 2; ++t) {
        Device* pcm = c->device(QStringLiteral("PCM30_030%1").arg(t));
        Device* line = c->device(QStringLiteral("SHDSL_030%1").arg(t));
        QVERIFY(pcm && line);
        QCOMPARE(pcm->m_iTag, t);
        QCOMPARE(pcm->m_iBaseTag, 3);
        QCOMPARE(line->m_iTag, t);
        QCOMPARE(line->m_iBaseTag, 3);
        pcm->populateDevice();
        line->populateDevice();
        QCOMPARE(pcm->m_sPortType, QStringLiteral("2SHDSL_2E1"));
        QCOMPARE(line->m_sPortType, QStringLiteral("2SHDSL_2E1"));
        QVERIFY(pcm->m_sOwnerType.isEmpty() && line->m_sOwnerType.isEmpty());
    }
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 16; ++k) {
            Device* d = c->device(QStringLiteral("SOC_IF_03%1%2").arg(s).arg(k, 0, 16).toUpper());
            QVERIFY2(d, qPrintable(QStringLiteral("line %1 interface %2").arg(s).arg(k)));
            QCOMPARE(d->m_iTag, s * 16 + k);
            QCOMPARE(d->m_iBaseTag, 3);
            QCOMPARE(d->m_sPortType, QStringLiteral("SHDSL"));
            QCOMPARE(d->m_sOwnerType, QStringLiteral("2SHDSL_2E1"));
            QCOMPARE(d->m_iOwnerNumber, 3);
        }
    }
    // Every device keeps a code of its own, none the system device's.
    QSet<int> codes;
    for (Device* d : c->db->deviceList()) {
        QVERIFY2(!codes.contains(d->m_iCode), qPrintable(d->m_sName));
        codes.insert(d->m_iCode);
        QCOMPARE(c->db->getDeviceByCode(d->m_iCode), d);
        QCOMPARE(d->m_iState, int(DbEntity::Coded));
    }
}

void TestWembJsonAnswers::secondBoardKeepsItsOwnDevices()
{
    c->announce(QStringLiteral("2SHDSL_2E1"), 1);
    c->announce(QStringLiteral("2SHDSL_2E1"), 3);
    c->announce(QStringLiteral("MIXED"), 2);
    QVERIFY2(log()->texts('e').isEmpty(), qPrintable(log()->all()));
    QCOMPARE(c->db->deviceCount(), 1 + 2 * 37 + 1);
    QSet<int> codes;
    for (Device* d : c->db->deviceList()) {
        QVERIFY2(!codes.contains(d->m_iCode), qPrintable(d->m_sName));
        codes.insert(d->m_iCode);
        QCOMPARE(c->db->getDeviceByCode(d->m_iCode), d);
    }
    Device* first = c->device(QStringLiteral("SOC_IF_0115"));
    Device* second = c->device(QStringLiteral("SOC_IF_0315"));
    QVERIFY(first && second && first != second);
    QCOMPARE(first->m_iOwnerNumber, 1);
    QCOMPARE(second->m_iOwnerNumber, 3);

    // An answer for one board's interface reaches that board's device only.
    c->feed(ans(
        R"({"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":1,"CHAIN_IF":{"TYPE":"SOC_IF","NUM":5,"admin":33}}})"));
    c->feed(ans(
        R"({"TYPE":"2SHDSL_2E1","NUM":1,"PORT":{"TYPE":"SHDSL","NUM":1,"CHAIN_IF":{"TYPE":"SOC_IF","NUM":5,"admin":11}}})"));
    QCOMPARE(second->getParam(QStringLiteral("admin"))->readValue, 33u);
    QCOMPARE(first->getParam(QStringLiteral("admin"))->readValue, 11u);
}

void TestWembJsonAnswers::repeatedAnnouncementCreatesNothing()
{
    c->announce(QStringLiteral("MIXED"), 2);
    c->announce(QStringLiteral("MIXED"), 2);
    QCOMPARE(log()->texts('e'),
             QStringList{"[DeviceDb::createEmptyDevice()] Device 'MIXED_0002' already exists."});
}

// ---------------------------------------------------------------------------------------------
// answers

void TestWembJsonAnswers::answersOfEveryKind()
{
    c->announce(QStringLiteral("MIXED"), 1);
    c->feed(ans(R"({"TYPE":"MIXED","NUM":1,"u":4294967295,"i":-5,"f":1.5,"s":"a\\b\"c\u0041\t","arr_1":9,)"
                R"("say \"hi\"\\now":"odd"})"));
    QVERIFY2(log()->texts('e').isEmpty(), qPrintable(log()->all()));
    const auto p = [&](const char* n) {
        return c->param(QStringLiteral("MIXED_0001"), QString::fromLatin1(n));
    };
    QCOMPARE(p("u")->readValue, 0xFFFFFFFFu);
    QCOMPARE(ParamCore::getValueAsInt(p("i")->readValue), -5);
    QCOMPARE(asFloat(p("f")->readValue), 1.5f);
    // The reader decodes the escapes; nothing is removed a second time.
    QCOMPARE(p("s")->readBytes, QByteArray("a\\b\"cA\t"));
    QCOMPARE(p("arr_1")->readValue, 9u);
    QCOMPARE(p("say \"hi\"\\now")->readBytes, QByteArray("odd"));
    for (const char* n : {"u", "i", "f", "s", "arr_1"})
        QVERIFY(p(n)->readValid);
    QVERIFY(!p("arr_0")->readValid);
    QVERIFY(!p("blob")->readValid);
}

void TestWembJsonAnswers::answerReachesBitsAndSignals()
{
    c->announce(QStringLiteral("MIXED"), 1);
    Device* d = c->device(QStringLiteral("MIXED_0001"));
    d->populateDevice();
    QSignalSpy read(d, &Device::signalParamHasRead);
    c->feed(ans(R"({"TYPE":"MIXED","NUM":1,"word":8,"arr_0":[1,2]})"));
    Param* word = d->getParam(QStringLiteral("word"));
    Param* bit = d->getParam(QStringLiteral("bit3"));
    QCOMPARE(word->readValue, 8u);
    QVERIFY(bit->readValid);
    QCOMPARE(bit->readValue, 1u);
    // The word and its bit; the array carries no value and reports nothing.
    QCOMPARE(read.count(), 2);
    QCOMPARE(read.at(0).at(0).toInt(), word->m_iInDeviceIndex);
    QCOMPARE(read.at(1).at(0).toInt(), bit->m_iInDeviceIndex);
    QVERIFY(!d->getParam(QStringLiteral("arr_0"))->readValid);
}

void TestWembJsonAnswers::answersAddressTheirDevice_data()
{
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("param");

    QTest::newRow("board") << QByteArray(R"({"TYPE":"2SHDSL_2E1","NUM":3,"status":77})") << "2SHDSL_2E1_0003"
                           << "status";
    QTest::newRow("framer") << QByteArray(
                                   R"({"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"PCM30","NUM":1,"p":77}})")
                            << "PCM30_0301"
                            << "p";
    QTest::newRow("line") << QByteArray(
                                 R"({"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":0,"rate":77}})")
                          << "SHDSL_0300"
                          << "rate";
    QTest::newRow("interface")
        << QByteArray(
               R"({"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":1,"CHAIN_IF":{"TYPE":"SOC_IF","NUM":15,"admin":77}}})")
        << "SOC_IF_031F"
        << "admin";
}

void TestWembJsonAnswers::answersAddressTheirDevice()
{
    QFETCH(QByteArray, device);
    QFETCH(QString, target);
    QFETCH(QString, param);
    c->announce(QStringLiteral("2SHDSL_2E1"), 3);
    Device* d = c->device(target);
    QVERIFY(d);
    d->populateDevice();
    QSignalSpy read(d, &Device::signalParamHasRead);
    c->feed(ans(device));
    Param* p = c->param(target, param);
    QCOMPARE(p->readValue, 77u);
    QCOMPARE(read.count(), 1 + int(p->m_vBitChildren.size()));
    // No other device got the value.
    for (Device* other : c->db->deviceList()) {
        Param* p = other == d ? nullptr : other->getParam(param);
        QVERIFY2(!p || !p->readValid, qPrintable(other->m_sName));
    }
}

// A value that follows a nested object belongs to the object it stands in.
void TestWembJsonAnswers::membersAfterANestedObject()
{
    c->announce(QStringLiteral("2SHDSL_2E1"), 3);
    c->feed(ans(R"({"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":1,)"
                R"("CHAIN_IF":{"TYPE":"SOC_IF","NUM":2,"admin":1},"rate":2048},"status":5})"));
    QCOMPARE(c->param(QStringLiteral("SOC_IF_0312"), QStringLiteral("admin"))->readValue, 1u);
    QCOMPARE(c->param(QStringLiteral("SHDSL_0301"), QStringLiteral("rate"))->readValue, 2048u);
    QCOMPARE(c->param(QStringLiteral("2SHDSL_2E1_0003"), QStringLiteral("status"))->readValue, 5u);
}

void TestWembJsonAnswers::memberBeforeNumUsesTagZero()
{
    c->announce(QStringLiteral("MIXED"), 0);
    c->announce(QStringLiteral("MIXED"), 1);
    c->feed(ans(R"({"TYPE":"MIXED","u":10,"NUM":1,"u":11})"));
    QCOMPARE(c->param(QStringLiteral("MIXED_0000"), QStringLiteral("u"))->readValue, 10u);
    QCOMPARE(c->param(QStringLiteral("MIXED_0001"), QStringLiteral("u"))->readValue, 11u);
}

void TestWembJsonAnswers::objectWithoutTypeIsSkipped()
{
    c->announce(QStringLiteral("MIXED"), 1);
    c->feed(ans(R"({"NUM":1,"TYPE":"MIXED","u":10,"PORT":{"TYPE":"MIXED","NUM":1,"u":12}})"));
    QVERIFY(!c->param(QStringLiteral("MIXED_0001"), QStringLiteral("u"))->readValid);
    QVERIFY2(log()->texts('e').isEmpty(), qPrintable(log()->all()));
}

void TestWembJsonAnswers::olderModelAnswersForTheNewer()
{
    c->announce(QStringLiteral("TOLM2v2_1"), 4);
    c->announce(QStringLiteral("TOLM5v1_3"), 5);
    Device* newer = c->device(QStringLiteral("TOLM2v2_1_0004"));
    newer->populateDevice();
    QSignalSpy read(newer, &Device::signalParamHasRead);
    log()->setDebugMode(true);
    c->feed(ans(R"({"TYPE":"TOLM5v1_3","NUM":4,"wavelength":1550,"laser":1})"));
    QCOMPARE(newer->getParam(QStringLiteral("wavelength"))->readValue, 1550u);
    QCOMPARE(newer->getParam(QStringLiteral("laser"))->readValue, 1u);
    QCOMPARE(read.count(), 2);
    // The older model's own device is answered under its own name.
    c->feed(ans(R"({"TYPE":"TOLM5v1_3","NUM":5,"laser":1,"wavelength":1})"));
    QCOMPARE(c->param(QStringLiteral("TOLM5v1_3_0005"), QStringLiteral("laser"))->readValue, 1u);
    QCOMPARE(log()->count('d', QStringLiteral("Param wavelength on dev TOLM2v2_1_0005 not found")), 1);
}

// What the look-up would read as "any" names no device when it comes from the host.
void TestWembJsonAnswers::noWildcardsFromTheHost()
{
    c->announce(QStringLiteral("MIXED"), 1);
    c->feed(ans(R"({"TYPE":"MIXED","NUM":-1,"u":3})"));
    c->feed(ans(R"({"TYPE":"","NUM":1,"u":3})"));
    c->feed(ans(R"({"TYPE":"X","NUM":-2,"PORT":{"TYPE":"MIXED","NUM":1,"u":3}})"));
    QVERIFY(!c->param(QStringLiteral("MIXED_0001"), QStringLiteral("u"))->readValid);
}

void TestWembJsonAnswers::answerOfAnotherProtocolsClassIsIgnored()
{
    c->db->addDevice(QStringLiteral("OTHER"), 1, 0, 1, Vexo::PROTOCOL_NATIVE, QString());
    c->feed(ans(R"({"TYPE":"OTHER","NUM":1,"u":3})"));
    QVERIFY(!c->param(QStringLiteral("OTHER_0001"), QStringLiteral("u"))->readValid);
}

void TestWembJsonAnswers::parameterNotFoundInDebugMode()
{
    c->announce(QStringLiteral("MIXED"), 1);
    c->feed(ans(R"({"TYPE":"MIXED","NUM":1,"nope":1})"));
    const auto ours = [&] {
        QStringList out;
        for (const JsonTestLog::Line& l : log()->lines)
            if (l.kind == 'd' && l.group == c->plugin->logGroup())
                out << l.text;
        return out;
    };
    QVERIFY(ours().isEmpty());
    log()->setDebugMode(true);
    c->feed(ans(R"({"TYPE":"MIXED","NUM":1,"nope":1})"));
    QCOMPARE(ours(), (QStringList{"[disasm_Object()]: Param NUM on dev MIXED_0001 not found ",
                                  "[disasm_Object()]: Param nope on dev MIXED_0001 not found "}));
}

void TestWembJsonAnswers::answerReleasesTheSchedulerBlock()
{
    c->announce(QStringLiteral("MIXED"), 1);
    Param* u = c->param(QStringLiteral("MIXED_0001"), QStringLiteral("u"));
    c->db->setSchedulerEnabled(false, QStringLiteral("test"));
    u->m_bSchedulerBlock = true;
    c->feed(ans(R"({"TYPE":"MIXED","NUM":1,"u":1})"));
    QVERIFY(!u->m_bSchedulerBlock);
    QCOMPARE(c->db->getSchedulerMode(), int(DeviceDb::SchedulerEnabled));
}

// ---------------------------------------------------------------------------------------------
// commands and bad input

void TestWembJsonAnswers::commands_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("errors");

    // JSON text is UTF-8, non-ASCII raw or escaped.
    QTest::newRow("report") << QByteArray(R"({"CMD":"INFO","MSG":"say \"hello\" caf\u00e9 )"
                                          "\xd0\x96"
                                          R"("})")
                            << QStringList{QStringLiteral("say \"hello\" café Ж")} << QStringList();
    // An older host sending its code page as it is.
    QTest::newRow("report in the node's code page")
        << QByteArray("{\"CMD\":\"INFO\",\"MSG\":\"\xc6\"}") << QStringList{QStringLiteral("Ж")} << QStringList();
    QTest::newRow("report under another name")
        << QByteArray(R"({"CMD":"INFO","TXT":"hello"})") << QStringList() << QStringList();
    QTest::newRow("report without text") << QByteArray(R"({"CMD":"INFO"})") << QStringList() << QStringList();
    QTest::newRow("report that is no text")
        << QByteArray(R"({"CMD":"INFO","MSG":5})") << QStringList() << QStringList{"Error in JSON: "};
    QTest::newRow("answer without devices")
        << QByteArray(R"({"CMD":"ANS"})") << QStringList() << QStringList();
    QTest::newRow("no command") << QByteArray(R"({"X":"ANS"})") << QStringList()
                                << QStringList{"Command is absent: X"};
    QTest::newRow("unknown command") << QByteArray(R"({"CMD":"GET","DEVICE":{"TYPE":"MIXED"}})")
                                     << QStringList() << QStringList{"Unknown command: GET"};
    QTest::newRow("command that is no text")
        << QByteArray(R"({"CMD":1,"DEVICE":{"TYPE":"MIXED","NUM":1,"EXIST":1}})") << QStringList()
        << QStringList{"Error in JSON: "};
}

void TestWembJsonAnswers::commands()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, errors);
    const int before = c->db->deviceCount();
    c->feed(text);
    QCOMPARE(log()->texts('m'), messages);
    const QStringList got = log()->texts('e');
    QCOMPARE(got.size(), errors.size());
    for (int i = 0; i < errors.size(); ++i) {
        QVERIFY2(got[i].startsWith(errors[i]), qPrintable(got[i]));
        QVERIFY2(!namesSourcePlace(got[i]), qPrintable(got[i]));
    }
    QCOMPARE(c->db->deviceCount(), before);
}

void TestWembJsonAnswers::messagesSplitAndJoined()
{
    const QByteArray two = R"({"CMD":"SET","DEVICE":{"TYPE":"MIXED","NUM":1,"EXIST":1}})"
                           R"({"CMD":"ANS","DEVICE":{"TYPE":"MIXED","NUM":1,"u":5}})";
    c->feed(two);
    QCOMPARE(c->param(QStringLiteral("MIXED_0001"), QStringLiteral("u"))->readValue, 5u);

    // Cut anywhere, the answer is handled once, when its last brace arrives.
    const QByteArray answer = R"({"CMD":"ANS","DEVICE":{"TYPE":"MIXED","NUM":1,"s":"x}{\"y"}})";
    for (int cut = 1; cut < answer.size(); ++cut) {
        Param* s = c->param(QStringLiteral("MIXED_0001"), QStringLiteral("s"));
        s->readValid = false;
        c->feed(answer.left(cut));
        QVERIFY(!s->readValid);
        c->feed(answer.mid(cut));
        QVERIFY2(s->readValid, qPrintable(QString::number(cut)));
        QCOMPARE(s->readBytes, QByteArray("x}{\"y"));
    }
    QVERIFY2(log()->texts('e').isEmpty(), qPrintable(log()->all()));
}

void TestWembJsonAnswers::badInputIsReportedAndSkipped_data()
{
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<int>("errors");

    QTest::newRow("garbage between messages") << QByteArray("\x01\xff garbage ]]] \"\r\n") << 0;
    QTest::newRow("syntax error") << QByteArray(R"({"CMD":"ANS","DEVICE":{"TYPE":"MIXED","NUM":1,"u":true}})")
                                  << 1;
    QTest::newRow("carriage return") << QByteArray("{\"CMD\":\"ANS\"\r}") << 1;
    QTest::newRow("unbalanced closing") << QByteArray("}}}]") << 0;
    QTest::newRow("huge number")
        << QByteArray(R"({"CMD":"ANS","DEVICE":{"TYPE":"MIXED","NUM":1,"u":99999999999999999999}})") << 1;
    QTest::newRow("deep nesting") << QByteArray(R"({"CMD":"ANS","DEVICE":)") + QByteArray(2000, '[') +
                                         QByteArray(2000, ']') + "}"
                                  << 1;
    QTest::newRow("deep objects") << QByteArray(R"({"CMD":"ANS")") +
                                         QByteArray(",\"a\":{\"TYPE\":\"MIXED\"").repeated(600) +
                                         QByteArray(600, '}') + "}"
                                  << 1;
}

// One log line at most for the bad part; the message after it is still handled.
void TestWembJsonAnswers::badInputIsReportedAndSkipped()
{
    QFETCH(QByteArray, bad);
    QFETCH(int, errors);
    c->announce(QStringLiteral("MIXED"), 1);
    c->feed(bad + R"({"CMD":"ANS","DEVICE":{"TYPE":"MIXED","NUM":1,"u":5}})");
    QCOMPARE(c->param(QStringLiteral("MIXED_0001"), QStringLiteral("u"))->readValue, 5u);
    const QStringList e = log()->texts('e');
    QCOMPARE(e.size(), errors);
    for (const QString& line : e) {
        QVERIFY2(line.startsWith(QLatin1String("[WEMB-JSON::parse()] ")), qPrintable(line));
        QVERIFY2(!namesSourcePlace(line), qPrintable(line));
        QVERIFY2(line.size() < Vexoproto_wembjson_plugin::kMaxLoggedText + 100, qPrintable(line));
    }
}

void TestWembJsonAnswers::oversizedMessageIsDroppedAndStreamResynchronises()
{
    c->plugin->setMaxMessageSize(200);
    c->announce(QStringLiteral("MIXED"), 1);
    const QByteArray big =
        R"({"CMD":"ANS","DEVICE":{"TYPE":"MIXED","NUM":1,"s":")" + QByteArray(1000, 'x') + "\"}}";
    const QByteArray good = R"({"CMD":"ANS","DEVICE":{"TYPE":"MIXED","NUM":1,"u":6}})";
    // Fed in chunks, as a socket brings it.
    const QByteArray all = big + good;
    for (int at = 0; at < all.size(); at += 97)
        c->feed(all.mid(at, 97));
    QVERIFY(!c->param(QStringLiteral("MIXED_0001"), QStringLiteral("s"))->readValid);
    QCOMPARE(c->param(QStringLiteral("MIXED_0001"), QStringLiteral("u"))->readValue, 6u);
    QCOMPARE(log()->count('e', QStringLiteral("Object larger than 200 bytes dropped")), 1);

    // A brace that never closes is given up as well, and the next message gets through.
    log()->lines.clear();
    Param* u = c->param(QStringLiteral("MIXED_0001"), QStringLiteral("u"));
    u->readValid = false;
    c->feed("{" + QByteArray(1000, ' ') + good);
    QVERIFY(u->readValid);
    QCOMPARE(log()->count('e', QStringLiteral("No end of object within 400 bytes")), 1);
}

void TestWembJsonAnswers::initDropsAPartialMessage()
{
    c->feed(R"({"CMD":"ANS","DEVICE":{"TYPE":"MIXED","NUM":1,"u")");
    c->plugin->init(); // the connection ended
    c->announce(QStringLiteral("MIXED"), 1);
    QVERIFY(c->device(QStringLiteral("MIXED_0001")));
    QVERIFY2(log()->texts('e').isEmpty(), qPrintable(log()->all()));
}

QTEST_GUILESS_MAIN(TestWembJsonAnswers)
#include "tst_wembjsonanswers.moc"
