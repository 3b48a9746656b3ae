#include "saxclassparser.h"

#include "abstractlog.h"
#include "classdb.h"
#include "deviceclass.h"
#include "paramclass.h"
#include "paramcore.h"
#include "scriptcache.h"
#include "share.h"
#include "transferbounds.h"
#include "typechanger.h"
#include "utils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>
#include <QStringList>
#include <QVector>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <cstring>
#include <string>

namespace
{

enum Tag {
    TagClassList,
    TagClass,
    TagParam,
    TagReference,
    TagVParam,
    TagArg,
    TagScript,
    TagAlias,
    TagInfo,
    TagDefValue,
    TagAccess,
    TagHumanName,
    TagVariants,
    TagMinValue,
    TagMaxValue,
    TagStep,
    TagOid,
    TagAlarm,
    TagUnknown
};

// Exact, case-sensitive lookup of the eighteen element names; called for every element, so it
// compares inline instead of through the generic string comparison.
template <qsizetype N> inline bool is(QStringView n, const char16_t (&word)[N])
{
    return n.size() == N - 1 && std::char_traits<char16_t>::compare(
                                    reinterpret_cast<const char16_t*>(n.utf16()), word, N - 1) == 0;
}

Tag tagOf(QStringView n)
{
    switch (n.size()) {
    case 3:
        return is(n, u"arg") ? TagArg : is(n, u"oid") ? TagOid : TagUnknown;
    case 4:
        return is(n, u"info") ? TagInfo : is(n, u"step") ? TagStep : TagUnknown;
    case 5:
        return is(n, u"param")   ? TagParam
               : is(n, u"class") ? TagClass
               : is(n, u"alias") ? TagAlias
               : is(n, u"alarm") ? TagAlarm
                                 : TagUnknown;
    case 6:
        return is(n, u"access")   ? TagAccess
               : is(n, u"vparam") ? TagVParam
               : is(n, u"script") ? TagScript
                                  : TagUnknown;
    case 8:
        return is(n, u"defvalue")   ? TagDefValue
               : is(n, u"variants") ? TagVariants
               : is(n, u"minvalue") ? TagMinValue
               : is(n, u"maxvalue") ? TagMaxValue
                                    : TagUnknown;
    case 9:
        return is(n, u"classlist") ? TagClassList : is(n, u"reference") ? TagReference : TagUnknown;
    case 10:
        return is(n, u"human_name") ? TagHumanName : TagUnknown;
    default:
        return TagUnknown;
    }
}

bool readsAttributes(Tag t)
{
    return t == TagClass || t == TagParam || t == TagReference || t == TagAlias || t == TagVParam ||
           t == TagArg;
}

// The state in which each element may end.
int endStateOf(Tag t)
{
    switch (t) {
    case TagClassList:
        return SaxClassParser::inClassList;
    case TagClass:
        return SaxClassParser::inClass;
    case TagParam:
        return SaxClassParser::inParam;
    case TagReference:
        return SaxClassParser::inReference;
    case TagVParam:
        return SaxClassParser::inVParam;
    case TagArg:
        return SaxClassParser::inArg;
    case TagScript:
        return SaxClassParser::inScript;
    case TagAlias:
        return SaxClassParser::inAlias;
    case TagInfo:
        return SaxClassParser::inInfo;
    case TagDefValue:
        return SaxClassParser::inDefValue;
    case TagAccess:
        return SaxClassParser::inAccess;
    case TagHumanName:
        return SaxClassParser::inHumanName;
    case TagVariants:
        return SaxClassParser::inVariants;
    case TagMinValue:
        return SaxClassParser::inMinValue;
    case TagMaxValue:
        return SaxClassParser::inMaxValue;
    case TagStep:
        return SaxClassParser::inStep;
    case TagOid:
        return SaxClassParser::inOid;
    case TagAlarm:
        return SaxClassParser::inAlarm;
    default:
        return -1;
    }
}

// Whether a state stores the text of its element.
inline bool takesText(int state)
{
    switch (state) {
    case SaxClassParser::idle:
    case SaxClassParser::document:
    case SaxClassParser::inClassList:
    case SaxClassParser::inClass:
    case SaxClassParser::inParam:
    case SaxClassParser::inVParam:
    case SaxClassParser::inArg:
    case SaxClassParser::inAlias:
    case SaxClassParser::inReference:
        return false;
    default:
        return true;
    }
}

// A string over the reader's buffer, without a copy, for helpers that only read their argument
// during the call.
inline QString transient(QStringView text)
{
    return QString::fromRawData(text.data(), text.size());
}

// utils::fullTrimmed, then utils::wikiHandling; texts that both leave unchanged are not copied twice.
QString infoText(QStringView text)
{
    bool trimmed = !text.isEmpty() && text.front() != u' ' && text.back() != u' ';
    bool plain = true;
    for (qsizetype i = 0; i < text.size() && (trimmed || plain); ++i) {
        const char16_t c = text[i].unicode();
        if (c == '\t' || c == '\r' || c == '\n' || (c == ' ' && i > 0 && text[i - 1] == u' '))
            trimmed = false;
        else if (c == '[' || c == '\\')
            plain = false;
    }
    if (trimmed)
        return plain ? text.toString() : utils::wikiHandling(transient(text));
    return plain ? utils::fullTrimmed(transient(text))
                 : utils::wikiHandling(utils::fullTrimmed(transient(text)));
}

// Whether text converted to upper case equals word (an upper-case ASCII word). Called for every
// type and access word against each candidate, so plain ASCII texts are compared in one pass:
// up to the first non-ASCII character upper-casing maps character to character.
bool sameUpper(QStringView text, QStringView word)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return text.toString().toUpper() == word; // full Unicode upper-casing, rarely needed
        if (i >= word.size())
            return false;
        const char16_t u = (c >= 'a' && c <= 'z') ? char16_t(c - 'a' + 'A') : c;
        if (u != word[i].unicode())
            return false;
    }
    return text.size() == word.size();
}

