#pragma once

#include "kernel_global.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Packs folders and file lists into zip archives and unpacks them. Unpacking screens every entry
// name first: absolute names, "..", backslashes and link entries refuse the whole archive, so
// nothing is ever written outside the target folder.
class VEXO_KERNEL_EXPORT ZipUtils : public QObject
{
    Q_OBJECT
public:
    explicit ZipUtils(QObject* parent = nullptr);

    // True when the archive opened, every entry passed the checks and was written, and at least
    // one file came out of it. The files are extracted beside the folder and moved in only when
    // all of them came out whole: on false the folder is as it was.
    static bool unzip(const QString& archive, const QString& folder);
    // `dir` gets a trailing separator when it has none.
    static bool zipDir(QString& dir, const QString& archive);
    static bool zipFiles(const QStringList& files, const QString& archive);
    // One progress() per path, in list order. False when the archive could not be made or not
    // written to its end (a full disk): its file is then no archive to keep.
    bool zipFilesWithProgress(const QStringList& files, const QString& archive);

    // The checks unzip() applies to an entry name; a name ending in "/" is a folder entry.
    static bool isSafeEntryName(const QString& name);

    // unzip() extracts into a folder beside the target named after it: target name, this infix,
    // six random letters and digits.
    static constexpr const char* kStagingInfix = ".unzip-";

    // Upper bounds of what unzip() writes, per entry and per archive.
    static const qint64 kMaxEntrySize = 64 * 1024 * 1024;
    static const qint64 kMaxArchiveSize = 256 * 1024 * 1024;

signals:
    void progress(QString name, bool res);
};
