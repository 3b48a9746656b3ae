#include "classdb.h"
#include "regularfile.h"

#include "abstractlog.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "saxclassparser.h"
#include "share.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace
{
const QString kSystemClassName = QStringLiteral("SERVICE");
// A class file is read whole; anything this large is no class file.
constexpr qint64 kMaxClassFileSize = RegularFile::kMaxClassFile;
} // namespace

ClassDb::ClassDb(QObject* parent) : QObject(parent)
{
    createSystemDeviceClass();
    loadDir(share::xmlClassesPath);
}

ClassDb::~ClassDb() = default;

void ClassDb::createSystemDeviceClass()
{
    if (deviceClassMap.contains(kSystemClassName)) {
        if (share::pLog)
            share::pLog->addWarning(
                AbstractLog::tr("[ClassDb::] Can't create device class '%1', because class already exists.")
                    .arg(kSystemClassName));
        return;
    }
    auto* cls = new DeviceClass(this);
    cls->name = kSystemClassName;
    deviceClassMap.insert(cls->name, cls);
    deviceClasses.append(cls);

    auto* root = new ParamClass;
    root->name = QStringLiteral("root");
    root->humanName = QStringLiteral("Administrator");
    root->info = QStringLiteral("Parameter is used for system control.");
    root->type = Vexo::ASCIIZ;
    root->access = 3;
    if (!cls->appendParamClass(root))
        delete root;
}

void ClassDb::loadDir(const QString& dir)
{
    if (!QFileInfo(dir).isDir()) {
        if (share::pLog)
            share::pLog->addError(AbstractLog::tr("Directory '%1' is not exits").arg(dir));
        return;
    }
    if (share::pLog)
        share::pLog->addMessage(
            tr("[ClassDb::loadDir()] Check directory '%1' for the device class database.").arg(dir));

    // Name filters match without regard to case; symbolic links to folders are not followed.
    // System too: a FIFO or a device under a file's name is named in the log, not passed over.
    QDirIterator it(dir, {QStringLiteral("*.xml"), QStringLiteral("*.XML")},
                    QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        loadFromFile(it.next());
    // The records keep their shared texts; the pools are only needed while reading.
    m_textPool = {};
    m_infoPool = {};
}

bool ClassDb::loadFromFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        if (share::pLog)
            share::pLog->addError(tr("File not found: %1").arg(fileName));
        return false;
    }
    // Only a regular file within the bound is read, so a FIFO or a device never stalls start-up.
    QByteArray bytes;
    QString why;
    if (!RegularFile::read(fileName, kMaxClassFileSize, bytes, &why)) {
        if (share::pLog)
            share::pLog->addError(AbstractLog::tr("Can't open file '%1': %2").arg(fileName, why));
        return false;
    }
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    SaxClassParser parser(fileName, this);
    return parser.parse(&file);
}

bool ClassDb::appendDeviceClass(DeviceClass* cls)
{
    if (!cls)
        return false;
    if (deviceClassMap.contains(cls->name)) {
        if (share::pLog)
            share::pLog->addWarning(AbstractLog::tr("Device class '%1' already exists!").arg(cls->name));
        return false;
    }
    deviceClassMap.insert(cls->name, cls);
    deviceClasses.append(cls);
    cls->setParent(this);
    return true;
}
