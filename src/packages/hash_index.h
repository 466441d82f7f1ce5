// The chained hash tables of the package model. They keep the classic SGI
// layout (its prime series of bucket counts, the rehash that moves each old
// bucket front first to the heads of the new ones, a new entry placed right
// after the first entry with an equal key) because the solver's choices among
// equal candidates follow the order in which a lookup visits them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "packages/huge_pages.h"

// The bucket counts of the series: each about twice the one before.
inline constexpr std::size_t hashPrimes[] = {
    53ul,        97ul,        193ul,       389ul,       769ul,        1543ul,       3079ul,
    6151ul,      12289ul,     24593ul,     49157ul,     98317ul,      196613ul,     393241ul,
    786433ul,    1572869ul,   3145739ul,   6291469ul,   12582917ul,   25165843ul,   50331653ul,
    100663319ul, 201326611ul, 402653189ul, 805306457ul, 1610612741ul, 3221225473ul, 4294967291ul};

// The smallest prime of the series that is not below n (the last one when none is).
inline std::size_t hashNextPrime(std::size_t n) {
    const std::size_t* end = hashPrimes + std::size(hashPrimes);
    const std::size_t* p = std::lower_bound(hashPrimes, end, n);
    return p == end ? *(end - 1) : *p;
}

// A package's address spread over all bits, for the open-addressing tables
// keyed by package identity.
inline std::size_t hashPackageAddress(const void* p) {
    auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    v ^= v >> 29;
    v *= 0xbf58476d1ce4e5b9ull;
    v ^= v >> 32;
    return static_cast<std::size_t>(v);
}

// A pair of iterators that a range-for can walk; `first` and `second` as an
// equal_range gives them.
template <class It>
struct IteratorRange : std::pair<It, It> {
    using std::pair<It, It>::pair;
    IteratorRange(std::pair<It, It> p) : std::pair<It, It>(std::move(p)) {}
    It begin() const { return this->first; }
    It end() const { return this->second; }
    bool empty() const { return this->first == this->second; }
    std::size_t size() const { return static_cast<std::size_t>(std::distance(begin(), end())); }
};

// A hash multiset of `Value`s; `Traits::hash(value)` and
// `Traits::keyEquals(a, b)` define the key. Entries live in one vector and
// chains link them by index. A copy shares both vectors until one side
// changes (copy on write), so a trial resolution's copy of the repository
// does not copy its indexes.
template <class Value, class Traits>
class HashIndex {
    static constexpr std::uint32_t none = ~std::uint32_t{0};
    // The hash is kept with the entry: chains are walked comparing it first,
    // and a growth does not compute it again.
    struct Node {
        Value value;
        std::uint32_t next;
        std::uint64_t hash;
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Value;
        using difference_type = std::ptrdiff_t;
        using pointer = const Value*;
        using reference = const Value&;

        const_iterator() = default;
        reference operator*() const { return (*nodes)[at].value; }
        pointer operator->() const { return &(*nodes)[at].value; }
        const_iterator& operator++() {
            at = (*nodes)[at].next;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.at == b.at;
        }

    private:
        friend class HashIndex;
        const_iterator(const std::vector<Node>* nodes, std::uint32_t at) : nodes(nodes), at(at) {}
        const std::vector<Node>* nodes = nullptr;
        std::uint32_t at = none;
    };
    using range = IteratorRange<const_iterator>;

    // A table with room for `hint` entries before its first growth.
    explicit HashIndex(std::size_t hint)
        : data(std::make_shared<Data>(
              Data{std::vector<std::uint32_t>(hashNextPrime(hint), none), {}})) {}

    std::size_t size() const { return data->nodes.size(); }
    std::size_t bucketCount() const { return data->buckets.size(); }

    // Removes every entry; the bucket count stays.
    void clear() {
        if (data.use_count() > 1) {
            data = std::make_shared<Data>(
                Data{std::vector<std::uint32_t>(data->buckets.size(), none), {}});
            return;
        }
        data->nodes.clear();
        std::fill(data->buckets.begin(), data->buckets.end(), none);
    }

    // Room for `n` entries without moving them; the bucket count is left to
    // grow entry by entry, since its growth decides the order of equal keys.
    void reserveEntries(std::size_t n) { reserveOnHugePages(own().nodes, n); }

    void insert(const Value& value) {
        Data& d = own();
        auto& nodes = d.nodes;
        auto& buckets = d.buckets;
        reserve(nodes.size() + 1);
        const std::uint64_t h = Traits::hash(value);
        const std::size_t b = h % buckets.size();
        const auto at = static_cast<std::uint32_t>(nodes.size());
        for (std::uint32_t i = buckets[b]; i != none; i = nodes[i].next) {
            if (nodes[i].hash == h && Traits::keyEquals(nodes[i].value, value)) {
                nodes.push_back(Node{value, nodes[i].next, h});
                nodes[i].next = at;
                return;
            }
        }
        nodes.push_back(Node{value, buckets[b], h});
        buckets[b] = at;
    }

    // The run of entries whose key equals the key of `probe`, in chain order.
    template <class Probe>
    range equal_range(const Probe& probe) const {
        const auto& nodes = data->nodes;
        const auto& buckets = data->buckets;
        const std::uint64_t h = Traits::hash(probe);
        const std::size_t b = h % buckets.size();
        for (std::uint32_t i = buckets[b]; i != none; i = nodes[i].next) {
            if (nodes[i].hash == h && Traits::keyEquals(nodes[i].value, probe)) {
                std::uint32_t j = nodes[i].next;
                while (j != none && nodes[j].hash == h && Traits::keyEquals(nodes[j].value, probe))
                    j = nodes[j].next;
                return range(const_iterator(&nodes, i), const_iterator(&nodes, j));
            }
        }
        return range(const_iterator(&nodes, none), const_iterator(&nodes, none));
    }

    // Changes the value of the entry at `it` in place; its key must stay the
    // same. An iterator into a shared table is followed into the own copy.
    void replace(const_iterator it, const Value& value) { own().nodes[it.at].value = value; }

    // The entries of one bucket in chain order (for tests of the layout).
    std::vector<Value> bucketEntries(std::size_t bucket) const {
        std::vector<Value> out;
        for (std::uint32_t i = data->buckets[bucket]; i != none; i = data->nodes[i].next)
            out.push_back(data->nodes[i].value);
        return out;
    }

private:
    struct Data {
        std::vector<std::uint32_t> buckets;
        std::vector<Node> nodes;
    };

    // The table, unshared first.
    Data& own() {
        if (data.use_count() > 1) data = std::make_shared<Data>(*data);
        return *data;
    }

    void reserve(std::size_t wanted) {
        auto& nodes = data->nodes;
        auto& buckets = data->buckets;
        if (wanted <= buckets.size()) return;
        const std::size_t count = hashNextPrime(wanted);
        if (count <= buckets.size()) return;
        std::vector<std::uint32_t> fresh;
        assignOnHugePages(fresh, count, none);
        for (std::uint32_t head : buckets) {
            for (std::uint32_t i = head; i != none;) {
                const std::uint32_t next = nodes[i].next;
                const std::size_t b = nodes[i].hash % count;
                nodes[i].next = fresh[b];
                fresh[b] = i;
                i = next;
            }
        }
        buckets.swap(fresh);
    }

    std::shared_ptr<Data> data;
};
