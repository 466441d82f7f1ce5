// The flat, shared storage of one direction of a package relation.
#include "packages/package_relation.h"

#include <algorithm>
#include <stdexcept>

#include "packages/huge_pages.h"
#include "packages/package.h"

namespace {

// Slots are at most half full.
std::size_t slotsFor(std::size_t keys) {
    // The count is the smallest power of two from 16 up that is at least twice the keys, so a mask
    // can stand for a modulo; for 20 keys it goes 16, 32, 64.
    std::size_t count = 16;
    while (count < 2 * keys) count *= 2;
    return count;
}

// A table of offsets over the span of the numbers pays where it takes no
// more room than the slots the same packages would take.
bool denseEnough(std::size_t span, std::size_t keys) { return span <= 2 * slotsFor(keys); }

}  // namespace

// Linear probing over the slots; since at most half are full, the walk always meets an empty slot
// and stops there when the key is absent.
const PackageRelation::Slot* PackageRelation::findSlot(std::uint32_t key) const {
    if (!data || data->slots.empty()) return nullptr;
    const std::size_t mask = data->slots.size() - 1;
    for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
        const Slot& slot = data->slots[i];
        if (slot.key == key) return &slot;
        if (slot.key == PackageNumbers::none) return nullptr;
    }
}

std::pair<const std::uint32_t*, const std::uint32_t*> PackageRelation::laidOf(
    std::uint32_t key) const {
    if (!data) return {nullptr, nullptr};
    // Unsigned subtraction: a key below lowest wraps to a huge index and fails the span check
    // below, like a key above the span.
    const std::uint32_t i = key - data->lowest;
    if (i >= data->spanOfLaid()) return {nullptr, nullptr};
    const std::uint32_t* all = data->laid.data();
    return {all + data->offsets[i], all + data->offsets[i + 1]};
}

// Copy on write: a relation sharing its data with others gets a copy of its own before any change,
// so the others keep seeing what they had.
PackageRelation::Data& PackageRelation::own() {
    if (!data)
        data = std::make_shared<Data>();
    else if (data.use_count() > 1)
        data = std::make_shared<Data>(*data);
    return *data;
}

// Slots hold only head and tail indices into nodes, so only the slots are placed again under the
// new mask; the chains stay as they are.
void PackageRelation::grow(std::size_t slotCount) {
    Data& d = *data;
    std::vector<Slot> fresh;
    assignOnHugePages(fresh, slotCount, Slot{});
    const std::size_t mask = slotCount - 1;
    for (const Slot& slot : d.slots) {
        if (slot.key == PackageNumbers::none) continue;
        std::size_t i = hash(slot.key) & mask;
        while (fresh[i].key != PackageNumbers::none) i = (i + 1) & mask;
        fresh[i] = slot;
    }
    d.slots.swap(fresh);
}

void PackageRelation::clear() {
    // Shared data is dropped instead of emptied, leaving the other holders untouched; owned data
    // keeps the room of its slots and vectors.
    if (!data || data.use_count() > 1) {
        data.reset();
        return;
    }
    data->nodes.clear();
    std::fill(data->slots.begin(), data->slots.end(), Slot{});
    data->keys = 0;
    data->offsets.clear();
    data->laid.clear();
}

void PackageRelation::add(const Package* from, const Package* to) {
    add(from->getNumber(), to->getNumber());
}

void PackageRelation::add(std::uint32_t from, std::uint32_t to) { append(from, to, false); }

bool PackageRelation::addUnlessLast(std::uint32_t from, std::uint32_t to) {
    return append(from, to, true);
}

bool PackageRelation::append(std::uint32_t from, std::uint32_t to, bool unlessLast) {
    Data& d = own();
    // Grows before probing, so the table stays at most half full with the new key in it.
    if (d.slots.size() < slotsFor(d.keys + 1)) grow(slotsFor(d.keys + 1));
    const std::size_t mask = d.slots.size() - 1;
    std::size_t i = hash(from) & mask;
    while (d.slots[i].key != PackageNumbers::none && d.slots[i].key != from) i = (i + 1) & mask;
    Slot& slot = d.slots[i];
    // The last entry is the chain's tail when the key has a slot, since chain entries come after
    // laid ones; otherwise it is the last laid entry.
    if (unlessLast) {
        if (slot.key == from) {
            if (d.nodes[slot.tail].to == to) return false;
        } else if (const auto [first, end] = laidOf(from); first != end && end[-1] == to) {
            return false;
        }
    }
    const auto at = static_cast<std::uint32_t>(d.nodes.size());
    d.nodes.push_back(Node{to, none});
    if (slot.key == PackageNumbers::none) {
        slot.key = from;
        slot.head = at;
        ++d.keys;
    } else {
        d.nodes[slot.tail].next = at;
    }
    slot.tail = at;
    return true;
}

bool PackageRelation::contains(const Package* from, const Package* to) const {
    const std::uint32_t wanted = to->getNumber();
    if (const auto [first, end] = laidOf(from->getNumber()); std::find(first, end, wanted) != end)
        return true;
    const Slot* slot = findSlot(from->getNumber());
    if (!slot) return false;
    for (std::uint32_t i = slot->head; i != none; i = data->nodes[i].next)
        if (data->nodes[i].to == wanted) return true;
    return false;
}

PackageRelation::range PackageRelation::find(const Package* from) const {
    const std::uint32_t key = from->getNumber();
    const auto [first, end] = laidOf(key);
    const Slot* slot = findSlot(key);
    if (first == end && !slot) return range(const_iterator(), const_iterator());
    const std::vector<Node>* nodes = data ? &data->nodes : nullptr;
    return range(const_iterator(first, end, nodes, slot ? slot->head : none, key),
                 const_iterator(nullptr, nullptr, nodes, none, key));
}

void PackageRelation::beginLayout(std::uint32_t lowest, std::uint32_t highest, std::size_t keys) {
    clear();
    Data& d = own();
    d.lowest = lowest;
    const std::size_t span = highest >= lowest ? std::size_t{highest - lowest} + 1 : 0;
    // Without offsets, every pair placed later goes to the hash chains through append.
    if (span > 0 && denseEnough(span, keys)) d.offsets.assign(span + 1, 0);
}

void PackageRelation::placeCounted() {
    Data& d = *data;
    // Each package's count becomes where its entries start, one place on:
    // placing moves it to where they end, which is where the next
    // package's start.
    std::uint32_t total = 0;
    // An exclusive prefix sum: with counts 2 and 3 at offsets[1] and offsets[2], [0,2,3] becomes
    // [0,0,2] and total is 5; placing then moves offsets[1] to 2 and offsets[2] to 5, giving
    // [0,2,5].
    for (std::uint32_t& offset : d.offsets) total += std::exchange(offset, total);
    reserveToFillOnHugePages(d.laid, total);
    d.laid.resize(total);
}

void PackageRelation::place(std::uint32_t from, std::uint32_t to) {
    Data& d = *data;
    // A from outside the laid span, or any from when no offsets table exists, goes to the hash
    // chains instead.
    if (const std::uint32_t i = from - d.lowest; i < d.spanOfLaid()) {
        std::uint32_t& end = d.offsets[i + 1];
        // A walk that places more than it counted runs into the entries
        // placed so far for the next package, or past the last.
        const std::size_t next = i + 2 < d.offsets.size() ? d.offsets[i + 2] : d.laid.size();
        if (end >= next)
            throw std::logic_error("PackageRelation: more entries placed than counted");
        d.laid[end++] = to;
        return;
    }
    append(from, to, false);
}
