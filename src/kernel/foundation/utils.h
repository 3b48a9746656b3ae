#pragma once

#include "kernel_global.h"
#include "asciiz.h"
#include "zvector.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QTime>
#include <QVector>

class QSettings;

#include <string>
#include <sys/time.h>

// Qt-based helpers: dumps, hex texts, whitespace, markup, dotted numbers.
namespace utils
{

// Names of variables and parameters that hold secrets (SNMP communities, passwords): their values
// are never logged and are masked wherever a window shows them.
VEXO_KERNEL_EXPORT bool isSecretName(const QString& name);

// Files that hold secrets (custom variables such as SNMP communities, password digests) are
// for their owner only. Creates the file empty when it is missing, then leaves read and write
// to the owner alone; false when that fails.
VEXO_KERNEL_EXPORT bool makeOwnerOnly(const QString& path);
// Read and write for the owner alone.
VEXO_KERNEL_EXPORT QFileDevice::Permissions ownerOnlyPermissions();
// Where the per-user settings of that application name are kept ("<folder>/<application>.ini"),
// found without opening that file: a FIFO in its place must not stall whoever asks for its name.
VEXO_KERNEL_EXPORT QString settingsFilePath(const QString& application);
// The per-user settings of that application name (the caller deletes them). A FIFO, a device or
// a folder in the place of their file (or of the organisation's common file) is named in the log
// once and skipped: the settings then read as empty and are never written, instead of stalling.
VEXO_KERNEL_EXPORT QSettings* openSettings(const QString& application);
// Creates the folder and every missing folder above it for the owner alone (0700), whatever the
// umask; folders that exist already keep their modes. True when the folder exists afterwards.
VEXO_KERNEL_EXPORT bool makeOwnerOnlyFolder(const QString& path);

// Text values (ASCIIZ) are CP1251 bytes on every path between a node and the user: templates,
// presentation, writes, alarm and virtual-parameter scripts. Characters CP1251 lacks become "?":
// where a person types the text, check it with asciizRefusal first.
VEXO_KERNEL_EXPORT QByteArray textToAsciiz(const QString& text);
// The bytes up to the first zero byte (all of them when there is none) as text.
VEXO_KERNEL_EXPORT QString asciizToText(const QByteArray& bytes);
// The position of the first character of text that CP1251 cannot carry (a zero character
// included: it would end the text), or -1.
VEXO_KERNEL_EXPORT qsizetype firstUncarried(const QString& text);
// The position of the first character outside printable ASCII (0x20-0x7E), or -1.
VEXO_KERNEL_EXPORT qsizetype firstNonPrintableAscii(const QString& text);
// The message that refuses a typed text before anything is sent, in the user's language; empty
// when the text can go. asciizRefusal: the node's code page; asciiRefusal: passwords and command
// words the node takes as printable ASCII. maxLength > 0 bounds the length in characters.
VEXO_KERNEL_EXPORT QString asciizRefusal(const QString& text, int maxLength = 0);
VEXO_KERNEL_EXPORT QString asciiRefusal(const QString& text, int maxLength = 0);
// Why a file could not be opened, read or written, in the log's own language: the system's reason
// in English where there is one. Qt's own error text comes in the user's language, which would
// give a log line in two.
VEXO_KERNEL_EXPORT QString fileErrorText(const QFileDevice& file);
// The same words for a system error code (errno) from a call that went past Qt.
VEXO_KERNEL_EXPORT QString fileErrorText(int systemError);

// How the bytes of an XML document that names no encoding were taken when they are no UTF-8.
enum class XmlFallback { None, Cp1251, Utf8Repaired };
// A document that names no encoding (no byte-order mark, no encoding in its declaration) and is no
// valid UTF-8 becomes UTF-8 in place: with as many valid UTF-8 multi-byte sequences as stray
// bytes it is UTF-8 with the stray bytes replaced, else it is read as CP1251, the client's code
// page, as files written by hand often are. Anything else is left alone (None). `stray` gets the
// number of bytes replaced.
VEXO_KERNEL_EXPORT XmlFallback undeclaredXmlToUtf8(QByteArray& data, int* stray = nullptr);

// File names travel as the local file system's UTF-8, both ways.
VEXO_KERNEL_EXPORT QByteArray fileNameToBytes(const QString& name);
VEXO_KERNEL_EXPORT QString bytesToFileName(const QByteArray& bytes);

// "41.00.42. (3)": each shown byte and a "."; " ..." when cut at limit (limit < 1: all).
VEXO_KERNEL_EXPORT QString byteArrayToString(const QByteArray& data, bool printable, int limit);
// The same dump as a new AsciiZ (caller deletes it).
VEXO_KERNEL_EXPORT AsciiZ* pcharToAsciiZ(const char* p, int len, bool printable, int limit);
// The same dump with lower-case hex digits.
VEXO_KERNEL_EXPORT QString pcharToString(const char* p, int len, bool printable, int limit);

// Upper-case hex, sep between bytes when not 0; new[] (caller frees); null for empty data.
VEXO_KERNEL_EXPORT char* byteArrayHexEncoding_ch(const QByteArray& data, char sep);
// Appends upper-case hex of in to out, sep between bytes when not 0.
VEXO_KERNEL_EXPORT void byteArrayHexEncoding(const QByteArray& in, QByteArray& out, char sep);
// Appends the bytes of a hex text; characters equal to a non-zero sep are skipped. False at the
// first non-hex character or for an odd digit count (decoded bytes stay in out).
VEXO_KERNEL_EXPORT bool byteArrayHexDecoding(const QByteArray& in, QByteArray& out, char sep);

// Words separated by blank, tab, CR or LF, joined by single blanks.
VEXO_KERNEL_EXPORT QString fullTrimmed(const QString& text);
// [b] [i] [u] [/b] [/i] [/u] [br] to HTML; other bracketed text stays as it is.
VEXO_KERNEL_EXPORT QString wikiHandling(const QString& text);

// "1.3.6.1" -> 1, 3, 6, 1 appended to out; false for an empty item, an empty text or any
// character other than digits and "."; numbers appended before the fault stay.
template <class C> bool dotStringToIntList(const QString& text, C& out)
{
    unsigned value = 0; // wraps instead of overflowing on absurdly long runs
    bool hasDigits = false;
    for (QChar ch : text) {
        const ushort u = ch.unicode();
        if (u >= '0' && u <= '9') {
            value = value * 10u + unsigned(u - '0');
            hasDigits = true;
        } else if (u == '.') {
            if (!hasDigits)
                return false;
            out.append(int(value));
            value = 0;
            hasDigits = false;
        } else {
            return false;
        }
    }
    if (!hasDigits)
        return false;
    out.append(int(value));
    return true;
}

// The numbers joined by "."; count below 1 takes all, else the first count.
template <class C> QString intListToOidString(const C& list, int count)
{
    const int n = (count < 1 || count > int(list.size())) ? int(list.size()) : count;
    QString out;
    for (int i = 0; i < n; ++i) {
        if (i)
            out += QLatin1Char('.');
        out += QString::number(list.at(i));
    }
    return out;
}

// count numbers from position from joined by "."; false (out unchanged) when out of range;
// count 0 leaves out unchanged.
VEXO_KERNEL_EXPORT bool intListToDotString(const QVector<int>& list, int from, int count, QString& out);

// Local wall-clock time, as QTime::currentTime(), without asking the time zone on every
// call (that costs a file stat per call when TZ is unset); the offset is refreshed each minute.
VEXO_KERNEL_EXPORT QTime currentTime();

// Milliseconds of a monotonic clock: deadlines kept in it survive midnight and changes of the
// wall clock.
VEXO_KERNEL_EXPORT qint64 monotonicMs();

// Lets tests drive time: while set, monotonicMs() returns the function's milliseconds and
// currentTime() their time of day (milliseconds modulo a day). Null restores the system clocks.
typedef qint64 (*ClockFunction)();
VEXO_KERNEL_EXPORT void setClock(ClockFunction clock);

} // namespace utils

