#include "nativesession.h"

#include "nodemodel.h"
#include "nodeoptions.h"
#include "simframe.h"
#include "simlog.h"
#include "simoutput.h"
#include "transferbounds.h"

#include <QTcpSocket>
#include <QTimer>

namespace
{
enum Command {
    DeviceCodeRequest = 3,
    DeviceCodes = 4,
    Select = 5,
    Selected = 6,
    ParamCodeRequest = 7,
    ParamCodes = 8,
    Read = 9,
    NumericValues = 10,
    StatValues = 11,
    StringValues = 12,
    NumericWrite = 13,
    StringWrite = 14,
    WriteAck = 15,
    Error = 16,
    Stop = 17,
    KeepAlive = 18,
    File = 19,
    FileNotice = 20,
};

enum ErrorCode {
    UnknownCommand = 1,
    InterfaceNotFound = 2,
    DeviceNotFound = 3,
    ParamNotFound = 4,
    ResetDevice = 5,
    InvalidDeviceData = 8,
    HandlerNotFound = 12,
};

constexpr qsizetype kFileBlock = 0x20000;
// A file frame carries "name=" before the file.
constexpr qint64 kMaxFileNameBytes = transfer::kMaxFileNameLength + 1;

// Answer groups "DEV@entry,entry;DEV@..." built in request order.
class Groups
{
public:
    void add(const QByteArray& dev, const QByteArray& entry)
    {
        if (m_devs.isEmpty() || m_devs.last() != dev) {
            m_devs.append(dev);
            m_entries.append(QList<QByteArray>());
        }
        m_entries.last().append(entry);
    }
    bool isEmpty() const { return m_devs.isEmpty(); }
    QByteArray text() const
    {
        QList<QByteArray> parts;
        for (int i = 0; i < m_devs.size(); ++i)
            parts.append(m_devs[i] + '@' + m_entries[i].join(','));
        return parts.join(';');
    }

private:
    QList<QByteArray> m_devs;
    QList<QList<QByteArray>> m_entries;
};

bool isHexText(const QByteArray& text)
{
    for (char c : text)
        if (SimFrame::hexValue(c) < 0)
            return false;
    return true;
}

QByteArray stringValue(const QByteArray& bytes)
{
    // An empty value cannot travel; a single NUL reads as the empty text.
    return bytes.isEmpty() ? QByteArray("00") : bytes.toHex().toUpper();
}

QString printable(const QByteArray& data)
{
    QString out;
    for (char c : data.left(200))
        out += (quint8(c) >= 0x20 && quint8(c) < 0x7f)
                   ? QChar::fromLatin1(c)
                   : QStringLiteral("\\x%1").arg(quint8(c), 2, 16, QLatin1Char('0'));
    if (data.size() > 200)
        out += QStringLiteral("...");
    return out;
}
} // namespace

NativeSession::NativeSession(QTcpSocket* socket, NodeModel* model, const NodeOptions& options,
                             int* answerCounter, QObject* parent)
    : QObject(parent), m_socket(socket), m_model(model), m_options(options),
      m_out(new SimOutput(socket, options, answerCounter, this)),
      m_decoder(options.maxFrame > 0 ? options.maxFrame : transfer::kMaxFrameData,
                options.maxFrame > 0 ? options.maxFrame : transfer::kMaxFileBytes + kMaxFileNameBytes,
                [](const QString& line) { SimLog::write(line); })
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &NativeSession::slotReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    if (options.keepAliveMs > 0 && !options.silent) {
        m_keepAlive = new QTimer(this);
        m_keepAlive->setInterval(options.keepAliveMs);
        connect(m_keepAlive, &QTimer::timeout, this, &NativeSession::slotKeepAlive);
        m_keepAlive->start();
    }
}

void NativeSession::slotKeepAlive()
{
    m_out->send(SimFrame::encode(KeepAlive, QByteArray()), false);
}

