/*
 * Replaces the global operator new and delete with malloc and free and, while a probe is alive,
 * keeps the largest size requested. The state is global, so requests of all threads count and
 * probes must not overlap: making one resets the maximum, destroying one stops the recording.
 */
#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_probing{false};
std::atomic<size_t> g_largest{0};

void* allocate(size_t size) {
    if (g_probing.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        // A failed exchange loads the current maximum into seen, so the loop ends once a size at
        // least as large is stored, and the maximum never drops.
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null, which would look like running out of memory.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
// The nothrow forms too: a pointer from any of them reaches the replaced delete.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace rendertest {

AllocationProbe::AllocationProbe() {
    g_largest = 0;
    g_probing = true;
}

AllocationProbe::~AllocationProbe() { g_probing = false; }

size_t AllocationProbe::largest() const { return g_largest; }

}  // namespace rendertest
