// One of a package's four dependency lists: the entries in the order they
// were added, as a vector holds them, cut down to one pointer. A package has
// four lists and a distribution tens of thousands of packages, most of whose
// conflicts and obsoletes lists are empty: an empty list takes no memory
// beyond its pointer, and a list's room comes from the package model's object
// pool. The list does not own its entries; the package deletes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

class Dependency;

class DependencyList {
public:
    using value_type = Dependency*;
    using iterator = Dependency**;
    using const_iterator = Dependency* const*;
    using size_type = std::size_t;

    DependencyList() = default;
    ~DependencyList() { release(); }
    DependencyList(const DependencyList&) = delete;
    DependencyList& operator=(const DependencyList&) = delete;

    std::size_t size() const { return block ? block->size : 0; }
    bool empty() const { return size() == 0; }
    iterator begin() { return block ? block->items() : nullptr; }
    iterator end() { return begin() + size(); }
    const_iterator begin() const { return block ? block->items() : nullptr; }
    const_iterator end() const { return begin() + size(); }
    Dependency*& operator[](std::size_t i) { return block->items()[i]; }
    Dependency* operator[](std::size_t i) const { return block->items()[i]; }
    Dependency* front() const { return (*this)[0]; }
    Dependency* back() const { return (*this)[size() - 1]; }

    // Room for `n` entries in all.
    void reserve(std::size_t n);
    void push_back(Dependency* d) {
        if (size() == capacity()) reserve(size() < 4 ? 4 : 2 * size());
        block->items()[block->size++] = d;
    }
    // Takes the entry at `at` out, keeping the order of the others.
    iterator erase(const_iterator at);
    // The list becomes [first, last), its room exactly that long.
    template <class It>
    void assign(It first, It last) {
        clear();
        const auto n = static_cast<std::size_t>(std::distance(first, last));
        if (n == 0) return release();
        reserve(n);
        for (Dependency** out = block->items(); first != last; ++first) *out++ = *first;
        block->size = static_cast<std::uint32_t>(n);
    }
    void clear() {
        if (block) block->size = 0;
    }

private:
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity;
        Dependency** items() { return reinterpret_cast<Dependency**>(this + 1); }
    };
    static_assert(sizeof(Block) == sizeof(Dependency*));  // NOLINT(bugprone-sizeof-expression)

    std::size_t capacity() const { return block ? block->capacity : 0; }
    void release();

    Block* block = nullptr;
};
