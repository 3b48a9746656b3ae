#include "engine.h"

#include "abstractlog.h"
#include "asciiz.h"
#include "device.h"
#include "devicedb.h"
#include "enginebroker.h"
#include "iprotocol.h"
#include "nodeattr.h"
#include "param.h"
#include "protocol.h"
#include "protocolmanager.h"
#include "share.h"
#include "transferbounds.h"
#include "utils.h"

#include <QTcpSocket>
#include <QTimerEvent>
#include <QUdpSocket>

#include <cstring>

#ifdef Q_OS_LINUX
#include <linux/sockios.h>
#include <sys/ioctl.h>
#endif

namespace
{
const int kNominalTickMs = 50;
const int kTcpBudget = 768;
// A peer that stops reading would make Qt buffer without end; past this many unsent bytes the
// scheduler pauses and the queries wait in the device database, where repeats do not pile up.
const qint64 kMaxUnsentBytes = 256 * 1024;
const int kAutoReadEvery = 20;
Engine::SocketFactory g_socketFactory = nullptr;

const char* socketErrorText(int error)
{
    switch (error) {
    case 0:
        return QT_TRANSLATE_NOOP("Engine", "The connection was refused by the peer (or timed out)");
    case 1:
        return QT_TRANSLATE_NOOP("Engine", "The remote host closed the connection");
    case 2:
        return QT_TRANSLATE_NOOP("Engine", "The host address was not found");
    case 3:
        return QT_TRANSLATE_NOOP(
            "Engine", "The socket operation failed because the application lacked the required privileges");
    case 4:
        return QT_TRANSLATE_NOOP("Engine", "The local system ran out of resources (e.g., too many sockets)");
    case 5:
        return QT_TRANSLATE_NOOP("Engine", "The socket operation timed out");
    case 6:
        return QT_TRANSLATE_NOOP(
            "Engine",
            "The datagram was larger than the operating system's limit (which can be as low as 8192 bytes)");
    case 7:
        return QT_TRANSLATE_NOOP(
            "Engine",
            "An error occurred with the network (e.g., the network cable was accidentally plugged out)");
    case 8:
        return QT_TRANSLATE_NOOP(
            "Engine",
            "The address specified to QUdpSocket::bind() is already in use and was set to be exclusive");
    case 9:
        return QT_TRANSLATE_NOOP("Engine",
                                 "The address specified to QUdpSocket::bind() does not belong to the host");
    case 10:
        return QT_TRANSLATE_NOOP(
            "Engine",
            "The requested socket operation is not supported by the local operating system (e.g., lack of "
            "IPv6 support)");
    case 11:
        return QT_TRANSLATE_NOOP(
            "Engine",
            "Used by QAbstractSocketEngine only, The last operation attempted has not finished yet (still "
            "in progress in the background)");
    case 12:
        return QT_TRANSLATE_NOOP("Engine",
                                 "The socket is using a proxy, and the proxy requires authentication");
    case 13:
        return QT_TRANSLATE_NOOP(
            "Engine", "The SSL/TLS handshake failed, so the connection was closed (only used in QSslSocket)");
    case -1:
        return QT_TRANSLATE_NOOP("Engine", "An unidentified error occurred");
    default:
        return QT_TRANSLATE_NOOP(
            "Engine", "Undocumented error. May be was compiled under another version of Qt4x library");
    }
}
} // namespace

QString Engine::socketErrorString(int error)
{
    return tr(socketErrorText(error));
}

void Engine::setSocketFactory(SocketFactory factory)
{
    g_socketFactory = factory;
}

