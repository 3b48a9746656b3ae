// What the plug-in sends: code requests, reads, writes, selection, stop and streamed files.

#include "vexoproto_native_plugin.h"

#include "abstractlog.h"
#include "device.h"
#include "devicedb.h"
#include "param.h"
#include "share.h"
#include "utils.h"
#include "vexotypes.h"
#include "writeitem.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <climits>

namespace native
{

namespace
{

const char kHexDigits[] = "0123456789ABCDEF";

// Upper-case hex without leading zeros ("0" for zero).
void appendHex(QByteArray& out, quint32 v)
{
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kHexDigits[v & 0xF];
        v >>= 4;
    } while (v);
    while (n > 0)
        out.append(digits[--n]);
}

void appendHexCode(QByteArray& out, int code)
{
    appendHex(out, quint32(code));
}

// Two upper-case hex digits per byte.
void appendHexBytes(QByteArray& out, const QByteArray& bytes)
{
    const int at = int(out.size());
    out.resize(at + 2 * bytes.size());
    char* p = out.data() + at;
    for (char b : bytes) {
        *p++ = kHexDigits[uchar(b) >> 4];
        *p++ = kHexDigits[uchar(b) & 0xF];
    }
}

} // namespace

void Vexoproto_native_plugin::appendResult(char* frame, int size)
{
    if (m_pResultList)
        m_pResultList->append(new ResultItem(frame, size));
    else
        delete[] frame;
}

bool Vexoproto_native_plugin::sendNow(const char* data, int len)
{
    if (!m_pPdu)
        return false;
    int written = len;
    m_pPdu->sendWriteToSocketSignal(data, written);
    return written == len;
}

void Vexoproto_native_plugin::queriesDebugLine(const char* label, const char* frame, int size)
{
    if (!debugOn(m_iGroupQueries))
        return;
    AsciiZ* dump = utils::pcharToAsciiZ(frame, size, true, 100);
    debugLine(m_iGroupQueries, tr(label).arg(QString::fromLatin1(dump->data(), dump->length())));
    delete dump;
}

// ---------------------------------------------------------------------------------------------
// code requests

bool Vexoproto_native_plugin::deviceCodeQuery()
{
    if (m_lsDevCodeQueue.isEmpty())
        return true;
    const qint64 deadline = codeDeadline();
    QByteArray text;
    bool first = true;
    QList<QPointer<DbEntity>> asked;
    for (const QPointer<Device>& guarded : std::as_const(m_lsDevCodeQueue)) {
        Device* device = guarded.data();
        if (!device)
            continue;
        device->m_iState = DbEntity::CodeRequested;
        device->m_iTimeStamp = deadline;
        asked.append(device);
        if (!first)
            text.append(';');
        first = false;
        text.append(device->m_sClassInterface.toLatin1());
        text.append('@');
        text.append(device->m_sName.toLatin1());
    }
    m_lsDevCodeQueue.clear();
    if (text.isEmpty())
        return true;

    int size = 0;
    char* frame = encodeToTq1Format(CMD_DEVICE_CODE_QUERY, text.constData(), 1, &size);
    if (!frame) {
        errorLine(tr("[Engine::deviceCodeQueryTq1()] Encode error"));
        return false;
    }
    queriesDebugLine(QT_TR_NOOP("Device code query string: %1"), frame, size);
    trackCodeRequest(frame, asked);
    appendResult(frame, size);
    return true;
}

