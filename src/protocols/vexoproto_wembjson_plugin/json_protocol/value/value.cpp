#include "value.h"

#include "array.h"
#include "exception.h"
#include "object.h"

#include <utility>

namespace wembjson
{

Value::Value(int i) : m_iType(INTEGER), m_iValue(i) {}

Value::Value(double d) : m_iType(REAL), m_dValue(d) {}

Value::Value(float f) : m_iType(REAL), m_dValue(f) {}

Value::Value(const char* s) : m_iType(STRING), m_sValue(s ? s : "") {}

Value::Value(char* s) : m_iType(STRING), m_sValue(s ? s : "") {}

Value::Value(const std::string& s) : m_iType(STRING), m_sValue(s) {}

Value::Value(std::string&& s) : m_iType(STRING), m_sValue(std::move(s)) {}

Value::Value(const char* data, size_t size) : m_iType(STRING), m_sValue(data, size) {}

Value::Value(pArray a) : m_iType(ARRAY), m_pArray(std::move(a)) {}

Value::Value(pObject o) : m_iType(OBJECT), m_pObject(std::move(o)) {}

Value& Value::operator=(int i)
{
    m_iType = INTEGER;
    m_iValue = i;
    return *this;
}

Value& Value::operator=(double d)
{
    m_iType = REAL;
    m_dValue = d;
    return *this;
}

Value& Value::operator=(const std::string& s)
{
    m_iType = STRING;
    m_sValue = s;
    return *this;
}

Value& Value::operator=(const char* s)
{
    m_iType = STRING;
    m_sValue = s ? s : "";
    return *this;
}

Value& Value::operator=(pArray a)
{
    m_iType = ARRAY;
    m_pArray = std::move(a);
    return *this;
}

Value& Value::operator=(pObject o)
{
    m_iType = OBJECT;
    m_pObject = std::move(o);
    return *this;
}

int Value::get_int() const
{
    if (m_iType != INTEGER)
        JSON_THROW("Uncorrect type");
    return m_iValue;
}

double Value::get_double() const
{
    if (m_iType != REAL)
        JSON_THROW("Uncorrect type");
    return m_dValue;
}

std::string Value::get_string() const
{
    if (m_iType != STRING)
        JSON_THROW("Uncorrect type");
    return m_sValue;
}

pArray Value::get_array() const
{
    if (m_iType != ARRAY)
        JSON_THROW("Uncorrect type");
    return m_pArray;
}

pObject Value::get_object() const
{
    if (m_iType != OBJECT)
        JSON_THROW("Uncorrect type");
    return m_pObject;
}

const std::string& Value::string_ref() const
{
    if (m_iType != STRING)
        JSON_THROW("Uncorrect type");
    return m_sValue;
}

} // namespace wembjson
