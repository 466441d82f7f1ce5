// One direction of a relation between packages (who requires, conflicts with
// or obsoletes whom): for each package, the related packages in the order
// they were recorded. Built for a repository of tens of thousands of packages
// that the solver copies for each trial resolution: packages are kept by
// their numbers, and a copy shares the tables until one side changes (copy on
// write), so a trial that only reads the relation never copies it.
//
// A relation whose entries are all known ahead (the requirers, rebuilt
// whole) is laid out in one piece: the related packages of each package side
// by side, found through a table of offsets over the span of package numbers.
// Entries added one at a time go to a chained table after it, and a package's
// entries read as the laid-out ones followed by the added ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "packages/hash_index.h"
#include "packages/package_numbers.h"

class Package;

class PackageRelation {
    static constexpr std::uint32_t none = ~std::uint32_t{0};

public:
    // (package, related package), as a multimap entry reads.
    using value_type = std::pair<Package*, Package*>;

private:
    struct Node {
        std::uint32_t to;  // package number
        std::uint32_t next;
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PackageRelation::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        // What -> reaches: the entry, made when asked for.
        struct pointer {
            value_type entry;
            const value_type* operator->() const { return &entry; }
        };

        const_iterator() = default;
        value_type operator*() const {
            return {PackageNumbers::find(key),
                    PackageNumbers::find(laid ? *laid : (*nodes)[at].to)};
        }
        pointer operator->() const { return {**this}; }
        const_iterator& operator++() {
            if (!laid)
                at = (*nodes)[at].next;
            else if (++laid == laidEnd)
                laid = laidEnd = nullptr;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.laid == b.laid && a.at == b.at;
        }

    private:
        friend class PackageRelation;
        // The laid-out entries [laid, laidEnd) first, then the chain from `at`.
        const_iterator(const std::uint32_t* laid, const std::uint32_t* laidEnd,
                       const std::vector<PackageRelation::Node>* nodes, std::uint32_t at,
                       std::uint32_t key)
            : laid(laid == laidEnd ? nullptr : laid),
              laidEnd(laid == laidEnd ? nullptr : laidEnd),
              nodes(nodes),
              at(at),
              key(key) {}
        const std::uint32_t* laid = nullptr;
        const std::uint32_t* laidEnd = nullptr;
        const std::vector<PackageRelation::Node>* nodes = nullptr;
        std::uint32_t at = none;
        std::uint32_t key = PackageNumbers::none;
    };
    using range = IteratorRange<const_iterator>;

    PackageRelation() = default;

    // Removes every entry. A table that no copy shares keeps its room for
    // the rebuild that follows.
    void clear();
    // Appends (from -> to) after the entries of `from`.
    void add(const Package* from, const Package* to);
    void add(std::uint32_t from, std::uint32_t to);
    // Appends (from -> to) unless `to` is the entry recorded last for
    // `from`; whether it was appended.
    bool addUnlessLast(std::uint32_t from, std::uint32_t to);
    // Whether (from -> to) is recorded; walks the entries of `from`.
    bool contains(const Package* from, const Package* to) const;
    // The entries of `from`, in recording order.
    range find(const Package* from) const;
    // The number of entries.
    std::size_t size() const { return data ? data->laid.size() + data->nodes.size() : 0; }

    // Lays the relation out anew from entries known ahead, in two walks over
    // the same entries: beginLayout; count(from) for each entry; placeCounted;
    // place(from, to) for each entry, the entries of each package in the
    // order they are to be read. `keys` packages are numbered within
    // [lowest, highest]. Where the numbers are spread too thin for a table
    // over their span to pay, and for a package numbered outside it, place
    // adds the entries one at a time instead. Nothing is read from the
    // relation before the last place.
    void beginLayout(std::uint32_t lowest, std::uint32_t highest, std::size_t keys);
    void count(std::uint32_t from) {
        if (const std::uint32_t i = from - data->lowest; i < data->spanOfLaid())
            ++data->offsets[i + 1];
    }
    void placeCounted();
    void place(std::uint32_t from, std::uint32_t to);

private:
    struct Slot {
        std::uint32_t key = PackageNumbers::none;
        std::uint32_t head = none;
        std::uint32_t tail = none;
    };
    struct Data {
        // The laid-out entries: those of package number lowest + i are
        // laid[offsets[i]] up to laid[offsets[i + 1]].
        std::uint32_t lowest = 0;
        std::vector<std::uint32_t> offsets;
        std::vector<std::uint32_t> laid;
        // The entries added one at a time, each package's chained from its
        // slot.
        std::vector<Node> nodes;
        std::vector<Slot> slots;  // open addressing, a power of two long
        std::size_t keys = 0;

        std::uint32_t spanOfLaid() const {
            return offsets.empty() ? 0 : static_cast<std::uint32_t>(offsets.size() - 1);
        }
    };

    // Package numbers are handed out in order and a repository's packages
    // mostly come in that order: the number itself spreads them over the
    // slots, and neighbours stay neighbours.
    static std::size_t hash(std::uint32_t key) { return key; }
    const Slot* findSlot(std::uint32_t key) const;
    // The laid-out entries of `key`, [first, end); both null when none.
    std::pair<const std::uint32_t*, const std::uint32_t*> laidOf(std::uint32_t key) const;
    // The data, made or unshared first.
    Data& own();
    void grow(std::size_t slotCount);
    bool append(std::uint32_t from, std::uint32_t to, bool unlessLast);

    std::shared_ptr<Data> data;
};
