#include "utils.h"

#include <QTest>

#include <memory>

namespace
{
struct Deleter {
    void operator()(char* p) const { delete[] p; }
};
using Chars = std::unique_ptr<char, Deleter>;

QByteArray az(const AsciiZ& a)
{
    return QByteArray(a.data(), a.length());
}
} // namespace

class tst_Utils : public QObject
{
    Q_OBJECT
private slots:
    void byteDump_data();
    void byteDump();
    void hexEncode();
    void hexDecodeQt_data();
    void hexDecodeQt();
    void hexDecodeEveryCharacter();
    void hexLongRuns_data();
    void hexLongRuns();
    void hexRaw_data();
    void hexRaw();
    void hexAsciiZ();
    void hexDumps_data();
    void hexDumps();
    void fullTrimmed_data();
    void fullTrimmed();
    void wiki_data();
    void wiki();
    void numberParser_data();
    void numberParser();
    void digits();
    void ulongToPChar_data();
    void ulongToPChar();
    void oids_data();
    void oids();
    void oidStrings();
    void small8bit();
    void timeval_data();
    void timeval();
    void typedTextRefusals_data();
    void typedTextRefusals();
};

void tst_Utils::byteDump_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("printable");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    const QByteArray abc("A\0B", 3);
    QTest::newRow("plain") << abc << false << 0 << "41.00.42. (3)";
    QTest::newRow("printable") << abc << true << 0 << "A.00.B. (3)";
    QTest::newRow("cut") << abc << false << 2 << "41.00. ... (3)";
    QTest::newRow("limit above size") << abc << false << 9 << "41.00.42. (3)";
    QTest::newRow("empty") << QByteArray() << false << 0 << " (0)";
    QTest::newRow("letters") << QByteArray("\xab\xcd", 2) << false << 0 << "AB.CD. (2)";
    QTest::newRow("printable edges") << QByteArray("\x20\x21\x7f\x80\xff", 5) << true << -1
                                     << "20.!.\x7f.80.FF. (5)";
}

void tst_Utils::byteDump()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, printable);
    QFETCH(int, limit);
    QFETCH(QString, expected);

    QCOMPARE(utils::byteArrayToString(data, printable, limit), expected);
    std::unique_ptr<AsciiZ> a(utils::pcharToAsciiZ(data.constData(), int(data.size()), printable, limit));
    QCOMPARE(QString::fromLatin1(az(*a)), expected);
    // the same dump with lower-case digits
    const QString lower = utils::pcharToString(data.constData(), int(data.size()), printable, limit);
    QCOMPARE(lower.toUpper(), expected.toUpper());
    if (!printable)
        QCOMPARE(lower, expected.toLower());
}

void tst_Utils::hexEncode()
{
    const QByteArray bytes("\x00\x1f\xa0\xff", 4);
    QCOMPARE(Chars(utils::byteArrayHexEncoding_ch(bytes, 0)).get(), QByteArray("001FA0FF"));
    QCOMPARE(Chars(utils::byteArrayHexEncoding_ch(bytes, ':')).get(), QByteArray("00:1F:A0:FF"));
    QVERIFY(!utils::byteArrayHexEncoding_ch(QByteArray(), ' '));

    QByteArray out("x=");
    utils::byteArrayHexEncoding(bytes, out, 0);
    QCOMPARE(out, QByteArray("x=001FA0FF"));
    utils::byteArrayHexEncoding(QByteArray("\x01\x02", 2), out, ' ');
    QCOMPARE(out, QByteArray("x=001FA0FF01 02"));
    utils::byteArrayHexEncoding(out.left(2), out, 0);
    QCOMPARE(out, QByteArray("x=001FA0FF01 02783D"));

    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QByteArray enc;
    utils::byteArrayHexEncoding(all, enc, 0);
    QCOMPARE(enc, all.toHex().toUpper());
    QByteArray back;
    QVERIFY(utils::byteArrayHexDecoding(enc.toLower(), back, 0));
    QCOMPARE(back, all);
    back.clear();
    QVERIFY(utils::byteArrayHexDecoding(enc, back, 0));
    QCOMPARE(back, all);
}

