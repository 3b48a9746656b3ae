#include "observedboardparser.h"
#include "regularfile.h"
#include "utils.h"

#include "abstractlog.h"
#include "boardcontroller.h"
#include "share.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QStringList>

namespace
{
QString trParser(const char* text)
{
    return QCoreApplication::translate("ObservedBoardParser", text);
}

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}
} // namespace

ObservedBoardParser::ObservedBoardParser(BoardController* target)
    : m_pTarget(target), m_pReader(new QXmlStreamReader)
{
}

ObservedBoardParser::~ObservedBoardParser()
{
    delete m_pReader;
}

bool ObservedBoardParser::readFile(const QString& file)
{
    QByteArray bytes;
    QString why;
    if (!RegularFile::read(file, RegularFile::kMaxObservedBoardFile, bytes, &why)) {
        logError(trParser("Cannot read file %1: %2.").arg(file, why));
        return false;
    }
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly | QIODevice::Text);
    QXmlStreamReader& xml = *m_pReader;
    xml.setDevice(&in);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("observer_list"))
            readObserverList();
        else
            xml.raiseError(trParser("Not a observer_list file"));
    }
    in.close();
    bool ok = true;
    if (xml.hasError()) {
        logError(trParser("Failed to parse file %1: %2").arg(file, xml.errorString()));
        ok = false;
    }
    xml.setDevice(nullptr);
    return ok;
}

void ObservedBoardParser::readObserverList()
{
    QXmlStreamReader& xml = *m_pReader;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("observer"))
            readObserver();
        else
            xml.skipCurrentElement();
    }
}

void ObservedBoardParser::readObserver()
{
    QXmlStreamReader& xml = *m_pReader;
    QStringList hosts;
    QStringList names;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("host")) {
            hosts << xml.attributes().value(QLatin1String("name")).toString();
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("devicelist")) {
            readDeviceList(names);
        } else {
            xml.skipCurrentElement();
        }
    }
    // Also after an error: the hosts read so far keep the devices read so far.
    if (m_pTarget) {
        for (const QString& host : std::as_const(hosts))
            m_pTarget->addHost(host, names);
    }
}

void ObservedBoardParser::readDeviceList(QStringList& names)
{
    QXmlStreamReader& xml = *m_pReader;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("device")) {
            const QString name = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            if (!xml.hasError())
                names << name;
        } else {
            xml.skipCurrentElement();
        }
    }
}
