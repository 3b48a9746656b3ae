#include "jsonsession.h"
#include "utils.h"

#include "nodemodel.h"
#include "nodeoptions.h"
#include "simlog.h"
#include "simoutput.h"

#include <QJsonDocument>
#include <QTcpSocket>

#include <cstring>

namespace
{
const QString kType = QStringLiteral("TYPE");
const QString kNum = QStringLiteral("NUM");
const QString kPort = QStringLiteral("PORT");
const QString kChain = QStringLiteral("CHAIN_IF");

QByteArray quoted(const QByteArray& bytes)
{
    QByteArray out("\"");
    for (char c : bytes) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

QByteArray quoted(const QString& text)
{
    return quoted(text.toLatin1());
}

// A text value the node holds in its code page, as a JSON string: UTF-8 with every non-ASCII
// character escaped, as most JSON hosts write it.
QByteArray quotedText(const QByteArray& bytes)
{
    const QString text = utils::asciizToText(bytes);
    QByteArray out("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u >= 0x80) {
            out += "\\u" + QByteArray::number(uint(u), 16).rightJustified(4, '0');
        } else {
            out += char(u);
        }
    }
    return out + '"';
}

// Members in order: TYPE and NUM first, as the client walks them.
QByteArray object(const QList<QPair<QString, QByteArray>>& members)
{
    QByteArray out("{");
    for (int i = 0; i < members.size(); ++i) {
        if (i > 0)
            out += ',';
        out += quoted(members[i].first) + ':' + members[i].second;
    }
    return out + '}';
}

QByteArray valueText(const NodeModel& model, const NodeDevice& dev, const NodeParam& p)
{
    const quint32 word = model.readWord(dev, p);
    switch (p.type) {
    case Vexo::UINT:
    case Vexo::INT:
        return QByteArray::number(qint32(word));
    case Vexo::FLOAT: {
        float f = 0;
        std::memcpy(&f, &word, sizeof f);
        // Always with a decimal point and never in exponent form.
        return QByteArray::number(double(f), 'f', 6);
    }
    default: {
        if (p.type == Vexo::ASCIIZ)
            return quotedText(p.bytes);
        const int nul = p.bytes.indexOf('\0');
        return quoted(nul < 0 ? p.bytes : p.bytes.left(nul));
    }
    }
}
} // namespace

JsonSession::JsonSession(QTcpSocket* socket, NodeModel* model, const NodeOptions& options, int* answerCounter,
                         QObject* parent)
    : QObject(parent), m_socket(socket), m_model(model), m_options(options),
      m_out(new SimOutput(socket, options, answerCounter, this)),
      m_splitter(options.maxFrame > 0 ? options.maxFrame : qint64(64) * 1024 * 1024,
                 [](const QString& line) { SimLog::write(line); })
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &JsonSession::slotReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    announce();
}

void JsonSession::announce()
{
    for (const NodeDevice& dev : m_model->devices) {
        if (!dev.announced)
            continue;
        const QByteArray device = object({{kType, quoted(dev.className)},
                                          {kNum, QByteArray::number(dev.tag)},
                                          {QStringLiteral("EXIST"), "1"}});
        const QByteArray message =
            object({{QStringLiteral("CMD"), "\"SET\""}, {QStringLiteral("DEVICE"), device}});
        SimLog::trace(QStringLiteral("-> %1").arg(QString::fromLatin1(message)));
        m_out->send(message);
    }
}

void JsonSession::sendInfo(const QString& text)
{
    SimLog::write(text);
    m_out->send(object({{QStringLiteral("CMD"), "\"INFO\""}, {QStringLiteral("MSG"), quoted(text)}}));
}

void JsonSession::slotReadyRead()
{
    QList<QByteArray> messages;
    m_splitter.feed(m_socket->readAll(), &messages);
    for (const QByteArray& m : messages) {
        if (m_out->closing())
            return;
        handle(m);
    }
}