void tst_Utils::hexDecodeQt_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<char>("sep");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("appended");

    QTest::newRow("plain") << QByteArray("0a1B") << char(0) << true << QByteArray("\x0a\x1b");
    QTest::newRow("separator") << QByteArray("0A.1B") << '.' << true << QByteArray("\x0a\x1b");
    QTest::newRow("separator anywhere") << QByteArray(".0.A1B..") << '.' << true << QByteArray("\x0a\x1b");
    QTest::newRow("lone last digit") << QByteArray("0A1") << char(0) << false << QByteArray("\x0a");
    QTest::newRow("lone digit with separator") << QByteArray("0A 1") << ' ' << false << QByteArray("\x0a");
    QTest::newRow("bad digit") << QByteArray("0G") << char(0) << false << QByteArray();
    QTest::newRow("bad digit later") << QByteArray("0A1BzC") << char(0) << false << QByteArray("\x0a\x1b");
    QTest::newRow("separator not skipped when 0")
        << QByteArray("0A.1B") << char(0) << false << QByteArray("\x0a");
    QTest::newRow("empty") << QByteArray() << char(0) << true << QByteArray();
}

void tst_Utils::hexDecodeQt()
{
    QFETCH(QByteArray, in);
    QFETCH(char, sep);
    QFETCH(bool, ok);
    QFETCH(QByteArray, appended);

    QByteArray out("pre");
    QCOMPARE(utils::byteArrayHexDecoding(in, out, sep), ok);
    QCOMPARE(out, QByteArray("pre") + appended);
}

void tst_Utils::hexDecodeEveryCharacter()
{
    for (int c = 0; c < 256; ++c) {
        for (int pos : {0, 1, 20}) { // in a block and in the tail
            QByteArray text(pos < 16 ? 32 : 22, '0');
            text[pos] = char(c);
            const int d = hexLiteralToInt(char(c));
            QByteArray out;
            QCOMPARE(utils::byteArrayHexDecoding(text, out, 0), d >= 0);
            if (d >= 0)
                QCOMPARE(int(uchar(out.at(pos / 2))), (pos & 1) ? d : d << 4);
            else
                QCOMPARE(out.size(), pos / 2);
        }
    }
}

void tst_Utils::hexLongRuns_data()
{
    QTest::addColumn<char>("bad");
    for (char c : {'G', 'g', '@', '`', '/', ':', ' ', '\0', char(0x80), char(0xc1), char(0xe6)})
        QTest::newRow(QByteArray::number(uchar(c), 16).constData()) << c;
}

// Long texts go through the block loops: a bad character anywhere keeps exactly the bytes in
// front of its pair, in both decoders.
void tst_Utils::hexLongRuns()
{
    QFETCH(char, bad);
    QByteArray bin;
    for (int i = 0; i < 40; ++i)
        bin.append(char(i * 37 + 5));
    QByteArray text;
    utils::byteArrayHexEncoding(bin, text, 0);
    QCOMPARE(text, bin.toHex().toUpper());
    char raw[96];
    hexEncoding(bin.constData(), int(bin.size()), raw);
    QCOMPARE(QByteArray(raw), text);

    const QByteArray mixed = text.left(40).toLower() + text.mid(40);
    QByteArray out;
    QVERIFY(utils::byteArrayHexDecoding(mixed, out, 0));
    QCOMPARE(out, bin);

    for (int pos : {0, 1, 15, 16, 17, 31, 32, 33, 47, 79}) {
        QByteArray broken = mixed;
        broken[pos] = bad;
        out = "x";
        QVERIFY(!utils::byteArrayHexDecoding(broken, out, 0));
        QCOMPARE(out, "x" + bin.left(pos / 2));
        memset(raw, '#', sizeof raw);
        QVERIFY(!hexDecoding(broken.constData(), int(broken.size()), raw));
        QCOMPARE(QByteArray(raw, pos / 2), bin.left(pos / 2));
        QCOMPARE(raw[pos / 2], '#');
    }
}

void tst_Utils::hexRaw_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("written"); // the bytes in front of the untouched filler

    QTest::newRow("ok") << QByteArray("00fF41") << true << QByteArray("\x00\xff\x41\x00", 4);
    QTest::newRow("odd") << QByteArray("00F") << false << QByteArray();
    QTest::newRow("bad pair keeps earlier bytes") << QByteArray("4142x1") << false << QByteArray("AB");
    QTest::newRow("empty") << QByteArray() << true << QByteArray("\0", 1);
}

