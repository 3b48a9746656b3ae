#ifndef MSTREAMBUF_H
#define MSTREAMBUF_H

#include <memory>
#include <streambuf>

namespace wembjson
{

// Output stream buffer over one growable byte buffer that it owns.
class mstreambuf : public std::streambuf
{
public:
    explicit mstreambuf(int size);

    int size() const { return m_iSize; }
    // Moves the content into a new buffer of n bytes and puts the put position at the old size.
    // Only ever grows; a smaller n is ignored.
    void size(int n);

protected:
    int_type overflow(int_type c) override;

    char* buffer() const { return m_buffer.get(); }
    // The next size when growing: a tenth more, truncated (2000, 2200, 2420, 2662, ...).
    static int grownSize(int n) { return n + (n >= 10 ? n / 10 : 1); }

private:
    std::unique_ptr<char[]> m_buffer;
    int m_iSize;
};

} // namespace wembjson

#endif // MSTREAMBUF_H
