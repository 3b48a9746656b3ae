#include "slabpool.h"

#include <atomic>
#include <cstdint>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define VEXO_SLAB_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXO_SLAB_POOL_OFF 1
#endif
#endif

namespace
{

std::atomic<std::size_t> g_mappedBytes{0};

constexpr std::size_t kLine = 64;

std::size_t roundUp(std::size_t n, std::size_t to)
{
    return (n + to - 1) / to * to;
}

} // namespace

// Lives at the start of its region; a slot finds it by rounding its address down.
struct SlabPool::Region {
    Region* prev = nullptr;
    Region* next = nullptr;
    void* freeList = nullptr; // freed slots, each holding the next one's address
    char* fresh = nullptr;    // first slot never handed out
    char* end = nullptr;
    std::size_t used = 0;
    bool linked = false;
};

SlabPool::SlabPool(std::size_t slotSize)
    // Whole cache lines: an object's fields keep the same lines whatever its slot.
    : m_slotSize(roundUp(slotSize < sizeof(void*) ? sizeof(void*) : slotSize, kLine)),
      m_firstSlot(roundUp(sizeof(Region), kLine))
{
}

SlabPool::~SlabPool()
{
    // Pools are static: objects still alive at exit keep their regions.
}

std::size_t SlabPool::mappedBytes()
{
    return g_mappedBytes.load(std::memory_order_relaxed);
}

bool SlabPool::isActive()
{
#ifdef VEXO_SLAB_POOL_OFF
    return false;
#else
    return true;
#endif
}

void SlabPool::link(Region* r) noexcept
{
    r->prev = nullptr;
    r->next = m_pAvailable;
    if (m_pAvailable)
        m_pAvailable->prev = r;
    m_pAvailable = r;
    r->linked = true;
}

void SlabPool::unlink(Region* r) noexcept
{
    if (r->prev)
        r->prev->next = r->next;
    else
        m_pAvailable = r->next;
    if (r->next)
        r->next->prev = r->prev;
    r->prev = r->next = nullptr;
    r->linked = false;
}

SlabPool::Region* SlabPool::newRegion()
{
    // Twice the size, then the unaligned ends cut off: the region starts on a 2 MiB boundary.
    const std::size_t span = 2 * kRegionSize;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kRegionSize - 1) & ~(std::uintptr_t(kRegionSize) - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::uintptr_t tail = aligned + kRegionSize;
    if (start + span > tail)
        munmap(reinterpret_cast<void*>(tail), start + span - tail);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), kRegionSize, MADV_HUGEPAGE);
#endif
    g_mappedBytes.fetch_add(kRegionSize, std::memory_order_relaxed);
    auto* r = new (reinterpret_cast<void*>(aligned)) Region;
    r->fresh = reinterpret_cast<char*>(aligned) + m_firstSlot;
    r->end = reinterpret_cast<char*>(aligned) + m_firstSlot +
             (kRegionSize - m_firstSlot) / m_slotSize * m_slotSize;
    return r;
}

void SlabPool::releaseRegion(Region* r) noexcept
{
    r->~Region();
    munmap(r, kRegionSize);
    g_mappedBytes.fetch_sub(kRegionSize, std::memory_order_relaxed);
}

void* SlabPool::allocate(std::size_t size)
{
#ifdef VEXO_SLAB_POOL_OFF
    return ::operator new(size);
#else
    if (roundUp(size, kLine) != m_slotSize)
        return ::operator new(size);
    std::lock_guard<std::mutex> lock(m_mutex);
    Region* r = m_pAvailable;
    if (!r) {
        r = newRegion();
        link(r);
    }
    void* slot;
    if (r->freeList) {
        slot = r->freeList;
        r->freeList = *static_cast<void**>(slot);
    } else {
        slot = r->fresh;
        r->fresh += m_slotSize;
    }
    ++r->used;
    if (!r->freeList && r->fresh >= r->end)
        unlink(r);
    return slot;
#endif
}

void SlabPool::deallocate(void* p, std::size_t size) noexcept
{
#ifdef VEXO_SLAB_POOL_OFF
    (void)size;
    ::operator delete(p);
#else
    if (!p)
        return;
    if (roundUp(size, kLine) != m_slotSize) {
        ::operator delete(p);
        return;
    }
    auto* r = reinterpret_cast<Region*>(reinterpret_cast<std::uintptr_t>(p) &
                                        ~(std::uintptr_t(kRegionSize) - 1));
    std::lock_guard<std::mutex> lock(m_mutex);
    *static_cast<void**>(p) = r->freeList;
    r->freeList = p;
    --r->used;
    if (!r->linked)
        link(r);
    // An empty region goes back unless it is the only one left to take from.
    if (r->used == 0 && (r->prev || r->next)) {
        unlink(r);
        releaseRegion(r);
    }
#endif
}
