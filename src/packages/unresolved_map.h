// The repository's list of packages with a requirement that nothing
// provides: for each such package the first requirement found, read by the
// solver as an ordered map by package identity. A distribution can hold one
// for tens of thousands of packages and the solver copies the repository for
// each trial: the entries live in one flat table, shared by copies until one
// side adds to it, and are put in the order of the map when they are walked.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "packages/package_set.h"

class Dependency;
class Package;

class UnresolvedMap {
public:
    using value_type = std::pair<Package*, Dependency*>;
    using const_iterator = std::vector<value_type>::const_iterator;

    // Enters (p -> d) unless p is a key already; true when entered.
    bool emplace(Package* p, Dependency* d);
    std::size_t count(const Package* p) const { return data && data->keys.contains(p) ? 1 : 0; }
    // The requirement entered for p; throws std::out_of_range when p is none.
    Dependency* at(const Package* p) const;
    std::size_t size() const { return data ? data->entries.size() : 0; }
    bool empty() const { return size() == 0; }
    // In ascending order of the packages' addresses, as the ordered map.
    const_iterator begin() const;
    const_iterator end() const;

private:
    struct Data {
        std::vector<value_type> entries;
        bool ordered = true;
        PackageSet keys;
    };
    std::shared_ptr<Data> data;
};