// Type words of the "type" attribute; only the first six are valid for aliases and references.
struct TypeWord {
    QStringView word;
    Vexo::ParamType type;
    int snmpType;
};

const TypeWord kTypeWords[] = {
    {u"UINT", Vexo::UINT, 2},
    {u"INT", Vexo::INT, 2},
    {u"FLOAT", Vexo::FLOAT, 2},
    {u"ASCIIZ", Vexo::ASCIIZ, 4},
    {u"BYTE_ARRAY", Vexo::BYTE_ARRAY, 4},
    {u"FILE", Vexo::FILE, 2},
    {u"COUNTER", Vexo::UINT, 0x41},
    {u"COUNTER32", Vexo::UINT, 0x41},
    {u"COUNTER64", Vexo::UINT, 0x46},
    {u"GAUGE", Vexo::UINT, 0x42},
    {u"GAUGE32", Vexo::UINT, 0x42},
    {u"UINTEGER32", Vexo::UINT, 0x47},
};
constexpr int kPlainTypeWords = 6;

const TypeWord* findTypeWord(QStringView text, bool paramWords)
{
    const int count = paramWords ? int(sizeof(kTypeWords) / sizeof(kTypeWords[0])) : kPlainTypeWords;
    for (int i = 0; i < count; ++i)
        if (sameUpper(text, kTypeWords[i].word))
            return &kTypeWords[i];
    return nullptr;
}

// A document is read as UTF-8 unless a byte-order mark or its declaration names another encoding.
bool isUtf8Document(const QByteArray& data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return true;
    if (data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE") || data.startsWith(QByteArray("<\0", 2)) ||
        data.startsWith(QByteArray("\0<", 2)))
        return false;
    if (!data.startsWith("<?xml"))
        return true;
    const qsizetype end = data.indexOf("?>");
    if (end < 0)
        return true;
    const QByteArray decl = data.left(end);
    qsizetype pos = decl.indexOf("encoding");
    if (pos < 0)
        return true;
    pos += 8;
    while (pos < decl.size() && (decl[pos] == ' ' || decl[pos] == '\t' || decl[pos] == '\r' ||
                                 decl[pos] == '\n' || decl[pos] == '='))
        ++pos;
    if (pos >= decl.size() || (decl[pos] != '"' && decl[pos] != '\''))
        return true;
    const char quote = decl[pos];
    const qsizetype close = decl.indexOf(quote, pos + 1);
    if (close < 0)
        return true;
    const QByteArray name = decl.mid(pos + 1, close - pos - 1).toLower();
    return name == "utf-8" || name == "utf8";
}

