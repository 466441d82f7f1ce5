#include "packages/keyed_index.h"

#include <deque>

namespace keyed_index_detail {

void sortByKey(std::vector<Entry>& entries) {
    const std::size_t n = entries.size();
    auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    if (n < 512) {
        std::stable_sort(entries.begin(), entries.end(), byKey);
        return;
    }
    // Three passes of 11 bits over the top 33 bits, the lowest digit first;
    // each pass keeps the order of equal digits.
    constexpr unsigned digitBits = 11;
    constexpr std::size_t radix = std::size_t{1} << digitBits;
    std::vector<Entry> other(n);
    std::vector<std::uint32_t> counts(radix);
    for (unsigned shift = 64 - 3 * digitBits; shift < 64; shift += digitBits) {
        std::fill(counts.begin(), counts.end(), 0);
        for (const Entry& e : entries) ++counts[(e.key >> shift) & (radix - 1)];
        std::uint32_t sum = 0;
        for (std::uint32_t& c : counts) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (const Entry& e : entries) other[counts[(e.key >> shift) & (radix - 1)]++] = e;
        entries.swap(other);
    }
    // Entries that share the top bits: by the whole key, still stable.
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        while (end < n && (entries[end].key >> 31) == (entries[i].key >> 31)) ++end;
        if (end - i > 1) std::stable_sort(entries.begin() + i, entries.begin() + end, byKey);
        i = end;
    }
}

std::vector<std::uint32_t> growthPoints(std::size_t count, std::size_t& buckets) {
    // Before the value numbered s is entered, the table is asked for room for
    // s + 1 values: it grows when that is more than its bucket count.
    std::vector<std::uint32_t> points;
    for (std::size_t s = buckets; s < count; s = std::max(s + 1, buckets)) {
        const std::size_t grown = hashNextPrime(s + 1);
        if (grown <= buckets) break;
        points.push_back(static_cast<std::uint32_t>(s));
        buckets = grown;
    }
    return points;
}

void chainOrder(std::vector<std::uint32_t>& run, const std::vector<std::uint32_t>& growth,
                std::size_t count) {
    if (run.size() < 2) return;
    // Growths after `from` up to `to`, both entering numbers; an odd number
    // of them reverses the run.
    auto reverses = [&growth](std::uint32_t from, std::size_t to) {
        const auto lo = std::upper_bound(growth.begin(), growth.end(), from);
        const auto hi = std::upper_bound(growth.begin(), growth.end(), to);
        return (hi - lo) % 2 == 1;
    };
    std::deque<std::uint32_t> chain{run.front()};
    bool reversed = false;  // the chain reads back to front
    for (std::size_t j = 1; j < run.size(); ++j) {
        if (reverses(run[j - 1], run[j])) reversed = !reversed;
        // Right behind the first of the run.
        if (reversed) {
            chain.insert(chain.end() - 1, run[j]);
        } else {
            chain.insert(chain.begin() + 1, run[j]);
        }
    }
    if (count > 0 && reverses(run.back(), count - 1)) reversed = !reversed;
    if (reversed) {
        run.assign(chain.rbegin(), chain.rend());
    } else {
        run.assign(chain.begin(), chain.end());
    }
}

}  // namespace keyed_index_detail
