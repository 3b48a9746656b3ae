#include "rootcommandparser.h"

#include "utils.h"

#include <QCoreApplication>

namespace
{

bool isLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("DeviceDb", text);
}

} // namespace

QString RootCommandParser::printable(const QByteArray& message, int limit)
{
    return utils::byteArrayToString(message, true, limit);
}

RootCommandParser::Command RootCommandParser::parse(const QByteArray& message)
{
    Command cmd;
    if (message.isEmpty()) {
        cmd.status = Empty;
        return cmd;
    }

    auto fail = [&](const QString& text) {
        cmd.status = Failed;
        cmd.error = text;
        return cmd;
    };
    auto unexpected = [&](unsigned char c, int limit) {
        return fail(tr("SystemDevice::...Parsing(): unexpected char '%1' in message '%2'.")
                        .arg(QChar::fromLatin1(char(c)))
                        .arg(printable(message, limit)));
    };
    // Numbers are gathered wide so that one longer than its field is refused, never wrapped.
    auto tooLong = [&]() {
        return fail(
            tr("SystemDevice::...Parsing(): number too long in message '%1'.").arg(printable(message, 200)));
    };

    int state = 0;
    quint64 word = 0;
    qint64 code = -1;
    for (int i = 0; i < message.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(message.at(i));
        switch (state) {
        case 0:
            if (!isLetter(c))
                return unexpected(c, 50);
            cmd.className.append(QChar::fromLatin1(char(c)));
            state = 1;
            break;
        case 1:
            if (isLetter(c) || isDigit(c)) {
                cmd.className.append(QChar::fromLatin1(char(c)));
            } else if (c == '+') {
                cmd.create = true;
                state = 2;
            } else if (c == '-') {
                cmd.create = false;
                state = 2;
            } else if (c == ':') {
                if (cmd.protocol != NoProtocol)
                    return fail(tr("SystemDevice::...Parsing(): redefining protocol in message '%1'.")
                                    .arg(printable(message, 200)));
                if (cmd.className == QLatin1String("snmp"))
                    cmd.protocol = Snmp;
                else if (cmd.className == QLatin1String("wemb-json"))
                    cmd.protocol = Json;
                else if (cmd.className == QLatin1String("vexo") || cmd.className == QLatin1String("native"))
                    cmd.protocol = Native;
                else
                    return fail(
                        tr("SystemDevice::...Parsing(): Unknown protocol in message '%1'. Use 'vexo', '")
                            .arg(printable(message, 200)));
                cmd.className.clear();
                state = 0;
            } else {
                return unexpected(c, 200);
            }
            break;
        case 2:
            if (hexValue(c) < 0)
                return unexpected(c, 200);
            word = quint64(hexValue(c));
            state = 3;
            break;
        case 3:
            if (hexValue(c) >= 0) {
                word = word * 16 + quint64(hexValue(c));
                if (word > 0xFFFFFFFFull)
                    return tooLong();
            } else if (c == ',' && cmd.create) {
                if (cmd.protocol == NoProtocol)
                    cmd.protocol = Native;
                state = (cmd.protocol == Native) ? 4 : 6;
            } else {
                return unexpected(c, 200);
            }
            break;
        case 4:
            if (hexValue(c) < 0)
                return unexpected(c, 200);
            code = hexValue(c);
            state = 5;
            break;
        case 5:
            if (hexValue(c) < 0)
                return unexpected(c, 200);
            code = code * 16 + hexValue(c);
            if (code > 0x7FFFFFFF)
                return tooLong();
            break;
        case 6:
            if (c == ' ') {
                if (!cmd.iface.isEmpty())
                    state = 7;
            } else {
                cmd.iface.append(QChar::fromLatin1(char(c)));
            }
            break;
        default: // 7: the rest is not looked at
            break;
        }
    }

    if (state != 3 && state != 5 && state != 6) {
        cmd.status = UnexpectedEnd;
        return cmd;
    }
    cmd.word = quint32(word);
    cmd.code = int(code);
    cmd.status = Ok;
    return cmd;
}