bool Vexoproto_native_plugin::paramCodeQuery()
{
    if (m_mapParamCodeQueue.isEmpty())
        return true;
    const qint64 deadline = codeDeadline();
    QByteArray text;
    bool any = false;
    QList<QPointer<DbEntity>> asked;
    for (auto it = m_mapParamCodeQueue.begin(); it != m_mapParamCodeQueue.end();) {
        ParamCodeEntry* entry = it.value();
        Device* device = entry ? entry->device.data() : nullptr;
        if (!device) {
            // Removed from the database while it waited for its code.
            delete entry;
            it = m_mapParamCodeQueue.erase(it);
            continue;
        }
        ++it;
        if (entry->params.isEmpty())
            continue;
        if (device->m_iState != DbEntity::Coded) {
            errorLine(tr("[paramCodeQueryTq1()] Device has no device code"));
            continue;
        }
        if (any)
            text.append(';');
        any = true;
        appendHexCode(text, device->m_iCode);
        text.append('@');
        bool firstParam = true;
        for (Param* param : std::as_const(entry->params)) {
            if (!firstParam)
                text.append(',');
            firstParam = false;
            text.append(param->m_sName.toLatin1());
            param->m_iState = DbEntity::CodeRequested;
            param->m_iTimeStamp = deadline;
            asked.append(param);
        }
    }
    if (!any)
        return true;

    clearParamCodeMap();
    int size = 0;
    char* frame = encodeToTq1Format(CMD_PARAM_CODE_QUERY, text.constData(), 1, &size);
    if (!frame) {
        errorLine(tr("[Protocol_Vexo::paramCodeQuery] Encode error"));
        return false;
    }
    queriesDebugLine(QT_TR_NOOP("Param code query string: %1"), frame, size);
    trackCodeRequest(frame, asked);
    appendResult(frame, size);
    return true;
}

qint64 Vexoproto_native_plugin::codeDeadline() const
{
    // Without an engine that says where its stream stands, the wait runs from the request.
    if (m_pPdu && m_pPdu->tracksSendPosition() && m_pResultList)
        return kRequestNotLeft;
    return utils::monotonicMs() + m_iCodeWaitMs;
}

void Vexoproto_native_plugin::trackCodeRequest(char* frame, const QList<QPointer<DbEntity>>& entities)
{
    if (codeDeadline() != kRequestNotLeft || entities.isEmpty())
        return;
    connect(m_pPdu, &ProtocolDataUnit::signalBlockHanded, this, &Vexoproto_native_plugin::codeRequestHanded,
            Qt::UniqueConnection);
    CodeRequest r;
    r.frame = frame;
    r.entities = entities;
    m_codeRequests.append(r);
}

void Vexoproto_native_plugin::codeRequestHanded(const char* frame, qint64 end)
{
    for (CodeRequest& r : m_codeRequests)
        if (r.end < 0 && r.frame == frame) {
            r.end = end;
            r.frame = nullptr;
            return;
        }
}

void Vexoproto_native_plugin::updateCodeRequests()
{
    if (m_codeRequests.isEmpty() || !m_pPdu)
        return;
    qint64 sent = 0;
    qint64 taken = 0;
    m_pPdu->sendPosition(sent, taken);

    const qint64 deadline = utils::monotonicMs() + m_iCodeWaitMs;
    while (!m_codeRequests.isEmpty()) {
        const CodeRequest& r = m_codeRequests.first();
        if (r.end < 0 || taken < r.end)
            break; // the stream is in order: the later ones have not left either
        for (const QPointer<DbEntity>& e : r.entities)
            if (e && e->m_iState == DbEntity::CodeRequested && e->m_iTimeStamp == kRequestNotLeft)
                e->m_iTimeStamp = deadline;
        m_codeRequests.removeFirst();
    }
}

// ---------------------------------------------------------------------------------------------
// reads and writes

