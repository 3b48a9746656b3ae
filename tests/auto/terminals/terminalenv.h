#pragma once

#include "abstractlog.h"
#include "classdb.h"
#include "engine.h"
#include "enginebox.h"
#include "iterminal.h"
#include "nodeattr.h"
#include "share.h"
#include "terminalbox.h"
#include "usercapabilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// Keeps every line with its kind: "M ", "W ", "E ", "D<group> ", "A<level> ".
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

    int count(const QString& line) const { return int(lines.count(line)); }

    QStringList lines;
};

// The kernel singletons terminal hosting needs, hosts with engines (not connected), and plug-in
// folders made of the test terminal libraries.
class TerminalEnv
{
public:
    static QString library(const QString& variant)
    {
        return QStringLiteral(TESTTERMINAL_DIR "/libvexo_testterminal_%1.so").arg(variant);
    }

    // Copies the variant's library into <plug-ins folder>/<folder>/ (folder empty: the plug-ins
    // folder itself).
    bool addPlugin(const QString& folder, const QString& variant)
    {
        const QString dir = folder.isEmpty() ? plugins.path() : plugins.path() + QLatin1Char('/') + folder;
        QDir().mkpath(dir);
        const QString target = dir + QStringLiteral("/libvexo_testterminal_%1.so").arg(variant);
        return QFile::copy(library(variant), target);
    }

    bool addFile(const QString& relativePath, const QByteArray& content)
    {
        const QString path = plugins.path() + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    // The usual set: one folder per variant, loaded in this order.
    bool addStandardPlugins()
    {
        return addPlugin(QStringLiteral("a_alpha"), QStringLiteral("alpha")) &&
               addPlugin(QStringLiteral("b_beta"), QStringLiteral("beta")) &&
               addPlugin(QStringLiteral("c_gamma"), QStringLiteral("gamma")) &&
               addPlugin(QStringLiteral("d_boxy"), QStringLiteral("boxy")) &&
               addPlugin(QStringLiteral("e_bare"), QStringLiteral("bare")) &&
               addPlugin(QStringLiteral("f_broken"), QStringLiteral("broken"));
    }

    bool setUp()
    {
        if (!plugins.isValid())
            return false;
        log = new RecordingLog;
        share::pLog = log;
        share::pluginsPath = plugins.path();
        share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
        classDb = new ClassDb;
        share::classDb = classDb;
        box = new EngineBox;
        share::engineBox = box;
        caps = new UserCapabilities;
        return classDb->deviceClassMap.contains(QStringLiteral("TERMDEV"));
    }

    void tearDown()
    {
        delete box;
        share::engineBox = nullptr;
        qDeleteAll(hosts);
        hosts.clear();
        delete classDb;
        share::classDb = nullptr;
        delete caps;
        share::pLog = nullptr;
        delete log;
    }

    NodeAttr* addHost(int key, const QString& url)
    {
        NodeAttr* node = new NodeAttr(key, 0, QStringLiteral("host%1").arg(key), QStringLiteral("none"), url,
                                      QString(), 3000);
        hosts.append(node);
        box->createEngine(node);
        return node;
    }

    QTemporaryDir plugins;
    RecordingLog* log = nullptr;
    ClassDb* classDb = nullptr;
    EngineBox* box = nullptr;
    UserCapabilities* caps = nullptr;
    QList<NodeAttr*> hosts;
};

// What the test terminal recorded.
inline QObject* objectOf(ITerminal* terminal)
{
    return dynamic_cast<QObject*>(terminal);
}

inline QStringList messagesOf(ITerminal* terminal)
{
    return objectOf(terminal)->property("messages").toStringList();
}

inline int initCountOf(ITerminal* terminal)
{
    return objectOf(terminal)->property("initCount").toInt();
}
