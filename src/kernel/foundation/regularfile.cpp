#include "regularfile.h"
#include "utils.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
QString kindText(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no regular file");
}

void setWhy(QString* why, const QString& text)
{
    if (why)
        *why = text;
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("the file is larger than %1 bytes").arg(maxBytes);
}

// A descriptor of a regular file within the bound, or -1. O_NONBLOCK keeps the open of a FIFO
// from waiting for a writer; the kind is then taken from the open descriptor itself, so a file
// swapped after a look at its name changes nothing.
int openChecked(const QString& path, qint64 maxBytes, QString* why)
{
    if (path.isEmpty()) {
        setWhy(why, utils::fileErrorText(ENOENT));
        return -1;
    }
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        setWhy(why, utils::fileErrorText(errno));
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        setWhy(why, utils::fileErrorText(errno));
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        setWhy(why, QStringLiteral("it is %1, not a regular file; skipped").arg(kindText(st.st_mode)));
        ::close(fd);
        return -1;
    }
    if (qint64(st.st_size) > maxBytes) {
        setWhy(why, tooLarge(maxBytes));
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}
} // namespace

bool RegularFile::open(QFile& file, const QString& path, qint64 maxBytes, QString* why,
                       QIODevice::OpenMode extra)
{
    const int fd = openChecked(path, maxBytes, why);
    if (fd < 0)
        return false;
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setWhy(why, utils::fileErrorText(file));
        return false;
    }
    return true;
}

bool RegularFile::read(const QString& path, qint64 maxBytes, QByteArray& data, QString* why)
{
    QFile file;
    if (!open(file, path, maxBytes, why))
        return false;
    // Read in pieces up to one byte past the bound: that byte tells a file that grew since the
    // check, and nothing larger is ever held.
    QByteArray bytes;
    bytes.reserve(qMin(file.size(), maxBytes) + 1);
    char piece[65536];
    while (bytes.size() <= maxBytes) {
        const qint64 n = file.read(piece, qMin<qint64>(sizeof(piece), maxBytes + 1 - bytes.size()));
        if (n < 0) {
            setWhy(why, QStringLiteral("The file cannot be read"));
            return false;
        }
        if (n == 0)
            break;
        bytes.append(piece, n);
    }
    if (bytes.size() > maxBytes) {
        setWhy(why, tooLarge(maxBytes));
        return false;
    }
    data = std::move(bytes);
    return true;
}

bool RegularFile::check(const QString& path, qint64 maxBytes, QString* why)
{
    const int fd = openChecked(path, maxBytes, why);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool SaveTarget::check(const QString& path, QString* why, Language language)
{
    struct stat st;
    // Missing (a dangling link included) is a new file; any other failure shows in the write.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return true;
    const char* reason = QT_TRANSLATE_NOOP("SaveTarget", "It is no regular file");
    if (S_ISDIR(st.st_mode))
        reason = QT_TRANSLATE_NOOP("SaveTarget", "It is a folder, not a regular file");
    else if (S_ISFIFO(st.st_mode))
        reason = QT_TRANSLATE_NOOP("SaveTarget", "It is a FIFO, not a regular file");
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        reason = QT_TRANSLATE_NOOP("SaveTarget", "It is a device, not a regular file");
    else if (S_ISSOCK(st.st_mode))
        reason = QT_TRANSLATE_NOOP("SaveTarget", "It is a socket, not a regular file");
    if (why)
        *why = language == English ? QString::fromLatin1(reason) : tr(reason);
    return false;
}