// 8-bit helpers.

// Decimal, "0x" hex, "0b" binary or "0" octal; blanks, tabs and "." are skipped. ok may be null.
VEXO_KERNEL_EXPORT unsigned long numImageToULong(const char* text, bool* ok);
VEXO_KERNEL_EXPORT int hexLiteralToInt(char c);
VEXO_KERNEL_EXPORT int literalToInt(char c, int radix);
VEXO_KERNEL_EXPORT char digitsToLiteral(int d);
VEXO_KERNEL_EXPORT int getDigitsCount(unsigned long v, int radix);
VEXO_KERNEL_EXPORT int getDigitsCount(int v, int radix);
// Digits of v (upper case), zero-padded to a positive width; new[] (caller frees); null for a
// radix below 2 or a width too small.
VEXO_KERNEL_EXPORT char* ulongToPChar(unsigned long v, int width, int radix);
// Adds the n bytes to sum as signed 8-bit values; always true.
VEXO_KERNEL_EXPORT bool fixDataSum(int& sum, const char* p, int n);

// Two upper-case hex digits per byte and a NUL; out holds 2n+1 bytes.
VEXO_KERNEL_EXPORT void hexEncoding(const char* p, int n, char* out);
VEXO_KERNEL_EXPORT void hexEncoding(AsciiZ& in, AsciiZ& out, bool append);
// One byte per digit pair and a NUL; out holds n/2+1 bytes. False for an odd n or a non-hex
// character (bytes written so far stay, no NUL).
VEXO_KERNEL_EXPORT bool hexDecoding(const char* p, int n, char* out);
// Clears out unless append; on a non-hex character out is cleared completely.
VEXO_KERNEL_EXPORT bool hexDecoding(AsciiZ& in, AsciiZ& out, bool append);

VEXO_KERNEL_EXPORT void hexDump(AsciiZ& in, AsciiZ& out, char sep, int limit);
VEXO_KERNEL_EXPORT void hexDump(const char* p, int len, AsciiZ& out, char sep, int limit);
VEXO_KERNEL_EXPORT void hexDump(const char* p, int len, std::string& out, char sep, int limit);

VEXO_KERNEL_EXPORT bool isIdCharSet(unsigned char c);
VEXO_KERNEL_EXPORT bool isIdFirstCharSet(unsigned char c);

// Milliseconds from from to to; -1 when to has fewer whole seconds than from.
VEXO_KERNEL_EXPORT int subTimevalMs(const timeval& from, const timeval& to);

// Every byte as two upper-case hex digits followed by sep; new[] (caller frees).
VEXO_KERNEL_EXPORT char* binToPChar(const char* p, int n, char sep);
