#pragma once

// Reads an archive's central directory straight from its bytes, so the tests see what was written
// without going through the library under test.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtEndian>

struct ZipEntryInfo {
    QString name;
    int method = -1;
    int versionMadeBy = 0;
    int versionNeeded = 0;
    quint32 externalAttr = 0;
    quint32 uncompressedSize = 0;
};

inline quint16 le16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData() + at));
}

inline quint32 le32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at));
}

// False when the file is no archive without a comment.
inline bool readCentralDirectory(const QString& path, QList<ZipEntryInfo>& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.readAll();
    if (b.size() < 22)
        return false;
    const int eocd = b.size() - 22;
    if (le32(b, eocd) != 0x06054b50)
        return false;
    const int count = le16(b, eocd + 10);
    int at = int(le32(b, eocd + 16));
    for (int i = 0; i < count; ++i) {
        if (at + 46 > b.size() || le32(b, at) != 0x02014b50)
            return false;
        ZipEntryInfo e;
        e.versionMadeBy = le16(b, at + 4);
        e.versionNeeded = le16(b, at + 6);
        e.method = le16(b, at + 10);
        e.uncompressedSize = le32(b, at + 24);
        const int nameLen = le16(b, at + 28);
        const int extraLen = le16(b, at + 30);
        const int commentLen = le16(b, at + 32);
        e.externalAttr = le32(b, at + 38);
        e.name = QString::fromLocal8Bit(b.mid(at + 46, nameLen));
        out.append(e);
        at += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

inline QStringList entryNames(const QString& path)
{
    QList<ZipEntryInfo> entries;
    QStringList names;
    if (readCentralDirectory(path, entries)) {
        for (const ZipEntryInfo& e : entries)
            names << e.name;
    }
    return names;
}

// Info-ZIP's own integrity test; true when it exits with 0.
inline bool infoZipTestPasses(const QString& archive, QByteArray* output = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    if (!p.waitForFinished(60000))
        return false;
    if (output)
        *output = p.readAll();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
