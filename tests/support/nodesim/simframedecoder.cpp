#include "simframedecoder.h"

#include "simframe.h"

namespace
{
constexpr int kFileCommand = 19;

QString byteText(char c)
{
    return QStringLiteral("0x%1").arg(quint8(c), 2, 16, QLatin1Char('0'));
}
} // namespace

SimFrameDecoder::SimFrameDecoder(qint64 maxDataLength, qint64 maxFileLength, Logger logger)
    : m_maxData(maxDataLength), m_maxFile(maxFileLength), m_log(std::move(logger))
{
}

void SimFrameDecoder::reset()
{
    m_state = Start;
    m_skipped = 0;
    m_data.clear();
}

void SimFrameDecoder::startFrame()
{
    if (m_skipped > 0) {
        m_log(QStringLiteral("skipped %1 bytes before a frame").arg(m_skipped));
        m_skipped = 0;
    }
    m_state = LenHeader;
    m_sum = 0;
    m_counter = 0;
    m_data.clear();
}

void SimFrameDecoder::abandon(const QString& why)
{
    m_log(why);
    m_state = Start;
    m_data.clear();
    m_data.squeeze();
}

void SimFrameDecoder::feed(const char* bytes, qsizetype length, QVector<Frame>* out)
{
    for (qsizetype i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == ':' && m_state != Start && !(m_state == Data && m_command == kFileCommand)) {
            abandon(QStringLiteral("frame cut short by a new start character"));
            startFrame();
            continue;
        }
        switch (m_state) {
        case Start:
            if (c == ':')
                startFrame();
            else if (c != '\0')
                ++m_skipped;
            break;
        case LenHeader: {
            const int v = SimFrame::hexValue(c);
            if (v < 0) {
                abandon(QStringLiteral("bad length header %1").arg(byteText(c)));
                ++m_skipped;
                break;
            }
            m_sum += quint8(c);
            if (v <= 7) {
                m_dataLen = v;
                m_state = Command;
            } else {
                m_lenDigits = 16 - v;
                m_dataLen = 0;
                m_state = Len;
            }
            m_counter = 0;
            break;
        }
        case Len: {
            const int v = SimFrame::hexValue(c);
            if (v < 0) {
                abandon(QStringLiteral("bad length digit %1").arg(byteText(c)));
                ++m_skipped;
                break;
            }
            m_sum += quint8(c);
            m_dataLen = m_dataLen * 16 + v;
            if (m_dataLen > qMax(m_maxData, m_maxFile)) {
                abandon(QStringLiteral("announced data length above the limit of %1 bytes")
                            .arg(qMax(m_maxData, m_maxFile)));
                break;
            }
            if (++m_counter == m_lenDigits) {
                m_state = Command;
                m_counter = 0;
            }
            break;
        }
        case Command: {
            const int v = SimFrame::hexValue(c);
            if (v < 0) {
                abandon(QStringLiteral("bad command digit %1").arg(byteText(c)));
                ++m_skipped;
                break;
            }
            m_sum += quint8(c);
            m_command = m_counter == 0 ? v : m_command * 16 + v;
            if (m_counter == 1 && m_dataLen > (m_command == kFileCommand ? m_maxFile : m_maxData)) {
                abandon(QStringLiteral("announced data length %1 of command %2 above the limit of %3 bytes")
                            .arg(m_dataLen)
                            .arg(m_command)
                            .arg(m_command == kFileCommand ? m_maxFile : m_maxData));
                break;
            }
            if (++m_counter == 2) {
                m_counter = 0;
                m_state = m_dataLen > 0 ? Data : Checksum;
                if (m_dataLen > 0)
                    m_data.reserve(int(qMin<qint64>(m_dataLen, 1 << 20)));
            }
            break;
        }
        case Data: {
            // Take the run of data bytes at once; a ':' ends the run outside file frames and is
            // handled at the top of the loop (it starts the next frame).
            qsizetype want = qsizetype(qMin<qint64>(m_dataLen - m_data.size(), length - i));
            qsizetype take = 0;
            while (take < want && (m_command == kFileCommand || bytes[i + take] != ':'))
                ++take;
            for (qsizetype k = 0; k < take; ++k)
                m_sum += quint8(bytes[i + k]);
            m_data.append(bytes + i, take);
            i += take - 1;
            if (m_data.size() == m_dataLen)
                m_state = Checksum;
            break;
        }
        case Checksum: {
            const int v = SimFrame::hexValue(c);
            if (v < 0) {
                abandon(QStringLiteral("bad checksum digit %1").arg(byteText(c)));
                ++m_skipped;
                break;
            }
            m_recvSum = m_counter == 0 ? v : m_recvSum * 16 + v;
            if (++m_counter < 2)
                break;
            m_state = Start;
            const int computed = int((256 - (m_sum % 256)) % 256);
            if (computed != m_recvSum) {
                m_log(QStringLiteral("checksum mismatch in command %1: received %2, computed %3")
                          .arg(m_command)
                          .arg(m_recvSum)
                          .arg(computed));
                m_data.clear();
                break;
            }
            out->append(Frame{m_command, m_data});
            m_data.clear();
            break;
        }
        }
    }
}
