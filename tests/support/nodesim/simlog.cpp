#include "simlog.h"

#include <cstdio>

namespace
{
bool g_verbose = false;
}

void SimLog::write(const QString& line)
{
    std::fprintf(stderr, "[nodesim] %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void SimLog::setVerbose(bool on)
{
    g_verbose = on;
}

bool SimLog::verbose()
{
    return g_verbose;
}

void SimLog::trace(const QString& line)
{
    if (g_verbose)
        write(line);
}
