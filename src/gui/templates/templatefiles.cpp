#include "templatefiles.h"

#include "classdb.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "share.h"

#include <QDir>
#include <QFileInfo>

QString TemplateFiles::rootPath()
{
    return QStringLiteral("templates");
}

bool TemplateFiles::isPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString TemplateFiles::typePath(const QString& type)
{
    if (!isPlainName(type))
        return QString();
    return QStringLiteral("%1/%2").arg(rootPath(), type);
}

QString TemplateFiles::templatePath(const QString& type, const QString& name)
{
    if (!isPlainName(type) || !isPlainName(name))
        return QString();
    return QStringLiteral("%1/%2/%3.xml").arg(rootPath(), type, name);
}

bool TemplateFiles::staysInside(const QString& path)
{
    // Every existing step from the tree's root down must be a real folder or file, not a link.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first() != rootPath())
        return false;
    QString step;
    for (const QString& part : parts) {
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return false;
        step = step.isEmpty() ? part : step + QLatin1Char('/') + part;
        const QFileInfo fi(step);
        if (fi.isSymLink())
            return false;
        if (!fi.exists())
            break;
    }
    return true;
}

QStringList TemplateFiles::typeList()
{
    const QDir dir(rootPath());
    if (!dir.exists())
        return QStringList();
    // A linked folder or file leads out of the tree, and opening it is refused: it is not offered.
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

QStringList TemplateFiles::nameList(const QString& type)
{
    QStringList out;
    const QString path = typePath(type);
    if (path.isEmpty())
        return out;
    const QDir dir(path);
    if (!dir.exists())
        return out;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& fi : files)
        out << fi.baseName();
    return out;
}

bool TemplateFiles::removeTree(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (!staysInside(clean) || clean == rootPath())
        return false;
    const QFileInfo fi(clean);
    if (!fi.isDir())
        return false;
    removeEntries(clean);
    return QDir().rmdir(fi.absoluteFilePath());
}

bool TemplateFiles::removeEntries(const QString& path)
{
    bool ok = true;
    const QDir dir(path);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entries) {
        const QString child = QStringLiteral("%1/%2").arg(path, fi.fileName());
        if (fi.isSymLink() || !fi.isDir()) {
            // A link goes, its target stays.
            ok = QFile::remove(child) && ok;
        } else {
            ok = removeEntries(child) && ok;
            ok = QDir().rmdir(QFileInfo(child).absoluteFilePath()) && ok;
        }
    }
    return ok;
}

DeviceClass* TemplateFiles::deviceClass(const QString& className)
{
    return share::classDb ? share::classDb->deviceClassMap.value(className, nullptr) : nullptr;
}

ParamClass* TemplateFiles::findParamClass(const DeviceClass* cls, const QString& name)
{
    if (!cls)
        return nullptr;
    if (ParamClass* pc = cls->paramClassMap.value(name, nullptr))
        return pc;
    for (ParamClass* pc : cls->paramClasses) {
        if (pc && pc->aliasMap.contains(name))
            return pc->aliasMap.value(name);
    }
    return cls->referenceMap.value(name, nullptr);
}

ParamClass* TemplateFiles::findParamClass(const QString& className, const QString& name)
{
    return findParamClass(deviceClass(className), name);
}

ParamClass* TemplateFiles::arrayClass(const QString& className, const QString& name)
{
    const DeviceClass* cls = deviceClass(className);
    return cls ? cls->paramClassMap.value(name + QStringLiteral("[]"), nullptr) : nullptr;
}
