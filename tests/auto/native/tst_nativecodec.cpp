// The Tq1 frame codec: encoders byte for byte, the decoder under any split and any damage, and
// received files.

#include "recordinglog.h"
#include "share.h"
#include "utils.h"
#include "vexoproto_native_plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace native;

namespace
{

// Reference encoder written from the frame rules, independent of the plug-in.
QByteArray hex2(int v)
{
    return QByteArray::number(v, 16).toUpper().rightJustified(2, '0');
}

QByteArray tq1(int command, const QByteArray& data, bool nul = true, int checksumDelta = 0)
{
    QByteArray body;
    const int len = int(data.size());
    if (len <= 7) {
        body += QByteArray::number(len, 16).toUpper();
    } else {
        const QByteArray digits = QByteArray::number(len, 16).toUpper();
        body += QByteArray::number(16 - digits.size(), 16).toUpper();
        body += digits;
    }
    body += hex2(command);
    body += data;
    int sum = 0;
    for (char c : body)
        sum += uchar(c);
    const int cs = ((256 - sum % 256) % 256 + checksumDelta) & 0xFF;
    QByteArray out = ":" + body + hex2(cs);
    if (nul)
        out.append('\0');
    return out;
}

// A frame from its text between ':' and the checksum, as a peer may write it.
QByteArray withChecksum(const QByteArray& body)
{
    int sum = 0;
    for (char c : body)
        sum += uchar(c);
    return ":" + body + hex2((256 - sum % 256) % 256).toLower();
}

struct Frame {
    int command;
    QByteArray data;
    bool operator==(const Frame& o) const { return command == o.command && data == o.data; }
};

// The plug-in with its dispatch recorded instead of parsed.
class RecordingCodec : public Vexoproto_native_plugin
{
public:
    void commandDecoding(int command, const AsciiZ& data) override
    {
        frames.append({command, QByteArray(data.data(), data.length())});
    }
    QList<Frame> frames;
};

QList<Frame> frames1(int command, const QByteArray& data)
{
    return QList<Frame>{Frame{command, data}};
}

// Feeds the stream in pieces that end at the given offsets (ascending).
void feed(Vexoproto_native_plugin& codec, const QByteArray& stream, const QList<int>& cuts)
{
    int from = 0;
    for (int cut : cuts) {
        if (cut <= from || cut >= stream.size())
            continue;
        codec.parse(stream.constData() + from, cut - from);
        from = cut;
    }
    if (from < stream.size())
        codec.parse(stream.constData() + from, int(stream.size()) - from);
}

QList<int> randomCuts(QRandomGenerator& rng, int size, int count)
{
    QList<int> cuts;
    for (int i = 0; i < count && size > 1; ++i)
        cuts.append(1 + int(rng.bounded(size - 1)));
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

QList<int> everyByte(int size)
{
    QList<int> cuts;
    for (int i = 1; i < size; ++i)
        cuts.append(i);
    return cuts;
}

QByteArray randomData(QRandomGenerator& rng, int len, bool allowColon = false)
{
    QByteArray out(len, Qt::Uninitialized);
    for (int i = 0; i < len; ++i) {
        char c = char(rng.bounded(256));
        if (!allowColon && c == ':')
            c = ';';
        out[i] = c;
    }
    return out;
}

// Lines of FMS_LEN damage carry a dump of the block at hand, which depends on the split.
QStringList comparable(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines) {
        const int at = l.indexOf(QLatin1String("; msg: "));
        out << (at >= 0 ? l.left(at) : l);
    }
    return out;
}

// Lowers the process's file size limit for its lifetime; writes past it fail with EFBIG.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes) : m_on(bytes != rlim_t(-1))
    {
        if (!m_on)
            return;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        if (!m_on)
            return;
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    bool m_on;
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(QList<Frame>)

class TestNativeCodec : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void encodeExamples_data();
    void encodeExamples();
    void lengthField_data();
    void lengthField();
    void encodeRefusals_data();
    void encodeRefusals();
    void streamedFrameEqualsWholeFrame_data();
    void streamedFrameEqualsWholeFrame();

    void decodeExamples_data();
    void decodeExamples();
    void splitsAnywhere();
    void damage_data();
    void damage();
    void frameNumberWraps();
    void initStartsClean_data();
    void initStartsClean();
    void randomBytesAroundValidFrames();

    void receivedFile_data();
    void receivedFile();
    void receivedFileReplacesOldOne_data();
    void receivedFileReplacesOldOne();
    void receivedFileReplacesALinkNotItsTarget_data();
    void receivedFileReplacesALinkNotItsTarget();
    void framesAboveTheirBound_data();
    void framesAboveTheirBound();
    void slowFramesAreNotCut_data();
    void slowFramesAreNotCut();
    void stuckFramesEnd_data();
    void stuckFramesEnd();
    void fileFrameWithoutName();
    void refusedFileNames_data();
    void refusedFileNames();
    void unwritableFilesFolder_data();
    void unwritableFilesFolder();

private:
    RecordingLog* log = nullptr;
    QTemporaryDir files;
};

void TestNativeCodec::initTestCase()
{
    log = new RecordingLog;
    share::pLog = log;
    QVERIFY(files.isValid());
    share::filesPath = files.path() + QStringLiteral("/files");
    QVERIFY(QDir().mkpath(share::filesPath));
}

void TestNativeCodec::init()
{
    log->lines.clear();
}

void TestNativeCodec::cleanupTestCase()
{
    share::pLog = nullptr;
    delete log;
}

// ---------------------------------------------------------------------------------------------
// encoding

void TestNativeCodec::encodeExamples_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("stop") << 17 << QByteArray() << QByteArray(":0116E\0", 7);
    QTest::newRow("select all") << 5 << QByteArray("*@*-*") << QByteArray(":505*@*-*7B\0", 12);
    QTest::newRow("service code") << 3 << QByteArray("@SERVICE_0000")
                                  << QByteArray(":FD03@SERVICE_0000A3\0", 21);
    QTest::newRow("keep-alive") << 18 << QByteArray() << QByteArray(":0126D\0", 7);
    QTest::newRow("write ack") << 15 << QByteArray() << QByteArray(":00F5A\0", 7);
    QTest::newRow("7 bytes") << 9 << QByteArray("1A@3,4,") << tq1(9, "1A@3,4,");
    QTest::newRow("8 bytes") << 9 << QByteArray("1A@3,4,5") << tq1(9, "1A@3,4,5");
}

