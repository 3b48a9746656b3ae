#include "mstreambuf.h"

#include <cstring>

namespace wembjson
{

mstreambuf::mstreambuf(int size)
    : m_buffer(new char[size_t(size > 0 ? size : 1)]), m_iSize(size > 0 ? size : 1)
{
    setp(m_buffer.get(), m_buffer.get() + m_iSize);
}

void mstreambuf::size(int n)
{
    if (n <= m_iSize)
        return;
    std::unique_ptr<char[]> grown(new char[size_t(n)]);
    std::memcpy(grown.get(), m_buffer.get(), size_t(m_iSize));
    const int oldSize = m_iSize;
    m_buffer = std::move(grown);
    m_iSize = n;
    setp(m_buffer.get(), m_buffer.get() + m_iSize);
    pbump(oldSize);
}

mstreambuf::int_type mstreambuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    if (pptr() == epptr())
        size(grownSize(m_iSize));
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

} // namespace wembjson
