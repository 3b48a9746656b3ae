#pragma once

#include <QByteArray>

// Node-side encoder of the framed wire format:
// ':' length-header [length digits] command(2 hex) data checksum(2 hex) [NUL].
class SimFrame
{
public:
    // A whole frame ending in NUL.
    static QByteArray encode(int command, const QByteArray& data);
    // Start character, length field and command of a frame sent in pieces; *sum receives the
    // running byte sum after ':'.
    static QByteArray header(int command, qint64 length, quint32* sum);
    // The two checksum digits for a running sum (no NUL: streamed frames carry none).
    static QByteArray footer(quint32 sum);
    static quint32 byteSum(const QByteArray& bytes);
    // Upper-case hex without leading zeros ("0" for zero).
    static QByteArray hex(quint32 value);
    // Hex digit value, or -1.
    static int hexValue(char c);
    // Whole text as a hex number; false for an empty text, a non-digit or more than 8 digits.
    static bool parseHex(const QByteArray& text, quint32* value);
};
