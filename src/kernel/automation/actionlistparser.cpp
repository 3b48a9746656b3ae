#include "actionlistparser.h"
#include "regularfile.h"
#include "utils.h"

#include "abstractlog.h"
#include "classdb.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "share.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QBuffer>
#include <QFile>
#include <QSettings>

namespace
{
QString trParser(const char* text)
{
    return QCoreApplication::translate("ActionListParser", text);
}
} // namespace

ActionListParser::ActionListParser() : QXmlStreamReader() {}

QString ActionListParser::actionListPath()
{
    return utils::settingsFilePath(QStringLiteral("vexo_action_list.xml"));
}

void ActionListParser::logError(const QString& text) const
{
    if (share::pLog)
        share::pLog->addError(text);
}

void ActionListParser::readFile()
{
    const QString path = actionListPath();
    QByteArray bytes;
    QString why;
    if (!RegularFile::read(path, RegularFile::kMaxActionListFile, bytes, &why)) {
        logError(trParser("Cannot read file %1: %2.").arg(path, why));
        return;
    }
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    read(&file, path);
}

void ActionListParser::read(QIODevice* device, const QString& fileName)
{
    m_sFileName = fileName;
    // Read whole: a list written by hand that names no encoding gets the class files' fallback.
    QByteArray data = device->readAll();
    int stray = 0;
    const utils::XmlFallback taken = utils::undeclaredXmlToUtf8(data, &stray);
    if (share::pLog && taken == utils::XmlFallback::Cp1251)
        share::pLog->addWarning(
            trParser("File %1 names no encoding and is not UTF-8: read as CP1251").arg(fileName));
    else if (share::pLog && taken == utils::XmlFallback::Utf8Repaired)
        share::pLog->addWarning(
            trParser("File %1 names no encoding and is UTF-8 with %2 invalid bytes: read as UTF-8, the bytes "
                     "replaced")
                .arg(fileName)
                .arg(stray));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    setDevice(&buffer);
    while (!atEnd()) {
        readNext();
        if (isStartElement()) {
            if (name() == QLatin1String("actionlist"))
                readRootElement();
            else
                raiseError(trParser("Not a actionlist file"));
        }
    }
    // Closing clears a file's error, so it is taken first.
    const QFileDevice* file = qobject_cast<QFileDevice*>(device);
    const bool readFailed = file && file->error() != QFileDevice::NoError;
    const QString readError = file ? utils::fileErrorText(*file) : device->errorString();
    device->close();
    if (hasError())
        logError(trParser("Failed to parse file %1: %2").arg(fileName, errorString()));
    else if (readFailed)
        logError(trParser("Cannot read file %1: %2.").arg(fileName, readError));
    // The reader keeps no pointer to a device its caller is about to destroy.
    setDevice(nullptr);
}

void ActionListParser::readRootElement()
{
    while (!atEnd()) {
        readNext();
        if (isEndElement())
            break;
        if (!isStartElement())
            continue;
        if (name() == QLatin1String("new"))
            readNewElement();
        else
            skipUnknownElement();
    }
}

void ActionListParser::readNewElement()
{
    events.clear();
    actions.clear();
    while (!atEnd()) {
        readNext();
        if (isEndElement())
            break;
        if (!isStartElement())
            continue;
        if (name() == QLatin1String("events_or"))
            readEventsOrElement();
        else if (name() == QLatin1String("actions_and"))
            readActionsAndElement();
        else
            skipUnknownElement();
    }
    // Also after a parse error inside the rule: what was read of it is attached.
    attachRule();
}

void ActionListParser::readEventsOrElement()
{
    while (!atEnd()) {
        readNext();
        if (isEndElement())
            break;
        if (!isStartElement())
            continue;
        if (name() == QLatin1String("event"))
            readEventElement();
        else
            skipUnknownElement();
    }
}

void ActionListParser::readActionsAndElement()
{
    while (!atEnd()) {
        readNext();
        if (isEndElement())
            break;
        if (!isStartElement())
            continue;
        if (name() == QLatin1String("action"))
            readActionElement();
        else
            skipUnknownElement();
    }
}

void ActionListParser::readEventElement()
{
    const QXmlStreamAttributes attrs = attributes();
    if (!attrs.hasAttribute(QLatin1String("to"))) {
        logError(trParser("[ActionListParser] Event without level ('to') is ignored in file %1, line %2")
                     .arg(m_sFileName)
                     .arg(lineNumber()));
    } else {
        Event event;
        bool ok = false;
        event.to = attrs.value(QLatin1String("to")).toInt(&ok, 10);
        if (!ok)
            event.to = 0;
        event.device = attrs.value(QLatin1String("device")).toString();
        event.param = attrs.value(QLatin1String("param")).toString();
        events.append(event);
    }
    skipUnknownElement();
}

void ActionListParser::readActionElement()
{
    const QXmlStreamAttributes attrs = attributes();
    const QStringView type = attrs.value(QLatin1String("type"));
    int kind = -1;
    if (type == QLatin1String("terminal"))
        kind = AlarmAction::TERMINAL;
    else if (type == QLatin1String("sound"))
        kind = AlarmAction::SOUND;
    else if (type == QLatin1String("email"))
        kind = AlarmAction::EMAIL;
    else if (type == QLatin1String("sms"))
        kind = AlarmAction::SMS;
    if (kind < 0) {
        logError(trParser("[ActionListParser] Action of unknown type '%1' is ignored in file %2, line %3")
                     .arg(type.toString(), m_sFileName)
                     .arg(lineNumber()));
    } else {
        actions.append(AlarmAction(AlarmAction::Type(kind), attrs.value(QLatin1String("address")).toString(),
                                   attrs.value(QLatin1String("text")).toString()));
    }
    skipUnknownElement();
}

void ActionListParser::skipUnknownElement()
{
    // Iterative, so a deeply nested element cannot exhaust the stack.
    skipCurrentElement();
}

void ActionListParser::attachRule()
{
    const ClassDb* db = share::classDb;
    if (!db)
        return;
    for (const Event& event : std::as_const(events)) {
        const DeviceClass* cls = db->deviceClassMap.value(event.device, nullptr);
        if (!cls)
            continue;
        ParamClass* pc = cls->paramClassMap.value(event.param, nullptr);
        if (!pc)
            continue;
        pc->alarmActions.insert(Vexo::AlarmType(event.to), actions);
    }
}
