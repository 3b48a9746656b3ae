#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// What an interrupted save or import leaves in the settings folder: a settings file's temporary
// copy ("host_graph.xml.ini.Ab12Cd", written aside where the file system has no unnamed files)
// and an import's extraction folder beside the settings folder ("vexo-client.unzip-Ab12Cd").
// Those that no running process holds open are removed at start; lock files are Qt's and stay.
class StaleTemporaries
{
public:
    // Removes the stale temporaries of the folder and returns their paths, one log line each.
    static QStringList remove(const QString& settingsFolder);
    // Whether a name is of the client's own temporary pattern.
    static bool isSettingsTemporary(const QString& fileName);
    static bool isImportFolder(const QString& settingsFolder, const QString& name);
    // Every path that a process of this user has open, as its descriptors name it.
    static QSet<QString> openPaths();
};
