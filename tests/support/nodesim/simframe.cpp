#include "simframe.h"

namespace
{
const char kDigits[] = "0123456789ABCDEF";

int hexDigitCount(qint64 value)
{
    int n = 0;
    do {
        ++n;
        value >>= 4;
    } while (value != 0);
    return n;
}
} // namespace

QByteArray SimFrame::hex(quint32 value)
{
    return QByteArray::number(value, 16).toUpper();
}

int SimFrame::hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool SimFrame::parseHex(const QByteArray& text, quint32* value)
{
    if (text.isEmpty() || text.size() > 8)
        return false;
    quint32 v = 0;
    for (char c : text) {
        const int d = hexValue(c);
        if (d < 0)
            return false;
        v = v * 16 + quint32(d);
    }
    *value = v;
    return true;
}

quint32 SimFrame::byteSum(const QByteArray& bytes)
{
    quint32 sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return sum;
}

QByteArray SimFrame::header(int command, qint64 length, quint32* sum)
{
    QByteArray out;
    out.append(':');
    if (length <= 7) {
        out.append(kDigits[length]);
    } else {
        const int n = hexDigitCount(length);
        out.append(kDigits[16 - n]);
        for (int i = n - 1; i >= 0; --i)
            out.append(kDigits[(length >> (4 * i)) & 0xF]);
    }
    out.append(kDigits[(command >> 4) & 0xF]);
    out.append(kDigits[command & 0xF]);
    *sum = byteSum(out) - quint8(':');
    return out;
}

QByteArray SimFrame::footer(quint32 sum)
{
    const quint32 cs = (256 - (sum % 256)) % 256;
    QByteArray out;
    out.append(kDigits[cs >> 4]);
    out.append(kDigits[cs & 0xF]);
    return out;
}

QByteArray SimFrame::encode(int command, const QByteArray& data)
{
    quint32 sum = 0;
    QByteArray out = header(command, data.size(), &sum);
    out.append(data);
    out.append(footer(sum + byteSum(data)));
    out.append('\0');
    return out;
}
