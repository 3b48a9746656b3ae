// The node simulator driven over loopback by a raw socket with hand-written frames.
#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QtTest>

namespace
{
// A frame literal; the NUL that ends a frame is written out in the literal.
template <size_t N> QByteArray fr(const char (&text)[N])
{
    return QByteArray(text, int(N) - 1);
}

// Builds a frame for generated data (large files); checked against the literals first.
QByteArray tq1(int command, const QByteArray& data, bool nul = true)
{
    QByteArray body;
    const QByteArray len = QByteArray::number(data.size(), 16).toUpper();
    if (data.size() <= 7)
        body = len;
    else
        body = QByteArray::number(16 - len.size(), 16).toUpper() + len;
    body += QByteArray::number(command, 16).toUpper().rightJustified(2, '0');
    body += data;
    unsigned sum = 0;
    for (char c : body)
        sum += quint8(c);
    const QByteArray cs = QByteArray::number((256 - sum % 256) % 256, 16).toUpper().rightJustified(2, '0');
    QByteArray out = ':' + body + cs;
    if (nul)
        out += '\0';
    return out;
}

const QStringList kDevices = {QStringLiteral("--devices=TESTDEV@1-3;TESTDEV@2-3;PLAIN@0-0")};

class Sim
{
public:
    ~Sim()
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    // Starts the simulator on a free port with the test classes; false when it did not come up.
    bool start(const QStringList& extra, bool testClasses = true)
    {
        QStringList args{QStringLiteral("--port=0"), QStringLiteral("--keepalive=0")};
        const bool ownDevices = std::any_of(extra.begin(), extra.end(), [](const QString& a) {
            return a.startsWith(QLatin1String("--devices="));
        });
        if (testClasses)
            args << QStringLiteral("--classes=" FIXTURE_DIR "/classes");
        if (testClasses && !ownDevices)
            args << kDevices;
        args << extra;
        proc.start(QStringLiteral(VEXO_BIN_DIR "/vexo-node-sim"), args);
        if (!proc.waitForStarted(10000))
            return false;
        QDeadlineTimer deadline(20000);
        QByteArray out;
        while (!out.contains('\n') && !deadline.hasExpired()) {
            if (!proc.waitForReadyRead(100) && proc.state() == QProcess::NotRunning)
                return false;
            out += proc.readAllStandardOutput();
        }
        const QByteArray line = out.left(out.indexOf('\n'));
        if (!line.startsWith("listening on "))
            return false;
        port = quint16(line.mid(13).toUInt());
        return port != 0;
    }
    QProcess proc;
    quint16 port = 0;
};

class Peer
{
public:
    bool connectTo(quint16 port)
    {
        buf.clear();
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(10000);
    }
    void send(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.waitForBytesWritten(10000);
    }
    void sendByteByByte(const QByteArray& bytes)
    {
        for (char c : bytes) {
            socket.write(&c, 1);
            socket.flush();
            socket.waitForBytesWritten(10000);
        }
    }
    // The next n received bytes (fewer when the peer closed or nothing came in time).
    QByteArray take(int n)
    {
        fill([&] { return buf.size() >= n; });
        const QByteArray out = buf.left(n);
        buf.remove(0, out.size());
        return out;
    }
    bool waitFor(const QByteArray& needle)
    {
        fill([&] { return buf.contains(needle); });
        return buf.contains(needle);
    }
    bool waitClosed()
    {
        fill([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
        buf += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }
    template <typename Done> void fill(Done done)
    {
        QDeadlineTimer deadline(15000);
        buf += socket.readAll();
        while (!done() && !deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
            socket.waitForReadyRead(50);
            buf += socket.readAll();
        }
        buf += socket.readAll();
    }
    QTcpSocket socket;
    QByteArray buf;
};
} // namespace

class tst_NodeSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void badCommandLine_data();
    void badCommandLine();
    void defaultDevicesFromSampleClasses();
    void answers_data();
    void answers();
    void instanceValues();
    void writesAreKeptAcrossConnections();
    void bitAndStatisticsFollowWrites();
    void fileToNodeAndBack();
    void largeFileInBlocks();
    void servedFile();
    void keepAlive();
    void damagedRequests_data();
    void damagedRequests();
    void stopClosesConnection();
    void garbageBetweenFrames();
    void splitAnswers();
    void dropMidFrameOnce();
    void silentAnswersNothing();
    void noReadPeerNeverReads();
    void jsonAnnouncesBoards();
    void jsonAnswers_data();
    void jsonAnswers();
    void jsonWritesAreKept();
    void jsonFaults_data();
    void jsonFaults();
};

void tst_NodeSim::initTestCase()
{
    QVERIFY(QFileInfo::exists(QStringLiteral(VEXO_BIN_DIR "/vexo-node-sim")));
    // The test's own builder agrees with the hand-computed frames.
    QCOMPARE(tq1(5, "*@*-*"), fr(":505*@*-*7B\0"));
    QCOMPARE(tq1(3, "@SERVICE_0000"), fr(":FD03@SERVICE_0000A3\0"));
    QCOMPARE(tq1(17, ""), fr(":0116E\0"));
    QCOMPARE(tq1(16, "3&NOPE_0000"), fr(":FB103&NOPE_00006D\0"));
}

void tst_NodeSim::badCommandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown class") << QStringList{QStringLiteral("--devices=NOPE@0-0")};
    QTest::newRow("tag above 255") << QStringList{QStringLiteral("--devices=TESTDEV@0-256")};
    QTest::newRow("malformed device") << QStringList{QStringLiteral("--devices=TESTDEV@x")};
    QTest::newRow("device twice") << QStringList{QStringLiteral("--devices=PLAIN@0-0;PLAIN@0-0")};
    QTest::newRow("mode") << QStringList{QStringLiteral("--mode=xml")};
    QTest::newRow("port") << QStringList{QStringLiteral("--port=70000")};
    QTest::newRow("error code") << QStringList{QStringLiteral("--error-param=temp:0")};
    QTest::newRow("class folder") << QStringList{QStringLiteral("--classes=" FIXTURE_DIR "/absent")};
    QTest::newRow("served file") << QStringList{QStringLiteral("--serve-file=" FIXTURE_DIR "/absent.bin")};
    QTest::newRow("value of no parameter") << QStringList{QStringLiteral("--devices=TESTDEV@1-3 nope=1")};
    QTest::newRow("value of the wrong type") << QStringList{QStringLiteral("--devices=TESTDEV@1-3 temp=x")};
    QTest::newRow("value without its quote")
        << QStringList{QStringLiteral("--devices=TESTDEV@1-3 label=\"abc")};
}

