#include "packages/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;

// Below this, room comes from the heap.
constexpr std::size_t mappedFrom = 2 * hugePage;

std::size_t wholePages(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// Gives `advice` for the whole pages within [p, p + bytes), if any.
void adviseWholePages(const void* p, std::size_t bytes, int advice) {
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + bytes) & ~(page - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace

void adviseHugePages(const void* p, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(hugePage - 1);
    if (last <= first) return;
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void populatePages(const void* p, std::size_t bytes) {
    // Kernels before 5.14 know no such request: their pages are faulted in
    // as they are written, as before.
    adviseWholePages(p, bytes, MADV_POPULATE_WRITE);
}

const char* populateStretch(const char* mapped, const char* end) {
    const auto stretch =
        std::min(mappedStretch, static_cast<std::size_t>(end > mapped ? end - mapped : 0));
    populatePages(mapped, stretch);
    return mapped + stretch;
}

void* takeScratch(std::size_t bytes) {
    if (bytes < mappedFrom) {
        if (bytes == 0) return nullptr;
        void* p = std::malloc(bytes);
        if (!p) throw std::bad_alloc();
        return p;
    }
    // Mapped a huge page longer than asked, then cut to start on a huge
    // page's boundary.
    const std::size_t length = wholePages(bytes);
    void* mapped = mmap(nullptr, length + hugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + hugePage - 1) & ~(hugePage - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t tail = start + length + hugePage - (aligned + length);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
    void* room = reinterpret_cast<void*>(aligned);
    adviseHugePages(room, length);
    populatePages(room, length);
    return room;
}

void releaseScratchPages(void* p, std::size_t bytes) {
    // Whole pages inside the room only: what the heap keeps next to room of
    // its own lies outside them.
    adviseWholePages(p, bytes, MADV_DONTNEED);
}

void giveBackScratch(void* p, std::size_t bytes) {
    if (bytes < mappedFrom) {
        std::free(p);
        return;
    }
    munmap(p, wholePages(bytes));
}
