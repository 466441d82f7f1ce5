// An add-on: an extra package set the catalogue publishes beside the products,
// with builds of its own and the ranges of product releases it belongs to.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "catalog/build.h"
#include "packages/version.h"

class Release;

class Addon {
public:
    // One range of releases of one product; both bounds inclusive.
    struct compat_t {
        std::string prod_id;
        Version from;
        Version to;
    };

    Addon(std::string id, std::string name, std::string version, bool lazy);

    // Appends a range; a version text that `Version` refuses raises its `error`
    // with the range named in a pushed message, and nothing is appended.
    void addCompatible(const std::string& prod_id, const std::string& from, const std::string& to);
    bool hasCompatibility() const { return !compatibility.empty(); }
    // The first range of `release`'s product that holds its version decides;
    // an add-on without ranges is a broken invariant (internal `error`).
    bool applicableTo(const Release& release) const;

    std::string id;
    std::string name;
    std::string version;
    // From a lazy_addon entry: its package sources follow the selection.
    bool lazy;
    BuildList builds;
    std::vector<compat_t> compatibility;
};

// An add-on is named by its id.
std::ostream& operator<<(std::ostream& out, const Addon& addon);
