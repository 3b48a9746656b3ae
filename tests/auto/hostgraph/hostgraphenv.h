#pragma once

#include "abstractlog.h"
#include "classdb.h"
#include "enginebox.h"
#include "hosttypedb.h"
#include "protocolmanager.h"
#include "share.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

// Keeps every line so that tests can look for a message.
class RecordingLog : public AbstractLog
{
public:
    explicit RecordingLog(QObject* parent = nullptr) : AbstractLog(parent) {}
    ~RecordingLog() override
    {
        qDeleteAll(m_vGroupList);
        m_vGroupList.clear();
    }

    void addMessage(const QString& text) override { lines << QStringLiteral("M ") + text; }
    void addDebugMessage(int group, const QString& text) override
    {
        lines << QStringLiteral("D%1 ").arg(group) + text;
    }
    void addWarning(const QString& text) override { lines << QStringLiteral("W ") + text; }
    void addError(const QString& text) override { lines << QStringLiteral("E ") + text; }
    void addAlarmMessage(const QString& text, int level) override
    {
        lines << QStringLiteral("A%1 ").arg(level) + text;
    }

    QStringList errors() const
    {
        QStringList out;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("E ")))
                out << line.mid(2);
        }
        return out;
    }
    bool has(const QString& line) const { return lines.contains(line); }

    QStringList lines;
};

// The kernel singletons a host graph needs: log, classes, the test protocol plug-in, engine
// registry and host types, plus a private settings location for the host graph file.
class HostGraphEnv
{
public:
    // Must run before the first QSettings use of the process.
    static bool isolateSettings(QTemporaryDir& dir)
    {
        if (!dir.isValid())
            return false;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        return true;
    }

    bool setUp(const QString& hostTypesPath = QStringLiteral(FIXTURE_DIR "/nodetypes"))
    {
        if (!protocols.isValid())
            return false;
        log = new RecordingLog;
        share::pLog = log;
        share::isSingleMode = false;
        share::xmlClassesPath = protocols.path() + QStringLiteral("/no_classes");
        classDb = new ClassDb;
        share::classDb = classDb;
        const QString plugin = QStringLiteral(TESTPROTO_DIR "/libvexo_testproto.so");
        if (!QFile::copy(plugin, protocols.path() + QStringLiteral("/libvexo_testproto.so")))
            return false;
        manager = new ProtocolManager;
        share::protocolManager = manager;
        manager->loadPlugins(protocols.path());
        box = new EngineBox;
        share::engineBox = box;
        share::xmlNodeTypesPath = hostTypesPath;
        hostTypes = new HostTypeDb;
        share::hostTypeDb = hostTypes;
        log->lines.clear();
        return manager->m_prototypes.contains(QStringLiteral("testproto"));
    }

    void tearDown()
    {
        delete hostTypes;
        share::hostTypeDb = nullptr;
        delete box;
        share::engineBox = nullptr;
        delete manager;
        share::protocolManager = nullptr;
        delete classDb;
        share::classDb = nullptr;
        share::pLog = nullptr;
        delete log;
        share::isSingleMode = false;
    }

    QTemporaryDir protocols;
    RecordingLog* log = nullptr;
    ClassDb* classDb = nullptr;
    ProtocolManager* manager = nullptr;
    EngineBox* box = nullptr;
    HostTypeDb* hostTypes = nullptr;
};

// Writes text to a file, creating its folder; the bytes as given.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
