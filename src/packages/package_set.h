// A set of packages by identity, for the repository's test of whether a
// package is listed. It holds tens of thousands of entries and is copied for
// each trial resolution, so it lives in one flat table of package numbers:
// open addressing with linear probing, at most half full, no allocation per
// entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Package;

class PackageSet {
public:
    // True when `p` was not in the set.
    bool insert(const Package* p);
    // True when `p` was in the set.
    bool erase(const Package* p);
    bool contains(const Package* p) const;
    std::size_t size() const { return count; }

private:
    // Numbers are handed out in order. Used as their own hash they would sit
    // in one unbroken run, which every erase walks to its end: they are
    // spread over the table instead.
    static std::size_t hash(std::uint32_t n) {
        return static_cast<std::size_t>((n * 0x9e3779b97f4a7c15ull) >> 32);
    }
    // The slot holding `n`, or the empty slot where it would go.
    std::size_t slotOf(std::uint32_t n) const;
    void grow();

    std::vector<std::uint32_t> slots;  // a power of two long; 0 is empty
    std::size_t count = 0;
};
