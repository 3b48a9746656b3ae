// Tq1 frames: ':' H [length digits] CC data SS [NUL]. Encoders and the byte-driven decoder.

#include "vexoproto_native_plugin.h"

#include "abstractlog.h"
#include "devicedb.h"
#include "share.h"
#include "utils.h"

#include <cstring>

namespace native
{

namespace
{

const char kHexDigits[] = "0123456789ABCDEF";

// Hex value of a character, upper or lower case; -1 for anything else.
struct HexTable {
    signed char v[256];
    HexTable()
    {
        for (int i = 0; i < 256; ++i)
            v[i] = -1;
        for (int i = 0; i < 10; ++i)
            v['0' + i] = char(i);
        for (int i = 0; i < 6; ++i) {
            v['A' + i] = char(10 + i);
            v['a' + i] = char(10 + i);
        }
    }
};
const HexTable kHex;

inline int hexValue(unsigned char c)
{
    return kHex.v[c];
}

// Number of hex digits of a length above 7 (the integer part of log2(L) / 4, plus 1).
inline int hexDigitCount(qint64 length)
{
    int n = 0;
    for (quint64 v = quint64(length); v; v >>= 4)
        ++n;
    return n;
}

inline int checksumOf(int sum)
{
    return (256 - (sum & 0xFF)) & 0xFF;
}

QString byteText(unsigned char c)
{
    return QStringLiteral("%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// encoders

int Vexoproto_native_plugin::fixLenSize(int length)
{
    if (length >= 0 && length <= 7)
        return 0;
    const int n = length < 0 ? 9 : hexDigitCount(length);
    if (n > 8) {
        errorLine(tr("[Vexo Protocol::fixLenSize()] data size too large"));
        return -1;
    }
    return n;
}

char* Vexoproto_native_plugin::encodeToTq1Format(int command, const char* data, int xcode, int* size)
{
    const size_t raw = data ? std::strlen(data) : 0;
    const qint64 rawLength = raw > size_t(INT_MAX) ? -1 : qint64(raw);
    bool ok = true;
    if (command < 0) {
        errorLine(tr("[encodeToTq1Format()] comand code < 0"));
        ok = false;
    }
    if (command > 255) {
        errorLine(tr("[encodeToTq1Format()] comand code > 255"));
        ok = false;
    }
    if (rawLength < 0) {
        errorLine(tr("[encodeToTq1Format()] data size < 0"));
        ok = false;
    }
    if (xcode < 1) {
        errorLine(tr("[encodeToTq1Format()] x-code < 1"));
        ok = false;
    }
    if (xcode > 2) {
        errorLine(tr("[encodeToTq1Format()] x-code > 2"));
        ok = false;
    }
    if (!ok)
        return nullptr;

    // x-code 2 carries every data byte as two hex digits; the length counts what is sent.
    const qint64 length = rawLength * xcode;
    const int n = length <= 7 ? 0 : hexDigitCount(length);
    if (n > 8 || length + n + 7 > qint64(INT_MAX)) {
        errorLine(tr("[encodeToTq1Format()] data size too large"));
        return nullptr;
    }
    const int total = int(length) + n + 7;
    char* out = new char[total];
    if (size)
        *size = total;

    char* p = out;
    *p++ = ':';
    unsigned sum = 0;
    if (n == 0) {
        *p = kHexDigits[length];
        sum += uchar(*p++);
    } else {
        *p = kHexDigits[16 - n];
        sum += uchar(*p++);
        for (int i = n - 1; i >= 0; --i) {
            *p = kHexDigits[(length >> (4 * i)) & 0xF];
            sum += uchar(*p++);
        }
    }
    p[0] = kHexDigits[(command >> 4) & 0xF];
    p[1] = kHexDigits[command & 0xF];
    sum += uchar(p[0]) + uchar(p[1]);
    p += 2;

    if (xcode == 1) {
        if (raw)
            std::memcpy(p, data, raw);
        for (size_t i = 0; i < raw; ++i)
            sum += uchar(p[i]);
        p += raw;
    } else {
        for (size_t i = 0; i < raw; ++i) {
            const uchar b = uchar(data[i]);
            p[0] = kHexDigits[b >> 4];
            p[1] = kHexDigits[b & 0xF];
            sum += uchar(p[0]) + uchar(p[1]);
            p += 2;
        }
    }
    const int cs = checksumOf(int(sum & 0xFF));
    p[0] = kHexDigits[cs >> 4];
    p[1] = kHexDigits[cs & 0xF];
    p[2] = '\0';
    return out;
}

bool Vexoproto_native_plugin::encodeHeaderToTq1Format(AsciiZ& out, int& sum, int command, int length,
                                                      int xcode)
{
    if (xcode != 1 && xcode != 2) {
        errorLine(tr("[Vexo Protocol::encodeHeaderToTq1Format()] invalid arguments. x = %1").arg(xcode));
        return false;
    }
    if (command < 0 || command > 255) {
        errorLine(command < 0 ? tr("[encodeToTq1Format()] comand code < 0")
                              : tr("[encodeToTq1Format()] comand code > 255"));
        return false;
    }
    const qint64 wire = qint64(length) * xcode;
    const int n = (length < 0 || wire > INT_MAX) ? fixLenSize(-1) : fixLenSize(int(wire));
    if (n < 0)
        return false;

    out.append(':');
    unsigned s = 0;
    if (n == 0) {
        const char h = kHexDigits[wire];
        out.append(h);
        s += uchar(h);
    } else {
        const char h = kHexDigits[16 - n];
        out.append(h);
        s += uchar(h);
        const int at = out.length();
        out.append(' ', n);
        for (int i = 0; i < n; ++i) {
            out[at + i] = kHexDigits[(wire >> (4 * (n - 1 - i))) & 0xF];
            s += uchar(out[at + i]);
        }
    }
    const char hi = kHexDigits[(command >> 4) & 0xF];
    const char lo = kHexDigits[command & 0xF];
    out.append(hi);
    out.append(lo);
    s += uchar(hi) + uchar(lo);
    sum = int(s);
    return true;
}

bool Vexoproto_native_plugin::encodeFooterToTq1Format(AsciiZ& out, int sum)
{
    const int cs = checksumOf(sum);
    out.append(kHexDigits[cs >> 4]);
    out.append(kHexDigits[cs & 0xF]);
    return true;
}

// ---------------------------------------------------------------------------------------------
// decoder

void Vexoproto_native_plugin::resetDecoder()
{
    m_iFmsState = FMS_START;
    m_iLenSize = 0;
    m_iDataLen = 0;
    m_iCommand = 0;
    m_iCounter = 0;
    m_iCheckSum = 0;
    m_iRecvCheckSum = 0;
    m_iIgnored = 0;
    m_iPosition = 0;
    // A buffer grown by a long frame is not kept for the life of the connection.
    if (m_azData.capacity() > 65536)
        m_azData.init();
    else
        m_azData.clear();
    dropReceivedFile();
    m_azFileName.clear();
    m_iFileFlag = 0;
    m_iFrameLength = 0;
    m_iFrameTaken = 0;
    m_iFrameBytes = 0;
    m_iFramesInBody = 0;
    m_bodyScan = BodyScan();
    m_bDropping = false;
    m_bFileTooLarge = false;
    m_bResetting = false;
}

void Vexoproto_native_plugin::startFrame()
{
    m_iFmsState = FMS_LEN_HEADER;
    m_iCheckSum = 0;
    m_iCounter = 0;
    m_iPosition = 0;
    m_iFrameLength = 0;
    m_iFrameTaken = 0;
    m_bFileTooLarge = false;
    m_iFrameBytes = 0;
    m_iFramesInBody = 0;
    m_bodyScan = BodyScan();
    m_iProgressMs = utils::monotonicMs();
    if (++m_iMsgCounter > 2000000000)
        m_iMsgCounter = 0;
    // What followed a frame dropped above its bound was said with it.
    if (m_bDropping) {
        m_bDropping = false;
        m_iIgnored = 0;
    }
    if (m_iIgnored > 0) {
        errorLine(
            tr("(#%1) FMS_START: Received ':'. Was ignored %2 bytes").arg(m_iMsgCounter).arg(m_iIgnored));
        m_iIgnored = 0;
    }
    startProgressTimer();
}

void Vexoproto_native_plugin::headerError(const char* field, unsigned char c)
{
    // A damaged file frame never replaces the file; its name is judged as in any other case.
    if (m_iFmsState == FMS_CS && m_iCommand == CMD_FILE)
        makeUpFileData();
    errorLine(
        tr("(#%1) %2: Unrecognized char: 0x%3").arg(m_iMsgCounter).arg(QLatin1String(field), byteText(c)));
    m_iFmsState = FMS_START;
    dropReceivedFile();
}

int Vexoproto_native_plugin::headerDigit(const char* field, const char*& p)
{
    const unsigned char c = uchar(*p);
    ++m_iPosition;
    ++m_iFrameBytes;
    const int v = hexValue(c);
    if (v < 0) {
        headerError(field, c);
        // A ':' that ends a damaged header starts the next frame: it is read again.
        if (c != ':') {
            ++m_iIgnored;
            ++p;
        }
        return -1;
    }
    ++m_iOwnBytes;
    ++p;
    return v;
}

void Vexoproto_native_plugin::frameComplete()
{
    m_iFmsState = FMS_START;
    m_iCounter = 0;
    const int computed = checksumOf(m_iCheckSum);
    if (computed != m_iRecvCheckSum) {
        // What a file frame's name gives is told the same whether its bytes came in pieces or
        // at once; then its file goes.
        if (m_iCommand == CMD_FILE)
            makeUpFileData();
        if (m_bResetting)
            return;
        if (m_iCommand == CMD_FILE && dropReceivedFile())
            errorLine(tr("(#%1) FMS_CS: Checksum difference: %2 vs %3; file '%4' not received, the former "
                         "one is kept")
                          .arg(m_iMsgCounter)
                          .arg(m_iRecvCheckSum)
                          .arg(computed)
                          .arg(logText(share::makeUpFileName(
                              utils::bytesToFileName(QByteArray(m_azFileName.data(), m_azFileName.length()))))));
        else
            errorLine(tr("(#%1) FMS_CS: Checksum difference: %2 vs %3")
                          .arg(m_iMsgCounter)
                          .arg(m_iRecvCheckSum)
                          .arg(computed));
        return;
    }
    if (m_iCommand == CMD_FILE) {
        makeUpFileData();
        if (m_bResetting)
            return;
        if (m_iFileFlag == 0)
            errorLine(tr("(#%1) [makeUpFileData()] File frame without a file name ('=' missing): dropped")
                          .arg(m_iMsgCounter));
        commitReceivedFile();
    } else {
        commandDecoding(m_iCommand, m_azData);
    }
}

// Bytes that are a file frame's own: plain data, and bytes held apart as maybe a frame of their
// own that turned out not to be one. The device database counts them too: a terminal that waits
// for a file sees its transfer move by them, and by nothing else the node sends.
void Vexoproto_native_plugin::takeFileBytes(qint64 bytes)
{
    m_iOwnBytes += bytes;
    if (DeviceDb* db = deviceDb())
        db->addFileBytesReceived(bytes);
}

void Vexoproto_native_plugin::scanFileData(const char* p, int n)
{
    // Frames a node sends between others (keep-alives, values) are short; a longer run is data.
    const qint64 kLongestCarried = 4096;
    BodyScan& b = m_bodyScan;
    int i = 0;
    while (i < n) {
        if (b.state == 0) {
            const void* colon = std::memchr(p + i, ':', size_t(n - i));
            const int upTo = colon ? int(static_cast<const char*>(colon) - p) : n;
            takeFileBytes(upTo - i);
            i = upTo;
            if (!colon)
                break;
            b = BodyScan();
            b.state = 1;
            b.pending = 1;
            ++i;
            continue;
        }
        const unsigned char c = uchar(p[i]);
        ++b.pending;
        ++i;
        const int v = hexValue(c);
        bool fail = false;
        switch (b.state) {
        case 1:
            if (v < 0) {
                fail = true;
            } else if (v <= 7) {
                b.length = v;
                b.state = 3;
            } else {
                b.digits = 16 - v;
                b.state = 2;
            }
            if (v >= 0)
                b.sum += c;
            break;
        case 2:
            if (v < 0) {
                fail = true;
                break;
            }
            b.sum += c;
            b.length = b.length * 16 + v;
            if (b.length > kLongestCarried)
                fail = true;
            else if (--b.digits == 0)
                b.state = 3;
            break;
        case 3:
            if (v < 0) {
                fail = true;
                break;
            }
            b.sum += c;
            b.command = b.command * 16 + v;
            if (++b.digits == 2) {
                b.digits = 0;
                b.taken = 0;
                b.state = b.length > 0 ? 4 : 5;
                if (b.command == CMD_FILE)
                    fail = true;
            }
            break;
        case 4:
            if (c == ':') {
                fail = true;
                break;
            }
            b.sum += c;
            if (++b.taken >= b.length)
                b.state = 5;
            break;
        case 5:
            if (v < 0) {
                fail = true;
                break;
            }
            b.checksum = b.checksum * 16 + v;
            if (++b.digits == 2) {
                if (b.checksum != checksumOf(int(b.sum & 0xFF)))
                    fail = true;
                else
                    b.state = 6;
            }
            break;
        case 6:
            if (c == 0) {
                // A whole frame: none of these bytes is the file's.
                ++m_iFramesInBody;
                b = BodyScan();
            } else {
                fail = true;
            }
            break;
        default:
            fail = true;
            break;
        }
        if (!fail)
            continue;
        // Not a frame: its bytes are data; a ':' that ended it may start the next one.
        if (c == ':') {
            takeFileBytes(b.pending - 1);
            b = BodyScan();
            b.state = 1;
            b.pending = 1;
        } else {
            takeFileBytes(b.pending);
            b = BodyScan();
        }
    }
}

// A frame in progress has to bring a byte of its own in every window. Other frames that keep
// arriving inside a file frame's body (its length was wrong) are no progress: they would keep
// the connection alive with no value ever read.
void Vexoproto_native_plugin::checkFrameProgress(qint64 now)
{
    if (m_iFmsState == FMS_START || m_bResetting || m_iFrameWindowMs <= 0)
        return;
    if (now - m_iProgressMs < m_iFrameWindowMs)
        return;
    QString what = m_iFramesInBody > 0
                       ? tr("(#%1) Frame of command %2 with %3 data bytes brought only other frames (%4 of them) "
                            "and none of its own bytes in %5 ms; %6 data bytes arrived")
                             .arg(m_iMsgCounter)
                             .arg(m_iCommand)
                             .arg(m_iFrameLength)
                             .arg(m_iFramesInBody)
                             .arg(now - m_iProgressMs)
                             .arg(m_iFrameTaken)
                       : tr("(#%1) Frame of command %2 with %3 data bytes brought none of its bytes in %4 ms; %5 "
                            "data bytes arrived")
                             .arg(m_iMsgCounter)
                             .arg(m_iCommand)
                             .arg(m_iFrameLength)
                             .arg(now - m_iProgressMs)
                             .arg(m_iFrameTaken);
    if (m_iCommand == CMD_FILE && m_iFileFlag != 0)
        what += tr(" (file '%1')").arg(logText(utils::bytesToFileName(QByteArray(m_azFileName.data(), m_azFileName.length()))));
    errorLine(tr("%1: it is dropped and the connection is reset").arg(what));
    resetConnection();
}

void Vexoproto_native_plugin::checkSendProgress(qint64 now)
{
    if (!uploadTracked() || !m_pPdu)
        return;
    // The node's side takes the file: bytes leave the kernel's send queue, not only ours.
    qint64 sent = 0;
    qint64 taken = 0;
    m_pPdu->sendPosition(sent, taken);
    if (taken > m_iUploadTaken) {
        m_iUploadTaken = taken;
        m_iSendProgressMs = now;
    }
    if (m_iFrameWindowMs <= 0 || now - m_iSendProgressMs < m_iFrameWindowMs)
        return;
    const qint64 frameBytes = m_pSendFile ? m_iSendSize : m_iUploadEnd - m_iUploadStart;
    const qint64 took = qBound<qint64>(0, taken - m_iUploadStart, frameBytes);
    const QString path = m_sUploadPath;
    if (!m_pSendFile && m_iUploadEnd >= 0 && taken >= m_iUploadEnd) {
        // All of it reached the node's side, which never said it has the file.
        errorLine(tr("[Engine::sendFile()] File '%1': the node took all of its %2 bytes but did not confirm "
                     "it in %3 ms")
                      .arg(path)
                      .arg(frameBytes)
                      .arg(now - m_iSendProgressMs));
        endUpload(false);
        return;
    }
    errorLine(tr("[Engine::sendFile()] File '%1': no byte has left for %2 ms, %3 of %4 bytes sent; the "
                 "connection is reset so that the node drops the frame")
                  .arg(path)
                  .arg(now - m_iSendProgressMs)
                  .arg(took)
                  .arg(m_pSendFile ? m_iSendSize : frameBytes));
    if (m_pSendFile)
        stopSendFile(false, true, true);
    else {
        endUpload(false);
        resetConnection();
    }
}

void Vexoproto_native_plugin::checkProgress()
{
    const qint64 now = utils::monotonicMs();
    checkFrameProgress(now);
    checkSendProgress(now);
    if ((m_iFmsState == FMS_START || m_bResetting) && !uploadTracked())
        m_progressTimer.stop();
}

void Vexoproto_native_plugin::startProgressTimer()
{
    if (m_iFrameWindowMs <= 0 || m_progressTimer.isActive())
        return;
    // A few looks per window: a silent peer sends nothing that would call parse().
    m_progressTimer.setInterval(qBound(5, m_iFrameWindowMs / 4, 1000));
    m_progressTimer.start();
}

void Vexoproto_native_plugin::resetConnection()
{
    dropReceivedFile();
    m_iFmsState = FMS_START;
    m_bResetting = true;
    if (m_pPdu)
        m_pPdu->requestConnectionReset();
}

void Vexoproto_native_plugin::parse(const char* data, int len)
{
    if (!data || len <= 0 || m_bResetting)
        return;
    m_pBlock = data;
    m_iBlockLen = len;
    m_iOwnBytes = 0;
    const int initCount = m_iInitCount;
    const char* p = data;
    const char* const end = data + len;

    while (p < end) {
        const unsigned char c = uchar(*p);
        switch (m_iFmsState) {
        case FMS_START:
            ++m_iPosition;
            ++p;
            if (c == ':') {
                startFrame();
            } else if (c != 0) {
                if (m_iIgnored == 0 && !m_bDropping)
                    errorLine(
                        tr("(#%1) FMS_START: Unrecognized char: 0x%2").arg(m_iMsgCounter).arg(byteText(c)));
                ++m_iIgnored;
            }
            break;

        case FMS_LEN_HEADER: {
            const int v = headerDigit("FMS_LEN_HEADER", p);
            if (v < 0)
                break;
            m_iCheckSum = (m_iCheckSum + c) & 0xFF;
            if (v <= 7) {
                m_iDataLen = v;
                m_iFrameLength = v;
                m_iCounter = 0;
                m_iFmsState = FMS_COMMAND;
            } else {
                m_iLenSize = 16 - v;
                m_iDataLen = 0;
                m_iCounter = 0;
                m_iFmsState = FMS_LEN;
            }
            break;
        }

        case FMS_LEN: {
            const int v = headerDigit("FMS_LEN", p);
            if (v < 0) {
                AsciiZ* dump = utils::pcharToAsciiZ(m_pBlock, m_iBlockLen, true, 100);
                errorLine(tr("(#%1) FMS_LEN: Expected len size: %2; msg: %3")
                              .arg(m_iMsgCounter)
                              .arg(m_iLenSize)
                              .arg(QString::fromLatin1(dump->data(), dump->length())));
                delete dump;
                break;
            }
            m_iCheckSum = (m_iCheckSum + c) & 0xFF;
            // Up to 8 digits: the length is judged once the command tells what kind of frame it is.
            m_iFrameLength = m_iFrameLength * 16 + v;
            m_iDataLen = int(qMin<qint64>(m_iFrameLength, INT_MAX));
            if (++m_iCounter >= m_iLenSize) {
                m_iCounter = 0;
                m_iFmsState = FMS_COMMAND;
            }
            break;
        }

        case FMS_COMMAND: {
            const int v = headerDigit("FMS_COMMAND", p);
            if (v < 0)
                break;
            m_iCheckSum = (m_iCheckSum + c) & 0xFF;
            if (m_iCounter == 0) {
                m_iCommand = v;
                m_iCounter = 1;
                break;
            }
            m_iCommand = m_iCommand * 16 + v;
            if (m_azData.capacity() > 65536)
                m_azData.init();
            else
                m_azData.clear();
            dropReceivedFile();
            m_azFileName.clear();
            m_iFileFlag = 0;
            m_iCounter = 0;
            m_iFrameTaken = 0;
            // A file frame is streamed to disk, so it has the larger bound of files; its name is
            // read first, to say which file was refused (beyond what any node may send, the
            // connection is reset). Any other frame above its bound is bad input: its body cannot
            // hold a ':', so reading goes on at the next one.
            if (m_iCommand == CMD_FILE) {
                m_bFileTooLarge = m_iFrameLength > qMax(m_iMaxFileBytes, transfer::kMaxFileBytes) + kMaxFileNameLength + 1;
            } else if (m_iFrameLength > kMaxDataLength) {
                errorLine(tr("(#%1) FMS_COMMAND: Frame of command %2 with %3 data bytes is above the limit "
                             "of %4 bytes: dropped, reading goes on at the next ':'")
                              .arg(m_iMsgCounter)
                              .arg(m_iCommand)
                              .arg(m_iFrameLength)
                              .arg(kMaxDataLength));
                m_iFmsState = FMS_START;
                m_bDropping = true;
                break;
            }
            m_iFmsState = m_iFrameLength != 0 ? FMS_DATA : FMS_CS;
            break;
        }

        case FMS_DATA: {
            const qint64 want = m_iFrameLength - m_iFrameTaken;
            const int avail = int(end - p);
            const int n = want < avail ? int(want) : avail;
            // A file frame carries raw bytes, ':' included: its announced length alone ends it.
            // Every other frame is text, where a ':' can only be the start of the next frame.
            const bool raw = m_iCommand == CMD_FILE;
            const void* colon = raw ? nullptr : std::memchr(p, ':', size_t(n));
            const int take = colon ? int(static_cast<const char*>(colon) - p) : n;
            if (take > 0) {
                unsigned s = 0;
                for (int i = 0; i < take; ++i)
                    s += uchar(p[i]);
                m_iCheckSum = int((unsigned(m_iCheckSum) + s) & 0xFF);
                m_azData.append(p, take);
                if (raw)
                    scanFileData(p, take);
                else
                    m_iOwnBytes += take;
                m_iPosition += take;
                m_iFrameTaken += take;
                m_iFrameBytes += take;
                m_iCounter = int(qMin<qint64>(m_iFrameTaken, INT_MAX));
                p += take;
            }
            if (colon) {
                ++m_iPosition;
                errorLine(
                    tr("(#%1) FMS_DATA: Unexpected start code ':' in position %2. Force to FMS_START state.")
                        .arg(m_iMsgCounter)
                        .arg(m_iPosition));
                m_iFmsState = FMS_START;
                break; // the ':' is read again as the start of the next frame
            }
            if (m_iFrameTaken >= m_iFrameLength) {
                // What looked like a frame at the body's end was the file's.
                takeFileBytes(m_bodyScan.pending);
                m_bodyScan = BodyScan();
                m_iCounter = 0;
                m_iFmsState = FMS_CS;
            }
            break;
        }

        case FMS_CS: {
            const int v = headerDigit("FMS_CS", p);
            if (v < 0)
                break;
            if (m_iCounter == 0) {
                m_iRecvCheckSum = v;
                m_iCounter = 1;
                break;
            }
            m_iRecvCheckSum = m_iRecvCheckSum * 16 + v;
            frameComplete();
            if (m_iInitCount != initCount || m_bResetting)
                return; // the connection was reset by what the frame caused
            break;
        }

        default:
            m_iFmsState = FMS_START;
            break;
        }
        if (m_bResetting)
            return;
    }

    if (m_iCommand == CMD_FILE && (m_iFmsState == FMS_DATA || m_iFmsState == FMS_CS))
        makeUpFileData();
    m_pBlock = nullptr;
    m_iBlockLen = 0;
    if (m_bResetting)
        return;
    const qint64 now = utils::monotonicMs();
    if (m_iOwnBytes > 0)
        m_iProgressMs = now;
    if (m_iOwnBytes > 0 && m_iCommand != CMD_KEEP_ALIVE)
        m_iLastAnswerMs = now;
    // A code answer on its way is the progress of whoever waits for those codes.
    if (m_iOwnBytes > 0 && m_pPdu && (m_iCommand == CMD_PARAM_CODE || m_iCommand == CMD_DEVICE_CODE))
        m_pPdu->notifyProgress(ProtocolDataUnit::CodeProgress);
    checkFrameProgress(now);
}

} // namespace native
