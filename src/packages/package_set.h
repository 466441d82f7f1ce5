// A set of packages by identity, for the repository's test of whether a
// package is listed. It holds tens of thousands of entries and is copied for
// each trial resolution, so it lives in one flat table: open addressing with
// linear probing, at most half full, no allocation per entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "packages/hash_index.h"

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
    static std::size_t hash(const Package* p) { return hashPackageAddress(p); }
    // The slot holding `p`, or the empty slot where it would go.
    std::size_t slotOf(const Package* p) const;
    void grow();

    std::vector<const Package*> slots;  // a power of two long; null is empty
    std::size_t count = 0;
};