Engine::Engine(NodeAttr* node, QObject* parent)
    : QObject(parent), m_pNodeAttr(node), m_pDeviceDb(nullptr), m_pProtocol(nullptr), m_iSocketGroup(-1),
      m_iProtocolGroup(-1), m_pSocket(nullptr), m_pTcpSocket(nullptr), m_pUdpSocket(nullptr),
      m_bConnected(false), m_bConnecting(false), m_iTickInterval(kNominalTickMs), m_iTimerId(0),
      m_iTickCounter(0), m_iBufferSize(4096), m_pBuffer(nullptr), m_iHeadSent(0)
{
    if (share::pLog) {
        m_iSocketGroup = share::pLog->getGroupIndex(QStringLiteral("Engine Socket"));
        m_iProtocolGroup = share::pLog->getGroupIndex(QStringLiteral("Engine Protocol"));
    }
    m_pDeviceDb = new DeviceDb(node, this);
    slotProtocolChanged(node ? node->protocolName() : QString());
    m_iTimerId = startTimer(m_iTickInterval);
    m_pBuffer = new char[m_iBufferSize + 1];
    if (node)
        connect(node, &NodeAttr::signalProtocolNameChanged, this, &Engine::slotProtocolChanged);
}

Engine::~Engine()
{
    if (m_iTimerId)
        killTimer(m_iTimerId);
    // The socket dies after this body; it must not call back into a half-destroyed engine.
    if (m_pSocket) {
        disconnect(m_pSocket, nullptr, this, nullptr);
        m_pSocket->abort();
    }
    delete m_pProtocol.data();
    m_resultList.freeAll();
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
}

Protocol* Engine::protocol() const
{
    return m_pProtocol.data();
}

QString Engine::getConnectString() const
{
    return m_pNodeAttr ? m_pNodeAttr->getConnectString() : QString();
}

void Engine::setUserData(const QString& key, const QVariant& value)
{
    m_userData.insert(key, value);
}

QVariant Engine::getUserData(const QString& key) const
{
    return m_userData.value(key);
}

EngineBroker* Engine::createEngineBroker(QObject* parent)
{
    return new EngineBroker(m_pNodeAttr, parent);
}

bool Engine::resetScheduleBlock(int terminalIndex)
{
    return m_pDeviceDb ? m_pDeviceDb->resetScheduleBlock(terminalIndex) : false;
}

void Engine::selectDeviceQuery(QVector<SelectedDeviceItem*>& items)
{
    if (m_pProtocol)
        m_pProtocol->selectDeviceQuery(items);
}

bool Engine::selectAllDevicesQuery()
{
    if (!m_pProtocol)
        return false;
    SelectedDeviceItem all;
    QVector<SelectedDeviceItem*> items;
    items.append(&all);
    return m_pProtocol->selectDeviceQuery(items);
}

void Engine::setTickInterval(int ms)
{
    if (m_iTimerId) {
        killTimer(m_iTimerId);
        m_iTimerId = 0;
    }
    m_iTickInterval = ms;
    if (ms > 0)
        m_iTimerId = startTimer(ms);
}

void Engine::createSocket(int socketType)
{
    if (m_pSocket) {
        disconnect(m_pSocket, nullptr, this, nullptr);
        m_pSocket->abort();
        m_pSocket->deleteLater();
    }
    m_pSocket = nullptr;
    m_pTcpSocket = nullptr;
    m_pUdpSocket = nullptr;

    QAbstractSocket* socket = g_socketFactory ? g_socketFactory(socketType, this) : nullptr;
    if (!socket) {
        if (socketType == 0)
            socket = new QTcpSocket(this);
        else
            socket = new QUdpSocket(this);
    }
    m_pSocket = socket;
    m_pTcpSocket = qobject_cast<QTcpSocket*>(socket);
    m_pUdpSocket = qobject_cast<QUdpSocket*>(socket);
    connect(socket, &QAbstractSocket::connected, this, &Engine::slotSocketConnected);
    connect(socket, &QAbstractSocket::disconnected, this, &Engine::slotSocketDisconnected);
    connect(socket, &QIODevice::readyRead, this, &Engine::slotSocketReadyRead);
    connect(socket, &QAbstractSocket::errorOccurred, this, &Engine::slotSocketError);
    connect(socket, &QIODevice::bytesWritten, this, [this] {
        m_iWriteProgressMs = utils::monotonicMs();
        if (m_pProtocol)
            m_pProtocol->pdu()->notifySocketBytesWritten();
    });
}

