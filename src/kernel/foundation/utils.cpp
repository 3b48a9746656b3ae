#include <QDateTime>
#include <QElapsedTimer>
#include "utils.h"
#include "abstractlog.h"
#include "share.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QCoreApplication>
#include <QStringDecoder>
#include <QTextCodec>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <cstring>
#include <locale.h>
#include <string.h>
#include <sstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

constexpr char upperDigits[] = "0123456789ABCDEF";
constexpr char lowerDigits[] = "0123456789abcdef";

// Two hex characters per byte value and the value of each hex character, built at compile
// time for the hot encode and decode loops.
struct HexPairs {
    char upper[512]{};
    char lower[512]{};
    signed char nibble[256]{}; // -1 for a non-hex character
    constexpr HexPairs()
    {
        for (int i = 0; i < 256; ++i) {
            upper[2 * i] = upperDigits[i >> 4];
            upper[2 * i + 1] = upperDigits[i & 15];
            lower[2 * i] = lowerDigits[i >> 4];
            lower[2 * i + 1] = lowerDigits[i & 15];
            nibble[i] = -1;
        }
        for (int i = 0; i < 10; ++i)
            nibble['0' + i] = static_cast<signed char>(i);
        for (int i = 0; i < 6; ++i) {
            nibble['A' + i] = static_cast<signed char>(10 + i);
            nibble['a' + i] = static_cast<signed char>(10 + i);
        }
    }
};

constexpr HexPairs hexTable{};

constexpr const HexPairs& hex()
{
    return hexTable;
}

inline void putPair(char* out, unsigned char b, const char* pairs)
{
    std::memcpy(out, pairs + 2 * b, 2);
}

// Upper-case hex of n bytes into o (2n characters, no NUL).
void encodeRun(const unsigned char* s, qsizetype n, char* o)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi8(0x0F);
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i letter = _mm_set1_epi8('A' - '0' - 10);
    for (; i + 16 <= n; i += 16, o += 32) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i hi = _mm_and_si128(_mm_srli_epi16(v, 4), mask);
        __m128i lo = _mm_and_si128(v, mask);
        hi = _mm_add_epi8(_mm_add_epi8(hi, zero), _mm_and_si128(_mm_cmpgt_epi8(hi, nine), letter));
        lo = _mm_add_epi8(_mm_add_epi8(lo, zero), _mm_and_si128(_mm_cmpgt_epi8(lo, nine), letter));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(hi, lo));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16), _mm_unpackhi_epi8(hi, lo));
    }
#endif
    const char* pairs = hex().upper;
    for (; i < n; ++i, o += 2)
        putPair(o, s[i], pairs);
}

// Decodes digit pairs of s (n even) into o up to the first pair with a non-hex character;
// returns the number of characters consumed.
qsizetype decodeRun(const unsigned char* s, qsizetype n, char* o)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i before0 = _mm_set1_epi8('0' - 1);
    const __m128i after9 = _mm_set1_epi8('9' + 1);
    const __m128i beforeA = _mm_set1_epi8('a' - 1);
    const __m128i afterF = _mm_set1_epi8('f' + 1);
    const __m128i lowerBit = _mm_set1_epi8(0x20);
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i letter = _mm_set1_epi8('a' - 10);
    const __m128i lowByte = _mm_set1_epi16(0x00FF);
    for (; i + 16 <= n; i += 16, o += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i lc = _mm_or_si128(c, lowerBit);
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(c, before0), _mm_cmplt_epi8(c, after9));
        const __m128i alpha = _mm_and_si128(_mm_cmpgt_epi8(lc, beforeA), _mm_cmplt_epi8(lc, afterF));
        if (_mm_movemask_epi8(_mm_or_si128(digit, alpha)) != 0xFFFF)
            break; // the scalar loop finds the bad pair
        const __m128i val = _mm_or_si128(_mm_and_si128(digit, _mm_sub_epi8(c, zero)),
                                         _mm_and_si128(alpha, _mm_sub_epi8(lc, letter)));
        const __m128i bytes =
            _mm_or_si128(_mm_slli_epi16(_mm_and_si128(val, lowByte), 4), _mm_srli_epi16(val, 8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(bytes, bytes));
    }
