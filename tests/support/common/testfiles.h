#pragma once

// Files and bytes for tests that send or receive whole files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace testfiles
{

// Bytes that no compression or pattern helps with, the same for one seed.
inline QByteArray noise(qint64 size, quint32 seed)
{
    QByteArray out(int(size), Qt::Uninitialized);
    QRandomGenerator rng(seed);
    rng.fillRange(reinterpret_cast<quint32*>(out.data()), out.size() / 4);
    return out;
}

// Writes bytes to path, its folder made first; false when not all of them were written.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What stands where a save is to write, for the saves that must refuse it: "fifo" (a named pipe
// at target), "folder" (a folder at target) or "unwritable folder" (a regular file where target's
// folder should be, which no user can write into, root neither). Its own folder is made first.
inline bool placeInTheWay(const QString& kind, const QString& target)
{
    const QString folder = QFileInfo(target).path();
    if (kind == QLatin1String("fifo"))
        return QDir().mkpath(folder) && ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0;
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(target);
    return writeFile(folder, QByteArray());
}

// True when what placeInTheWay put there is as it was: nothing replaced it or was written into it.
inline bool stillInTheWay(const QString& kind, const QString& target)
{
    struct stat st;
    if (kind == QLatin1String("fifo"))
        return ::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    if (kind == QLatin1String("folder"))
        return QFileInfo(target).isDir() &&
               QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const QFileInfo folder(QFileInfo(target).path());
    return folder.isFile() && folder.size() == 0;
}

// A full disk for this process while it lives: a write past `bytes` into any file fails (EFBIG)
// instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace testfiles
