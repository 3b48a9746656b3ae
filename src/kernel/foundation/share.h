#pragma once

#include "kernel_global.h"

#include <QString>
#include <QStringList>

class AbstractLog;
class QJSEngine;
class HostTypeDb;
class ClassDb;
class ProtocolManager;
class EngineBox;
class HostGraph;
class BoardController;

// Process-wide paths, command-line results, mode flags and kernel singletons.
namespace share
{

// Base paths ("." until command_line_options() runs).
VEXO_KERNEL_EXPORT extern QString applicationPath;
VEXO_KERNEL_EXPORT extern QString resourcesPath;
VEXO_KERNEL_EXPORT extern QString pluginsPath;
VEXO_KERNEL_EXPORT extern QString protocolsPath;

// Derived by global_init().
VEXO_KERNEL_EXPORT extern QString xmlClassesPath;
VEXO_KERNEL_EXPORT extern QString xmlNodeTypesPath;
VEXO_KERNEL_EXPORT extern QString xmlDevBoardPath;
VEXO_KERNEL_EXPORT extern QString xmlObservedBoard;
VEXO_KERNEL_EXPORT extern QString m_sXmlUserListPath;
VEXO_KERNEL_EXPORT extern QString m_sXmlUserListFile;
VEXO_KERNEL_EXPORT extern QString xmlHostGraphFile;
VEXO_KERNEL_EXPORT extern QString docPath;
VEXO_KERNEL_EXPORT extern QString soundPath;
VEXO_KERNEL_EXPORT extern QString filesPath;

// Command-line results.
VEXO_KERNEL_EXPORT extern QString hostName;
VEXO_KERNEL_EXPORT extern QString hostNameEnc;
VEXO_KERNEL_EXPORT extern QString hostUrl;
VEXO_KERNEL_EXPORT extern int hostPort;
VEXO_KERNEL_EXPORT extern QString hostType;
VEXO_KERNEL_EXPORT extern QString userType;
VEXO_KERNEL_EXPORT extern bool isPingUsing;
VEXO_KERNEL_EXPORT extern bool isDebugMode;

// Mode flags of the client.
VEXO_KERNEL_EXPORT extern bool isSingleMode;
VEXO_KERNEL_EXPORT extern bool isImportSettings;
VEXO_KERNEL_EXPORT extern bool isFullAccess;
VEXO_KERNEL_EXPORT extern bool isSQLightUsing;

VEXO_KERNEL_EXPORT extern int g_iMultiNodeAttrsKey;

// Singletons; the client creates and owns them.
VEXO_KERNEL_EXPORT extern AbstractLog* pLog;
VEXO_KERNEL_EXPORT extern QJSEngine* scriptEngine;
VEXO_KERNEL_EXPORT extern HostTypeDb* hostTypeDb;
VEXO_KERNEL_EXPORT extern ClassDb* classDb;
VEXO_KERNEL_EXPORT extern ProtocolManager* protocolManager;
VEXO_KERNEL_EXPORT extern EngineBox* engineBox;
VEXO_KERNEL_EXPORT extern HostGraph* hostGraph;
VEXO_KERNEL_EXPORT extern BoardController* boardController;

// Reads QCoreApplication::arguments(); prints the usage text and exits with 0 on --help
// or on an option value that starts with "-"; a port out of range or no number is named in one
// line on the standard error and the process exits with 2.
VEXO_KERNEL_EXPORT void command_line_options();

// The walk behind command_line_options(): sets the four base paths to applicationDir, then
// reads arguments. Returns false where the process is to end (nothing is printed here): with
// badValue, when given, set to the line that names a bad value, else for the usage text.
VEXO_KERNEL_EXPORT bool parseCommandLine(const QStringList& arguments, const QString& applicationDir,
                                         QString* badValue = nullptr);

VEXO_KERNEL_EXPORT void global_init();
VEXO_KERNEL_EXPORT void help();
// Prints the line that names a bad command-line value on the standard error.
VEXO_KERNEL_EXPORT void refuse(const QString& badValue);

VEXO_KERNEL_EXPORT QString makeUpFileName(const QString& name);
VEXO_KERNEL_EXPORT QString makeUpFileName(const char* name);

// True for a bare file name that stays inside the files folder: not empty, not "." or "..",
// no "/" or "\\", not absolute ("fw..v2.bin" is a plain name).
VEXO_KERNEL_EXPORT bool isPlainFileName(const QString& name);

VEXO_KERNEL_EXPORT bool deleteFile(const char* name);
VEXO_KERNEL_EXPORT bool appendToFile(const char* name, const char* data, int len);

} // namespace share