bool Vexoproto_native_plugin::readParamQuery()
{
    if (!m_pPdu || m_pPdu->m_readQueryMap.isEmpty())
        return true;
    QByteArray text;
    text.reserve(64);
    bool firstDevice = true;
    for (auto it = m_pPdu->m_readQueryMap.cbegin(); it != m_pPdu->m_readQueryMap.cend(); ++it) {
        Device* device = it.key();
        const LsParams* params = it.value();
        if (!device || !params)
            continue;
        if (!firstDevice)
            text.append(';');
        firstDevice = false;
        appendHexCode(text, device->m_iCode);
        text.append('@');
        bool firstParam = true;
        for (Param* param : *params) {
            if (!param)
                continue;
            if (!firstParam)
                text.append(',');
            firstParam = false;
            appendHexCode(text, param->m_iCode);
        }
    }
    m_pPdu->clearReadQueryMap();
    if (text.isEmpty())
        return true;

    int size = 0;
    char* frame = encodeToTq1Format(CMD_READ_QUERY, text.constData(), 1, &size);
    if (!frame) {
        errorLine(tr("[readParam()] Encode error"));
        return false;
    }
    queriesDebugLine(QT_TR_NOOP("Read param query string: %1"), frame, size);
    appendResult(frame, size);
    return true;
}

bool Vexoproto_native_plugin::writeParamQuery()
{
    if (!m_pPdu || m_pPdu->m_writeQueryMap.isEmpty())
        return true;
    QByteArray text;
    int command = -1;
    bool anyDevice = false;
    bool secret = false; // a password or community in the frame keeps it out of the debug log

    // Devices in the order their writes were queued; any the order lacks, after them.
    QList<Device*> order;
    for (Device* d : std::as_const(m_pPdu->m_writeOrder))
        if (m_pPdu->m_writeQueryMap.contains(d) && !order.contains(d))
            order << d;
    for (auto it = m_pPdu->m_writeQueryMap.cbegin(); it != m_pPdu->m_writeQueryMap.cend(); ++it)
        if (!order.contains(it.key()))
            order << it.key();
    for (Device* device : std::as_const(order)) {
        LsParamsToWrite* items = m_pPdu->m_writeQueryMap.value(device);
        if (!device || !items)
            continue;
        const int deviceStart = int(text.size());
        if (anyDevice)
            text.append(';');
        appendHexCode(text, device->m_iCode);
        text.append('@');
        bool anyItem = false;

        for (int k = 0; k < items->size(); ++k) {
            WriteItem* item = items->at(k);
            Param* param = item ? item->m_pParam : nullptr;
            if (!param)
                continue;
            const int itemStart = int(text.size());
            secret = secret || utils::isSecretName(param->m_sName);
            if (anyItem)
                text.append(',');
            appendHexCode(text, param->m_iCode);
            text.append('=');

            bool ok = true;
            int itemCommand = CMD_WRITE_STR;
            switch (param->type) {
            case Vexo::ASCIIZ:
                appendHexBytes(text, item->m_baBytes);
                param->setWriteValue(item->m_baBytes, QString());
                break;
            case Vexo::BYTE_ARRAY: {
                QByteArray fileBytes;
                if (!item->m_sText.isEmpty()) {
                    const QFileInfo info(item->m_sText);
                    if (info.exists() && !info.isFile()) {
                        errorLine(tr("Can't write param '%1'. '%2' is not a regular file")
                                      .arg(param->m_sName, item->m_sText));
                        ok = false;
                        break;
                    }
                    QFile file(item->m_sText);
                    if (!file.open(QIODevice::ReadOnly)) {
                        errorLine(tr("Can't write param '%1'. Can't open file '%2'")
                                      .arg(param->m_sName, item->m_sText));
                        ok = false;
                        break;
                    }
                    // Its bytes travel as hex in a frame held in memory on both sides.
                    if ((file.size() + item->m_baBytes.size()) * 2 + text.size() > kMaxDataLength) {
                        errorLine(tr("Can't write param '%1'. File '%2' of %3 bytes does not fit in a frame of "
                                     "%4 bytes")
                                      .arg(param->m_sName, item->m_sText)
                                      .arg(file.size())
                                      .arg(kMaxDataLength));
                        ok = false;
                        break;
                    }
                    fileBytes = file.readAll();
                    if (fileBytes.isEmpty()) {
                        errorLine(tr("Can't write param '%1'. File '%2' is empty")
                                      .arg(param->m_sName, item->m_sText));
                        ok = false;
                        break;
                    }
                }
                appendHexBytes(text, item->m_baBytes);
                appendHexBytes(text, fileBytes);
                param->setWriteValue(item->m_baBytes, item->m_sText);
                break;
            }
            case Vexo::FILE: {
                const QString given = utils::bytesToFileName(item->m_baBytes);
                QString path = given;
                if (path.isEmpty() || !QFileInfo::exists(path))
                    path = share::makeUpFileName(given);
                if (given.isEmpty() || !QFileInfo::exists(path)) {
                    errorLine(tr("Can't write param '%1'. Can't open file '%2' ('%3')")
                                  .arg(param->m_sName, given, share::makeUpFileName(given)));
                    if (DeviceDb* db = deviceDb())
                        db->fileWriteDropped(QFileInfo(given).fileName());
                    ok = false;
                    break;
                }
                if (!sendFile(path)) {
                    errorLine(tr("Can't write param '%1'. File '%2' was not sent").arg(param->m_sName, path));
                    // Whoever waits for its notice hears that none will come.
                    if (DeviceDb* db = deviceDb())
                        db->fileWriteDropped(QFileInfo(path).fileName());
                    ok = false;
                    break;
                }
                appendHexBytes(text, utils::fileNameToBytes(QFileInfo(path).fileName()));
                param->setWriteValue(item->m_sText);
                break;
            }
            default: // UINT, INT, FLOAT: the 32-bit word, INT and FLOAT by their bits
                itemCommand = CMD_WRITE_NUM;
                appendHex(text, quint32(item->m_ulValue));
                param->setWriteValue(quint32(item->m_ulValue));
                break;
            }

            if (!ok) {
                // Such an item can never go out: it is dropped, not tried again every tick.
                text.truncate(itemStart);
                delete item;
                (*items)[k] = nullptr;
                continue;
            }
            anyItem = true;
            command = itemCommand;
        }

        if (!anyItem) {
            text.truncate(deviceStart);
            continue;
        }
        anyDevice = true;
    }

    m_pPdu->clearWriteQueryMap();
    if (!anyDevice)
        return true;

    int size = 0;
    char* frame = encodeToTq1Format(command, text.constData(), 1, &size);
    if (!frame) {
        errorLine(tr("[writeParamQueryTq1()] Encode error"));
        return false;
    }
    if (debugOn(m_iGroupQueries) && secret) {
        debugLine(m_iGroupQueries,
                  tr("Write param query string: %1").arg(tr("(not shown: it carries a secret)")));
    } else if (debugOn(m_iGroupQueries)) {
        const int shown = size < 100 ? size : 100;
        QByteArray hex = QByteArray(frame, shown).toHex().toUpper();
        if (size > 100)
            hex.append("...");
        debugLine(m_iGroupQueries, tr("Write param query string: %1").arg(QString::fromLatin1(hex)));
    }
    appendResult(frame, size);
    return true;
}

