#pragma once

#include "kernel_global.h"

#include <QByteArray>
#include <QString>

// Parser of the commands carried by the system device's control parameter "root":
// [protocol:]class+word[,code | ,interface] creates a device, [protocol:]class-word removes one.
// It only reads the message; the device database carries the command out.
class VEXO_KERNEL_EXPORT RootCommandParser
{
public:
    enum Status {
        Ok,            // a complete command
        Empty,         // nothing to parse
        UnexpectedEnd, // the message stops in the middle of a part
        Failed         // a byte that does not fit, or a bad protocol word; see error
    };

    // Protocol numbers as Vexo::ProtocolType counts them.
    enum Protocol { NoProtocol = 0, Native = 1, Json = 2, Snmp = 3 };

    struct Command {
        Status status = Empty;
        int protocol = NoProtocol;
        QString className;
        QString iface;
        quint32 word = 0; // low byte tag, second byte base tag
        int code = -1;
        bool create = true;
        QString error; // the log line for Failed
        int tag() const { return int(word & 0xFF); }
        int baseTag() const { return int((word >> 8) & 0xFF); }
    };

    static Command parse(const QByteArray& message);

    // The message as the log lines show it: printable form, cut after limit bytes.
    static QString printable(const QByteArray& message, int limit);
};
