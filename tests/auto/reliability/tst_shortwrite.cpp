// Immediate sends (selection, streamed files) against a block that a short write left half on the
// wire: the peer must see every block whole and in order.

#include "classdb.h"
#include "engine.h"
#include "enginebox.h"
#include "iprotocol.h"
#include "nodeattr.h"
#include "protocol.h"
#include "protocolmanager.h"
#include "reliabilitylog.h"
#include "share.h"

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A socket that takes at most s_limit bytes per write.
class ShortWriteSocket : public QTcpSocket
{
public:
    using QTcpSocket::QTcpSocket;
    static qint64 s_limit;

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        return QTcpSocket::writeData(data, qMin(len, s_limit));
    }
};
qint64 ShortWriteSocket::s_limit = 300;

QAbstractSocket* makeShortWriteSocket(int socketType, QObject* parent)
{
    return socketType == 0 ? new ShortWriteSocket(parent) : nullptr;
}

QByteArray block(int size, char fill)
{
    QByteArray b(size, fill);
    b[size - 1] = '\n';
    return b;
}
} // namespace

class TstShortWrite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void immediateSendWaitsForHalfSentHead_data();
    void immediateSendWaitsForHalfSentHead();

private:
    bool connectEngine();
    QObject* plugin() { return m_engine->protocol()->plugin()->asQObject(); }
    bool receivedAtLeast(int n)
    {
        return QTest::qWaitFor([&] { return m_received.size() >= m_before + n; });
    }

    QTemporaryDir m_protocols;
    ReliabilityLog* m_log = nullptr;
    ProtocolManager* m_manager = nullptr;
    EngineBox* m_box = nullptr;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    QByteArray m_received;
    int m_before = 0;
    NodeAttr* m_node = nullptr;
    Engine* m_engine = nullptr;
};

void TstShortWrite::initTestCase()
{
    QVERIFY(m_protocols.isValid());
    m_log = new ReliabilityLog;
    share::pLog = m_log;
    share::xmlClassesPath = QStringLiteral(FIXTURE_DIR "/classes");
    share::classDb = new ClassDb(this);
    QVERIFY(QFile::copy(QStringLiteral(TESTPROTO_DIR "/libvexo_testproto.so"),
                        m_protocols.path() + QStringLiteral("/libvexo_testproto.so")));
    m_manager = new ProtocolManager(this);
    share::protocolManager = m_manager;
    m_manager->loadPlugins(m_protocols.path());
    QVERIFY(m_manager->m_prototypes.contains(QStringLiteral("testproto")));
    m_box = new EngineBox(this);
    share::engineBox = m_box;
    QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            m_peer = s;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { m_received += s->readAll(); });
        }
    });
}

void TstShortWrite::cleanupTestCase()
{
    Engine::setSocketFactory(nullptr);
    delete m_box;
    share::engineBox = nullptr;
    share::protocolManager = nullptr;
    delete share::classDb;
    share::classDb = nullptr;
    share::pLog = nullptr;
    delete m_log;
    m_log = nullptr;
}

void TstShortWrite::cleanup()
{
    if (m_node)
        m_box->deleteEngine(m_node->key());
    m_engine = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_node;
    m_node = nullptr;
    delete m_peer.data();
    m_received.clear();
}

bool TstShortWrite::connectEngine()
{
    Engine::setSocketFactory(&makeShortWriteSocket);
    m_node = new NodeAttr(1, 0, QStringLiteral("host"), QString(), QStringLiteral("127.0.0.1"),
                          QStringLiteral("testproto"), m_server.serverPort());
    m_engine = m_box->createEngine(m_node);
    if (!m_engine)
        return false;
    m_engine->setTickInterval(0);
    m_engine->connectToHost();
    if (!QTest::qWaitFor([&] { return m_engine->isConnected() && m_received.contains("SELECT\n"); }))
        return false;
    m_before = int(m_received.size());
    return dynamic_cast<ShortWriteSocket*>(m_engine->socket()) != nullptr;
}

void TstShortWrite::immediateSendWaitsForHalfSentHead_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray select("SELECT\n");
    // The selection is an immediate send; it arrives while the 1000-byte head is half on the wire.
    QTest::newRow("behind half-sent head") << 300 << false << block(1000, 'a') + select + block(20, 'b');
    QTest::newRow("behind head, tiny writes") << 5 << false << block(1000, 'a') + select + block(20, 'b');
    // The immediate block is cut itself: its rest goes before anything queued later.
    QTest::newRow("immediate block cut") << 5 << true << select + block(1000, 'a') + block(20, 'b');
}

void TstShortWrite::immediateSendWaitsForHalfSentHead()
{
    QFETCH(int, limit);
    QFETCH(bool, selectFirst);
    QFETCH(QByteArray, expected);
    QVERIFY(connectEngine());
    ShortWriteSocket::s_limit = limit;
    if (selectFirst)
        QVERIFY(m_engine->selectAllDevicesQuery());
    plugin()->setProperty("queueBlocks", QVariantList{1000, 20});
    m_engine->tick();
    if (!selectFirst) {
        QCOMPARE(m_engine->resultList().size(), 2);
        QVERIFY(m_engine->selectAllDevicesQuery());
    }
    for (int i = 0; i < 1000 && !m_engine->resultList().isEmpty(); ++i)
        m_engine->tick();
    QVERIFY(m_engine->resultList().isEmpty());

    QVERIFY(receivedAtLeast(int(expected.size())));
    QCOMPARE(m_received.mid(m_before), expected);
    ShortWriteSocket::s_limit = 300;
}

QTEST_GUILESS_MAIN(TstShortWrite)
#include "tst_shortwrite.moc"
