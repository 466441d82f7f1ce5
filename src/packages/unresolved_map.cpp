/*
 * Stores entries in insertion order in one table shared by copies, with a key set for count;
 * emplace copies the table first while another map shares it, and begin sorts it by address only
 * after a key arrives out of order.
 */
#include "packages/unresolved_map.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// Gives a map with no table a valid empty begin/end pair.
const std::vector<UnresolvedMap::value_type> noEntries;

}  // namespace

bool UnresolvedMap::emplace(Package* p, Dependency* d) {
    if (count(p)) return false;
    if (!data) {
        data = std::make_shared<Data>();
    } else if (data.use_count() > 1) {
        data = std::make_shared<Data>(*data);
    }
    data->keys.insert(p);
    // A key below the last one marks the table unsorted, so begin sorts before the walk.
    if (!data->entries.empty() && std::less<>()(p, data->entries.back().first))
        data->ordered = false;
    data->entries.emplace_back(p, d);
    return true;
}

Dependency* UnresolvedMap::at(const Package* p) const {
    // A linear search, reached only for a key that count finds.
    if (count(p))
        for (const value_type& entry : data->entries)
            if (entry.first == p) return entry.second;
    throw std::out_of_range("UnresolvedMap::at");
}

UnresolvedMap::const_iterator UnresolvedMap::begin() const {
    if (!data) return noEntries.begin();
    if (!data->ordered) {
        // Every copy sharing the table sees the same entries, in either order.
        std::sort(data->entries.begin(), data->entries.end(),
                  [](const value_type& a, const value_type& b) {
                      return std::less<>()(a.first, b.first);
                  });
        data->ordered = true;
    }
    return data->entries.cbegin();
}

UnresolvedMap::const_iterator UnresolvedMap::end() const {
    if (!data) return noEntries.end();
    return data->entries.cend();
}
