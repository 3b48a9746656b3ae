#pragma once

#include <QMap>
#include <QString>

class ExRowData;

// One pending file write: the row that started it and the file's total size in bytes.
class FileTransferItem
{
public:
    ExRowData* row = nullptr; // not owned
    qint64 size = 1;
};

// Pending file writes by file name without folder; filled by the rows, emptied by the table.
extern QMap<QString, FileTransferItem> m_mpFileTransferItems;