void TestNativeCodec::encodeExamples()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, expected);
    Vexoproto_native_plugin codec;
    int size = -1;
    char* frame = codec.encodeToTq1Format(command, data.isEmpty() ? nullptr : data.constData(), 1, &size);
    QVERIFY(frame);
    QCOMPARE(QByteArray(frame, size), expected);
    delete[] frame;
    QVERIFY2(log->lines.isEmpty(), qPrintable(log->all()));
}

void TestNativeCodec::lengthField_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("0") << 0 << QByteArray("0");
    QTest::newRow("7") << 7 << QByteArray("7");
    QTest::newRow("8") << 8 << QByteArray("F8");
    QTest::newRow("15") << 15 << QByteArray("FF");
    QTest::newRow("16") << 16 << QByteArray("E10");
    QTest::newRow("255") << 255 << QByteArray("EFF");
    QTest::newRow("256") << 256 << QByteArray("D100");
    QTest::newRow("65536") << 65536 << QByteArray("B10000");
    QTest::newRow("1 MiB") << 0x100000 << QByteArray("A100000");
}

void TestNativeCodec::lengthField()
{
    QFETCH(int, length);
    QFETCH(QByteArray, header);
    Vexoproto_native_plugin codec;
    const QByteArray data(length, 'x');
    int size = -1;
    char* frame = codec.encodeToTq1Format(20, data.constData(), 1, &size);
    QVERIFY(frame);
    const QByteArray bytes(frame, size);
    delete[] frame;
    QVERIFY(bytes.startsWith(":" + header));
    QCOMPARE(size, length + int(header.size()) - 1 + 7);
    QCOMPARE(bytes, tq1(20, data));
    QCOMPARE(codec.fixLenSize(length), int(header.size()) - 1);
}

void TestNativeCodec::encodeRefusals_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("xcode");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("command < 0") << -1 << 1 << QStringList{"[encodeToTq1Format()] comand code < 0"};
    QTest::newRow("command > 255") << 256 << 1 << QStringList{"[encodeToTq1Format()] comand code > 255"};
    QTest::newRow("x-code < 1") << 3 << 0 << QStringList{"[encodeToTq1Format()] x-code < 1"};
    QTest::newRow("x-code > 2") << 3 << 3 << QStringList{"[encodeToTq1Format()] x-code > 2"};
    QTest::newRow("all checks report")
        << -5 << 7
        << QStringList{"[encodeToTq1Format()] comand code < 0", "[encodeToTq1Format()] x-code > 2"};
}

void TestNativeCodec::encodeRefusals()
{
    QFETCH(int, command);
    QFETCH(int, xcode);
    QFETCH(QStringList, lines);
    Vexoproto_native_plugin codec;
    int size = -1;
    QVERIFY(!codec.encodeToTq1Format(command, "abc", xcode, &size));
    QCOMPARE(size, -1);
    QCOMPARE(log->texts('e'), lines);
}

void TestNativeCodec::streamedFrameEqualsWholeFrame_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << 0;
    QTest::newRow("7") << 7;
    QTest::newRow("8") << 8;
    QTest::newRow("300") << 300;
    QTest::newRow("70000") << 70000;
}

