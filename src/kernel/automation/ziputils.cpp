#include "ziputils.h"

#include "abstractlog.h"
#include "regularfile.h"
#include "share.h"
#include "utils.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>
#include <zlib.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const quint32 kModeTypeMask = 0170000;
const quint32 kModeFile = 0100000;
const quint32 kModeDir = 0040000;
const quint32 kModeLink = 0120000;
const int kHostUnix = 3;
// Below this size deflate rarely pays; such entries are stored as they are.
const int kStoreBelow = 64;

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}

quint32 unixMode(QFile::Permissions p)
{
    quint32 mode = 0;
    if (p & QFileDevice::ReadOwner)
        mode |= 0400;
    if (p & QFileDevice::WriteOwner)
        mode |= 0200;
    if (p & QFileDevice::ExeOwner)
        mode |= 0100;
    if (p & QFileDevice::ReadGroup)
        mode |= 040;
    if (p & QFileDevice::WriteGroup)
        mode |= 020;
    if (p & QFileDevice::ExeGroup)
        mode |= 010;
    if (p & QFileDevice::ReadOther)
        mode |= 04;
    if (p & QFileDevice::WriteOther)
        mode |= 02;
    if (p & QFileDevice::ExeOther)
        mode |= 01;
    return mode;
}

QFile::Permissions permissionsOf(quint32 mode)
{
    QFile::Permissions p;
    if (mode & 0400)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0100)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & 040)
        p |= QFileDevice::ReadGroup;
    if (mode & 020)
        p |= QFileDevice::WriteGroup;
    if (mode & 010)
        p |= QFileDevice::ExeGroup;
    if (mode & 04)
        p |= QFileDevice::ReadOther;
    if (mode & 02)
        p |= QFileDevice::WriteOther;
    if (mode & 01)
        p |= QFileDevice::ExeOther;
    return p;
}

bool addEntry(QuaZip& zip, const QString& name, const QByteArray& data, QFile::Permissions perm, bool isDir)
{
    QuaZipNewInfo info(name); // stamped with the moment it is added
    info.externalAttr = (unixMode(perm) | (isDir ? kModeDir : kModeFile)) << 16;
    const int method = data.size() < kStoreBelow ? 0 : Z_DEFLATED;
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, method, Z_DEFAULT_COMPRESSION))
        return false;
    bool ok = data.isEmpty() || out.write(data) == data.size();
    out.close();
    return ok && out.getZipError() == ZIP_OK;
}

// The archive's file is held here rather than opened by QuaZip by name: QuaZip's close drops
// the error of the last flush (a full disk), so an archive cut short would look whole.
class ArchiveWriter
{
public:
    explicit ArchiveWriter(const QString& path) : m_file(path), m_zip(&m_file)
    {
        m_zip.setOsCode(kHostUnix);
        m_zip.setAutoClose(false);
    }
    bool open() { return m_zip.open(QuaZip::mdCreate); }
    QuaZip& zip() { return m_zip; }
    // True when every byte of the archive reached its file.
    bool finish()
    {
        m_zip.close();
        const bool ok = m_zip.getZipError() == ZIP_OK && m_file.flush();
        m_file.close();
        return ok && m_file.error() == QFileDevice::NoError;
    }

private:
    QFile m_file;
    QuaZip m_zip;
};

// Reads a file whole; false, with a log line, when it is no regular file within an entry's bound.
bool readWhole(const QString& path, QByteArray& data)
{
    QString why;
    if (RegularFile::read(path, ZipUtils::kMaxEntrySize, data, &why))
        return true;
    logError(QStringLiteral("[ZipUtils::] Can't read the file '%1': %2").arg(path, why));
    return false;
}

struct Entry {
    QString name;
    bool isDir = false;
    bool hasMode = false;
    quint32 mode = 0;
};