void NativeSession::slotReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    QVector<SimFrameDecoder::Frame> frames;
    m_decoder.feed(bytes.constData(), bytes.size(), &frames);
    for (const SimFrameDecoder::Frame& f : frames) {
        if (m_out->closing())
            return;
        SimLog::trace(QStringLiteral("<- %1 %2").arg(f.command).arg(printable(f.data)));
        dispatch(f.command, f.data);
        flushErrors();
    }
}

void NativeSession::sendFrame(int command, const QByteArray& data)
{
    SimLog::trace(QStringLiteral("-> %1 %2").arg(command).arg(printable(data)));
    m_out->send(SimFrame::encode(command, data));
}

void NativeSession::sendError(int code, const QList<QByteArray>& args)
{
    QByteArray data = SimFrame::hex(quint32(code));
    for (const QByteArray& a : args)
        data += '&' + a;
    m_pendingErrors.append(data);
}

void NativeSession::flushErrors()
{
    const QList<QByteArray> errors = std::move(m_pendingErrors);
    m_pendingErrors.clear();
    for (const QByteArray& e : errors)
        sendFrame(Error, e);
}

void NativeSession::dispatch(int command, const QByteArray& data)
{
    if (m_options.ignoredCommands.contains(command)) {
        SimLog::trace(QStringLiteral("command %1 left unanswered").arg(command));
        return;
    }
    switch (command) {
    case DeviceCodeRequest:
        deviceCodes(data);
        break;
    case Select:
        selectDevices(data);
        break;
    case ParamCodeRequest:
        paramCodes(data);
        break;
    case Read:
        readParams(data);
        break;
    case NumericWrite:
        writeParams(data, true);
        break;
    case StringWrite:
        writeParams(data, false);
        break;
    case Stop:
        SimLog::write(QStringLiteral("stop requested; closing the connection"));
        m_socket->disconnectFromHost();
        break;
    case File:
        receiveFile(data);
        break;
    default:
        SimLog::write(QStringLiteral("command %1 is not one the node takes").arg(command));
        sendError(UnknownCommand, {SimFrame::hex(quint32(command))});
        break;
    }
}

void NativeSession::deviceCodes(const QByteArray& data)
{
    QList<QByteArray> entries;
    for (const QByteArray& item : data.split(';')) {
        if (item.isEmpty())
            continue;
        const int at = item.indexOf('@');
        const QByteArray iface = at < 0 ? QByteArray() : item.left(at);
        const QByteArray name = at < 0 ? item : item.mid(at + 1);
        const NodeDevice* dev = m_model->device(QString::fromLatin1(name));
        if (!dev) {
            sendError(DeviceNotFound, {name});
            continue;
        }
        if (QString::fromLatin1(iface) != dev->interfaceName) {
            sendError(InterfaceNotFound, {iface});
            continue;
        }
        entries.append(name + '&' + SimFrame::hex(quint32(dev->code)));
    }
    if (!entries.isEmpty())
        sendFrame(DeviceCodes, entries.join(';'));
}

void NativeSession::selectDevices(const QByteArray& data)
{
    QList<const NodeDevice*> chosen;
    for (const QByteArray& item : data.split(';')) {
        if (item.isEmpty())
            continue;
        const int at = item.indexOf('@');
        const int dash = item.indexOf('-', at + 1);
        if (at < 0 || dash < 0) {
            SimLog::write(QStringLiteral("selection item '%1' is malformed").arg(printable(item)));
            continue;
        }
        const QByteArray cls = item.left(at);
        const QByteArray tagText = item.mid(at + 1, dash - at - 1);
        const QByteArray baseText = item.mid(dash + 1);
        quint32 tag = 0, base = 0;
        const bool anyTag = tagText == "*";
        const bool anyBase = baseText == "*";
        if ((!anyTag && !SimFrame::parseHex(tagText, &tag)) ||
            (!anyBase && !SimFrame::parseHex(baseText, &base))) {
            SimLog::write(QStringLiteral("selection item '%1' is malformed").arg(printable(item)));
            continue;
        }
        for (const NodeDevice& dev : m_model->devices) {
            if (dev.system || chosen.contains(&dev))
                continue;
            if (cls != "*" && QString::fromLatin1(cls) != dev.className)
                continue;
            if ((!anyTag && int(tag) != dev.tag) || (!anyBase && int(base) != dev.baseTag))
                continue;
            chosen.append(&dev);
        }
    }
    QList<QByteArray> entries;
    for (const NodeDevice* dev : chosen)
        entries.append(dev->name.toLatin1() + '&' + SimFrame::hex(quint32(dev->code)));
    sendFrame(Selected, entries.join(';'));
}

