// Huge pages for the large tables of the package model. A table of a few
// megabytes is otherwise faulted in 4 KiB at a time, and at the size of a
// whole distribution those faults cost more than filling the table. These
// are only hints to the kernel: where it offers no huge pages nothing
// changes.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

// Asks for huge pages over the whole 2 MiB extents within [p, p + bytes).
void adviseHugePages(const void* p, std::size_t bytes);

// Maps the whole pages within [p, p + bytes) at once, for room that is about
// to be written from end to end: one request instead of a fault for every
// page, which under virtualisation costs far more than clearing the page.
void populatePages(const void* p, std::size_t bytes);

// For room filled slot by slot up to `end`: maps the next stretch from
// `mapped` (64 KiB, or up to `end` if that comes first) and returns where
// the mapped room now ends. Mapping a stretch at a time stays just ahead of
// the slots in use.
constexpr std::size_t mappedStretch = 65536;
const char* populateStretch(const char* mapped, const char* end);

// The element types below are often pointers: the room is for the pointers
// themselves, which is what sizeof(T) gives.
// NOLINTBEGIN(bugprone-sizeof-expression)

// `v` becomes `n` copies of `value`, its room advised and mapped before it
// is touched.
template <class T>
void assignOnHugePages(std::vector<T>& v, std::size_t n, const T& value) {
    v.clear();
    v.reserve(n);
    adviseHugePages(v.data(), n * sizeof(T));
    populatePages(v.data(), n * sizeof(T));
    v.assign(n, value);
}

// Room for `n` elements in `v`, advised before it is touched.
template <class T>
void reserveOnHugePages(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity()) return;
    v.reserve(n);
    adviseHugePages(v.data(), n * sizeof(T));
}

// Room for exactly the `n` elements `v` is about to be filled with, advised
// and mapped before it is touched.
template <class T>
void reserveToFillOnHugePages(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity()) return;
    v.reserve(n);
    adviseHugePages(v.data(), n * sizeof(T));
    populatePages(v.data(), n * sizeof(T));
}

// Room taken for a while and given back whole: large room is mapped apart
// from the heap, on huge pages and at once, so that each building of a table
// neither faults its scratch in page by page nor leaves it in the heap.
void* takeScratch(std::size_t bytes);
void giveBackScratch(void* p, std::size_t bytes);
// Gives the whole pages within [p, p + bytes) of such room to the system
// before the room itself goes back: for a building that reads its scratch
// from front to end and reads the part behind it no more. Those pages read
// as zero if touched again.
void releaseScratchPages(void* p, std::size_t bytes);

// `n` elements of a plain type for the while a table is built; they start
// unset.
template <class T>
class ScratchArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    explicit ScratchArray(std::size_t n)
        : items(static_cast<T*>(takeScratch(n * sizeof(T)))), count(n) {}
    ~ScratchArray() { giveBackScratch(items, count * sizeof(T)); }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    T& operator[](std::size_t i) { return items[i]; }
    const T& operator[](std::size_t i) const { return items[i]; }
    T* data() { return items; }
    std::size_t size() const { return count; }
    // Gives the pages that hold only elements before `n` back to the system,
    // for a building that is done with them; the array keeps its length.
    void giveBackBefore(std::size_t n) { releaseScratchPages(items, n * sizeof(T)); }
    // Gives the room back at once, for a building that needs it no longer;
    // the array is then empty.
    void giveBack() {
        giveBackScratch(items, count * sizeof(T));
        items = nullptr;
        count = 0;
    }

private:
    T* items;
    std::size_t count;
};
// NOLINTEND(bugprone-sizeof-expression)
