// The flat, shared storage of one direction of a package relation.
#include "packages/package_relation.h"

#include <algorithm>

#include "packages/huge_pages.h"
#include "packages/package.h"

namespace {

// Slots are at most half full.
std::size_t slotsFor(std::size_t keys) {
    std::size_t count = 16;
    while (count < 2 * keys) count *= 2;
    return count;
}

}  // namespace

const PackageRelation::Slot* PackageRelation::findSlot(std::uint32_t key) const {
    if (!data || data->slots.empty()) return nullptr;
    const std::size_t mask = data->slots.size() - 1;
    for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
        const Slot& slot = data->slots[i];
        if (slot.key == key) return &slot;
        if (slot.key == PackageNumbers::none) return nullptr;
    }
}

PackageRelation::Data& PackageRelation::own() {
    if (!data)
        data = std::make_shared<Data>();
    else if (data.use_count() > 1)
        data = std::make_shared<Data>(*data);
    return *data;
}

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
    if (!data || data.use_count() > 1) {
        data.reset();
        return;
    }
    data->nodes.clear();
    std::fill(data->slots.begin(), data->slots.end(), Slot{});
    data->keys = 0;
}

void PackageRelation::reserve(std::size_t entries, std::size_t keys) {
    Data& d = own();
    reserveOnHugePages(d.nodes, entries);
    const std::size_t wanted = slotsFor(keys);
    if (wanted > d.slots.size()) grow(wanted);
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
    if (d.slots.size() < slotsFor(d.keys + 1)) grow(slotsFor(d.keys + 1));
    const std::size_t mask = d.slots.size() - 1;
    std::size_t i = hash(from) & mask;
    while (d.slots[i].key != PackageNumbers::none && d.slots[i].key != from) i = (i + 1) & mask;
    Slot& slot = d.slots[i];
    if (unlessLast && slot.key == from && d.nodes[slot.tail].to == to) return false;
    const auto at = static_cast<std::uint32_t>(d.nodes.size());
    // The reserved room is mapped a stretch at a time, ahead of the entries.
    if (at % (mappedStretch / sizeof(Node)) == 0)
        populateStretch(reinterpret_cast<const char*>(d.nodes.data() + at),
                        reinterpret_cast<const char*>(d.nodes.data() + d.nodes.capacity()));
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
    const Slot* slot = findSlot(from->getNumber());
    if (!slot) return false;
    const std::uint32_t wanted = to->getNumber();
    for (std::uint32_t i = slot->head; i != none; i = data->nodes[i].next)
        if (data->nodes[i].to == wanted) return true;
    return false;
}

PackageRelation::range PackageRelation::find(const Package* from) const {
    const std::uint32_t key = from->getNumber();
    const Slot* slot = findSlot(key);
    if (!slot) return range(const_iterator(), const_iterator());
    return range(const_iterator(&data->nodes, slot->head, key),
                 const_iterator(&data->nodes, none, key));
}
