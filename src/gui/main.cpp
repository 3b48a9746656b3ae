#include "share.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    share::command_line_options();
    share::global_init();
    return 0;
}