qint64 Engine::kernelQueuedBytes() const
{
#ifdef Q_OS_LINUX
    if (!m_pTcpSocket || m_pTcpSocket->state() != QAbstractSocket::ConnectedState)
        return 0;
    const qintptr fd = m_pTcpSocket->socketDescriptor();
    int queued = 0;
    if (fd >= 0 && ::ioctl(int(fd), SIOCOUTQ, &queued) == 0 && queued > 0)
        return queued;
#endif
    return 0;
}

qint64 Engine::takenBytes() const
{
    if (!m_pSocket)
        return m_iSentBytes;
    const qint64 held = m_pSocket->bytesToWrite() + kernelQueuedBytes();
    return held < m_iSentBytes ? m_iSentBytes - held : 0;
}

void Engine::connectToHost()
{
    if (m_bConnected || m_bConnecting || !m_pProtocol || !m_pNodeAttr)
        return;
    m_pDeviceDb->clearDevices();

    // The socket follows the protocol's transport, also after the host's protocol changed.
    const int socketType = m_pProtocol->getSocketType();
    const bool wantTcp = socketType == 0;
    const bool fits = m_pSocket && (wantTcp ? m_pTcpSocket != nullptr : m_pUdpSocket != nullptr);
    QString created;
    if (!fits) {
        createSocket(socketType);
        created = wantTcp ? QStringLiteral("TCP") : QStringLiteral("UDP");
    } else if (m_pSocket->state() != QAbstractSocket::UnconnectedState) {
        // Left over from an error that Qt did not follow with disconnected().
        m_pSocket->abort();
    }

    if (share::pLog && share::pLog->isDebugMode(m_iSocketGroup))
        share::pLog->addDebugMessage(m_iSocketGroup, tr("[Engine::connectToHost()] (%1) Try connect to %2:%3")
                                                         .arg(created, m_pNodeAttr->url())
                                                         .arg(m_pNodeAttr->port()));
    m_bConnecting = true;
    m_pProtocol->assignCustomVars(m_pNodeAttr->customVars());
    m_pSocket->connectToHost(m_pNodeAttr->url(), m_pNodeAttr->port(), QIODevice::ReadWrite);
}

void Engine::disconnectFromHost()
{
    if (m_pSocket)
        m_pSocket->disconnectFromHost();
}

void Engine::resetQueues()
{
    // Blocks encoded for the former connection carry its codes: they must never reach the next one.
    m_resultList.freeAll();
    m_iHeadSent = 0;
    if (!m_pDeviceDb)
        return;
    // Writes still queued never reach the node: the user is told which.
    const QStringList dropped = m_pDeviceDb->queuedWriteNames();
    if (!dropped.isEmpty() && share::pLog)
        share::pLog->addError(tr("[Engine::resetQueues()] Host %1: the connection was reset, %2 queued write(s) "
                                 "not sent: %3")
                                  .arg(m_pNodeAttr ? m_pNodeAttr->url() : QString())
                                  .arg(dropped.size())
                                  .arg(dropped.join(QStringLiteral(", "))));
    m_pDeviceDb->clearQueryLists();
}

void Engine::slotSocketConnected()
{
    m_bConnected = true;
    m_bWriteStalled = false;
    m_bResetPending = false;
    m_iSentBytes = 0;
    m_iWriteProgressMs = utils::monotonicMs();
    m_bConnecting = false;
    if (share::pLog && m_pNodeAttr) {
        // Variable values may be secrets (communities, passwords): only their names are logged.
        const QStringList names = m_pNodeAttr->customVars().keys();
        share::pLog->addMessage(tr("Connect to server %1:%2. Variables list: %3")
                                    .arg(m_pNodeAttr->url())
                                    .arg(m_pNodeAttr->port())
                                    .arg(names.join(QStringLiteral(": "))));
    }
    if (m_pProtocol)
        m_pProtocol->init();
    resetQueues();
    selectAllDevicesQuery();
    if (m_pDeviceDb)
        m_pDeviceDb->clearServerAbsentTime();
    emit signalSocketConnected(m_pNodeAttr ? m_pNodeAttr->key() : -1);
}