void TestNativeCodec::streamedFrameEqualsWholeFrame()
{
    QFETCH(int, length);
    QRandomGenerator rng(length + 1);
    QByteArray data = randomData(rng, length);
    data.replace('\0', 'z'); // the whole-frame encoder takes a C string
    Vexoproto_native_plugin codec;

    AsciiZ out;
    int sum = 0;
    QVERIFY(codec.encodeHeaderToTq1Format(out, sum, 19, length, 1));
    // The data go out in pieces, each added to the running sum.
    for (int at = 0; at < length; at += 1000) {
        const int n = qMin(1000, length - at);
        fixDataSum(sum, data.constData() + at, n);
        out.append(data.constData() + at, n);
    }
    QVERIFY(codec.encodeFooterToTq1Format(out, sum));
    QCOMPARE(QByteArray(out.data(), out.length()), tq1(19, data, false));

    AsciiZ refused;
    QVERIFY(!codec.encodeHeaderToTq1Format(refused, sum, 19, length, 3));
    QCOMPARE(log->texts('e'),
             QStringList{"[Vexo Protocol::encodeHeaderToTq1Format()] invalid arguments. x = 3"});
}

// ---------------------------------------------------------------------------------------------
// decoding

void TestNativeCodec::decodeExamples_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<Frame>>("frames");
    QTest::newRow("select all") << QByteArray(":505*@*-*7B\0", 12) << QList<Frame>{{5, "*@*-*"}};
    QTest::newRow("lower-case hex") << QByteArray(":505*@*-*7b") << QList<Frame>{{5, "*@*-*"}};
    QTest::newRow("lower-case length digits")
        << withChecksum("E1a04" + QByteArray(26, 'a')) << QList<Frame>{{4, QByteArray(26, 'a')}};
    QTest::newRow("service code") << QByteArray(":FD03@SERVICE_0000A3") << QList<Frame>{{3, "@SERVICE_0000"}};
    QTest::newRow("empty frames") << QByteArray(":0126D\0:00F5A\0", 14) << QList<Frame>{{18, ""}, {15, ""}};
    QTest::newRow("empty after data")
        << tq1(10, "5@10=FF") + tq1(18, "") << QList<Frame>{{10, "5@10=FF"}, {18, ""}};
    QTest::newRow("NUL runs between")
        << tq1(4, "A&1") + QByteArray(5, '\0') + tq1(4, "B&2") << QList<Frame>{{4, "A&1"}, {4, "B&2"}};
    QTest::newRow("without NULs") << tq1(4, "A&1", false) + tq1(4, "B&2", false)
                                  << QList<Frame>{{4, "A&1"}, {4, "B&2"}};
    QTest::newRow("NUL inside data") << tq1(12, QByteArray("a\0b", 3))
                                     << QList<Frame>{{12, QByteArray("a\0b", 3)}};
}

void TestNativeCodec::decodeExamples()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<Frame>, frames);
    for (int mode = 0; mode < 2; ++mode) {
        RecordingCodec codec;
        feed(codec, stream, mode == 0 ? QList<int>() : everyByte(int(stream.size())));
        QCOMPARE(codec.frames, frames);
        QVERIFY2(log->lines.isEmpty(), qPrintable(log->all()));
    }
}

void TestNativeCodec::splitsAnywhere()
{
    QRandomGenerator rng(4711);
    QByteArray stream;
    QList<Frame> expected;
    for (int i = 0; i < 60; ++i) {
        const int command = int(rng.bounded(256));
        if (command == 19)
            continue;
        const int len = (i % 5 == 1) ? 0 : int(rng.bounded(700));
        const QByteArray data = randomData(rng, len);
        stream += tq1(command, data, rng.bounded(2) == 0);
        expected.append({command, data});
    }
    for (int round = 0; round < 200; ++round) {
        RecordingCodec codec;
        feed(codec, stream, randomCuts(rng, int(stream.size()), int(rng.bounded(60))));
        QCOMPARE(codec.frames, expected);
    }
    RecordingCodec codec;
    feed(codec, stream, everyByte(int(stream.size())));
    QCOMPARE(codec.frames, expected);
    QVERIFY2(log->lines.isEmpty(), qPrintable(log->all()));
}

