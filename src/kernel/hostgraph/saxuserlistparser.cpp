#include "saxuserlistparser.h"

#include "abstractlog.h"
#include "regularfile.h"
#include "saxfile.h"
#include "share.h"
#include "usercapabilities.h"

#include <QFileInfo>

namespace
{
const QString kUsersList = QStringLiteral("userslist");
const QString kUser = QStringLiteral("user");
const QString kPermission = QStringLiteral("permission");
constexpr qint64 kMaxUserListFileSize = RegularFile::kMaxUserListFile;
} // namespace

SaxUserListParser::SaxUserListParser(const QString& fileName, UserCapabilities* target)
    : m_sFileName(fileName), m_pTarget(target), m_iState(idle)
{
}

bool SaxUserListParser::parseFile(const QString& fileName, UserCapabilities* target)
{
    if (!QFileInfo::exists(fileName)) {
        if (share::pLog)
            share::pLog->addError(QObject::tr("File not found: %1").arg(fileName));
        return false;
    }
    SaxUserListParser parser(fileName, target);
    return saxfile::parse(fileName, &parser, kMaxUserListFileSize);
}

void SaxUserListParser::error(const QString& text) const
{
    if (share::pLog)
        share::pLog->addError(text);
}

bool SaxUserListParser::refuseTag(const QString& qName, bool known)
{
    if (known)
        error(QObject::tr("Unexpected tag '%1' in file '%2'").arg(qName, m_sFileName));
    else
        error(QObject::tr("Unknown tag '%1' in file '%2'").arg(qName, m_sFileName));
    return false;
}

void SaxUserListParser::dataReset()
{
    m_sUserName.clear();
    m_permission.first.clear();
    m_permission.second.clear();
}

bool SaxUserListParser::startDocument()
{
    if (!m_pTarget) {
        error(QObject::tr("User Capabilities object is not set for parsing"));
        return false;
    }
    m_iState = document;
    dataReset();
    return true;
}

bool SaxUserListParser::endDocument()
{
    // A plain assignment: reading a file is no change of user that terminals must hear of.
    m_pTarget->m_sCurrentUser = m_pTarget->m_sDefaultUser;
    if (share::pLog)
        share::pLog->addMessage(QObject::tr("Parsing for '%1' is done successfull").arg(m_sFileName));
    m_iState = idle;
    dataReset();
    return true;
}

bool SaxUserListParser::startElement(const QString&, const QString&, const QString& qName,
                                     const QXmlAttributes& atts)
{
    if (qName == kUsersList) {
        if (m_iState != document)
            return refuseTag(qName, true);
        m_iState = inUsersList;
        return true;
    }
    if (qName == kUser) {
        if (m_iState != inUsersList)
            return refuseTag(qName, true);
        m_sUserName = atts.value(QStringLiteral("name"));
        m_pTarget->addUser(m_sUserName);
        m_iState = inUser;
        return true;
    }
    if (qName == kPermission) {
        if (m_iState != inUser)
            return refuseTag(qName, true);
        m_iState = inPermission;
        m_permission.second = atts.value(QStringLiteral("translation"));
        return true;
    }
    return refuseTag(qName, false);
}

bool SaxUserListParser::endElement(const QString&, const QString&, const QString& qName)
{
    if (qName == kPermission) {
        if (m_iState != inPermission)
            return refuseTag(qName, true);
        m_iState = inUser;
        return true;
    }
    if (qName == kUser) {
        if (m_iState != inUser)
            return refuseTag(qName, true);
        m_iState = inUsersList;
        dataReset();
        return true;
    }
    if (qName == kUsersList) {
        if (m_iState != inUsersList)
            return refuseTag(qName, true);
        m_iState = document;
        return true;
    }
    return refuseTag(qName, false);
}

bool SaxUserListParser::characters(const QString& text)
{
    if (m_iState != inPermission)
        return true;
    m_permission.first = text.trimmed();
    if (m_permission.first.isEmpty()) {
        error(QObject::tr("'permission' tag has empty value for user '%1' in '%2'")
                  .arg(m_sUserName, m_sFileName));
        return false;
    }
    m_pTarget->append(m_sUserName, m_permission);
    return true;
}

bool SaxUserListParser::fatalError(const QXmlParseException& exception)
{
    error(AbstractLog::tr("Error [%1, %2]: %3 (file %4)")
              .arg(QString::number(exception.lineNumber()), QString::number(exception.columnNumber()),
                   exception.message(), m_sFileName));
    dataReset();
    return false;
}