void Engine::slotSocketDisconnected()
{
    m_bConnected = false;
    m_bConnecting = false;
    if (share::pLog && m_pNodeAttr)
        share::pLog->addMessage(
            tr("Disonnect from server %1:%2").arg(m_pNodeAttr->url()).arg(m_pNodeAttr->port()));
    if (m_pProtocol)
        m_pProtocol->init();
    resetQueues();
    if (m_pDeviceDb)
        m_pDeviceDb->setSchedulerEnabled(true, QStringLiteral("disconnect"));
    emit signalSocketDisconnected(m_pNodeAttr ? m_pNodeAttr->key() : -1);
}

void Engine::slotSocketError(QAbstractSocket::SocketError error)
{
    // Qt ends a failed attempt with this signal alone: no disconnected() follows it.
    const bool attempt = m_bConnecting && !m_bConnected;
    m_bConnected = false;
    m_bConnecting = false;
    if (share::pLog)
        share::pLog->addDebugMessage(m_iSocketGroup,
                                     tr("Socket error: %1").arg(socketErrorString(int(error))));
    if (attempt) {
        QString reason = m_pSocket ? m_pSocket->errorString() : QString();
        if (reason.isEmpty())
            reason = socketErrorString(int(error));
        emit signalConnectFailed(m_pNodeAttr ? m_pNodeAttr->key() : -1, reason);
    }
}

bool Engine::hostHasSecrets() const
{
    if (!m_pNodeAttr)
        return false;
    const QStringList names = m_pNodeAttr->customVars().keys();
    for (const QString& name : names)
        if (utils::isSecretName(name))
            return true;
    return false;
}

void Engine::slotSocketReadyRead()
{
    if (!m_pSocket)
        return;
    for (;;) {
        // A datagram is read whole or lost: make room for the largest one waiting.
        if (m_pUdpSocket && m_pSocket == m_pUdpSocket) {
            const qint64 pending = m_pUdpSocket->pendingDatagramSize();
            if (pending > m_iBufferSize && pending <= 65536) {
                delete[] m_pBuffer;
                m_iBufferSize = int(pending);
                m_pBuffer = new char[m_iBufferSize + 1];
            }
        }
        const qint64 n = m_pSocket->read(m_pBuffer, m_iBufferSize);
        if (n < 1) {
            if (m_pDeviceDb)
                m_pDeviceDb->clearServerAbsentTime();
            break;
        }
        m_pBuffer[n] = '\0';
        if (share::pLog && share::pLog->isDebugMode(m_iSocketGroup) && hostHasSecrets()) {
            // The bytes may carry a secret (an SNMP community): say only how many arrived.
            share::pLog->addDebugMessage(m_iSocketGroup,
                                         tr("slotSocketReadyRead(): received %1 bytes").arg(n));
        } else if (share::pLog && share::pLog->isDebugMode(m_iSocketGroup)) {
            AsciiZ* dump = utils::pcharToAsciiZ(m_pBuffer, int(n), false, 100);
            share::pLog->addDebugMessage(m_iSocketGroup,
                                         tr("slotSocketReadyRead(): received - '%1'")
                                             .arg(QString::fromLatin1(dump->data(), dump->length())));
            delete dump;
        }
        if (m_pProtocol)
            m_pProtocol->parse(m_pBuffer, int(n));
        if (!m_pSocket)
            break;
    }
}

