#include "saxhostgraphparser.h"

#include "abstractlog.h"
#include "hostgraph.h"
#include "nodeattr.h"
#include "protocolmanager.h"
#include "share.h"

#include <QHash>

namespace
{
// Element name, the state it may start in and the state it opens.
struct ElementRule {
    int required;
    int opened;
};

const QHash<QString, ElementRule>& elementRules()
{
    using S = SaxHostGraphParser;
    static const QHash<QString, ElementRule> rules = {
        {QStringLiteral("hostgraph"), {S::document, S::inHostGraph}},
        {QStringLiteral("folder"), {S::inHostGraph, S::inFolder}},
        {QStringLiteral("config_file"), {S::inFolder, S::inConfigFile}},
        {QStringLiteral("parent_key"), {S::inFolder, S::inParentKey}},
        {QStringLiteral("alias"), {S::inFolder, S::inAlias}},
        {QStringLiteral("host"), {S::inHostGraph, S::inHost}},
        {QStringLiteral("link"), {S::inHost, S::inLink}},
        {QStringLiteral("url"), {S::inHost, S::inUrl}},
        {QStringLiteral("port"), {S::inHost, S::inPort}},
        {QStringLiteral("type"), {S::inHost, S::inType}},
        {QStringLiteral("protocol"), {S::inHost, S::inProtocol}},
        {QStringLiteral("var"), {S::inHost, S::inVar}},
        {QStringLiteral("description"), {S::inHost, S::inDescription}},
    };
    return rules;
}

bool toDecimal(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

// The reader lets through characters XML cannot carry (NUL and other controls, lone surrogates);
// the writer leaves them out, so they are dropped here already and a value made only of them is
// empty when it is checked, not after the next save.
QString carried(const QString& text)
{
    const int n = text.size();
    const QChar* p = text.constData();
    int i = 0;
    auto bad = [&](int k) {
        const char16_t c = p[k].unicode();
        if (c < 0x20)
            return c != '\t' && c != '\n' && c != '\r';
        if (c == 0xFFFE || c == 0xFFFF)
            return true;
        if (QChar::isHighSurrogate(c))
            return !(k + 1 < n && p[k + 1].isLowSurrogate());
        if (QChar::isLowSurrogate(c))
            return !(k > 0 && p[k - 1].isHighSurrogate());
        return false;
    };
    while (i < n && !bad(i))
        ++i;
    if (i == n)
        return text;
    QString out;
    out.reserve(n);
    for (int k = 0; k < n; ++k)
        if (!bad(k))
            out.append(p[k]);
    return out;
}
} // namespace

SaxHostGraphParser::SaxHostGraphParser(const QString& fileName, HostGraph* graph)
    : m_sFileName(fileName), m_pGraph(graph), m_iState(idle)
{
    dataReset();
}

bool SaxHostGraphParser::error(const QString& text) const
{
    if (share::pLog)
        share::pLog->addError(text);
    return false;
}

bool SaxHostGraphParser::refuseTag(const QString& qName, bool known)
{
    if (known)
        return error(QObject::tr("Unexpected tag '%1' in file '%2'").arg(qName, m_sFileName));
    return error(QObject::tr("Unknown tag '%1' in file '%2'").arg(qName, m_sFileName));
}

void SaxHostGraphParser::dataReset()
{
    m_sUrl = QString();
    m_sAlias.clear();
    m_sHostType.clear();
    m_sProtocol.clear();
    m_sDescription.clear();
    m_iKey = -1;
    m_iParentKey = -1;
    m_iPort = -1;
    m_iAutoConnect = 0;
    m_sConfigFile.clear();
    m_customVars.clear();
}

bool SaxHostGraphParser::startDocument()
{
    if (!m_pGraph)
        return error(QObject::tr("HostGraph object is not set for parsing"));
    m_iState = document;
    dataReset();
    return true;
}

bool SaxHostGraphParser::endDocument()
{
    if (share::pLog)
        share::pLog->addMessage(QObject::tr("Parsing for '%1' is done successfull").arg(m_sFileName));
    m_iState = idle;
    dataReset();
    return true;
}

bool SaxHostGraphParser::readItemKey(const QXmlAttributes& atts, bool folder)
{
    const QString text = atts.value(QStringLiteral("key"));
    if (text.isEmpty())
        return error(folder
                         ? QObject::tr("Attribute 'key' is absent for 'folder' tag in '%1'").arg(m_sFileName)
                         : QObject::tr("Attribute 'key' is absent for 'host' tag in '%1'").arg(m_sFileName));
    int key = 0;
    if (!toDecimal(text, key))
        return error(folder
                         ? QObject::tr("Folder attribute 'key' is not integer value in '%1'").arg(m_sFileName)
                         : QObject::tr("Node attribute 'key' is not integer value in '%1'").arg(m_sFileName));
    if (key <= 0)
        return error(folder ? QObject::tr("Folder attribute 'key' must be > 0 in '%1'").arg(m_sFileName)
                            : QObject::tr("Node attribute 'key' must be > 0 in '%1'").arg(m_sFileName));
    m_iKey = key;
    return true;
}

bool SaxHostGraphParser::readLink(const QXmlAttributes& atts)
{
    const QString parent = atts.value(QStringLiteral("parent_key"));
    if (parent.isEmpty())
        return error(QObject::tr("Attribute 'parent' is absent for 'link' tag in '%1'").arg(m_sFileName));
    int parentKey = 0;
    if (!toDecimal(parent, parentKey))
        return error(
            QObject::tr("Link attribute 'parent_key' is not integer value in '%1'").arg(m_sFileName));
    if (parentKey < 0)
        return error(QObject::tr("Link attribute 'parent_key' must be > 0 in '%1'").arg(m_sFileName));
    m_iParentKey = parentKey;
    m_sAlias = carried(atts.value(QStringLiteral("alias")));
    if (m_sAlias.isEmpty())
        return error(QObject::tr("Attribute 'alias' is absent for 'link' tag in '%1'").arg(m_sFileName));
    return true;
}

bool SaxHostGraphParser::readUrl(const QXmlAttributes& atts)
{
    const QString text = atts.value(QStringLiteral("autoconnect"));
    if (text.isEmpty())
        return error(QObject::tr("Attribute 'autoconnect' is absent for 'url' tag in '%1'").arg(m_sFileName));
    int state = 0;
    if (!toDecimal(text, state))
        return error(
            QObject::tr("Link attribute 'autoconnect' is not integer value in '%1'").arg(m_sFileName));
    if (state >= 0 && state <= 2)
        m_iAutoConnect = state;
    return true;
}

bool SaxHostGraphParser::readVar(const QXmlAttributes& atts)
{
    const QString name = carried(atts.value(QStringLiteral("name")));
    if (name.isEmpty())
        return error(QObject::tr("Attribute 'name' is absent for 'var' tag in '%1'").arg(m_sFileName));
    const QString value = carried(atts.value(QStringLiteral("value")));
    if (!value.isEmpty())
        m_customVars.insert(name, value);
    return true;
}

bool SaxHostGraphParser::startElement(const QString&, const QString&, const QString& qName,
                                      const QXmlAttributes& atts)
{
    const auto& rules = elementRules();
    auto rule = rules.constFind(qName);
    if (rule == rules.cend())
        return refuseTag(qName, false);
    if (m_iState != rule->required)
        return refuseTag(qName, true);
    switch (rule->opened) {
    case inFolder:
        if (!readItemKey(atts, true))
            return false;
        break;
    case inHost:
        if (!readItemKey(atts, false))
            return false;
        break;
    case inLink:
        if (!readLink(atts))
            return false;
        break;
    case inUrl:
        if (!readUrl(atts))
            return false;
        break;
    case inVar:
        if (!readVar(atts))
            return false;
        break;
    default:
        break;
    }
    m_iState = rule->opened;
    return true;
}

bool SaxHostGraphParser::endElement(const QString&, const QString&, const QString& qName)
{
    const auto& rules = elementRules();
    auto rule = rules.constFind(qName);
    if (rule == rules.cend())
        return refuseTag(qName, false);
    if (m_iState != rule->opened)
        return refuseTag(qName, true);
    switch (rule->opened) {
    case inFolder:
        return finishFolder();
    case inHost:
        return finishHost();
    default:
        // hostgraph goes back to document, the value elements to their item.
        m_iState = rule->required;
        return true;
    }
}

bool SaxHostGraphParser::characters(const QString& rawText)
{
    const QString text = carried(rawText);
    switch (m_iState) {
    case inParentKey: {
        if (text.isEmpty())
            return error(QObject::tr("'parent_key' tag has empty value in '%1'").arg(m_sFileName));
        int value = 0;
        if (!toDecimal(text, value))
            return error(
                QObject::tr("'parent_key' tag has not integer value ('%1') in '%2'").arg(text, m_sFileName));
        if (value < 0)
            return error(QObject::tr("'parent_key' value must be >0 in '%1'").arg(m_sFileName));
        m_iParentKey = value;
        return true;
    }
    case inAlias:
        if (text.isEmpty())
            return error(QObject::tr("'alias' tag has empty value in '%1'").arg(m_sFileName));
        m_sAlias = text;
        return true;
    case inUrl:
        if (text.isEmpty())
            return error(QObject::tr("'url' tag has empty value in '%1'").arg(m_sFileName));
        m_sUrl = text;
        return true;
    case inPort: {
        if (text.isEmpty())
            return error(QObject::tr("'port' tag has empty value in '%1'").arg(m_sFileName));
        int value = 0;
        if (!toDecimal(text, value))
            return error(QObject::tr("Invalid port: '%1'").arg(text));
        if (value < 0 || value > 65535)
            return error(QObject::tr("Invalid port: '%1'. Must be in range [0..65535]").arg(text));
        m_iPort = value;
        return true;
    }
    case inType:
        if (text.isEmpty())
            return error(QObject::tr("'type' tag has empty value in '%1'").arg(m_sFileName));
        m_sHostType = text;
        return true;
    case inProtocol:
        if (text.isEmpty())
            return error(QObject::tr("'protocol' tag has empty value in '%1'").arg(m_sFileName));
        m_sProtocol = text;
        return true;
    case inDescription:
        if (text.isEmpty())
            return error(QObject::tr("'description' tag has empty value in '%1'").arg(m_sFileName));
        m_sDescription = text;
        return true;
    case inConfigFile:
        if (text.isEmpty())
            return error(QObject::tr("'config_file' tag has empty value in '%1'").arg(m_sFileName));
        m_sConfigFile = text;
        return true;
    default:
        return true;
    }
}

bool SaxHostGraphParser::finishFolder()
{
    if (m_iParentKey == -1)
        return error(QObject::tr("Folder 'parent_key' is undefined in '%1'").arg(m_sFileName));
    if (m_sAlias.isEmpty())
        return error(QObject::tr("Folder 'alias' tag has empty value in '%1'").arg(m_sFileName));
    const bool created =
        m_sConfigFile.isEmpty()
            ? m_pGraph->createFolder(m_iKey, m_iParentKey, m_sAlias) != nullptr
            : m_pGraph->createBoxFolder(m_iKey, m_iParentKey, m_sAlias, m_sConfigFile) != nullptr;
    if (!created)
        return error(QObject::tr("Can't create folder with key '%1' in file '%2'")
                         .arg(QString::number(m_iKey), m_sFileName));
    dataReset();
    m_iState = inHostGraph;
    return true;
}

bool SaxHostGraphParser::finishHost()
{
    if (m_sAlias.isEmpty() || m_iParentKey < 0)
        return error(QObject::tr("Link is undefined in '%1'").arg(m_sFileName));
    if (m_sUrl.isNull())
        return error(QObject::tr("Host URL is null in '%1'").arg(m_sFileName));
    if (m_iPort < 0)
        return error(QObject::tr("Host port is undefined in '%1'").arg(m_sFileName));
    if (m_sHostType.isEmpty())
        return error(QObject::tr("Host type is undefined in '%1'").arg(m_sFileName));

    const bool keyTaken = m_pGraph->m_mapNodeAttrs.contains(m_iKey);
    const bool loaded =
        share::protocolManager && share::protocolManager->getDefaultProtocolPort(m_sProtocol) != 0;
    if (!keyTaken && !loaded) {
        // The protocol's plug-in is missing: the host waits in the file for the next save, and
        // the user is told once which host that is.
        HostGraph::KeptHost kept;
        kept.key = m_iKey;
        kept.parentKey = m_iParentKey;
        kept.alias = m_sAlias;
        kept.url = m_sUrl;
        kept.autoConnect = m_iAutoConnect;
        kept.port = m_iPort;
        kept.hostType = m_sHostType;
        kept.protocol = m_sProtocol;
        kept.description = m_sDescription;
        kept.vars = m_customVars;
        m_pGraph->keepHost(kept);
        if (share::pLog)
            share::pLog->addWarning(
                QObject::tr("host '%1' kept: protocol '%2' is not loaded").arg(m_sUrl, m_sProtocol));
        dataReset();
        m_iState = inHostGraph;
        return true;
    }
    NodeAttr* node = m_pGraph->createNodeAttr(m_iKey, m_sHostType, m_sProtocol, m_sUrl, quint16(m_iPort),
                                              m_iParentKey, m_sAlias);
    if (!node) {
        error(QObject::tr("Can't create node '%1' in file '%2'").arg(m_sUrl, m_sFileName));
    } else {
        if (!m_sDescription.isEmpty())
            node->setDescription(m_sDescription);
        for (auto it = m_customVars.cbegin(); it != m_customVars.cend(); ++it)
            node->setCustomVarValue(it.key(), it.value());
        node->m_iAutoConnectState = m_iAutoConnect;
    }
    dataReset();
    m_iState = inHostGraph;
    return true;
}

bool SaxHostGraphParser::fatalError(const QXmlParseException& exception)
{
    error(AbstractLog::tr("Error [%1, %2]: %3 (file %4)")
              .arg(QString::number(exception.lineNumber()), QString::number(exception.columnNumber()),
                   exception.message(), m_sFileName));
    dataReset();
    return false;
}
