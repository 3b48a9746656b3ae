#include "paramcore.h"

#include "abstractlog.h"
#include "paramclass.h"
#include "scriptcache.h"
#include "share.h"
#include "utils.h"

#include <QObject>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QJSEngine>
#include <algorithm>
#include <cmath>

namespace
{

// A file name: the bytes up to the first zero byte, in the file system's UTF-8.
QString fileNameUpToZero(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return utils::bytesToFileName(zero < 0 ? bytes : bytes.left(zero));
}

QString hexPairs(const QByteArray& bytes)
{
    QByteArray out;
    utils::byteArrayHexEncoding(bytes, out, '.');
    return QString::fromLatin1(out);
}

void logError(const QString& text)
{
    if (share::pLog)
        share::pLog->addError(text);
}

} // namespace

ParamCore::ParamCore() = default;

QString ParamCore::typeToString() const
{
    switch (type) {
    case Vexo::UINT:
        return QStringLiteral("UINT");
    case Vexo::INT:
        return QStringLiteral("INT");
    case Vexo::FLOAT:
        return QStringLiteral("FLOAT");
    case Vexo::ASCIIZ:
        return QStringLiteral("ASCIIZ");
    case Vexo::BYTE_ARRAY:
        return QStringLiteral("BYTE_ARRAY");
    case Vexo::FILE:
        return QStringLiteral("FILE");
    }
    return QStringLiteral("TYPE UNDEFINED");
}

bool ParamCore::isNumericType() const
{
    return type == Vexo::UINT || type == Vexo::INT || type == Vexo::FLOAT;
}

bool ParamCore::isAlarmType() const
{
    return !alarmScript.isEmpty();
}

