#include "hosttypedb.h"

#include "abstractlog.h"
#include "hosttype.h"
#include "regularfile.h"
#include "saxfile.h"
#include "saxhosttypeparser.h"
#include "share.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace
{
constexpr qint64 kMaxHostTypeFileSize = RegularFile::kMaxHostTypeFile;
}

HostTypeDb::HostTypeDb(QObject* parent) : QObject(parent)
{
    loadDir(share::xmlNodeTypesPath);
    // Added last, so that lookups of "none" find the empty built-in type whatever the files say.
    addHostType(new HostType(NULL_HOST_TYPE, this));
}

void HostTypeDb::loadDir(const QString& path)
{
    if (!QFileInfo(path).isDir()) {
        if (share::pLog)
            share::pLog->addError(tr("[HostTypeDb::loadDir()] Directory '%1' is not exits").arg(path));
        return;
    }
    if (share::pLog)
        share::pLog->addMessage(
            tr("[HostTypeDb::loadDir()] Check directory '%1' for the hosts database").arg(path));
    QDirIterator it(path, QStringList() << QStringLiteral("*.xml") << QStringLiteral("*.XML"),
                    // System too: a FIFO or a device under a file's name is named in the log, not passed over.
                    QDir::Files | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        loadDb(it.next());
}

bool HostTypeDb::loadDb(const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        if (share::pLog)
            share::pLog->addError(tr("File not found: %1").arg(fileName));
        return false;
    }
    SaxHostTypeParser parser(fileName, this);
    return saxfile::parse(fileName, &parser, kMaxHostTypeFileSize);
}

void HostTypeDb::addHostType(HostType* type)
{
    if (!type)
        return;
    m_listHostTypes.append(type);
    m_mapHostTypes.insert(type->hostTypeName(), type);
}

HostType* HostTypeDb::findHostType(const QString& name) const
{
    return m_mapHostTypes.value(name, nullptr);
}

bool HostTypeDb::checkTypeName(QString name) const
{
    return m_mapHostTypes.contains(name);
}