// True when a byte-order mark or the declaration names the document's encoding.
bool declaresEncoding(const QByteArray& data)
{
    if (data.startsWith("\xEF\xBB\xBF") || data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE"))
        return true;
    if (!data.startsWith("<?xml"))
        return false;
    const qsizetype end = data.indexOf("?>");
    return end > 0 && data.left(end).contains("encoding");
}

// Offset of the first byte that does not start a valid UTF-8 sequence, or -1.
qsizetype firstInvalidUtf8(const QByteArray& data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII, 32 and then eight bytes at a time.
        while (i + 32 <= n) {
            quint64 w[4];
            std::memcpy(w, p + i, 32);
            if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull)
                break;
            i += 32;
        }
        while (i + 8 <= n) {
            quint64 w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            else if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            return i;
        }
        if (i + len > n)
            return i;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k < len; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        i += len;
    }
    return -1;
}

} // namespace

SaxClassParser::SaxClassParser(const QString& fileName, ClassDb* classDb)
    : fileName(fileName), classDb(classDb), state(idle), curParam(nullptr), curAlias(nullptr),
      curReference(nullptr), curClass(nullptr)
{
}

SaxClassParser::~SaxClassParser()
{
    // Records still under construction belong to the parser.
    dataReset();
}

bool SaxClassParser::parse(QIODevice* device)
{
    QByteArray data = device->readAll();
    // The stream reader drops a whole decoded chunk at an encoding fault, classes completed
    // before it included; so it reads only the valid part and the fault is reported where it is.
    qsizetype bad = isUtf8Document(data) ? firstInvalidUtf8(data) : -1;
    if (bad >= 0 && !declaresEncoding(data)) {
        // Files written by hand often carry no declaration: CP1251, or UTF-8 with a stray byte.
        int stray = 0;
        const utils::XmlFallback taken = utils::undeclaredXmlToUtf8(data, &stray);
        if (taken != utils::XmlFallback::None)
            bad = -1;
        AbstractLog* log = share::pLog;
        if (log && taken == utils::XmlFallback::Cp1251)
            log->addWarning(AbstractLog::tr("[SaxClassParser::parse()] File '%1' names no encoding and "
                                            "is not UTF-8: read as CP1251")
                                .arg(fileName));
        else if (log && taken == utils::XmlFallback::Utf8Repaired)
            log->addWarning(AbstractLog::tr("[SaxClassParser::parse()] File '%1' names no encoding and is "
                                            "UTF-8 with %2 invalid bytes: read as UTF-8, the bytes replaced")
                                .arg(fileName)
                                .arg(stray));
    }
    QByteArray valid = bad < 0 ? data : data.left(bad);
    // Read through a device: the reader then decodes small chunks, which is faster than one
    // decoding of the whole text.
    QBuffer buffer(&valid);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&buffer);
    bool ok = startDocument();
    bool badEncoding = false;
    // The text of one element comes in pieces (around comments and CDATA sections, at entity
    // references): they are joined and handled as one text where the next element starts or ends.
    QString text;
    bool hasText = false;
    while (ok && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        switch (token) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // States without text ignore it anyway; they are spared the copy.
            if (takesText(state)) {
                text.append(xml.text());
                hasText = true;
            }
            continue;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            continue;
        default:
            break;
        }
        if (hasText) {
            hasText = false;
            ok = characters(text);
            text.resize(0);
            if (!ok)
                break;
        }
        switch (token) {
        case QXmlStreamReader::StartElement: {
            // Only the qualified name decides; namespace and local name are not used. Attributes
            // are handed over only to the elements that read any.
            static const QXmlStreamAttributes noAttributes;
            const QStringView qName = xml.qualifiedName();
            const Tag tag = tagOf(qName);
            ok = startTag(tag, qName, readsAttributes(tag) ? xml.attributes() : noAttributes);
            break;
        }
        case QXmlStreamReader::EndElement:
            ok = endElement({}, {}, xml.qualifiedName());
            break;
        case QXmlStreamReader::EndDocument:
            if (bad >= 0)
                badEncoding = true; // the fault lies behind the document's end
            else
                ok = endDocument();
            break;
        default:
            break;
        }
    }
    if (bad >= 0 && (badEncoding || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)) {
        fatalError(xml.lineNumber(), xml.columnNumber(),
                   QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content."));
        return false;
    }
    if (!ok && !xml.hasError())
        xml.raiseError(QStringLiteral("error triggered by consumer"));
    if (xml.hasError()) {
        fatalError(xml.lineNumber(), xml.columnNumber(), xml.errorString());
        return false;
    }
    return ok;
}

void SaxClassParser::error(const QString& text) const
{
    if (share::pLog)
        share::pLog->addError(text);
}

bool SaxClassParser::startDocument()
{
    if (!classDb) {
        error(AbstractLog::tr("Class database object is not set for parsing"));
        return false;
    }
    state = document;
    dataReset();
    return true;
}

