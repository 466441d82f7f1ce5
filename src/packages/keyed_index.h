// The lookup tables of the package model (packages by name, provides by
// name or path): values by a 64-bit key, built at once from all values in
// the order they are entered, and then only read.
//
// The solver's choices among equal candidates follow the order in which a
// lookup visits them, and that order is the one of the classic chained hash
// table (the SGI hash containers): a value goes right behind the first value
// with an equal key, and each growth of the table, which moves each bucket
// front first to the heads of the new buckets, reverses the run of equal
// keys. Only that order is kept, not the table: the table's bucket count is
// followed through the entering of the values, and each run is laid out in
// the order the table would visit it.
//
// The values are sorted by key, which keeps the building's work sequential
// however many there are; a directory on the keys' top bits finds a key's
// run. Keys are expected to be spread evenly (mixed addresses); values with
// equal keys whose keys are not the same (a key that stands for two
// addresses) are kept apart, each run on its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "packages/hash_index.h"
#include "packages/huge_pages.h"

// A mixing of 64 bits that is a bijection: different inputs never collide.
inline std::uint64_t mixKey(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    return k ^ (k >> 33);
}

namespace keyed_index_detail {

// One value while the index is built: its key, its place in the entering and
// the value itself, so that the sorted values are read in order.
template <class Value>
struct Entry {
    std::uint64_t key;
    std::uint32_t seq;
    Value value;
};

// Sorts by key, equal keys in entering order. The keys are spread evenly:
// one stable pass distributes the entries by their top bits into groups of
// a few entries each, and each group is then sorted by the whole key.
template <class Value>
void sortByKey(std::vector<Entry<Value>>& entries) {
    const std::size_t n = entries.size();
    auto byKey = [](const Entry<Value>& a, const Entry<Value>& b) { return a.key < b.key; };
    if (n < 512) {
        std::stable_sort(entries.begin(), entries.end(), byKey);
        return;
    }
    unsigned topBits = 1;
    while (topBits < 32 && (std::size_t{1} << (topBits + 2)) < n) ++topBits;
    const unsigned shift = 64 - topBits;
    std::vector<std::uint32_t> starts((std::size_t{1} << topBits) + 1, 0);
    for (const Entry<Value>& e : entries) ++starts[(e.key >> shift) + 1];
    for (std::size_t g = 1; g < starts.size(); ++g) starts[g] += starts[g - 1];
    std::vector<Entry<Value>> sorted;
    reserveOnHugePages(sorted, n);
    sorted.resize(n);
    {
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (const Entry<Value>& e : entries) sorted[next[e.key >> shift]++] = e;
    }
    for (std::size_t g = 0; g + 1 < starts.size(); ++g) {
        const auto first = sorted.begin() + starts[g];
        const auto last = sorted.begin() + starts[g + 1];
        if (last - first < 2) continue;
        if (last - first > 32) {
            std::stable_sort(first, last, byKey);
            continue;
        }
        // A few entries: insertion, which keeps equal keys in their order.
        for (auto it = first + 1; it != last; ++it) {
            const Entry<Value> moving = *it;
            auto hole = it;
            for (; hole != first && moving.key < (hole - 1)->key; --hole) *hole = *(hole - 1);
            *hole = moving;
        }
    }
    entries.swap(sorted);
}

// The numbers of the entered values (from 0) before which the table grows,
// for `count` values entered into a table of `buckets` buckets; `buckets`
// becomes the count after them.
std::vector<std::uint32_t> growthPoints(std::size_t count, std::size_t& buckets);

// Puts the run of equal keys `run` (sequence numbers, ascending) into the
// order of the chained table's chain, given the growth points.
void chainOrder(std::vector<std::uint32_t>& run, const std::vector<std::uint32_t>& growth,
                std::size_t count);

}  // namespace keyed_index_detail

template <class Value>
class KeyedIndex {
public:
    using const_iterator = const Value*;
    using range = IteratorRange<const_iterator>;

    // A table that would have room for `hint` values before its first growth.
    explicit KeyedIndex(std::size_t hint) : data(std::make_shared<Data>()) {
        data->buckets = hashNextPrime(hint);
    }

    std::size_t size() const { return data->values.size(); }
    // The bucket count the chained table would have now.
    std::size_t bucketCount() const { return data->buckets; }

    // Removes every value; the bucket count stays.
    void clear() {
        const std::size_t buckets = data->buckets;
        data = std::make_shared<Data>();
        data->buckets = buckets;
    }

    // Enters `count` values at once, after a clear(): value(i) and key(i)
    // give the i-th, same(a, b) tells whether two values of equal keys have
    // the same key. onRun(run, position) is told of every run of more than
    // one value: their numbers in chain order, and where the run starts.
    template <class ValueOf, class KeyOf, class Same, class OnRun>
    void build(std::size_t count, ValueOf value, KeyOf key, Same same, OnRun onRun);
    template <class ValueOf, class KeyOf, class Same>
    void build(std::size_t count, ValueOf value, KeyOf key, Same same) {
        build(count, value, key, same, [](const std::vector<std::uint32_t>&, std::size_t) {});
    }

    // The run of values whose key is `key` and for which `matches(value)`
    // holds, in the chained table's order.
    template <class Matches>
    range equal_range(std::uint64_t key, Matches matches) const;

