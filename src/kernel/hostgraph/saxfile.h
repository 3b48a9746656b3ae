#pragma once

#include <QString>

class QXmlDefaultHandler;

// Runs a SAX reader over one file with the handler as content and error handler. Files that
// cannot be opened or exceed maxBytes are refused with a log line before anything is read.
namespace saxfile
{
bool parse(const QString& fileName, QXmlDefaultHandler* handler, qint64 maxBytes);
}