void tst_Utils::hexRaw()
{
    QFETCH(QByteArray, hex);
    QFETCH(bool, ok);
    QFETCH(QByteArray, written);

    char out[8];
    memset(out, '#', sizeof out);
    QCOMPARE(hexDecoding(hex.constData(), int(hex.size()), out), ok);
    QCOMPARE(QByteArray(out, int(written.size())), written);
    QCOMPARE(out[written.size()], '#');

    if (ok) {
        char enc[16];
        const QByteArray bin(out, int(hex.size() / 2));
        hexEncoding(bin.constData(), int(bin.size()), enc);
        QCOMPARE(QByteArray(enc), hex.toUpper());
    }
}

void tst_Utils::hexAsciiZ()
{
    AsciiZ bin("A", 0, 0);
    bin.append('\0');
    bin.append(char(0xfe));
    AsciiZ hex("old", 0, 0);
    hexEncoding(bin, hex, false);
    QCOMPARE(az(hex), QByteArray("4100FE"));
    hexEncoding(bin, hex, true);
    QCOMPARE(az(hex), QByteArray("4100FE4100FE"));
    hexEncoding(hex, hex, false); // in and out the same object
    QCOMPARE(az(hex), QByteArray("343130304645343130304645"));

    AsciiZ dec("keep", 0, 0);
    AsciiZ src("4100fe", 0, 0);
    QVERIFY(hexDecoding(src, dec, false));
    QCOMPARE(az(dec), QByteArray("A\0\xfe", 3));
    QVERIFY(hexDecoding(src, dec, true));
    QCOMPARE(dec.length(), 6);

    AsciiZ odd("123", 0, 0);
    QVERIFY(!hexDecoding(odd, dec, false));
    QVERIFY(dec.isEmpty());

    AsciiZ bad("41zz", 0, 0);
    dec.append("keep", -1);
    QVERIFY(!hexDecoding(bad, dec, true));
    QVERIFY(dec.isEmpty()); // cleared completely, also in append mode
}

void tst_Utils::hexDumps_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<char>("sep");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("dump");   // the AsciiZ forms
    QTest::addColumn<QByteArray>("stream"); // the std::string form

    const QByteArray d("\x05\x00\xab", 3);
    QTest::newRow("blank") << d << ' ' << 0 << QByteArray("05 00 AB") << QByteArray("5 0 AB");
    QTest::newRow("no separator") << d << char(0) << 0 << QByteArray("0500AB") << QByteArray("50AB");
    QTest::newRow("cut") << d << ':' << 2 << QByteArray("05:00...") << QByteArray("5:0 ...");
    QTest::newRow("limit = length") << d << '-' << 3 << QByteArray("05-00-AB") << QByteArray("5-0-AB");
    QTest::newRow("high separator dropped")
        << d << char(0x80) << 0 << QByteArray("0500AB") << QByteArray("50AB");
    QTest::newRow("control separator dropped")
        << d << char(0x1f) << 0 << QByteArray("0500AB") << QByteArray("50AB");
    QTest::newRow("DEL separator kept in dump") << QByteArray("\x01\x02") << char(0x7f) << 0
                                                << QByteArray("01\x7f"
                                                              "02")
                                                << QByteArray("1\x7f"
                                                              "2");
    QTest::newRow("empty") << QByteArray() << ' ' << 0 << QByteArray() << QByteArray();
}

void tst_Utils::hexDumps()
{
    QFETCH(QByteArray, data);
    QFETCH(char, sep);
    QFETCH(int, limit);
    QFETCH(QByteArray, dump);
    QFETCH(QByteArray, stream);

    AsciiZ in;
    in.append(data.constData(), int(data.size()));
    AsciiZ out("> ", 0, 0);
    hexDump(in, out, sep, limit);
    QCOMPARE(az(out), "> " + dump);

    AsciiZ out2;
    hexDump(data.constData(), int(data.size()), out2, sep, limit);
    QCOMPARE(az(out2), dump);

    std::string s = "replaced";
    hexDump(data.constData(), int(data.size()), s, sep, limit);
    QCOMPARE(QByteArray::fromStdString(s), stream);
}

