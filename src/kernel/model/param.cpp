#include "param.h"

#include "abstractlog.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "runawayscripts.h"
#include "scriptcache.h"
#include "share.h"
#include "utils.h"
#include "virtualdeps.h"
#include "writeitem.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QMetaMethod>

namespace
{

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}

inline QString trLog(const char* text)
{
    return QCoreApplication::translate("AbstractLog", text);
}

} // namespace

VEXO_POOLED_DEFINE(Param)

Param::Param(QObject* parent)
    : DbEntity(parent), m_iInDeviceIndex(-1), m_bSchedulerBlock(false), m_bWriteWordNewer(false),
      m_bReadWatched(false), m_bConsistent(true), m_pBaseParam(nullptr), m_iArgCount(0), m_iBit(-1),
      m_iOutstandingReads(0), m_bVirtual(false), m_bPlaceholder(true), m_bReadAsked(false)
{
    autoReadTime = utils::currentTime();
    access = 0;
}

Param::~Param() = default;

Device* Param::getDevice() const
{
    return qobject_cast<Device*>(parentEntity());
}

quint32 Param::bitOf(quint32 word) const
{
    return (word >> m_iBit) & 1u;
}

void Param::setReadValue(quint32 value)
{
    const quint32 word = value;
    readValid = true;
    readValue = word;
    statCount = 0;
    m_bWriteWordNewer = false;
    for (Param* child : qAsConst(m_vBitChildren))
        child->setDepParamReadValue(word);
}

void Param::setDepParamReadValue(quint32 baseWord)
{
    // A bit outside the word names nothing (and shifting by it is undefined): ignored like -1.
    if (!isWordBit(m_iBit))
        return;
    readValid = true;
    readValue = bitOf(baseWord);
}

void Param::setReadStatValue(quint32 value, quint32 sum, quint32 sumOfSquares, int count, quint32 min,
                             quint32 max)
{
    if (count < 1) {
        logError(trLog("[setReadStatValue()] param_count must be greater than 0 param %1").arg(m_sName));
        return;
    }
    statMin = min;
    statMax = max;
    statCount = count;
    statSum = sum;
    statSquareSum = sumOfSquares;
    readValue = value;
    readValid = true;
    m_bWriteWordNewer = false;
    for (Param* child : qAsConst(m_vBitChildren))
        child->setDepParamReadValue(readValue);
}

bool Param::setReadStringValue(const QByteArray& hexText)
{
    QByteArray bytes;
    if (!utils::byteArrayHexDecoding(hexText, bytes, 0)) {
        logError(trLog("[setReadStringValue()] invalid input data - string decoding error"));
        return false;
    }
    readBytes = bytes;
    readValid = true;
    return true;
}

bool Param::setWriteValue(quint32 value)
{
    const quint32 word = value;
    if (m_pBaseParam == nullptr) {
        writePending = true;
        writeValue = word;
        m_bWriteWordNewer = true;
        for (Param* child : qAsConst(m_vBitChildren))
            child->setWriteValue(word);
    } else if (isWordBit(m_iBit)) {
        writePending = true;
        writeValue = bitOf(word);
    }
    return true;
}

bool Param::setWriteValue(const QByteArray& bytes, const QString& text)
{
    writePending = true;
    writeBytes = bytes;
    writeText = text;
    return true;
}

bool Param::setWriteValue(const QString& text)
{
    writePending = true;
    writeBytes = type == Vexo::ASCIIZ ? utils::textToAsciiz(text)
               : type == Vexo::FILE ? utils::fileNameToBytes(text)
                                    : text.toLatin1();
    return true;
}

Param* Param::correctForBaseParam()
{
    return m_pBaseParam ? m_pBaseParam : this;
}

quint32 Param::currentWordForMerge() const
{
    // A write already queued for this word and not yet taken by the protocol is the newest
    // intent: merging into it keeps two bit writes before one tick.
    if (Device* dev = getDevice()) {
        if (const QList<WriteItem*>* items = dev->m_pWriteItems) {
            for (int i = int(items->size()) - 1; i >= 0; --i) {
                const WriteItem* w = items->at(i);
                if (w && w->m_pParam == this)
                    return quint32(w->m_ulValue);
            }
        }
    }
    // Otherwise whichever is newer: the word last stored for writing or the word last read.
    if (!m_bWriteWordNewer && readValid)
        return readValue;
    return writeValue;
}

Param* Param::correctWriteValueForBaseParam(quint32& value)
{
    if (m_pBaseParam == nullptr || !isWordBit(m_iBit))
        return this;
    const quint32 mask = 1u << m_iBit;
    quint32 word = m_pBaseParam->currentWordForMerge() & ~mask;
    if (value != 0)
        word |= mask;
    value = word;
    return m_pBaseParam;
}

void Param::sendHasReadSignal()
{
    // Few parameters have their own listener: without one the emission would only cost a visit
    // to the object's private data, once per arriving value.
    if (m_bReadWatched)
        emit signalHasRead(m_iInDeviceIndex, this);
}

void Param::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&Param::signalHasRead))
        m_bReadWatched = true;
    DbEntity::connectNotify(signal);
}

void Param::sendAboutToWriteSignal()
{
    emit signalAboutToWrite(m_iInDeviceIndex, this);
}

void Param::sortTickets()
{
    m_vTickets.sort();
}

void Param::ticketsChanged()
{
    if (Device* dev = getDevice())
        dev->paramTicketsChanged(this);
}

void Param::createTicket(int id, int periodSec)
{
    m_vTickets.append(new Ticket(m_sName, id, periodSec, this));
    sortTickets();
    if (m_vTickets.size() == 1)
        ticketsChanged();
}