bool SaxClassParser::endDocument()
{
    if (share::pLog)
        share::pLog->addMessage(AbstractLog::tr("Parsing for '%1' is done successfull").arg(fileName));
    state = idle;
    dataReset();
    return true;
}

bool SaxClassParser::fatalError(qint64 line, qint64 column, const QString& message)
{
    error(AbstractLog::tr("Error [%1, %2]: %3 (file %4)")
              .arg(QString::number(line), QString::number(column), message, fileName));
    dataReset();
    return false;
}

void SaxClassParser::dataReset()
{
    delete curParam;
    curParam = nullptr;
    delete curAlias;
    curAlias = nullptr;
    delete curReference;
    curReference = nullptr;
    delete curClass;
    curClass = nullptr;
}

bool SaxClassParser::unexpected(QStringView qName)
{
    error(AbstractLog::tr("Unexpected tag '%1' in file '%2'").arg(qName.toString(), fileName));
    return false;
}

bool SaxClassParser::startElement(QStringView, QStringView, QStringView qName,
                                  const QXmlStreamAttributes& atts)
{
    return startTag(tagOf(qName), qName, atts);
}

bool SaxClassParser::startTag(int tagValue, QStringView qName, const QXmlStreamAttributes& atts)
{
    const Tag tag = Tag(tagValue);
    switch (tag) {
    case TagUnknown:
        error(AbstractLog::tr("Unknown tag '%1' in file '%2'").arg(qName.toString(), fileName));
        return false;
    case TagClassList:
        if (state != document)
            return unexpected(qName);
        state = inClassList;
        return true;
    case TagClass:
        if (state != inClassList)
            return unexpected(qName);
        return startClass(atts);
    case TagParam:
        if (state != inClass)
            return unexpected(qName);
        return startParam(atts);
    case TagReference:
        if (state != inClass)
            return unexpected(qName);
        return startReference(atts);
    case TagVParam:
        if (state != inClass)
            return unexpected(qName);
        return startVParam(atts);
    case TagAlias:
        if (state != inParam)
            return unexpected(qName);
        return startAlias(atts);
    case TagArg:
        if (state != inVParam)
            return unexpected(qName);
        return startArg(atts);
    case TagScript:
        if (state != inVParam)
            return unexpected(qName);
        state = inScript;
        return true;
    case TagInfo:
    case TagDefValue:
    case TagAccess:
        if (state != inParam && state != inAlias && state != inReference)
            return unexpected(qName);
        state = tag == TagInfo ? inInfo : tag == TagDefValue ? inDefValue : inAccess;
        return true;
    case TagHumanName:
    case TagVariants:
    case TagMinValue:
    case TagMaxValue:
    case TagStep:
    case TagOid:
    case TagAlarm:
        if (state != inParam)
            return unexpected(qName);
        state = endStateOf(tag);
        return true;
    }
    return unexpected(qName);
}

bool SaxClassParser::startClass(const QXmlStreamAttributes& atts)
{
    curClass = new DeviceClass;
    classElements = 0;
    curClass->name = atts.value(QLatin1StringView("name")).toString();
    if (curClass->name.isEmpty()) {
        error(AbstractLog::tr("Attribute 'name' is absent for 'class' tag in '%1'").arg(fileName));
        delete curClass;
        curClass = nullptr;
        return false;
    }
    curClass->interfaceName = atts.value(QLatin1StringView("interface")).toString();
    if (curClass->interfaceName.isEmpty()) {
        error(AbstractLog::tr("Attribute 'interface' is absent for 'class' tag in '%1'").arg(fileName));
        delete curClass;
        curClass = nullptr;
        return false;
    }
    const QString oid = atts.value(QLatin1StringView("oid")).toString();
    if (!oid.isEmpty()) {
        QVector<int> arcs;
        if (!utils::dotStringToIntList<QVector<int>>(oid, arcs)) {
            error(AbstractLog::tr("Attribute 'oid' is not a dotted decimal number (%1) in '%2'")
                      .arg(oid, fileName));
            return false;
        }
        curClass->oid = oid;
    }
    state = inClass;
    return true;
}