void TestNativeCodec::damage_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<QStringList>("lines");
    // Every row runs as frame A, the damage, frame B: A is frame #1.
    QTest::newRow("garbage") << QByteArray("xyz")
                             << QStringList{"(#1) FMS_START: Unrecognized char: 0x78",
                                            "(#2) FMS_START: Received ':'. Was ignored 3 bytes"};
    QTest::newRow("colon in data") << QByteArray(":F805abc")
                                   << QStringList{
                                          "(#2) FMS_DATA: Unexpected start code ':' in position 8. Force "
                                          "to FMS_START state."};
    const QByteArray badSum = tq1(10, "5@10=FF", true, 1);
    QTest::newRow("checksum") << badSum << QStringList{"(#2) FMS_CS: Checksum difference: 186 vs 185"};
    QTest::newRow("bad length header") << QByteArray(":G05ab")
                                       << QStringList{"(#2) FMS_LEN_HEADER: Unrecognized char: 0x47",
                                                      "(#3) FMS_START: Received ':'. Was ignored 5 bytes"};
    QTest::newRow("bad length digit")
        << QByteArray(":E1Z")
        << QStringList{"(#2) FMS_LEN: Unrecognized char: 0x5A", "(#2) FMS_LEN: Expected len size: 2",
                       "(#3) FMS_START: Received ':'. Was ignored 1 bytes"};
    QTest::newRow("bad command digit") << QByteArray(":20x")
                                       << QStringList{"(#2) FMS_COMMAND: Unrecognized char: 0x78",
                                                      "(#3) FMS_START: Received ':'. Was ignored 1 bytes"};
    QTest::newRow("bad checksum digit") << QByteArray(":0126X")
                                        << QStringList{"(#2) FMS_CS: Unrecognized char: 0x58",
                                                       "(#3) FMS_START: Received ':'. Was ignored 1 bytes"};
    // A frame cut short: the ':' of the next frame ends it and starts that frame.
    QTest::newRow("cut in length header")
        << QByteArray(":") << QStringList{"(#2) FMS_LEN_HEADER: Unrecognized char: 0x3A"};
    QTest::newRow("cut in length digits")
        << QByteArray(":E1")
        << QStringList{"(#2) FMS_LEN: Unrecognized char: 0x3A", "(#2) FMS_LEN: Expected len size: 2"};
    QTest::newRow("cut in command") << QByteArray(":05")
                                    << QStringList{"(#2) FMS_COMMAND: Unrecognized char: 0x3A"};
    QTest::newRow("cut in checksum") << QByteArray(":0126")
                                     << QStringList{"(#2) FMS_CS: Unrecognized char: 0x3A"};
}

void TestNativeCodec::damage()
{
    QFETCH(QByteArray, damage);
    QFETCH(QStringList, lines);
    const QByteArray a = tq1(4, "PCM30_0301&1A");
    const QByteArray b = tq1(10, "1A@3=FF,4=0");
    const QByteArray stream = a + damage + b;
    const QList<Frame> expected{{4, "PCM30_0301&1A"}, {10, "1A@3=FF,4=0"}};
    QRandomGenerator rng(uint(qHash(damage)));
    for (int round = 0; round < 40; ++round) {
        log->lines.clear();
        RecordingCodec codec;
        QList<int> cuts;
        if (round == 1)
            cuts = everyByte(int(stream.size()));
        else if (round > 1)
            cuts = randomCuts(rng, int(stream.size()), int(rng.bounded(8)));
        feed(codec, stream, cuts);
        QCOMPARE(codec.frames, expected);
        QCOMPARE(comparable(log->texts('e')), lines);
        QCOMPARE(log->lines.size(), lines.size());
    }
}

void TestNativeCodec::frameNumberWraps()
{
    RecordingCodec codec;
    codec.m_iMsgCounter = 2000000000;
    const QByteArray stream = "x" + tq1(18, "");
    codec.parse(stream.constData(), int(stream.size()));
    QCOMPARE(codec.frames.size(), 1);
    QCOMPARE(log->texts('e'), QStringList({"(#2000000000) FMS_START: Unrecognized char: 0x78",
                                           "(#0) FMS_START: Received ':'. Was ignored 1 bytes"}));
}

void TestNativeCodec::initStartsClean_data()
{
    QTest::addColumn<QByteArray>("cut");
    const QByteArray file = tq1(19, "f.bin=0123456789");
    QTest::newRow("after start") << QByteArray(":");
    QTest::newRow("in length digits") << QByteArray(":E1");
    QTest::newRow("in command") << QByteArray(":50");
    QTest::newRow("in data") << tq1(10, "5@10=FF").left(8);
    QTest::newRow("in checksum") << tq1(10, "5@10=FF").left(12);
    QTest::newRow("in file name") << file.left(7);
    QTest::newRow("skipped bytes") << QByteArray("garbage");
}

// A connection that ends inside a frame leaves nothing behind for the next one.
void TestNativeCodec::initStartsClean()
{
    QFETCH(QByteArray, cut);
    RecordingCodec codec;
    codec.parse(cut.constData(), int(cut.size()));
    log->lines.clear();
    codec.init();
    QCOMPARE(codec.m_iFmsState, int(Vexoproto_native_plugin::FMS_START));
    QCOMPARE(codec.m_iIgnored, 0);
    QCOMPARE(codec.m_azData.length(), 0);
    QCOMPARE(codec.m_azFileName.length(), 0);
    const QByteArray next = tq1(6, "PCM30_0301&1");
    codec.parse(next.constData(), 3);
    codec.parse(next.constData() + 3, int(next.size()) - 3);
    QCOMPARE(codec.frames, frames1(6, "PCM30_0301&1"));
    QVERIFY2(log->lines.isEmpty(), qPrintable(log->all()));
}

