#pragma once

#include "kernel_global.h"

#include <QMap>
#include <QString>
#include <QXmlDefaultHandler>

class HostGraph;

// Reader of the host graph file; content and error handler of a QXmlSimpleReader. Creates the
// graph's folders and hosts as their elements end.
class VEXO_KERNEL_EXPORT SaxHostGraphParser : public QXmlDefaultHandler
{
public:
    enum State {
        idle = 0,
        document = 1,
        inHostGraph = 2,
        inFolder = 3,
        inParentKey = 4,
        inAlias = 5,
        inHost = 6,
        inLink = 7,
        inUrl = 8,
        inPort = 9,
        inType = 10,
        inProtocol = 11,
        inVar = 12,
        inDescription = 13,
        inConfigFile = 14
    };

    SaxHostGraphParser(const QString& fileName, HostGraph* graph);

    bool startDocument() override;
    bool endDocument() override;
    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& atts) override;
    bool endElement(const QString& namespaceURI, const QString& localName, const QString& qName) override;
    bool characters(const QString& text) override;
    bool fatalError(const QXmlParseException& exception) override;

    void dataReset();

private:
    bool readItemKey(const QXmlAttributes& atts, bool folder);
    bool readLink(const QXmlAttributes& atts);
    bool readUrl(const QXmlAttributes& atts);
    bool readVar(const QXmlAttributes& atts);
    bool finishFolder();
    bool finishHost();
    bool refuseTag(const QString& qName, bool known);
public:
    // The reader's own error callback stays visible beside the message helper.
    using QXmlDefaultHandler::error;

private:
    bool error(const QString& text) const;

    QString m_sFileName;
    HostGraph* m_pGraph;
    int m_iState;

    // The item being read.
    QString m_sUrl;
    QString m_sAlias;
    QString m_sHostType;
    QString m_sProtocol;
    QString m_sDescription;
    int m_iKey;
    int m_iParentKey;
    int m_iPort;
    int m_iAutoConnect;
    QString m_sConfigFile;
    QMap<QString, QString> m_customVars;
};