bool SaxClassParser::startParam(const QXmlStreamAttributes& atts)
{
    curParam = new ParamClass;
    auto fail = [this](const QString& text) { return refuse(curParam, text); };
    // One pass over the attributes; the first of a name counts, as in a lookup by name.
    QStringView nameText, baseText, bitText, dimText, typeText;
    for (const QXmlStreamAttribute& a : atts) {
        const QStringView q = a.qualifiedName();
        QStringView* slot = nullptr;
        if (is(q, u"name"))
            slot = &nameText;
        else if (is(q, u"basename"))
            slot = &baseText;
        else if (is(q, u"bit"))
            slot = &bitText;
        else if (is(q, u"dim"))
            slot = &dimText;
        else if (is(q, u"type"))
            slot = &typeText;
        if (slot && slot->isNull())
            *slot = a.value().isNull() ? QStringView(u"") : a.value();
    }
    curParam->name = pooled(nameText);
    if (curParam->name.isEmpty())
        return fail(AbstractLog::tr("Attribute 'name' is absent for 'param' tag in '%1'").arg(fileName));

    curParam->baseName = baseText.toString();
    if (!curParam->baseName.isEmpty()) {
        if (bitText.isEmpty())
            return fail(
                AbstractLog::tr("Attribute 'bit' absent for 'basename' attribute in '%1'").arg(fileName));
        bool ok = false;
        const int bit = bitText.toInt(&ok, 10);
        if (!ok)
            return fail(AbstractLog::tr("Attribute 'bit' is not integer value in '%1'").arg(fileName));
        // Bits live in one 32-bit word; a position outside it could never be evaluated.
        if (bit < 0 || bit > 31)
            return fail(AbstractLog::tr("Attribute 'bit' must be in range 0..31 in '%1'").arg(fileName));
        curParam->bit = bit;
    }

    if (!dimText.isEmpty()) {
        bool ok = false;
        const int dim = dimText.toInt(&ok, 10);
        if (!ok)
            return fail(AbstractLog::tr("Attribute 'dim' is not integer value in '%1'").arg(fileName));
        if (dim < 1)
            return fail(AbstractLog::tr("Attribute 'dim' must be >= 1 in '%1'").arg(fileName));
        if (dim > kMaxDim)
            return fail(AbstractLog::tr("Attribute 'dim' must be <= %1 in '%2'").arg(kMaxDim).arg(fileName));
        if (!curParam->baseName.isEmpty() && curParam->bit + dim > 32)
            return fail(AbstractLog::tr("Sum 'dim + bit > 32' is impossible case in '%1'.").arg(fileName));
        curParam->dim = dim;
    }

    if (!typeText.isEmpty()) {
        const TypeWord* tw = findTypeWord(typeText, true);
        if (!tw)
            return fail(AbstractLog::tr("Attribute 'type' is invalid (%1) in '%2'")
                            .arg(typeText.toString(), fileName));
        curParam->type = tw->type;
        curParam->snmpType = tw->snmpType;
    }
    if (!countElements(curParam->dim, curParam))
        return false;
    state = inParam;
    return true;
}

bool SaxClassParser::startReference(const QXmlStreamAttributes& atts)
{
    curReference = new ParamClass;
    curReference->isReference = true;
    curReference->name = atts.value(QLatin1StringView("name")).toString();
    if (curReference->name.isEmpty())
        return refuse(curReference,
                      AbstractLog::tr("Attribute 'name' is absent for 'reference' tag in '%1'").arg(fileName));
    curReference->targetClass = atts.value(QLatin1StringView("target_class")).toString();
    if (curReference->targetClass.isEmpty())
        return refuse(
            curReference,
            AbstractLog::tr("Attribute 'target_class' is absent for 'reference' tag in '%1'").arg(fileName));
    curReference->targetParam = atts.value(QLatin1StringView("target_param")).toString();
    if (curReference->targetParam.isEmpty())
        return refuse(
            curReference,
            AbstractLog::tr("Attribute 'target_param' is absent for 'reference' tag in '%1'").arg(fileName));
    if (!readPlainType(atts, curReference) || !countElements(1, curReference))
        return false;
    state = inReference;
    return true;
}

bool SaxClassParser::startAlias(const QXmlStreamAttributes& atts)
{
    curAlias = new ParamClass;
    curAlias->isAlias = true;
    curAlias->name = pooled(atts.value(QLatin1StringView("name")));
    if (curAlias->name.isEmpty())
        return refuse(curAlias,
                      AbstractLog::tr("Attribute 'name' is absent for 'alias' tag in '%1'").arg(fileName));
    if (!readPlainType(atts, curAlias) || !countElements(1, curAlias))
        return false;
    state = inAlias;
    return true;
}

