#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Command line of the simulator.
struct NodeOptions {
    enum Mode { Native, Json };

    Mode mode = Native;
    quint16 port = 0;
    QString classesDir;
    QString devices; // a file name or an inline list; empty: the default set
    bool garbage = false;
    bool split = false;
    int dropMidFrame = 0; // cut the Nth answer frame of the process in half and disconnect
    bool silent = false;
    bool noRead = false;
    QMap<QString, int> errorParams; // parameter name -> error code
    QStringList statParams;
    QList<int> ignoredCommands; // requests left unanswered (code-request timeouts)
    QStringList serveFiles;
    int keepAliveMs = 5000;
    qint64 maxFrame = 0; // 0: the bounds the client has (native), 64 MiB (JSON)
    bool verbose = false;
    bool helpShown = false;

    // False with a message in *error for an unusable command line.
    bool parse(const QStringList& arguments, QString* error);
};