void TestNativeCodec::randomBytesAroundValidFrames()
{
    QRandomGenerator rng(90210);
    for (int round = 0; round < 300; ++round) {
        QByteArray stream;
        QList<Frame> valid;
        int colons = 0;
        for (int i = 0; i < 6; ++i) {
            const QByteArray garbage = randomData(rng, int(rng.bounded(200)), true);
            colons += int(garbage.count(':'));
            stream += garbage;
            const QByteArray data = randomData(rng, int(rng.bounded(100)));
            const int command = int(rng.bounded(19));
            stream += tq1(command, data, rng.bounded(2) == 0);
            valid.append({command, data});
        }
        log->lines.clear();
        RecordingCodec codec;
        feed(codec, stream, randomCuts(rng, int(stream.size()), int(rng.bounded(20))));
        // The valid frames come through in order; a bogus frame that happened to check may sit
        // between them.
        int next = 0;
        for (const Frame& f : std::as_const(codec.frames))
            if (next < valid.size() && f == valid.at(next))
                ++next;
        QCOMPARE(next, int(valid.size()));
        // Reported per damage, never per byte.
        QVERIFY2(log->lines.size() <= 3 * colons + 2 * 6, qPrintable(log->all()));
    }
}

// ---------------------------------------------------------------------------------------------
// received files

void TestNativeCodec::receivedFile_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pieces");
    QTest::newRow("small, whole") << QByteArray("cfg.txt") << 3 << 0;
    QTest::newRow("only colons") << QByteArray("c.bin") << 9 << -1;
    QTest::newRow("small, every byte") << QByteArray("cfg.txt") << 40 << -1;
    QTest::newRow("300 KiB in pieces") << QByteArray("fw.dat") << 300 * 1024 << 100;
    QTest::newRow("name split") << QByteArray("a-rather-long-file-name.bin") << 5000 << 30;
    // Up to the file system's 255 bytes: the name while it is received must fit as well.
    QTest::newRow("name of 244 bytes") << QByteArray(240, 'n') + ".bin" << 5000 << 10;
    QTest::newRow("name of 255 bytes") << QByteArray(251, 'n') + ".bin" << 5000 << 10;
    // Two dots inside a name lead nowhere: only a whole ".." is the parent folder.
    QTest::newRow("two dots inside") << QByteArray("fw..v2.bin") << 3 << 0;
    QTest::newRow("two dots first") << QByteArray("..fw.bin") << 3 << 0;
    QTest::newRow("two dots last") << QByteArray("fw..") << 3 << 0;
    QTest::newRow("three dots") << QByteArray("...") << 3 << 0;
}