#endif
    const signed char* nib = hex().nibble;
    for (; i < n; i += 2) {
        const int hi = nib[s[i]];
        const int lo = nib[s[i + 1]];
        if ((hi | lo) < 0)
            break;
        *o++ = char((hi << 4) | lo);
    }
    return i;
}

// The byte dump shared by the three dump helpers.
std::string byteDump(const char* p, int len, bool printable, int limit, bool lower)
{
    if (!p || len < 0)
        len = 0;
    const int shown = (limit < 1 || limit > len) ? len : limit;
    const char* pairs = lower ? hex().lower : hex().upper;
    std::string out;
    out.reserve(size_t(shown) * 3 + 24);
    for (int i = 0; i < shown; ++i) {
        const unsigned char b = (unsigned char)p[i];
        if (printable && b >= 0x21 && b <= 0x7F) {
            out += char(b);
        } else {
            out += pairs[2 * b];
            out += pairs[2 * b + 1];
        }
        out += '.';
    }
    if (shown < len)
        out += " ...";
    out += " (";
    out += std::to_string(len);
    out += ')';
    return out;
}

void hexDumpTo(const char* p, int len, AsciiZ& out, char sep, int limit)
{
    if (!p || len < 0)
        len = 0;
    const int shown = (limit > 0 && limit < len) ? limit : len;
    const bool withSep = (unsigned char)sep >= 0x20 && (unsigned char)sep <= 0x7F;
    for (int i = 0; i < shown; ++i) {
        if (i && withSep)
            out.append(sep);
        const unsigned char b = (unsigned char)p[i];
        out.append(upperDigits[b >> 4]);
        out.append(upperDigits[b & 15]);
    }
    if (shown < len)
        out.append("...", 3);
}

} // namespace

namespace utils
{

namespace
{
// The code page's upper half both ways, taken from the codec once; the lower half is ASCII.
struct Cp1251 {
    char16_t decode[128];
    QHash<char16_t, char> encode;
    Cp1251()
    {
        QTextCodec* codec = QTextCodec::codecForName("windows-1251");
        for (int i = 0; i < 128; ++i) {
            const char byte = char(0x80 + i);
            const QString ch = codec ? codec->toUnicode(&byte, 1) : QString(QChar(0xFFFD));
            decode[i] = ch.size() == 1 ? ch.at(0).unicode() : u'\xFFFD';
            if (decode[i] != u'\xFFFD')
                encode.insert(decode[i], byte);
        }
    }
};

const Cp1251& cp1251()
{
    static const Cp1251 table;
    return table;
}
} // namespace

QFileDevice::Permissions ownerOnlyPermissions()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

namespace
{
QSettings::Format nameOnlyFormat()
{
    static const QSettings::Format probe = QSettings::registerFormat(
        QStringLiteral("vexo-name-only"), [](QIODevice&, QSettings::SettingsMap&) { return true; },
        [](QIODevice&, const QSettings::SettingsMap&) { return false; });
    return probe;
}

// Something other than a regular file stands at path (after links are resolved).
bool isStray(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}
} // namespace

QString settingsFilePath(const QString& application)
{
    // Settings of a format of their own share the folder of the ini files (also one set with
    // QSettings::setPath) but no file: asking for the name of one opens nothing at all.
    const QSettings names(nameOnlyFormat(), QSettings::UserScope, QStringLiteral("vexo-client"), application);
    QString path = names.fileName();
    path.chop(int(sizeof("vexo-name-only") - 1));
    return path + QStringLiteral("ini");
}


QSettings* openSettings(const QString& application)
{
    const QString file = settingsFilePath(application);
    const QString common = QFileInfo(file).absolutePath() + QStringLiteral(".ini");
    for (const QString& path : {file, common}) {
        if (!isStray(path))
            continue;
        // Once for each thing found there, not at every opening of the settings.
        static QSet<QString> named;
        const QFileInfo info(path);
        const QString what = path + QLatin1Char('|') +
                             (info.isDir() ? QStringLiteral("folder") : info.canonicalFilePath()) +
                             QString::number(info.lastModified().toMSecsSinceEpoch());
        if (!named.contains(what)) {
            named.insert(what);
            if (share::pLog)
                share::pLog->addError(
                    QStringLiteral("Settings file '%1' is no regular file: skipped, the defaults are used").arg(path));
        }
        return new QSettings(nameOnlyFormat(), QSettings::UserScope, QStringLiteral("vexo-client"), application);
    }
    return new QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexo-client"), application);
}

bool makeOwnerOnlyFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    // From the top down, so each folder made here is closed to others before anything goes in.
    QStringList missing;
    QString at = absolute;
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    for (const QString& folder : qAsConst(missing)) {
        const QByteArray name = QFile::encodeName(folder);
        if (::mkdir(name.constData(), 0700) != 0) {
            if (errno != EEXIST)
                return false;
            continue;
        }
        // The umask may have taken the owner's own bits as well.
        ::chmod(name.constData(), 0700);
    }
    return QFileInfo(absolute).isDir();
}