// ---------------------------------------------------------------------------------------------
// immediate sends

QPair<char*, int> Vexoproto_native_plugin::getSelectDeviceQueryString(QVector<SelectedDeviceItem*>& items)
{
    QByteArray text;
    bool first = true;
    for (SelectedDeviceItem* item : std::as_const(items)) {
        if (!item)
            continue;
        if (!first)
            text.append(';');
        first = false;
        if (item->m_sClassName.isEmpty())
            text.append('*');
        else
            text.append(item->m_sClassName.toLatin1());
        text.append('@');
        if (item->m_iTag < 0)
            text.append('*');
        else
            appendHexCode(text, item->m_iTag);
        text.append('-');
        if (item->m_iBaseTag < 0)
            text.append('*');
        else
            appendHexCode(text, item->m_iBaseTag);
    }
    if (text.isEmpty())
        return QPair<char*, int>(nullptr, 0);
    int size = 0;
    char* frame = encodeToTq1Format(CMD_SELECT_DEVICE_QUERY, text.constData(), 1, &size);
    return QPair<char*, int>(frame, frame ? size : -1);
}

bool Vexoproto_native_plugin::selectDeviceQuery(QVector<SelectedDeviceItem*>& items)
{
    if (!m_pPdu)
        return false;
    const QPair<char*, int> frame = getSelectDeviceQueryString(items);
    if (!frame.first) {
        if (frame.second < 0)
            errorLine(tr("Encode error for select device query"));
        return false;
    }
    sendNow(frame.first, frame.second);
    delete[] frame.first;
    return true;
}

