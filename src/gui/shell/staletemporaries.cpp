#include "staletemporaries.h"

#include "abstractlog.h"
#include "share.h"
#include "ziputils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{
bool held(const QString& path, const QSet<QString>& open)
{
    if (open.contains(path))
        return true;
    const QString below = path + QLatin1Char('/');
    for (const QString& p : open) {
        if (p.startsWith(below))
            return true;
    }
    return false;
}
} // namespace

bool StaleTemporaries::isSettingsTemporary(const QString& fileName)
{
    // One of the client's own files with the dot and six letters or digits of the copy written
    // aside; "<file>.ini.lock" is Qt's lock file, and other files of the folder are the user's.
    static const QStringList own = {
        QStringLiteral("vexo_client"),      QStringLiteral("vexo_menu_settings"),
        QStringLiteral("vexo_security"),    QStringLiteral("vexo_log_settings"),
        QStringLiteral("vexo_cm_settings"), QStringLiteral("vexo_action_list.xml"),
        QStringLiteral("host_graph.xml")};
    static const QRegularExpression tail(QStringLiteral("^\\.ini\\.[A-Za-z0-9]{6}$"));
    QStringList names = own;
    if (!share::xmlHostGraphFile.isEmpty())
        names << share::xmlHostGraphFile;
    for (const QString& name : qAsConst(names)) {
        if (fileName.startsWith(name) && tail.match(fileName.mid(name.size())).hasMatch())
            return true;
    }
    return false;
}

bool StaleTemporaries::isImportFolder(const QString& settingsFolder, const QString& name)
{
    const QString prefix = QFileInfo(settingsFolder).fileName() + QLatin1String(ZipUtils::kStagingInfix);
    static const QRegularExpression tail(QStringLiteral("^[A-Za-z0-9]{6}$"));
    return name.startsWith(prefix) && tail.match(name.mid(prefix.size())).hasMatch();
}

QSet<QString> StaleTemporaries::openPaths()
{
    QSet<QString> paths;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        // Other users' processes cannot be looked into; they cannot write this user's folder.
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFile::symLinkTarget(fds.filePath(fd));
            if (target.startsWith(QLatin1Char('/')))
                paths.insert(target);
        }
    }
    return paths;
}

QStringList StaleTemporaries::remove(const QString& settingsFolder)
{
    const QString folder = QDir::cleanPath(QFileInfo(settingsFolder).absoluteFilePath());
    QStringList candidates;
    const QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!fi.isSymLink() && isSettingsTemporary(fi.fileName()))
            candidates << fi.absoluteFilePath();
    }
    const QDir parent(QFileInfo(folder).absolutePath());
    for (const QFileInfo& fi : parent.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!fi.isSymLink() && isImportFolder(folder, fi.fileName()))
            candidates << fi.absoluteFilePath();
    }
    if (candidates.isEmpty())
        return candidates;

    // Listed first, then the descriptors looked at: a save that began before the listing holds
    // its copy open from its first byte, so it is seen here and its copy stays.
    const QSet<QString> open = openPaths();
    QStringList removed;
    for (const QString& path : qAsConst(candidates)) {
        if (held(path, open))
            continue;
        const bool isDir = QFileInfo(path).isDir();
        const bool gone = isDir ? QDir(path).removeRecursively() : QFile::remove(path);
        if (gone)
            removed << path;
        if (!share::pLog)
            continue;
        if (gone)
            share::pLog->addMessage(
                QStringLiteral("Removed %1, left by an interrupted %2")
                    .arg(path, isDir ? QStringLiteral("import") : QStringLiteral("save")));
        else
            share::pLog->addWarning(
                QStringLiteral("Can't remove %1, left by an interrupted %2")
                    .arg(path, isDir ? QStringLiteral("import") : QStringLiteral("save")));
    }
    return removed;
}
