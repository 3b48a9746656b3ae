#pragma once

#include "kernel_global.h"

#include <QString>
#include <QXmlDefaultHandler>

class HostType;
class HostTypeDb;

// Reader of one host type file; content and error handler of a QXmlSimpleReader.
class VEXO_KERNEL_EXPORT SaxHostTypeParser : public QXmlDefaultHandler
{
public:
    enum State { idle = 0, document = 1, inNodeTypeList = 2, inNodeType = 3, inDevice = 4 };

    SaxHostTypeParser(const QString& fileName, HostTypeDb* db);
    ~SaxHostTypeParser() override;
    SaxHostTypeParser(const SaxHostTypeParser&) = delete;
    SaxHostTypeParser& operator=(const SaxHostTypeParser&) = delete;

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
    HostTypeDb* m_pDb;
    HostType* m_pHostType;
    int m_iState;
};
