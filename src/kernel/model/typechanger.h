#pragma once

#include <QtGlobal>
#include <cstring>

// One 32-bit cell read as word, signed int or float. The anonymous union is the documented
// punning form of g++ and clang; the free functions below copy with memcpy instead.
class TypeChanger
{
public:
    union {
        quint32 uValue;
        qint32 iValue;
        float fValue;
    };

    TypeChanger() : uValue(0) {}
    TypeChanger(int value) : iValue(value) {}
    TypeChanger(float value) : fValue(value) {}
};

static_assert(sizeof(TypeChanger) == 4, "TypeChanger must be one 32-bit word");
static_assert(sizeof(float) == 4, "float must be IEEE single precision");

// The bits of the argument as a value word.
inline quint32 ulong_typecast_from_int(int value)
{
    quint32 word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

inline quint32 ulong_typecast_from_float(float value)
{
    quint32 word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}
