#pragma once

#include <QString>

// The simulator's log: one line per event on the standard error stream.
class SimLog
{
public:
    static void write(const QString& line);
    static void setVerbose(bool on);
    static bool verbose();
    // Only with --verbose: traffic of every frame.
    static void trace(const QString& line);
};
