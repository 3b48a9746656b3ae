#include "hostgraph.h"

#include "abstractlog.h"
#include "boxdeviceitem.h"
#include "enginebox.h"
#include "folderitem.h"
#include "hosttype.h"
#include "hosttypedb.h"
#include "nodeattr.h"
#include "protocolmanager.h"
#include "regularfile.h"
#include "saxfile.h"
#include "saxhostgraphparser.h"
#include "share.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QTextCodec>

#include <algorithm>
#include <functional>

namespace
{
// Ten thousand hosts take about 3 MB; a file far beyond that is no host graph.
constexpr qint64 kMaxHostGraphFileSize = RegularFile::kMaxHostGraphFile;

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}

// Unicode to CP1251 for the non-ASCII half, taken from the codec once.
const QHash<char16_t, char>& cp1251Table()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        if (QTextCodec* codec = QTextCodec::codecForName("windows-1251")) {
            for (int b = 0x80; b < 0x100; ++b) {
                const char byte = char(b);
                const QString u = codec->toUnicode(&byte, 1);
                if (u.size() == 1 && u.at(0) != QChar::ReplacementCharacter)
                    t.insert(u.at(0).unicode(), byte);
            }
        }
        return t;
    }();
    return table;
}

// Writes markup in CP1251. Characters that CP1251 lacks become character references, so no
// alias or description is lost; characters XML cannot carry at all are left out.
class Cp1251Out
{
public:
    explicit Cp1251Out(int reserve) : m_table(cp1251Table()) { m_out.reserve(reserve); }

    void raw(const char* text) { m_out.append(text); }
    void number(int value) { m_out.append(QByteArray::number(value)); }
    void text(const QString& s) { escaped(s, false); }
    void attribute(const QString& s) { escaped(s, true); }
    QByteArray& bytes() { return m_out; }

private:
    void reference(uint code)
    {
        m_out.append("&#");
        m_out.append(QByteArray::number(code));
        m_out.append(';');
    }

    void escaped(const QString& s, bool inAttribute)
    {
        const int n = s.size();
        const QChar* p = s.constData();
        for (int i = 0; i < n; ++i) {
            const char16_t c = p[i].unicode();
            if (c < 0x80) {
                switch (c) {
                case '&':
                    m_out.append("&amp;");
                    break;
                case '<':
                    m_out.append("&lt;");
                    break;
                case '>':
                    m_out.append("&gt;");
                    break;
                case '"':
                    if (inAttribute)
                        m_out.append("&quot;");
                    else
                        m_out.append('"');
                    break;
                case '\t':
                case '\n':
                case '\r':
                    // Kept literally they would be normalised away when read back.
                    if (inAttribute || c == '\r')
                        reference(c);
                    else
                        m_out.append(char(c));
                    break;
                default:
                    if (c >= 0x20)
                        m_out.append(char(c));
                    break;
                }
                continue;
            }
            auto found = m_table.constFind(c);
            if (found != m_table.cend()) {
                m_out.append(found.value());
            } else if (QChar::isHighSurrogate(c) && i + 1 < n && p[i + 1].isLowSurrogate()) {
                reference(QChar::surrogateToUcs4(c, p[i + 1].unicode()));
                ++i;
            } else if (!QChar::isSurrogate(c) && c != 0xFFFE && c != 0xFFFF) {
                reference(c);
            }
        }
    }

    const QHash<char16_t, char>& m_table;
    QByteArray m_out;
};
} // namespace

HostGraph::HostGraph(QObject* parent) : QObject(parent), m_bGraphChanged(false)
{
    if (share::isSingleMode)
        return;
    m_sFileName = hostGraphFileName();
    loadFromFile(m_sFileName);
}

QString HostGraph::hostGraphFileName()
{
    const QString application =
        share::xmlHostGraphFile.isEmpty() ? QStringLiteral("host_graph.xml") : share::xmlHostGraphFile;
    return utils::settingsFilePath(application);
}