void tst_NodeSim::badCommandLine()
{
    QFETCH(QStringList, args);
    QProcess proc;
    proc.start(QStringLiteral(VEXO_BIN_DIR "/vexo-node-sim"),
               QStringList{QStringLiteral("--port=0"), QStringLiteral("--classes=" FIXTURE_DIR "/classes")} +
                   args);
    QVERIFY(proc.waitForFinished(20000));
    QCOMPARE(proc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proc.exitCode(), 2);
    QVERIFY(!proc.readAllStandardOutput().contains("listening"));
}

void tst_NodeSim::defaultDevicesFromSampleClasses()
{
    Sim sim;
    QVERIFY(sim.start({}, false));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    peer.send(fr(":505*@*-*7B\0"));
    QVERIFY(peer.waitFor(QByteArray(1, '\0')));
    const QByteArray frame = peer.buf.left(peer.buf.indexOf('\0') + 1);
    QCOMPARE(frame, tq1(6, frame.mid(frame.indexOf("06") + 2, frame.size() - frame.indexOf("06") - 5)));
    const QByteArray data = frame.mid(frame.indexOf("06") + 2, frame.size() - frame.indexOf("06") - 5);
    QVERIFY(!data.isEmpty());
    const QRegularExpression entry(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*_[0-9A-F]{4}&[0-9A-F]+$"));
    for (const QByteArray& e : data.split(';'))
        QVERIFY2(entry.match(QString::fromLatin1(e)).hasMatch(), e.constData());
}

void tst_NodeSim::answers_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    const QStringList none;

    QTest::newRow("select all") << none << fr(":505*@*-*7B\0")
                                << fr(":E2A06TESTDEV_0301&1;TESTDEV_0302&2;PLAIN_0000&34C\0");
    QTest::newRow("select by tags") << none << fr(":FB05TESTDEV@2-322\0") << fr(":FE06TESTDEV_0302&274\0");
    QTest::newRow("select two items")
        << none << fr(":FF05PLAIN@0-0;*@1-398\0") << fr(":E1B06PLAIN_0000&3;TESTDEV_0301&122\0");
    QTest::newRow("select overlapping items") << none << fr(":E1505TESTDEV@*-3;PLAIN@*-*97\0")
                                              << fr(":E2A06TESTDEV_0301&1;TESTDEV_0302&2;PLAIN_0000&34C\0");
    QTest::newRow("select nothing") << none << fr(":F805NONE@*-*2C\0") << fr(":0066A\0");

    QTest::newRow("system device code")
        << none << fr(":FD03@SERVICE_0000A3\0") << fr(":FE04SERVICE_0000&08B\0");
    QTest::newRow("two device codes") << none << fr(":E2103tst@TESTDEV_0301;tst@TESTDEV_0302FF\0")
                                      << fr(":E1D04TESTDEV_0301&1;TESTDEV_0302&273\0");
    QTest::newRow("answer before errors")
        << none << fr(":E2F03tst@TESTDEV_0301;xx@PLAIN_0000;plain@PLAIN_0000E3\0")
        << fr(":E1B04TESTDEV_0301&1;PLAIN_0000&324\0") + fr(":4102&xx23\0");
    QTest::newRow("interface missing") << none << fr(":FB03@PLAIN_000042\0") << fr(":2102&15\0");
    QTest::newRow("unknown device") << none << fr(":FD03tst@NOPE_000027\0") << fr(":FB103&NOPE_00006D\0");
    QTest::newRow("wrong interface") << none << fr(":FD03xx@PLAIN_000050\0") << fr(":4102&xx23\0");

    QTest::newRow("param codes") << none << fr(":E1A071@temp,mask_0,flag;2@labelE1\0")
                                 << fr(":E22081@temp&1,mask_0&7,flag&B;2@label&478\0");
    QTest::newRow("array elements") << none << fr(":FD071@mask,mask_289\0")
                                    << fr(":E11081@mask&7,mask_2&9AF\0");
    QTest::newRow("root code") << none << fr(":6070@root2F\0") << fr(":F8080@root&090\0");
    QTest::newRow("unknown param name")
        << none << fr(":FB071@temp,nope0C\0") << fr(":F8081@temp&19C\0") + fr(":6104&nope5D\0");
    QTest::newRow("code request for unknown device") << none << fr(":6079@temp34\0") << fr(":3105&9D8\0");

    QTest::newRow("numeric reads") << none << fr(":FF091@1,2,3,7,8,A,B0A\0")
                                   << fr(":E2C0A1@1=15,2=FFFFFFFE,3=3FC00000,7=7,8=7,A=4,B=115\0");
    QTest::newRow("numeric and string reads")
        << none << fr(":7091@4;3@1DC\0") << fr(":50A3@1=049\0") + fr(":FA0C1@4=616263EC\0");
    QTest::newRow("empty byte array") << none << fr(":3091@5BE\0") << fr(":60C1@5=0014\0");
    QTest::newRow("other device of the class") << none << fr(":3092@1C1\0") << fr(":60A2@1=1513\0");
    QTest::newRow("statistics") << QStringList{QStringLiteral("--stat-param=temp")} << fr(":3091@1C2\0")
                                << fr(":E150B1@1=15&15&1B9&1&15&15D1\0");

    QTest::newRow("error param") << QStringList{QStringLiteral("--error-param=level:7")} << fr(":3091@2C1\0")
                                 << fr(":5107&1&284\0");
    QTest::newRow("error param default code")
        << QStringList{QStringLiteral("--error-param=mask")} << fr(":3091@8BB\0") << fr(":5106&1&87F\0");
    QTest::newRow("unknown param code") << none << fr(":4091@6389\0") << fr(":610C&1&6340\0");
    QTest::newRow("unknown command") << none << fr(":104X13\0") << fr(":3101&4E1\0");
    QTest::newRow("empty unknown command") << none << fr(":0016F\0") << fr(":3101&1E4\0");
    QTest::newRow("ignored code requests")
        << QStringList{QStringLiteral("--ignore-command=3,7")}
        << fr(":E1003tst@TESTDEV_03011A\0") + fr(":6071@temp3C\0") + fr(":FB05TESTDEV@2-322\0")
        << fr(":FE06TESTDEV_0302&274\0");
    QTest::newRow("numeric write of a text") << none << fr(":50D1@4=144\0") << fr(":5108&1&481\0");
}

