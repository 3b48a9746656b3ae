#include "json_streambuf.h"

#include "exception.h"
#include "jsonscan.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace wembjson
{

json_streambuf::json_streambuf() : mstreambuf(2000), basic_json(JSON_PARSER)
{
    // The put area is kept closed (pptr == epptr) so that every byte, single ones included,
    // reaches the splitter through overflow or xsputn.
    setUsed(0);
}

pObject json_streambuf::get_object()
{
    if (m_queue.empty())
        return pObject();
    pObject object = std::move(m_queue.front());
    m_queue.pop_front();
    return object;
}

void json_streambuf::setMaxObjectSize(int bytes)
{
    // Kept well inside int so that the buffer sizes and the give-up point cannot overflow.
    m_iMaxObjectSize = bytes < 1 ? 1 : (bytes > (1 << 30) ? (1 << 30) : bytes);
}

void json_streambuf::setErrorHandler(ErrorHandler handler)
{
    m_errorHandler = std::move(handler);
}

std::streamsize json_streambuf::xsputn(const char* s, std::streamsize n)
{
    if (s && n > 0)
        consumeGuarded(s, size_t(n));
    return n;
}

json_streambuf::int_type json_streambuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    consumeGuarded(&ch, 1);
    return c;
}

void json_streambuf::consumeGuarded(const char* s, size_t n)
{
    // An exception must not leave here: the stream would turn bad and take no more bytes.
    try {
        consume(s, n);
    } catch (...) {
        resetObject();
    }
}

void json_streambuf::consume(const char* s, size_t n)
{
    size_t i = 0;
    while (i < n) {
        if (m_iPhase == SEEK_START) {
            const void* open = std::memchr(s + i, '{', n - i);
            if (!open)
                return;
            i = size_t(static_cast<const char*>(open) - s) + 1;
            resetObject();
            m_iPhase = IN_OBJECT;
            m_iOpen = 1;
            m_llObjectBytes = 1;
            append("{", 1);
            continue;
        }

        // An object that never ends is given up after twice the size limit, so a stray brace
        // cannot stall the stream for good.
        long long budget = 2LL * m_iMaxObjectSize - m_llObjectBytes;
        if (budget < 0)
            budget = 0;
        const size_t stop = (budget < (long long)(n - i)) ? i + size_t(budget) : n;
        const size_t start = i;
        bool ended = false;
        // Kept in locals over the scan: the bytes read are chars, which the compiler must
        // otherwise assume to alias the members.
        bool inString = m_bInString;
        int open = m_iOpen;
        int close = m_iClose;
        // The byte after a backslash inside a string stands for itself, whatever it is.
        size_t escapedAt = m_bEscape ? i : size_t(-1);
        // Sixteen bytes at a time: only quotes, backslashes and braces are looked at.
        while (i < stop && !ended) {
            const size_t width = stop - i >= 16 ? 16 : stop - i;
            unsigned m = width == 16 ? jsonscan::mask16(s + i, '"', '\\', '{', '}')
                                     : jsonscan::maskN(s + i, width, '"', '\\', '{', '}');
            while (m) {
                const size_t at = i + size_t(__builtin_ctz(m));
                m &= m - 1;
                if (at == escapedAt)
                    continue;
                const char c = s[at];
                if (inString) {
                    if (c == '"')
                        inString = false;
                    else if (c == '\\')
                        escapedAt = at + 1;
                } else if (c == '"') {
                    inString = true;
                } else if (c == '{') {
                    ++open;
                } else if (c == '}' && ++close == open) {
                    ended = true;
                    i = at + 1;
                    break;
                }
            }
            if (!ended)
                i += width;
        }
        const bool escape = !ended && escapedAt == i;
        m_bInString = inString;
        m_bEscape = escape;
        m_iOpen = open;
        m_iClose = close;
        m_llObjectBytes += (long long)(i - start);

        if (m_iPhase == IN_OBJECT) {
            if (m_llObjectBytes > m_iMaxObjectSize) {
                report("[json_streambuf::xsputn()] Object larger than " + std::to_string(m_iMaxObjectSize) +
                       " bytes dropped");
                setUsed(0);
                m_iPhase = SKIP_OBJECT;
            } else {
                append(s + start, i - start);
            }
        }
        if (ended) {
            if (m_iPhase == IN_OBJECT)
                complete();
            resetObject();
        } else if (m_llObjectBytes >= 2LL * m_iMaxObjectSize) {
            report("[json_streambuf::xsputn()] No end of object within " +
                   std::to_string(2LL * m_iMaxObjectSize) + " bytes, looking for the next one");
            resetObject();
        }
    }
}

void json_streambuf::append(const char* s, size_t n)
{
    const int have = used();
    const long long need = (long long)have + (long long)n;
    while (need > size())
        size(grownSize(size()));
    std::memcpy(buffer() + have, s, n);
    setUsed(int(need));
}

void json_streambuf::setUsed(int count)
{
    setp(buffer(), buffer() + count);
    pbump(count);
}

void json_streambuf::complete()
{
    try {
        pObject object = parse(buffer(), used());
        m_queue.push_back(std::move(object));
    } catch (const std::exception& e) {
        report(exceptionDetail(e));
    }
}

void json_streambuf::resetObject()
{
    setUsed(0);
    m_iPhase = SEEK_START;
    m_iOpen = 0;
    m_iClose = 0;
    m_bInString = false;
    m_bEscape = false;
    m_llObjectBytes = 0;
}

void json_streambuf::report(const std::string& text)
{
    if (m_errorHandler) {
        try {
            m_errorHandler(text);
        } catch (...) {
        }
        return;
    }
    std::printf("[err] %s\n", text.c_str());
    std::fflush(stdout);
}

} // namespace wembjson