bool SaxClassParser::readPlainType(const QXmlStreamAttributes& atts, ParamClass*& record)
{
    const QStringView typeText = atts.value(QLatin1StringView("type"));
    if (typeText.isEmpty())
        return true;
    const TypeWord* tw = findTypeWord(typeText, false);
    if (!tw)
        return refuse(record, AbstractLog::tr("Attribute 'type' is invalid (%1) in '%2'")
                                  .arg(typeText.toString(), fileName));
    record->type = tw->type;
    return true;
}

bool SaxClassParser::refuse(ParamClass*& record, const QString& text)
{
    error(text);
    delete record;
    record = nullptr;
    return false;
}

bool SaxClassParser::countElements(qint64 n, ParamClass*& record)
{
    classElements += n;
    if (classElements <= transfer::kMaxDeviceParams)
        return true;
    return refuse(record, AbstractLog::tr("Class '%1' has more than %2 parameter elements in '%3'")
                              .arg(curClass->name)
                              .arg(transfer::kMaxDeviceParams)
                              .arg(fileName));
}

bool SaxClassParser::startVParam(const QXmlStreamAttributes& atts)
{
    const QString name = atts.value(QLatin1StringView("name")).toString();
    if (name.isEmpty()) {
        error(AbstractLog::tr("Attribute 'name' is absent for 'vparam' tag in '%1'").arg(fileName));
        return false;
    }
    curParam = new ParamClass;
    curParam->name = name;
    curParam->isVirtual = true;
    if (!countElements(1, curParam))
        return false;
    state = inVParam;
    return true;
}

bool SaxClassParser::startArg(const QXmlStreamAttributes& atts)
{
    const QStringView id = atts.value(QLatin1StringView("id"));
    if (id.isEmpty()) {
        error(AbstractLog::tr("Attribute 'id' is absent for 'arg' tag in '%1'").arg(fileName));
        return false;
    }
    const QStringView param = atts.value(QLatin1StringView("param"));
    if (param.isEmpty()) {
        error(AbstractLog::tr("Attribute 'param' is absent for 'arg' tag in '%1'").arg(fileName));
        return false;
    }
    if (!countElements(1, curParam))
        return false;
    curParam->args.insert(id.toString(), param.toString());
    state = inArg;
    return true;
}

QString SaxClassParser::pooled(QStringView text) const
{
    if (!classDb)
        return text.toString();
    auto& pool = classDb->m_textPool;
    const auto it = pool.constFind(transient(text));
    return it != pool.constEnd() ? *it : *pool.insert(text.toString());
}

QString SaxClassParser::pooledInfo(QStringView text) const
{
    if (!classDb)
        return infoText(text);
    auto& pool = classDb->m_infoPool;
    auto it = pool.constFind(transient(text));
    if (it == pool.constEnd())
        it = pool.insert(text.toString(), infoText(text));
    return *it;
}

ParamClass* SaxClassParser::sharedTarget() const
{
    if (curAlias)
        return curAlias;
    if (curParam)
        return curParam;
    return curReference;
}

int SaxClassParser::sharedReturnState() const
{
    if (curAlias)
        return inAlias;
    if (curParam)
        return inParam;
    return inReference;
}

bool SaxClassParser::endElement(QStringView, QStringView, QStringView qName)
{
    const Tag tag = tagOf(qName);
    if (tag == TagUnknown) {
        error(AbstractLog::tr("Unknown tag '%1' in file '%2'").arg(qName.toString(), fileName));
        return false;
    }
    if (state != endStateOf(tag))
        return unexpected(qName);

    switch (tag) {
    case TagClassList:
        state = document;
        return true;
    case TagClass:
        if (!classDb->appendDeviceClass(curClass)) {
            if (share::pLog)
                share::pLog->addWarning(
                    AbstractLog::tr("[SaxClassParser::] Can't append device class '%1'. File '%2'")
                        .arg(curClass->name, fileName));
            return false;
        }
        curClass = nullptr;
        state = inClassList;
        return true;
    case TagParam:
        if (!curClass->appendParamClass(curParam)) {
            error(AbstractLog::tr("Can't append param '%1'. File '%2'").arg(curParam->name, fileName));
            return false;
        }
        curParam = nullptr;
        state = inClass;
        return true;
    case TagReference:
        curClass->references.append(curReference);
        curClass->referenceMap.insert(curReference->name, curReference);
        curReference->setParent(curClass);
        curReference = nullptr;
        state = inClass;
        return true;
    case TagAlias:
        curParam->aliases.append(curAlias);
        curParam->aliasMap.insert(curAlias->name, curAlias);
        curAlias->setParent(curClass);
        curAlias = nullptr;
        state = inParam;
        return true;
    case TagInfo:
    case TagDefValue:
    case TagAccess:
        state = sharedReturnState();
        return true;
    case TagVParam:
        if (!curClass->setVirtualParamClass(curParam)) {
            error(AbstractLog::tr("Can't set virtual param class '%1'. File '%2'")
                      .arg(curParam->name, fileName));
            return false;
        }
        delete curParam;
        curParam = nullptr;
        state = inClass;
        return true;
    case TagArg:
    case TagScript:
        state = inVParam;
        return true;
    default:
        // human_name, variants, minvalue, maxvalue, step, oid, alarm
        state = inParam;
        return true;
    }
}

