// Counts the heap blocks a stretch of code takes: every C++ allocation of the program passes
// the operator new below, which counts while a HeapCount lives. It replaces the program's
// allocator, so exactly one source file of a test or benchmark program includes this header.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {

inline std::atomic<int>& heapCounting()
{
    static std::atomic<int> on{0};
    return on;
}

inline std::atomic<long>& heapBlocks()
{
    static std::atomic<long> n{0};
    return n;
}

// Counts from its making to blocks() (or its end).
class HeapCount {
public:
    HeapCount() : m_start(heapBlocks().load()) { ++heapCounting(); }
    ~HeapCount() { --heapCounting(); }
    HeapCount(const HeapCount&) = delete;
    HeapCount& operator=(const HeapCount&) = delete;
    long blocks() const { return heapBlocks().load() - m_start; }

private:
    long m_start;
};

}  // namespace testsupport

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n)
{
    if (testsupport::heapCounting().load(std::memory_order_relaxed) > 0)
        testsupport::heapBlocks().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// The no-throw forms too: each form left to the library would pair its block with the frees below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