    // The value at a position of the index (see onRun).
    const Value& at(std::size_t position) const { return data->values[position]; }
    // The position of `at` in the index, for replace().
    std::size_t positionOf(const_iterator at) const {
        return static_cast<std::size_t>(at - data->values.data());
    }
    // Changes the value at a position; its key must stay the same. A table
    // shared with a copy is copied first.
    void replace(std::size_t position, const Value& value) {
        if (data.use_count() > 1) data = std::make_shared<Data>(*data);
        data->values[position] = value;
    }

private:
    struct Data {
        std::vector<Value> values;             // by key, runs in chain order
        std::vector<std::uint32_t> bits;       // the 32 key bits below the directory's
        std::vector<std::uint32_t> directory;  // first value of each top-bits prefix
        unsigned prefixBits = 0;
        std::size_t buckets = 0;
    };
    static std::uint32_t lowBits(std::uint64_t key, unsigned prefixBits) {
        return static_cast<std::uint32_t>(key >> (32 - prefixBits));
    }
    // Copies share the table until one side builds or replaces (copy on write).
    std::shared_ptr<Data> data;
};

template <class Value>
template <class ValueOf, class KeyOf, class Same, class OnRun>
void KeyedIndex<Value>::build(std::size_t count, ValueOf value, KeyOf key, Same same, OnRun onRun) {
    using namespace keyed_index_detail;
    auto fresh = std::make_shared<Data>();
    fresh->buckets = data->buckets;
    const std::vector<std::uint32_t> growth = growthPoints(count, fresh->buckets);

    std::vector<Entry<Value>> entries;
    reserveOnHugePages(entries, count);
    for (std::size_t i = 0; i < count; ++i)
        entries.push_back(Entry<Value>{key(i), static_cast<std::uint32_t>(i), value(i)});
    sortByKey(entries);

    // About four values per directory prefix; never more prefix bits than 32.
    // The result's tables are filled in order: they are advised onto huge
    // pages, as the building's own.
    unsigned prefixBits = 1;
    while (prefixBits < 32 && (std::size_t{1} << (prefixBits + 2)) < count) ++prefixBits;
    fresh->prefixBits = prefixBits;
    fresh->directory.assign((std::size_t{1} << prefixBits) + 1, 0);
    reserveOnHugePages(fresh->values, count);
    reserveOnHugePages(fresh->bits, count);

    // Each run of equal keys, split by the true keys (a split is next to
    // never needed), each part in the chained table's order.
    std::vector<std::vector<std::uint32_t>> parts;
    std::vector<std::pair<std::uint32_t, Value>> bySeq;
    std::size_t used = 0;  // parts in use
    for (std::size_t i = 0; i < count;) {
        const std::uint64_t k = entries[i].key;
        std::size_t end = i + 1;
        while (end < count && entries[end].key == k) ++end;
        if (end == i + 1) {
            // A key of its own: the common case.
            fresh->values.push_back(entries[i].value);
            fresh->bits.push_back(lowBits(k, prefixBits));
            ++fresh->directory[(k >> (64 - prefixBits)) + 1];
            i = end;
            continue;
        }
        used = 0;
        bySeq.clear();
        for (std::size_t j = i; j < end; ++j) {
            const std::uint32_t seq = entries[j].seq;
            bySeq.emplace_back(seq, entries[j].value);
            std::size_t part = 0;
            while (part < used && !same(parts[part].front(), seq)) ++part;
            if (part == used) {
                if (parts.size() == used) parts.emplace_back();
                parts[used++].clear();
            }
            parts[part].push_back(seq);
        }
        for (std::size_t part = 0; part < used; ++part) {
            chainOrder(parts[part], growth, count);
            if (parts[part].size() > 1) onRun(parts[part], fresh->values.size());
            for (std::uint32_t seq : parts[part]) {
                // bySeq is in entering order, as the sorted entries were.
                const auto found = std::lower_bound(bySeq.begin(), bySeq.end(), seq,
                                                    [](const std::pair<std::uint32_t, Value>& e,
                                                       std::uint32_t s) { return e.first < s; });
                fresh->values.push_back(found->second);
                fresh->bits.push_back(lowBits(k, prefixBits));
            }
        }
        fresh->directory[(k >> (64 - prefixBits)) + 1] += static_cast<std::uint32_t>(end - i);
        i = end;
    }
    // Each prefix's values start where the prefix before ends.
    for (std::size_t p = 1; p < fresh->directory.size(); ++p)
        fresh->directory[p] += fresh->directory[p - 1];
    data = std::move(fresh);
}

template <class Value>
template <class Matches>
typename KeyedIndex<Value>::range KeyedIndex<Value>::equal_range(std::uint64_t key,
                                                                 Matches matches) const {
    const Data& d = *data;
    if (d.values.empty()) return range(nullptr, nullptr);
    const std::size_t prefix = key >> (64 - d.prefixBits);
    const std::uint32_t wanted = lowBits(key, d.prefixBits);
    const Value* values = d.values.data();
    std::size_t i = d.directory[prefix];
    const std::size_t last = d.directory[prefix + 1];
    for (; i < last; ++i) {
        if (d.bits[i] != wanted || !matches(values[i])) continue;
        std::size_t end = i + 1;
        while (end < last && d.bits[end] == wanted && matches(values[end])) ++end;
        return range(values + i, values + end);
    }
    return range(values + last, values + last);
}