void TestNativeCodec::receivedFile()
{
    QFETCH(QByteArray, name);
    QFETCH(int, size);
    QFETCH(int, pieces);
    QRandomGenerator rng{quint32(size)};
    // File bytes are raw, ':' included.
    const QByteArray content = size == 3   ? QByteArray("abc")
                               : size == 9 ? QByteArray(":::::::::")
                                           : randomData(rng, size, true);
    const QByteArray stream = tq1(19, name + "=" + content) + tq1(18, "");
    QFile::remove(share::filesPath + "/" + name);

    RecordingCodec codec;
    QList<int> cuts =
        pieces < 0 ? everyByte(int(stream.size())) : randomCuts(rng, int(stream.size()), pieces);
    if (pieces > 0)
        cuts.append(4); // inside the name
    std::sort(cuts.begin(), cuts.end());
    feed(codec, stream, cuts);

    QFile file(share::filesPath + "/" + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QCOMPARE(codec.frames, frames1(18, "")); // the file frame is not dispatched
    QVERIFY2(log->lines.isEmpty(), qPrintable(log->all()));
    // Nothing of the transfer is left beside it.
    QCOMPARE(QDir(share::filesPath).entryList({QStringLiteral(".part-*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestNativeCodec::receivedFileReplacesOldOne_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QStringList>("errors");
    const QByteArray content = "hello world: " + QByteArray(40000, 'w');
    const QByteArray good = tq1(19, "cfg.txt=" + content);
    const QString path = share::filesPath + QStringLiteral("/cfg.txt");
    const int sum = good.mid(good.size() - 3, 2).toInt(nullptr, 16);
    QTest::newRow("checksum good") << good << true << QStringList();
    QTest::newRow("checksum bad") << tq1(19, "cfg.txt=" + content, true, 1) << false
                                  << QStringList{QStringLiteral("(#1) FMS_CS: Checksum difference: %1 vs %2; file "
                                                                "'%3' not received, the former one is kept")
                                                     .arg((sum + 1) & 0xFF)
                                                     .arg(sum)
                                                     .arg(path)};
    QTest::newRow("bad checksum digit") << good.left(good.size() - 2) + "X" << false
                                        << QStringList{"(#1) FMS_CS: Unrecognized char: 0x58"};
    QTest::newRow("cut by a reconnect") << good.left(good.size() - 2) << false << QStringList();
}

// The file that was there is replaced only by a whole, checked frame; the partly received one
// never shows under the target's name.
void TestNativeCodec::receivedFileReplacesOldOne()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, replaced);
    QFETCH(QStringList, errors);
    const QByteArray before = "an older and longer content";
    QFile old(share::filesPath + "/cfg.txt");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(before);
    old.close();
    const QStringList inFiles = QDir(share::filesPath).entryList(QDir::Files);
    RecordingCodec codec;
    QRandomGenerator rng(77);
    QList<int> cuts = randomCuts(rng, int(stream.size()), 8);
    cuts.append(20); // the name is complete and bytes have arrived
    std::sort(cuts.begin(), cuts.end());
    int from = 0;
    for (int cut : cuts) {
        if (cut <= from)
            continue;
        codec.parse(stream.constData() + from, cut - from);
        from = cut;
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
        old.close();
    }
    codec.parse(stream.constData() + from, int(stream.size()) - from);
    codec.init();
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray after = old.readAll();
    old.close();
    QCOMPARE(after, replaced ? QByteArray("hello world: " + QByteArray(40000, 'w')) : before);
    QCOMPARE(QDir(share::filesPath).entryList(QDir::Files), inFiles);
    QCOMPARE(log->texts('e'), errors);
}

void TestNativeCodec::receivedFileReplacesALinkNotItsTarget_data()
{
    QTest::addColumn<bool>("good");
    QTest::newRow("checksum good") << true;
    QTest::newRow("checksum bad") << false;
}

// A link in the files folder is replaced by a received file that proved whole; what it pointed
// to stays, and a damaged frame leaves the link as it was.
void TestNativeCodec::receivedFileReplacesALinkNotItsTarget()
{
    QFETCH(bool, good);
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    const QString link = share::filesPath + QStringLiteral("/linked.txt");
    QFile::remove(link);
    QVERIFY(QFile::link(victim, link));
    RecordingCodec codec;
    const QByteArray stream = tq1(19, "linked.txt=fresh", true, good ? 0 : 1);
    feed(codec, stream, {12});
    QVERIFY(v.open(QIODevice::ReadOnly));
    QCOMPARE(v.readAll(), QByteArray("keep"));
    v.close();
    QCOMPARE(QFileInfo(link).isSymLink(), !good);
    QFile got(link);
    QVERIFY(got.open(QIODevice::ReadOnly));
    QCOMPARE(got.readAll(), QByteArray(good ? "fresh" : "keep"));
    QCOMPARE(log->lines.size(), good ? 0 : 1);
}

void TestNativeCodec::framesAboveTheirBound_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("reset");
    // Bodies full of what would be frames, were they read as frames.
    QByteArray body;
    while (body.size() < 3000)
        body += tq1(10, "1A@3=FF");
    // Above this connection's bound but within what a node may send: skipped by its length.
    QTest::newRow("file above the file bound")
        << tq1(19, "big.bin=" + body, false)
        << QStringLiteral("(#2) [makeUpFileData()] File 'big.bin' of %1 bytes is above the limit of 2048 bytes: "
                          "skipped, the former one is kept")
               .arg(body.size())
        << false;
    QTest::newRow("file name with control characters")
        << tq1(19, QByteArray("b\x01g\x7f.bin=") + body, false)
        << QStringLiteral("(#2) [makeUpFileData()] File 'b\\x01g\\x7f.bin' of %1 bytes is above the limit of "
                          "2048 bytes: skipped, the former one is kept")
               .arg(body.size())
        << false;
    // Beyond what any node may send: not read through to its announced end, the connection is
    // reset.
    QTest::newRow("file announcing 4 GiB")
        << QByteArray(":8FFFFFFFF13big.bin=") + body
        << QStringLiteral("(#2) [makeUpFileData()] File 'big.bin' of 4294967287 bytes is above the limit of 2048 "
                          "bytes: dropped, the former one is kept; the connection is reset")
        << true;
    // Beyond any frame held in memory; the node announces it and sends it. Its body holds no
    // ':', so the next frame is read at once.
    const QByteArray huge(Vexoproto_native_plugin::kMaxDataLength + 1, 'x');
    QTest::newRow("text frame above the frame bound")
        << tq1(12, huge, false)
        << QStringLiteral("(#2) FMS_COMMAND: Frame of command 12 with 16777217 data bytes is above the limit of "
                          "16777216 bytes: dropped, reading goes on at the next ':'")
        << false;
    // Announced far beyond what comes: only the header counts.
    QTest::newRow("text frame announcing 4 GiB")
        << QByteArray(":8FFFFFFFF0C") + "junk without a start code, then the next frame"
        << QStringLiteral("(#2) FMS_COMMAND: Frame of command 12 with 4294967295 data bytes is above the limit of "
                          "16777216 bytes: dropped, reading goes on at the next ':'")
        << false;
}

// A frame longer than its bound ends with one line and its body is never decoded as frames: a
// text frame's body cannot hold a ':', so the frame after it is read; a file frame within what a
// node may send is skipped by its length; one beyond it resets the connection, and nothing more
// is read from it.
void TestNativeCodec::framesAboveTheirBound()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, line);
    QFETCH(bool, reset);
    const QByteArray a = tq1(4, "PCM30_0301&1A");
    const QByteArray b = tq1(10, "1A@3=FF,4=0");
    const QByteArray stream = a + frame + b;
    QFile::remove(share::filesPath + "/big.bin");
    for (int round = 0; round < 3; ++round) {
        log->lines.clear();
        RecordingCodec codec;
        codec.m_iMaxFileBytes = 2048;
        QRandomGenerator rng{quint32(round)};
        feed(codec, stream, round == 0 ? QList<int>() : randomCuts(rng, int(stream.size()), 40));
        if (reset)
            QCOMPARE(codec.frames, frames1(4, "PCM30_0301&1A"));
        else
            QCOMPARE(codec.frames, (QList<Frame>{{4, "PCM30_0301&1A"}, {10, "1A@3=FF,4=0"}}));
        QCOMPARE(log->texts('e'), QStringList{line});
        QCOMPARE(log->lines.size(), 1);
    }
    QVERIFY(!QFile::exists(share::filesPath + "/big.bin"));
}