void Engine::slotWriteToSocket(const char* data, int& len)
{
    if (!m_pSocket) {
        len = 0;
        return;
    }
    if (len <= 0)
        return;
    // A head block that a short write left half on the wire must be finished first: the
    // immediate block waits right behind it, and goes ahead of everything else queued.
    if (m_iHeadSent > 0 && !m_resultList.isEmpty()) {
        char* copy = new char[len];
        std::memcpy(copy, data, size_t(len));
        m_resultList.insert(1, new ResultItem(copy, len));
        return;
    }
    const qint64 written = m_pSocket->write(data, len);
    if (written > 0)
        m_iSentBytes += written;
    if (written >= 0 && written < len && m_pTcpSocket) {
        // The rest becomes the half-sent head, so nothing else can slip in between.
        char* copy = new char[len];
        std::memcpy(copy, data, size_t(len));
        m_resultList.prepend(new ResultItem(copy, len));
        m_iHeadSent = int(written);
        return;
    }
    len = int(written);
}

void Engine::slotProtocolChanged(QString sProtocolName)
{
    delete m_pProtocol.data();
    m_pProtocol = nullptr;
    // Blocks of the former protocol mean nothing to the new one.
    m_resultList.freeAll();
    m_iHeadSent = 0;
    if (!share::protocolManager)
        return;
    m_pProtocol = share::protocolManager->createProtocol(sProtocolName);
    if (m_pProtocol) {
        connect(m_pProtocol->pdu(), &ProtocolDataUnit::signalWriteToSocket, this, &Engine::slotWriteToSocket);
        connect(m_pProtocol->pdu(), &ProtocolDataUnit::signalUnsentBytes, this, [this](qint64& bytes) {
            bytes = m_pSocket ? m_pSocket->bytesToWrite() : 0;
        });
        connect(m_pProtocol->pdu(), &ProtocolDataUnit::signalSendPosition, this,
                [this](qint64& sent, qint64& taken) {
                    sent = m_iSentBytes;
                    taken = takenBytes();
                });
        m_pProtocol->assignDeviceDb(m_pDeviceDb);
        // Queued: the protocol asks from inside its own parse or send.
        connect(m_pProtocol->pdu(), &ProtocolDataUnit::signalConnectionReset, this, &Engine::slotConnectionReset,
                Qt::QueuedConnection);
        connect(m_pProtocol->pdu(), &ProtocolDataUnit::signalConnectionReset, this,
                [this] { m_bResetPending = m_bConnected; });
    }
}

void Engine::slotConnectionReset()
{
    m_bResetPending = false;
    if (!m_pSocket || !m_bConnected)
        return;
    if (share::pLog && m_pNodeAttr)
        share::pLog->addMessage(tr("Connection to %1:%2 is reset by the protocol; connecting again")
                                    .arg(m_pNodeAttr->url())
                                    .arg(m_pNodeAttr->port()));
    // Unsent bytes go with the connection: they belong to the frame the peer has to drop.
    m_pSocket->abort();
    if (m_bConnected)
        slotSocketDisconnected();
    connectToHost();
}

void Engine::timerEvent(QTimerEvent* event)
{
    if (!event || event->timerId() != m_iTimerId || m_iTimerId == 0)
        return;
    tick();
}

bool Engine::canWork() const
{
    if (!m_pProtocol || !m_pDeviceDb)
        return false;
    if (m_pProtocol->getSocketType() == 0) {
        if (!m_bConnected || !m_pTcpSocket)
            return false;
    } else if (!m_pUdpSocket) {
        return false;
    }
    return m_pDeviceDb->getSchedulerMode() != DeviceDb::SchedulerBlocked;
}

void Engine::tick()
{
    if (!canWork())
        return;
    m_iTickCounter = (m_iTickCounter + 1) % kAutoReadEvery;
    queryScheduler();
    checkServerExists();
}

void Engine::requestPass()
{
    // Over UDP the tick lets one block out at a time, and only the tick.
    if (m_bPassRequested || !m_pProtocol || m_pProtocol->getSocketType() != 0)
        return;
    m_bPassRequested = true;
    // Not the tick: the tick counter, the auto-read cadence and the server-absent count stay
    // the timer's.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bPassRequested = false;
            if (canWork())
                queryScheduler();
        },
        Qt::QueuedConnection);
}

