#pragma once

// The node simulator as a process on a free loopback port, for tests that drive their own
// engine or socket. SimHost starts its simulators through it too.
//
//   SimProcess sim;
//   QVERIFY2(sim.start({"--port", "0", "--classes", folder, "--devices", "board@0-0"}),
//            qPrintable(sim.why()));
//   ... connect to 127.0.0.1:sim.port ...
//   sim.pause(); ... the node is silent, its sockets open ...; sim.resume();

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <signal.h>

class SimProcess
{
public:
    static QString simulatorPath() { return QStringLiteral(VEXO_BIN_DIR "/vexo-node-sim"); }

    // Starts the simulator with args and reads the port from its first line, "listening on PORT".
    static bool launch(QProcess& process, const QStringList& args, int waitMs, quint16* port, QString* why)
    {
        process.setProgram(simulatorPath());
        process.setArguments(args);
        process.start();
        if (!process.waitForStarted(waitMs)) {
            *why = QStringLiteral("the simulator does not start");
            return false;
        }
        QByteArray out;
        while (!out.contains('\n') && process.waitForReadyRead(waitMs))
            out += process.readAllStandardOutput();
        const QByteArray line = out.left(out.indexOf('\n')).trimmed();
        if (!line.startsWith("listening on ")) {
            *why = QStringLiteral("the simulator said: ") +
                   QString::fromLocal8Bit(out + process.readAllStandardError());
            return false;
        }
        *port = quint16(line.mid(13).toUInt());
        if (*port == 0) {
            *why = QStringLiteral("the simulator gave no port: ") + QString::fromLatin1(line);
            return false;
        }
        return true;
    }

    explicit SimProcess(int waitMs = 10000) : m_waitMs(waitMs) {}
    ~SimProcess() { stop(); }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool start(const QStringList& args) { return launch(process, args, m_waitMs, &port, &m_why); }
    void stop() { end(process, m_waitMs); }
    // A node whose process stops answering while its connections stay open, and comes back.
    bool pause() { return pause(process); }
    bool resume() { return resume(process); }
    static bool pause(QProcess& p) { return signalProcess(p, SIGSTOP); }
    static bool resume(QProcess& p) { return signalProcess(p, SIGCONT); }
    // Ends a simulator started with launch(), a stopped one too.
    static void end(QProcess& p, int waitMs = 10000)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        resume(p);
        p.kill();
        p.waitForFinished(waitMs);
    }
    QString why() const { return m_why; }

    QProcess process;
    quint16 port = 0;

private:
    static bool signalProcess(QProcess& p, int sig)
    {
        const qint64 pid = p.processId();
        return pid > 0 && ::kill(pid_t(pid), sig) == 0;
    }

    int m_waitMs;
    QString m_why;
};
