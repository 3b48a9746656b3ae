// The least a Qt widgets program does before it can show a value from a node: start, show a
// window, make one loopback round trip. Prints "echoed" and its main thread's processor time so far
// (in nanoseconds) when the answer is back, then quits.
// Usage: startbaseline <port>

#include <QApplication>
#include <QLabel>
#include <QTcpSocket>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QLabel window(QStringLiteral("..."));
    window.resize(400, 300);
    window.show();
    QTcpSocket socket;
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write("?\n"); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        window.setText(QString::fromLatin1(socket.readAll()));
        window.repaint();
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        std::printf("echoed %lld\n", static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
        std::fflush(stdout);
        app.quit();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [&] { app.exit(1); });
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(QByteArray(argv[1]).toUInt()));
    return app.exec();
}
