#pragma once

#include "abstractlog.h"
#include "classdb.h"
#include "editprompt.h"
#include "enginebox.h"
#include "hostgraph.h"
#include "hosttypedb.h"
#include "protocolmanager.h"
#include "share.h"

#include <QDialog>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QuietLog : public AbstractLog
{
public:
    explicit QuietLog(QObject* parent = nullptr) : AbstractLog(parent) {}
    ~QuietLog() override
    {
        qDeleteAll(m_vGroupList);
        m_vGroupList.clear();
    }
    void addMessage(const QString& text) override { lines << QStringLiteral("M ") + text; }
    void addDebugMessage(int, const QString& text) override { lines << QStringLiteral("D ") + text; }
    void addWarning(const QString& text) override { lines << QStringLiteral("W ") + text; }
    void addError(const QString& text) override { lines << QStringLiteral("E ") + text; }
    void addAlarmMessage(const QString& text, int) override { lines << QStringLiteral("A ") + text; }
    QStringList lines;
};

// Answers every question as told and keeps what was asked.
class RecordingPrompt : public EditPrompt
{
public:
    void warning(QWidget*, const QString& title, const QString& text) override
    {
        titles << title;
        warnings << text;
    }
    bool question(QWidget*, const QString& title, const QString& text) override
    {
        titles << title;
        questions << text;
        return answer;
    }
    QString getText(QWidget*, const QString& title, const QString& label, const QString& text,
                    bool* ok) override
    {
        asked << title + QLatin1Char('|') + label + QLatin1Char('|') + text;
        if (ok)
            *ok = textOk;
        return textAnswer;
    }
    // Fills the dialog's widgets, then presses Ok (through accept, so its checks run) or Cancel.
    int execDialog(QDialog* dialog) override
    {
        ++dialogs;
        if (fill)
            fill(dialog);
        if (acceptDialog)
            dialog->accept();
        else
            dialog->reject();
        return dialog->result();
    }

    QStringList titles, warnings, questions, asked;
    bool answer = true;
    bool textOk = true;
    QString textAnswer;
    bool acceptDialog = true;
    int dialogs = 0;
    std::function<void(QDialog*)> fill;
};

// Kernel singletons with the two test protocol plug-ins and the test host types.
class HostEditEnv
{
public:
    static bool isolateSettings(QTemporaryDir& dir)
    {
        if (!dir.isValid())
            return false;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        return true;
    }

    bool setUp()
    {
        if (!protocols.isValid() || !boxes.isValid())
            return false;
        log = new QuietLog;
        share::pLog = log;
        share::isPingUsing = false;
        share::isDebugMode = false;
        share::xmlClassesPath = protocols.path() + QStringLiteral("/no_classes");
        classDb = new ClassDb;
        share::classDb = classDb;
        for (const char* lib : {"libvexo_testproto.so", "libvexo_testproto_udp.so"}) {
            const QString name = QString::fromLatin1(lib);
            if (!QFile::copy(QStringLiteral(TESTPROTO_DIR "/") + name,
                             protocols.path() + QLatin1Char('/') + name))
                return false;
        }
        manager = new ProtocolManager;
        share::protocolManager = manager;
        manager->loadPlugins(protocols.path());
        box = new EngineBox;
        share::engineBox = box;
        share::xmlNodeTypesPath = QStringLiteral(FIXTURE_DIR "/nodetypes");
        hostTypes = new HostTypeDb;
        share::hostTypeDb = hostTypes;
        share::xmlDevBoardPath = boxes.path();
        share::isSingleMode = true; // no file of the user's is read
        graph = new HostGraph;
        share::isSingleMode = false;
        share::hostGraph = graph;
        return manager->m_prototypes.contains(QStringLiteral("testproto")) &&
               manager->m_prototypes.contains(QStringLiteral("testproto-udp"));
    }

    void tearDown()
    {
        delete graph;
        share::hostGraph = nullptr;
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
        share::isDebugMode = false;
    }

    QTemporaryDir protocols;
    QTemporaryDir boxes;
    QuietLog* log = nullptr;
    ClassDb* classDb = nullptr;
    ProtocolManager* manager = nullptr;
    EngineBox* box = nullptr;
    HostTypeDb* hostTypes = nullptr;
    HostGraph* graph = nullptr;
};

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}