void JsonSession::handle(const QByteArray& message)
{
    SimLog::trace(QStringLiteral("<- %1").arg(QString::fromLatin1(message)));
    QJsonParseError error;
    // JSON text is UTF-8; a text value is kept in the node's code page.
    const QJsonDocument doc = QJsonDocument::fromJson(message, &error);
    if (!doc.isObject()) {
        SimLog::write(QStringLiteral("message dropped: %1").arg(error.errorString()));
        return;
    }
    const QJsonObject msg = doc.object();
    const QString cmd = msg.value(QStringLiteral("CMD")).toString();
    if (cmd != QLatin1String("ASK") && cmd != QLatin1String("SET")) {
        sendInfo(QStringLiteral("unknown command '%1'").arg(cmd));
        return;
    }
    for (auto it = msg.constBegin(); it != msg.constEnd(); ++it)
        if (it.key() != QLatin1String("CMD") && it.value().isObject())
            handleDevice(it.value().toObject(), cmd == QLatin1String("ASK"));
}

void JsonSession::handleDevice(const QJsonObject& top, bool ask)
{
    // The path of the device: board, port, chained interface.
    QList<QJsonObject> levels{top};
    if (top.value(kPort).isObject()) {
        levels.append(top.value(kPort).toObject());
        if (levels.last().value(kChain).isObject())
            levels.append(levels.last().value(kChain).toObject());
    }
    QStringList types;
    QList<int> numbers;
    for (const QJsonObject& level : levels) {
        types.append(level.value(kType).toString());
        numbers.append(level.value(kNum).toInt());
    }
    NodeDevice* dev = m_model->jsonDevice(types, numbers);
    if (!dev) {
        sendInfo(QStringLiteral("no device %1").arg(types.join(QLatin1Char('/'))));
        return;
    }

    const QJsonObject& inner = levels.last();
    QList<QPair<QString, QByteArray>> members{{kType, quoted(types.last())},
                                              {kNum, QByteArray::number(numbers.last())}};
    QStringList failed;
    for (auto it = inner.constBegin(); it != inner.constEnd(); ++it) {
        const QString& name = it.key();
        if (name == kType || name == kNum || name == kPort || name == kChain)
            continue;
        NodeParam* p = dev->param(name);
        if (!p || p->type == Vexo::BYTE_ARRAY || p->type == Vexo::FILE) {
            failed.append(name);
            continue;
        }
        if (p->errorCode) {
            sendInfo(QStringLiteral("error %1 for '%2' of '%3'").arg(p->errorCode).arg(name, dev->name));
            continue;
        }
        if (ask) {
            members.append({name, valueText(*m_model, *dev, *p)});
            continue;
        }
        const QJsonValue v = it.value();
        if (p->isNumeric()) {
            if (!v.isDouble()) {
                failed.append(name);
                continue;
            }
            quint32 word = 0;
            if (p->type == Vexo::FLOAT) {
                const float f = float(v.toDouble());
                std::memcpy(&word, &f, sizeof word);
            } else {
                // Integers travel signed; the word keeps their low 32 bits.
                word = quint32(qint64(v.toDouble()));
            }
            m_model->writeWord(*dev, *p, word);
        } else {
            if (!v.isString()) {
                failed.append(name);
                continue;
            }
            p->bytes = p->type == Vexo::ASCIIZ ? utils::textToAsciiz(v.toString()) : v.toString().toLatin1();
        }
        SimLog::trace(QStringLiteral("'%1' of '%2' written").arg(name, dev->name));
    }
    if (!failed.isEmpty())
        sendInfo(
            QStringLiteral("'%1' has no parameter %2").arg(dev->name, failed.join(QStringLiteral(", "))));
    if (!ask)
        return;

    // The answer repeats the path, innermost level last.
    QByteArray body = object(members);
    for (int i = int(levels.size()) - 2; i >= 0; --i)
        body = object({{kType, quoted(types[i])},
                       {kNum, QByteArray::number(numbers[i])},
                       {i == 0 ? kPort : kChain, body}});
    const QByteArray message = object({{QStringLiteral("CMD"), "\"ANS\""}, {QStringLiteral("DEVICE"), body}});
    SimLog::trace(QStringLiteral("-> %1").arg(QString::fromLatin1(message)));
    m_out->send(message);
}
