#include "packages/keyed_index.h"

#include <deque>

namespace keyed_index_detail {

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
