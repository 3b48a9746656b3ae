#ifndef VALUE_H
#define VALUE_H

#include "jsontypes.h"

#include <cstddef>
#include <string>

namespace wembjson
{

// One value of a tree. Every kind has its own slot; only the slot of the current kind counts,
// the others keep whatever they last held.
class Value
{
public:
    enum Kind { INTEGER = 0, REAL = 1, STRING = 2, ARRAY = 3, OBJECT = 4 };

    Value(int i);
    Value(double d);
    Value(float f);
    Value(const char* s);
    Value(char* s);
    Value(const std::string& s);
    Value(std::string&& s);
    Value(const char* data, size_t size);
    Value(pArray a);
    Value(pObject o);

    Value& operator=(int i);
    Value& operator=(double d);
    Value& operator=(const std::string& s);
    Value& operator=(const char* s);
    Value& operator=(pArray a);
    Value& operator=(pObject o);

    int type() const { return m_iType; }

    int get_int() const;
    double get_double() const;
    std::string get_string() const;
    pArray get_array() const;
    pObject get_object() const;

    // Read access without a copy, for the writers; same kind check as get_string().
    const std::string& string_ref() const;

private:
    int m_iType;
    int m_iValue = 0;
    double m_dValue = 0.0;
    std::string m_sValue;
    pArray m_pArray;
    pObject m_pObject;
};

} // namespace wembjson

#endif // VALUE_H
