#pragma once

#include <QApplication>
#include <QString>

class HostTypeDb;
class QAction;
class QHelpEngineCore;
class QLabel;
class UserCapabilities;

// The client's application object: command line and paths, the help engine and the
// "What's happened?" pointer mode. The kernel singletons are its children.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    void initHelpSubsystem();
    // How long a start waits for another start that is registering the help (tests shorten it).
    static void setHelpLockWaitMs(int ms) { s_helpLockWaitMs = ms; }

    // The kernel singletons, children of the application, each published in share before the
    // next is made; the protocol plug-ins are loaded from share::protocolsPath.
    void createKernelSingletons();
    // Deletes them in the reverse order (the host graph included) and clears their pointers.
    void deleteKernelSingletons();
    static QHelpEngineCore* helpEngineCore();
    QAction* getWhatHappenedAction() const { return m_pWhatHappenedAction; }
    bool isWhatHappenedMode() const { return m_bWhatHappenedMode; }

    bool eventFilter(QObject* object, QEvent* event) override;

    // The single-host test of the command line: a host name, a registered host type and a URL
    // holding a dotted IPv4 address.
    static bool isSingleHostRequest(const QString& url, const QString& name, const QString& type,
                                    const HostTypeDb* hostTypes);

    // The user key that a command-line user type stands for; empty when the type is not one of
    // "admin", "engineer", "service_engineer", "operator" or names no user of `capabilities`.
    static QString userKeyForType(const QString& userType, const UserCapabilities* capabilities);

public slots:
    void whatHappenedActionTriggered();

private:
    void setWhatHappenedMode(bool on);

    static QHelpEngineCore* m_helpEngine;
    static int s_helpLockWaitMs;
    QAction* m_pWhatHappenedAction = nullptr;
    bool m_bWhatHappenedMode = false;
    QLabel* m_pAlarmToolTip = nullptr;
};