bool Vexoproto_native_plugin::serverStopQuery()
{
    int size = 0;
    char* frame = encodeToTq1Format(CMD_STOP, nullptr, 1, &size);
    if (!frame) {
        errorLine(tr("Encode error for server stop query"));
        return false;
    }
    sendNow(frame, size);
    delete[] frame;
    return true;
}

// One command-19 frame streamed from the file: header, "name=", the file in blocks, checksum.
// Any write that the socket does not take whole makes the transfer fail.
bool Vexoproto_native_plugin::sendFile(const QString& path)
{
    if (!m_pPdu)
        return false;
    if (m_pSendFile) {
        errorLine(tr("[Engine::sendFile()] File '%1' can't be sent: '%2' is still being sent")
                      .arg(path, m_pSendFile->fileName()));
        return false;
    }
    QFileInfo info(path);
    if (!info.exists()) {
        errorLine(tr("[Engine::sendFile()] File does not exists '%1'").arg(path));
        return false;
    }
    // Opening a FIFO waits for a writer and would stop the whole client; only a file is sent.
    if (!info.isFile()) {
        errorLine(tr("[Engine::sendFile()] '%1' is not a regular file: nothing is sent").arg(path));
        return false;
    }
    std::unique_ptr<QFile> file(new QFile(path));
    if (!file->open(QIODevice::ReadOnly)) {
        errorLine(tr("[Engine::sendFile()] Can't open file '%1': %2").arg(path, utils::fileErrorText(*file)));
        return false;
    }
    qint64 sentBefore = 0;
    m_pPdu->sendPosition(sentBefore, m_iUploadTaken);
    m_iUploadStart = sentBefore;
    QByteArray prefix = utils::fileNameToBytes(info.fileName());
    prefix.append('=');
    const qint64 fileSize = file->size();
    const qint64 total = fileSize + prefix.size();
    // The node takes files up to the bound it shares with the client.
    if (fileSize > m_iMaxFileBytes) {
        errorLine(tr("[Engine::sendFile()] File '%1' of %2 bytes is above the limit of %3 bytes")
                      .arg(path)
                      .arg(fileSize)
                      .arg(m_iMaxFileBytes));
        return false;
    }
    if (total > qint64(INT_MAX)) {
        errorLine(tr("[Vexo Protocol::fixLenSize()] data size too large"));
        return false;
    }

    AsciiZ header;
    int sum = 0;
    if (!encodeHeaderToTq1Format(header, sum, CMD_FILE, int(total), 1))
        return false;
    if (!sendNow(header.data(), header.length()))
        return false;
    fixDataSum(sum, prefix.constData(), int(prefix.size()));
    if (!sendNow(prefix.constData(), int(prefix.size()))) {
        // The node is inside the announced frame now: only a new connection gets it out.
        errorLine(tr("[Engine::sendFile()] File '%1' was not sent whole: %2 of %3 bytes%4")
                      .arg(path)
                      .arg(0)
                      .arg(fileSize)
                      .arg(tr("; the connection is reset so that the node drops the frame")));
        resetConnection();
        return false;
    }

    // The rest goes out as the socket takes it: never more than kMaxFileBytesInSocket wait in
    // it, so the upload's memory stays small whatever the file's size.
    m_pSendFile = std::move(file);
    m_iSendProgressMs = utils::monotonicMs();
    m_sUploadName = info.fileName();
    m_sUploadPath = path;
    m_iUploadEnd = -1;
    m_pPdu->m_bUploadUnconfirmed = true;
    startProgressTimer();
    m_iSendSize = fileSize;
    m_iSendLeft = fileSize;
    m_iSendSum = sum;
    m_pPdu->m_bStreaming = true;
    connect(m_pPdu, &ProtocolDataUnit::signalSocketBytesWritten, this, &Vexoproto_native_plugin::sendFileBlocks,
            Qt::UniqueConnection);
    return sendFileBlocks();
}