void tst_Utils::fullTrimmed_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("mixed") << "  a\t\tb \r\n c  "
                           << "a b c";
    QTest::newRow("blanks only") << "   \t"
                                 << "";
    QTest::newRow("nbsp is no whitespace") << QString::fromUtf8("a\u00a0b") << QString::fromUtf8("a\u00a0b");
    QTest::newRow("one word") << "word"
                              << "word";
}

void tst_Utils::fullTrimmed()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(utils::fullTrimmed(in), out);
}

void tst_Utils::wiki_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("bold") << "x[b]y[/b]z"
                          << "x<b>y</b>z";
    QTest::newRow("all tags") << "[i][u][br][/u][/i]"
                              << "<i><u><br></u></i>";
    QTest::newRow("tags are case-sensitive") << "[B]"
                                             << "[B]";
    QTest::newRow("other tag kept") << "a[link]b"
                                    << "a[link]b";
    QTest::newRow("unfinished tag dropped") << "[br"
                                            << "";
    QTest::newRow("backslash before letter") << "a\\b"
                                             << "a\\b";
    QTest::newRow("backslash n") << "a\\nb"
                                 << "a\\nb";
    QTest::newRow("escaped bracket") << "\\[b]"
                                     << "[b]";
    QTest::newRow("trailing backslash dropped") << "ab\\"
                                                << "ab";
    QTest::newRow("html stays as is") << "<p>"
                                      << "<p>";
}

void tst_Utils::wiki()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(utils::wikiHandling(in), out);
}

void tst_Utils::numberParser_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qulonglong>("value");

    QTest::newRow("hex") << QByteArray("0x1F") << true << 31ull;
    QTest::newRow("hex lower digits") << QByteArray("0xff") << true << 255ull;
    QTest::newRow("binary") << QByteArray("0b101") << true << 5ull;
    QTest::newRow("octal") << QByteArray("017") << true << 15ull;
    QTest::newRow("zero") << QByteArray("0") << true << 0ull;
    QTest::newRow("dots skipped") << QByteArray("1.000") << true << 1000ull;
    QTest::newRow("blanks skipped") << QByteArray(" 0x 1\t2 ") << true << 0x12ull;
    QTest::newRow("decimal") << QByteArray("4294967295") << true << 4294967295ull;
    QTest::newRow("wraps at 32 bits") << QByteArray("4294967296") << true << 0ull;
    QTest::newRow("prefix only") << QByteArray("0x") << false << 0ull;
    QTest::newRow("trailing letter") << QByteArray("12a") << false << 0ull;
    QTest::newRow("upper X no prefix") << QByteArray("0X1F") << false << 0ull;
    QTest::newRow("octal 8") << QByteArray("08") << false << 0ull;
    QTest::newRow("binary 2") << QByteArray("0b12") << false << 0ull;
    QTest::newRow("empty") << QByteArray("") << false << 0ull;
    QTest::newRow("only blanks") << QByteArray(" . ") << false << 0ull;
    QTest::newRow("minus") << QByteArray("-1") << false << 0ull;
}

void tst_Utils::numberParser()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(qulonglong, value);

    bool got = !ok;
    QCOMPARE(qulonglong(numImageToULong(text.constData(), &got)), value);
    QCOMPARE(got, ok);
    QCOMPARE(qulonglong(numImageToULong(text.constData(), nullptr)), value);
}

void tst_Utils::digits()
{
    QCOMPARE(hexLiteralToInt('0'), 0);
    QCOMPARE(hexLiteralToInt('9'), 9);
    QCOMPARE(hexLiteralToInt('A'), 10);
    QCOMPARE(hexLiteralToInt('f'), 15);
    QCOMPARE(hexLiteralToInt('g'), -1);
    QCOMPARE(hexLiteralToInt(char(0xb0)), -1);
    QCOMPARE(literalToInt('7', 8), 7);
    QCOMPARE(literalToInt('8', 8), -1);
    QCOMPARE(literalToInt('a', 10), -1);
    QCOMPARE(literalToInt('F', 16), 15);

    QCOMPARE(digitsToLiteral(0), '0');
    QCOMPARE(digitsToLiteral(10), 'A');
    QCOMPARE(digitsToLiteral(35), 'Z');
    QCOMPARE(digitsToLiteral(36), char(0xff));

    QCOMPARE(getDigitsCount(0ul, 10), 1);
    QCOMPARE(getDigitsCount(255ul, 16), 2);
    QCOMPARE(getDigitsCount(256ul, 16), 3);
    QCOMPARE(getDigitsCount(~0ul, 2), int(sizeof(unsigned long) * 8));
    QCOMPARE(getDigitsCount(-5, 10), 2);
    QCOMPARE(getDigitsCount(int(0x80000000), 16), 9);
    QCOMPARE(getDigitsCount(99, 10), 2);
    QCOMPARE(getDigitsCount(5ul, 1), 0); // no endless loop, no division by zero
    QCOMPARE(getDigitsCount(5, 0), 0);
}

