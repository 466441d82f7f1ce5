// One direction of a relation between packages (who requires, conflicts with
// or obsoletes whom): for each package, the related packages in the order
// they were recorded. Built for a repository of tens of thousands of packages
// that the solver copies for each trial resolution: packages are kept by
// their numbers, the entries live in two flat tables, and a copy shares them
// until one side changes (copy on write), so a trial that only reads the
// relation never copies it.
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
            return {PackageNumbers::find(key), PackageNumbers::find((*nodes)[at].to)};
        }
        pointer operator->() const { return {**this}; }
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
        friend class PackageRelation;
        const_iterator(const std::vector<PackageRelation::Node>* nodes, std::uint32_t at,
                       std::uint32_t key)
            : nodes(nodes), at(at), key(key) {}
        const std::vector<PackageRelation::Node>* nodes = nullptr;
        std::uint32_t at = none;
        std::uint32_t key = PackageNumbers::none;
    };
    using range = IteratorRange<const_iterator>;

    PackageRelation() = default;

    // Removes every entry. A table that no copy shares keeps its room for
    // the rebuild that follows.
    void clear();
    // Room for about `entries` entries and `keys` packages, so that a rebuild
    // does not grow step by step.
    void reserve(std::size_t entries, std::size_t keys);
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
    std::size_t size() const { return data ? data->nodes.size() : 0; }

private:
    struct Slot {
        std::uint32_t key = PackageNumbers::none;
        std::uint32_t head = none;
        std::uint32_t tail = none;
    };
    struct Data {
        std::vector<Node> nodes;
        std::vector<Slot> slots;  // open addressing, a power of two long
        std::size_t keys = 0;
    };

    // Package numbers are handed out in order and a repository's packages
    // mostly come in that order: the number itself spreads them over the
    // slots, and neighbours stay neighbours.
    static std::size_t hash(std::uint32_t key) { return key; }
    const Slot* findSlot(std::uint32_t key) const;
    // The data, made or unshared first.
    Data& own();
    void grow(std::size_t slotCount);
    bool append(std::uint32_t from, std::uint32_t to, bool unlessLast);

    std::shared_ptr<Data> data;
};