namespace
{
qint64 g_now = 1000000;
qint64 fakeClock()
{
    return g_now;
}
// The decoder's clock driven by the test, for as long as it lives.
struct DrivenClock {
    DrivenClock() { utils::setClock(&fakeClock); }
    ~DrivenClock() { utils::setClock(nullptr); }
    void advance(qint64 ms) { g_now += ms; }
};
} // namespace

void TestNativeCodec::slowFramesAreNotCut_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("piece");
    QTest::addColumn<QList<Frame>>("frames");
    QTest::addColumn<int>("fileSize");
    QByteArray codes;
    for (int i = 0; codes.size() < 42000; ++i)
        codes += (i ? "," : "1A@") + QByteArray("PARAM_") + QByteArray::number(i) + "=" + QByteArray::number(i, 16);
    // The code answer of a big device over a narrow channel: a few bytes in each window.
    QTest::newRow("42 KB answer, 150 bytes a window")
        << tq1(8, codes) + tq1(10, "1A@3=FF") << 150 << QList<Frame>{{8, codes}, {10, "1A@3=FF"}} << -1;
    QTest::newRow("one byte a window") << tq1(10, "1A@3=FF,4=0") << 1 << QList<Frame>{{10, "1A@3=FF,4=0"}} << -1;
    // A file whose body happens to hold a frame among its own bytes.
    QByteArray file;
    for (int i = 0; i < 3000; ++i)
        file += char(i * 31 % 251 + 1);
    file.insert(1500, tq1(18, ""));
    file.insert(2200, tq1(10, "1A@3=FF"));
    QTest::newRow("file holding a frame") << tq1(19, "slow.bin=" + file, false) + tq1(18, "") << 100
                                          << QList<Frame>{{18, ""}} << int(file.size());
}

// A frame that brings some of its bytes in every window goes on, however slowly.
void TestNativeCodec::slowFramesAreNotCut()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, piece);
    QFETCH(QList<Frame>, frames);
    QFETCH(int, fileSize);
    QFile::remove(share::filesPath + "/slow.bin");
    DrivenClock clock;
    RecordingCodec codec;
    codec.m_iFrameWindowMs = 1000;
    const int stepMs = 999;
    for (int from = 0; from < stream.size(); from += piece) {
        clock.advance(stepMs);
        codec.checkProgress(); // the timer's look, before the piece comes
        codec.parse(stream.constData() + from, int(qMin<qsizetype>(piece, stream.size() - from)));
    }
    QCOMPARE(codec.frames, frames);
    QVERIFY2(log->lines.isEmpty(), qPrintable(log->all()));
    if (fileSize >= 0) {
        QFile f(share::filesPath + "/slow.bin");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), qint64(fileSize));
    }
}

void TestNativeCodec::stuckFramesEnd_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("chatter");
    QTest::addColumn<QString>("line");
    // Silence in the middle of a frame: only the timer sees it.
    QTest::newRow("silent mid-frame") << QByteArray(":E2A0A1A@3=") << QByteArray()
                                      << QStringLiteral("(#1) Frame of command 10 with 42 data bytes brought none of "
                                                        "its bytes in 1000 ms; 5 data bytes arrived: it is dropped "
                                                        "and the connection is reset");
    QTest::newRow("silent in the header") << QByteArray(":E") << QByteArray()
                                          << QStringLiteral("(#1) Frame of command 0 with 0 data bytes brought none of "
                                                            "its bytes in 1000 ms; 0 data bytes arrived: it is "
                                                            "dropped and the connection is reset");
    // A file frame announced too long: keep-alives and values that follow are taken for its body.
    QTest::newRow("file frame carrying frames")
        << QByteArray(":AFFFFFF13big.bin=abc") << tq1(18, "") + tq1(10, "1A@3=FF")
        << QStringLiteral("(#1) Frame of command 19 with 16777215 data bytes brought only other frames (%1 of "
                          "them) and none of its own bytes in 1000 ms; %2 data bytes arrived (file 'big.bin'): it "
                          "is dropped and the connection is reset");
}

