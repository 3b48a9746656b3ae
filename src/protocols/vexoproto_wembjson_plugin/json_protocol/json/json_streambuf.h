#ifndef JSON_STREAMBUF_H
#define JSON_STREAMBUF_H

#include "basic_json.h"
#include "mstreambuf.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace wembjson
{

// Cuts a received byte stream into complete top-level objects by counting braces, parses each
// one and queues the results. Braces inside strings (escapes honoured) do not count.
class json_streambuf : public mstreambuf, public basic_json
{
public:
    // Objects larger than this are dropped; the stream then resynchronises on the next object.
    static constexpr int defaultMaxObjectSize = 1024 * 1024;

    typedef std::function<void(const std::string&)> ErrorHandler;

    json_streambuf();

    pObject get_object();

    void setMaxObjectSize(int bytes);
    int maxObjectSize() const { return m_iMaxObjectSize; }

    // Receives the text of every dropped object; by default it is printed as "[err] %s".
    void setErrorHandler(ErrorHandler handler);

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int_type overflow(int_type c) override;

private:
    enum Phase { SEEK_START = 0, IN_OBJECT = 1, SKIP_OBJECT = 2 };

    void consumeGuarded(const char* s, size_t n);
    void consume(const char* s, size_t n);
    void append(const char* s, size_t n);
    void setUsed(int used);
    int used() const { return int(pptr() - pbase()); }
    void complete();
    void resetObject();
    void report(const std::string& text);

    int m_iPhase = SEEK_START;
    int m_iOpen = 0;
    int m_iClose = 0;
    bool m_bInString = false;
    bool m_bEscape = false;
    long long m_llObjectBytes = 0;
    int m_iMaxObjectSize = defaultMaxObjectSize;
    std::deque<pObject> m_queue;
    ErrorHandler m_errorHandler;
};

} // namespace wembjson

#endif // JSON_STREAMBUF_H
