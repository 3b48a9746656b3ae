// What the node answers: the dispatch of accepted frames and one strict parser per answer.

#include "vexoproto_native_plugin.h"

#include <cstdio>

#include "abstractlog.h"
#include "device.h"
#include "devicedb.h"
#include "nodeattr.h"
#include "param.h"
#include "share.h"
#include "utils.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace native
{

namespace
{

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

inline int hexValue(char c)
{
    return kHex.v[uchar(c)];
}

QString charText(char c)
{
    return QString(QChar(uchar(c)));
}

} // namespace

void Vexoproto_native_plugin::commandDecoding(int command, const AsciiZ& data)
{
    switch (command) {
    case CMD_DEVICE_CODE:
        ackDeviceCode(data);
        break;
    case CMD_SELECT_DEVICE:
        ackSelectDevice(data);
        break;
    case CMD_PARAM_CODE:
        ackParamCode(data);
        break;
    case CMD_READ_NUM:
        ackReadParam(data, false);
        break;
    case CMD_READ_STAT:
        ackReadParamStat(data);
        break;
    case CMD_READ_STR:
        ackReadParam(data, true);
        break;
    case CMD_WRITE_ACK:
        ackWriteParam(data);
        break;
    case CMD_ERROR:
        ackError(data);
        break;
    case CMD_KEEP_ALIVE:
        if (DeviceDb* db = deviceDb())
            db->clearServerAbsentTime();
        break;
    case CMD_FILE_NOTICE:
        ackWriteFile(data);
        break;
    default:
        errorLine(tr("commandDecoding(): Can't decode command %1").arg(command));
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// command 4: name&code;name&code

void Vexoproto_native_plugin::ackDeviceCode(const AsciiZ& data)
{
    DeviceDb* db = deviceDb();
    if (!db)
        return;
    QByteArray name;
    quint32 code = 0;
    bool inCode = false;
    auto store = [&]() {
        const QString devName = QString::fromLatin1(name);
        if (db->setDeviceCode(devName, int(code))) {
            if (debugOn(m_iGroupSys))
                debugLine(m_iGroupSys, tr("[ackDeviceCode()]: Device code = %1 was set to device '%2'")
                                           .arg(int(code))
                                           .arg(devName));
        } else {
            errorLine(tr("[ackDeviceCode()]: Device code = %1 was not set to device '%2'")
                          .arg(int(code))
                          .arg(devName));
        }
    };
    const char* p = data.data();
    const int n = data.length();
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        if (!inCode) {
            if (c == '&') {
                if (name.isEmpty()) {
                    errorLine(tr("[ackDeviceCode()]: Device name is empty string"));
                    return;
                }
                inCode = true;
                code = 0;
            } else if (c == ';') {
                errorLine(tr("[ackDeviceCode()]: unexpected literal - '%1'").arg(charText(c)));
                return;
            } else {
                name.append(c);
            }
            continue;
        }
        const int v = hexValue(c);
        if (v >= 0) {
            code = code * 16 + quint32(v);
        } else if (c == '&') {
            errorLine(tr("[ackDeviceCode()]: unexpected literal - '%1'").arg(charText(c)));
            return;
        } else if (c == ';') {
            store();
            name.clear();
            code = 0;
            inCode = false;
        } else {
            errorLine(tr("[ackDeviceCode()]: expected hex-literal, but '%1' found").arg(charText(c)));
            return;
        }
    }
    if (inCode)
        store();
    else
        errorLine(tr("[ackDeviceCode()]: unexpected end of message"));
}

// ---------------------------------------------------------------------------------------------
// command 6: name&code;name&code, names CLASS_BBTT

void Vexoproto_native_plugin::ackSelectDevice(const AsciiZ& data)
{
    DeviceDb* db = deviceDb();
    if (!db)
        return;
    db->clearSelectedDeviceList();
    AsciiZ name;
    quint32 code = 0;
    int state = 0;
    const char* p = data.data();
    const int n = data.length();
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        switch (state) {
        case 0:
            if (!isIdFirstCharSet(uchar(c))) {
                errorLine(tr("[ackSelectDevice()]: Invalid first char in device name"));
                return;
            }
            name.append(c);
            state = 1;
            break;
        case 1:
            if (c == '&') {
                state = 2;
            } else if (isIdCharSet(uchar(c))) {
                name.append(c);
            } else {
                errorLine(tr("[ackSelectDevice()]: Invalid device name"));
                return;
            }
            break;
        case 2: {
            const int v = hexValue(c);
            if (v < 0) {
                errorLine(tr("[ackSelectDevice()]: Invalid hex-digit in device code"));
                return;
            }
            code = quint32(v);
            state = 3;
            break;
        }
        default: {
            const int v = hexValue(c);
            if (v >= 0) {
                code = code * 16 + quint32(v);
            } else if (c == ';') {
                db->addSelectedDevice(name, int(code));
                name.clear();
                code = 0;
                state = 0;
            } else {
                errorLine(tr("[ackSelectDevice()]: Invalid hex-digit in device code"));
                return;
            }
            break;
        }
        }
    }
    if (state == 1 || state == 2) {
        errorLine(tr("[ackSelectDevice()]: Unexpected end of data"));
        return;
    }
    if (state == 3)
        db->addSelectedDevice(name, int(code));
    db->workUpSelectedDeviceList(Vexo::PROTOCOL_NATIVE, QString());
}

// ---------------------------------------------------------------------------------------------
// command 8: dev@name&code,name&code;dev@...

void Vexoproto_native_plugin::storeParamCode(int devCode, const QByteArray& name, int code, bool last)
{
    DeviceDb* db = deviceDb();
    const QString prmName = QString::fromLatin1(name);
    if (db && db->setParamCode(devCode, prmName, code)) {
        if (debugOn(m_iGroupSys))
            debugLine(m_iGroupSys, (last ? tr("[ackParamCode()] Param code = %1 was set to param '%2'")
                                         : tr("[ackParamCode()]: Param code '%1' was set to param '%2'"))
                                       .arg(code)
                                       .arg(prmName));
    } else {
        errorLine((last ? tr("[ackParamCode()]: Param code = %1 was not set to param '%2'")
                        : tr("[ackParamCode()]: Param code '%1' was not set to param '%2'"))
                      .arg(code)
                      .arg(prmName));
    }
}

void Vexoproto_native_plugin::ackParamCode(const AsciiZ& data)
{
    if (!deviceDb())
        return;
    int state = 0;
    quint32 devCode = 0;
    quint32 prmCode = 0;
    int digits = 0;
    QByteArray name;
    // Entries of each device in this answer: no device holds more parameters than its class bound.
    QHash<quint32, int> entries;
    auto fits = [&]() {
        if (++entries[devCode] <= transfer::kMaxDeviceParams)
            return true;
        const NodeAttr* node = deviceDb()->nodeAttr();
        errorLine(
            tr("[ackParamCode()]: Host %1 announces more than %2 parameters of device code %3: the rest "
               "are dropped")
                .arg(node ? node->url() : QString())
                .arg(transfer::kMaxDeviceParams)
                .arg(devCode));
        return false;
    };
    const char* p = data.data();
    const int n = data.length();
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '@') {
            if (state != 0) {
                errorLine(tr("[ackParamCode()]: unexpected '%1'").arg(charText(c)));
                return;
            }
            if (digits == 0) {
                errorLine(tr("[ackParamCode()]: empty device code"));
                return;
            }
            name.clear();
            state = 1;
        } else if (c == '&') {
            if (state != 1) {
                errorLine(tr("[ackParamCode()]: unexpected '%1'").arg(charText(c)));
                return;
            }
            if (name.isEmpty()) {
                errorLine(tr("[ackParamCode()]: empty param name"));
                return;
            }
            prmCode = 0;
            digits = 0;
            state = 2;
        } else if (c == ',' || c == ';') {
            if (state != 2) {
                errorLine(tr("[ackParamCode()]: unexpected '%1'").arg(charText(c)));
                return;
            }
            if (digits == 0) {
                errorLine(tr("[ackParamCode()]: empty param code"));
                return;
            }
            if (!fits())
                return;
            storeParamCode(int(devCode), name, int(prmCode), false);
            if (c == ';') {
                devCode = 0;
                digits = 0;
                state = 0;
            } else {
                name.clear();
                state = 1;
            }
        } else if (state == 1) {
            name.append(c);
        } else {
            const int v = hexValue(c);
            if (v < 0) {
                errorLine(tr("[ackParamCode()]: expected hex-literal, but '%1' found").arg(charText(c)));
                return;
            }
            if (state == 0)
                devCode = devCode * 16 + quint32(v);
            else
                prmCode = prmCode * 16 + quint32(v);
            ++digits;
        }
    }
    if (state == 2 && digits > 0) {
        if (fits())
            storeParamCode(int(devCode), name, int(prmCode), true);
    } else if (state == 2) {
        errorLine(tr("[ackParamCode()]: empty param code"));
    } else {
        errorLine(tr("[ackParamCode()]: unexpected end of message"));
    }
}

