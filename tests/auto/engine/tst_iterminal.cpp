#include "devicedb.h"
#include "engine.h"
#include "iterminal.h"
#include "kernelenv.h"
#include "nodeattr.h"
#include "terminalmessager.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{
class PlainTerminal : public ITerminal
{
public:
    ITerminal* cloneTerminal(QWidget* parent) override
    {
        Q_UNUSED(parent);
        return new PlainTerminal;
    }
    void init() override {}
};

struct Sent {
    QString dest;
    int key;
    int src;
    int code;
    QString msg;
};
} // namespace

class TstITerminal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void defaults();
    void messagerReadsTheIndexWhenSending();
    void defaultQuerySaveConfigAnswersAtOnce();
    void assignEngine();
    void destructionAnnouncesTheEndEvenWithoutEngine();
    void closingNoticeLiftsTheTerminalsBlock();

private:
    KernelEnv m_env;
};

void TstITerminal::initTestCase()
{
    QVERIFY(m_env.setUp());
}

void TstITerminal::cleanupTestCase()
{
    m_env.tearDown();
}

void TstITerminal::defaults()
{
    PlainTerminal t;
    QCOMPARE(t.m_iMultiNode, 0);
    QVERIFY(t.m_pMessager);
    QCOMPARE(t.m_iNodeAttrKey, share::g_iMultiNodeAttrsKey);
    QVERIFY(!t.asQWidget());
    QVERIFY(!t.getEngine());
    QVERIFY(t.getName().isEmpty());
    QVERIFY(t.getDevClassesList().isEmpty());
    t.message(1, 1000, QStringLiteral("ignored"));
}

void TstITerminal::messagerReadsTheIndexWhenSending()
{
    PlainTerminal t;
    QSignalSpy spy(t.m_pMessager, &TerminalMessager::signalMessage);
    t.m_iTerminalIndex = 4;
    t.m_pMessager->sendMessage(QStringLiteral("dest"), 12, 1000, QStringLiteral("hi"));
    t.m_iTerminalIndex = 9;
    t.m_pMessager->sendMessage(QStringLiteral("dest"), 12, 1001, QString());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("dest"));
    QCOMPARE(spy.at(0).at(1).toInt(), 12);
    QCOMPARE(spy.at(0).at(2).toInt(), 4);
    QCOMPARE(spy.at(0).at(3).toInt(), 1000);
    QCOMPARE(spy.at(0).at(4).toString(), QStringLiteral("hi"));
    QCOMPARE(spy.at(1).at(2).toInt(), 9);
}

void TstITerminal::defaultQuerySaveConfigAnswersAtOnce()
{
    PlainTerminal t;
    int answers = -1;
    int size = -1;
    connect(t.m_pMessager, &TerminalMessager::signalConfigReady, this, [&](QList<Action*> actions) {
        answers = answers < 0 ? 1 : answers + 1;
        size = int(actions.size());
    });
    t.querySaveConfig(nullptr);
    QCOMPARE(answers, 1);
    QCOMPARE(size, 0);
}

void TstITerminal::assignEngine()
{
    NodeAttr node(33, 0, QStringLiteral("n"), QString(), QStringLiteral("h"), QStringLiteral("testproto"), 1);
    Engine engine(&node);
    PlainTerminal t;
    t.assignEngine(&engine);
    QCOMPARE(t.getEngine(), &engine);
    QCOMPARE(t.m_iNodeAttrKey, 33);
    QCOMPARE(t.m_pDeviceDb.data(), engine.deviceDb());
    t.assignEngine(nullptr);
    QVERIFY(!t.getEngine());
    QVERIFY(t.m_pDeviceDb.isNull());
    QCOMPARE(t.m_iNodeAttrKey, 33);
}

void TstITerminal::destructionAnnouncesTheEndEvenWithoutEngine()
{
    NodeAttr node(44, 0, QStringLiteral("n"), QString(), QStringLiteral("h"), QStringLiteral("testproto"), 1);
    auto* engine = new Engine(&node);
    auto* t = new PlainTerminal;
    t->m_iTerminalIndex = 7;
    t->assignEngine(engine);
    QList<Sent> sent;
    connect(t->m_pMessager, &TerminalMessager::signalMessage, this,
            [&](QString dest, int key, int src, int code, QString msg) {
                sent.append({dest, key, src, code, msg});
            });
    delete engine;
    QVERIFY(!t->getEngine());
    QVERIFY(t->m_pDeviceDb.isNull());
    delete t;
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.at(0).dest.isEmpty());
    QCOMPARE(sent.at(0).key, 44);
    QCOMPARE(sent.at(0).src, 7);
    QCOMPARE(sent.at(0).code, 2);
    QVERIFY(sent.at(0).msg.isEmpty());
}

void TstITerminal::closingNoticeLiftsTheTerminalsBlock()
{
    NodeAttr node(55, 0, QStringLiteral("n"), QString(), QStringLiteral("h"), QStringLiteral("testproto"), 1);
    Engine* engine = m_env.box->createEngine(&node);
    DeviceDb* db = engine->deviceDb();
    auto* t = new PlainTerminal;
    t->m_iTerminalIndex = 3;
    t->assignEngine(engine);
    // What the client does with code 2.
    connect(t->m_pMessager, &TerminalMessager::signalMessage, m_env.box,
            [this](QString, int key, int src, int code, QString) {
                if (code == 2)
                    m_env.box->slotTerminalIsAboutToClose(key, src);
            });
    QVERIFY(db->readQuery(QStringLiteral("SERVICE_0000"), QStringLiteral("root"), 1));
    db->blockByLastReadQuery(3, 90);
    QCOMPARE(db->getSchedulerMode(), 1);
    delete t;
    QCOMPARE(db->getSchedulerMode(), 0);
    m_env.box->deleteEngine(engine);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_GUILESS_MAIN(TstITerminal)
#include "tst_iterminal.moc"
