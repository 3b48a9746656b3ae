#pragma once

#include "kernel_global.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

// Every file the client reads goes through here: only a regular file (after links are
// resolved) of at most its kind's bound is opened. A FIFO, a device or a folder in a file's place
// is refused without blocking: the open never waits for a writer and never reads without end.
class VEXO_KERNEL_EXPORT RegularFile
{
public:
    // Opens path for reading into file (a closed QFile). False with the reason in why (English,
    // for the caller's one log line) when it is missing, unreadable, no regular file or larger
    // than maxBytes.
    static bool open(QFile& file, const QString& path, qint64 maxBytes, QString* why,
                     QIODevice::OpenMode extra = {});
    // The whole file, never more than maxBytes + 1 bytes read: a file that grew past its bound
    // after the check is refused as well.
    static bool read(const QString& path, qint64 maxBytes, QByteArray& data, QString* why);
    // The same checks without keeping the file open, for readers that open the file themselves.
    static bool check(const QString& path, qint64 maxBytes, QString* why);

    // Bounds of the files the client reads, one per kind.
    static constexpr qint64 kMaxClassFile = qint64(64) * 1024 * 1024;
    static constexpr qint64 kMaxHostGraphFile = qint64(256) * 1024 * 1024;
    static constexpr qint64 kMaxHostTypeFile = qint64(16) * 1024 * 1024;
    static constexpr qint64 kMaxUserListFile = qint64(16) * 1024 * 1024;
    static constexpr qint64 kMaxActionListFile = qint64(16) * 1024 * 1024;
    static constexpr qint64 kMaxObservedBoardFile = qint64(16) * 1024 * 1024;
    static constexpr qint64 kMaxDeviceBoxFile = qint64(16) * 1024 * 1024;
    static constexpr qint64 kMaxTemplateFile = qint64(16) * 1024 * 1024;

    RegularFile() = delete;
};

// A file the client writes at a path the user named, or a setting names, is looked at here
// first: nothing there yet, or a regular file (also behind a link), may be written. A FIFO, a
// device, a socket or a folder in its place is refused before anything opens it: a plain open of
// a FIFO waits for a reader, and a save through a temporary file would put a regular file in its
// place. Nothing is opened here, so the look itself never waits.
class VEXO_KERNEL_EXPORT SaveTarget
{
    Q_DECLARE_TR_FUNCTIONS(SaveTarget)
public:
    // English for the kernel's own log lines, which stay English; else the user's language.
    enum Language { UserLanguage, English };

    // True when path may be written. Otherwise why, when given, gets the reason ("It is a FIFO,
    // not a regular file") for the caller's one line or message, which names the file.
    static bool check(const QString& path, QString* why, Language language = UserLanguage);

    SaveTarget() = delete;
};
