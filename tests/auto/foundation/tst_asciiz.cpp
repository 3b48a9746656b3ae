#include "asciiz.h"

#include <QTest>

namespace
{
QByteArray bytes(const AsciiZ& a)
{
    return QByteArray(a.data(), a.length());
}
bool terminated(const AsciiZ& a)
{
    return a.data()[a.length()] == 0 && a.length() < a.capacity();
}
} // namespace

class tst_AsciiZ : public QObject
{
    Q_OBJECT
private slots:
    void growth_data();
    void growth();
    void appendNumber_data();
    void appendNumber();
    void appendText();
    void constructors();
    void copyAndCompare();
    void toULong_data();
    void toULong();
};

void tst_AsciiZ::growth_data()
{
    QTest::addColumn<QList<int>>("chunks");
    QTest::addColumn<int>("capacity");
    QTest::newRow("empty") << QList<int>{} << 256;
    QTest::newRow("fits") << QList<int>{254} << 256;
    QTest::newRow("NUL needs the last byte too") << QList<int>{255} << 512;
    QTest::newRow("300 doubles") << QList<int>{300} << 512;
    QTest::newRow("600 adds the shortfall") << QList<int>{600} << 601;
    QTest::newRow("in steps") << QList<int>{200, 200, 200} << 1024;
    QTest::newRow("byte by byte") << QList<int>{1, 1, 1, 253} << 512;
}

void tst_AsciiZ::growth()
{
    QFETCH(QList<int>, chunks);
    QFETCH(int, capacity);

    AsciiZ a;
    QCOMPARE(a.capacity(), 256);
    QVERIFY(a.isEmpty());
    QByteArray expected;
    int k = 0;
    for (int n : chunks) {
        QByteArray chunk;
        for (int i = 0; i < n; ++i)
            chunk.append(char(k++ % 7 == 0 ? 0 : 'a' + k % 26)); // NUL bytes included
        if (n == 1)
            a.append(chunk.at(0));
        else
            a.append(chunk.constData(), int(chunk.size()));
        expected += chunk;
    }
    QCOMPARE(a.capacity(), capacity);
    QCOMPARE(bytes(a), expected);
    QCOMPARE(a.size(), int(expected.size()));
    QVERIFY(terminated(a));

    a.resize(10);
    QCOMPARE(a.capacity(), capacity + 10);
    QCOMPARE(bytes(a), expected);
    a.clear();
    QVERIFY(a.isEmpty());
    QCOMPARE(a.capacity(), capacity + 10);
    QVERIFY(terminated(a));
}

void tst_AsciiZ::appendNumber_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("radix");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("hex padded") << 255 << 4 << 16 << QByteArray("00FF") << 4;
    QTest::newRow("negative padded") << -5 << 3 << 10 << QByteArray("-005") << 4;
    QTest::newRow("zero") << 0 << 0 << 10 << QByteArray("0") << 1;
    QTest::newRow("width below digits") << 9999999 << 0 << 10 << QByteArray("9999999") << 7;
    QTest::newRow("int min") << int(0x80000000) << 0 << 16 << QByteArray("-80000000") << 9;
    QTest::newRow("radix 36") << 35 << 2 << 36 << QByteArray("0Z") << 2;
    QTest::newRow("radix 1") << 5 << 0 << 1 << QByteArray() << -1;
    QTest::newRow("radix 37") << 5 << 0 << 37 << QByteArray() << -1;
}

void tst_AsciiZ::appendNumber()
{
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(int, radix);
    QFETCH(QByteArray, text);
    QFETCH(int, count);

    AsciiZ a("x=", 0, 0);
    QCOMPARE(a.append(value, width, radix), count);
    QCOMPARE(bytes(a), "x=" + text);
    QVERIFY(terminated(a));
}

