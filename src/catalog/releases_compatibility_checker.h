// The check of the selected releases against each other: products that must
// not share a server (an error) and releases that name other versions of a
// selected product as the ones they work best with (a warning). The caller
// runs it over the catalogue with BuildManager::accept and reads the findings;
// what to do with them is the caller's decision.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "catalog/build_manager.h"

class Repository;

// One recommendation: use `version` of product `id` instead of `instead_of`.
struct BestWithAdvice {
    std::string id;
    std::string description;
    std::string version;
    std::string instead_of;
};

// The recommendations made by the selected release of one product.
struct BestWithProduct {
    std::string id;
    std::string description;
    std::string version;
    std::vector<BestWithAdvice> advices;
};

class ReleasesCompatibilityChecker : public BuildManager::Visitor {
public:
    // `repository` is not read; the check needs the actuality of the
    // catalogue's releases to have been decided.
    ReleasesCompatibilityChecker(const BuildManager* catalogue, Repository* repository);

    void visitRelease(std::shared_ptr<Release> primary) override;
    void visitAddon(Addon&) override {}
    void visitBuild(Build&) override {}

    bool isError() const { return !errors.str().empty(); }
    bool isWarning() const { return !warnings.str().empty(); }
    // One line per incompatible pair, separated by "\n".
    std::string getErrorText() const { return errors.str(); }
    // "\n" before each recommendation.
    std::string getWarningText() const { return warnings.str(); }
    const std::vector<BestWithProduct>& getBestWithInfo() const { return bestWith; }

private:
    // Whether any release of the primary's product links the secondary's product.
    bool isBestWith(const Release& primary, const Release& secondary) const;
    void reportBest(const Release& primary, const Release& secondary);
    void reportIncompatible(const Release& primary, const Release& secondary);

    std::ostringstream warnings;
    std::vector<BestWithProduct> bestWith;
    std::ostringstream errors;
    const BuildManager* catalogue;
    [[maybe_unused]] Repository* repository;
};
