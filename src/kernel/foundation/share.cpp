#include "share.h"
#include "utils.h"

#include "abstractlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextCodec>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace share
{

QString applicationPath = QStringLiteral(".");
QString resourcesPath = QStringLiteral(".");
QString pluginsPath = QStringLiteral(".");
QString protocolsPath = QStringLiteral(".");

QString xmlClassesPath;
QString xmlNodeTypesPath;
QString xmlDevBoardPath;
QString xmlObservedBoard;
QString m_sXmlUserListPath;
QString m_sXmlUserListFile;
QString xmlHostGraphFile;
QString docPath;
QString soundPath;
QString filesPath;

QString hostName;
QString hostNameEnc;
QString hostUrl;
int hostPort = -1;
QString hostType;
QString userType;
bool isPingUsing = true;
bool isDebugMode = false;

bool isSingleMode = false;
bool isImportSettings = false;
bool isFullAccess = false;
bool isSQLightUsing = false;

int g_iMultiNodeAttrsKey = -1;

AbstractLog* pLog = nullptr;
QJSEngine* scriptEngine = nullptr;
HostTypeDb* hostTypeDb = nullptr;
ClassDb* classDb = nullptr;
ProtocolManager* protocolManager = nullptr;
EngineBox* engineBox = nullptr;
HostGraph* hostGraph = nullptr;
BoardController* boardController = nullptr;

namespace
{

enum Pending { None, Cpt, Url, Port, Type, Enc, User };

QString withoutQuotes(QString text)
{
    text.remove(QLatin1Char('"'));
    text.remove(QLatin1Char('\''));
    return text;
}

QString pathOption(const QString& arg, const QString& prefix, const QString& current)
{
    QString value = arg;
    value.remove(prefix);
    value = withoutQuotes(value);
    return value.isEmpty() ? current : value;
}

const char* const usageLines[] = {
    "vexo-client - configuration and monitoring client for access node boards",
    "Usage",
    "",
    "  vexo-client [options] [connection info]",
    "",
    "Options",
    "  --noping                      = Disabled ping connection point",
    "  --resdir=<path-to-xml-dir>    = Path to user resources (XML files, Images, ...)",
    "  --plugdir=<path-to-plugins>   = Path to plugins and protocols",
    "  --debug                       = Start in debug mode",
    "",
    "Connection info",
    "  -s                            = URL",
    "  -cpt <host-name>              = Name",
    "  -enc <encoding>               = Encoding for the name",
    "  -pt                           = Port number",
    "  -type                         = Host type (brix7, tdmip, mivo-3, ...)",
    "  -user <type>                  = User type",
    "",
    "Help",
    "  --help                        = Print usage information and exit",
};

// The name may come from a node; the log shows HTML, so it is escaped.
bool refuseName(const char* function, const char* name)
{
    if (name && isPlainFileName(utils::bytesToFileName(QByteArray(name))))
        return false;
    if (pLog)
        pLog->addError(
            AbstractLog::tr("[share::%1()] Refused file name '%2': not a plain file name")
                .arg(QLatin1String(function), utils::bytesToFileName(QByteArray(name ? name : ""))));
    return true;
}

} // namespace

bool parseCommandLine(const QStringList& arguments, const QString& applicationDir, QString* badValue)
{
    applicationPath = applicationDir;
    resourcesPath = applicationDir;
    pluginsPath = applicationDir;
    protocolsPath = applicationDir;

    static const QString resdir = QStringLiteral("--resdir=");
    static const QString plugdir = QStringLiteral("--plugdir=");

    Pending pending = None;
    for (const QString& arg : arguments) {
        if (pending != None) {
            if (arg.startsWith(QLatin1Char('-'))) {
                bool number = false;
                arg.toLongLong(&number, 10);
                if (!(pending == Port && number))
                    return false;
            }
            switch (pending) {
            case Cpt:
                hostName = withoutQuotes(arg);
                break;
            case Url:
                hostUrl = arg;
                break;
            case Port: {
                // A port is 1..65535: anything else would wrap to another port or read as none.
                bool ok = false;
                const uint port = arg.toUInt(&ok, 10);
                if (!ok || port < 1 || port > 65535) {
                    if (badValue)
                        *badValue = QStringLiteral("vexo-client: -pt %1: the port must be a number from 1 to 65535")
                                        .arg(arg);
                    return false;
                }
                hostPort = int(port);
                break;
            }
            case Type:
                hostType = arg;
                break;
            case Enc:
                hostNameEnc = arg;
                break;
            case User:
                userType = arg;
                break;
            case None:
                break;
            }
            pending = None;
        }

        if (arg == QLatin1String("-cpt")) {
            pending = Cpt;
        } else if (arg == QLatin1String("-s")) {
            pending = Url;
        } else if (arg == QLatin1String("-pt")) {
            pending = Port;
        } else if (arg == QLatin1String("-type")) {
            pending = Type;
        } else if (arg == QLatin1String("-enc")) {
            pending = Enc;
        } else if (arg == QLatin1String("-user")) {
            pending = User;
        } else if (arg == QLatin1String("--noping")) {
            pending = None;
            isPingUsing = false;
        } else if (arg.startsWith(resdir)) {
            pending = None;
            resourcesPath = pathOption(arg, resdir, resourcesPath);
        } else if (arg.startsWith(plugdir)) {
            pending = None;
            pluginsPath = pathOption(arg, plugdir, pluginsPath);
        } else if (arg == QLatin1String("--debug")) {
            pending = None;
            isDebugMode = true;
        } else if (arg == QLatin1String("--help")) {
            return false;
        }
    }

    if (!hostNameEnc.isEmpty()) {
        // The arguments arrived as local 8-bit text; re-read those bytes in the named codec.
        if (QTextCodec* codec = QTextCodec::codecForName(hostNameEnc.toLocal8Bit()))
            hostName = codec->toUnicode(hostName.toLocal8Bit());
    }
    return true;
}

void command_line_options()
{
    QString badValue;
    if (!parseCommandLine(QCoreApplication::arguments(), QCoreApplication::applicationDirPath(), &badValue)) {
        if (!badValue.isEmpty()) {
            refuse(badValue);
            std::exit(2);
        }
        help();
        std::exit(0);
    }
}

void global_init()
{
    const QString form = QStringLiteral("%1/%2");
    xmlClassesPath = form.arg(resourcesPath, QStringLiteral("xml_classes"));
    xmlNodeTypesPath = form.arg(resourcesPath, QStringLiteral("xml_nodetypes"));
    xmlDevBoardPath = form.arg(resourcesPath, QStringLiteral("xml_devicebox"));
    xmlObservedBoard = form.arg(resourcesPath, QStringLiteral("xml_observed_board"));
    soundPath = QStringLiteral("%1/%2/").arg(resourcesPath, QStringLiteral("sounds"));
    xmlHostGraphFile = QStringLiteral("host_graph.xml");
    m_sXmlUserListPath = form.arg(resourcesPath, QStringLiteral("xml_users"));
    m_sXmlUserListFile = QStringLiteral("users.xml");
    docPath = form.arg(resourcesPath, QStringLiteral("doc"));
    protocolsPath = form.arg(pluginsPath, QStringLiteral("protocols"));
    pluginsPath = pluginsPath + QDir::separator() + QStringLiteral("plugins");
    filesPath = form.arg(applicationPath, QStringLiteral("files"));
}

void refuse(const QString& badValue)
{
    std::fputs(badValue.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void help()
{
    for (const char* line : usageLines) {
        std::fputs(line, stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

QString makeUpFileName(const QString& name)
{
    return QStringLiteral("%1/%2").arg(filesPath, name);
}

QString makeUpFileName(const char* name)
{
    return makeUpFileName(utils::bytesToFileName(QByteArray(name)));
}

bool isPlainFileName(const QString& name)
{
    // Without separators the name is one component: only a whole ".." is the parent folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    if (QDir::isAbsolutePath(name))
        return false;
    // A drive prefix ("C:name") leaves the folder on Windows.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return false;
    return true;
}

bool deleteFile(const char* name)
{
    if (refuseName("deleteFile", name))
        return false;
    return QFile::remove(makeUpFileName(name));
}

bool appendToFile(const char* name, const char* data, int len)
{
    if (refuseName("appendToFile", name))
        return false;
    if (!data || len < 0)
        return false;
    if (len == 0)
        len = int(std::strlen(data));
    if (len == 0)
        return false;
    QFile file(makeUpFileName(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A full disk shows as a short write or only when the buffer is flushed.
    const bool written = file.write(data, len) == qint64(len) && file.flush();
    if (!written && pLog)
        pLog->addError(AbstractLog::tr("[share::appendToFile()] Can't write file '%1': %2")
                           .arg(file.fileName(), utils::fileErrorText(file)));
    file.close();
    return written;
}

} // namespace share
