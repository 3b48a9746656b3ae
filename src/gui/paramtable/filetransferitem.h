#pragma once

#include "exrowdata.h"

#include <QMap>
#include <QPointer>
#include <QString>

// One pending file write: the row that started it and the file's total size in bytes.
class FileTransferItem
{
public:
    // Not owned; rows go with their page or engine while a transfer may still report.
    QPointer<ExRowData> row;
    qint64 size = 1;
};

// Pending file writes by file name without folder; filled by the rows, emptied by the table.
extern QMap<QString, FileTransferItem> m_mpFileTransferItems;