bool SaxClassParser::characters(QStringView text)
{
    switch (state) {
    case idle:
    case document:
    case inClassList:
    case inClass:
    case inParam:
    case inVParam:
    case inArg:
    case inAlias:
    case inReference:
        return true;
    case inHumanName:
        if (text.isEmpty()) {
            error(AbstractLog::tr("'human_name' tag has empty value in '%1'").arg(fileName));
            return false;
        }
        curParam->humanName = pooled(text);
        return true;
    case inInfo:
        if (text.isEmpty()) {
            error(AbstractLog::tr("'info' tag has empty value in '%1'").arg(fileName));
            return false;
        }
        sharedTarget()->info = pooledInfo(text);
        return true;
    case inVariants:
        return textVariants(text);
    case inAccess:
        return textAccess(text);
    case inDefValue: {
        ParamClass* target = sharedTarget();
        if (!textValue(text, target->type, &target->defValue, &target->defBytes))
            return false;
        target->hasDefValue = true;
        return true;
    }
    case inMinValue:
        if (!textValue(text, curParam->type, &curParam->minValue, nullptr))
            return false;
        curParam->hasMinValue = true;
        return true;
    case inMaxValue:
        if (!textValue(text, curParam->type, &curParam->maxValue, nullptr))
            return false;
        curParam->hasMaxValue = true;
        return true;
    case inStep:
        return textValue(text, curParam->type, &curParam->step, nullptr);
    case inOid:
        curParam->oid = text.toString();
        return true;
    case inScript:
        return textScript(text, false);
    case inAlarm:
        return textScript(text, true);
    default:
        error(AbstractLog::tr("Undefined state for characters ('%1') call in file '%2'")
                  .arg(text.toString(), fileName));
        return false;
    }
}

bool SaxClassParser::textValue(QStringView text, int type, quint32* value, QByteArray* bytes)
{
    // Float texts repeat across the parameters of a file and their conversion is the dear one;
    // only conversions that succeeded are remembered, so a fault is still reported each time.
    if (type != Vexo::FLOAT)
        return imageToParamType(transient(text), Vexo::ParamType(type), value, bytes);
    const auto it = floatWords.constFind(transient(text));
    if (it != floatWords.constEnd() && value) {
        *value = *it;
        return true;
    }
    if (!imageToParamType(transient(text), Vexo::FLOAT, value, bytes))
        return false;
    floatWords.insert(text.toString(), *value);
    return true;
}

bool SaxClassParser::textVariants(QStringView text)
{
    // The same list is usually written for many parameters: a list read before for the same type
    // is shared instead of read again.
    const bool fresh = curParam->variants.isEmpty() && curParam->valueNames.isEmpty();
    if (fresh) {
        const auto it = variantLists.constFind(transient(text));
        if (it != variantLists.constEnd() && it->type == curParam->type) {
            curParam->variants = it->variants;
            curParam->valueNames = it->valueNames;
            return true;
        }
    }
    if (!readVariants(text))
        return false;
    if (fresh)
        variantLists.insert(text.toString(), {curParam->type, curParam->variants, curParam->valueNames});
    return true;
}