// ---------------------------------------------------------------------------------------------
// commands 10 and 12: dev@prm=value,prm=value;dev@...

void Vexoproto_native_plugin::storeValue(int devCode, int paramCode, quint32 value, const char* text,
                                         int textLen, int chars, bool isString)
{
    DeviceDb* db = deviceDb();
    if (!db)
        return;
    if (!isString) {
        if (Param* param = db->setParamValue(devCode, paramCode, value)) {
            if (debugOn(m_iGroupNum))
                debugLine(m_iGroupNum, tr("[ackReadParam()]: Param value = %1 was set to param '%2'")
                                           .arg(int(value))
                                           .arg(param->m_sName));
        } else {
            errorLine(
                tr("[ackReadParam()]: Param value = %1 was not set to param. (device code = %2; param code = "
                   "%3)")
                    .arg(int(value))
                    .arg(devCode)
                    .arg(paramCode));
        }
        return;
    }
    if (Param* param = db->setParamStringValue(devCode, paramCode, QByteArray(text, textLen))) {
        if (debugOn(m_iGroupStr))
            debugLine(m_iGroupStr,
                      tr("[ackReadParam()]: String param value was set to param '%1'. Size = %2|%3")
                          .arg(param->m_sName)
                          .arg(chars)
                          .arg(param->readBytes.size()));
    } else {
        errorLine(tr("[ackReadParam()]: String param value was not set to param. (device code = %1; param "
                     "code = %2)")
                      .arg(devCode)
                      .arg(paramCode));
    }
}

