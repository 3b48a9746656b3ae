#include "actionbox.h"

#include "abstractlog.h"
#include "action.h"
#include "classdb.h"
#include "device.h"
#include "deviceclass.h"
#include "devicedb.h"
#include "engine.h"
#include "enginebox.h"
#include "nodeattr.h"
#include "protocol.h"
#include "regularfile.h"
#include "param.h"
#include "paramclass.h"
#include "paramcore.h"
#include "share.h"
#include "utils.h"
#include "writeitem.h"

#include <QAbstractSocket>
#include <QSaveFile>
#include <QTextCodec>
#include <QTimer>
#include <QXmlStreamWriter>

#include <charconv>

namespace
{

QTextCodec* cp1251()
{
    static QTextCodec* codec = QTextCodec::codecForName("CP1251");
    return codec;
}

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}

// Log lines quote values from files; a long value is cut.
QString quoted(const QString& value)
{
    const int kMax = 64;
    return value.size() > kMax ? value.left(kMax) + QStringLiteral("...") : value;
}

// Glob matching of the whole text: "*" any run, "?" any one character, "[...]" a set with
// ranges, negated by a leading "!" or "^". No escapes, and "/" is an ordinary character.
class Wildcard
{
public:
    explicit Wildcard(const QString& pattern) : m_p(pattern) {}

    bool matches(const QString& text) const
    {
        int t = 0;
        int p = 0;
        int starP = -1; // position after the last star
        int starT = 0;  // text position that star currently ends at
        while (t < text.size()) {
            int next = 0;
            if (p < m_p.size() && m_p.at(p) == QLatin1Char('*')) {
                starP = ++p;
                starT = t;
                continue;
            }
            if (p < m_p.size() && matchOne(p, text.at(t), next)) {
                p = next;
                ++t;
                continue;
            }
            if (starP < 0)
                return false;
            p = starP;
            t = ++starT;
        }
        while (p < m_p.size() && m_p.at(p) == QLatin1Char('*'))
            ++p;
        return p == m_p.size();
    }

private:
    // Whether the token at p matches c; next receives the position after the token.
    bool matchOne(int p, QChar c, int& next) const
    {
        const QChar pc = m_p.at(p);
        if (pc == QLatin1Char('?')) {
            next = p + 1;
            return true;
        }
        if (pc == QLatin1Char('[')) {
            int end = 0;
            bool hit = false;
            if (matchSet(p, c, end, hit)) {
                next = end;
                return hit;
            }
            // An unclosed bracket is an ordinary character.
        }
        next = p + 1;
        return pc == c;
    }

    // Parses the set at p; false when it is not closed.
    bool matchSet(int p, QChar c, int& end, bool& hit) const
    {
        int i = p + 1;
        bool negate = false;
        if (i < m_p.size() && (m_p.at(i) == QLatin1Char('!') || m_p.at(i) == QLatin1Char('^'))) {
            negate = true;
            ++i;
        }
        bool in = false;
        bool first = true;
        while (i < m_p.size()) {
            const QChar lo = m_p.at(i);
            if (lo == QLatin1Char(']') && !first) {
                end = i + 1;
                hit = in != negate;
                return true;
            }
            first = false;
            if (i + 2 < m_p.size() && m_p.at(i + 1) == QLatin1Char('-') &&
                m_p.at(i + 2) != QLatin1Char(']')) {
                const QChar hi = m_p.at(i + 2);
                if (lo <= c && c <= hi)
                    in = true;
                i += 3;
            } else {
                if (lo == c)
                    in = true;
                ++i;
            }
        }
        return false;
    }

    QString m_p;
};

// A decimal number as one 32-bit word: 0 to 4294967295, or a negative number down to -2^31 as
// its two's complement.
bool parseWord(const QString& text, quint32& word)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok || v < qlonglong(INT_MIN) || v > qlonglong(UINT_MAX))
        return false;
    word = quint32(v);
    return true;
}

bool parseFloatWord(const QString& text, quint32& word)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    if (!ok)
        return false;
    word = ParamCore::fromFloatValueTypecast(v);
    return true;
}

// The shortest text that reads back as the same float.
QString floatText(float v)
{
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), v);
    if (r.ec != std::errc())
        return QString();
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

bool isWildcard(const QString& pattern)
{
    return pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'));
}

// Whether a parameter's last read value satisfies a param_value condition.
bool valueMatches(const Param* p, const QString& pattern)
{
    switch (p->type) {
    case Vexo::UINT:
    case Vexo::INT:
        return ActionBox::checkPrmValueCond(QString::number(p->readValue), pattern);
    case Vexo::ASCIIZ: {
        const int zero = int(p->readBytes.indexOf('\0'));
        return ActionBox::checkPrmValueCond(
            ActionBox::asciizText(zero < 0 ? p->readBytes : p->readBytes.left(zero)), pattern);
    }
    case Vexo::FLOAT: {
        const float v = ParamCore::getValueAsFloat(p->readValue);
        if (isWildcard(pattern))
            return ActionBox::checkPrmValueCond(floatText(v), pattern);
        // An exact value compares as a number, so "1.50" finds 1.5.
        bool ok = false;
        const float want = pattern.toFloat(&ok);
        return ok && want == v;
    }
    default:
        return false;
    }
}

