#include "saxfile.h"
#include "utils.h"

#include "abstractlog.h"
#include "share.h"

#include <QFile>
#include <QXmlDefaultHandler>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

namespace saxfile
{

bool parse(const QString& fileName, QXmlDefaultHandler* handler, qint64 maxBytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (share::pLog)
            share::pLog->addError(
                AbstractLog::tr("Can't open file '%1': %2").arg(fileName, utils::fileErrorText(file)));
        return false;
    }
    // The input source holds the whole text; nothing this large is one of our files.
    if (file.size() > maxBytes) {
        if (share::pLog)
            share::pLog->addError(
                AbstractLog::tr("File '%1' is too large (%2 bytes, at most %3)")
                    .arg(fileName, QString::number(file.size()), QString::number(maxBytes)));
        return false;
    }
    QXmlInputSource source(&file);
    QXmlSimpleReader reader;
    reader.setContentHandler(handler);
    reader.setErrorHandler(handler);
    return reader.parse(&source);
}

} // namespace saxfile