void Vexoproto_native_plugin::ackReadParam(const AsciiZ& data, bool isString)
{
    if (!deviceDb())
        return;
    int state = 0;
    quint32 devCode = 0;
    quint32 prmCode = 0;
    quint32 value = 0;
    int counter = 0;
    int textStart = 0;
    const char* p = data.data();
    const int n = data.length();
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        switch (c) {
        case '@':
            if (state != 0) {
                errorLine(tr("[ackReadParam()]: unexpected '%1'").arg(charText(c)));
                return;
            }
            if (counter == 0) {
                errorLine(tr("[ackReadParam()]: empty device code"));
                return;
            }
            prmCode = 0;
            counter = 0;
            state = 1;
            continue;
        case '=':
            if (state != 1) {
                errorLine(tr("[ackReadParam()]: unexpected '%1'").arg(charText(c)));
                return;
            }
            if (counter == 0) {
                errorLine(tr("[ackReadParam()]: empty param code"));
                return;
            }
            value = 0;
            textStart = i + 1;
            counter = 0;
            state = 2;
            continue;
        case ',':
        case ';':
            if (state != 2) {
                errorLine(tr("[ackReadParam()]: unexpected '%1'").arg(charText(c)));
                return;
            }
            if (counter == 0) {
                errorLine(tr("[ackReadParam()]: empty param value"));
                return;
            }
            storeValue(int(devCode), int(prmCode), value, p + textStart, i - textStart, counter, isString);
            if (c == ';') {
                devCode = 0;
                counter = 0;
                state = 0;
            } else {
                prmCode = 0;
                counter = 0;
                state = 1;
            }
            continue;
        default:
            break;
        }
        if (state == 2 && isString) {
            ++counter;
            continue;
        }
        const int v = hexValue(c);
        if (v < 0) {
            if (state == 0)
                errorLine(
                    tr("[ackReadParam()]: expected dev-code hex-literal, but '%1' found").arg(charText(c)));
            else if (state == 1)
                errorLine(
                    tr("[ackReadParam()]: expected prm-code hex-literal, but '%1' found").arg(charText(c)));
            else
                errorLine(
                    tr("[ackReadParam()]: expected prm-value hex-literal, but '%1' found").arg(charText(c)));
            return;
        }
        if (state == 0)
            devCode = devCode * 16 + quint32(v);
        else if (state == 1)
            prmCode = prmCode * 16 + quint32(v);
        else
            value = value * 16 + quint32(v);
        ++counter;
    }
    if (state != 2) {
        errorLine(tr("[ackReadParam()]: unexpected end of message"));
        return;
    }
    if (counter == 0) {
        errorLine(tr("[ackReadParam()]: empty param value"));
        return;
    }
    storeValue(int(devCode), int(prmCode), value, p + textStart, n - textStart, counter, isString);
}