bool Param::hasTicket(int id) const
{
    for (int i = 0; i < m_vTickets.size(); ++i)
        if (m_vTickets.get(i)->m_iId == id)
            return true;
    return false;
}

bool Param::deleteTicket(int id)
{
    for (int i = 0; i < m_vTickets.size(); ++i) {
        Ticket* t = m_vTickets.get(i);
        if (t->m_iId == id) {
            m_vTickets.removeAt(i);
            delete t;
            if (m_vTickets.size() == 0)
                ticketsChanged();
            return true;
        }
    }
    return false;
}

void Param::editTicket(int id, int periodSec)
{
    if (periodSec == 0) {
        deleteTicket(id);
        return;
    }
    for (int i = 0; i < m_vTickets.size(); ++i) {
        Ticket* t = m_vTickets.get(i);
        if (t->m_iId == id) {
            t->m_iPeriod = periodSec;
            sortTickets();
            return;
        }
    }
    createTicket(id, periodSec);
}

bool Param::checkVirtualDeps(int argIndex)
{
    return m_checkArray.add(argIndex);
}

QString Param::makeScriptText() const
{
    QString list;
    bool first = true;
    for (auto it = m_mapArgs.constBegin(); it != m_mapArgs.constEnd(); ++it) {
        if (first) {
            list = it.key();
            first = false;
        } else {
            list = QStringLiteral("%1, %2").arg(list, it.key());
        }
    }
    return QStringLiteral("function vparam(%1) { %2 }").arg(list, m_sScript);
}

const ParamClass* Param::classRecord() const
{
    const Device* device = getDevice();
    const DeviceClass* cls = device && share::classDb
                                 ? share::classDb->deviceClassMap.value(device->m_sClassName, nullptr)
                                 : nullptr;
    if (!cls)
        return nullptr;
    // Array elements are filed under "<name>[]".
    return cls->paramClassMap.value(m_iArraySize == 1 ? m_sClassName : m_sClassName + QStringLiteral("[]"),
                                    nullptr);
}

bool Param::scriptEval()
{
    ScriptCache* cache = ScriptCache::of(share::scriptEngine);
    if (cache == nullptr) {
        logError(tr("Script for param '%1' error: '%2' for '%3'")
                     .arg(m_sName, QStringLiteral("no script engine"), makeScriptText()));
        return false;
    }
    // A script set aside fails at once, without a line: its value stays as a failed evaluation
    // leaves it. Nothing is looked up while no script has been stopped.
    RunawayScripts* runaways = cache->runaways();
    const ParamClass* record = nullptr;
    if (!runaways->isEmpty()) {
        record = classRecord();
        if (record && runaways->isSetAside(record, RunawayScripts::VirtualScript))
            return false;
    }
    const QString text = makeScriptText();

    // A script that runs past the cache's limit is stopped; the evaluation then fails. Stopped
    // often enough, on any device of its class on any host, it is set aside.
    auto stopped = [&] {
        const Device* device = getDevice();
        const QString className = device ? device->m_sClassName : QString();
        logError(tr("Script for param '%1' of class '%2' was stopped after %3 ms: '%4'")
                     .arg(m_sName, className)
                     .arg(cache->timeLimit())
                     .arg(text));
        if (!record)
            record = classRecord();
        if (runaways->countStop(record, RunawayScripts::VirtualScript, this))
            logError(tr("Script for param '%1' of class '%2' was stopped %3 times in a row and is set aside "
                        "until the classes are loaded again; its value is not computed any more: '%4'")
                         .arg(m_sName, className)
                         .arg(RunawayScripts::stopsToSetAside)
                         .arg(text));
        return false;
    };
    QJSValue function;
    QJSValue error;
    if (!cache->define(text, QStringLiteral("vparam"), &function, &error)) {
        if (cache->lastInterrupted())
            return stopped();
        logError(tr("Script for param '%1' error: '%2' for '%3'").arg(m_sName, error.toString(), text));
        return false;
    }

    QJSValueList args;
    args.reserve(int(m_listArgs.size()));
    for (Param* arg : qAsConst(m_listArgs)) {
        if (arg == nullptr) {
            // A name that did not resolve keeps its place, so the others keep theirs.
            args << QJSValue(QJSValue::UndefinedValue);
        } else if (arg->type == Vexo::ASCIIZ) {
            args << QJSValue(utils::asciizToText(arg->readBytes));
        } else {
            arg->valueCell.uValue = arg->readValue;
            args << QJSValue(int(arg->valueCell.iValue));
        }
    }

    bool threw = false;
    const QJSValue result = cache->call(function, args, &threw);
    if (cache->lastInterrupted())
        return stopped();
    // Ended by itself: an earlier stop on this parameter no longer counts towards setting it aside.
    if (record)
        runaways->noteEnded(record, RunawayScripts::VirtualScript, this);
    if (threw) {
        logError(tr("Script for param '%1' error: '%2' for '%3'").arg(m_sName, result.toString(), text));
        return false;
    }

    const QString s = result.toString();
    if (s.isEmpty()) {
        logError(tr("Script for param '%1' returns NULL value string: %2").arg(m_sName, text));
        return false;
    }
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    if (ok) {
        readValid = true;
        readValue = quint32(v);
        return true;
    }
    if (s == QLatin1String("false")) {
        readValid = false;
        readValue = 0;
        return true;
    }
    if (s == QLatin1String("true")) {
        readValid = true;
        readValue = 1;
        return true;
    }
    logError(tr("Script for param '%1' returns not integer value string (%2): '%3'").arg(m_sName, s, text));
    return false;
}