bool makeOwnerOnly(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        // Created with the permissions, so it is never readable by others, not even briefly.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnlyPermissions()))
            return QFileInfo::exists(path) && QFile::setPermissions(path, ownerOnlyPermissions());
        return true;
    }
    return QFile::setPermissions(path, ownerOnlyPermissions());
}

QByteArray textToAsciiz(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    const Cp1251* table = nullptr;
    qsizetype o = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            out[o++] = char(c);
            continue;
        }
        // A character beyond the BMP is one character, so one marker for its pair.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out[o++] = '?';
            ++i;
            continue;
        }
        if (!table)
            table = &cp1251();
        out[o++] = table->encode.value(c, '?');
    }
    out.truncate(o);
    return out;
}

QString asciizToText(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    const qsizetype n = qsizetype(qstrnlen(p, size_t(bytes.size())));
    QString out(n, Qt::Uninitialized);
    QChar* q = out.data();
    const Cp1251* table = nullptr;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar b = uchar(p[i]);
        if (b < 0x80) {
            q[i] = QChar(b);
            continue;
        }
        if (!table)
            table = &cp1251();
        q[i] = QChar(table->decode[b - 0x80]);
    }
    return out;
}

qsizetype firstUncarried(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == 0)
            return i;
        if (c >= 0x80 && !cp1251().encode.contains(c))
            return i;
    }
    return -1;
}

qsizetype firstNonPrintableAscii(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 || c > 0x7E)
            return i;
    }
    return -1;
}

namespace
{
// The character as a person sees it; a surrogate pair as one, a control as its code.
QString shownCharacter(const QString& text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size())
        return text.mid(at, 2);
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QString(c);
}

QString lengthRefusal(const QString& text, int maxLength)
{
    if (maxLength > 0 && text.size() > maxLength)
        return QCoreApplication::translate("NodeText", "The text is longer than %1 characters (%2).")
            .arg(maxLength)
            .arg(text.size());
    return QString();
}
} // namespace

QString asciizRefusal(const QString& text, int maxLength)
{
    const qsizetype at = firstUncarried(text);
    if (at >= 0)
        return QCoreApplication::translate("NodeText",
                                           "The character \"%1\" cannot be sent to the node: its code page "
                                           "has no such character.")
            .arg(shownCharacter(text, at));
    return lengthRefusal(text, maxLength);
}

QString asciiRefusal(const QString& text, int maxLength)
{
    const qsizetype at = firstNonPrintableAscii(text);
    if (at >= 0)
        return QCoreApplication::translate("NodeText",
                                           "The character \"%1\" cannot be used here: only Latin letters, "
                                           "digits and signs are allowed.")
            .arg(shownCharacter(text, at));
    return lengthRefusal(text, maxLength);
}

