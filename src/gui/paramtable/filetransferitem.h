#pragma once

#include "exrowdata.h"

#include <QList>
#include <QPointer>
#include <QString>

class DeviceDb;

// One pending file write: the host it goes to, the row that started it, the file's name without
// folder and its total size in bytes.
class FileTransferItem
{
public:
    // Not owned; rows go with their page or engine while a transfer may still report.
    QPointer<ExRowData> row;
    qint64 size = 1;
    QString fileName;
    const DeviceDb* host = nullptr;
    // The node has reported some of it: its upload is under way.
    bool started = false;
};

// Pending file writes, one entry per write, in queue order; filled by the rows, emptied by the
// table. Two writes of one name (from two folders, or twice) each keep their own entry.
extern QList<FileTransferItem> m_lFileTransferItems;

// The oldest unfinished write of this name to this host: a node's notice names the file only, and
// the node takes the files one after the other.
int pendingFileTransfer(const DeviceDb* host, const QString& fileName);
// The oldest write of this name to this host that the node has not begun to report: the one a
// protocol drops when it comes to send it.
int unstartedFileTransfer(const DeviceDb* host, const QString& fileName);