void Engine::queryScheduler()
{
    if (!m_bConnected || !m_pProtocol || !m_pDeviceDb)
        return;
    // A frame sent in pieces is still going out: the queries wait in the device database. On a
    // connection the protocol has given up (its reset is on its way) nothing more goes out or is
    // said.
    if (m_pProtocol->pdu()->m_bStreaming || m_bResetPending)
        return;
    const qint64 unsent = m_pSocket && m_pProtocol->getSocketType() == 0 ? m_pSocket->bytesToWrite() : 0;
    const qint64 now = utils::monotonicMs();
    if (unsent == 0)
        m_iWriteProgressMs = now;
    if (unsent > kMaxUnsentBytes) {
        // A slow link drains what an upload left behind: the queries wait for it without a word.
        // Only a socket from which nothing left for a whole window is said, once; an upload that
        // the node has not confirmed yet says its own stall.
        if (!m_bWriteStalled && now - m_iWriteProgressMs >= m_iWriteStallWindowMs &&
            !m_pProtocol->pdu()->m_bUploadUnconfirmed) {
            if (share::pLog)
                share::pLog->addWarning(
                    tr("[Engine::queryScheduler()] Host '%1' does not read its data: %2 bytes "
                       "wait to be sent, queries are held back")
                        .arg(m_pNodeAttr ? m_pNodeAttr->url() : QString())
                        .arg(unsent));
            m_bWriteStalled = true;
        }
        return;
    }
    m_bWriteStalled = false;
    prepareReadQueries();
    m_pProtocol->workUpWriteQueries(m_pDeviceDb->writeQueryDeviceList());
    m_pProtocol->workUpReadQueries(m_pDeviceDb->readQueryDeviceList());
    m_pProtocol->getWorkUpResult(m_resultList);
    writeResultBlocks();
    emit signalQueriesSent(m_pNodeAttr ? m_pNodeAttr->key() : -1);
}

void Engine::prepareReadQueries()
{
    if (!m_pDeviceDb)
        return;
    if (m_iTickCounter == 0) {
        QTime now = utils::currentTime();
        makeUpParamAutoReadQueries(now);
    }
    makeUpVirtualParamReadQueries();
}

void Engine::makeUpParamAutoReadQueries(QTime& now)
{
    if (!m_pDeviceDb)
        return;
    const QList<Device*>& devices = m_pDeviceDb->deviceList();
    for (int i = 0; i < devices.size(); ++i) {
        Device* device = devices.at(i);
        if (!device)
            continue;
        // Only the parameters that hold a ticket, in index order: the pass costs what is
        // watched, not the size of the database.
        const QVector<Param*>& params = device->m_vAutoReadParams;
        for (int j = 0; j < params.size(); ++j) {
            Param* p = params.at(j);
            if (!p || p->ticketCount() == 0)
                continue;
            const int dueMs = p->shortestPeriod() * 1000;
            const int elapsed = p->autoReadTime.msecsTo(now);
            if (elapsed < dueMs && elapsed >= 0)
                continue;
            p->autoReadTime = now;
            Param* target = p->correctForBaseParam();
            if (!target)
                continue;
            if (p->m_bVirtual) {
                m_pDeviceDb->appendDeviceToReadQueryVirtualDeviceList(device);
                device->appendParamToReadQueryVirtualParamList(target, 1);
            } else {
                m_pDeviceDb->appendDeviceToReadQueryDeviceList(device);
                device->appendParamToReadQueryParamList(target, 1);
            }
        }
    }
}

