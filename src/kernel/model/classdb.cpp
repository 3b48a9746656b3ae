#include "classdb.h"
#include "utils.h"

#include "abstractlog.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "saxclassparser.h"
#include "share.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace
{
const QString kSystemClassName = QStringLiteral("SERVICE");
// A class file is read whole; anything this large is no class file.
constexpr qint64 kMaxClassFileSize = 64 * 1024 * 1024;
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
    QDirIterator it(dir, {QStringLiteral("*.xml"), QStringLiteral("*.XML")},
                    QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        loadFromFile(it.next());
    // The records keep their shared texts; the pools are only needed while reading.
    m_textPool = {};
    m_infoPool = {};
}

bool ClassDb::loadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists()) {
        if (share::pLog)
            share::pLog->addError(tr("File not found: %1").arg(fileName));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (share::pLog)
            share::pLog->addError(
                AbstractLog::tr("Can't open file '%1': %2").arg(fileName, utils::fileErrorText(file)));
        return false;
    }
    if (file.size() > kMaxClassFileSize) {
        if (share::pLog)
            share::pLog->addError(AbstractLog::tr("File '%1' is too large for a class file (%2 bytes)")
                                      .arg(fileName, QString::number(file.size())));
        return false;
    }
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