// A param_value condition's device: of the action's class and, when the condition names base
// tags, on one of those boards. Files written before conditions carried them mean every board.
bool onBoards(const Device* d, const QString& className, const QString& btags)
{
    if (d->m_sClassName != className)
        return false;
    return btags.isEmpty() || ActionBox::checkDevTagCond(d->getBaseTag(), btags);
}

bool hasRecords(const Action* a)
{
    return a && a->device && a->param;
}

bool isDeviceTag(const Action* a)
{
    return a->condition && a->condition->type == ConditionHelper::DeviceTag;
}

bool isPlain(const Action* a)
{
    return hasRecords(a) && a->condition && a->param->execute == ParamHelper::Plain;
}

enum RecordKind { NoRecord, OrdinaryRecord, AliasRecord, ReferenceRecord };

// The record a name stands for in a class: a parameter, else an alias of the first parameter
// that has one of that name, else a reference.
ParamClass* resolveRecord(const DeviceClass* cls, const QString& name, RecordKind* kind)
{
    if (ParamClass* record = cls->paramClassMap.value(name, nullptr)) {
        *kind = OrdinaryRecord;
        return record;
    }
    for (ParamClass* pc : std::as_const(cls->paramClasses)) {
        if (pc && pc->aliasMap.contains(name)) {
            *kind = AliasRecord;
            return pc->aliasMap.value(name);
        }
    }
    ParamClass* record = cls->referenceMap.value(name, nullptr);
    *kind = record ? ReferenceRecord : NoRecord;
    return record;
}

// Only a reference record names the device that creates or destroys devices; any other record
// would be written to no device at all. Says so, and true when the action is refused.
bool refusedDeviceAction(const Action* a)
{
    if (!hasRecords(a) || a->param->execute == ParamHelper::Plain || !share::classDb)
        return false;
    const DeviceClass* cls = share::classDb->deviceClassMap.value(a->device->className, nullptr);
    if (!cls)
        return false;
    RecordKind kind = NoRecord;
    resolveRecord(cls, a->param->name, &kind);
    if (kind != OrdinaryRecord && kind != AliasRecord)
        return false;
    if (share::pLog)
        share::pLog->addError(
            (a->param->execute == ParamHelper::Create
                 ? ActionBox::tr("[ActionBox] The create action for '%1' of class '%2' is refused: '%1' is "
                                 "not a reference record")
                 : ActionBox::tr("[ActionBox] The destroy action for '%1' of class '%2' is refused: '%1' is "
                                 "not a reference record"))
                .arg(a->param->name, a->device->className));
    return true;
}

QList<Action*> filtered(const QList<Action*>& actions, bool (*pick)(const Action*))
{
    QList<Action*> out;
    for (Action* a : actions)
        if (hasRecords(a) && pick(a))
            out.append(a);
    return out;
}

bool writeValue(DeviceDb* db, const QString& deviceName, const QString& paramName, Vexo::ParamType type,
                const QString& value)
{
    quint32 word = 0;
    switch (type) {
    case Vexo::UINT:
    case Vexo::INT:
    case Vexo::FLOAT: {
        const bool ok = type == Vexo::FLOAT ? parseFloatWord(value, word) : parseWord(value, word);
        if (!ok) {
            logError(
                ActionBox::tr("[ActionBox::writeParam()] Value '%1' of parameter '%2' is not a %3 number")
                    .arg(quoted(value), paramName, ParamHelper::typeName(type)));
            return false;
        }
        return db->writeQuery(deviceName, paramName, word, false);
    }
    case Vexo::ASCIIZ:
        // The text overload refuses a character CP1251 cannot carry instead of sending '?'.
        return db->writeQuery(deviceName, paramName, value, false);
    case Vexo::BYTE_ARRAY:
    case Vexo::FILE: {
        // A template or profile comes from anywhere: the file it names must be one of the files
        // folder, never a path that would ship any local file to the node.
        QString path = value;
        if (!value.isEmpty()) {
            if (!share::isPlainFileName(value)) {
                logError(ActionBox::tr("[ActionBox::writeParam()] File '%1' of parameter '%2' refused: only a "
                                       "file name in the files folder is taken")
                             .arg(quoted(value), paramName));
                return false;
            }
            path = share::makeUpFileName(value);
        }
        if (type == Vexo::BYTE_ARRAY)
            return db->writeQuery(deviceName, paramName, QByteArray(), path, false);
        return db->writeQuery(deviceName, paramName, path, false);
    }
    }
    return false;
}