namespace
{
// The system's reasons as Qt words them (strerror in the user's locale, or Qt's own English for
// a few codes), each mapped to the C locale's words.
QString systemReasonInEnglish(const QString& said)
{
    static const QHash<QString, QString> reasons = [] {
        QHash<QString, QString> map;
        const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        if (!c)
            return map;
        for (int code = 1; code < 256; ++code) {
            const QString english = QString::fromLocal8Bit(strerror_l(code, c)).trimmed();
            if (english.startsWith(QLatin1String("Unknown error")))
                continue;
            map.insert(english, english);
            map.insert(QString::fromLocal8Bit(std::strerror(code)).trimmed(), english);
        }
        freelocale(c);
        return map;
    }();
    return reasons.value(said.trimmed());
}
} // namespace

QString fileErrorText(int systemError)
{
    if (systemError == 0)
        return QStringLiteral("The file cannot be opened");
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (!c)
        return QStringLiteral("The file cannot be opened");
    const QString english = QString::fromLocal8Bit(strerror_l(systemError, c)).trimmed();
    freelocale(c);
    return english;
}

QString fileErrorText(const QFileDevice& file)
{
    if (file.error() == QFileDevice::NoError)
        return QStringLiteral("No error");
    // Most failures carry the system's own reason: that is the one to tell.
    const QString system = systemReasonInEnglish(file.errorString());
    if (!system.isEmpty())
        return system;
    const QFileInfo info(file.fileName());
    switch (file.error()) {
    case QFileDevice::NoError:
        break;
    case QFileDevice::OpenError:
        if (info.isDir())
            return QStringLiteral("Is a directory");
        if (!info.exists())
            return QStringLiteral("No such file or directory");
        return QStringLiteral("The file cannot be opened");
    case QFileDevice::PermissionsError:
        return QStringLiteral("Permission denied");
    case QFileDevice::ReadError:
        return QStringLiteral("The file cannot be read");
    case QFileDevice::WriteError:
        if (info.isDir())
            return QStringLiteral("Is a directory");
        return QStringLiteral("The file cannot be written");
    case QFileDevice::ResourceError:
        return QStringLiteral("Out of resources (disk full?)");
    case QFileDevice::AbortError:
        return QStringLiteral("The operation was aborted");
    case QFileDevice::TimeOutError:
        return QStringLiteral("Timed out");
    case QFileDevice::RemoveError:
    case QFileDevice::RenameError:
    case QFileDevice::PositionError:
    case QFileDevice::ResizeError:
    case QFileDevice::CopyError:
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
        break;
    }
    return QStringLiteral("Unknown error");
}