void tst_AsciiZ::appendText()
{
    AsciiZ a;
    a.append("abc", -1);
    a.append(nullptr, 5);
    a.append("defgh", 2);
    a.append(int('!' + 0x100)); // low byte only
    a.append('-', 3);
    a.append('*', 0);
    QCOMPARE(bytes(a), QByteArray("abcde!---"));

    a.append(2, 0, "xyz");
    a.append(1, 1, "xyz");
    a.append(9, 0, "xyz");  // skip stops at the end
    a.append(0, -1, "xyz"); // negative count appends nothing
    QCOMPARE(bytes(a), QByteArray("abcde!---zy"));

    a.append(a); // itself
    QCOMPARE(bytes(a), QByteArray("abcde!---zyabcde!---zy"));
    a.truncate(3);
    QCOMPARE(bytes(a), QByteArray("abc"));
    a.truncate(3);
    a.truncate(-1);
    QCOMPARE(bytes(a), QByteArray("abc"));
    a[1] = 'B';
    QVERIFY(a == "aBc");

    // a pointer into its own buffer survives the growth
    AsciiZ big;
    big.append(QByteArray(200, 'q').constData(), 200);
    big.append(big.data(), 200);
    QCOMPARE(bytes(big), QByteArray(400, 'q'));
}

void tst_AsciiZ::constructors()
{
    QCOMPARE(bytes(AsciiZ("hello", 1, 3)), QByteArray("ell"));
    QCOMPARE(bytes(AsciiZ("hello", 2, 0)), QByteArray("llo"));
    QCOMPARE(bytes(AsciiZ("hi", 5, 0)), QByteArray());
    QCOMPARE(AsciiZ("hello", 0, 0).capacity(), 256);

    const AsciiZ src("abcdef", 0, 0);
    QCOMPARE(bytes(AsciiZ(src, 2, 3)), QByteArray("cde"));
    QCOMPARE(bytes(AsciiZ(src, 4, 10)), QByteArray("ef"));
    QCOMPARE(bytes(AsciiZ(src, 1, 0)), QByteArray());
    QCOMPARE(bytes(AsciiZ(src, 1, -2)), QByteArray());
    QCOMPARE(bytes(AsciiZ(src, 6, 1)), QByteArray());
    QCOMPARE(bytes(AsciiZ(src, -1, 1)), QByteArray());
}

void tst_AsciiZ::copyAndCompare()
{
    AsciiZ a;
    a.append("a\0b", 3);
    AsciiZ b(a);
    QCOMPARE(bytes(b), bytes(a));
    b.append('c');
    QCOMPARE(a.length(), 3); // deep copy
    AsciiZ c;
    c = b;
    c = c;
    QCOMPARE(bytes(c), QByteArray("a\0bc", 4));

    AsciiZ t("abc", 0, 0);
    QVERIFY(t == "abc");
    QVERIFY(!(t == "ab"));
    QVERIFY(!(t == "abcd"));
    QVERIFY(!(a == "a")); // the length counts, not the first NUL
    QVERIFY(AsciiZ() == "");
}

void tst_AsciiZ::toULong_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("lenIn");
    QTest::addColumn<int>("radix");
    QTest::addColumn<qulonglong>("value");
    QTest::addColumn<int>("lenOut");

    QTest::newRow("hex run") << QByteArray("1Fz") << 0 << 0 << 16 << 31ull << 2;
    QTest::newRow("radix 36 takes z") << QByteArray("1Fz") << 0 << 0 << 36 << 1871ull << 3;
    QTest::newRow("bounded by len") << QByteArray("12345") << 1 << 2 << 10 << 23ull << 2;
    QTest::newRow("len past the end") << QByteArray("12345") << 3 << 9 << 10 << 45ull << 2;
    QTest::newRow("no digit") << QByteArray("x1") << 0 << 0 << 10 << 0ull << 0;
    QTest::newRow("pos at end") << QByteArray("12") << 2 << 0 << 10 << 0ull << 0;
    QTest::newRow("negative pos") << QByteArray("12") << -1 << 0 << 10 << 0ull << 0;
    QTest::newRow("radix 1") << QByteArray("0") << 0 << 0 << 1 << 0ull << 0;
    QTest::newRow("radix 37") << QByteArray("1") << 0 << 0 << 37 << 0ull << 0;
    QTest::newRow("binary stops at 2") << QByteArray("1012") << 0 << 0 << 2 << 5ull << 3;
}

void tst_AsciiZ::toULong()
{
    QFETCH(QByteArray, content);
    QFETCH(int, pos);
    QFETCH(int, lenIn);
    QFETCH(int, radix);
    QFETCH(qulonglong, value);
    QFETCH(int, lenOut);

    AsciiZ a;
    a.append(content.constData(), int(content.size()));
    int len = lenIn;
    QCOMPARE(qulonglong(a.toULong(pos, len, radix)), value);
    QCOMPARE(len, lenOut);
}

QTEST_GUILESS_MAIN(tst_AsciiZ)
#include "tst_asciiz.moc"
