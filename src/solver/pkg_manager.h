// The dependency solver. One PkgManager serves one resolution: it extends the
// caller's list of start packages, in place, with every package that must be
// installed (or that removes another) so that all requirements hold, or throws
// an `error` of the dependencies class and keeps what it learned for the
// problem report. The same solver serves the RPM, shell-script and FreeBSD
// back ends.
//
// A resolution is a series of passes over the list. A pass that finds that a
// package must be banned puts it on the black list and starts again; the black
// list only grows, which is what lets a later pass succeed. Among several
// providers of one requirement the choice goes level by level (already listed,
// least disturbance, preferred names, trial resolutions, a forced decision).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "packages/repository.h"
#include "solver/reason.h"

class Dependency;
class Package;

class PkgManager {
public:
    struct options_t {
        // Every caller passes 1; the behaviour of the solver is that of mode 1.
        int mode = 1;
        // With it a newer version of a name beats the installed one.
        bool upgradeSystemPackages = false;
    };

    // Sizes and counts of a result list (getStatistics).
    struct statistics_t {
        std::int32_t newPackages = 0;
        std::int32_t upgradedPackages = 0;
        std::int32_t removedPackages = 0;
        std::int64_t packagesSize = 0;
        std::int32_t newBuilds = 0;
        std::int32_t upgradedBuilds = 0;
        std::int32_t removedBuilds = 0;
        std::int64_t buildsSize = 0;
        std::int32_t totalNew = 0;
        std::int32_t totalUpgraded = 0;
        std::int32_t totalRemoved = 0;
        std::int64_t totalSize = 0;
    };

    // Thrown when a pass is spoiled by a new black-list entry: the pass starts
    // again. Not an `error`, so handlers of `error` let it pass.
    class unhappy {};

    // A requirement whose providers are not decided yet.
    struct deffered_t {
        const Dependency* dep;
        bool marked;
    };

    // How much work a resolution took, its trials included (for benchmarks and
    // the debug log).
    struct work_t {
        long passes = 0;
        long restarts = 0;
        long trials = 0;
        long repositoryCopies = 0;
    };

    // Stores the references, copies the options and keeps a copy of `list` as
    // the start list every restart begins from. `os_arch` must be set before
    // resolving.
    PkgManager(Repository& repository, cpkgs_t& list, const options_t& options);
    ~PkgManager();
    PkgManager(const PkgManager&) = delete;
    PkgManager& operator=(const PkgManager&) = delete;

    // ---- Set-up and queries ----
    // Further packages that count as requested.
    void addRequestedPackages(const cpkgs_t& packages);
    bool isRequested(const Package* p) const;
    bool hasMarkedPackage(const Package* p) const;
    void unmark(const Package* p);
    // Names preferred among providers of different names (level 3). The set is
    // process-wide, shared by every solver, and only grows; the build loader
    // fills it from the build descriptions' preferred-packages lists.
    static void addPreferredPackage(const std::string& name);
    static bool isPreferredPackage(const char* name);

    // ---- Passes ----
    // Runs passes until one completes; throws `error` when none can. With
    // `fromLast` the first pass starts at the list's last entry.
    void findNecessaryPackages(bool fromLast);
    // Resolves the requirements of one package and runs the indirect checks
    // for it; an installed package is not examined.
    void findRequiredFor(const Package* p);
    // Settles at most one deferred requirement, at the lowest level that
    // settles any; at level 5 an undecidable one black-lists its owner.
    void resolveDefferedDependencies();
    // Appends unless a requirement of the same key is deferred already.
    void addToDeferredList(const Dependency* dep, bool marked);
    void getStatistics(statistics_t& stat);
    // One line " (<kind>) <file name>" per package at `level`.
    static void printList(int level, const cpkgs_t& list);

    // ---- Necessary list and black list ----
    // Appends a chosen provider, keeping the list free of duplicates, of two
    // versions of one name and of conflicting pairs. True when appended; may
    // black-list a package and throw `unhappy`.
    bool appendNecessaryPackage(const Package* p, bool marked);
    void addToNecessaryList(const Package* p, bool mark);
    bool isBlack(const Package* p, bool quiet);
    // Records one package on the black list; a requested package is explained
    // and fails with "err_deps_resolve_build" unless a newer package of its
    // name replaces it.
    void addBlackPackage(const Package* p, const ReasonPtr& reason);
    // Black-lists `p`, its identical copies and every package that only black
    // packages satisfy, then throws `unhappy`; returns when `p` is black already.
    void appendBlackPackage(const Package* p, const ReasonPtr& reason);
    [[noreturn]] void blackListMasterAndThrowUnhappy(const Dependency* dep);
    // Black-lists every package the repository recorded with an unresolved
    // requirement, without restarting anything.
    void blackListUnresolved();
    const Package* findNewerNonBlackPackage(const Package* p);
    // Whether every resolver of every requirement of `a` is `b` (by name,
    // version and architecture), given that `a` depends on `b`.
    bool requiresOnly(const Package* a, const Package* b);