int HostGraph::createKey() const
{
    QSet<int> kept;
    for (const KeptHost& host : m_listKeptHosts)
        kept.insert(host.key);
    int key = 1;
    while (m_mapNodeAttrs.contains(key) || m_mapFolderItems.contains(key) || kept.contains(key))
        ++key;
    return key;
}

NodeAttr* HostGraph::createNodeAttr(int key, const QString& hostType, const QString& protocol,
                                    const QString& url, unsigned short port, int parentKey,
                                    const QString& alias)
{
    if (key < 0) {
        key = createKey();
    } else if (m_mapNodeAttrs.contains(key)) {
        logError(tr("[HostGraph::createHost()] Key %1 already exists.").arg(key));
        return nullptr;
    }
    const int defaultPort =
        share::protocolManager ? share::protocolManager->getDefaultProtocolPort(protocol) : 0;
    if (defaultPort == 0) {
        logError(tr("[HostGraph::createHost()] Protocol '%1' does not exists.").arg(protocol));
        return nullptr;
    }
    QString typeName = hostType;
    if (share::hostTypeDb && !share::hostTypeDb->checkTypeName(hostType))
        typeName = NULL_HOST_TYPE;

    NodeAttr* node = new NodeAttr(key, parentKey, alias, typeName, url, protocol, port, this);
    m_mapNodeAttrs.insert(key, node);
    m_listNodeAttrs.append(node);
    m_iLastHostKey = key;
    if (share::engineBox)
        share::engineBox->createEngine(node);
    m_bGraphChanged = true;
    return node;
}

FolderItem* HostGraph::createFolder(int key, int parentKey, const QString& alias)
{
    if (key < 0)
        key = createKey();
    else if (m_mapFolderItems.contains(key))
        return nullptr;
    FolderItem* folder = new FolderItem(key, parentKey, alias, this);
    m_mapFolderItems.insert(key, folder);
    m_listFolderItems.append(folder);
    m_bGraphChanged = true;
    return folder;
}

BoxDeviceItem* HostGraph::createBoxFolder(int key, int parentKey, const QString& alias,
                                          const QString& configFile)
{
    if (key < 0)
        key = createKey();
    else if (m_mapFolderItems.contains(key))
        return nullptr;
    BoxDeviceItem* folder = new BoxDeviceItem(key, parentKey, alias, this, configFile);
    m_mapFolderItems.insert(key, folder);
    m_listFolderItems.append(folder);
    m_bGraphChanged = true;
    return folder;
}

bool HostGraph::deleteHost(int key)
{
    NodeAttr* node = m_mapNodeAttrs.value(key, nullptr);
    if (!node)
        return false;
    if (share::engineBox)
        share::engineBox->deleteEngine(key);
    m_mapNodeAttrs.remove(key);
    m_listNodeAttrs.removeOne(node);
    // The engine goes with the next return to the event loop and points to its host until
    // then; the host goes at the same time, after it.
    node->deleteLater();
    m_bGraphChanged = true;
    return true;
}

bool HostGraph::deleteFolder(int key)
{
    FolderItem* top = m_mapFolderItems.value(key, nullptr);
    if (!top)
        return false;
    QList<FolderItem*> stack;
    QSet<FolderItem*> seen;
    stack.append(top);
    seen.insert(top);
    while (!stack.isEmpty()) {
        FolderItem* folder = stack.takeLast();
        const int folderKey = folder->key();
        const QList<NodeAttr*> hosts = m_listNodeAttrs;
        for (NodeAttr* host : hosts) {
            if (host->parentKey() == folderKey)
                deleteHost(host->key());
        }
        for (auto it = m_listKeptHosts.begin(); it != m_listKeptHosts.end();) {
            if (it->parentKey == folderKey)
                it = m_listKeptHosts.erase(it);
            else
                ++it;
        }
        for (FolderItem* child : qAsConst(m_listFolderItems)) {
            if (child->parentKey() == folderKey && !seen.contains(child)) {
                seen.insert(child);
                stack.append(child);
            }
        }
        m_mapFolderItems.remove(folderKey);
        m_listFolderItems.removeOne(folder);
        delete folder;
    }
    m_bGraphChanged = true;
    return true;
}