// ---------------------------------------------------------------------------------------------
// command 11: dev@prm=last&sum&sum2&count&min&max,prm=...;dev@...

void Vexoproto_native_plugin::ackReadParamStat(const AsciiZ& data)
{
    DeviceDb* db = deviceDb();
    if (!db)
        return;
    // 0 device code, 1 parameter code, 2 last, 3 sum, 4 sum of squares, 5 count, 6 min, 7 max
    quint32 field[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int state = 0;
    int digits = 0;
    auto store = [&](bool last) {
        const quint32 count = field[5];
        const quint32 mean = count ? field[3] / count : 0;
        Param* param = db->setParamStatValue(int(field[0]), int(field[1]), field[2], field[3], field[4],
                                             int(count), field[6], field[7]);
        if (param) {
            if (debugOn(m_iGroupNum))
                debugLine(m_iGroupNum,
                          (last ? tr("[ackReadParamStat()]: Param value = %1 was set to param '%2")
                                : tr("[ackReadParamStat()]: Param value = %1 was set to param '%2'"))
                              .arg(mean)
                              .arg(param->m_sName));
        } else {
            errorLine(
                tr("[ackReadParamStat()]: Param value = %1 was not set to param. (device code = %2; param "
                   "code = %3)")
                    .arg(mean)
                    .arg(int(field[0]))
                    .arg(int(field[1])));
        }
    };
    static const char* const kEmptyField[] = {nullptr,
                                              nullptr,
                                              QT_TR_NOOP("[ackReadParamStat()]: empty param-last-value code"),
                                              QT_TR_NOOP("[ackReadParamStat()]: empty param-sum code"),
                                              QT_TR_NOOP("[ackReadParamStat()]: empty param-sum2 code"),
                                              QT_TR_NOOP("[ackReadParamStat()]: empty param-count code"),
                                              QT_TR_NOOP("[ackReadParamStat()]: empty param-min code")};
    // A separator must stand in its place and close a field of at least one digit; emptyField is
    // the message for a field without digits.
    const auto closes = [&](char c, bool inPlace, const char* emptyField) {
        if (!inPlace) {
            errorLine(tr("[ackReadParamStat()]: unexpected '%1'").arg(charText(c)));
            return false;
        }
        if (digits == 0) {
            errorLine(tr(emptyField));
            return false;
        }
        return true;
    };
    const auto enter = [&](int next) {
        field[next] = 0;
        digits = 0;
        state = next;
    };
    const char* p = data.data();
    const int n = data.length();
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '@') {
            if (!closes(c, state == 0, QT_TR_NOOP("[ackReadParamStat()]: empty device code")))
                return;
            enter(1);
        } else if (c == '=') {
            if (!closes(c, state == 1, QT_TR_NOOP("[ackReadParamStat()]: empty param code")))
                return;
            enter(2);
        } else if (c == '&') {
            const bool inPlace = state >= 2 && state <= 6;
            if (!closes(c, inPlace, inPlace ? kEmptyField[state] : nullptr))
                return;
            if (state == 5 && int(field[5]) <= 0) {
                errorLine(tr("[ackReadParamStat()]: param-count == 0 (statistics absent)"));
                return;
            }
            enter(state + 1);
        } else if (c == ',' || c == ';') {
            if (!closes(c, state == 7, QT_TR_NOOP("[ackReadParamStat()]: empty max-param value")))
                return;
            store(false);
            enter(c == ';' ? 0 : 1);
        } else {
            const int v = hexValue(c);
            if (v < 0) {
                errorLine(tr("[ackReadParamStat()]: expected hex-literal, but '%1' found").arg(charText(c)));
                return;
            }
            field[state] = field[state] * 16 + quint32(v);
            ++digits;
        }
    }
    if (state == 7 && digits > 0)
        store(true);
    else if (state == 7)
        errorLine(tr("[ackReadParamStat()]: empty max-param value"));
    else
        errorLine(tr("[ackReadParamStat()]: unexpected end of message"));
}