int ParamCore::getValueAsInt(quint32 value)
{
    qint32 result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

float ParamCore::getValueAsFloat(quint32 value)
{
    float result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

quint32 ParamCore::fromIntValueTypecast(int value)
{
    return ulong_typecast_from_int(value);
}

quint32 ParamCore::fromFloatValueTypecast(float value)
{
    return ulong_typecast_from_float(value);
}

// ---- read presentation --------------------------------------------------------------------

void ParamCore::getReadValuePresentation(const PresentationInfo* info, QString* text,
                                         QStringList* parts) const
{
    const PresentationInfo defaults;
    if (!info)
        info = &defaults;

    if (statCount < 1) {
        if (text)
            getReadValueNotStatisticalPresentationString(info, *text);
        return;
    }

    // Each word is read as the type holds it: the sum of signed samples is a signed word, and a
    // float's bits are no number at all until they are read as a float.
    auto number = [this](quint32 w) -> double {
        switch (type) {
        case Vexo::INT:
            return double(getValueAsInt(w));
        case Vexo::FLOAT:
            return double(getValueAsFloat(w));
        default:
            return double(w);
        }
    };
    const double n = statCount;
    const double mean = number(statSum) / n;
    // Squares are never negative, so for whole numbers their sum is an unsigned word.
    const double squares = type == Vexo::FLOAT ? number(statSquareSum) : double(statSquareSum);
    // Rounding may leave the variance a hair below 0; its root is then 0, not nan.
    const double deviation = std::sqrt(std::max(0.0, squares / n - mean * mean));

    QString current, meanText, devText, minText, maxText;
    if (info->scaled) {
        const double s = info->scale;
        const double o = info->offset;
        current = QString::number(number(readValue) * s + o, 'f', 1);
        minText = QString::number(number(statMin) * s + o, 'f', 1);
        maxText = QString::number(number(statMax) * s + o, 'f', 1);
        meanText = QString::number(mean * s + o, 'f', 1);
        devText = QString::number(deviation * s, 'f', 2);
    } else {
        auto sample = [this](quint32 w) -> QString {
            switch (type) {
            case Vexo::INT:
                return QString::number(getValueAsInt(w));
            case Vexo::FLOAT:
                return QString::number(double(getValueAsFloat(w)));
            default:
                return QString::number(w);
            }
        };
        current = sample(readValue);
        const auto minName = valueNames.constFind(statMin);
        minText = minName != valueNames.constEnd() ? *minName : sample(statMin);
        const auto maxName = valueNames.constFind(statMax);
        maxText = maxName != valueNames.constEnd() ? *maxName : sample(statMax);
        meanText = QString::number(mean, 'f', 1);
        devText = QString::number(deviation, 'f', 2);
    }

    if (text)
        *text = QStringLiteral("%1; %2 (%3); %4 - %5").arg(current, meanText, devText, minText, maxText);
    if (parts)
        *parts << current << meanText << devText << minText << maxText;
}

void ParamCore::getReadValueNotStatisticalPresentationString(const PresentationInfo* info, QString& out) const
{
    switch (type) {
    case Vexo::UINT:
        presentAsUint(info, out);
        return;
    case Vexo::INT:
        presentAsInt(info, out);
        return;
    case Vexo::FLOAT:
        presentAsFloat(info, out);
        return;
    case Vexo::ASCIIZ:
        presentAsAsciiz(out);
        return;
    case Vexo::BYTE_ARRAY:
        presentAsByteArray(out);
        return;
    case Vexo::FILE:
        presentAsFile(out);
        return;
    }
    out = QObject::tr("[grvns] presentation error");
}

void ParamCore::presentAsUint(const PresentationInfo* info, QString& out) const
{
    out = getReadValueAlias();
    if (!out.isEmpty())
        return;
    if (info && info->scaled) {
        const float v = float(double(readValue) * info->scale + info->offset);
        out = QString::number(double(v), 'f', 6);
        return;
    }
    getUintPresentationByRadix(readValue, info ? info->radix : 10, out);
}

void ParamCore::presentAsInt(const PresentationInfo* info, QString& out) const
{
    out = getReadValueAlias();
    if (!out.isEmpty())
        return;
    const int value = getValueAsInt(readValue);
    if (info && info->scaled) {
        const float v = float(double(value) * info->scale + info->offset);
        out = QString::number(double(v), 'f', 6);
        return;
    }
    out = QString::number(value);
}

void ParamCore::presentAsFloat(const PresentationInfo* info, QString& out) const
{
    out = getReadValueAlias();
    if (!out.isEmpty())
        return;
    const float value = getValueAsFloat(readValue);
    if (info && info->scaled) {
        const float v = float(double(value) * info->scale + info->offset);
        out = QString::number(double(v), 'f', 6);
        return;
    }
    out = QString::number(double(value), 'f', 6);
}

void ParamCore::presentAsAsciiz(QString& out) const
{
    out = utils::asciizToText(readBytes);
}

void ParamCore::presentAsByteArray(QString& out) const
{
    out = hexPairs(readBytes);
}

void ParamCore::presentAsFile(QString& out) const
{
    // A file name ends at a zero byte like any 8-bit text; anything but a plain name would
    // point outside the files folder, so it is never looked up.
    out = fileNameUpToZero(readBytes);
    if (out.isEmpty()) { // nothing read yet
        out += QObject::tr(": file not found");
        return;
    }
    if (!share::isPlainFileName(out)) {
        static QString lastRefused;
        if (out != lastRefused) {
            lastRefused = out;
            logError(
                AbstractLog::tr("[ParamCore::presentAsFile()] Refused file name '%1' of param '%2': not a "
                                "plain file name")
                    .arg(out, name));
        }
        out += QObject::tr(": file not found");
        return;
    }
    const QFileInfo file(share::makeUpFileName(out));
    if (!file.isFile()) {
        out += QObject::tr(": file not found");
        return;
    }
    const QDateTime modified = file.lastModified();
    const QDate d = modified.date();
    const QTime t = modified.time();
    out += QStringLiteral(": %1B %2.%3.%4 %5:%6:%7")
               .arg(file.size())
               .arg(d.day())
               .arg(d.month())
               .arg(d.year())
               .arg(t.hour())
               .arg(t.minute())
               .arg(t.second());
}

void ParamCore::getUintPresentationByRadix(unsigned int value, int radix, QString& out)
{
    switch (radix) {
    case 2: {
        out = QStringLiteral("0b ") + QString::number(value, 2);
        for (int i = int(out.size()); i - 4 > 3; i -= 4)
            out.insert(i - 4, QLatin1Char('.'));
        return;
    }
    case 8:
        out = QLatin1Char('0') + QString::number(value, 8);
        return;
    case 10:
        out = QString::number(value);
        return;
    case 16:
        out = QStringLiteral("0x") + QString::number(value, 16);
        return;
    }
    out = QObject::tr("radix invalid");
}

// ---- write presentation -------------------------------------------------------------------

void ParamCore::getWritePresentationString(QString& out, quint32 value, const PresentationInfo* info) const
{
    bool scaled = info && info->scaled;
    if (!variants.isEmpty()) {
        const auto named = valueNames.constFind(value);
        if (named != valueNames.constEnd()) {
            out = *named;
            return;
        }
        scaled = false;
    }

    if (scaled) {
        float v;
        switch (type) {
        case Vexo::UINT:
            v = float(value);
            break;
        case Vexo::INT:
            v = float(getValueAsInt(value));
            break;
        case Vexo::FLOAT:
            v = getValueAsFloat(value);
            break;
        default:
            out = QStringLiteral("[gwps_1] presentation error");
            return;
        }
        const float r = float(double(v) * info->scale + info->offset);
        out = QString::number(double(r), 'g', 6);
        return;
    }

    switch (type) {
    case Vexo::UINT:
        getUintPresentationByRadix(value, info ? info->radix : 10, out);
        return;
    case Vexo::INT:
        out = QString::number(getValueAsInt(value));
        return;
    case Vexo::FLOAT:
        out = QString::number(double(getValueAsFloat(value)), 'g', 6);
        return;
    default:
        out = QStringLiteral("[gwps_2] presentation error");
        return;
    }
}

void ParamCore::getWritePresentationString(QString& out, const QByteArray& bytes, const QString& text) const
{
    switch (type) {
    case Vexo::UINT:
    case Vexo::INT:
    case Vexo::FLOAT:
        out = QStringLiteral("[gwps_1] presentation error");
        return;
    case Vexo::ASCIIZ:
        out = utils::asciizToText(bytes);
        return;
    case Vexo::FILE:
        out = fileNameUpToZero(bytes);
        return;
    case Vexo::BYTE_ARRAY:
        out = hexPairs(bytes);
        if (!text.isEmpty())
            out += QLatin1Char('@') + text;
        return;
    }
    out = QObject::tr("[gwps_2] presentation error");
}

// ---- value names --------------------------------------------------------------------------

QString ParamCore::getReadValueAlias() const
{
    return valueNames.value(readValue);
}

bool ParamCore::findAlias(const QString& aliasName, quint32& value) const
{
    for (auto it = valueNames.constBegin(); it != valueNames.constEnd(); ++it) {
        if (it.value() == aliasName) {
            value = it.key();
            return true;
        }
    }
    return false;
}

void ParamCore::copyFixedValues(ParamClass* pc)
{
    if (!pc)
        return;
    // Appended, not replaced, so values already held stay; an empty target shares the class's
    // containers instead of copying them (thousands of parameters use the same lists).
    if (variants.isEmpty())
        variants = pc->variants;
    else
        variants += pc->variants;
    if (valueNames.isEmpty())
        valueNames = pc->valueNames;
    else
        valueNames.insert(pc->valueNames);
}

// ---- alarm scripts ------------------------------------------------------------------------

namespace
{

enum AlarmFailure { NoEngine, ScriptError, Thrown, EmptyResult, NotANumber, Stopped };

// A broken script fails for every value; say so once per script and kind, not per value.
void reportAlarmFailure(const QString& script, AlarmFailure kind, const QString& detail)
{
    static QHash<QString, quint8> reported;
    if (reported.size() > 1024)
        reported.clear();
    quint8& seen = reported[script];
    if (seen & (1u << kind))
        return;
    seen |= quint8(1u << kind);
    if (share::pLog)
        share::pLog->addWarning(AbstractLog::tr("[ParamCore::calcAlarmState()] Alarm script %1; "
                                                "level NORM is taken instead. Script: %2")
                                    .arg(detail, script));
}

QString valueText(int value)
{
    return QString::number(value);
}

QString valueText(uint value)
{
    return QString::number(value);
}

QString valueText(const QString& value)
{
    return value;
}

} // namespace

template <typename T> int ParamCore::calcAlarmState(const QString& script, T value) const
{
    // A failed evaluation must not read as 0, which is EMERG: every failure gives NORM.
    ScriptCache* cache = ScriptCache::of(share::scriptEngine);
    if (!cache) {
        reportAlarmFailure(script, NoEngine, AbstractLog::tr("cannot run: no script engine"));
        return Vexo::NORM;
    }
    const QString program = QStringLiteral("function myFunc(value) { ") + script + QStringLiteral(" }");
    QJSValue result;
    bool threw = false;
    const bool ran = cache->run(program, QStringLiteral("myFunc"), QJSValueList{QJSValue(value)}, &result, &threw);
    if (cache->lastInterrupted()) {
        reportAlarmFailure(script, Stopped, AbstractLog::tr("was stopped after %1 ms").arg(cache->timeLimit()));
        return Vexo::NORM;
    }
    if (!ran) {
        reportAlarmFailure(script, ScriptError,
                           AbstractLog::tr("does not compile: %1").arg(result.toString()));
        return Vexo::NORM;
    }
    if (threw) {
        reportAlarmFailure(script, Thrown, AbstractLog::tr("threw %1").arg(result.toString()));
        return Vexo::NORM;
    }
    // Numbers and numeric strings ("5") give their ToInt32; anything else (undefined, null,
    // booleans, objects, "abc", blanks, NaN, infinities) is no level.
    const QString text = result.isNumber() ? QString() : result.toString();
    if (!result.isNumber() && text.isEmpty()) {
        qWarning("%s", qPrintable(QStringLiteral("Script for param '%1' returns NULL value string: %2")
                                      .arg(valueText(value), script)));
        reportAlarmFailure(script, EmptyResult, AbstractLog::tr("returned an empty string"));
        return Vexo::NORM;
    }
    const bool number = result.isNumber() || (result.isString() && !text.trimmed().isEmpty());
    if (!number || !std::isfinite(result.toNumber())) {
        reportAlarmFailure(script, NotANumber,
                           AbstractLog::tr("returned no number but '%1'").arg(result.toString()));
        return Vexo::NORM;
    }
    return result.toInt();
}

template VEXO_KERNEL_EXPORT int ParamCore::calcAlarmState<int>(const QString&, int) const;
template VEXO_KERNEL_EXPORT int ParamCore::calcAlarmState<uint>(const QString&, uint) const;
template VEXO_KERNEL_EXPORT int ParamCore::calcAlarmState<QString>(const QString&, QString) const;

QList<Vexo::AlarmType> ParamCore::listAlarmState() const
{
    QList<Vexo::AlarmType> levels;
    for (int n = Vexo::EMERG; n <= Vexo::DEBUG; ++n) {
        if (alarmScript.contains(QStringLiteral("return %1").arg(n)))
            levels.append(Vexo::AlarmType(n));
    }
    return levels;
}

// ---- value text to value ------------------------------------------------------------------

bool imageToParamType(const QString& text, Vexo::ParamType type, quint32* value, QByteArray* bytes)
{
    if (text.isEmpty()) {
        logError(AbstractLog::tr("[imageToNumericType()] empty string to convert"));
        return false;
    }
    const auto noTarget = [] {
        logError(AbstractLog::tr("[imageToNumericType()] Target variable is not passed"));
        return false;
    };

    switch (type) {
    case Vexo::UINT: {
        if (!value)
            return noTarget();
        bool ok = false;
        *value = text.toUInt(&ok, 0);
        if (!ok) {
            logError(AbstractLog::tr("[imageToNumericType()] Expected unsigned integer value but '%1' found")
                         .arg(text));
            return false;
        }
        return true;
    }
    case Vexo::INT: {
        bool ok = false;
        const int number = text.toInt(&ok, 0);
        if (!ok) {
            logError(
                AbstractLog::tr("[imageToNumericType()] Expected integer value but '%1' found").arg(text));
            return false;
        }
        if (!value)
            return noTarget();
        *value = ulong_typecast_from_int(number);
        return true;
    }
    case Vexo::FLOAT: {
        bool ok = false;
        const float number = text.toFloat(&ok);
        if (!ok) {
            logError(AbstractLog::tr("[imageToNumericType()] Expected float value but '%1' found").arg(text));
            return false;
        }
        if (!value)
            return noTarget();
        *value = ulong_typecast_from_float(number);
        return true;
    }
    case Vexo::ASCIIZ:
    case Vexo::FILE:
        if (!bytes)
            return noTarget();
        *bytes = type == Vexo::ASCIIZ ? utils::textToAsciiz(text) : utils::fileNameToBytes(text);
        return true;
    case Vexo::BYTE_ARRAY:
        if (!bytes)
            return noTarget();
        if (!utils::byteArrayHexDecoding(text.toLatin1(), *bytes, '.')) {
            logError(AbstractLog::tr("[imageToNumericType()] Expected hex-value string of the "
                                     "even-value size, but found '%1'")
                         .arg(text));
            return false;
        }
        return true;
    }
    return true;
}