// No existing link may stand between the target folder and the path to be written.
bool crossesLink(const QString& base, const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = base;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isSymLink())
            return true;
    }
    return false;
}
// The folder beside the target that an archive is extracted into. It is held open while it
// lives, so a client starting meanwhile sees it in use and leaves it; a killed import leaves it
// to the next start's clean-up.
class Staging
{
public:
    explicit Staging(const QString& target)
        : m_dir(QFileInfo(target).absolutePath() + QLatin1Char('/') + QFileInfo(target).fileName() +
                QLatin1String(ZipUtils::kStagingInfix) + QStringLiteral("XXXXXX"))
    {
        if (m_dir.isValid())
            m_fd = ::open(QFile::encodeName(m_dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~Staging()
    {
        m_dir.remove();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

    // Renames each staged file over its place below target; on a failure the files moved so
    // far are taken back and what they replaced is restored.
    bool moveIn(const QStringList& files, const QString& target)
    {
        struct Moved {
            QByteArray place;
            QByteArray previous; // empty: nothing stood there
        };
        QList<Moved> moved;
        const QString kept = m_dir.path() + QStringLiteral("/.previous");
        bool ok = ::mkdir(QFile::encodeName(kept).constData(), 0700) == 0;
        for (int i = 0; ok && i < files.size(); ++i) {
            const QString placeName = target + QLatin1Char('/') + files.at(i);
            ok = utils::makeOwnerOnlyFolder(QFileInfo(placeName).absolutePath());
            if (!ok)
                break;
            Moved m;
            m.place = QFile::encodeName(placeName);
            struct stat st;
            if (::lstat(m.place.constData(), &st) == 0) {
                // A second name for what stands there now, to put it back if need be.
                m.previous = QFile::encodeName(kept + QLatin1Char('/') + QString::number(i));
                if (!S_ISREG(st.st_mode) || ::link(m.place.constData(), m.previous.constData()) != 0) {
                    ok = false;
                    break;
                }
            }
            const QByteArray staged = QFile::encodeName(m_dir.path() + QLatin1Char('/') + files.at(i));
            if (::rename(staged.constData(), m.place.constData()) != 0) {
                if (!m.previous.isEmpty())
                    ::unlink(m.previous.constData());
                ok = false;
                break;
            }
            moved.append(m);
        }
        if (ok)
            return true;
        for (int i = int(moved.size()) - 1; i >= 0; --i) {
            const Moved& m = moved.at(i);
            if (m.previous.isEmpty())
                ::unlink(m.place.constData());
            else
                ::rename(m.previous.constData(), m.place.constData());
        }
        return false;
    }

private:
    QTemporaryDir m_dir;
    int m_fd = -1;
};
} // namespace

ZipUtils::ZipUtils(QObject* parent) : QObject(parent) {}

bool ZipUtils::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    if (name.startsWith(QLatin1Char('/')))
        return false;
    // "C:..." is a drive path elsewhere.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool ZipUtils::unzip(const QString& archive, const QString& folder)
{
    const QString where = QStringLiteral("[ZipUtils::unzip()] ");
    // Only a regular file within the bound is opened, and the archive is read through that very
    // descriptor: a FIFO or a device in its place is refused without waiting.
    QFile source;
    QString why;
    if (!RegularFile::open(source, archive, kMaxArchiveSize, &why)) {
        logError(where + QStringLiteral("Can't open the archive '%1': %2").arg(archive, why));
        return false;
    }
    QuaZip zip(&source);
    if (!zip.open(QuaZip::mdUnzip)) {
        logError(where + QStringLiteral("Can't open the archive '%1'").arg(archive));
        return false;
    }

    // Every entry is screened before anything is written.
    QList<Entry> entries;
    qint64 declared = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            logError(where + QStringLiteral("Can't read an entry of '%1'").arg(archive));
            return false;
        }
        Entry e;
        e.name = info.name;
        if (!isSafeEntryName(e.name)) {
            logError(where + QStringLiteral("Entry '%1' of '%2' leads outside the target folder; "
                                            "nothing is extracted")
                                 .arg(e.name, archive));
            return false;
        }
        const quint32 mode = info.externalAttr >> 16;
        const quint32 type = mode & kModeTypeMask;
        if ((info.versionCreated >> 8) == kHostUnix || mode != 0) {
            if (type == kModeLink || (type != 0 && type != kModeFile && type != kModeDir)) {
                logError(where + QStringLiteral("Entry '%1' of '%2' is no plain file or folder; "
                                                "nothing is extracted")
                                     .arg(e.name, archive));
                return false;
            }
            e.hasMode = (mode & 0777) != 0;
            e.mode = mode & 0777;
        }
        e.isDir = e.name.endsWith(QLatin1Char('/')) || type == kModeDir;
        declared += qint64(info.uncompressedSize);
        if (qint64(info.uncompressedSize) > kMaxEntrySize || declared > kMaxArchiveSize) {
            logError(
                where +
                QStringLiteral("Entry '%1' of '%2' is too large; nothing is extracted").arg(e.name, archive));
            return false;
        }
        entries.append(e);
    }
    if (zip.getZipError() != UNZ_OK) {
        logError(where + QStringLiteral("The archive '%1' is damaged").arg(archive));
        return false;
    }
    int files = 0;
    for (const Entry& e : entries) {
        if (!e.isDir)
            ++files;
    }
    if (files == 0) {
        logError(where + QStringLiteral("The archive '%1' holds no files").arg(archive));
        return false;
    }

    if (!utils::makeOwnerOnlyFolder(folder)) {
        logError(where + QStringLiteral("Can't create the folder '%1'").arg(folder));
        return false;
    }
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    for (const Entry& e : entries) {
        if (crossesLink(base, e.name)) {
            logError(where + QStringLiteral("Entry '%1' of '%2' would be written through a link; "
                                            "nothing is extracted")
                                 .arg(e.name, archive));
            return false;
        }
    }

    // Everything is extracted beside the target folder first and moved in only when every entry
    // came out whole: a damaged entry late in the archive leaves the folder as it was.
    Staging staging(base);
    if (!staging.isValid()) {
        logError(where + QStringLiteral("Can't create a folder beside '%1' to extract into").arg(base));
        return false;
    }
    const QString stage = staging.path();

    // Folders first, then the files, as they stand in the archive.
    for (const Entry& e : entries) {
        if (!e.isDir)
            continue;
        const QString path = QDir::cleanPath(stage + QLatin1Char('/') + e.name);
        if (!utils::makeOwnerOnlyFolder(path)) {
            logError(where + QStringLiteral("Can't create the folder '%1'").arg(path));
            return false;
        }
        // Folders made here stay the owner's alone, whatever modes the archive carried.
    }

    qint64 written = 0;
    int index = 0;
    // Files in archive order, each once: of two entries of one name the later one counts.
    QStringList staged;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        if (index >= entries.size())
            break;
        const Entry& e = entries.at(index);
        if (e.isDir)
            continue;
        const QString relative = QDir::cleanPath(e.name);
        const QString path = stage + QLatin1Char('/') + relative;
        if (!path.startsWith(stage + QLatin1Char('/')) || relative.startsWith(QLatin1String(".."))) {
            logError(where + QStringLiteral("Entry '%1' leads outside the target folder").arg(e.name));
            return false;
        }
        if (!utils::makeOwnerOnlyFolder(QFileInfo(path).absolutePath())) {
            logError(where + QStringLiteral("Can't create the folder of '%1'").arg(path));
            return false;
        }
        QuaZipFile in(&zip);
        if (!in.open(QIODevice::ReadOnly)) {
            logError(where + QStringLiteral("Can't read the entry '%1'").arg(e.name));
            return false;
        }
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            in.close();
            logError(where + QStringLiteral("Can't write the file '%1'").arg(path));
            return false;
        }
        // The sizes in the headers may lie; what is actually inflated is bounded too.
        qint64 size = 0;
        bool ok = true;
        char buffer[64 * 1024];
        for (;;) {
            const qint64 n = in.read(buffer, sizeof buffer);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            size += n;
            written += n;
            if (size > kMaxEntrySize || written > kMaxArchiveSize || out.write(buffer, n) != n) {
                ok = false;
                break;
            }
        }
        in.close();
        // The CRC is checked when the entry is closed.
        if (!ok || in.getZipError() != UNZ_OK) {
            logError(where +
                     QStringLiteral("Can't extract the entry '%1'; nothing is extracted").arg(e.name));
            return false;
        }
        if (!out.flush() || (out.close(), out.error() != QFileDevice::NoError)) {
            logError(where + QStringLiteral("Can't write the file '%1'").arg(path));
            return false;
        }
        if (e.hasMode)
            QFile::setPermissions(path, permissionsOf(e.mode));
        staged.removeAll(relative);
        staged.append(relative);
    }

    // Every entry is whole: the files take their places, each replacing its namesake in one
    // step. Should one of them fail, those moved before are put back as they were.
    for (const Entry& e : entries) {
        if (!e.isDir)
            continue;
        const QString path = QDir::cleanPath(base + QLatin1Char('/') + e.name);
        if (!utils::makeOwnerOnlyFolder(path)) {
            logError(where + QStringLiteral("Can't create the folder '%1'").arg(path));
            return false;
        }
    }
    if (!staging.moveIn(staged, base)) {
        logError(where +
                 QStringLiteral("Can't move the extracted files into '%1'; the folder is left as it was")
                     .arg(base));
        return false;
    }
    return true;
}

