// The flat package set: linear probing, and deletion by moving later entries
// of the run back, so that no marker of a deleted entry is ever needed.
#include "packages/package_set.h"

#include "packages/huge_pages.h"

std::size_t PackageSet::slotOf(const Package* p) const {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = hash(p) & mask;
    while (slots[i] && slots[i] != p) i = (i + 1) & mask;
    return i;
}

void PackageSet::grow() {
    std::vector<const Package*> old;
    assignOnHugePages(old, slots.empty() ? 16 : 2 * slots.size(),
                      static_cast<const Package*>(nullptr));
    old.swap(slots);
    for (const Package* p : old)
        if (p) slots[slotOf(p)] = p;
}

bool PackageSet::insert(const Package* p) {
    if (2 * (count + 1) > slots.size()) grow();
    const std::size_t i = slotOf(p);
    if (slots[i]) return false;
    slots[i] = p;
    ++count;
    return true;
}

bool PackageSet::contains(const Package* p) const { return !slots.empty() && slots[slotOf(p)]; }

bool PackageSet::erase(const Package* p) {
    if (slots.empty()) return false;
    const std::size_t mask = slots.size() - 1;
    std::size_t hole = slotOf(p);
    if (!slots[hole]) return false;
    slots[hole] = nullptr;
    --count;
    // Every later entry of the run whose home is not between the hole and
    // itself moves into the hole, which then moves to where it was.
    for (std::size_t i = (hole + 1) & mask; slots[i]; i = (i + 1) & mask) {
        const std::size_t home = hash(slots[i]) & mask;
        const bool reachable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (!reachable) continue;
        slots[hole] = slots[i];
        slots[i] = nullptr;
        hole = i;
    }
    return true;
}