// A frame that brings none of its own bytes for a whole window ends with one line, its file is
// not kept, and nothing more is read until the connection is new.
void TestNativeCodec::stuckFramesEnd()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, chatter);
    QFETCH(QString, line);
    QFile::remove(share::filesPath + "/big.bin");
    DrivenClock clock;
    RecordingCodec codec;
    codec.m_iFrameWindowMs = 1000;
    codec.parse(start.constData(), int(start.size()));
    int sent = 0;
    for (int i = 0; i < 10 && log->lines.isEmpty(); ++i) {
        clock.advance(100);
        if (!chatter.isEmpty()) {
            codec.parse(chatter.constData(), int(chatter.size()));
            ++sent;
        } else {
            codec.checkProgress();
        }
    }
    QCOMPARE(log->lines.size(), 1);
    if (line.contains("%1"))
        line = line.arg(sent * 2).arg(11 + sent * chatter.size());
    QCOMPARE(log->texts('e'), QStringList{line});
    const QByteArray after = tq1(10, "1A@3=FF");
    codec.parse(after.constData(), int(after.size()));
    QVERIFY(codec.frames.isEmpty());
    QVERIFY(!QFile::exists(share::filesPath + "/big.bin"));
    // A new connection reads again.
    codec.init();
    codec.parse(after.constData(), int(after.size()));
    QCOMPARE(codec.frames, frames1(10, "1A@3=FF"));
    QCOMPARE(log->lines.size(), 1);
}

// A file frame whose data hold no '=' carries no name: one line, nothing written.
void TestNativeCodec::fileFrameWithoutName()
{
    const QStringList inFiles = QDir(share::filesPath).entryList(QDir::Files);
    RecordingCodec codec;
    const QByteArray stream = tq1(19, "no-name-here") + tq1(18, "");
    feed(codec, stream, {5, 9});
    QCOMPARE(codec.frames, frames1(18, ""));
    QCOMPARE(log->texts('e'),
             QStringList{"(#1) [makeUpFileData()] File frame without a file name ('=' missing): dropped"});
    QCOMPARE(QDir(share::filesPath).entryList(QDir::Files), inFiles);
}

void TestNativeCodec::refusedFileNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("parent") << QByteArray("../escape.txt");
    QTest::newRow("dots only") << QByteArray("..");
    QTest::newRow("absolute") << QByteArray("/tmp/escape.txt");
    QTest::newRow("sub folder") << QByteArray("sub/escape.txt");
    QTest::newRow("backslash") << QByteArray("..\\escape.txt");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("embedded NUL") << QByteArray("escape.txt\0.cfg", 15);
    QTest::newRow("too long") << QByteArray(300, 'n');
}

// A name from the node stays a plain name inside the files folder; anything else is refused
// once, and the rest of the frame is dropped.
void TestNativeCodec::refusedFileNames()
{
    QFETCH(QByteArray, name);
    const QByteArray content(20000, 'q');
    const QByteArray stream = tq1(19, name + "=" + content) + tq1(18, "");
    const QStringList before = QDir(files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList inFiles = QDir(share::filesPath).entryList(QDir::Files);

    QRandomGenerator rng(uint(qHash(name)));
    RecordingCodec codec;
    feed(codec, stream, randomCuts(rng, int(stream.size()), 12));

    QCOMPARE(codec.frames, frames1(18, ""));
    const QStringList errors = log->texts('e');
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.at(0).startsWith("(#1) [makeUpFileData()] Refused file name '"),
             qPrintable(errors.at(0)));
    // The whole name shows, control bytes escaped: a NUL does not cut the line.
    if (name.contains('\0'))
        QCOMPARE(errors.at(0), QStringLiteral("(#1) [makeUpFileData()] Refused file name 'escape.txt\\x00.cfg': not a "
                                              "plain file name"));
    QVERIFY(!errors.at(0).contains(QChar(0)));
    QCOMPARE(QDir(files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QDir(share::filesPath).entryList(QDir::Files), inFiles);
    QVERIFY(!QFile::exists(QDir::tempPath() + "/escape.txt"));
}

void TestNativeCodec::unwritableFilesFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("folder missing") << QStringLiteral("/no-such-folder") << false;
    QTest::newRow("disk full") << QString() << true;
}

// A file that cannot be written is reported once per frame, not once per block, and leaves
// nothing behind.
void TestNativeCodec::unwritableFilesFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, diskFull);
    const QString saved = share::filesPath;
    share::filesPath = files.path() + folder;
    const QStringList inFiles = QDir(share::filesPath).entryList(QDir::Files);
    const QByteArray stream = tq1(19, "cfg.txt=" + QByteArray(20000, 'c')) + tq1(18, "");
    RecordingCodec codec;
    QRandomGenerator rng(5);
    {
        // The process may write no file beyond 4 KiB: writes past it fail as on a full disk.
        FileSizeLimit limit(diskFull ? 4096 : -1);
        feed(codec, stream, randomCuts(rng, int(stream.size()), 10));
    }
    share::filesPath = saved;
    QCOMPARE(codec.frames, frames1(18, ""));
    QCOMPARE(log->texts('e'), QStringList{"(#1) [makeUpFileData()] Can't write file '" + files.path() + folder +
                                          "/cfg.txt'"});
    if (diskFull)
        QCOMPARE(QDir(files.path()).entryList(QDir::Files), inFiles);
}

QTEST_GUILESS_MAIN(TestNativeCodec)
#include "tst_nativecodec.moc"
