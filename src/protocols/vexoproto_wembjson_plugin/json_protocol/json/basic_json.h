#ifndef BASIC_JSON_H
#define BASIC_JSON_H

#include "jsontypes.h"

#include <string>
#include <vector>

namespace wembjson
{

// The reader's dialect: strict JSON, or the extended one whose members may have integer names
// or stand alone without a value.
enum ParserType { JSON_PARSER = 0, VEXO_PARSER = 1 };

// 0..9 for the characters '0'..'9', -1 for every other character.
int get_digit(char c);

// Recursive-descent reader over a byte buffer. Errors throw Exception.
class basic_json
{
public:
    // Objects and arrays nested deeper than this are refused, so hostile input cannot exhaust the stack.
    static constexpr int maxDepth = 512;

    explicit basic_json(ParserType type);

    ParserType parserType() const { return m_type; }

    pObject parse(char* text, int length);

    pObject parse_object(char* text, int length, int& pos);
    pElement parse_element(char* text, int length, int& pos);
    pArray parse_array(char* text, int length, int& pos);
    pValue parse_value(char* text, int length, int& pos);
    pValue read_number(char* text, int length, int& pos);
    std::string read_string(char* text, int length, int& pos);
    void ignore(char* text, int length, int& pos);

private:
    class DepthGuard;

    ParserType m_type;
    int m_iDepth = 0;
    std::vector<pElement> m_members;
};

} // namespace wembjson

#endif // BASIC_JSON_H