bool HostGraph::loadFromFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        logError(tr("[HostGraph::loadFromFile()] File not found: %1").arg(fileName));
        return false;
    }
    SaxHostGraphParser parser(fileName, this);
    const bool ok = saxfile::parse(fileName, &parser, kMaxHostGraphFileSize);
    if (!ok) {
        const QString path = QFileInfo(fileName).absoluteFilePath();
        if (!m_listUnreadFiles.contains(path))
            m_listUnreadFiles.append(path);
    }
    m_bGraphChanged = false;
    return ok;
}

bool HostGraph::keepUnreadCopy(const QString& fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (!m_listUnreadFiles.contains(path))
        return true;
    if (!QFileInfo::exists(path)) {
        m_listUnreadFiles.removeAll(path);
        return true;
    }
    QString copy = path + QStringLiteral(".unread");
    for (int n = 1; QFileInfo::exists(copy); ++n)
        copy = path + QStringLiteral(".unread.%1").arg(n);
    if (!QFile::copy(path, copy) || !utils::makeOwnerOnly(copy)) {
        logError(tr("[HostGraph::saveToFile()] File %1 was not read to its end and can't be copied to %2; "
                    "it is not overwritten")
                     .arg(path, copy));
        return false;
    }
    if (share::pLog)
        share::pLog->addWarning(
            tr("[HostGraph::saveToFile()] File %1 was not read to its end; its former content is kept in %2")
                .arg(path, copy));
    m_listUnreadFiles.removeAll(path);
    return true;
}

bool HostGraph::saveToFile(const QString& fileName)
{
    // A FIFO, a device or a folder in the file's place is not ours to replace (the save would
    // follow a link to a device and put the graph in its place).
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile()) {
        logError(tr("[HostGraph::saveToFile()] Can't write file %1: it is no regular file").arg(fileName));
        return false;
    }
    if (!keepUnreadCopy(fileName))
        return false;
    QSaveFile file(fileName);
    // Custom variables (SNMP communities among them) are for the owner only: the new text is
    // restricted before it is written, so the file that replaces the old one never is readable
    // by others, whatever the old one allowed.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(utils::ownerOnlyPermissions())) {
        logError(tr("[HostGraph::saveToFile()] Can't write file %1: %2").arg(fileName, utils::fileErrorText(file)));
        file.cancelWriting();
        return false;
    }
    const QByteArray bytes = makeDocument();
    // QSaveFile replaces the file only once the whole text is written.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        logError(tr("[HostGraph::saveToFile()] Can't write file %1: %2").arg(fileName, utils::fileErrorText(file)));
        return false;
    }
    if (share::pLog)
        share::pLog->addMessage(tr("Host graph has successfully written to file %1").arg(fileName));
    m_bGraphChanged = false;
    return true;
}

