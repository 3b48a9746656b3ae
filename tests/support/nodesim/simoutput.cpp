#include "simoutput.h"

#include "nodeoptions.h"
#include "simlog.h"

#include <QTcpSocket>

namespace
{
// Bytes waiting in the socket before the next piece is handed over.
constexpr qint64 kHighWater = 256 * 1024;
} // namespace

SimOutput::SimOutput(QTcpSocket* socket, const NodeOptions& options, int* answerCounter, QObject* parent)
    : QObject(parent), m_socket(socket), m_options(options), m_answerCounter(answerCounter)
{
    connect(socket, &QTcpSocket::bytesWritten, this, &SimOutput::pump);
}

void SimOutput::send(const QByteArray& frame, bool answer)
{
    sendPieces({frame}, answer);
}

void SimOutput::sendPieces(const QList<QByteArray>& pieces, bool answer)
{
    if (m_closing || m_options.silent)
        return;
    for (int i = 0; i < pieces.size(); ++i)
        m_queue.append(Piece{pieces[i], i == 0, answer});
    pump();
}

QByteArray SimOutput::garbage()
{
    // Never a ':' (it would start a frame), varied from run to run.
    static const char kPool[] = "#!~?*@&=;,xyzXYZ \t\r\n\x01\x7f\x80\xfe\xff"
                                "0123456789ABCDEFabcdef";
    const int poolSize = int(sizeof(kPool)) - 1;
    QByteArray out;
    const int n = 3 + m_garbageRun % 7;
    for (int i = 0; i < n; ++i)
        out.append(kPool[(m_garbageRun * 7 + i * 13) % poolSize]);
    ++m_garbageRun;
    return out;
}

void SimOutput::writeRaw(const QByteArray& bytes)
{
    if (!m_options.split) {
        m_socket->write(bytes);
        return;
    }
    for (char c : bytes) {
        m_socket->write(&c, 1);
        m_socket->flush();
    }
}

void SimOutput::pump()
{
    // Re-entered from a flush in writeRaw, a later piece would overtake the one being written.
    if (!m_socket || m_pumping)
        return;
    m_pumping = true;
    pumpPieces();
    m_pumping = false;
}

void SimOutput::pumpPieces()
{
    while (!m_closing && !m_queue.isEmpty() && m_socket->bytesToWrite() < kHighWater) {
        const Piece piece = m_queue.takeFirst();
        if (piece.frameStart && piece.answer && m_answerCounter) {
            ++*m_answerCounter;
            if (*m_answerCounter == m_options.dropMidFrame) {
                SimLog::write(QStringLiteral("cutting answer frame %1 in half and disconnecting")
                                  .arg(*m_answerCounter));
                writeRaw(piece.bytes.left(qMax<qsizetype>(1, piece.bytes.size() / 2)));
                m_socket->flush();
                m_closing = true;
                m_queue.clear();
                m_socket->disconnectFromHost();
                return;
            }
        }
        if (piece.frameStart && m_options.garbage)
            writeRaw(garbage());
        writeRaw(piece.bytes);
    }
}
