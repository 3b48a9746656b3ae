#ifndef JSONPTR_H
#define JSONPTR_H

#include <cstddef>
#include <utility>

namespace wembjson
{

// Shared ownership of one node of a tree, with the interface of QSharedPointer that the codec
// and its users need. The count is a plain integer: trees live in the thread that reads or
// builds them, and an atomic count costs more than the rest of the reading (two locked
// operations per node). The node and its count sit in one allocation, which is freed through
// the function stored with it, so a pointer may be released where its type is incomplete.
template <class T> class JsonPtr
{
public:
    typedef T element_type;

    JsonPtr() noexcept = default;
    JsonPtr(std::nullptr_t) noexcept {}
    JsonPtr(const JsonPtr& other) noexcept : m_value(other.m_value), m_block(other.m_block)
    {
        if (m_block)
            ++m_block->refs;
    }
    JsonPtr(JsonPtr&& other) noexcept : m_value(other.m_value), m_block(other.m_block)
    {
        other.m_value = nullptr;
        other.m_block = nullptr;
    }
    ~JsonPtr() { release(); }

    JsonPtr& operator=(const JsonPtr& other) noexcept
    {
        JsonPtr(other).swap(*this);
        return *this;
    }
    JsonPtr& operator=(JsonPtr&& other) noexcept
    {
        JsonPtr(std::move(other)).swap(*this);
        return *this;
    }
    JsonPtr& operator=(std::nullptr_t) noexcept
    {
        clear();
        return *this;
    }

    template <class... Args> static JsonPtr create(Args&&... args)
    {
        auto* block = new Block(std::forward<Args>(args)...);
        JsonPtr p;
        p.m_value = &block->value;
        p.m_block = block;
        return p;
    }

    T* data() const noexcept { return m_value; }
    T* get() const noexcept { return m_value; }
    T& operator*() const noexcept { return *m_value; }
    T* operator->() const noexcept { return m_value; }
    explicit operator bool() const noexcept { return m_block != nullptr; }
    bool operator!() const noexcept { return m_block == nullptr; }
    bool isNull() const noexcept { return m_block == nullptr; }

    void clear() noexcept { JsonPtr().swap(*this); }
    void reset() noexcept { clear(); }
    void swap(JsonPtr& other) noexcept
    {
        std::swap(m_value, other.m_value);
        std::swap(m_block, other.m_block);
    }

    friend bool operator==(const JsonPtr& a, const JsonPtr& b) noexcept { return a.m_block == b.m_block; }
    friend bool operator!=(const JsonPtr& a, const JsonPtr& b) noexcept { return a.m_block != b.m_block; }
    friend bool operator==(const JsonPtr& a, std::nullptr_t) noexcept { return !a.m_block; }
    friend bool operator!=(const JsonPtr& a, std::nullptr_t) noexcept { return a.m_block != nullptr; }

private:
    struct Count {
        long refs;
        void (*destroy)(Count*);
    };
    struct Block : Count {
        template <class... Args>
        explicit Block(Args&&... args) : Count{1, &Block::destroyBlock}, value(std::forward<Args>(args)...)
        {
        }
        static void destroyBlock(Count* c) { delete static_cast<Block*>(c); }
        T value;
    };

    void release() noexcept
    {
        if (m_block && --m_block->refs == 0)
            m_block->destroy(m_block);
    }

    T* m_value = nullptr;
    Count* m_block = nullptr;
};

} // namespace wembjson

#endif // JSONPTR_H
