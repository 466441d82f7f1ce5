// Pieces shared by the tables of the package model: the prime series of
// bucket counts of the classic SGI hash tables, whose order of equal keys the
// model keeps, and a range of iterators.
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
