// The solver object, its process-wide tables, the pass loop with its restarts,
// the handling of one package, the deferred requirements and the statistics of
// a result.
#include "solver/pkg_manager.h"

#include <mutex>
#include <unordered_set>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "packages/dependency.h"
#include "packages/package.h"
#include "solver/solver_text.h"
#include "solver/solver_trace.h"

// ---- The fixed order of packages ----

// Ties that nothing else separates are broken by the position of a package in
// the repository, so that one input always gives one result. Packages the
// repository does not list (dummies) are numbered after them, as first seen.
// Shared by a solver and its trials; used by one thread.
class PkgManager::PackageOrder {
public:
    // Keeps a reference, so the repository given here must outlive the order. Trials share this
    // object and so number packages by their maker's repository.
    explicit PackageOrder(const Repository& repository) : repository(repository) {}

    // The first call numbers every repository package by its position; later calls only look up.
    // emplace keeps a number already stored and otherwise stores the current size, so an unseen
    // package gets the next free number: with three listed packages ranked 0 to 2, the first dummy
    // asked for gets 3, the next 4, and each keeps its number afterwards.
    std::size_t of(const Package* p) {
        if (!built) {
            built = true;
            rank.reserve(repository.pkgList.size());
            for (const Package* q : repository.pkgList) rank.emplace(q, rank.size());
        }
        return rank.emplace(p, rank.size()).first->second;
    }

private:
    const Repository& repository;
    bool built = false;
    std::unordered_map<const Package*, std::size_t> rank;
};

// ---- Process-wide tables ----

namespace {

// The tables are shared by every solver of the process. A resolution may run
// in the web interface's installation thread while the main thread loads a
// build description, so each table is guarded. The log-once sets hold the
// texts of dependencies rather than pointers to them: a dependency dies with
// its package, the table lives as long as the process.
struct SolverTables {
    std::mutex mutex;
    std::set<std::string> preferredPackages;
    std::unordered_set<std::string> hardwired;
    std::unordered_set<std::string> obsoletes;
    std::set<std::string> conflicts;
};

// The instance is created on the first call and never deleted, so it stays usable even while
// static objects are being destroyed.
SolverTables& tables() {
    static SolverTables* instance = new SolverTables;  // outlives every solver
    return *instance;
}

// The insert and its result form one step under the lock: insert reports true only when the key
// was absent, so for one key exactly one caller in the process gets true.
bool firstTime(std::unordered_set<std::string>& set, const std::string& key) {
    std::lock_guard<std::mutex> guard(tables().mutex);
    return set.insert(key).second;
}

}  // namespace

void PkgManager::addPreferredPackage(const std::string& name) {
    std::lock_guard<std::mutex> guard(tables().mutex);
    tables().preferredPackages.insert(name);
}

bool PkgManager::isPreferredPackage(const char* name) {
    std::lock_guard<std::mutex> guard(tables().mutex);
    return tables().preferredPackages.count(name) != 0;
}

// Keyed by the dependency's text, so two distinct dependency objects that print alike share one
// entry and only the first is logged.
bool PkgManager::firstHardwired(const Dependency* d) {
    return firstTime(tables().hardwired, toText(*d));
}

bool PkgManager::firstObsoletes(const Dependency* d) {
    return firstTime(tables().obsoletes, toText(*d));
}

bool PkgManager::firstConflict(const char* name) {
    std::lock_guard<std::mutex> guard(tables().mutex);
    return tables().conflicts.insert(name).second;
}

// ---- Construction and queries ----

std::size_t PkgManager::DependencyHash::operator()(const Dependency* d) const {
    // Must agree with DependencyEqual: dependencies that equals() reports equal need the same
    // hash() value, or resolvedDeps misses them.
    return static_cast<std::size_t>(d->hash());
}

bool PkgManager::DependencyEqual::operator()(const Dependency* a, const Dependency* b) const {
    return a == b || a->equals(b);
}

// necessaryList refers to the caller's list, so results and restarts change it in place, while
// startList is a copy taken here. Every start package counts as requested, and resolvedDeps starts
// with 100 buckets.
PkgManager::PkgManager(Repository& repository, cpkgs_t& list, const options_t& options)
    : repository(repository),
      necessaryList(list),
      options(options),
      startList(list),
      resolvedDeps(100),
      requestedSet(list.begin(), list.end()),
      order(std::make_shared<PackageOrder>(repository)),
      work(std::make_shared<work_t>()) {}

