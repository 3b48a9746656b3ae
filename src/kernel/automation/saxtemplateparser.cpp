#include "saxtemplateparser.h"
#include "regularfile.h"

#include "abstractlog.h"
#include "action.h"
#include "share.h"

#include <QCoreApplication>
#include <QBuffer>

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

// The whole text of a template, read only from a regular file within the bound; a file that
// cannot be read is logged.
struct TemplateText {
    QString fileName;
    QByteArray bytes;
    QBuffer buffer;
    bool open(const QString& file)
    {
        fileName = file;
        QString why;
        if (!RegularFile::read(file, SaxTemplateParser::MaxFileSize, bytes, &why)) {
            cannotRead(file, why);
            return false;
        }
        buffer.setBuffer(&bytes);
        return buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    }
};

bool checkOutcome(const QXmlStreamReader& reader, TemplateText& f)
{
    f.buffer.close();
    if (reader.hasError()) {
        failedToParse(f.fileName, reader.errorString());
        return false;
    }
    return true;
}

} // namespace

SaxTemplateParser::SaxTemplateParser() = default;

bool SaxTemplateParser::readFile(const QString& file, QList<Action*>& actions)
{
    TemplateText f;
    if (!f.open(file))
        return false;
    setDevice(&f.buffer);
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
    TemplateText f;
    if (!f.open(file))
        return 0;
    QXmlStreamReader reader(&f.buffer);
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
    TemplateText f;
    if (!f.open(file))
        return QStringList();
    QXmlStreamReader reader(&f.buffer);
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