void tst_NodeSim::answers()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    Sim sim;
    QVERIFY(sim.start(options));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    peer.send(request);
    QCOMPARE(peer.take(answer.size()), answer);
}

void tst_NodeSim::instanceValues()
{
    // Each instance of a range takes its own values by the rule of its line; the others keep the
    // class defaults.
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--devices=TESTDEV@1..2-3 temp={t+40} label=\"dev {t}\";PLAIN@0-0")}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    peer.send(tq1(9, "1@1"));
    QCOMPARE(peer.take(tq1(10, "1@1=29").size()), tq1(10, "1@1=29"));
    peer.send(tq1(9, "2@1"));
    QCOMPARE(peer.take(tq1(10, "2@1=2A").size()), tq1(10, "2@1=2A"));
    peer.send(tq1(9, "2@4"));
    QCOMPARE(peer.take(tq1(12, "2@4=6465762032").size()), tq1(12, "2@4=6465762032"));
    peer.send(tq1(9, "1@2"));
    QCOMPARE(peer.take(tq1(10, "1@2=FFFFFFFE").size()), tq1(10, "1@2=FFFFFFFE"));
}

void tst_NodeSim::writesAreKeptAcrossConnections()
{
    Sim sim;
    QVERIFY(sim.start({}));
    {
        Peer peer;
        QVERIFY(peer.connectTo(sim.port));
        peer.send(fr(":60D1@1=2A04\0"));
        QCOMPARE(peer.take(fr(":00F5A\0").size()), fr(":00F5A\0"));
        peer.send(fr(":FA0E1@4=78797ACB\0"));
        QCOMPARE(peer.take(fr(":00F5A\0").size()), fr(":00F5A\0"));
        peer.send(fr(":3091@1C2\0"));
        QCOMPARE(peer.take(fr(":60A1@1=2A07\0").size()), fr(":60A1@1=2A07\0"));
    }
    Peer again;
    QVERIFY(again.connectTo(sim.port));
    again.send(fr(":3091@1C2\0") + fr(":3091@4BF\0"));
    const QByteArray expected = fr(":60A1@1=2A07\0") + fr(":FA0C1@4=78797ACD\0");
    QCOMPARE(again.take(expected.size()), expected);
    // The other device of the class keeps its own value.
    again.send(fr(":3092@1C1\0"));
    QCOMPARE(again.take(fr(":60A2@1=1513\0").size()), fr(":60A2@1=1513\0"));
}