bool Vexoproto_native_plugin::sendFileBlocks()
{
    if (!m_pSendFile || !m_pPdu)
        return false;
    // Called whenever the socket has handed bytes to the network: the upload moves.
    m_iSendProgressMs = utils::monotonicMs();
    const qint64 blockSize = m_iBlockSize > 0 ? m_iBlockSize : 0x20000;
    while (m_iSendLeft > 0) {
        const qint64 want = m_iSendLeft < blockSize ? m_iSendLeft : blockSize;
        if (m_pPdu->unsentBytes() + want > kMaxFileBytesInSocket)
            return true; // goes on when the socket has written some
        m_sendBlock.resize(int(want));
        const qint64 got = m_pSendFile->read(m_sendBlock.data(), want);
        if (got <= 0) {
            stopSendFile(false);
            return false;
        }
        fixDataSum(m_iSendSum, m_sendBlock.constData(), int(got));
        m_iSendSum &= 0xFF;
        // A block the socket did not take whole, or a file shorter than it was a moment ago,
        // ends the transfer without a checksum.
        const bool sent = sendNow(m_sendBlock.constData(), int(got));
        if (sent)
            m_iSendLeft -= got;
        if (!sent || got < want) {
            stopSendFile(false);
            return false;
        }
    }
    AsciiZ footer;
    encodeFooterToTq1Format(footer, m_iSendSum);
    const bool footerSent = sendNow(footer.data(), footer.length());
    if (footerSent) {
        // Handed whole: the node's notice, or a stall of what is still on its way, ends it.
        qint64 taken = 0;
        m_pPdu->sendPosition(m_iUploadEnd, taken);
        startProgressTimer();
    }
    stopSendFile(footerSent);
    return footerSent;
}

void Vexoproto_native_plugin::endUpload(bool confirmed)
{
    const QString name = m_sUploadName;
    m_sUploadName.clear();
    m_sUploadPath.clear();
    m_iUploadEnd = -1;
    if (!m_pPdu)
        return;
    m_pPdu->m_bUploadUnconfirmed = false;
    if (!name.isEmpty())
        m_pPdu->notifyUploadEnded(name, confirmed);
}

void Vexoproto_native_plugin::stopSendFile(bool whole, bool reset, bool quiet)
{
    if (!m_pSendFile)
        return;
    if (!whole && !quiet)
        errorLine(tr("[Engine::sendFile()] File '%1' was not sent whole: %2 of %3 bytes%4")
                      .arg(m_pSendFile->fileName())
                      .arg(m_iSendSize - m_iSendLeft)
                      .arg(m_iSendSize)
                      .arg(reset ? tr("; the connection is reset so that the node drops the frame")
                                 : QString()));
    m_pSendFile.reset();
    if (!whole)
        endUpload(false);
    m_sendBlock = QByteArray();
    m_iSendLeft = 0;
    m_iSendSize = 0;
    if (m_pPdu) {
        m_pPdu->m_bStreaming = false;
        disconnect(m_pPdu, &ProtocolDataUnit::signalSocketBytesWritten, this,
                   &Vexoproto_native_plugin::sendFileBlocks);
    }
    // The node would take every later frame as data of this one.
    if (!whole && reset)
        resetConnection();
}

} // namespace native
