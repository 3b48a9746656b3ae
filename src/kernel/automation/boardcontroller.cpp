#include "boardcontroller.h"

#include "abstractlog.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "nodeattr.h"
#include "objectslotfunctor.h"
#include "observedboardparser.h"
#include "share.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTimer>

namespace
{
void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}

// The single engine of a host address; null when there is none or more than one.
Engine* uniqueEngine(const QString& hostName)
{
    if (!share::engineBox)
        return nullptr;
    const QList<Engine*> engines = share::engineBox->getEngineList(hostName, 0, QMap<QString, QString>());
    return engines.size() == 1 ? engines.first() : nullptr;
}

QString hostOf(const Engine* engine)
{
    return engine && engine->nodeAttr() ? engine->nodeAttr()->url() : QString();
}
} // namespace

BoardController::BoardController(QObject* parent) : QObject(parent), m_iCheckDelayMs(2000)
{
    loadDir(share::xmlObservedBoard);
    if (share::engineBox)
        connect(share::engineBox, &EngineBox::signalEngineAppended, this,
                qOverload<int>(&BoardController::engineAppended));
    const QStringList hosts = m_hostMap.keys();
    for (const QString& host : hosts)
        engineAppended(host, QString());
}

BoardController::~BoardController()
{
    for (const QPointer<ObjectSlotFunctor>& check : std::as_const(m_pendingChecks))
        delete check.data();
}

bool BoardController::addHost(const QString& hostName, const QStringList& deviceNames)
{
    if (m_hostMap.contains(hostName))
        return false;
    m_hostMap.insert(hostName, DevNameList(true, deviceNames));
    return true;
}

void BoardController::loadDir(const QString& dir)
{
    if (!QFileInfo(dir).isDir()) {
        logError(tr("Directory '%1' is not exits").arg(dir));
        return;
    }
    if (share::pLog)
        share::pLog->addMessage(
            tr("[BoardController::loadDir()] Check directory '%1' for the observed board database.")
                .arg(dir));
    QDirIterator it(dir, QStringList() << QStringLiteral("*.xml") << QStringLiteral("*.XML"),
                    // System too: a FIFO or a device under a file's name is named in the log.
                    QDir::Files | QDir::System | QDir::CaseSensitive, QDirIterator::Subdirectories);
    while (it.hasNext())
        loadFromFile(it.next());
}

void BoardController::loadFromFile(const QString& file)
{
    if (!QFileInfo::exists(file))
        logError(tr("File not found: %1").arg(file));
    ObservedBoardParser parser(this);
    parser.readFile(file);
}

void BoardController::wireEngine(QObject* engine)
{
    connect(engine, SIGNAL(signalSocketConnected(int)), this, SLOT(connectToHost(int)), Qt::UniqueConnection);
    connect(engine, SIGNAL(signalSocketDisconnected(int)), this, SLOT(disconnectFromHost(int)),
            Qt::UniqueConnection);
}

void BoardController::engineAppended(const QString& hostName, const QString& typeName)
{
    Q_UNUSED(typeName);
    if (!m_hostMap.contains(hostName))
        return;
    if (Engine* engine = uniqueEngine(hostName))
        wireEngine(engine);
}

void BoardController::engineAppended(int key)
{
    Engine* engine = share::engineBox ? share::engineBox->getEngine(key) : nullptr;
    if (engine && m_hostMap.contains(hostOf(engine)))
        wireEngine(engine);
}

void BoardController::connectToHost(int index)
{
    Q_UNUSED(index);
    Engine* engine = qobject_cast<Engine*>(sender());
    if (!engine || !engine->deviceDb())
        return;
    DeviceDb* db = engine->deviceDb();
    connect(db, &DeviceDb::signalDeviceAppended, this, &BoardController::deviceAppended,
            Qt::UniqueConnection);
    connect(db, &DeviceDb::signalDeviceDelete, this, &BoardController::deviceDeleted, Qt::UniqueConnection);
    m_pendingChecks.removeAll(QPointer<ObjectSlotFunctor>());
    auto* functor = new ObjectSlotFunctor(this, &BoardController::assignSignals, hostOf(engine));
    m_pendingChecks.append(functor);
    QTimer::singleShot(m_iCheckDelayMs, functor, &ObjectSlotFunctor::singleSlot);
}

void BoardController::disconnectFromHost(int index)
{
    Q_UNUSED(index);
    Engine* engine = qobject_cast<Engine*>(sender());
    if (!engine)
        return;
    if (DeviceDb* db = engine->deviceDb()) {
        disconnect(db, &DeviceDb::signalDeviceAppended, this, &BoardController::deviceAppended);
        disconnect(db, &DeviceDb::signalDeviceDelete, this, &BoardController::deviceDeleted);
    }
    const QString host = hostOf(engine);
    auto it = m_hostMap.find(host);
    if (it == m_hostMap.end())
        return;
    it->waiting = true;
    emit boardChaneged(host, true, QString());
}

void BoardController::deviceNotice(QObject* from)
{
    const DeviceDb* db = qobject_cast<const DeviceDb*>(from);
    const Engine* engine = db ? qobject_cast<const Engine*>(db->parent()) : nullptr;
    if (!engine)
        return;
    const QString host = hostOf(engine);
    auto it = m_hostMap.constFind(host);
    if (it != m_hostMap.cend() && !it->waiting)
        chechDevice(host);
}

void BoardController::deviceAppended(const QString& sClassName, int iTag, int iBaseTag)
{
    Q_UNUSED(sClassName);
    Q_UNUSED(iTag);
    Q_UNUSED(iBaseTag);
    deviceNotice(sender());
}

void BoardController::deviceDeleted(const QString& sDevName)
{
    Q_UNUSED(sDevName);
    deviceNotice(sender());
}

void BoardController::assignSignals(const QString& hostName)
{
    auto it = m_hostMap.find(hostName);
    if (it == m_hostMap.end())
        return;
    it->waiting = false;
    chechDevice(hostName);
}

void BoardController::chechDevice(const QString& hostName)
{
    Engine* engine = uniqueEngine(hostName);
    if (!engine || !engine->deviceDb())
        return;
    // A copy: a receiver may change the map while the names are reported.
    const QStringList names = m_hostMap.value(hostName).deviceNames;
    for (const QString& name : names) {
        if (engine->deviceDb()->findDevice(name)) {
            emit boardChaneged(hostName, true, name);
        } else {
            logError(tr("Device '%1' is not exits").arg(name));
            emit boardChaneged(hostName, false, name);
        }
    }
}
