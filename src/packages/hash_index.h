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
#include <utility>
#include <vector>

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
// chains link them by index, so a copy is two vector copies.
template <class Value, class Traits>
class HashIndex {
    static constexpr std::uint32_t none = ~std::uint32_t{0};
    struct Node {
        Value value;
        std::uint32_t next;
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
        reference operator*() const { return index->nodes[at].value; }
        pointer operator->() const { return &index->nodes[at].value; }
        const_iterator& operator++() {
            at = index->nodes[at].next;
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
        const_iterator(const HashIndex* index, std::uint32_t at) : index(index), at(at) {}
        const HashIndex* index = nullptr;
        std::uint32_t at = none;
    };
    using range = IteratorRange<const_iterator>;

    // A table with room for `hint` entries before its first growth.
    explicit HashIndex(std::size_t hint) : buckets(hashNextPrime(hint), none) {}

    std::size_t size() const { return nodes.size(); }
    std::size_t bucketCount() const { return buckets.size(); }

    // Removes every entry; the bucket count stays.
    void clear() {
        nodes.clear();
        std::fill(buckets.begin(), buckets.end(), none);
    }

    // Room for `n` entries without moving them; the bucket count is left to
    // grow entry by entry, since its growth decides the order of equal keys.
    void reserveEntries(std::size_t n) { nodes.reserve(n); }

    void insert(const Value& value) {
        reserve(nodes.size() + 1);
        const std::size_t b = bucketOf(value);
        const auto at = static_cast<std::uint32_t>(nodes.size());
        for (std::uint32_t i = buckets[b]; i != none; i = nodes[i].next) {
            if (Traits::keyEquals(nodes[i].value, value)) {
                nodes.push_back(Node{value, nodes[i].next});
                nodes[i].next = at;
                return;
            }
        }
        nodes.push_back(Node{value, buckets[b]});
        buckets[b] = at;
    }

    // The run of entries whose key equals the key of `probe`, in chain order.
    template <class Probe>
    range equal_range(const Probe& probe) const {
        const std::size_t b = Traits::hash(probe) % buckets.size();
        for (std::uint32_t i = buckets[b]; i != none; i = nodes[i].next) {
            if (Traits::keyEquals(nodes[i].value, probe)) {
                std::uint32_t j = nodes[i].next;
                while (j != none && Traits::keyEquals(nodes[j].value, probe)) j = nodes[j].next;
                return range(const_iterator(this, i), const_iterator(this, j));
            }
        }
        return range(const_iterator(this, none), const_iterator(this, none));
    }

    // Changes the value of the entry at `it` in place; its key must stay the same.
    void replace(const_iterator it, const Value& value) { nodes[it.at].value = value; }

    // The entries of one bucket in chain order (for tests of the layout).
    std::vector<Value> bucketEntries(std::size_t bucket) const {
        std::vector<Value> out;
        for (std::uint32_t i = buckets[bucket]; i != none; i = nodes[i].next)
            out.push_back(nodes[i].value);
        return out;
    }

private:
    std::size_t bucketOf(const Value& value) const { return Traits::hash(value) % buckets.size(); }

    void reserve(std::size_t wanted) {
        if (wanted <= buckets.size()) return;
        const std::size_t count = hashNextPrime(wanted);
        if (count <= buckets.size()) return;
        std::vector<std::uint32_t> fresh(count, none);
        for (std::uint32_t head : buckets) {
            for (std::uint32_t i = head; i != none;) {
                const std::uint32_t next = nodes[i].next;
                const std::size_t b = Traits::hash(nodes[i].value) % count;
                nodes[i].next = fresh[b];
                fresh[b] = i;
                i = next;
            }
        }
        buckets.swap(fresh);
    }

    std::vector<std::uint32_t> buckets;
    std::vector<Node> nodes;
};
