// Huge pages for the large tables of the package model. A table of a few
// megabytes is otherwise faulted in 4 KiB at a time, and at the size of a
// whole distribution those faults cost more than filling the table. These
// are only hints to the kernel: where it offers no huge pages nothing
// changes.
#pragma once

#include <cstddef>
#include <vector>

// Asks for huge pages over the whole 2 MiB extents within [p, p + bytes).
void adviseHugePages(const void* p, std::size_t bytes);

// Maps the whole pages within [p, p + bytes) at once, for room that is about
// to be written from end to end: one request instead of a fault for every
// page, which under virtualisation costs far more than clearing the page.
void populatePages(const void* p, std::size_t bytes);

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
