#include "saxhosttypeparser.h"

#include "abstractlog.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "share.h"

namespace
{
const QString kNodeTypeList = QStringLiteral("nodetypelist");
const QString kNodeType = QStringLiteral("nodetype");
const QString kDevice = QStringLiteral("device");
} // namespace

SaxHostTypeParser::SaxHostTypeParser(const QString& fileName, HostTypeDb* db)
    : m_sFileName(fileName), m_pDb(db), m_pHostType(nullptr), m_iState(idle)
{
}

SaxHostTypeParser::~SaxHostTypeParser()
{
    dataReset();
}

void SaxHostTypeParser::error(const QString& text) const
{
    if (share::pLog)
        share::pLog->addError(text);
}

bool SaxHostTypeParser::refuseTag(const QString& qName, bool known)
{
    if (known)
        error(QObject::tr("Unexpected tag '%1' in file '%2'").arg(qName, m_sFileName));
    else
        error(QObject::tr("Unknown tag '%1' in file '%2'").arg(qName, m_sFileName));
    return false;
}

void SaxHostTypeParser::dataReset()
{
    delete m_pHostType;
    m_pHostType = nullptr;
}

bool SaxHostTypeParser::startDocument()
{
    if (!m_pDb) {
        error(QObject::tr("Nodetype database object is not set for parsing"));
        return false;
    }
    m_iState = document;
    dataReset();
    return true;
}

bool SaxHostTypeParser::endDocument()
{
    if (share::pLog)
        share::pLog->addMessage(QObject::tr("Parsing for '%1' is done successfull").arg(m_sFileName));
    m_iState = idle;
    dataReset();
    return true;
}

bool SaxHostTypeParser::startElement(const QString&, const QString&, const QString& qName,
                                     const QXmlAttributes& atts)
{
    if (qName == kNodeTypeList) {
        if (m_iState != document)
            return refuseTag(qName, true);
        m_iState = inNodeTypeList;
        return true;
    }
    if (qName == kNodeType) {
        if (m_iState != inNodeTypeList)
            return refuseTag(qName, true);
        const QString name = atts.value(QStringLiteral("name"));
        if (name.isEmpty()) {
            error(QObject::tr("Nodetype name is absent"));
            return false;
        }
        dataReset();
        m_pHostType = new HostType(name, m_pDb);
        const QString protocol = atts.value(QStringLiteral("protocol"));
        m_pHostType->setProtocolName(protocol.isEmpty() ? QStringLiteral("vexo") : protocol);
        m_iState = inNodeType;
        return true;
    }
    if (qName == kDevice) {
        if (m_iState != inNodeType)
            return refuseTag(qName, true);
        m_iState = inDevice;
        return true;
    }
    return refuseTag(qName, false);
}

bool SaxHostTypeParser::endElement(const QString&, const QString&, const QString& qName)
{
    if (qName == kNodeTypeList) {
        if (m_iState != inNodeTypeList)
            return refuseTag(qName, true);
        m_iState = document;
        return true;
    }
    if (qName == kNodeType) {
        if (m_iState != inNodeType || !m_pHostType)
            return refuseTag(qName, true);
        if (m_pDb->findHostType(m_pHostType->hostTypeName())) {
            error(QObject::tr("Nodetype '%1' already exists in file '%2'")
                      .arg(m_pHostType->hostTypeName(), m_sFileName));
            return false;
        }
        m_pDb->addHostType(m_pHostType);
        m_pHostType = nullptr;
        m_iState = inNodeTypeList;
        return true;
    }
    if (qName == kDevice) {
        if (m_iState != inDevice)
            return refuseTag(qName, true);
        m_iState = inNodeType;
        return true;
    }
    return refuseTag(qName, false);
}

bool SaxHostTypeParser::characters(const QString& text)
{
    if (m_iState != inDevice)
        return true;
    if (text.isEmpty()) {
        error(QObject::tr("'device' tag has empty value in '%1'").arg(m_sFileName));
        return false;
    }
    if (m_pHostType)
        m_pHostType->addDeviceClassName(text);
    return true;
}

bool SaxHostTypeParser::fatalError(const QXmlParseException& exception)
{
    error(AbstractLog::tr("Error [%1, %2]: %3 (file %4)")
              .arg(QString::number(exception.lineNumber()), QString::number(exception.columnNumber()),
                   exception.message(), m_sFileName));
    dataReset();
    return false;
}
