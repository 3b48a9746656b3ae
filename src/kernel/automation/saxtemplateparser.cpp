#include "saxtemplateparser.h"
#include "utils.h"

#include "abstractlog.h"
#include "action.h"
#include "share.h"

#include <QCoreApplication>
#include <QFile>

namespace
{

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("SaxTemplateParser", text);
}

void cannotRead(const QString& file, const QString& why)
{
    logError(tr("Cannot read file %1: %2.").arg(file, why));
}

void failedToParse(const QString& file, const QString& why)
{
    logError(tr("Failed to parse file %1: %2").arg(file, why));
}

QString notATemplate()
{
    return tr("Not a template file");
}

bool isRootName(QStringView name)
{
    return name == QLatin1String("template") || name == QLatin1String("profile");
}

// Opens for reading as text; a file that cannot be opened or is too large is logged.
bool openForReading(QFile& f)
{
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        cannotRead(f.fileName(), utils::fileErrorText(f));
        return false;
    }
    if (f.size() > SaxTemplateParser::MaxFileSize) {
        cannotRead(f.fileName(), tr("the file is larger than %1 bytes").arg(SaxTemplateParser::MaxFileSize));
        f.close();
        return false;
    }
    return true;
}

// The outcome after reading: the reader's error first, then the file's.
bool checkOutcome(const QXmlStreamReader& reader, QFile& f)
{
    const QFileDevice::FileError fileError = f.error();
    const QString fileErrorText = utils::fileErrorText(f);
    f.close();
    if (reader.hasError()) {
        failedToParse(f.fileName(), reader.errorString());
        return false;
    }
    if (fileError != QFileDevice::NoError) {
        cannotRead(f.fileName(), fileErrorText);
        return false;
    }
    return true;
}

} // namespace

SaxTemplateParser::SaxTemplateParser() = default;

bool SaxTemplateParser::readFile(const QString& file, QList<Action*>& actions)
{
    QFile f(file);
    if (!openForReading(f))
        return false;
    setDevice(&f);
    while (!atEnd()) {
        readNext();
        if (!isStartElement())
            continue;
        if (isRootName(name()))
            readRootElement(actions);
        else
            raiseError(notATemplate());
    }
    const bool ok = checkOutcome(*this, f);
    setDevice(nullptr);
    return ok;
}

void SaxTemplateParser::readRootElement(QList<Action*>& actions)
{
    while (readNextStartElement()) {
        if (name() == QLatin1String("action"))
            actions.append(readActionElement());
        else
            skipUnknownElement();
    }
}

Action* SaxTemplateParser::readActionElement()
{
    Action* action = new Action;
    while (readNextStartElement()) {
        const QStringView n = name();
        if (n == QLatin1String("device")) {
            delete action->device;
            action->device = readDeviceElement();
        } else if (n == QLatin1String("param")) {
            delete action->param;
            action->param = readParamElement();
        } else if (n == QLatin1String("condition")) {
            delete action->condition;
            action->condition = readConditionElement();
        } else {
            skipUnknownElement();
        }
    }
    return action;
}

DeviceHelper* SaxTemplateParser::readDeviceElement()
{
    DeviceHelper* device = new DeviceHelper;
    device->className = attributes().value(QLatin1String("class")).toString();
    skipCurrentElement();
    return device;
}

ParamHelper* SaxTemplateParser::readParamElement()
{
    ParamHelper* param = new ParamHelper;
    const QXmlStreamAttributes a = attributes();
    param->name = a.value(QLatin1String("name")).toString();
    param->value = a.value(QLatin1String("value")).toString();
    param->type = ParamHelper::typeFromName(a.value(QLatin1String("type")).toString());
    const QStringView execute = a.value(QLatin1String("execute"));
    if (execute == QLatin1String("create"))
        param->execute = ParamHelper::Create;
    else if (execute == QLatin1String("destroy"))
        param->execute = ParamHelper::Destroy;
    else
        param->execute = ParamHelper::Plain;
    skipCurrentElement();
    return param;
}

ConditionHelper* SaxTemplateParser::readConditionElement()
{
    ConditionHelper* condition = new ConditionHelper;
    const QXmlStreamAttributes a = attributes();
    const QStringView type = a.value(QLatin1String("type"));
    if (type == QLatin1String("param_value"))
        condition->type = ConditionHelper::ParamValue;
    else if (type == QLatin1String("device_tag"))
        condition->type = ConditionHelper::DeviceTag;
    else
        condition->type = ConditionHelper::None;
    condition->value = a.value(QLatin1String("value")).toString();
    condition->name = a.value(QLatin1String("name")).toString();
    condition->btag = a.value(QLatin1String("btag")).toString();
    condition->tag = a.value(QLatin1String("tag")).toString();
    skipCurrentElement();
    return condition;
}

void SaxTemplateParser::skipUnknownElement()
{
    skipCurrentElement();
}

int SaxTemplateParser::isTemplate(const QString& file)
{
    QFile f(file);
    if (!openForReading(f))
        return 0;
    QXmlStreamReader reader(&f);
    int result = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("template"))
            result = 1;
        else if (reader.name() == QLatin1String("profile"))
            result = 2;
        else
            reader.raiseError(notATemplate());
        break;
    }
    return checkOutcome(reader, f) ? result : 0;
}

QStringList SaxTemplateParser::supportedDeviceClass(const QString& file)
{
    QFile f(file);
    if (!openForReading(f))
        return QStringList();
    QXmlStreamReader reader(&f);
    QStringList classes;
    bool inActions = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (!inActions) {
            inActions = reader.name() == QLatin1String("action");
            continue;
        }
        if (reader.name() != QLatin1String("device"))
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (a.hasAttribute(QLatin1String("class")) && !a.hasAttribute(QLatin1String("name")))
            classes.append(a.value(QLatin1String("class")).toString());
    }
    if (!checkOutcome(reader, f))
        return QStringList();
    return classes;
}
