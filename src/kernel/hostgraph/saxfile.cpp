#include "saxfile.h"
#include "regularfile.h"

#include "abstractlog.h"
#include "share.h"

#include <QBuffer>
#include <QXmlDefaultHandler>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

namespace saxfile
{

bool parse(const QString& fileName, QXmlDefaultHandler* handler, qint64 maxBytes)
{
    // The input source holds the whole text; it is read only from a regular file within the bound.
    QByteArray bytes;
    QString why;
    if (!RegularFile::read(fileName, maxBytes, bytes, &why)) {
        if (share::pLog)
            share::pLog->addError(AbstractLog::tr("Can't open file '%1': %2").arg(fileName, why));
        return false;
    }
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QXmlInputSource source(&file);
    QXmlSimpleReader reader;
    reader.setContentHandler(handler);
    reader.setErrorHandler(handler);
    return reader.parse(&source);
}

} // namespace saxfile