XmlFallback undeclaredXmlToUtf8(QByteArray& data, int* stray)
{
    if (stray)
        *stray = 0;
    if (data.startsWith("\xEF\xBB\xBF") || data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE") ||
        data.startsWith(QByteArray("<\0", 2)) || data.startsWith(QByteArray("\0<", 2)))
        return XmlFallback::None;
    if (data.startsWith("<?xml")) {
        const qsizetype end = data.indexOf("?>");
        if (end > 0 && data.left(end).contains("encoding"))
            return XmlFallback::None;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    if (!decoder.hasError())
        return XmlFallback::None;
    int replaced = 0;
    int multiByte = 0;
    for (const QChar c : text) {
        if (c == QChar::ReplacementCharacter)
            ++replaced;
        else if (c.unicode() >= 0x80 && !c.isLowSurrogate())
            ++multiByte;
    }
    if (multiByte > 0 && multiByte >= replaced) {
        data = text.toUtf8();
        if (stray)
            *stray = replaced;
        return XmlFallback::Utf8Repaired;
    }
    QTextCodec* codec = QTextCodec::codecForName("windows-1251");
    if (!codec)
        return XmlFallback::None;
    data = codec->toUnicode(data).toUtf8();
    return XmlFallback::Cp1251;
}

QByteArray fileNameToBytes(const QString& name)
{
    return name.toUtf8();
}

QString bytesToFileName(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

bool isSecretName(const QString& name)
{
    return name.contains(QLatin1String("community"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

QString byteArrayToString(const QByteArray& data, bool printable, int limit)
{
    const std::string s = byteDump(data.constData(), int(data.size()), printable, limit, false);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

AsciiZ* pcharToAsciiZ(const char* p, int len, bool printable, int limit)
{
    const std::string s = byteDump(p, len, printable, limit, false);
    AsciiZ* out = new AsciiZ;
    out->append(s.data(), int(s.size()));
    return out;
}

QString pcharToString(const char* p, int len, bool printable, int limit)
{
    const std::string s = byteDump(p, len, printable, limit, true);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

char* byteArrayHexEncoding_ch(const QByteArray& data, char sep)
{
    const qsizetype n = data.size();
    if (n == 0)
        return nullptr;
    const qsizetype size = 2 * n + 1 + (sep ? n - 1 : 0);
    char* out = new char[size_t(size)];
    const unsigned char* in = reinterpret_cast<const unsigned char*>(data.constData());
    const char* pairs = hex().upper;
    char* o = out;
    for (qsizetype i = 0; i < n; ++i) {
        if (sep && i)
            *o++ = sep;
        putPair(o, in[i], pairs);
        o += 2;
    }
    *o = 0;
    return out;
}

void byteArrayHexEncoding(const QByteArray& in, QByteArray& out, char sep)
{
    if (&in == &out) {
        const QByteArray copy = in;
        byteArrayHexEncoding(copy, out, sep);
        return;
    }
    const qsizetype n = in.size();
    if (n == 0)
        return;
    const qsizetype start = out.size();
    out.resize(start + 2 * n + (sep ? n - 1 : 0));
    const unsigned char* s = reinterpret_cast<const unsigned char*>(in.constData());
    char* o = out.data() + start;
    if (!sep) {
        encodeRun(s, n, o);
        return;
    }
    const char* pairs = hex().upper;
    for (qsizetype i = 0; i < n; ++i) {
        if (i)
            *o++ = sep;
        putPair(o, s[i], pairs);
        o += 2;
    }
}

bool byteArrayHexDecoding(const QByteArray& in, QByteArray& out, char sep)
{
    if (&in == &out) {
        const QByteArray copy = in;
        return byteArrayHexDecoding(copy, out, sep);
    }
    const qsizetype n = in.size();
    const unsigned char* s = reinterpret_cast<const unsigned char*>(in.constData());
    const signed char* nib = hex().nibble;
    const qsizetype start = out.size();
    out.resize(start + n / 2);
    char* o = out.data() + start;
    qsizetype i = 0;
    bool ok = true;
    if (!sep) {
        const qsizetype pairs = n & ~qsizetype(1);
        i = decodeRun(s, pairs, o);
        o += i / 2;
        ok = i == n; // short of n: a bad pair, or a lone last digit
    } else {
        int hi = -1;
        for (; i < n; ++i) {
            if (char(s[i]) == sep)
                continue;
            const int d = nib[s[i]];
            if (d < 0) {
                ok = false;
                break;
            }
            if (hi < 0) {
                hi = d;
            } else {
                *o++ = char((hi << 4) | d);
                hi = -1;
            }
        }
        if (ok && hi >= 0)
            ok = false;
    }
    out.resize(o - out.constData());
    return ok;
}

QString fullTrimmed(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool inWord = false;
    for (QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == ' ' || u == '\t' || u == '\r' || u == '\n') {
            inWord = false;
            continue;
        }
        if (!inWord && !out.isEmpty())
            out += QLatin1Char(' ');
        inWord = true;
        out += ch;
    }
    return out;
}

namespace
{
ClockFunction g_clock = nullptr;
} // namespace

void setClock(ClockFunction clock)
{
    g_clock = clock;
}

qint64 monotonicMs()
{
    if (g_clock)
        return g_clock();
    static QElapsedTimer s_timer;
    if (!s_timer.isValid())
        s_timer.start();
    return s_timer.elapsed();
}

QTime currentTime()
{
    if (g_clock) {
        const qint64 day = 86400000;
        return QTime::fromMSecsSinceStartOfDay(int(((g_clock() % day) + day) % day));
    }
    static qint64 s_lastOffsetCheck = 0;
    static qint64 s_offsetMs = 0;
    static bool s_haveOffset = false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!s_haveOffset || now - s_lastOffsetCheck > 60000 || now < s_lastOffsetCheck) {
        s_offsetMs = qint64(QDateTime::fromMSecsSinceEpoch(now).offsetFromUtc()) * 1000;
        s_lastOffsetCheck = now;
        s_haveOffset = true;
    }
    const qint64 day = 86400000;
    qint64 ms = (now + s_offsetMs) % day;
    if (ms < 0)
        ms += day;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QString wikiHandling(const QString& text)
{
    enum { Plain, Escape, Tag } state = Plain;
    QString out;
    out.reserve(text.size());
    QString tag;
    for (QChar ch : text) {
        switch (state) {
        case Plain:
            if (ch == QLatin1Char('\\')) {
                state = Escape;
            } else if (ch == QLatin1Char('[')) {
                tag.clear();
                state = Tag;
            } else {
                out += ch;
            }
            break;
        case Escape:
            // "\[" stands for a literal bracket.
            if (ch != QLatin1Char('['))
                out += QLatin1Char('\\');
            out += ch;
            state = Plain;
            break;
        case Tag:
            if (ch != QLatin1Char(']')) {
                tag += ch;
                break;
            }
            if (tag == QLatin1String("br"))
                out += QLatin1String("<br>");
            else if (tag == QLatin1String("b") || tag == QLatin1String("i") || tag == QLatin1String("u") ||
                     tag == QLatin1String("/b") || tag == QLatin1String("/i") || tag == QLatin1String("/u"))
                out += QLatin1Char('<') + tag + QLatin1Char('>');
            else
                out += QLatin1Char('[') + tag + QLatin1Char(']');
            state = Plain;
            break;
        }
    }
    return out;
}

bool intListToDotString(const QVector<int>& list, int from, int count, QString& out)
{
    if (from < 0 || count < 0 || qsizetype(from) + count > list.size())
        return false;
    if (count == 0)
        return true;
    QString text;
    for (int i = from; i < from + count; ++i) {
        if (i > from)
            text += QLatin1Char('.');
        text += QString::number(list.at(i));
    }
    out = text;
    return true;
}

} // namespace utils

unsigned long numImageToULong(const char* text, bool* ok)
{
    bool dummy;
    bool& good = ok ? *ok : dummy;
    good = false;
    if (!text)
        return 0;
    enum { Start, Prefix, First, Digits } state = Start;
    int radix = 10;
    quint32 value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == ' ' || *c == '\t' || *c == '.')
            continue;
        switch (state) {
        case Start:
            if (*c == '0') {
                state = Prefix;
                continue;
            }
            break;
        case Prefix:
            if (*c == 'x') {
                radix = 16;
                state = First;
                continue;
            }
            if (*c == 'b') {
                radix = 2;
                state = First;
                continue;
            }
            radix = 8;
            break;
        case First:
        case Digits:
            break;
        }
        const int d = literalToInt(*c, radix);
        if (d < 0)
            return 0;
        value = state == Digits ? value * quint32(radix) + quint32(d) : quint32(d);
        state = Digits;
    }
    if (state == Prefix || state == Digits) {
        good = true;
        return state == Digits ? value : 0;
    }
    return 0;
}

int hexLiteralToInt(char c)
{
    return hex().nibble[(unsigned char)c];
}

int literalToInt(char c, int radix)
{
    const int d = hexLiteralToInt(c);
    return d < radix ? d : -1;
}

char digitsToLiteral(int d)
{
    if (d >= 0 && d <= 9)
        return char('0' + d);
    if (d >= 10 && d <= 35)
        return char('A' + d - 10);
    return char(0xFF);
}

int getDigitsCount(unsigned long v, int radix)
{
    if (radix < 2)
        return 0;
    int n = 1;
    while (v >= (unsigned long)radix) {
        v /= (unsigned long)radix;
        ++n;
    }
    return n;
}

int getDigitsCount(int v, int radix)
{
    if (radix < 2)
        return 0;
    if (v >= 0)
        return getDigitsCount((unsigned long)v, radix);
    return getDigitsCount(0ul - (unsigned long)(long)v, radix) + 1;
}

char* ulongToPChar(unsigned long v, int width, int radix)
{
    if (radix < 2 || radix > 36)
        return nullptr;
    const int digits = getDigitsCount(v, radix);
    if (width > 0 && width < digits)
        return nullptr;
    const int n = width > 0 ? width : digits;
    char* out = new char[size_t(n) + 1];
    out[n] = 0;
    for (int i = n - 1; i >= 0; --i) {
        out[i] = digitsToLiteral(int(v % (unsigned long)radix));
        v /= (unsigned long)radix;
    }
    return out;
}

bool fixDataSum(int& sum, const char* p, int n)
{
    unsigned acc = unsigned(sum); // wraps where a signed sum would overflow
    for (int i = 0; i < n; ++i)
        acc += unsigned(int((signed char)p[i]));
    sum = int(acc);
    return true;
}

void hexEncoding(const char* p, int n, char* out)
{
    if (n < 0)
        n = 0;
    encodeRun(reinterpret_cast<const unsigned char*>(p), n, out);
    out[2 * n] = 0;
}

void hexEncoding(AsciiZ& in, AsciiZ& out, bool append)
{
    if (&in == &out) {
        AsciiZ copy(in);
        hexEncoding(copy, out, append);
        return;
    }
    if (!append)
        out.clear();
    const int n = in.length();
    if (n == 0)
        return;
    const int start = out.length();
    out.append('0', 2 * n); // sized in one step, then filled
    hexEncoding(in.data(), n, out.data() + start);
}

bool hexDecoding(const char* p, int n, char* out)
{
    if (n < 0 || (n & 1))
        return false;
    if (decodeRun(reinterpret_cast<const unsigned char*>(p), n, out) != n)
        return false;
    out[n / 2] = 0;
    return true;
}

bool hexDecoding(AsciiZ& in, AsciiZ& out, bool append)
{
    if (&in == &out) {
        AsciiZ copy(in);
        return hexDecoding(copy, out, append);
    }
    if (!append)
        out.clear();
    const int n = in.length();
    if (n & 1)
        return false;
    if (n == 0)
        return true;
    const int start = out.length();
    out.append('\0', n / 2);
    if (!hexDecoding(in.data(), n, out.data() + start)) {
        out.clear();
        return false;
    }
    return true;
}

void hexDump(AsciiZ& in, AsciiZ& out, char sep, int limit)
{
    if (&in == &out) {
        AsciiZ copy(in);
        hexDumpTo(copy.data(), copy.length(), out, sep, limit);
        return;
    }
    hexDumpTo(in.data(), in.length(), out, sep, limit);
}

void hexDump(const char* p, int len, AsciiZ& out, char sep, int limit)
{
    hexDumpTo(p, len, out, sep, limit);
}

void hexDump(const char* p, int len, std::string& out, char sep, int limit)
{
    if (!p || len < 0)
        len = 0;
    const int shown = (limit > 0 && limit < len) ? limit : len;
    std::ostringstream s;
    s << std::hex << std::uppercase;
    for (int i = 0; i < shown; ++i) {
        if (i && (signed char)sep >= 0x20)
            s << sep;
        s << int((unsigned char)p[i]);
    }
    if (shown < len)
        s << " ...";
    out = s.str();
}

bool isIdCharSet(unsigned char c)
{
    return isIdFirstCharSet(c) || (c >= '0' && c <= '9');
}

bool isIdFirstCharSet(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

int subTimevalMs(const timeval& from, const timeval& to)
{
    if (to.tv_sec < from.tv_sec)
        return -1;
    const long long ms =
        (long long)(to.tv_sec - from.tv_sec) * 1000 + (long long)(to.tv_usec - from.tv_usec) / 1000;
    if (ms > INT_MAX)
        return INT_MAX;
    return int(ms);
}

char* binToPChar(const char* p, int n, char sep)
{
    if (!p || n < 0)
        n = 0;
    char* out = new char[size_t(n) * 3 + 1];
    const char* pairs = hex().upper;
    char* o = out;
    for (int i = 0; i < n; ++i) {
        putPair(o, (unsigned char)p[i], pairs);
        o[2] = sep;
        o += 3;
    }
    *o = 0;
    return out;
}

void zcopy(void* dst, const void* src, int n)
{
    if (n > 0)
        std::memmove(dst, src, size_t(n));
}