// ---------------------------------------------------------------------------------------------
// command 15, command 20: name@size

void Vexoproto_native_plugin::ackWriteParam(const AsciiZ& data)
{
    Q_UNUSED(data);
}

void Vexoproto_native_plugin::ackWriteFile(const AsciiZ& data)
{
    DeviceDb* db = deviceDb();
    if (!db)
        return;
    const char* p = data.data();
    const int n = data.length();
    int at = -1;
    quint64 size = 0;
    int digits = 0;
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        if (at < 0) {
            if (c == '@')
                at = i;
            continue;
        }
        if (c == '@')
            continue;
        const int v = hexValue(c);
        if (v < 0) {
            errorLine(tr("[ackWriteFile()]: expected hex-literal, but '%1' found").arg(charText(c)));
            return;
        }
        size = size * 16 + quint64(v);
        ++digits;
    }
    if (at < 0) {
        errorLine(tr("[ackWriteFile()]: unexpected end of message"));
        return;
    }
    if (digits == 0) {
        errorLine(tr("[ackWriteFile()]: empty file-size value"));
        return;
    }
    const QString name = utils::bytesToFileName(QByteArray(p, at));
    db->notifyFileTransfer(name, qint64(size));
    // The node has the file: the upload of that name is done.
    if (!m_pSendFile && !m_sUploadName.isEmpty() && name == m_sUploadName)
        endUpload(true);
}

// ---------------------------------------------------------------------------------------------
// command 19 from the node: name=bytes, written as it arrives into a temporary file beside the
// target, which replaces the target only once the frame's checksum has proved it whole