    // ---- Choice of providers ----
    bool selectBestResolvers(const Dependency* dep, bool marked, int level, bool force);
    int cmpPriority(const Package* a, const Package* b);
    int compareKind(const Package* a, const Package* b);
    int compareArchFamily(const Package* a, const Package* b);
    std::string getOsArch() const;
    static bool isSameArchFamily(const std::string& x, const std::string& y);
    int smartGravity(const Dependency* dep, const Package* a, const Package* b, int level);
    int countMissingRequires(const Package* p);
    bool conflictsWithInstalledOrListed(const Package* p);
    int compareByTrialResolution(const Package* a, const Package* b);
    // 1: black-list b, 0: black-list a, 2: both.
    int selectBlackPackage(const Package* a, const Package* b, const ReasonPtr& reason);

    // ---- Indirect checks and mode solutions ----
    void findIndirectHardwired(const Package* n);
    void checkHardwiredDependency(const Package* n, const Package* o, const Package* r);
    void findIndirectObsoletes(const Package* n);
    void findIndirectConflicts(const Package* n);
    void findIndirectBackConflicts(const Package* n);
    void findIndirectArchDeps(const Package* n);
    bool upgradeModeSolution(const Package* target);
    bool obsoleteModeSolution(const Package* p);
    bool archModeSolution(const Dependency* d, const Package* n);
    bool replaceModeSolution(const Dependency* d, const Package* o, const Package* n);
    [[noreturn]] void removeModeSolution(const Package* p);

    // ---- Explanations ----
    void explainProblem(const Package* p, std::set<const Package*>& visited);
    void describeReason(const Package* a, const Package* b);
    // The first three problems, numbered when there are several, and the
    // pointer to the log when there are more.
    std::string getProblemsReport();

    // ---- State ----
    Repository& repository;
    cpkgs_t& necessaryList;
    options_t options;
    int level = 1;
    cpkgs_t startList;
    cpkgs_t requestedList;
    std::string os_arch;
    std::list<deffered_t> defferedList;

    struct DependencyHash {
        std::size_t operator()(const Dependency* d) const;
    };
    struct DependencyEqual {
        bool operator()(const Dependency* a, const Dependency* b) const;
    };
    std::unordered_set<const Dependency*, DependencyHash, DependencyEqual> resolvedDeps;
    std::unordered_map<const Package*, ReasonPtr> blackList;
    std::vector<std::string> problems;
    std::unordered_set<const Package*> markedPackages;

    // The work of this resolution and of the trials it started.
    const work_t& getWork() const { return *work; }

    // The fixed order of packages that settles what nothing else separates:
    // the order in which the repository lists them, then first sight.
    class PackageOrder;

private:
    // A trial solver on a copy of the repository and of a list, sharing the
    // maker's options, black list, architecture, order and work counters.
    PkgManager(Repository& repository, cpkgs_t& list, const PkgManager& maker);

    // True when a is before b in the fixed order.
    bool before(const Package* a, const Package* b) const;
    // The number of `p` in the fixed order, for the log.
    std::size_t orderOf(const Package* p) const;
    // Collects `p` and the packages of its name, version and architecture.
    struct OrderLess {
        const PkgManager* solver;
        bool operator()(const Package* a, const Package* b) const { return solver->before(a, b); }
    };
    using newblacks_t = std::map<const Package*, ReasonPtr, OrderLess>;
    void blackSamePackages(newblacks_t& newBlacks, const Package* p, const ReasonPtr& reason);
    // A dependency the solver makes and keeps for its own lifetime.
    const Dependency* keep(Dependency* d);
    // Resolves an artificial dependency of a mode solution, or defers it.
    void resolveArtificial(const Dependency* d);
    bool isListed(const Package* p) const;
    // Log-once tests of the indirect checks: true the first time a key is seen
    // in the process.
    static bool firstHardwired(const Dependency* d);
    static bool firstObsoletes(const Dependency* d);
    static bool firstConflict(const char* name);

    std::unordered_set<const Package*> requestedSet;
    std::shared_ptr<PackageOrder> order;
    std::shared_ptr<work_t> work;
    std::vector<std::unique_ptr<Dependency>> artificial;
};
