#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

// Node-side byte-driven decoder of the framed wire format. A ':' always starts a frame again,
// except inside the data of a file frame (command 19), whose bytes are raw.
class SimFrameDecoder
{
public:
    struct Frame {
        int command = 0;
        QByteArray data;
    };
    using Logger = std::function<void(const QString&)>;

    // maxDataLength bounds the frames held in memory, maxFileLength the data of a file frame.
    SimFrameDecoder(qint64 maxDataLength, qint64 maxFileLength, Logger logger);

    void feed(const char* bytes, qsizetype length, QVector<Frame>* out);
    void reset();

private:
    enum State { Start, LenHeader, Len, Command, Data, Checksum };

    void startFrame();
    void abandon(const QString& why);

    qint64 m_maxData;
    qint64 m_maxFile;
    Logger m_log;
    State m_state = Start;
    int m_lenDigits = 0;
    int m_counter = 0;
    qint64 m_dataLen = 0;
    int m_command = 0;
    quint32 m_sum = 0;
    int m_recvSum = 0;
    qint64 m_skipped = 0;
    QByteArray m_data;
};
