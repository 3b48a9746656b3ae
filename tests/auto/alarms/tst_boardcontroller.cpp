#include "alarmsenv.h"
#include "boardcontroller.h"
#include "objectslotfunctor.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

class tst_BoardController : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AlarmsEnv> env;

    static QString boardsDir() { return QStringLiteral(FIXTURE_DIR "/boards"); }

    static QStringList reports(const QSignalSpy& spy)
    {
        QStringList out;
        for (const QList<QVariant>& args : spy)
            out << QStringLiteral("%1 %2 %3")
                       .arg(args.at(0).toString(),
                            args.at(1).toBool() ? QStringLiteral("yes") : QStringLiteral("no"),
                            args.at(2).toString());
        return out;
    }

    static void connected(Engine* engine)
    {
        QVERIFY(QMetaObject::invokeMethod(engine, "signalSocketConnected",
                                          Q_ARG(int, engine->nodeAttr()->key())));
    }

    static void disconnected(Engine* engine)
    {
        QVERIFY(QMetaObject::invokeMethod(engine, "signalSocketDisconnected",
                                          Q_ARG(int, engine->nodeAttr()->key())));
    }

    // The end of the wait after a connection, without waiting.
    static void waitOver(BoardController* ctrl, const QString& host)
    {
        QVERIFY(QMetaObject::invokeMethod(ctrl, "assignSignals", Q_ARG(QString, host)));
    }