void tst_Utils::ulongToPChar_data()
{
    QTest::addColumn<qulonglong>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("radix");
    QTest::addColumn<QByteArray>("expected"); // null: no result

    QTest::newRow("too narrow") << 255ull << 1 << 16 << QByteArray();
    QTest::newRow("natural width") << 255ull << 0 << 16 << QByteArray("FF");
    QTest::newRow("padded") << 5ull << 3 << 10 << QByteArray("005");
    QTest::newRow("exact width") << 35ull << 1 << 36 << QByteArray("Z");
    QTest::newRow("zero") << 0ull << 0 << 2 << QByteArray("0");
    QTest::newRow("binary") << 5ull << 8 << 2 << QByteArray("00000101");
    QTest::newRow("radix 1") << 5ull << 0 << 1 << QByteArray();
    QTest::newRow("radix 0") << 5ull << 0 << 0 << QByteArray();
}

void tst_Utils::ulongToPChar()
{
    QFETCH(qulonglong, value);
    QFETCH(int, width);
    QFETCH(int, radix);
    QFETCH(QByteArray, expected);

    Chars p(::ulongToPChar((unsigned long)value, width, radix));
    if (expected.isNull())
        QVERIFY(!p);
    else
        QCOMPARE(QByteArray(p.get()), expected);
}

void tst_Utils::oids_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVector<int>>("numbers");

    QTest::newRow("oid") << "1.3.6.1" << true << QVector<int>{1, 3, 6, 1};
    QTest::newRow("single") << "42" << true << QVector<int>{42};
    QTest::newRow("double dot") << "1..2" << false << QVector<int>{1};
    QTest::newRow("leading dot") << ".1" << false << QVector<int>{};
    QTest::newRow("trailing dot") << "1.2." << false << QVector<int>{1, 2};
    QTest::newRow("letter") << "1.x" << false << QVector<int>{1};
    QTest::newRow("blank") << "1. 2" << false << QVector<int>{1};
    QTest::newRow("empty") << "" << false << QVector<int>{};
}

void tst_Utils::oids()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QVector<int>, numbers);

    QVector<int> out{7};
    QCOMPARE(utils::dotStringToIntList(text, out), ok);
    QCOMPARE(out, QVector<int>{7} + numbers);
}

void tst_Utils::oidStrings()
{
    const QVector<int> oid{1, 3, 6, 1};
    QCOMPARE(utils::intListToOidString(oid, 2), QStringLiteral("1.3"));
    QCOMPARE(utils::intListToOidString(oid, 0), QStringLiteral("1.3.6.1"));
    QCOMPARE(utils::intListToOidString(oid, 9), QStringLiteral("1.3.6.1"));
    QCOMPARE(utils::intListToOidString(QVector<int>(), 0), QString());

    QString out = "old";
    QVERIFY(utils::intListToDotString(oid, 1, 2, out));
    QCOMPARE(out, QStringLiteral("3.6"));
    out = "old";
    QVERIFY(utils::intListToDotString(oid, 4, 0, out));
    QCOMPARE(out, QStringLiteral("old"));
    QVERIFY(!utils::intListToDotString(oid, 3, 2, out));
    QVERIFY(!utils::intListToDotString(oid, -1, 1, out));
    QCOMPARE(out, QStringLiteral("old"));
}

