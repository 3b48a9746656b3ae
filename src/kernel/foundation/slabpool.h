#pragma once

#include "kernel_global.h"

#include <cstddef>
#include <mutex>

// Fixed-size slots carved from 2 MiB regions that the system may back with huge pages.
// Objects that are numerous and touched in no order (a parameter per arriving value) then sit
// together, away from the small allocations around them, and each touch no longer costs a walk
// of the page tables. A region goes back to the system once its last slot is freed.
// Sanitizer builds use the ordinary allocator so that every object keeps its own guard.
class VEXO_KERNEL_EXPORT SlabPool
{
public:
    explicit SlabPool(std::size_t slotSize);
    ~SlabPool();
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    // A size other than the pool's (a derived class) goes to the ordinary allocator.
    void* allocate(std::size_t size);
    void deallocate(void* p, std::size_t size) noexcept;

    // Bytes mapped by every pool in the process: what a memory figure must count beside the heap.
    static std::size_t mappedBytes();
    // False in sanitizer builds.
    static bool isActive();

    static constexpr std::size_t kRegionSize = std::size_t(2) << 20;

private:
    struct Region;
    Region* newRegion();
    void releaseRegion(Region* r) noexcept;
    void link(Region* r) noexcept;
    void unlink(Region* r) noexcept;

    std::size_t m_slotSize;
    std::size_t m_firstSlot; // offset of the first slot in a region
    Region* m_pAvailable = nullptr; // regions with a free slot
    std::mutex m_mutex;
};

// In a class: its objects come from a pool of their own (define it with VEXO_POOLED_DEFINE).
#define VEXO_POOLED                                                                                \
    static void* operator new(std::size_t size);                                                   \
    static void operator delete(void* p, std::size_t size) noexcept;                               \
    static void* operator new(std::size_t, void* where) noexcept { return where; }                 \
    static void operator delete(void*, void*) noexcept {}

#define VEXO_POOLED_DEFINE(Class)                                                                  \
    static SlabPool& Class##Pool()                                                                 \
    {                                                                                              \
        /* Never destroyed: an object may outlive static destruction at exit. */                   \
        static SlabPool* pool = new SlabPool(sizeof(Class));                                       \
        return *pool;                                                                              \
    }                                                                                              \
    void* Class::operator new(std::size_t size) { return Class##Pool().allocate(size); }           \
    void Class::operator delete(void* p, std::size_t size) noexcept { Class##Pool().deallocate(p, size); }