void tst_NodeSim::bitAndStatisticsFollowWrites()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--stat-param=temp")}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    // Clearing the bit parameter clears bit 2 of its base word.
    peer.send(fr(":50D1@B=037\0"));
    QCOMPARE(peer.take(fr(":00F5A\0").size()), fr(":00F5A\0"));
    peer.send(fr(":5091@A,B42\0"));
    QCOMPARE(peer.take(fr(":F90A1@A=0,B=016\0").size()), fr(":F90A1@A=0,B=016\0"));
    // Writing the base word sets the bit parameter again.
    peer.send(fr(":50D1@A=533\0"));
    QCOMPARE(peer.take(fr(":00F5A\0").size()), fr(":00F5A\0"));
    peer.send(fr(":5091@A,B42\0"));
    QCOMPARE(peer.take(fr(":F90A1@A=5,B=110\0").size()), fr(":F90A1@A=5,B=110\0"));
    // Statistics take in every value the parameter held.
    peer.send(fr(":60D1@1=2A04\0"));
    QCOMPARE(peer.take(fr(":00F5A\0").size()), fr(":00F5A\0"));
    peer.send(fr(":3091@1C2\0"));
    const QByteArray stat = fr(":E150B1@1=2A&3F&89D&2&15&2A9A\0");
    QCOMPARE(peer.take(stat.size()), stat);
}

