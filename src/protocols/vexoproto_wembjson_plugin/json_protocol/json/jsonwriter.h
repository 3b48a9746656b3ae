#ifndef JSONWRITER_H
#define JSONWRITER_H

#include "jsontypes.h"

#include <ostream>
#include <string>

namespace wembjson
{

// Compact form: no white space; strings are escaped so that any byte string reads back unchanged.
std::ostream& operator<<(std::ostream& os, const Value& value);
std::ostream& operator<<(std::ostream& os, const pValue& value);
std::ostream& operator<<(std::ostream& os, const pElement& element);
std::ostream& operator<<(std::ostream& os, const pArray& array);
std::ostream& operator<<(std::ostream& os, const pObject& object);

// Indented form, two blanks per level.
void write(std::ostream& os, const pElement& element, std::string indent);
void write(std::ostream& os, const pArray& array, std::string indent);
void write(std::ostream& os, const pObject& object, std::string indent, bool first);
void write(std::ostream& os, const pValue& value, std::string indent, bool first);
std::string write_formated(pObject object);

} // namespace wembjson

#endif // JSONWRITER_H