bool SaxClassParser::readVariants(QStringView text)
{
    // Items are separated by commas, parts of an item by colons; empty items and parts are skipped.
    curParam->variants.reserve(curParam->variants.size() + text.count(u',') + 1);
    bool anyItem = false;
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype to = text.indexOf(u',', from);
        if (to < 0)
            to = text.size();
        const QStringView item = text.mid(from, to - from);
        from = to + 1;
        if (item.isEmpty())
            continue;
        anyItem = true;

        QStringView parts[2];
        int partCount = 0;
        bool tooMany = false;
        qsizetype pf = 0;
        while (pf <= item.size()) {
            qsizetype pt = item.indexOf(u':', pf);
            if (pt < 0)
                pt = item.size();
            const QStringView part = item.mid(pf, pt - pf);
            pf = pt + 1;
            if (part.isEmpty())
                continue;
            if (partCount == 2) {
                tooMany = true;
                break;
            }
            parts[partCount++] = part;
        }
        if (partCount == 0 || tooMany) {
            error(AbstractLog::tr("'variants' tag has invalid item - '%1'").arg(item.toString()));
            return false;
        }
        bool ok = false;
        quint32 word = 0;
        switch (curParam->type) {
        case Vexo::UINT:
            word = parts[0].toUInt(&ok, 0);
            if (!ok) {
                error(AbstractLog::tr("Expected unsigned integer value in 'variants' tag, but found - '%1'")
                          .arg(parts[0].toString()));
                return false;
            }
            break;
        case Vexo::INT: {
            const int v = parts[0].toInt(&ok, 0);
            if (!ok) {
                error(AbstractLog::tr("Expected integer value in 'variants' tag, but found - '%1'")
                          .arg(parts[0].toString()));
                return false;
            }
            word = TypeChanger(v).uValue;
            break;
        }
        case Vexo::FLOAT: {
            const float v = parts[0].toFloat(&ok);
            if (!ok) {
                error(AbstractLog::tr("Expected float value in 'variants' tag, but found - '%1'")
                          .arg(parts[0].toString()));
                return false;
            }
            word = TypeChanger(v).uValue;
            break;
        }
        default:
            error(AbstractLog::tr("Tag 'variants' match for numeric types only"));
            return false;
        }
        curParam->variants.append(word);
        if (partCount == 2)
            curParam->valueNames.insert(curParam->valueNames.cend(), word,
                                        parts[1].toString()); // lists mostly ascend
    }
    if (!anyItem) {
        error(AbstractLog::tr("'variants' tag has no value list"));
        return false;
    }
    return true;
}

bool SaxClassParser::textAccess(QStringView text)
{
    struct AccessWord {
        QStringView word;
        int access;
        bool x;
    };
    static const AccessWord words[] = {
        {u"R", 1, false}, {u"W", 2, false}, {u"RW", 3, false}, {u"WX", 2, true}, {u"RWX", 3, true},
    };
    const AccessWord* hit = nullptr;
    for (const AccessWord& w : words)
        if (sameUpper(text, w.word)) {
            hit = &w;
            break;
        }
    if (!hit) {
        error(AbstractLog::tr("Unrecognize access value '%1' in '%2'").arg(text.toString(), fileName));
        return false;
    }
    ParamClass* target = sharedTarget();
    target->access = hit->access;
    if (hit->x)
        target->hasXAccess = true;
    return true;
}

bool SaxClassParser::textScript(QStringView text, bool alarm)
{
    if (text.isEmpty()) {
        error(AbstractLog::tr("Script is empty for param '%1' in '%2'").arg(curParam->name, fileName));
        return false;
    }
    const QString body = pooled(text);
    // Without a shared engine (tools that only read the classes) the script is kept unchecked.
    // A program accepted before in this file is not checked again: it compiles the same way, and
    // loading needs nothing else from the engine.
    ScriptCache* cache = ScriptCache::of(share::scriptEngine);
    // Alarm programs differ only in their body: a body accepted before is known without
    // building its program again.
    if (cache && alarm && checkedAlarms.contains(body))
        cache = nullptr;
    if (cache) {
        QString program;
        if (alarm) {
            program = QStringLiteral("function myFunc(param) { ") + body + QStringLiteral(" }");
        } else {
            // Arguments in ascending order of their ids, as the map keeps them.
            const QString argList = curParam->args.keys().join(QStringLiteral(", "));
            program = QStringLiteral("function myFunc(") + argList + QStringLiteral(") { ") + body +
                      QStringLiteral(" }");
        }
        if (!checkedPrograms.contains(program)) {
            QJSValue exception;
            if (!cache->define(program, QStringLiteral("myFunc"), nullptr, &exception)) {
                error(AbstractLog::tr("Script '%1' for param '%2' in '%3' : %4.")
                          .arg(program, curParam->name, fileName, exception.toString()));
                return false;
            }
            checkedPrograms.insert(program);
        }
        if (alarm)
            checkedAlarms.insert(body);
    }
    if (alarm)
        curParam->alarmScript = body;
    else
        curParam->script = body;
    return true;
}
