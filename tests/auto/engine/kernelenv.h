#pragma once

#include "classdb.h"
#include "enginebox.h"
#include "protocolmanager.h"
#include "share.h"
#include "testlog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The kernel singletons the engine needs, with the test plug-ins loaded from a temporary
// protocols folder.
class KernelEnv
{
public:
    static QString testProtoPath(const QString& baseName)
    {
        return QStringLiteral(TESTPROTO_DIR "/lib%1.so").arg(baseName);
    }

    static bool copyInto(const QString& dir, const QString& baseName, const QString& asName = QString())
    {
        const QString target =
            dir + QLatin1Char('/') + (asName.isEmpty() ? QStringLiteral("lib%1.so").arg(baseName) : asName);
        return QFile::copy(testProtoPath(baseName), target);
    }

    bool setUp()
    {
        if (!protocols.isValid())
            return false;
        log = new TestLog;
        share::pLog = log;
        share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
        classDb = new ClassDb;
        share::classDb = classDb;
        if (!copyInto(protocols.path(), QStringLiteral("vexo_testproto")) ||
            !copyInto(protocols.path(), QStringLiteral("vexo_testproto_udp")))
            return false;
        manager = new ProtocolManager;
        share::protocolManager = manager;
        manager->loadPlugins(protocols.path());
        box = new EngineBox;
        share::engineBox = box;
        return manager->m_prototypes.size() == 2;
    }

    void tearDown()
    {
        delete box;
        share::engineBox = nullptr;
        // Prototypes belong to their libraries; the manager only holds pointers.
        delete manager;
        share::protocolManager = nullptr;
        delete classDb;
        share::classDb = nullptr;
        share::pLog = nullptr;
        delete log;
    }

    QTemporaryDir protocols;
    TestLog* log = nullptr;
    ClassDb* classDb = nullptr;
    ProtocolManager* manager = nullptr;
    EngineBox* box = nullptr;
};