// The document as CP1251 bytes; characters outside the code page go as character references.
QByteArray encodeDocument(const QString& text)
{
    QTextCodec* codec = cp1251();
    QByteArray out;
    out.reserve(text.size() + 64);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out.append(char(c.unicode()));
            continue;
        }
        if (codec && !c.isSurrogate() && codec->canEncode(c)) {
            out.append(codec->fromUnicode(QString(c)));
            continue;
        }
        uint code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(++i));
        else if (c.isSurrogate())
            code = 0xFFFD;
        out.append("&#x");
        out.append(QByteArray::number(code, 16).toUpper());
        out.append(';');
    }
    return out;
}

} // namespace

ActionBox::ActionBox(QObject* parent)
    : QObject(parent), m_iStage(StageStart), m_iDeleteCount(0), m_iAppendCount(0), m_iReadCount(0),
      m_iEngineIndex(0), m_pTimer(new QTimer(this)), m_bFinished(false), m_bChecked(false),
      m_bRefused(false)
{
    m_pTimer->setInterval(DefaultWaitInterval);
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &ActionBox::timeout);
}

ActionBox::~ActionBox() = default;

void ActionBox::setWaitInterval(int ms)
{
    m_pTimer->setInterval(ms);
}

int ActionBox::waitInterval() const
{
    return m_pTimer->interval();
}

bool ActionBox::isWaiting() const
{
    return m_pTimer->isActive();
}

// ---------------------------------------------------------------------------------------------
// conditions

QList<int> ActionBox::splitTagCond(const QString& list)
{
    struct Range {
        int from;
        int to;
    };
    QList<Range> ranges;
    qint64 total = 0;
    const QStringList items = list.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString& item : items) {
        if (!item.contains(QLatin1Char('-'))) {
            const int n = item.toInt();
            ranges.append({n, n});
            ++total;
            continue;
        }
        const QStringList parts = item.split(QLatin1Char('-'), Qt::KeepEmptyParts);
        if (parts.size() != 2)
            return QList<int>();
        const Range r = {parts.at(0).toInt(), parts.at(1).toInt()};
        // A falling range holds no number.
        if (r.to >= r.from)
            total += qint64(r.to) - r.from + 1;
        ranges.append(r);
    }
    if (total > MaxTagListSize) {
        logError(tr("[ActionBox::splitTagCond()] Tag list '%1' holds more than %2 numbers")
                     .arg(quoted(list))
                     .arg(MaxTagListSize));
        return QList<int>();
    }
    QList<int> out;
    out.reserve(int(total));
    for (const Range& r : std::as_const(ranges))
        for (qint64 n = r.from; n <= r.to; ++n)
            out.append(int(n));
    return out;
}

bool ActionBox::checkDevTagCond(int tag, const QString& list)
{
    return splitTagCond(list).contains(tag);
}

bool ActionBox::checkDevTagCond(int btag, int tag, const QString& btagList, const QString& tagList)
{
    return checkDevTagCond(btag, btagList) && checkDevTagCond(tag, tagList);
}

bool ActionBox::checkPrmValueCond(const QString& value, const QString& pattern)
{
    if (isWildcard(pattern))
        return Wildcard(pattern).matches(value);
    return value == pattern;
}

// ---------------------------------------------------------------------------------------------
// writing

QByteArray ActionBox::asciizBytes(const QString& value)
{
    return utils::textToAsciiz(value);
}

QString ActionBox::asciizText(const QByteArray& bytes)
{
    return utils::asciizToText(bytes);
}

bool ActionBox::writeParam(DeviceDb* db, const QString& deviceName, const Action* action)
{
    if (!db || !hasRecords(action))
        return false;
    return writeValue(db, deviceName, action->param->name, action->param->type, action->param->value);
}

bool ActionBox::writeParam(DeviceDb* db, const Action* action)
{
    if (!db || !hasRecords(action) || !share::classDb)
        return false;
    DeviceClass* cls = share::classDb->deviceClassMap.value(action->device->className, nullptr);
    if (!cls)
        return false;
    const QString& name = action->param->name;
    if (refusedDeviceAction(action))
        return false;
    RecordKind kind = NoRecord;
    const ParamClass* record = resolveRecord(cls, name, &kind);
    const bool reference = kind == ReferenceRecord;
    if (!record)
        return false;
    const int tag = action->condition ? action->condition->tag.toInt() : 0;
    const int btag = action->condition ? action->condition->btag.toInt() : 0;
    QString deviceName;
    DeviceDb::makeUpDeviceName(deviceName, record->targetClass, tag, btag);
    return writeValue(db, deviceName, reference ? record->targetParam : name, action->param->type,
                      action->param->value);
}

QList<Action*> ActionBox::executableActionList(QList<Action*>& actions)
{
    return filtered(actions, [](const Action* a) { return a->param->execute != ParamHelper::Plain; });
}