private slots:
    void init()
    {
        env.reset(new AlarmsEnv);
        for (const char* cls : {"XDSL", "E1_PORT"})
            env->addClass(QLatin1String(cls), {AlarmsEnv::param(QStringLiteral("x"), Vexo::UINT)});
        share::xmlObservedBoard = boardsDir();
    }

    void cleanup()
    {
        env.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void loadsFolder()
    {
        BoardController ctrl;
        const auto& map = ctrl.hostMap();
        QCOMPARE(map.keys(), (QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
        QCOMPARE(map.value("10.0.0.1").deviceNames, (QStringList{"XDSL_0100", "XDSL_0101", "E1_PORT_0100"}));
        QCOMPARE(map.value("10.0.0.2").deviceNames, QStringList{"XDSL_0200"});
        QCOMPARE(map.value("10.0.0.3").deviceNames, QStringList{"E1_PORT_0300"});
        for (const BoardController::DevNameList& list : map)
            QVERIFY(list.waiting);
        QCOMPARE(
            env->log->messages,
            QStringList{QStringLiteral("[BoardController::loadDir()] Check directory '%1' for the observed "
                                       "board database.")
                            .arg(boardsDir())});
        QVERIFY(env->log->errors.isEmpty());
    }

    void readFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QStringList>("hosts");
        const QString bad = QStringLiteral(FIXTURE_DIR "/boards_bad/");
        QTest::newRow("missing file")
            << bad + "none.xml"
            << QStringList{"File not found: " + bad + "none.xml", "Cannot read file " + bad + "none.xml: "}
            << QStringList{};
        QTest::newRow("wrong document element")
            << bad + "wrongroot.xml"
            << QStringList{"Failed to parse file " + bad + "wrongroot.xml: Not a observer_list file"}
            << QStringList{};
        QTest::newRow("malformed keeps what was read")
            << bad + "malformed.xml" << QStringList{"Failed to parse file " + bad + "malformed.xml: "}
            << QStringList{"10.0.0.6=XDSL_0600", "10.0.0.7=XDSL_0700"};
    }

    void readFailures()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, errors);
        QFETCH(QStringList, hosts);
        share::xmlObservedBoard = QStringLiteral(FIXTURE_DIR "/nonexistent");
        BoardController ctrl;
        QCOMPARE(env->log->errors,
                 QStringList{QStringLiteral("Directory '%1' is not exits").arg(share::xmlObservedBoard)});
        env->log->clear();
        ctrl.loadFromFile(file);
        QCOMPARE(env->log->errors.size(), errors.size());
        for (int i = 0; i < errors.size(); ++i)
            QVERIFY2(env->log->errors.at(i).startsWith(errors.at(i)), qPrintable(env->log->errors.at(i)));
        QStringList got;
        for (auto it = ctrl.hostMap().cbegin(); it != ctrl.hostMap().cend(); ++it)
            got << it.key() + QLatin1Char('=') + it->deviceNames.join(QLatin1Char(','));
        QCOMPARE(got, hosts);
    }

    // Waiting until the check after the connection, checking on every device notice, waiting
    // again after the disconnection.
    void lifecycle()
    {
        Engine* engine = env->addEngine(1, QStringLiteral("10.0.0.1"));
        BoardController ctrl;
        QCOMPARE(ctrl.checkDelay(), 2000);
        QSignalSpy spy(&ctrl, SIGNAL(boardChaneged(QString, bool, QString)));

        connected(engine);
        AlarmsEnv::addDevice(engine, QStringLiteral("XDSL"), 0x00, 0x01, 0x0100);
        AlarmsEnv::addDevice(engine, QStringLiteral("E1_PORT"), 0x00, 0x01, 0x0101);
        QCOMPARE(spy.size(), 0);

        env->log->clear();
        waitOver(&ctrl, QStringLiteral("10.0.0.1"));
        QCOMPARE(reports(spy), (QStringList{"10.0.0.1 yes XDSL_0100", "10.0.0.1 no XDSL_0101",
                                            "10.0.0.1 yes E1_PORT_0100"}));
        QCOMPARE(env->log->errors, QStringList{"Device 'XDSL_0101' is not exits"});
        QVERIFY(!ctrl.hostMap().value("10.0.0.1").waiting);

        spy.clear();
        AlarmsEnv::addDevice(engine, QStringLiteral("XDSL"), 0x01, 0x01, 0x0102);
        QCOMPARE(reports(spy), (QStringList{"10.0.0.1 yes XDSL_0100", "10.0.0.1 yes XDSL_0101",
                                            "10.0.0.1 yes E1_PORT_0100"}));
        spy.clear();
        engine->deviceDb()->removeDevice(QStringLiteral("XDSL_0100"));
        QCOMPARE(reports(spy), (QStringList{"10.0.0.1 no XDSL_0100", "10.0.0.1 yes XDSL_0101",
                                            "10.0.0.1 yes E1_PORT_0100"}));

        spy.clear();
        disconnected(engine);
        QCOMPARE(reports(spy), QStringList{"10.0.0.1 yes "});
        QVERIFY(ctrl.hostMap().value("10.0.0.1").waiting);
        AlarmsEnv::addDevice(engine, QStringLiteral("XDSL"), 0x00, 0x01, 0x0100);
        engine->deviceDb()->removeDevice(QStringLiteral("XDSL_0101"));
        QCOMPARE(spy.size(), 1);
    }

    // The first check runs from the event loop once the delay is over.
    void delayedCheck()
    {
        Engine* engine = env->addEngine(1, QStringLiteral("10.0.0.1"));
        BoardController ctrl;
        ctrl.setCheckDelay(0);
        QSignalSpy spy(&ctrl, SIGNAL(boardChaneged(QString, bool, QString)));
        connected(engine);
        QCOMPARE(spy.size(), 0);
        for (int i = 0; i < 50 && spy.isEmpty(); ++i)
            QCoreApplication::processEvents();
        QCOMPARE(spy.size(), 3);
        QVERIFY(!ctrl.hostMap().value("10.0.0.1").waiting);
    }

    // Engines made after the controller are wired when their host is listed; an address that
    // two engines share is never checked.
    void engineWiring()
    {
        Engine* first = env->addEngine(1, QStringLiteral("10.0.0.3"));
        Engine* second = env->addEngine(2, QStringLiteral("10.0.0.3"));
        BoardController ctrl;
        QSignalSpy spy(&ctrl, SIGNAL(boardChaneged(QString, bool, QString)));
        disconnected(first);
        QCOMPARE(spy.size(), 0); // not wired: two engines at construction
        disconnected(second);
        QCOMPARE(spy.size(), 0);

        Engine* later = env->addEngine(3, QStringLiteral("10.0.0.2"));
        Engine* unlisted = env->addEngine(4, QStringLiteral("10.0.0.99"));
        disconnected(unlisted);
        QCOMPARE(spy.size(), 0);
        connected(later);
        AlarmsEnv::addDevice(later, QStringLiteral("XDSL"), 0x00, 0x02, 0x0200);
        waitOver(&ctrl, QStringLiteral("10.0.0.2"));
        QCOMPARE(reports(spy), QStringList{"10.0.0.2 yes XDSL_0200"});

        // Two engines for 10.0.0.3: a check emits nothing.
        spy.clear();
        ctrl.chechDevice(QStringLiteral("10.0.0.3"));
        QCOMPARE(spy.size(), 0);
    }

    // A pending first check does not call a controller that is gone.
    void functorOutlivesController()
    {
        auto* ctrl = new BoardController;
        QPointer<ObjectSlotFunctor> live(
            new ObjectSlotFunctor(ctrl, &BoardController::chechDevice, "10.0.0.1"));
        QPointer<ObjectSlotFunctor> late(
            new ObjectSlotFunctor(ctrl, &BoardController::chechDevice, "10.0.0.1"));
        Engine* engine = env->addEngine(1, QStringLiteral("10.0.0.1"));
        AlarmsEnv::addDevice(engine, QStringLiteral("XDSL"), 0x00, 0x01, 0x0100);
        QSignalSpy spy(ctrl, SIGNAL(boardChaneged(QString, bool, QString)));
        live->singleSlot();
        QCOMPARE(spy.size(), 3);
        delete ctrl;
        late->singleSlot();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(live.isNull());
        QVERIFY(late.isNull());
    }

    // A controller destroyed during the wait takes its pending check along.
    void controllerGoneDuringWait()
    {
        Engine* engine = env->addEngine(1, QStringLiteral("10.0.0.1"));
        auto* ctrl = new BoardController;
        ctrl->setCheckDelay(0);
        connected(engine);
        connected(engine);
        delete ctrl;
        // Run under the sanitizers, this shows neither a call into the dead controller nor a leak.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY(env->log->errors.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_BoardController)
#include "tst_boardcontroller.moc"