void tst_NodeSim::fileToNodeAndBack()
{
    Sim sim;
    QVERIFY(sim.start({}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    // A streamed file frame carries no NUL.
    peer.send(QByteArray(":FD13cfg.txt=hello03"));
    QCOMPARE(peer.take(fr(":F914cfg.txt@5E9\0").size()), fr(":F914cfg.txt@5E9\0"));
    peer.send(fr(":E120E1@6=6366672E74787401\0"));
    QCOMPARE(peer.take(fr(":00F5A\0").size()), fr(":00F5A\0"));
    peer.send(fr(":3091@6BD\0"));
    const QByteArray expected = QByteArray(":FD13cfg.txt=hello03") + fr(":E120C1@6=6366672E74787403\0");
    QCOMPARE(peer.take(expected.size()), expected);
}

void tst_NodeSim::largeFileInBlocks()
{
    Sim sim;
    QVERIFY(sim.start({}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    QByteArray contents(300 * 1024, '\0');
    for (int i = 0; i < contents.size(); ++i)
        contents[i] = char(i % 251);
    // File data are raw: a ':' inside them does not start a frame.
    QVERIFY(contents.contains(':'));
    const QByteArray frame = tq1(19, "big.bin=" + contents, false);
    // Sent in 128 KiB pieces as a client streams it.
    for (int pos = 0; pos < frame.size(); pos += 0x20000)
        peer.send(frame.mid(pos, 0x20000));
    QCOMPARE(peer.take(fr(":FD14big.bin@4B00032\0").size()), fr(":FD14big.bin@4B00032\0"));
    peer.send(tq1(14, "1@6=" + QByteArray("big.bin").toHex().toUpper()));
    QCOMPARE(peer.take(fr(":00F5A\0").size()), fr(":00F5A\0"));
    peer.send(fr(":3091@6BD\0"));
    QCOMPARE(peer.take(frame.size()), frame);
    const QByteArray value = tq1(12, "1@6=" + QByteArray("big.bin").toHex().toUpper());
    QCOMPARE(peer.take(value.size()), value);
}

void tst_NodeSim::servedFile()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--serve-file=" FIXTURE_DIR "/image.bin")}));
    QFile f(QStringLiteral(FIXTURE_DIR "/image.bin"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray file = tq1(19, "image.bin=" + f.readAll(), false);
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    peer.send(fr(":3092@6BC\0"));
    const QByteArray expected = file + fr(":E160C2@6=696D6167652E62696E0B\0");
    QCOMPARE(peer.take(expected.size()), expected);
}

void tst_NodeSim::keepAlive()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--keepalive=20")}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    QCOMPARE(peer.take(fr(":0126D\0").size()), fr(":0126D\0"));
}

void tst_NodeSim::damagedRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    const QByteArray selectAll = fr(":505*@*-*7B\0");
    const QByteArray all = fr(":E2A06TESTDEV_0301&1;TESTDEV_0302&2;PLAIN_0000&34C\0");
    const QByteArray one = fr(":FE06TESTDEV_0302&274\0");

    QTest::newRow("garbage before") << QByteArray("xx\x01\xffzz 0A", 9) + selectAll << all;
    QTest::newRow("lower-case hex") << fr(":fb05TESTDEV@2-3e2\0") << one;
    QTest::newRow("bad checksum, then good") << fr(":505*@*-*7C\0") + fr(":FB05TESTDEV@2-322\0") << one;
    QTest::newRow("start inside data") << QByteArray(":FB05TEST") + selectAll << all;
    QTest::newRow("bad length digit") << QByteArray(":FX05") + selectAll << all;
    QTest::newRow("oversized length") << QByteArray(":8FFFFFFFF05*@*-*") + fr(":FB05TESTDEV@2-322\0") << one;
    QTest::newRow("two frames in one write") << selectAll + fr(":FB05TESTDEV@2-322\0") << all + one;
    QTest::newRow("frames without NUL") << QByteArray(":505*@*-*7B:FB05TESTDEV@2-322") << all + one;
}

void tst_NodeSim::damagedRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    Sim sim;
    QVERIFY(sim.start({}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    peer.send(request);
    QCOMPARE(peer.take(answer.size()), answer);
    // Byte by byte the same.
    peer.sendByteByByte(request);
    QCOMPARE(peer.take(answer.size()), answer);
}

void tst_NodeSim::stopClosesConnection()
{
    Sim sim;
    QVERIFY(sim.start({}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    peer.send(fr(":0116E\0"));
    QVERIFY(peer.waitClosed());
    // The node goes on listening.
    Peer next;
    QVERIFY(next.connectTo(sim.port));
    next.send(fr(":FB05TESTDEV@2-322\0"));
    QCOMPARE(next.take(fr(":FE06TESTDEV_0302&274\0").size()), fr(":FE06TESTDEV_0302&274\0"));
}

void tst_NodeSim::garbageBetweenFrames()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--garbage")}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    const QByteArray first = fr(":FE06TESTDEV_0302&274\0");
    const QByteArray second = fr(":F8081@temp&19C\0");
    peer.send(fr(":FB05TESTDEV@2-322\0") + fr(":6071@temp3C\0"));
    QVERIFY(peer.waitFor(second));
    const int a = int(peer.buf.indexOf(first));
    const int b = int(peer.buf.indexOf(second));
    QVERIFY(a > 0);
    QVERIFY(b > a + first.size());
    // Garbage never holds a start character, so every frame stays whole.
    QCOMPARE(peer.buf.count(':'), 2);
}

void tst_NodeSim::splitAnswers()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--split")}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    peer.send(fr(":505*@*-*7B\0") + fr(":FF091@1,2,3,7,8,A,B0A\0"));
    const QByteArray expected = fr(":E2A06TESTDEV_0301&1;TESTDEV_0302&2;PLAIN_0000&34C\0") +
                                fr(":E2C0A1@1=15,2=FFFFFFFE,3=3FC00000,7=7,8=7,A=4,B=115\0");
    QCOMPARE(peer.take(expected.size()), expected);
}

void tst_NodeSim::dropMidFrameOnce()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--drop-mid-frame=2")}));
    const QByteArray all = fr(":E2A06TESTDEV_0301&1;TESTDEV_0302&2;PLAIN_0000&34C\0");
    {
        Peer peer;
        QVERIFY(peer.connectTo(sim.port));
        peer.send(fr(":505*@*-*7B\0"));
        QCOMPARE(peer.take(all.size()), all);
        peer.send(fr(":505*@*-*7B\0"));
        QVERIFY(peer.waitClosed());
        QCOMPARE(peer.buf, all.left(all.size() / 2));
    }
    Peer next;
    QVERIFY(next.connectTo(sim.port));
    next.send(fr(":505*@*-*7B\0"));
    QCOMPARE(next.take(all.size()), all);
}

void tst_NodeSim::silentAnswersNothing()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--silent"), QStringLiteral("--keepalive=10")}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    // The stop command still closes, so the end of the conversation is known.
    peer.send(fr(":505*@*-*7B\0") + fr(":FB05TESTDEV@2-322\0") + fr(":0116E\0"));
    QVERIFY(peer.waitClosed());
    QCOMPARE(peer.buf, QByteArray());
}

void tst_NodeSim::noReadPeerNeverReads()
{
    Sim sim;
    QVERIFY(sim.start({QStringLiteral("--no-read")}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    const QByteArray chunk(1024 * 1024, 'x');
    for (int i = 0; i < 32; ++i)
        peer.socket.write(chunk);
    for (int i = 0; i < 20 && peer.socket.bytesToWrite() > 0; ++i)
        peer.socket.waitForBytesWritten(100);
    QVERIFY(peer.socket.bytesToWrite() > 0);
    QCOMPARE(peer.socket.state(), QAbstractSocket::ConnectedState);
}

namespace
{
const QStringList kJson = {QStringLiteral("--mode=json"),
                           QStringLiteral("--devices=2SHDSL_2E1@3-0;TOLM2v2_1@5-0")};
const QByteArray kAnnounce = R"({"CMD":"SET","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"EXIST":1}})"
                             R"({"CMD":"SET","DEVICE":{"TYPE":"TOLM2v2_1","NUM":5,"EXIST":1}})";
} // namespace

void tst_NodeSim::jsonAnnouncesBoards()
{
    Sim sim;
    QVERIFY(sim.start(kJson));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    QCOMPARE(peer.take(kAnnounce.size()), kAnnounce);
}

void tst_NodeSim::jsonAnswers_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    const QStringList none;

    QTest::newRow("board") << none
                           << QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"serial":"",)"
                                         R"("uptime":0,"temperature":0}})")
                           << QByteArray(
                                  R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"serial":"SN1",)"
                                  R"("temperature":-5,"uptime":0}})");
    QTest::newRow("port") << none
                          << QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":)"
                                        R"({"TYPE":"PCM30","NUM":1,"ber":0.100000,"mode":0}}})")
                          << QByteArray(R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":)"
                                        R"({"TYPE":"PCM30","NUM":1,"ber":0.250000,"mode":2}}})");
    QTest::newRow("chained interface")
        << none
        << QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":1,)"
                      R"("CHAIN_IF":{"TYPE":"SOC_IF","NUM":15,"state":0}}}})")
        << QByteArray(R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"SHDSL","NUM":1,)"
                      R"("CHAIN_IF":{"TYPE":"SOC_IF","NUM":15,"state":1}}}})");
    QTest::newRow("sibling model name")
        << none << QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"TOLM5v1_3","NUM":5,"current":0}})")
        << QByteArray(R"({"CMD":"ANS","DEVICE":{"TYPE":"TOLM5v1_3","NUM":5,"current":7}})");
    QTest::newRow("unknown device") << none
                                    << QByteArray(
                                           R"({"CMD":"ASK","DEVICE":{"TYPE":"PCM30","NUM":1,"mode":0}})")
                                    << QByteArray(R"({"CMD":"INFO","MSG":"no device PCM30"})");
    QTest::newRow("unknown parameter")
        << none << QByteArray(R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"nope":0,"uptime":0}})")
        << QByteArray(R"({"CMD":"INFO","MSG":"'2SHDSL_2E1_0003' has no parameter nope"})"
                      R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"uptime":0}})");
    QTest::newRow("error param") << QStringList{QStringLiteral("--error-param=uptime")}
                                 << QByteArray(
                                        R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"uptime":0}})")
                                 << QByteArray(
                                        R"({"CMD":"INFO","MSG":"error 6 for 'uptime' of '2SHDSL_2E1_0003'"})"
                                        R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3}})");
    QTest::newRow("unknown command") << none << QByteArray(R"({"CMD":"GET"})")
                                     << QByteArray(R"({"CMD":"INFO","MSG":"unknown command 'GET'"})");
    QTest::newRow("garbage, broken object, two messages")
        << none
        << QByteArray(R"(xx{"CMD":}yy{"CMD":"ASK","DEVICE":{"TYPE":"TOLM5v1_3","NUM":5,"current":0}})"
                      R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"uptime":0}})")
        << QByteArray(R"({"CMD":"ANS","DEVICE":{"TYPE":"TOLM5v1_3","NUM":5,"current":7}})"
                      R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"uptime":0}})");
}

