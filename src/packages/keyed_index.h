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

// One value while a part of the index is put in order: its key, its place
// in the entering and the value itself.
template <class Value>
struct Placed {
    std::uint64_t key;
    std::uint32_t seq;
    Value value;
};

// Sorts a few values by key, equal keys in entering order.
template <class Value>
void sortGroup(Placed<Value>* first, Placed<Value>* last) {
    auto before = [](const Placed<Value>& a, const Placed<Value>& b) {
        return a.key != b.key ? a.key < b.key : a.seq < b.seq;
    };
    if (last - first > 32) {
        std::sort(first, last, before);
        return;
    }
    for (Placed<Value>* it = first + 1; it < last; ++it) {
        const Placed<Value> moving = *it;
        Placed<Value>* hole = it;
        for (; hole != first && before(moving, *(hole - 1)); --hole) *hole = *(hole - 1);
        *hole = moving;
    }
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

    // Removes every value; the bucket count stays, and so does the room of
    // a table that no copy shares, for the next build().
    void clear() {
        if (data.use_count() > 1) {
            const std::size_t buckets = data->buckets;
            data = std::make_shared<Data>();
            data->buckets = buckets;
            return;
        }
        data->values.clear();
        data->bits.clear();
        data->directory.clear();
    }

    // Enters the values of `entered` at once, in their order, after a
    // clear(), and gives their room back when done: key(i) gives the key of
    // entered[i] (asked for in order, once each); same(a, b) tells whether
    // two values of equal keys have the same key. onRun(run, position,
    // value) is told of every run of more than one value: their numbers in
    // chain order, where the run starts, and its first value.
    template <class KeyOf, class Same, class OnRun>
    void build(ScratchArray<Value>& entered, KeyOf key, Same same, OnRun onRun);
    template <class KeyOf, class Same>
    void build(ScratchArray<Value>& entered, KeyOf key, Same same) {
        build(entered, key, same,
              [](const std::vector<std::uint32_t>&, std::size_t, const Value&) {});
    }

    // The run of values whose key is `key` and for which `matches(value)`
    // holds, in the chained table's order.
    template <class Matches>
    range equal_range(std::uint64_t key, Matches matches) const {
        return narrow(span(key), matches);
    }

    // A lookup in two steps, for lookups made by the thousand: span() finds
    // the positions of the values whose key may be `key`, reading only the
    // directory and the stored key bits; narrow() then tests those values as
    // equal_range() does.
    struct Span {
        std::uint32_t first = 0;
        std::uint32_t end = 0;
    };
    Span span(std::uint64_t key) const;
    template <class Matches>
    range narrow(Span where, Matches matches) const;
    // The value at the start of a span, to be fetched ahead of narrow().
    const Value* startOf(Span where) const { return data->values.data() + where.first; }

    // Fetches toward the cache what a lookup of `key` reads first: the
    // directory entry, and once that is in (a while later), the values
    // where the key's prefix starts. Only hints: the index does not change.
    void prefetchDirectory(std::uint64_t key) const {
        const Data& d = *data;
        if (!d.values.empty()) __builtin_prefetch(&d.directory[key >> (64 - d.prefixBits)]);
    }
    void prefetchValues(std::uint64_t key) const {
        const Data& d = *data;
        if (d.values.empty()) return;
        const std::size_t i =
            std::min<std::size_t>(d.directory[key >> (64 - d.prefixBits)], d.values.size() - 1);
        __builtin_prefetch(&d.bits[i]);
        __builtin_prefetch(&d.values[i]);
    }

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
template <class KeyOf, class Same, class OnRun>
void KeyedIndex<Value>::build(ScratchArray<Value>& entered, KeyOf key, Same same, OnRun onRun) {
    using namespace keyed_index_detail;
    const std::size_t count = entered.size();
    // The tables are built anew in the room of the old ones, unless a copy
    // still reads them: a rebuild then faults in no fresh memory.
    if (data.use_count() > 1) {
        auto fresh = std::make_shared<Data>();
        fresh->buckets = data->buckets;
        data = std::move(fresh);
    }
    Data& d = *data;
    const std::vector<std::uint32_t> growth = growthPoints(count, d.buckets);

    // About four values per directory prefix; never more prefix bits than 32.
    // The tables are filled in order: they are advised onto huge pages, as
    // the building's own.
    unsigned prefixBits = 1;
    while (prefixBits < 32 && (std::size_t{1} << (prefixBits + 2)) < count) ++prefixBits;
    const unsigned shift = 64 - prefixBits;
    d.prefixBits = prefixBits;
    assignOnHugePages(d.directory, (std::size_t{1} << prefixBits) + 1, std::uint32_t{0});
    d.values.clear();
    d.bits.clear();
    reserveToFillOnHugePages(d.bits, count);
    d.bits.resize(count);

    // Ordering a million values at once scatters writes over the whole
    // table. So they are first dealt out into partitions of a few thousand
    // (a pass with few places to write to), and each partition, which fits
    // in the cache, is then put in its final order on its own.
    const unsigned groupBits = std::min(prefixBits, 11u);  // prefixes per partition
    const unsigned partBits = prefixBits - groupBits;
    const std::size_t groups = std::size_t{1} << groupBits;
    auto partOf = [partBits](std::uint64_t k) -> std::size_t {
        return partBits == 0 ? 0 : static_cast<std::size_t>(k >> (64 - partBits));
    };
    // Where each partition starts, once its values are counted.
    std::vector<std::uint32_t> starts((std::size_t{1} << partBits) + 1);

    // The keys by partition; their entering numbers wait in `bits`
    // meanwhile, and the values stay where they were entered, to be fetched
    // by those numbers once in place. The keys are dealt out where they were
    // made: each one out of its partition is swapped to the next free place
    // of its own, and what it displaces goes on in turn, so that the
    // building holds one array of keys, not two (a partition's order is
    // then not the entering order, which the sorting of each group by key
    // and entering number makes up for).
    ScratchArray<std::uint64_t> dealt(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t k = key(i);
        dealt[i] = k;
        d.bits[i] = static_cast<std::uint32_t>(i);
        ++starts[partOf(k) + 1];
    }
    for (std::size_t q = 1; q < starts.size(); ++q) starts[q] += starts[q - 1];
    if (partBits > 0) {
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (std::size_t q = 0; q + 1 < starts.size(); ++q) {
            for (; next[q] < starts[q + 1]; ++next[q]) {
                const std::uint32_t at = next[q];
                std::uint64_t k = dealt[at];
                std::uint32_t seq = d.bits[at];
                for (std::size_t p = partOf(k); p != q; p = partOf(k)) {
                    const std::uint32_t to = next[p]++;
                    std::swap(k, dealt[to]);
                    std::swap(seq, d.bits[to]);
                }
                dealt[at] = k;
                d.bits[at] = seq;
            }
        }
    }
    // The values are filled a partition after another, and the dealt keys
    // of a partition are given back once it is done: the two together hold
    // about one array's room at any time.
    reserveOnHugePages(d.values, count);

    std::vector<Placed<Value>> placed;
    // Where each of a partition's prefixes starts within it.
    std::vector<std::uint32_t> first(groups + 1);
    // Each run of equal keys, split by the true keys (a split is next to
    // never needed), each part in the chained table's order, with the first
    // value of each part.
    std::vector<std::vector<std::uint32_t>> parts;
    std::vector<Value> partValues;
    std::size_t used = 0;  // parts in use
    for (std::size_t q = 0; q + 1 < starts.size(); ++q) {
        const std::uint32_t from = starts[q];
        const std::size_t size = starts[q + 1] - from;
        std::uint32_t* directory = d.directory.data() + (q << groupBits);
        populatePages(d.values.data() + from, size * sizeof(Value));
        d.values.resize(from + size);
        std::fill(first.begin(), first.end(), 0);
        for (std::size_t j = from; j < from + size; ++j)
            ++first[((dealt[j] >> shift) & (groups - 1)) + 1];
        for (std::size_t g = 0; g < groups; ++g) {
            first[g + 1] += first[g];
            directory[g] = from + first[g];
        }
        if (size == 0) continue;
        if (placed.size() < size) placed.resize(size);
        // Into the groups of the prefixes, then each group by key.
        {
            std::vector<std::uint32_t>& next = first;
            const std::size_t end = from + size;
            for (std::size_t j = from; j < end; ++j) {
                // The values are read by their entering numbers, all over
                // the entered ones: the ones a few places on are fetched
                // meanwhile.
                if (j + 16 < end) __builtin_prefetch(&entered[d.bits[j + 16]]);
                const std::uint64_t k = dealt[j];
                const std::uint32_t seq = d.bits[j];
                placed[next[(k >> shift) & (groups - 1)]++] = Placed<Value>{k, seq, entered[seq]};
            }
        }
        for (std::size_t g = 0; g < groups; ++g) {
            const std::uint32_t lo = directory[g] - from;
            const std::uint32_t hi = g + 1 < groups ? directory[g + 1] - from : size;
            if (hi - lo > 1) sortGroup(placed.data() + lo, placed.data() + hi);
        }

        for (std::size_t i = 0; i < size;) {
            const std::uint64_t k = placed[i].key;
            const std::uint32_t low = lowBits(k, prefixBits);
            std::size_t end = i + 1;
            while (end < size && placed[end].key == k) ++end;
            if (end == i + 1) {
                // A key of its own: the common case.
                d.values[from + i] = placed[i].value;
                d.bits[from + i] = low;
                i = end;
                continue;
            }
            used = 0;
            for (std::size_t j = i; j < end; ++j) {
                std::size_t part = 0;
                while (part < used && !same(partValues[part], placed[j].value)) ++part;
                if (part == used) {
                    if (parts.size() == used) {
                        parts.emplace_back();
                        partValues.emplace_back();
                    }
                    parts[used].clear();
                    partValues[used++] = placed[j].value;
                }
                parts[part].push_back(placed[j].seq);
            }
            std::size_t at = from + i;
            for (std::size_t part = 0; part < used; ++part) {
                chainOrder(parts[part], growth, count);
                if (parts[part].size() > 1) onRun(parts[part], at, partValues[part]);
                for (std::uint32_t seq : parts[part]) {
                    // The run is in entering order.
                    const auto found = std::lower_bound(
                        placed.begin() + i, placed.begin() + end, seq,
                        [](const Placed<Value>& e, std::uint32_t s) { return e.seq < s; });
                    d.values[at] = found->value;
                    d.bits[at] = low;
                    ++at;
                }
            }
            i = end;
        }
        dealt.giveBackBefore(from + size);
    }
    d.directory.back() = static_cast<std::uint32_t>(count);
    entered.giveBack();
}

template <class Value>
typename KeyedIndex<Value>::Span KeyedIndex<Value>::span(std::uint64_t key) const {
    const Data& d = *data;
    if (d.values.empty()) return Span{};
    const std::size_t prefix = key >> (64 - d.prefixBits);
    const std::uint32_t wanted = lowBits(key, d.prefixBits);
    std::uint32_t i = d.directory[prefix];
    const std::uint32_t last = d.directory[prefix + 1];
    // Equal stored bits lie side by side, the values being in key order.
    while (i < last && d.bits[i] != wanted) ++i;
    std::uint32_t end = i;
    while (end < last && d.bits[end] == wanted) ++end;
    return Span{i, end};
}

template <class Value>
template <class Matches>
typename KeyedIndex<Value>::range KeyedIndex<Value>::narrow(Span where, Matches matches) const {
    const Value* values = data->values.data();
    std::uint32_t i = where.first;
    while (i < where.end && !matches(values[i])) ++i;
    std::uint32_t end = i;
    while (end < where.end && matches(values[end])) ++end;
    return range(values + i, values + end);
}