void Engine::makeUpVirtualParamReadQueries()
{
    ArraysHandler<Device>& list = m_pDeviceDb->readQueryVirtualDeviceList();
    ArraysHandler<Device>::Array* current = nullptr;
    ArraysHandler<Device>::Array* other = nullptr;
    list.getArrays(&current, &other);
    if (current->isEmpty())
        return;
    for (int i = 0; i < current->size(); ++i) {
        Device* device = current->at(i);
        if (!device)
            continue;
        ArraysHandler<Param>::Array* params = nullptr;
        ArraysHandler<Param>::Array* deferred = nullptr;
        device->m_virtualReadList.getArrays(&params, &deferred);
        bool allDone = true;
        for (int j = 0; j < params->size(); ++j) {
            Param* p = params->at(j);
            if (!p)
                continue;
            if (p->m_iArgCount > 0) {
                p->m_checkArray.init();
                p->m_bReadAsked = true;
                for (int k = 0; k < p->m_listArgs.size(); ++k) {
                    Param* arg = p->m_listArgs.at(k);
                    Param* target = arg ? arg->correctForBaseParam() : nullptr;
                    if (!target)
                        continue;
                    m_pDeviceDb->appendDeviceToReadQueryDeviceList(device);
                    device->appendParamToReadQueryParamList(target, 1);
                }
            } else {
                m_pDeviceDb->sendVirtualParamValue(device->m_iDeviceIndex, p->m_iInDeviceIndex);
            }
            if (--p->m_iOutstandingReads > 0) {
                deferred->append(p);
                allDone = false;
            }
        }
        params->clear();
        if (allDone) {
            device->m_bQueuedForVirtualRead = false;
        } else {
            if (device->m_iDeviceIndex >= 0)
                other->append(device);
            device->m_virtualReadList.swapArrays();
        }
    }
    current->clear();
    list.swapArrays();
}

void Engine::writeResultBlocks()
{
    if (!m_pProtocol || m_pProtocol->pdu()->m_bStreaming)
        return;
    // Over UDP a budget of one byte lets exactly one non-empty block out per tick.
    const int budget = m_pProtocol->getSocketType() == 0 ? kTcpBudget : 1;
    int sent = 0;
    while (sent < budget && !m_resultList.isEmpty()) {
        ResultItem* item = m_resultList.first();
        if (!item || !item->m_pData || item->m_iLength <= 0) {
            m_resultList.removeFirst();
            delete item;
            m_iHeadSent = 0;
            continue;
        }
        const int left = item->m_iLength - m_iHeadSent;
        const qint64 written = m_pSocket ? m_pSocket->write(item->m_pData + m_iHeadSent, left) : -1;
        if (written > 0)
            m_iSentBytes += written;
        if (written == left) {
            sent += left;
            m_pProtocol->pdu()->notifyBlockHanded(item->m_pData, m_iSentBytes);
            m_resultList.removeFirst();
            delete item;
            m_iHeadSent = 0;
            continue;
        }
        if (share::pLog)
            share::pLog->addError(
                tr("Too large data block: %1 bytes. Sent only %2 bytes.").arg(item->m_iLength).arg(written));
        // What went out already is not sent again: the next tick goes on from there.
        if (written > 0)
            m_iHeadSent += int(written);
        break;
    }
}

void Engine::checkServerExists()
{
    if (!m_pDeviceDb || !m_bConnected)
        return;
    const int absentMs = m_pDeviceDb->checkLimitForServerAbsentTime(kNominalTickMs);
    if (absentMs == 0)
        return;
    // Said in every mode: the connection ends here, and a closing that waited for unsent bytes
    // a stopped node never takes would never end.
    if (share::pLog)
        share::pLog->addWarning(tr("Server %1:%2 is absent for %3 ms. Force disconnect.")
                                    .arg(m_pNodeAttr ? m_pNodeAttr->url() : QString())
                                    .arg(m_pNodeAttr ? m_pNodeAttr->port() : 0)
                                    .arg(absentMs));
    m_pDeviceDb->clearServerAbsentTime();
    if (!m_pSocket)
        return;
    m_pSocket->abort();
    if (m_bConnected)
        slotSocketDisconnected();
}