void Vexoproto_native_plugin::makeUpFileData()
{
    const char* p = m_azData.data();
    const int n = m_azData.length();
    int from = 0;
    if (m_iFileFlag == 0) {
        while (from < n && p[from] != '=')
            ++from;
        m_azFileName.append(p, from);
        if (from == n && m_azFileName.length() <= kMaxFileNameLength) {
            m_azData.clear();
            return; // the name goes on in the next block
        }
        const QString name = utils::bytesToFileName(QByteArray(m_azFileName.data(), m_azFileName.length()));
        // A file beyond what any node may send is not read through to its announced end (up to
        // 4 GiB, holding every value back): the connection is reset, and the node's next frame
        // starts on it cleanly. One within that but above this connection's bound is skipped by
        // its length.
        const qint64 fileBytes = m_iFrameLength - m_azFileName.length() - 1;
        if (m_bFileTooLarge) {
            errorLine(tr("(#%1) [makeUpFileData()] File '%2' of %3 bytes is above the limit of %4 bytes: "
                         "dropped, the former one is kept; the connection is reset")
                          .arg(m_iMsgCounter)
                          .arg(logText(name.left(kMaxFileNameLength)))
                          .arg(qMax<qint64>(0, fileBytes))
                          .arg(m_iMaxFileBytes));
            m_iFileFlag = 2;
            m_azData.clear();
            resetConnection();
            return;
        }
        if (fileBytes > m_iMaxFileBytes) {
            errorLine(tr("(#%1) [makeUpFileData()] File '%2' of %3 bytes is above the limit of %4 bytes: "
                         "skipped, the former one is kept")
                          .arg(m_iMsgCounter)
                          .arg(logText(name))
                          .arg(fileBytes)
                          .arg(m_iMaxFileBytes));
            m_iFileFlag = 2;
            m_azData.clear();
            return;
        }
        // Only a plain name inside the files folder: no folders, no "..", nothing absolute, and
        // nothing that the file functions would read differently (an embedded NUL).
        if (m_azFileName.length() > kMaxFileNameLength || !share::isPlainFileName(name) ||
            name.contains(QChar(0))) {
            errorLine(tr("(#%1) [makeUpFileData()] Refused file name '%2': not a plain file name")
                          .arg(m_iMsgCounter)
                          .arg(logText(name.left(kMaxFileNameLength))));
            m_iFileFlag = 2;
            m_azData.clear();
            return;
        }
        ++from; // the '='
        // Written beside the target under a short name of its own (a name near the file system's
        // limit leaves no room for a suffix); only a whole file takes the target's place (the
        // target itself, also when it is a link: never what it points to).
        const QString target = share::makeUpFileName(name);
        m_pReceivedFile.reset(
            new QTemporaryFile(QFileInfo(target).absolutePath() + QStringLiteral("/.part-XXXXXX")));
        if (!m_pReceivedFile->open()) {
            receivedFileFailed();
            m_azData.clear();
            return;
        }
        m_iFileFlag = 1;
    }
    if (m_iFileFlag == 1 && from < n) {
        if (m_pReceivedFile->write(p + from, n - from) != qint64(n - from))
            receivedFileFailed();
    }
    m_azData.clear();
}

void Vexoproto_native_plugin::receivedFileFailed()
{
    errorLine(tr("(#%1) [makeUpFileData()] Can't write file '%2'")
                  .arg(m_iMsgCounter)
                  .arg(logText(share::makeUpFileName(utils::bytesToFileName(QByteArray(m_azFileName.data(), m_azFileName.length()))))));
    dropReceivedFile();
    m_iFileFlag = 2;
}

bool Vexoproto_native_plugin::commitReceivedFile()
{
    if (m_iFileFlag != 1 || !m_pReceivedFile)
        return false;
    const QString name = utils::bytesToFileName(QByteArray(m_azFileName.data(), m_azFileName.length()));
    const QString target = share::makeUpFileName(name);
    // rename() puts the new file in the place of the old name in one step, whatever that was.
    const bool ok = m_pReceivedFile->flush() &&
                    std::rename(QFile::encodeName(m_pReceivedFile->fileName()).constData(),
                                QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        receivedFileFailed();
        return false;
    }
    m_pReceivedFile->setAutoRemove(false);
    m_pReceivedFile.reset();
    m_iFileFlag = 0;
    if (DeviceDb* db = deviceDb())
        db->noteReceivedFile(name, target);
    return true;
}

