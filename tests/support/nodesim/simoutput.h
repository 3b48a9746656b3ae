#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QTcpSocket;
struct NodeOptions;

// Everything a connection sends passes here, in order, with the fault switches applied:
// garbage before frames, one write per byte, a cut in the middle of the Nth answer frame.
// Large frames go out piece by piece as the socket drains.
class SimOutput : public QObject
{
    Q_OBJECT
public:
    SimOutput(QTcpSocket* socket, const NodeOptions& options, int* answerCounter, QObject* parent = nullptr);

    // One frame (or message) in one piece.
    void send(const QByteArray& frame, bool answer = true);
    // One frame in pieces, sent as the socket takes them.
    void sendPieces(const QList<QByteArray>& pieces, bool answer = true);
    bool closing() const { return m_closing; }

private slots:
    void pump();

private:
    struct Piece {
        QByteArray bytes;
        bool frameStart;
        bool answer;
    };
    void pumpPieces();
    void writeRaw(const QByteArray& bytes);
    QByteArray garbage();

    QPointer<QTcpSocket> m_socket;
    const NodeOptions& m_options;
    int* m_answerCounter;
    QList<Piece> m_queue;
    bool m_closing = false;
    bool m_pumping = false; // a flush may emit bytesWritten inside pump()
    int m_garbageRun = 0;
};