// A trial shares the maker's order and work counters through the shared pointers, so its passes
// and copies add to the maker's totals. It takes a copy of the black list, so its bans stay its
// own, and its requested set is its own list: every package of that list counts as requested in
// the trial.
PkgManager::PkgManager(Repository& repository, cpkgs_t& list, const PkgManager& maker)
    : repository(repository),
      necessaryList(list),
      options(maker.options),
      startList(list),
      os_arch(maker.os_arch),
      resolvedDeps(100),
      blackList(maker.blackList),
      requestedSet(list.begin(), list.end()),
      order(maker.order),
      work(maker.work) {}

// Defined here because destroying the unique_ptr<Dependency> members needs the complete Dependency
// type, which the header only declares.
PkgManager::~PkgManager() = default;

void PkgManager::addRequestedPackages(const cpkgs_t& packages) {
    requestedList.insert(requestedList.end(), packages.begin(), packages.end());
    requestedSet.insert(packages.begin(), packages.end());
}

bool PkgManager::isRequested(const Package* p) const { return requestedSet.count(p) != 0; }

bool PkgManager::hasMarkedPackage(const Package* p) const { return markedPackages.count(p) != 0; }

void PkgManager::unmark(const Package* p) { markedPackages.erase(p); }

bool PkgManager::before(const Package* a, const Package* b) const {
    return order->of(a) < order->of(b);
}

std::size_t PkgManager::orderOf(const Package* p) const { return order->of(p); }

bool PkgManager::isListed(const Package* p) const {
    for (const Package* q : necessaryList)
        if (q == p) return true;
    return false;
}

// The solver takes ownership: d is deleted with the solver, and the returned pointer stays valid
// until then.
const Dependency* PkgManager::keep(Dependency* d) {
    artificial.emplace_back(d);
    return d;
}

void PkgManager::printList(int level, const cpkgs_t& list) {
    // Lines at level 3 and above are built only when the solver debug log is on.
    if (level >= 3 && !solverDebugLogged()) return;
    // Each line is one statement (the log marks the depth of trials at the
    // start of each), written as one piece: the list is printed after every
    // trial resolution, so it must not cost a formatting stream per piece.
    std::string line;
    for (const Package* p : list) {
        line.assign(" (");
        line += static_cast<char>(p->type);
        line += ") ";
        line += fileNameOf(p);
        line += '\n';
        Log(level).write(level, line);
    }
}

// ---- Passes ----

void PkgManager::findNecessaryPackages(bool fromLast) {
    SolverTrace trace("findNecessaryPackages");
    if (necessaryList.empty())
        throw error(3, 0, 0, 2) << "start packages list for resolver is empty";
    Log(2) << "PkgManager: start to resolving packages" << std::endl;

    const std::size_t size = repository.pkgList.size();
    // At least three passes, otherwise one per repository package; each restart uses up one pass.
    // With 2 packages 3 passes are allowed, with 40 packages 40.
    const std::size_t passLimit = size <= 3 ? 3 : size;
    const Package* tailPackage = nullptr;
    for (std::size_t passCount = 0; passCount < passLimit; ++passCount) {
        Progress::checkInterrupt();
        Log(2) << "findNecessaryPackages(): start pass " << passCount << std::endl;
        ++work->passes;
        std::size_t index = 0;
        // Only the first pass may start at the last entry and skip those before it; a trial uses
        // this to begin from the candidate appended to its maker's list. The tail is remembered so
        // that a restart can put it back.
        if (fromLast && passCount == 0) {
            index = necessaryList.size() - 1;
            tailPackage = necessaryList[index];
        }
        try {
            // Each round walks the rest of the list, then settles one deferred requirement, which
            // may append packages. The loop ends when the walk is at the end and nothing is
            // deferred; each deferred round either settles one entry or throws, so the deferred
            // list keeps shrinking.
            for (;;) {
                // The list grows while it is walked: read its size every time.
                for (; index < necessaryList.size(); ++index) findRequiredFor(necessaryList[index]);
                resolveDefferedDependencies();
                if (index >= necessaryList.size() && defferedList.empty()) break;
            }
        } catch (const unhappy&) {
            Log(1) << "Unhappy caught; try to resolve again." << std::endl;
            ++work->restarts;
            necessaryList = startList;
            if (tailPackage) addToNecessaryList(tailPackage, false);
            defferedList.clear();
            resolvedDeps.clear();
            if (tailPackage && isBlack(tailPackage, false)) {
                Log(2) << "Can't find solution with predictionally for package " << *tailPackage
                       << ": it was added to blacklist";
                throw error(5, 1, 1, 3) << formatMessage("err_deps_nochance");
            }
            continue;
        }
        Log(2) << "=== Package resolving sucessfuly ends ===\n";
        printList(2, necessaryList);
        return;
    }
    Log(1) << "passCount is reached passLimit" << std::endl;
    throw error(5, 1, 1, 3) << formatMessage("err_bad_deps");
}