bool Vexoproto_native_plugin::dropReceivedFile()
{
    if (!m_pReceivedFile)
        return false;
    // The temporary file goes; the file of that name, if any, stays as it was.
    m_pReceivedFile.reset();
    return true;
}

QString Vexoproto_native_plugin::logText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// command 16: code[&arg1[&arg2]]

void Vexoproto_native_plugin::ackError(const AsciiZ& data)
{
    DeviceDb* db = deviceDb();
    if (!db)
        return;
    const QStringList parts = QString::fromLatin1(data.data(), data.length()).split(QLatin1Char('&'));
    if (parts.size() < 1 || parts.size() > 3) {
        errorLine(tr("[ackError()]: Incorrect data"));
        return;
    }
    bool ok = false;
    const int code = parts.at(0).toInt(&ok, 16);
    if (!ok) {
        errorLine(tr("[ackError()]: Error code is not integer value"));
        return;
    }
    const QString arg1 = parts.size() > 1 ? parts.at(1) : QString();
    const QString arg2 = parts.size() > 2 ? parts.at(2) : QString();

    const char* name = nullptr;
    DbEntity::NotifyMessage msg = DbEntity::DataNotReady;
    switch (code) {
    case 1: {
        const int command = arg1.toInt(&ok, 16);
        if (ok)
            errorLine(tr("[ackError()]: Unknown command '%1'").arg(command));
        else
            errorLine(tr("[ackError()]: Unknown command '0x%1'").arg(arg1));
        return;
    }
    case 2:
        db->resetDevicesByInterface(arg1);
        errorLine(tr("[ackError()]: Interface '%1' not found.").arg(arg1));
        return;
    case 3:
        db->setDeviceStateByName(arg1, DbEntity::Absent);
        errorLine(tr("[ackError()]: Device not found '%1'").arg(arg1));
        return;
    case 4:
        errorLine(tr("[ackError()]: Param not found '%1'").arg(arg1));
        return;
    case 5: {
        const int devCode = arg1.toInt(&ok, 16);
        if (!ok) {
            errorLine(tr("[ackError()]: Reset unrecognized device '0x%1'").arg(arg1));
            db->resetAllDevices();
            return;
        }
        errorLine(tr("[ackError()]: Reset device '%1'").arg(devCode));
        if (!db->resetDevice(devCode))
            db->resetAllDevices();
        return;
    }
    case 6:
        name = "CS_ERR_DATA_NOT_READY";
        msg = DbEntity::DataNotReady;
        break;
    case 7:
        name = "CS_ERR_DEVICE_TIMEOUT";
        msg = DbEntity::DeviceTimeout;
        break;
    case 8:
        name = "CS_ERR_INVALID_DEVICE_DATA";
        msg = DbEntity::InvalidData;
        break;
    case 9:
    case 10:
        return;
    case 11:
        name = "CS_ERR_INVALID_MODULE_NUMBER";
        msg = DbEntity::InvalidModuleNumber;
        break;
    case 12:
        name = "CS_ERR_HANDLER_NOT_FOUND";
        msg = DbEntity::HandlerNotFound;
        break;
    case 13:
        name = "CS_ERR_DRIVER_ERROR";
        msg = DbEntity::DriverError;
        break;
    default:
        errorLine(tr("[ackError()]: Unknown error code '%1'").arg(code));
        return;
    }

    const int devCode = arg1.toInt(&ok, 16);
    if (!ok) {
        errorLine(
            tr("[ackError()]: %1 - devCode is not integer value - '%2'").arg(QLatin1String(name), arg1));
        return;
    }
    const int prmCode = arg2.toInt(&ok, 16);
    if (!ok) {
        errorLine(
            tr("[ackError()]: %1 - prmCode is not integer value - '%2'").arg(QLatin1String(name), arg2));
        return;
    }
    db->notifyParam(devCode, prmCode, msg);
}

} // namespace native