void tst_Utils::small8bit()
{
    int sum = 10;
    QVERIFY(fixDataSum(sum, "\x01\x7f\x80\xff", 4));
    QCOMPARE(sum, 10 + 1 + 127 - 128 - 1);

    QVERIFY(isIdFirstCharSet('_'));
    QVERIFY(isIdFirstCharSet('z'));
    QVERIFY(!isIdFirstCharSet('1'));
    QVERIFY(isIdCharSet('1'));
    QVERIFY(!isIdCharSet('-'));
    QVERIFY(!isIdCharSet(0xc0));

    QCOMPARE(Chars(binToPChar("\x01\xab", 2, ' ')).get(), QByteArray("01 AB "));
    QCOMPARE(Chars(binToPChar("", 0, ' ')).get(), QByteArray(""));

    char dst[4] = {0, 0, 0, 0};
    zcopy(dst, "abc", 3);
    QCOMPARE(QByteArray(dst), QByteArray("abc"));
}

void tst_Utils::timeval_data()
{
    QTest::addColumn<long>("fromSec");
    QTest::addColumn<long>("fromUsec");
    QTest::addColumn<long>("toSec");
    QTest::addColumn<long>("toUsec");
    QTest::addColumn<int>("ms");
    QTest::newRow("across a second") << 1L << 999999L << 2L << 0L << 1;
    QTest::newRow("backwards") << 2L << 0L << 1L << 0L << -1;
    QTest::newRow("same second, earlier") << 5L << 500000L << 5L << 0L << -500;
    QTest::newRow("plain") << 10L << 0L << 12L << 345678L << 2345;
}

void tst_Utils::timeval()
{
    QFETCH(long, fromSec);
    QFETCH(long, fromUsec);
    QFETCH(long, toSec);
    QFETCH(long, toUsec);
    QFETCH(int, ms);
    struct timeval from, to;
    from.tv_sec = fromSec;
    from.tv_usec = fromUsec;
    to.tv_sec = toSec;
    to.tv_usec = toUsec;
    QCOMPARE(subTimevalMs(from, to), ms);
}

void tst_Utils::typedTextRefusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("uncarried");   // firstUncarried
    QTest::addColumn<int>("nonAscii");    // firstNonPrintableAscii
    QTest::addColumn<QString>("asciizSays"); // a part of the refusal, empty: none
    QTest::addColumn<QString>("asciiSays");
    QTest::newRow("ASCII") << "ntp-1.example" << 0 << -1 << -1 << QString() << QString();
    QTest::newRow("Cyrillic and signs of the code page")
        << "Ёлка №3 «ёж» €" << 0 << -1 << 0 << QString() << "\"Ё\"";
    QTest::newRow("a snowman") << "ab\u2603c" << 0 << 2 << 2 << "\"\u2603\"" << "\"\u2603\"";
    QTest::newRow("beyond the BMP") << "a\U0001F600" << 0 << 1 << 1 << "\"\U0001F600\"" << "\"\U0001F600\"";
    QTest::newRow("a zero character") << QString::fromLatin1("a\0b", 3) << 0 << 1 << 1 << "U+0000" << "U+0000";
    QTest::newRow("a control character") << "a\tb" << 0 << -1 << 1 << QString() << "U+0009";
    QTest::newRow("at the bound") << QString(32, QLatin1Char('x')) << 32 << -1 << -1 << QString() << QString();
    QTest::newRow("past the bound") << QString(33, QLatin1Char('x')) << 32 << -1 << -1 << "32" << "32";
}

// A refusal names the first character that cannot go, or the bound a text passes.
void tst_Utils::typedTextRefusals()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(int, uncarried);
    QFETCH(int, nonAscii);
    QFETCH(QString, asciizSays);
    QFETCH(QString, asciiSays);
    QCOMPARE(int(utils::firstUncarried(text)), uncarried);
    QCOMPARE(int(utils::firstNonPrintableAscii(text)), nonAscii);
    const QString asciiz = utils::asciizRefusal(text, maxLength);
    const QString ascii = utils::asciiRefusal(text, maxLength);
    QCOMPARE(asciiz.isEmpty(), asciizSays.isEmpty());
    QCOMPARE(ascii.isEmpty(), asciiSays.isEmpty());
    QVERIFY2(asciiz.contains(asciizSays), qPrintable(asciiz));
    QVERIFY2(ascii.contains(asciiSays), qPrintable(ascii));
    // What passes the code page's check comes back from its bytes as it was.
    if (uncarried < 0)
        QCOMPARE(utils::asciizToText(utils::textToAsciiz(text)), text);
}

QTEST_GUILESS_MAIN(tst_Utils)
#include "tst_utils.moc"
