#pragma once

// The folder a fuzz target writes its inputs and the reader's own files to. The readers open,
// write and sync files on every input; on a disk that costs more than the reading itself, so the
// folder is made in memory (/dev/shm) where the system has one and TMPDIR names no other place.
// It is removed when the fuzzer exits (a run ends in exit(); a failure keeps it for a look).

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

inline QTemporaryDir* newScratchDir()
{
    static QTemporaryDir* made = nullptr;
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    QTemporaryDir* dir = nullptr;
    if (qEnvironmentVariableIsEmpty("TMPDIR") && shm.isDir() && shm.isWritable()) {
        dir = new QTemporaryDir(shm.filePath() + QStringLiteral("/vexo-fuzz-XXXXXX"));
        if (!dir->isValid()) {
            delete dir;
            dir = nullptr;
        }
    }
    if (!dir)
        dir = new QTemporaryDir;
    if (!made)
        std::atexit([] { delete made; });
    made = dir;
    return dir;
}