QByteArray HostGraph::makeDocument() const
{
    Cp1251Out out(256 + 320 * (m_listNodeAttrs.size() + m_listKeptHosts.size()) +
                  128 * m_listFolderItems.size());
    out.raw("<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<!DOCTYPE HOSTGRAPH>\n");
    if (m_listFolderItems.isEmpty() && m_listNodeAttrs.isEmpty() && m_listKeptHosts.isEmpty()) {
        out.raw("<hostgraph/>\n");
        return out.bytes();
    }
    out.raw("<hostgraph>\n");
    for (const FolderItem* folder : m_listFolderItems) {
        out.raw("  <folder key=\"");
        out.number(folder->key());
        out.raw("\">\n    <parent_key>");
        out.number(folder->parentKey());
        out.raw("</parent_key>\n    <alias>");
        out.text(folder->alias());
        out.raw("</alias>\n");
        if (const BoxDeviceItem* box = qobject_cast<const BoxDeviceItem*>(folder)) {
            out.raw("    <config_file>");
            out.text(box->configFile);
            out.raw("</config_file>\n");
        }
        out.raw("  </folder>\n");
    }

    auto writeHost = [&out](int key, int parentKey, const QString& alias, int autoConnect, const QString& url,
                            int port, const QString& type, const QString& protocol,
                            const QString& description) {
        out.raw("  <host key=\"");
        out.number(key);
        out.raw("\">\n    <link parent_key=\"");
        out.number(parentKey);
        out.raw("\" alias=\"");
        out.attribute(alias);
        out.raw("\"/>\n    <url autoconnect=\"");
        out.number(autoConnect);
        out.raw("\">");
        out.text(url);
        out.raw("</url>\n    <port>");
        out.number(port);
        out.raw("</port>\n    <type>");
        out.text(type);
        out.raw("</type>\n    <protocol>");
        out.text(protocol);
        out.raw("</protocol>\n    <description>");
        out.text(description);
        out.raw("</description>\n");
    };
    auto writeVar = [&out](const QString& name, const QString& value) {
        out.raw("    <var name=\"");
        out.attribute(name);
        out.raw("\" value=\"");
        out.attribute(value);
        out.raw("\"/>\n");
    };

    // Hosts whose protocol is not loaded: as they were read, every variable included, each after
    // the host it followed in the file (and the hosts kept after it in turn).
    QMultiHash<int, const KeptHost*> keptAfter;
    for (const KeptHost& host : m_listKeptHosts)
        keptAfter.insert(host.after, &host);
    QSet<const KeptHost*> keptWritten;
    std::function<void(const KeptHost*)> writeKept = [&](const KeptHost* host) {
        keptWritten.insert(host);
        writeHost(host->key, host->parentKey, host->alias, host->autoConnect, host->url, host->port,
                  host->hostType, host->protocol, host->description);
        for (auto it = host->vars.cbegin(); it != host->vars.cend(); ++it)
            writeVar(it.key(), it.value());
        out.raw("  </host>\n");
        QList<const KeptHost*> next = keptAfter.values(host->key);
        std::reverse(next.begin(), next.end()); // values() gives the last inserted first
        for (const KeptHost* n : next)
            if (!keptWritten.contains(n))
                writeKept(n);
    };
    const auto writeKeptAfter = [&](int key) {
        QList<const KeptHost*> here = keptAfter.values(key);
        std::reverse(here.begin(), here.end());
        for (const KeptHost* host : here)
            if (!keptWritten.contains(host))
                writeKept(host);
    };
    writeKeptAfter(-1);

    QHash<QString, QMap<QString, QString>> defaults;
    for (const NodeAttr* node : m_listNodeAttrs) {
        writeHost(node->key(), node->parentKey(), node->alias(), node->m_iAutoConnectState, node->url(),
                  node->port(), node->hostTypeName(), node->protocolName(), node->m_sDescription);
        auto known = defaults.find(node->protocolName());
        if (known == defaults.end())
            known = defaults.insert(node->protocolName(),
                                    share::protocolManager
                                        ? share::protocolManager->getCustomVars(node->protocolName())
                                        : QMap<QString, QString>());
        const QMap<QString, QString> vars = node->customVars();
        for (auto it = vars.cbegin(); it != vars.cend(); ++it) {
            auto declared = known->constFind(it.key());
            if (declared != known->cend() && declared.value() != it.value())
                writeVar(it.key(), it.value());
        }
        out.raw("  </host>\n");
        writeKeptAfter(node->key());
    }
    // Those whose neighbour has gone since: at the end, in the order they were read.
    for (const KeptHost& host : m_listKeptHosts)
        if (!keptWritten.contains(&host))
            writeKept(&host);
    out.raw("</hostgraph>\n");
    return out.bytes();
}

bool HostGraph::saveAs(const QString& fileName)
{
    return saveToFile(fileName);
}

void HostGraph::checkSave()
{
    if (share::isSingleMode || !m_bGraphChanged)
        return;
    const QString name = hostGraphFileName();
    const QString folder = QFileInfo(name).absolutePath();
    if (!QDir(folder).exists())
        utils::makeOwnerOnlyFolder(folder);
    saveToFile(name);
}

void HostGraph::keepHost(const KeptHost& host)
{
    // Written back where it stood, after the host read before it.
    KeptHost kept = host;
    kept.after = m_iLastHostKey;
    m_listKeptHosts.append(kept);
    m_iLastHostKey = kept.key;
}