QList<Action*> ActionBox::cActionList(QList<Action*>& actions)
{
    return filtered(actions, [](const Action* a) { return a->param->execute == ParamHelper::Create; });
}

QList<Action*> ActionBox::dActionList(QList<Action*>& actions)
{
    return filtered(actions, [](const Action* a) { return a->param->execute == ParamHelper::Destroy; });
}

QList<Action*> ActionBox::prmValueActionList(QList<Action*>& actions)
{
    return filtered(actions, [](const Action* a) {
        return a->condition && a->condition->type == ConditionHelper::ParamValue;
    });
}

// ---------------------------------------------------------------------------------------------
// the profile file

bool ActionBox::createTemplate(const QString& file, const QList<Action*>& actions)
{
    QString body;
    QXmlStreamWriter w(&body);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(4);
    w.writeStartElement(QStringLiteral("profile"));
    for (const Action* a : actions) {
        if (!a)
            continue;
        w.writeStartElement(QStringLiteral("action"));
        if (a->device) {
            w.writeEmptyElement(QStringLiteral("device"));
            w.writeAttribute(QStringLiteral("class"), a->device->className);
        }
        if (const ConditionHelper* c = a->condition) {
            if (c->type == ConditionHelper::ParamValue) {
                w.writeEmptyElement(QStringLiteral("condition"));
                w.writeAttribute(QStringLiteral("type"), QStringLiteral("param_value"));
                w.writeAttribute(QStringLiteral("name"), c->name);
                w.writeAttribute(QStringLiteral("value"), c->value);
                // Only when it names boards: a condition without it means every board.
                if (!c->btag.isEmpty())
                    w.writeAttribute(QStringLiteral("btag"), c->btag);
            } else if (c->type == ConditionHelper::DeviceTag) {
                w.writeEmptyElement(QStringLiteral("condition"));
                w.writeAttribute(QStringLiteral("type"), QStringLiteral("device_tag"));
                w.writeAttribute(QStringLiteral("btag"), c->btag);
                w.writeAttribute(QStringLiteral("tag"), c->tag);
            }
        }
        if (const ParamHelper* p = a->param) {
            w.writeEmptyElement(QStringLiteral("param"));
            w.writeAttribute(QStringLiteral("name"), p->name);
            w.writeAttribute(QStringLiteral("type"), ParamHelper::typeName(p->type));
            w.writeAttribute(QStringLiteral("value"), p->value);
            if (p->execute == ParamHelper::Create)
                w.writeAttribute(QStringLiteral("execute"), QStringLiteral("create"));
            else if (p->execute == ParamHelper::Destroy)
                w.writeAttribute(QStringLiteral("execute"), QStringLiteral("destroy"));
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    if (w.hasError())
        logError(tr("[ActionBox::createTemplate()] Characters that XML cannot hold were left out of file %1")
                     .arg(file));
    // The writer opens with a line break of its own.
    while (body.startsWith(QLatin1Char('\n')))
        body.remove(0, 1);
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"CP1251\"?>\n<!DOCTYPE PROFILE>\n") + body;
    if (!text.endsWith(QLatin1Char('\n')))
        text.append(QLatin1Char('\n'));

    // A FIFO or a device there would be replaced by the new file.
    QString why;
    if (!SaveTarget::check(file, &why, SaveTarget::English)) {
        logError(tr("Cannot write file %1: %2.").arg(file, why));
        return false;
    }
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        logError(tr("Cannot write file %1: %2.").arg(file, utils::fileErrorText(f)));
        return false;
    }
    const QByteArray bytes = encodeDocument(text);
    if (f.write(bytes) != bytes.size()) {
        logError(tr("Cannot write file %1: %2.").arg(file, utils::fileErrorText(f)));
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        logError(tr("Cannot write file %1: %2.").arg(file, utils::fileErrorText(f)));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// templates

bool ActionBox::evaluateTemplate(QList<Action*>& actions, int engineKey, const QString& deviceName)
{
    Engine* engine = share::engineBox ? share::engineBox->getEngine(engineKey) : nullptr;
    if (!engine || !engine->isConnected() || !engine->deviceDb())
        return false;
    DeviceDb* db = engine->deviceDb();
    const Device* device = db->findDevice(deviceName);
    if (!device)
        return false;
    const QString className = device->m_sClassName;
    bool ok = true;
    for (const Action* a : std::as_const(actions)) {
        if (!hasRecords(a))
            continue;
        if (!a->condition && a->device->className != className)
            continue;
        const bool written = !refusedDeviceAction(a) && writeParam(db, deviceName, a);
        ok = ok && written;
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// profiles

void ActionBox::evaluateProfile()
{
    if (m_bFinished)
        return;
    if (!m_bChecked) {
        // A create or destroy action that names no reference record could only time out on
        // every connection: the run refuses it at once, one line per action.
        m_bChecked = true;
        for (const Action* a : std::as_const(m_actions))
            m_bRefused = refusedDeviceAction(a) || m_bRefused;
    }
    for (;;) {
        if (m_engineKeys.isEmpty()) {
            finish();
            return;
        }
        Engine* engine = share::engineBox ? share::engineBox->getEngine(m_engineKeys.first()) : nullptr;
        if (m_iStage == StageStart)
            m_pEngine = engine;
        // A connection that went away or lost its link during a wait is not touched again.
        const bool usable = engine && engine == m_pEngine && engine->isConnected() && engine->deviceDb();
        if (!usable || m_iStage == StageTimedOut || m_bRefused) {
            if (!endConnection(false))
                return;
            continue;
        }
        if (m_iStage == StageSend) {
            if (!writesSent())
                return;
            if (!endConnection(true))
                return;
            continue;
        }
        DeviceDb* db = engine->deviceDb();
        m_pDb = db;

        QList<Action*> destroys = dActionList(m_actions);
        QList<Action*> creates = cActionList(m_actions);
        QList<Action*> reads = prmValueActionList(m_actions);
        const bool destroyDue = m_iStage == StageStart && !destroys.isEmpty();
        const bool createDue =
            (m_iStage == StageStart || m_iStage == StageDestroy) && !destroyDue && !creates.isEmpty();
        const bool readDue = m_iStage != StageRead && !destroyDue && !createDue && !reads.isEmpty();

        if (destroyDue) {
            stopWait();
            // A device command that could not be queued has nothing to wait for: the step fails now.
            if (!funcDestroyDev(destroys, db)) {
                if (!endConnection(false))
                    return;
                continue;
            }
            m_iStage = StageDestroy;
            startWait();
            return;
        }
        if (createDue) {
            stopWait();
            if (!funcCreateDev(creates, db)) {
                if (!endConnection(false))
                    return;
                continue;
            }
            m_iStage = StageCreate;
            startWait();
            return;
        }
        if (readDue) {
            stopWait();
            funcReadParam(reads, db);
            m_iStage = StageRead;
            // Nothing was asked for: nothing to wait for.
            if (m_iReadCount > 0) {
                startWait();
                return;
            }
        }
        stopWait();
        dropConnections();
        m_writtenDevices.clear();
        m_iSendTarget = -1;
        m_iTakenSeen = engine->takenBytes();
        const bool ok = funcMain(m_actions, db);
        // Done only once the writes have left: a disconnect drops what is still queued.
        if (ok && !writesSent()) {
            m_iStage = StageSend;
            connect(engine, &Engine::signalQueriesSent, this, &ActionBox::queriesSent, Qt::UniqueConnection);
            connect(engine, &Engine::signalSocketDisconnected, this, &ActionBox::queriesSent,
                    Qt::UniqueConnection);
            if (QAbstractSocket* socket = engine->socket())
                connect(socket, &QIODevice::bytesWritten, this, &ActionBox::socketBytesWritten,
                        Qt::UniqueConnection);
            if (Protocol* protocol = engine->protocol()) {
                connect(protocol->pdu(), &ProtocolDataUnit::signalProgress, this, &ActionBox::protocolProgress,
                        Qt::UniqueConnection);
                connect(protocol->pdu(), &ProtocolDataUnit::signalUploadEnded, this, &ActionBox::uploadEnded,
                        Qt::UniqueConnection);
            }
            m_iOwnWritesLeft = ownWritesLeft();
            startWait();
            return;
        }
        if (!endConnection(ok))
            return;
    }
}

namespace
{
// One line for a device command that did not reach the queue; the step fails with it.
bool deviceCommandQueued(bool queued, const Action* a, const char* kind)
{
    if (!queued)
        logError(ActionBox::tr("[ActionBox] The %1 action for '%2' of class '%3' could not be written; the "
                               "profile fails there")
                     .arg(QLatin1String(kind), a->param ? a->param->name : QString(),
                          a->device ? a->device->className : QString()));
    return queued;
}
} // namespace

bool ActionBox::funcDestroyDev(QList<Action*>& actions, DeviceDb* db)
{
    m_iDeleteCount = 0;
    m_iAppendCount = 0;
    for (Action* a : std::as_const(actions)) {
        if (!isDeviceTag(a)) {
            qWarning(
                "Ограничение: действия создающие устройства не могут быть с условием по значению параметра");
            continue;
        }
        if (a->param->value == QLatin1String("clear")) {
            QList<Device*> found;
            m_iDeleteCount += db->findDevices(a->device->className, -1, -1, found);
        } else {
            m_iDeleteCount += 1;
        }
        if (!deviceCommandQueued(writeParam(db, a), a, "destroy"))
            return false;
    }
    // After the device has left the database: the steps that follow must not see it.
    connect(db, &DeviceDb::signalDeviceDelete, this, &ActionBox::deviceDelete, Qt::UniqueConnection);
    return true;
}

bool ActionBox::funcCreateDev(QList<Action*>& actions, DeviceDb* db)
{
    m_iDeleteCount = 0;
    m_iAppendCount = 0;
    for (Action* a : std::as_const(actions)) {
        if (!isDeviceTag(a)) {
            qWarning(
                "Ограничение: действия создающие устройства не могут быть с условием по значению параметра");
            continue;
        }
        m_iAppendCount += 1;
        if (!deviceCommandQueued(writeParam(db, a), a, "create"))
            return false;
    }
    if (m_iAppendCount > 0)
        connect(db, &DeviceDb::signalDeviceAppended, this, &ActionBox::deviceAppend, Qt::UniqueConnection);
    return true;
}

void ActionBox::funcReadParam(QList<Action*>& actions, DeviceDb* db)
{
    m_iReadCount = 0;
    m_pendingReads.clear();
    for (Action* a : std::as_const(actions)) {
        const QString& paramName = a->condition->name;
        const QList<Device*> devices = db->deviceList();
        for (Device* d : devices) {
            if (!onBoards(d, a->device->className, a->condition->btag))
                continue;
            // Only a query that was taken can be answered.
            if (!db->readQuery(d->m_sName, paramName, 1, false))
                continue;
            Param* p = db->getParam(d->m_sName, paramName);
            if (!p)
                continue;
            QSet<const ParamCore*>& asked = m_pendingReads[d];
            const ParamCore* core = p;
            if (asked.contains(core))
                continue;
            asked.insert(core);
            ++m_iReadCount;
            if (!m_readDevices.contains(d)) {
                m_readDevices.append(d);
                connect(d, &Device::signalParamHasRead, this, &ActionBox::paramHasRead, Qt::UniqueConnection);
                connect(d, &QObject::destroyed, this, &ActionBox::readDeviceDestroyed, Qt::UniqueConnection);
            }
        }
    }
}

bool ActionBox::funcMain(QList<Action*>& actions, DeviceDb* db)
{
    bool ok = true;
    for (const Action* a : std::as_const(actions)) {
        if (!isPlain(a))
            continue;
        const ConditionHelper* c = a->condition;
        const QString& className = a->device->className;
        if (c->type == ConditionHelper::DeviceTag) {
            const QList<int> btags = splitTagCond(c->btag);
            const QList<int> tags = splitTagCond(c->tag);
            for (int b : btags) {
                for (int t : tags) {
                    QString name;
                    DeviceDb::makeUpDeviceName(name, className, t, b);
                    const bool written = writeParam(db, name, a);
                    ok = ok && written;
                    if (written && !m_writtenDevices.contains(name))
                        m_writtenDevices.append(name);
                }
            }
        } else if (c->type == ConditionHelper::ParamValue) {
            // By name: a receiver of the write signals may remove devices meanwhile.
            QStringList names;
            for (const Device* d : db->deviceList())
                if (onBoards(d, className, c->btag))
                    names.append(d->m_sName);
            bool matched = false;
            for (const QString& name : std::as_const(names)) {
                const Param* p = db->getParam(name, c->name);
                if (!p || !valueMatches(p, c->value))
                    continue;
                matched = true;
                const bool written = writeParam(db, name, a);
                ok = ok && written;
                if (written && !m_writtenDevices.contains(name))
                    m_writtenDevices.append(name);
            }
            // Said, not guessed: the value goes to no other device.
            if (!matched && share::pLog) {
                if (c->btag.isEmpty())
                    share::pLog->addWarning(
                        tr("[ActionBox] No device of class '%1' has %2 = '%3': '%4' is not written")
                            .arg(className, c->name, quoted(c->value), a->param->name));
                else
                    share::pLog->addWarning(
                        tr("[ActionBox] No device of class '%1' with base tag %2 has %3 = '%4': '%5' is not "
                           "written")
                            .arg(className, quoted(c->btag), c->name, quoted(c->value), a->param->name));
            }
        } else {
            qWarning("incorrect condition type");
        }
    }
    return ok;
}

bool ActionBox::writesSent()
{
    if (!m_pEngine || !m_pDb || !m_pEngine->isConnected())
        return false;
    for (const QString& name : m_writtenDevices) {
        const Device* d = m_pDb->findDevice(name);
        // Removed meanwhile: its writes went with it.
        if (!d || (d->m_pWriteItems && !d->m_pWriteItems->isEmpty()))
            return false;
    }
    // A file is written once the node has confirmed it.
    Protocol* protocol = m_pEngine->protocol();
    if (protocol && (protocol->pdu()->m_bStreaming || protocol->pdu()->m_bUploadUnconfirmed))
        return false;
    if (!m_pEngine->resultList().isEmpty())
        return false;
    // In the socket is not yet at the node: its side must have taken every byte up to there.
    if (m_iSendTarget < 0)
        m_iSendTarget = m_pEngine->sentBytes();
    return m_pEngine->takenBytes() >= m_iSendTarget;
}

namespace
{
// A code request made for the parameter that has not yet left for the node.
bool codeRequestNotLeft(const Param* p)
{
    return p->m_iState == DbEntity::CodeRequested && p->m_iTimeStamp == ProtocolDataUnit::kRequestNotLeft;
}
} // namespace

QList<const QList<WriteItem*>*> ActionBox::ownWriteQueues() const
{
    QList<const QList<WriteItem*>*> queues;
    if (!m_pDb)
        return queues;
    for (const QString& name : m_writtenDevices) {
        const Device* d = m_pDb->findDevice(name);
        if (d && d->m_pWriteItems)
            queues.append(d->m_pWriteItems);
    }
    return queues;
}

int ActionBox::ownWritesLeft() const
{
    int left = 0;
    for (const QList<WriteItem*>* queue : ownWriteQueues()) {
        for (const WriteItem* w : *queue) {
            if (!w)
                continue;
            ++left;
            const Param* p = w->m_pParam;
            if (!p || p->m_iState == DbEntity::Coded)
                continue;
            // Its code still to come; one more while the request is not on the node's side.
            ++left;
            if (p->m_iState != DbEntity::CodeRequested || codeRequestNotLeft(p))
                ++left;
        }
    }
    return left;
}

bool ActionBox::ownCodeRequestsAt(bool left) const
{
    for (const QList<WriteItem*>* queue : ownWriteQueues()) {
        for (const WriteItem* w : *queue) {
            const Param* p = w ? w->m_pParam : nullptr;
            if (p && p->m_iState == DbEntity::CodeRequested && codeRequestNotLeft(p) != left)
                return true;
        }
    }
    return false;
}

bool ActionBox::ownWritesWaitForSocket() const
{
    for (const QList<WriteItem*>* queue : ownWriteQueues()) {
        // A device's writes leave in order: one behind a write that waits for its code waits
        // for the node too.
        for (const WriteItem* w : *queue) {
            if (!w || !w->m_pParam)
                continue;
            if (w->m_pParam->m_iState != DbEntity::Coded)
                break;
            return true;
        }
    }
    return false;
}

void ActionBox::startWait()
{
    m_bStepProgress = false;
    m_pTimer->start();
}

void ActionBox::stopWait()
{
    m_pTimer->stop();
}

void ActionBox::dropConnections()
{
    if (m_pDb)
        disconnect(m_pDb.data(), nullptr, this, nullptr);
    if (m_pEngine) {
        disconnect(m_pEngine.data(), &Engine::signalQueriesSent, this, &ActionBox::queriesSent);
        disconnect(m_pEngine.data(), &Engine::signalSocketDisconnected, this, &ActionBox::queriesSent);
        if (Protocol* protocol = m_pEngine->protocol())
            disconnect(protocol->pdu(), nullptr, this, nullptr);
        if (QAbstractSocket* socket = m_pEngine->socket())
            disconnect(socket, nullptr, this, nullptr);
    }
    for (const QPointer<QObject>& d : std::as_const(m_readDevices))
        if (d)
            disconnect(d.data(), nullptr, this, nullptr);
    m_readDevices.clear();
    m_pendingReads.clear();
    m_iDeleteCount = 0;
    m_iAppendCount = 0;
    m_iReadCount = 0;
}

bool ActionBox::endConnection(bool ok)
{
    stopWait();
    dropConnections();
    m_pDb = nullptr;
    m_pEngine = nullptr;
    m_iStage = StageStart;
    m_engineKeys.removeFirst();
    QPointer<ActionBox> self(this);
    emit signalCheckProfile(m_iEngineIndex, ok);
    if (!self)
        return false;
    ++m_iEngineIndex;
    return true;
}

void ActionBox::finish()
{
    stopWait();
    dropConnections();
    m_iStage = StageStart;
    m_bFinished = true;
    qDeleteAll(m_actions);
    m_actions.clear();
    QPointer<ActionBox> self(this);
    emit signalEvaluateProfileFinish();
    if (self)
        deleteLater();
}

// ---------------------------------------------------------------------------------------------
// slots

void ActionBox::deviceDelete(QString sDevName)
{
    if (m_iStage != StageDestroy || m_iDeleteCount <= 0)
        return;
    m_bStepProgress = true;
    if (--m_iDeleteCount != 0)
        return;
    if (m_pDb)
        disconnect(m_pDb.data(), &DeviceDb::signalDeviceDelete, this, &ActionBox::deviceDelete);
    evaluateProfile();
}

void ActionBox::deviceAppend(QString sClassName, int iTag, int iBaseTag)
{
    if (m_iStage != StageCreate || m_iAppendCount <= 0)
        return;
    m_bStepProgress = true;
    if (--m_iAppendCount != 0)
        return;
    if (m_pDb)
        disconnect(m_pDb.data(), &DeviceDb::signalDeviceAppended, this, &ActionBox::deviceAppend);
    evaluateProfile();
}

void ActionBox::paramHasRead(int iParamIndex, int iDeviceIndex, int iEngineIndex, const ParamCore* pcore)
{
    if (m_iStage != StageRead || m_iReadCount <= 0)
        return;
    auto it = m_pendingReads.find(sender());
    if (it == m_pendingReads.end() || !it.value().remove(pcore))
        return;
    if (it.value().isEmpty())
        m_pendingReads.erase(it);
    m_bStepProgress = true;
    if (--m_iReadCount != 0)
        return;
    dropConnections();
    evaluateProfile();
}

void ActionBox::readDeviceDestroyed(QObject* device)
{
    // Its answers can no longer come; the step ends at its time-out.
    m_pendingReads.remove(device);
}

void ActionBox::queriesSent()
{
    if (m_iStage != StageSend)
        return;
    // Sent, or the connection is gone with what it still held: either way the wait is over.
    if (m_pEngine && m_pEngine->isConnected() && !writesSent()) {
        // A scheduler pass is no progress by itself: only items of these writes that left, or
        // codes the node gave for them.
        const int left = ownWritesLeft();
        if (left < m_iOwnWritesLeft)
            m_bStepProgress = true;
        m_iOwnWritesLeft = left;
        // The tail of these writes reaches the node's side, or the bytes ahead of their code
        // request do (the stream is in order: they are its way).
        const qint64 taken = m_pEngine->takenBytes();
        if (taken > m_iTakenSeen && (m_iSendTarget >= 0 || ownCodeRequestsAt(false)))
            m_bStepProgress = true;
        m_iTakenSeen = taken;
        return;
    }
    stopWait();
    if (!m_pEngine || !m_pEngine->isConnected())
        m_iStage = StageTimedOut;
    evaluateProfile();
}

void ActionBox::socketBytesWritten()
{
    if (m_iStage != StageSend)
        return;
    // Bytes leave the socket: they clear the way for items that wait only for the socket (behind
    // a streaming file, or while the engine holds queries back for a full socket). Items that
    // wait for their codes, and those behind them, wait for the node: other queries leaving do
    // not bring those. The tail of these writes counts once the node's side takes it (see
    // queriesSent), and an upload has its own bound.
    if (ownWritesWaitForSocket())
        m_bStepProgress = true;
    queriesSent();
}

void ActionBox::protocolProgress(int kind)
{
    if (m_iStage != StageSend || !m_pEngine || !m_pEngine->protocol())
        return;
    // Answers come in order: code answers arriving while a request of these writes is with
    // the node bring its answer nearer.
    if (kind == ProtocolDataUnit::CodeProgress && ownCodeRequestsAt(true))
        m_bStepProgress = true;
}

void ActionBox::uploadEnded(QString fileName, bool confirmed)
{
    Q_UNUSED(fileName);
    if (m_iStage != StageSend)
        return;
    if (confirmed) {
        m_bStepProgress = true;
        queriesSent();
        return;
    }
    // Said by the protocol; the profile fails there.
    stopWait();
    m_iStage = StageTimedOut;
    evaluateProfile();
}

void ActionBox::timeout()
{
    if (m_iStage != StageCreate && m_iStage != StageDestroy && m_iStage != StageRead && m_iStage != StageSend)
        return;
    if (m_iStage == StageSend)
        queriesSent(); // what the node gave since the last pass
    if (m_iStage != StageCreate && m_iStage != StageDestroy && m_iStage != StageRead && m_iStage != StageSend)
        return;
    // An upload under way has its own bound, which ends it with its own line and fails the
    // step; the step's window does not cut it as well.
    Protocol* protocol = m_pEngine ? m_pEngine->protocol() : nullptr;
    const bool uploading =
        protocol && (protocol->pdu()->m_bStreaming || protocol->pdu()->m_bUploadUnconfirmed);
    // A slow but steady node is not cut: the stage waits another window as long as its own
    // answers come or its own bytes leave in each.
    if ((m_bStepProgress || (m_iStage == StageSend && uploading)) && m_pEngine && m_pEngine->isConnected()) {
        m_bStepProgress = false;
        return;
    }
    if (share::pLog && m_pEngine && m_pEngine->nodeAttr())
        share::pLog->addWarning(tr("[ActionBox::timeout()] Host '%1' gave no answer and took no data of the "
                                   "profile for %2 ms: the profile failed there")
                                    .arg(m_pEngine->nodeAttr()->url())
                                    .arg(m_pTimer->interval()));
    stopWait();
    m_iStage = StageTimedOut;
    evaluateProfile();
}
