#ifndef JSONCOMPARE_H
#define JSONCOMPARE_H

// Compares a tree of the codec with what QJsonDocument reads from the same text.
// Integers are 32-bit words in the codec, so a value may also match as its unsigned word.
// Names may repeat in the codec; QJsonObject keeps the last one, so only that one is compared.

#include "array.h"
#include "element.h"
#include "object.h"
#include "value.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>

#include <cstdint>
#include <string>

using namespace wembjson;

namespace jsoncompare
{

inline QString fromBytes(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool sameObject(const Object& ours, const QJsonObject& theirs, QString* why);

inline bool sameValue(const Value& ours, const QJsonValue& theirs, QString* why)
{
    switch (ours.type()) {
    case Value::INTEGER: {
        const double d = theirs.toDouble();
        const int i = ours.get_int();
        if (theirs.isDouble() && (d == double(i) || d == double(uint32_t(i))))
            return true;
        *why = QString("integer %1 against %2").arg(i).arg(d, 0, 'g', 17);
        return false;
    }
    case Value::REAL:
        if (theirs.isDouble() && theirs.toDouble() == ours.get_double())
            return true;
        *why = QString("real %1 against %2")
                   .arg(ours.get_double(), 0, 'g', 17)
                   .arg(theirs.toDouble(), 0, 'g', 17);
        return false;
    case Value::STRING:
        if (theirs.isString() && theirs.toString() == fromBytes(ours.get_string()))
            return true;
        *why = QString("string '%1' against '%2'").arg(fromBytes(ours.get_string()), theirs.toString());
        return false;
    case Value::ARRAY: {
        if (!theirs.isArray()) {
            *why = "array against another kind";
            return false;
        }
        const Array& a = *ours.get_array();
        const QJsonArray b = theirs.toArray();
        if (qsizetype(a.size()) != b.size()) {
            *why = QString("array of %1 against %2").arg(a.size()).arg(b.size());
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameValue(*a[i], b.at(qsizetype(i)), why))
                return false;
        return true;
    }
    case Value::OBJECT:
        if (!theirs.isObject()) {
            *why = "object against another kind";
            return false;
        }
        return sameObject(*ours.get_object(), theirs.toObject(), why);
    }
    *why = "unknown kind";
    return false;
}

inline bool sameObject(const Object& ours, const QJsonObject& theirs, QString* why)
{
    QSet<QString> names;
    for (size_t i = ours.size(); i-- > 0;) {
        const Element& e = *ours[i];
        if (!e.isPair() || e.first->type() != Value::STRING) {
            *why = "member that is not a named pair";
            return false;
        }
        const QString name = fromBytes(e.first->get_string());
        if (names.contains(name))
            continue; // an earlier duplicate; the last one counts
        names.insert(name);
        if (!theirs.contains(name)) {
            *why = QString("member '%1' missing").arg(name);
            return false;
        }
        if (!sameValue(*e.second, theirs.value(name), why))
            return false;
    }
    if (names.size() != theirs.size()) {
        *why = QString("%1 names against %2").arg(names.size()).arg(theirs.size());
        return false;
    }
    return true;
}

} // namespace jsoncompare

#endif // JSONCOMPARE_H
