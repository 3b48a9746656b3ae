// The JSON splitter and reader on arbitrary bytes: no crash, no sanitizer report, the same
// objects and reports whatever the chunking, writers that read back, and agreement with
// QJsonDocument wherever both accept a document of valid UTF-8.

#include "../auto/jsoncodec/jsoncompare.h"

#include "array.h"
#include "basic_json.h"
#include "element.h"
#include "exception.h"
#include "json.h"
#include "jsonwriter.h"
#include "object.h"
#include "value.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace wembjson;

namespace
{

[[noreturn]] void fail(const std::string& what, const std::string& detail)
{
    std::fprintf(stderr, "json_fuzzer: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}

std::string compact(const pObject& o)
{
    std::ostringstream os;
    os << o;
    return os.str();
}

// Parses one object at the start of an exact-size copy; end receives the position after it.
pObject read(const char* data, size_t size, ParserType type, int& end, std::string* error = nullptr)
{
    std::unique_ptr<char[]> copy(new char[size ? size : 1]);
    std::memcpy(copy.get(), data, size);
    end = 0;
    try {
        basic_json reader(type);
        return reader.parse_object(copy.get(), int(size), end);
    } catch (const Exception& e) {
        if (error)
            *error = e.what();
    }
    return pObject();
}

// Reals are written with six digits and may take the exponent form, which the reader refuses.
bool writtenWithExponent(const std::string& text)
{
    // An 'e' straight after a digit and before a sign can only come from a real.
    for (size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == 'e' && text[i - 1] >= '0' && text[i - 1] <= '9' &&
            (text[i + 1] == '+' || text[i + 1] == '-'))
            return true;
    return false;
}

void checkWriters(const pObject& o, ParserType type)
{
    const std::string once = compact(o);
    int end = 0;
    std::string error;
    const pObject again = read(once.data(), once.size(), type, end, &error);
    if (!again) {
        if (writtenWithExponent(once))
            return;
        fail("compact output does not read back", once + "\n" + error);
    }
    if (compact(again) != once)
        fail("compact output changed on reading back", once + "\n" + compact(again));

    const std::string indented = write_formated(o);
    if (!writtenWithExponent(indented)) {
        const pObject fromIndented = read(indented.data(), indented.size(), type, end, &error);
        if (!fromIndented || compact(fromIndented) != once)
            fail("indented output does not read back", indented + "\n" + error);
    }
}

bool validUtf8(const char* data, size_t size)
{
    return QString::fromUtf8(data, qsizetype(size)).toUtf8() == QByteArray(data, qsizetype(size));
}

struct Outcome {
    std::vector<std::string> objects;
    std::vector<std::string> errors;
    bool operator==(const Outcome& o) const { return objects == o.objects && errors == o.errors; }
};

Outcome split(const char* data, size_t size, const std::vector<size_t>& cuts, int maxObjectSize)
{
    Outcome out;
    json stream;
    stream.splitter()->setMaxObjectSize(maxObjectSize);
    stream.splitter()->setErrorHandler([&](const std::string& t) { out.errors.push_back(t); });
    size_t at = 0;
    for (size_t cut : cuts) {
        stream.write(data + at, std::streamsize(cut - at));
        at = cut;
        while (pObject o = stream.get_object())
            out.objects.push_back(compact(o));
    }
    stream.write(data + at, std::streamsize(size - at));
    while (pObject o = stream.get_object())
        out.objects.push_back(compact(o));
    if (!stream.good())
        fail("stream went bad", std::string());
    return out;
}

std::string describe(const Outcome& o)
{
    std::string s;
    for (const std::string& x : o.objects)
        s += "object " + x + "\n";
    for (const std::string& x : o.errors)
        s += "error " + x + "\n";
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size > 65536)
        return 0;
    const char* data = reinterpret_cast<const char*>(bytes ? bytes : reinterpret_cast<const uint8_t*>(""));

    // The reader in both dialects.
    for (ParserType type : {JSON_PARSER, VEXO_PARSER}) {
        int end = 0;
        const pObject o = read(data, size, type, end);
        if (!o)
            continue;
        if (end <= 0 || size_t(end) > size)
            fail("end position outside the text", std::to_string(end));
        checkWriters(o, type);
        if (type == JSON_PARSER && validUtf8(data, size_t(end))) {
            QJsonParseError err;
            const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(data, end), &err);
            QString why;
            if (err.error == QJsonParseError::NoError && !jsoncompare::sameObject(*o, doc.object(), &why))
                fail("differs from QJsonDocument", std::string(data, size_t(end)) + "\n" + why.toStdString());
        }
    }

    // The splitter: one chunk, random chunks and single bytes give the same result.
    uint32_t seed = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        seed = (seed ^ bytes[i]) * 16777619u;
    std::minstd_rand rng(seed | 1);
    std::vector<size_t> random;
    for (size_t at = 0; size > 0;) {
        at += 1 + rng() % 64;
        if (at >= size)
            break;
        random.push_back(at);
    }
    std::vector<size_t> singles;
    if (size <= 4096)
        for (size_t at = 1; at < size; ++at)
            singles.push_back(at);
    for (int limit : {json_streambuf::defaultMaxObjectSize, 64}) {
        const Outcome whole = split(data, size, {}, limit);
        const Outcome chunked = split(data, size, random, limit);
        if (!(whole == chunked))
            fail("random chunks differ", describe(whole) + "---\n" + describe(chunked));
        if (!singles.empty() && !(split(data, size, singles, limit) == whole))
            fail("single bytes differ", describe(whole));
        for (const std::string& text : whole.objects) {
            int end = 0;
            const pObject o = read(text.data(), text.size(), JSON_PARSER, end);
            if (!o && !writtenWithExponent(text))
                fail("queued object does not read back", text);
        }
    }
    return 0;
}
