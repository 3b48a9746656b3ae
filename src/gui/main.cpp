#include "application.h"
#include "clienttranslators.h"
#include "hostgraph.h"
#include "mainwindow.h"
#include "share.h"
#include "staletemporaries.h"
#include "utils.h"
#include "usercapabilities.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char* argv[])
{
    // The usage text needs no display: the command line is walked once before a GUI application
    // asks for a platform. The application's constructor walks it again, as always.
    {
        QCoreApplication commandLine(argc, argv);
        QString badValue;
        if (!share::parseCommandLine(QCoreApplication::arguments(), QCoreApplication::applicationDirPath(),
                                     &badValue)) {
            if (!badValue.isEmpty()) {
                share::refuse(badValue);
                return 2;
            }
            share::help();
            return 0;
        }
    }

    Application app(argc, argv);

    ClientTranslators translators(&app);

    // Each singleton is published before the next is made: the later ones log while loading.
    app.createKernelSingletons();
    // Before anything reads the settings folder: what a killed save or import left there goes.
    StaleTemporaries::remove(
        QFileInfo(utils::settingsFilePath(QStringLiteral("vexo_client"))).absolutePath());

    share::isSingleMode =
        Application::isSingleHostRequest(share::hostUrl, share::hostName, share::hostType, share::hostTypeDb);

    share::hostGraph = new HostGraph(&app);

    auto* window = new MainWindow;
    window->show();

    UserCapabilities* capabilities = window->userCapabilities();
    const QString user = Application::userKeyForType(share::userType, capabilities);
    // A user with a stored password is always asked for it, whatever the command line says.
    const bool chosen = !user.isEmpty() && capabilities->m_mapPasswords.value(user).isEmpty() &&
                        capabilities->setCurrentUser(user);
    if (!chosen) {
        QTimer::singleShot(500, window, [window] {
            if (QAction* action = window->securityAction())
                action->trigger();
        });
    }

    const int result = app.exec();
    delete window;
    return result;
}