void NativeSession::paramCodes(const QByteArray& data)
{
    Groups groups;
    for (const QByteArray& group : data.split(';')) {
        if (group.isEmpty())
            continue;
        const int at = group.indexOf('@');
        const QByteArray devText = group.left(at);
        quint32 code = 0;
        NodeDevice* dev =
            at > 0 && SimFrame::parseHex(devText, &code) ? m_model->deviceByCode(int(code)) : nullptr;
        if (!dev) {
            sendError(ResetDevice, {devText});
            continue;
        }
        const QByteArray devHex = SimFrame::hex(quint32(dev->code));
        for (const QByteArray& name : group.mid(at + 1).split(',')) {
            if (name.isEmpty())
                continue;
            const NodeParam* p = dev->param(QString::fromLatin1(name));
            if (!p) {
                sendError(ParamNotFound, {name});
                continue;
            }
            groups.add(devHex, name + '&' + SimFrame::hex(quint32(p->code)));
        }
    }
    if (!groups.isEmpty())
        sendFrame(ParamCodes, groups.text());
}

void NativeSession::readParams(const QByteArray& data)
{
    Groups numeric, stat, strings;
    QList<QByteArray> filesToSend;
    for (const QByteArray& group : data.split(';')) {
        if (group.isEmpty())
            continue;
        const int at = group.indexOf('@');
        const QByteArray devText = group.left(at);
        quint32 code = 0;
        NodeDevice* dev =
            at > 0 && SimFrame::parseHex(devText, &code) ? m_model->deviceByCode(int(code)) : nullptr;
        if (!dev) {
            sendError(ResetDevice, {devText});
            continue;
        }
        const QByteArray devHex = SimFrame::hex(quint32(dev->code));
        for (const QByteArray& codeText : group.mid(at + 1).split(',')) {
            if (codeText.isEmpty())
                continue;
            quint32 pc = 0;
            NodeParam* p = SimFrame::parseHex(codeText, &pc) ? dev->paramByCode(int(pc)) : nullptr;
            if (!p) {
                sendError(HandlerNotFound, {devHex, codeText});
                continue;
            }
            const QByteArray pcHex = SimFrame::hex(quint32(p->code));
            if (p->errorCode) {
                sendError(p->errorCode, {devHex, pcHex});
                continue;
            }
            if (p->statistical) {
                const QList<QByteArray> fields = {
                    SimFrame::hex(p->value),     SimFrame::hex(p->statSum), SimFrame::hex(p->statSquareSum),
                    SimFrame::hex(p->statCount), SimFrame::hex(p->statMin), SimFrame::hex(p->statMax)};
                stat.add(devHex, pcHex + '=' + fields.join('&'));
            } else if (p->isNumeric()) {
                numeric.add(devHex, pcHex + '=' + SimFrame::hex(m_model->readWord(*dev, *p)));
            } else {
                if (p->type == Vexo::FILE && m_model->files.contains(p->bytes) &&
                    !filesToSend.contains(p->bytes))
                    filesToSend.append(p->bytes);
                strings.add(devHex, pcHex + '=' + stringValue(p->bytes));
            }
        }
    }
    if (!numeric.isEmpty())
        sendFrame(NumericValues, numeric.text());
    if (!stat.isEmpty())
        sendFrame(StatValues, stat.text());
    // A file reaches the client before the value that names it.
    for (const QByteArray& name : filesToSend)
        sendFile(QString::fromUtf8(name));
    if (!strings.isEmpty())
        sendFrame(StringValues, strings.text());
}

