#include "vexoproto_wembjson_plugin.h"
#include "utils.h"

#include "abstractlog.h"
#include "array.h"
#include "device.h"
#include "devicedb.h"
#include "element.h"
#include "exception.h"
#include "json.h"
#include "jsonwriter.h"
#include "object.h"
#include "param.h"
#include "share.h"
#include "value.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <exception>
#include <sstream>

#include <QStringDecoder>

namespace wembjson
{

namespace
{
const char kLogGroup[] = "Protocol WMEB-JSON";
const QString kInterface = QStringLiteral("wembjson");
const QString kBoardClass = QStringLiteral("2SHDSL_2E1");
const QString kFramerClass = QStringLiteral("PCM30");
const QString kLineClass = QStringLiteral("SHDSL");
const QString kChainClass = QStringLiteral("SOC_IF");

// Device codes of a board's own devices: the board's number in the high byte, then framers,
// lines and interfaces one after the other, so that they share no code with each other, with
// another board's devices or with the devices announced at the top level.
int framerCode(int board, int framer)
{
    return board * 256 + framer;
}
int lineCode(int board, int line)
{
    return board * 256 + Vexoproto_wembjson_plugin::kBoardLines + line;
}
int chainCode(int board, int line, int iface)
{
    return board * 256 + 0x10 + line * Vexoproto_wembjson_plugin::kChainInterfaces + iface;
}

// The name of a member: its first value as a byte string; empty for anything else.
const std::string& memberName(const pElement& e)
{
    static const std::string none;
    if (!e || !e->first || e->first->type() != Value::STRING)
        return none;
    return e->first->string_ref();
}

bool isNamed(const pElement& e, const char* name)
{
    return memberName(e) == name;
}

bool holdsObject(const pElement& e)
{
    return e && e->isPair() && e->second && e->second->type() == Value::OBJECT && e->second->get_object();
}

QString latin1(const std::string& s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

std::string bytes(const QString& s)
{
    const QByteArray b = s.toLatin1();
    return std::string(b.constData(), size_t(b.size()));
}

// A JSON string's text (UTF-8, its \u escapes already decoded) as the node's code page; a
// character the code page lacks becomes "?". Bytes that are no UTF-8 (an older host sending
// its code page as it is) stay as they came.
QByteArray jsonTextToAsciiz(const std::string& s)
{
    const QByteArray raw(s.data(), qsizetype(s.size()));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(raw);
    if (decoder.hasError())
        return raw;
    return utils::textToAsciiz(text);
}

// A JSON string's text for a person (a host's report): UTF-8, or the node's code page where the
// bytes are no UTF-8.
QString jsonText(const std::string& s)
{
    const QByteArray raw(s.data(), qsizetype(s.size()));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(raw);
    return decoder.hasError() ? utils::asciizToText(raw) : text;
}

// A text value of the node's code page as the UTF-8 of a JSON string.
std::string asciizToJsonText(const QByteArray& bytes)
{
    const QByteArray utf8 = utils::asciizToText(bytes).toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

// Every non-ASCII character of a compact JSON text written as a \u escape (pairs beyond the
// BMP), so that a strict host takes it whatever it makes of raw bytes. Only strings hold bytes
// above 0x7F; bytes that are no UTF-8 stay as they are.
std::string escapeNonAscii(const std::string& json)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(json.size());
    auto unit = [&](char16_t u) {
        out += "\\u";
        out += hex[(u >> 12) & 0xF];
        out += hex[(u >> 8) & 0xF];
        out += hex[(u >> 4) & 0xF];
        out += hex[u & 0xF];
    };
    for (size_t i = 0; i < json.size();) {
        const unsigned char c = static_cast<unsigned char>(json[i]);
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        const QString ch = len > 1 && i + len <= json.size()
                               ? QString::fromUtf8(json.data() + i, qsizetype(len))
                               : QString();
        const bool valid = !ch.isEmpty() && !ch.contains(QChar::ReplacementCharacter) &&
                           QString(ch).toUtf8() == QByteArray(json.data() + i, qsizetype(len));
        if (!valid) {
            out += char(c);
            ++i;
            continue;
        }
        for (const QChar q : ch)
            unit(q.unicode());
        i += len;
    }
    return out;
}

// A real as the float a FLOAT word holds; beyond the float range it becomes an infinity, as the
// conversion itself would be undefined there.
float toFloat(double d)
{
    if (d > double(FLT_MAX))
        return HUGE_VALF;
    if (d < -double(FLT_MAX))
        return -HUGE_VALF;
    return float(d);
}

pElement pair(const char* name, pValue value)
{
    return pElement::create(pValue::create(name), std::move(value));
}

pElement pair(const QString& name, pValue value)
{
    return pElement::create(pValue::create(bytes(name)), std::move(value));
}
} // namespace

// State of the walk of one device object.
struct Vexoproto_wembjson_plugin::Walk {
    pObject object;
    pObject parent;
    bool nested = false;
    QString className;
    int tag = 0;
    int parentNumber = 0;
    QString deviceName;
};

Vexoproto_wembjson_plugin::Vexoproto_wembjson_plugin(QObject* parent)
    : QObject(parent), m_iMaxMessageSize(json_streambuf::defaultMaxObjectSize), m_iMessageKind(KIND_NONE),
      m_iOuterNumber(0), m_pResultList(nullptr), m_iLogGroup(-1)
{
    m_pObject = this;
    m_sName = tr("wemb-json");
    m_iPort = 32770;
    if (share::pLog)
        m_iLogGroup = share::pLog->getGroupIndex(QString::fromLatin1(kLogGroup));
    init();
}

Vexoproto_wembjson_plugin::~Vexoproto_wembjson_plugin() = default;

void Vexoproto_wembjson_plugin::resetStream()
{
    m_pJson.reset(new json);
    json_streambuf* splitter = m_pJson->splitter();
    splitter->setMaxObjectSize(m_iMaxMessageSize);
    splitter->setErrorHandler(
        [this](const std::string& text) { logError(tr("[WEMB-JSON::parse()] %1").arg(shortText(text))); });
}

void Vexoproto_wembjson_plugin::init()
{
    // Connect and disconnect: a message cut by the end of a connection must not swallow the
    // first messages of the next one.
    resetStream();
}

IProtocol* Vexoproto_wembjson_plugin::cloneProtocol(QObject* parent)
{
    return new Vexoproto_wembjson_plugin(parent);
}

bool Vexoproto_wembjson_plugin::selectDeviceQuery(QVector<SelectedDeviceItem*>& items)
{
    Q_UNUSED(items);
    logError(tr("[WEMB-JSON::selectDeviceQuery()]: Unsupported query"));
    return false;
}

bool Vexoproto_wembjson_plugin::serverStopQuery()
{
    logError(tr("[WEMB-JSON::serverStopQuery()]: Unsupported query"));
    return false;
}

void Vexoproto_wembjson_plugin::setMaxMessageSize(int bytes)
{
    m_iMaxMessageSize = bytes;
    m_pJson->splitter()->setMaxObjectSize(bytes);
    m_iMaxMessageSize = m_pJson->splitter()->maxObjectSize();
}

bool Vexoproto_wembjson_plugin::canReadDevice(Device* device)
{
    Q_UNUSED(device);
    return true;
}

bool Vexoproto_wembjson_plugin::canReadParam(Device* device, Param* param)
{
    Q_UNUSED(device);
    Q_UNUSED(param);
    return true;
}

bool Vexoproto_wembjson_plugin::canWriteDevice(Device* device)
{
    Q_UNUSED(device);
    return true;
}

bool Vexoproto_wembjson_plugin::canWriteParam(Device* device, Param* param)
{
    Q_UNUSED(device);
    Q_UNUSED(param);
    return true;
}

DeviceDb* Vexoproto_wembjson_plugin::deviceDb() const
{
    return m_pPdu ? m_pPdu->m_pDeviceDb : nullptr;
}

void Vexoproto_wembjson_plugin::logError(const QString& text) const
{
    if (share::pLog)
        share::pLog->addError(text);
}

QString Vexoproto_wembjson_plugin::shortText(const std::string& text)
{
    if (text.size() <= size_t(kMaxLoggedText))
        return latin1(text);
    return tr("%1... (%2 bytes)").arg(latin1(text.substr(0, size_t(kMaxLoggedText)))).arg(text.size());
}

// ---------------------------------------------------------------------------------------------
// incoming

void Vexoproto_wembjson_plugin::parse(const char* data, int len)
{
    if (!data || len <= 0)
        return;
    m_pJson->write(data, len);
    if (share::pLog && share::pLog->isDebugMode(m_iLogGroup))
        share::pLog->addDebugMessage(
            m_iLogGroup, tr("[WEMB-JSON::parse()] QUERY: %1 ").arg(QString::fromLatin1(data, len)));
    while (pObject message = m_pJson->get_object())
        parse_json_handler_Message(message);
}

void Vexoproto_wembjson_plugin::parse_json_handler_Message(pObject message)
{
    if (!message || message->empty())
        return;
    try {
        const pElement& head = message->front();
        if (!isNamed(head, "CMD")) {
            logError(tr("Command is absent: %1").arg(shortText(memberName(head))));
            return;
        }
        if (!head->second)
            return;
        const std::string command = head->second->get_string();
        if (command == "SET") {
            m_iMessageKind = KIND_SET;
        } else if (command == "ANS") {
            m_iMessageKind = KIND_ANS;
        } else if (command == "INFO") {
            m_iMessageKind = KIND_INFO;
            if (message->size() > 1 && isNamed((*message)[1], "MSG") && (*message)[1]->second && share::pLog)
                share::pLog->addMessage(jsonText((*message)[1]->second->get_string()));
            return;
        } else {
            logError(tr("Unknown command: %1").arg(shortText(command)));
            return;
        }
    } catch (const std::exception& e) {
        logError(tr("Error in JSON: %1").arg(shortText(wembjson::exceptionDetail(e))));
        return;
    }

    for (size_t i = 1; i < message->size(); ++i) {
        const pElement& member = (*message)[i];
        if (!holdsObject(member))
            continue;
        m_sOuterType.clear();
        m_iOuterNumber = 0;
        try {
            disasm_Object(member, message, false);
        } catch (const std::exception& e) {
            logError(tr("Error in JSON: %1").arg(shortText(wembjson::exceptionDetail(e))));
        }
    }
}

void Vexoproto_wembjson_plugin::disasm_Object(pElement member, pObject parent, bool nested)
{
    if (!holdsObject(member))
        return;
    Walk walk;
    walk.object = member->second->get_object();
    walk.parent = parent;
    walk.nested = nested;
    if (walk.object->empty() || !isNamed(walk.object->front(), "TYPE") || !walk.object->front()->second)
        return;
    walk.className = latin1(walk.object->front()->second->get_string());
    if (nested && parent && parent->size() > 1 && isNamed((*parent)[1], "NUM") && (*parent)[1]->second)
        walk.parentNumber = (*parent)[1]->second->get_int();
    walk.deviceName = walkDeviceName(walk.className, walk.tag, walk.parentNumber);

    for (size_t i = 1; i < walk.object->size(); ++i) {
        try {
            handleMember(walk, (*walk.object)[i]);
        } catch (const std::exception& e) {
            logError(tr("Error in JSON: %1").arg(shortText(wembjson::exceptionDetail(e))));
        }
    }
}

void Vexoproto_wembjson_plugin::handleMember(Walk& walk, const pElement& member)
{
    if (!member || !member->isPair() || !member->second)
        return;
    if (holdsObject(member)) {
        // The nested object's grandparent is this object's parent; what follows this member
        // here is still looked up as before.
        struct Restore {
            QString& type;
            int& number;
            QString savedType;
            int savedNumber;
            ~Restore()
            {
                type = savedType;
                number = savedNumber;
            }
        } restore{m_sOuterType, m_iOuterNumber, m_sOuterType, m_iOuterNumber};
        if (walk.nested && walk.parent && !walk.parent->empty()) {
            if (isNamed(walk.parent->front(), "TYPE") && walk.parent->front()->second)
                m_sOuterType = latin1(walk.parent->front()->second->get_string());
            if (walk.parent->size() > 1 && isNamed((*walk.parent)[1], "NUM") && (*walk.parent)[1]->second)
                m_iOuterNumber = (*walk.parent)[1]->second->get_int();
        }
        disasm_Object(member, walk.object, true);
        return;
    }

    const std::string& name = memberName(member);
    if (name == "NUM" && member->second->type() == Value::INTEGER) {
        walk.tag = member->second->get_int();
        walk.deviceName = walkDeviceName(walk.className, walk.tag, walk.parentNumber);
    }
    if (m_iMessageKind == KIND_SET) {
        if (name == "EXIST" && member->second->get_int() == 1)
            announce(walk.className, walk.tag, walk.parentNumber);
    } else if (m_iMessageKind == KIND_ANS) {
        storeAnswer(walk, name, member->second);
    }
}

void Vexoproto_wembjson_plugin::announce(const QString& className, int tag, int parentNumber)
{
    DeviceDb* db = deviceDb();
    if (!db)
        return;
    db->addDevice(className, tag, parentNumber, parentNumber * 256 + tag, Vexo::PROTOCOL_JSON, QString());
    if (className == kBoardClass)
        announceBoardDevices(tag);
}

void Vexoproto_wembjson_plugin::announceBoardDevices(int board)
{
    DeviceDb* db = deviceDb();
    for (int t = 0; t < kBoardLines; ++t)
        db->addDevice(kFramerClass, t, board, framerCode(board, t), Vexo::PROTOCOL_JSON, kBoardClass);
    for (int s = 0; s < kBoardLines; ++s) {
        db->addDevice(kLineClass, s, board, lineCode(board, s), Vexo::PROTOCOL_JSON, kBoardClass);
        for (int k = 0; k < kChainInterfaces; ++k) {
            Device* d = db->addDevice(kChainClass, s * kChainInterfaces + k, board, chainCode(board, s, k),
                                      Vexo::PROTOCOL_JSON, kLineClass);
            if (!d)
                continue;
            // Built now: building resets the outer number, which the look-ups compare.
            d->populateDevice();
            d->m_sOwnerType = kBoardClass;
            d->m_iOwnerNumber = board;
        }
    }
}

bool Vexoproto_wembjson_plugin::chainAddress(int tag, int parentNumber, int* kernelTag,
                                             int* kernelBaseTag) const
{
    if (tag < 0 || tag >= kChainInterfaces || parentNumber < 0 || parentNumber >= 256 / kChainInterfaces)
        return false;
    *kernelTag = parentNumber * kChainInterfaces + tag;
    *kernelBaseTag = m_iOuterNumber;
    return true;
}

QString Vexoproto_wembjson_plugin::walkDeviceName(const QString& className, int tag, int parentNumber) const
{
    QString name;
    int kernelTag = tag;
    int kernelBaseTag = parentNumber;
    if (!m_sOuterType.isEmpty() && !chainAddress(tag, parentNumber, &kernelTag, &kernelBaseTag)) {
        kernelTag = tag;
        kernelBaseTag = parentNumber;
    }
    DeviceDb::makeUpDeviceName(name, className, kernelTag, kernelBaseTag);
    return name;
}

Param* Vexoproto_wembjson_plugin::findParam(const QString& className, int tag, int parentNumber,
                                            const QString& name)
{
    DeviceDb* db = deviceDb();
    // The look-up reads an empty class and negative numbers as "any"; from the host they name
    // no device.
    if (!db || className.isEmpty() || tag < 0 || parentNumber < 0 || m_iOuterNumber < 0)
        return nullptr;
    if (m_sOuterType.isEmpty())
        return db->getParam(className, tag, parentNumber, m_sOuterType, m_iOuterNumber, name, kInterface);
    int kernelTag = 0;
    int kernelBaseTag = 0;
    if (!chainAddress(tag, parentNumber, &kernelTag, &kernelBaseTag))
        return nullptr;
    return db->getParam(className, kernelTag, kernelBaseTag, m_sOuterType, m_iOuterNumber, name, kInterface);
}

void Vexoproto_wembjson_plugin::storeAnswer(Walk& walk, const std::string& memberText, const pValue& value)
{
    static const QString kOldModel = QStringLiteral("TOLM5v1_3");
    static const QString kNewModel = QStringLiteral("TOLM2v2_1");
    static const QString kNewSuffix = QStringLiteral("v2_1");

    const QString name = latin1(memberText);
    Param* p = findParam(walk.className, walk.tag, walk.parentNumber, name);
    if (!p && walk.className == kOldModel && name != QLatin1String("NUM")) {
        // Both revisions answer as the older model; the parameter may be the newer one's.
        p = findParam(kNewModel, walk.tag, walk.parentNumber, name);
        if (!walk.deviceName.contains(kNewSuffix))
            walk.deviceName.replace(kOldModel, kNewModel);
    } else if (p && walk.className == kOldModel && walk.deviceName.contains(kNewSuffix)) {
        walk.deviceName.replace(kNewModel, kOldModel);
    }

    if (!p) {
        if (share::pLog && share::pLog->isDebugMode())
            share::pLog->addDebugMessage(
                m_iLogGroup,
                tr("[disasm_Object()]: Param %1 on dev %2 not found ").arg(name, walk.deviceName));
        return;
    }

    switch (value->type()) {
    case Value::INTEGER:
        p->setReadValue(quint32(value->get_int()));
        break;
    case Value::REAL: {
        const float f = toFloat(value->get_double());
        quint32 word = 0;
        std::memcpy(&word, &f, sizeof word);
        p->setReadValue(word);
        break;
    }
    case Value::STRING: {
        p->readBytes = jsonTextToAsciiz(value->string_ref());
        p->readValid = true;
        break;
    }
    default:
        // An array carries no value of a parameter: nothing is stored or reported.
        return;
    }

    DeviceDb* db = deviceDb();
    if (p->m_bSchedulerBlock && db) {
        // As the other protocols' value setters do: the awaited read has come.
        p->m_bSchedulerBlock = false;
        db->setSchedulerEnabled(true, QStringLiteral("parametr '%1' is read").arg(p->m_sName));
    }
    if (Device* device = p->getDevice())
        device->sendParamHasReadSignal(p);
}

// ---------------------------------------------------------------------------------------------
// outgoing

bool Vexoproto_wembjson_plugin::getWorkUpResult(ResultList& list)
{
    m_pResultList = &list;
    readParamQuery();
    writeParamQuery();
    return true;
}

pObject Vexoproto_wembjson_plugin::deviceObject(Device* device, pObject* inner) const
{
    static const QString kOldModel = QStringLiteral("TOLM5v1_3");
    static const QString kNewModel = QStringLiteral("TOLM2v2_1");

    const QString& cls = device->m_sClassName;
    const QString& parentText = device->m_sPortType;
    pObject own = pObject::create();
    if (parentText.isEmpty()) {
        own->push_back(pair("TYPE", pValue::create(bytes(cls == kNewModel ? kOldModel : cls))));
        own->push_back(pair("NUM", pValue::create(device->m_iTag)));
        *inner = own;
        return own;
    }
    if (device->m_sOwnerType.isEmpty()) {
        own->push_back(pair("TYPE", pValue::create(bytes(cls))));
        own->push_back(pair("NUM", pValue::create(device->m_iTag)));
        pObject top = pObject::create();
        top->push_back(pair("TYPE", pValue::create(bytes(parentText))));
        top->push_back(pair("NUM", pValue::create(device->m_iBaseTag)));
        top->push_back(pair("PORT", pValue::create(own)));
        *inner = own;
        return top;
    }
    own->push_back(pair("TYPE", pValue::create(bytes(cls))));
    own->push_back(pair("NUM", pValue::create(device->m_iTag % kChainInterfaces)));
    pObject port = pObject::create();
    port->push_back(pair("TYPE", pValue::create(bytes(parentText))));
    port->push_back(pair("NUM", pValue::create(device->m_iTag / kChainInterfaces)));
    port->push_back(pair("CHAIN_IF", pValue::create(own)));
    pObject top = pObject::create();
    top->push_back(pair("TYPE", pValue::create(bytes(device->m_sOwnerType))));
    top->push_back(pair("NUM", pValue::create(device->m_iOwnerNumber)));
    top->push_back(pair("PORT", pValue::create(port)));
    *inner = own;
    return top;
}

void Vexoproto_wembjson_plugin::appendResult(const pObject& message, const char* debugFormat)
{
    std::ostringstream os;
    os << message;
    const std::string text = escapeNonAscii(os.str());
    if (share::pLog && share::pLog->isDebugMode(m_iLogGroup))
        share::pLog->addDebugMessage(m_iLogGroup, tr(debugFormat).arg(latin1(text)));
    if (!m_pResultList)
        return;
    char* data = new char[text.size() + 1];
    std::memcpy(data, text.data(), text.size());
    data[text.size()] = '\0';
    m_pResultList->append(new ResultItem(data, int(text.size())));
}

bool Vexoproto_wembjson_plugin::readParamQuery()
{
    if (!m_pPdu)
        return true;
    QMap<Device*, LsParams*>& map = m_pPdu->m_readQueryMap;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        Device* device = it.key();
        if (!device || !it.value())
            continue;
        pObject inner;
        pObject message = pObject::create();
        message->push_back(pair("CMD", pValue::create("ASK")));
        message->push_back(pair("DEVICE", pValue::create(deviceObject(device, &inner))));
        int added = 0;
        for (Param* p : *it.value()) {
            if (!p)
                continue;
            switch (p->type) {
            case Vexo::UINT:
            case Vexo::INT:
                inner->push_back(pair(p->m_sName, pValue::create(0)));
                break;
            case Vexo::FLOAT:
                inner->push_back(pair(p->m_sName, pValue::create(0.1)));
                break;
            case Vexo::ASCIIZ:
                inner->push_back(pair(p->m_sName, pValue::create("")));
                break;
            default:
                continue;
            }
            ++added;
        }
        if (added > 0)
            appendResult(message, QT_TR_NOOP("[readParamQueryJSON()]: QUERY %1 "));
    }
    if (!map.isEmpty())
        m_pPdu->clearReadQueryMap();
    return true;
}

bool Vexoproto_wembjson_plugin::writeParamQuery()
{
    if (!m_pPdu)
        return true;
    QMap<Device*, LsParamsToWrite*>& map = m_pPdu->m_writeQueryMap;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        Device* device = it.key();
        if (!device || !it.value())
            continue;
        pObject inner;
        pObject message = pObject::create();
        message->push_back(pair("CMD", pValue::create("SET")));
        message->push_back(pair("DEVICE", pValue::create(deviceObject(device, &inner))));
        int counted = 0;
        for (WriteItem* w : *it.value()) {
            if (!w || !w->m_pParam)
                continue;
            Param* p = w->m_pParam;
            const quint32 word = quint32(w->m_ulValue);
            switch (p->type) {
            case Vexo::UINT:
            case Vexo::INT:
                inner->push_back(pair(p->m_sName, pValue::create(int(qint32(word)))));
                ++counted;
                break;
            case Vexo::FLOAT: {
                float f = 0;
                std::memcpy(&f, &word, sizeof f);
                if (!std::isfinite(f)) {
                    // The message has no form for these; the host would refuse the whole object.
                    logError(
                        tr("[WEMB-JSON::writeParamQuery()] Value of '%1' on '%2' is not a finite number, "
                           "not sent")
                            .arg(p->m_sName, device->m_sName));
                    break;
                }
                inner->push_back(pair(p->m_sName, pValue::create(f)));
                ++counted;
                break;
            }
            case Vexo::ASCIIZ: {
                const int nul = int(w->m_baBytes.indexOf('\0'));
                const std::string text = asciizToJsonText(nul < 0 ? w->m_baBytes : w->m_baBytes.left(nul));
                inner->push_back(pair(p->m_sName, pValue::create(text.data(), text.size())));
                ++counted;
                break;
            }
            default:
                // The message has no form for bytes or files: a SET without them would look done.
                logError(tr("[WEMB-JSON::writeParamQuery()] '%1' on '%2' is a byte array or a file, which "
                            "this protocol cannot write; not sent")
                             .arg(p->m_sName, device->m_sName));
                break;
            }
        }
        if (counted > 0)
            appendResult(message, QT_TR_NOOP("[writeParamQueryJSON()]: QUERY %1 "));
    }
    if (!map.isEmpty())
        m_pPdu->clearWriteQueryMap();
    return true;
}

// ---------------------------------------------------------------------------------------------
// text helpers

char* Vexoproto_wembjson_plugin::escapeStr(const char* text)
{
    const size_t n = text ? std::strlen(text) : 0;
    size_t quotes = 0;
    for (size_t i = 0; i < n; ++i)
        quotes += text[i] == '"';
    char* out = new char[n + quotes + 1];
    size_t o = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '"')
            out[o++] = '\\';
        out[o++] = text[i];
    }
    out[o] = '\0';
    return out;
}

char* Vexoproto_wembjson_plugin::unescapeStr(const char* text)
{
    const size_t n = text ? std::strlen(text) : 0;
    char* out = new char[n + 1];
    size_t o = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '\\') {
            if (++i == n)
                break;
        }
        out[o++] = text[i];
    }
    out[o] = '\0';
    return out;
}

} // namespace wembjson
