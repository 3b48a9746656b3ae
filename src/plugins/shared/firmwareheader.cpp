#include "firmwareheader.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace kit
{

namespace
{

QByteArray upToZero(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

int FirmwareHeader::check(const QString& path, const QString& boardType, QString* type, QString* version)
{
    // Opening a FIFO waits for a writer and would stop the whole client: only a file is read.
    if (!QFileInfo(path).isFile())
        return Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Unreadable;
    char c = 0;
    if (!file.getChar(&c) || !isHexDigit(c))
        return NotFirmware;
    if (c != '1')
        return UnknownVersion;
    // Cut at the first zero byte before trimming: "ZOR-AU  \0..." is the type "ZOR-AU".
    const QString t = QString::fromLatin1(upToZero(file.read(18).mid(2)).trimmed());
    const QString first = QString::fromLatin1(upToZero(file.read(10)));
    const QString second = QString::fromLatin1(upToZero(file.read(7)));
    if (type)
        *type = t;
    if (version)
        *version = first + QLatin1Char(' ') + second;
    return t == boardType ? SameType : OtherType;
}

} // namespace kit