bool ZipUtils::zipDir(QString& dir, const QString& archive)
{
    ArchiveWriter writer(archive);
    if (!writer.open())
        return false;
    QuaZip& zip = writer.zip();
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();

    bool ok = true;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink())
            continue;
        const QString relative = path.startsWith(dir) ? path.mid(dir.size()) : path;
        if (fi.isDir()) {
            ok = addEntry(zip, relative + QLatin1Char('/'), QByteArray(), fi.permissions(), true) && ok;
        } else if (fi.isFile()) {
            QByteArray data;
            if (readWhole(path, data))
                ok = addEntry(zip, relative, data, fi.permissions(), false) && ok;
        }
    }
    return writer.finish() && ok;
}

bool ZipUtils::zipFiles(const QStringList& files, const QString& archive)
{
    ArchiveWriter writer(archive);
    if (!writer.open())
        return false;
    QuaZip& zip = writer.zip();
    bool ok = true;
    for (const QString& path : files) {
        QByteArray data;
        if (!readWhole(path, data))
            continue;
        const QFileInfo fi(path);
        ok = addEntry(zip, fi.fileName(), data, fi.permissions(), false) && ok;
    }
    return writer.finish() && ok;
}

bool ZipUtils::zipFilesWithProgress(const QStringList& files, const QString& archive)
{
    ArchiveWriter writer(archive);
    if (!writer.open())
        return false;
    QuaZip& zip = writer.zip();
    // Once one entry failed the archive is suspect, so every later file is reported as failed.
    bool ok = true;
    for (const QString& path : files) {
        const QFileInfo fi(path);
        QByteArray data;
        if (!readWhole(path, data)) {
            emit progress(fi.fileName(), false);
            continue;
        }
        ok = addEntry(zip, fi.fileName(), data, fi.permissions(), false) && ok;
        emit progress(fi.fileName(), ok);
    }
    return writer.finish();
}
