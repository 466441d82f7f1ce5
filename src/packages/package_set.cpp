// The flat package set: linear probing, and deletion by moving later entries
// of the run back, so that no marker of a deleted entry is ever needed.
#include "packages/package_set.h"

#include "packages/huge_pages.h"
#include "packages/package.h"

std::size_t PackageSet::slotOf(std::uint32_t n) const {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = hash(n) & mask;
    while (slots[i] && slots[i] != n) i = (i + 1) & mask;
    return i;
}

void PackageSet::grow() {
    std::vector<std::uint32_t> old;
    assignOnHugePages(old, slots.empty() ? 16 : 2 * slots.size(), std::uint32_t{0});
    old.swap(slots);
    for (std::uint32_t n : old)
        if (n) slots[slotOf(n)] = n;
}

bool PackageSet::insert(const Package* p) {
    if (2 * (count + 1) > slots.size()) grow();
    const std::uint32_t n = p->getNumber();
    const std::size_t i = slotOf(n);
    if (slots[i]) return false;
    slots[i] = n;
    ++count;
    return true;
}

bool PackageSet::contains(const Package* p) const {
    return !slots.empty() && slots[slotOf(p->getNumber())];
}

bool PackageSet::erase(const Package* p) {
    if (slots.empty()) return false;
    const std::size_t mask = slots.size() - 1;
    std::size_t hole = slotOf(p->getNumber());
    if (!slots[hole]) return false;
    slots[hole] = 0;
    --count;
    // Every later entry of the run whose home is not between the hole and
    // itself moves into the hole, which then moves to where it was.
    for (std::size_t i = (hole + 1) & mask; slots[i]; i = (i + 1) & mask) {
        const std::size_t home = hash(slots[i]) & mask;
        const bool reachable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (!reachable) continue;
        slots[hole] = slots[i];
        slots[i] = 0;
        hole = i;
    }
    return true;
}
