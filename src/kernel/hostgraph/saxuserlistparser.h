#pragma once

#include "kernel_global.h"

#include <QPair>
#include <QString>
#include <QXmlDefaultHandler>

class UserCapabilities;

// Reader of one user list file; content and error handler of a QXmlSimpleReader.
class VEXO_KERNEL_EXPORT SaxUserListParser : public QXmlDefaultHandler
{
public:
    enum State { idle = 0, document = 1, inUsersList = 2, inUser = 3, inPermission = 4 };

    SaxUserListParser(const QString& fileName, UserCapabilities* target);

    // Reads one user list file into target with a parser of its own; the parse result.
    static bool parseFile(const QString& fileName, UserCapabilities* target);

    bool startDocument() override;
    bool endDocument() override;
    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName, const QString& qName) override;
    bool characters(const QString& text) override;
    bool fatalError(const QXmlParseException& exception) override;

    void dataReset();

private:
    bool refuseTag(const QString& qName, bool known);
public:
    // The reader's own error callback stays visible beside the message helper.
    using QXmlDefaultHandler::error;

private:
    void error(const QString& text) const;

    QString m_sFileName;
    UserCapabilities* m_pTarget;
    int m_iState;
    QString m_sUserName;
    QPair<QString, QString> m_permission;
};
