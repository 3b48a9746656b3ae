#include "classdb.h"
#include "nodemodel.h"
#include "nodeoptions.h"
#include "nodeserver.h"
#include "share.h"
#include "simkernellog.h"
#include "simlog.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    NodeOptions options;
    QString error;
    if (!options.parse(app.arguments(), &error)) {
        std::fprintf(options.helpShown ? stdout : stderr, "%s\n", error.toLocal8Bit().constData());
        return options.helpShown ? 0 : 2;
    }
    SimLog::setVerbose(options.verbose);
    if (!QFileInfo(options.classesDir).isDir()) {
        SimLog::write(QStringLiteral("class folder '%1' does not exist").arg(options.classesDir));
        return 2;
    }

    SimKernelLog kernelLog;
    share::pLog = &kernelLog;
    share::xmlClassesPath = options.classesDir;
    ClassDb classes;
    NodeModel model;
    if (!model.build(classes, options, &error)) {
        SimLog::write(error);
        return 2;
    }
    SimLog::write(QStringLiteral("%1 devices from '%2'").arg(model.devices.size()).arg(options.classesDir));

    NodeServer server(&model, options);
    if (!server.start(options.port)) {
        SimLog::write(
            QStringLiteral("can't listen on port %1: %2").arg(options.port).arg(server.errorString()));
        return 1;
    }
    std::printf("listening on %u\n", unsigned(server.serverPort()));
    std::fflush(stdout);
    const int rc = app.exec();
    share::pLog = nullptr;
    return rc;
}