void tst_NodeSim::jsonAnswers()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    Sim sim;
    QVERIFY(sim.start(kJson + options));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    QCOMPARE(peer.take(kAnnounce.size()), kAnnounce);
    peer.send(request);
    QCOMPARE(peer.take(answer.size()), answer);
    // Split at every byte the same.
    peer.sendByteByByte(request);
    QCOMPARE(peer.take(answer.size()), answer);
}

void tst_NodeSim::jsonWritesAreKept()
{
    Sim sim;
    QVERIFY(sim.start(kJson));
    const QByteArray ask =
        R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"serial":"","uptime":0,"temperature":0}})"
        R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"PCM30","NUM":0,"ber":0.1}}})"
        R"({"CMD":"ASK","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"PCM30","NUM":1,"ber":0.1}}})";
    const QByteArray expected =
        R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"serial":"a}{\"b","temperature":-7,"uptime":-1}})"
        R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"PCM30","NUM":0,"ber":1.500000}}})"
        R"({"CMD":"ANS","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"PCM30","NUM":1,"ber":0.250000}}})";
    {
        Peer peer;
        QVERIFY(peer.connectTo(sim.port));
        QCOMPARE(peer.take(kAnnounce.size()), kAnnounce);
        // Braces and an escaped quote inside a string do not end the message.
        peer.send(R"({"CMD":"SET","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"serial":"a}{\"b","uptime":-1,)"
                  R"("temperature":-7}})"
                  R"({"CMD":"SET","DEVICE":{"TYPE":"2SHDSL_2E1","NUM":3,"PORT":{"TYPE":"PCM30","NUM":0,)"
                  R"("ber":1.50000}}})" +
                  ask);
        QCOMPARE(peer.take(expected.size()), expected);
    }
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    QCOMPARE(peer.take(kAnnounce.size()), kAnnounce);
    peer.send(ask);
    QCOMPARE(peer.take(expected.size()), expected);
}

void tst_NodeSim::jsonFaults_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("split") << QStringLiteral("--split");
    QTest::newRow("garbage") << QStringLiteral("--garbage");
}

void tst_NodeSim::jsonFaults()
{
    QFETCH(QString, option);
    Sim sim;
    QVERIFY(sim.start(kJson + QStringList{option}));
    Peer peer;
    QVERIFY(peer.connectTo(sim.port));
    const QByteArray second = R"({"CMD":"SET","DEVICE":{"TYPE":"TOLM2v2_1","NUM":5,"EXIST":1}})";
    QVERIFY(peer.waitFor(second));
    // Whatever lies between the messages holds no brace.
    QByteArray rest = peer.buf;
    rest.replace(second, "").replace(kAnnounce.left(kAnnounce.size() - second.size()), "");
    QVERIFY(!rest.contains('{') && !rest.contains('}'));
    QCOMPARE(option == QLatin1String("--garbage"), !rest.isEmpty());
}

QTEST_GUILESS_MAIN(tst_NodeSim)
#include "tst_nodesim.moc"