void PkgManager::findRequiredFor(const Package* p) {
    SolverTrace trace("findRequiredFor ", *p);
    if (p->type == 's') return;
    Log(2) << "Find directly required packages for " << *p << std::endl;

    const Dependency* dep = nullptr;
    try {
        for (unsigned i = 0; (dep = p->getRequire(i)) != nullptr; ++i) {
            const bool marked = hasMarkedPackage(p);
            // Uses the member level, which starts at 1, not a per-call value. Below 5 an undecided
            // requirement waits in the deferred list; at 5 its owner is banned and the pass
            // restarts.
            if (selectBestResolvers(dep, marked, level, false)) continue;
            if (level < 5) {
                DebugLog() << "Will try to resolve it later, put to deffered list";
                addToDeferredList(dep, marked);
                DebugLog() << std::endl;
            } else {
                blackListMasterAndThrowUnhappy(dep);
            }
        }
    } catch (const error&) {
        Log(1) << "Problem occured during searching directly resolved dependencies for '" << *dep
               << "' of package " << *p << " ";
        throw;
    }

    // The five indirect checks run in this order for each examined package; a failing check logs
    // its prefix, the package and its suffix, then rethrows.
    struct Check {
        void (PkgManager::*run)(const Package*);
        const char* before;
        const char* after;
    };
    static const Check checks[] = {
        {&PkgManager::findIndirectHardwired,
         "Problem occured during searching indirect dependencies for package ", ""},
        {&PkgManager::findIndirectObsoletes,
         "Problem occured during search indirect dependencies produced by obsolete tags for "
         "package ",
         ""},
        {&PkgManager::findIndirectConflicts,
         "Problem occured during searching conflicts for package ", " "},
        {&PkgManager::findIndirectBackConflicts,
         "Problem occured during searching reverse-conflicts for package ", ""},
        {&PkgManager::findIndirectArchDeps,
         "Problem occured during searching other arch for package ", ""},
    };
    for (const Check& check : checks) {
        try {
            (this->*check.run)(p);
        } catch (const error&) {
            Log(1) << check.before << *p << check.after;
            throw;
        }
    }
}

void PkgManager::resolveDefferedDependencies() {
    SolverTrace trace("resolveDefferedDependencies");
    DebugLog() << "Resolve deffered dependencies." << std::endl;
    if (defferedList.empty()) return;
    // A level is tried over the whole list before the next one, so lower levels win first. The
    // first entry settled is erased and the call returns at once, so the erased iterator is never
    // advanced. At level 5 the first entry still undecided bans its owner, and later entries are
    // not tried.
    for (int tryLevel = 1; tryLevel <= 5; ++tryLevel) {
        for (auto it = defferedList.begin(); it != defferedList.end(); ++it) {
            if (selectBestResolvers(it->dep, it->marked, tryLevel, false)) {
                defferedList.erase(it);
                return;
            }
            if (tryLevel >= 5) blackListMasterAndThrowUnhappy(it->dep);
        }
    }
}

void PkgManager::addToDeferredList(const Dependency* dep, bool marked) {
    for (const deffered_t& entry : defferedList) {
        if (entry.dep->keyEquals(dep)) {
            DebugLog() << " is already in deffered list, skip";
            return;
        }
    }
    defferedList.push_back(deffered_t{dep, marked});
}

void PkgManager::getStatistics(statistics_t& stat) {
    stat = statistics_t();
    // Installed packages ('s') count for nothing, a 'd' counts as a removal only when it obsoletes
    // something, and a 'b' or 'u' is an upgrade when some version of its name is installed, new
    // otherwise.
    for (const Package* p : necessaryList) {
        switch (p->type) {
            case 's':
                break;
            case 'd':
                if (p->getObsolete(0)) ++stat.removedPackages;
                break;
            case 'b':
            case 'u': {
                const bool upgrade = repository.findInstalled(p->name) != nullptr;
                if (p->type == 'b') {
                    ++(upgrade ? stat.upgradedBuilds : stat.newBuilds);
                    stat.buildsSize += p->size;
                } else {
                    ++(upgrade ? stat.upgradedPackages : stat.newPackages);
                    stat.packagesSize += p->size;
                }
                break;
            }
            default:
                break;
        }
    }
    // Nothing above counts removedBuilds, so totalRemoved equals removedPackages. Example: an
    // upgraded build of size 10 and a new package of size 5 give totalNew 1, totalUpgraded 1 and
    // totalSize 15.
    stat.totalNew = stat.newBuilds + stat.newPackages;
    stat.totalUpgraded = stat.upgradedBuilds + stat.upgradedPackages;
    stat.totalRemoved = stat.removedBuilds + stat.removedPackages;
    stat.totalSize = stat.buildsSize + stat.packagesSize;
}