void NativeSession::writeParams(const QByteArray& data, bool numeric)
{
    bool stored = false;
    for (const QByteArray& group : data.split(';')) {
        if (group.isEmpty())
            continue;
        const int at = group.indexOf('@');
        const QByteArray devText = group.left(at);
        quint32 code = 0;
        NodeDevice* dev =
            at > 0 && SimFrame::parseHex(devText, &code) ? m_model->deviceByCode(int(code)) : nullptr;
        if (!dev) {
            sendError(ResetDevice, {devText});
            continue;
        }
        const QByteArray devHex = SimFrame::hex(quint32(dev->code));
        for (const QByteArray& item : group.mid(at + 1).split(',')) {
            if (item.isEmpty())
                continue;
            const int eq = item.indexOf('=');
            const QByteArray codeText = eq < 0 ? item : item.left(eq);
            const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
            quint32 pc = 0;
            NodeParam* p = SimFrame::parseHex(codeText, &pc) ? dev->paramByCode(int(pc)) : nullptr;
            if (!p) {
                sendError(HandlerNotFound, {devHex, codeText});
                continue;
            }
            const QByteArray pcHex = SimFrame::hex(quint32(p->code));
            if (p->errorCode) {
                sendError(p->errorCode, {devHex, pcHex});
                continue;
            }
            if (eq < 0 || p->isNumeric() != numeric) {
                SimLog::write(
                    QStringLiteral("write of '%1' on '%2' does not fit its type").arg(p->name, dev->name));
                sendError(InvalidDeviceData, {devHex, pcHex});
                continue;
            }
            if (numeric) {
                quint32 word = 0;
                if (!SimFrame::parseHex(value, &word)) {
                    sendError(InvalidDeviceData, {devHex, pcHex});
                    continue;
                }
                m_model->writeWord(*dev, *p, word);
            } else {
                if (value.size() % 2 != 0 || !isHexText(value)) {
                    sendError(InvalidDeviceData, {devHex, pcHex});
                    continue;
                }
                m_model->writeBytes(*dev, *p, QByteArray::fromHex(value));
            }
            SimLog::trace(QStringLiteral("'%1' of '%2' written").arg(p->name, dev->name));
            stored = true;
        }
    }
    const QList<QByteArray> notices = m_model->settle();
    if (stored)
        sendFrame(WriteAck, QByteArray());
    // The box announces the profiles it made or removed on its system device's control parameter.
    NodeDevice* system = m_model->deviceByCode(0);
    const NodeParam* root = system ? system->param(QStringLiteral("root")) : nullptr;
    for (const QByteArray& notice : notices)
        if (root && !notice.isEmpty())
            sendFrame(StringValues, SimFrame::hex(0u) + '@' + SimFrame::hex(quint32(root->code)) + '=' +
                                        stringValue(notice));
}

void NativeSession::receiveFile(const QByteArray& data)
{
    const int eq = data.indexOf('=');
    QByteArray name = eq < 0 ? QByteArray() : data.left(eq);
    const int slash = qMax(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") {
        SimLog::write(QStringLiteral("file frame without a usable name dropped"));
        return;
    }
    const QByteArray contents = data.mid(eq + 1);
    m_model->files.insert(name, contents);
    SimLog::trace(
        QStringLiteral("file '%1' received, %2 bytes").arg(QString::fromUtf8(name)).arg(contents.size()));
    sendFrame(FileNotice, name + '@' + QByteArray::number(contents.size(), 16).toUpper());
}

void NativeSession::sendFile(const QString& name)
{
    const QByteArray key = name.toUtf8();
    const QByteArray contents = m_model->files.value(key);
    const QByteArray prefix = key + '=';
    quint32 sum = 0;
    QList<QByteArray> pieces;
    pieces.append(SimFrame::header(File, prefix.size() + contents.size(), &sum) + prefix);
    sum += SimFrame::byteSum(prefix);
    for (qsizetype pos = 0; pos < contents.size(); pos += kFileBlock) {
        const QByteArray block = contents.mid(pos, kFileBlock);
        sum += SimFrame::byteSum(block);
        pieces.append(block);
    }
    pieces.append(SimFrame::footer(sum));
    SimLog::trace(QStringLiteral("-> 19 file '%1', %2 bytes").arg(name).arg(contents.size()));
    m_out->sendPieces(pieces);
}
