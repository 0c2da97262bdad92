/*
 * Replaces the global allocation operators with ones built on malloc and free, and counts requests
 * per thread. The throwing and non-throwing forms of new meet in one function, which adds to the
 * counters while the thread's depth is above zero. A scope raises that depth for its lifetime and
 * reads the same thread's counters, so it has to be used on the thread that opened it.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Constant initial values matter: operator new can run very early, and these need no constructor
// call first.
thread_local int t_depth = 0;
thread_local std::size_t t_count = 0, t_bytes = 0;

void* Allocate(std::size_t size, std::size_t align) {
    // Counts the size asked for, before any rounding, and also counts a request that then fails.
    if (t_depth > 0) {
        ++t_count;
        t_bytes += size;
    }
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (size == 0) size = 1;
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 128. The plain forms
    // pass 0 and so take malloc.
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size) {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return Allocate(size, static_cast<std::size_t>(align));
}
// The non-throwing forms must come from here too: a block from the runtime's own operator new freed by the delete
// below would be a mismatched pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes null
    // here.
    try {
        return Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, static_cast<std::size_t>(align));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, static_cast<std::size_t>(align));
    } catch (...) {
        return nullptr;
    }
}
// Called when a constructor throws inside a non-throwing new expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// free takes blocks from aligned_alloc as well as malloc, so the alignment can be ignored.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace support {

// The counters belong to the thread, so opening a nested scope also zeroes what the outer one has
// counted.
AllocationScope::AllocationScope() {
    ++t_depth;
    Reset();
}
AllocationScope::~AllocationScope() {
    --t_depth;
}
std::size_t AllocationScope::count() const {
    return t_count;
}
std::size_t AllocationScope::bytes() const {
    return t_bytes;
}
void AllocationScope::Reset() {
    t_count = t_bytes = 0;
}

} // namespace support
