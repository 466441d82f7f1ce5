// The choice among several providers of one requirement: pairwise tie-breaks
// that depend on the level at which the requirement is resolved, trial
// resolutions on copies of the solver, and the choice of which of two
// conflicting packages to ban.
#include <cstring>

#include "core/error.h"
#include "core/log.h"
#include "packages/dependency.h"
#include "packages/package.h"
#include "solver/pkg_manager.h"
#include "solver/solver_text.h"
#include "solver/solver_trace.h"

// Each non-black candidate c is tested against every other non-black candidate t: one of the same
// name through cmpPriority, an exact tie going to the earlier resolver, one of a different name
// through smartGravity at this level. c wins when no t beats it. Any tie between different names
// ends the call with false, so the requirement waits for a higher level, even if another candidate
// would have won.
bool PkgManager::selectBestResolvers(const Dependency* dep, bool marked, int level, bool force) {
    SolverTrace trace("selectBestResolvers: resolve '", *dep, "'");
    DebugLog() << "selectBestResolvers: resolve '" << *dep << "'";
    // Without force, a requirement that DependencyEqual matches to one already resolved counts as
    // done; force resolves it again.
    if (!force && resolvedDeps.count(dep)) {
        DebugLog() << ": is already resolved, skipped." << std::endl;
        return true;
    }
    const Package* owner = dep->getOwner();
    DebugLog() << " of " << fileNameOf(owner) << " ~" << static_cast<char>(owner->type)
               << " on level " << level << std::endl;

    std::vector<const Dependency*> resolvers;
    for (unsigned i = 0; const Dependency* r = dep->getResolver(i); ++i) resolvers.push_back(r);

    std::vector<const Package*> winners;
    // Becomes true once any candidate is not black. With none, or with no resolvers at all, the
    // owner cannot be satisfied.
    bool live = false;
    for (std::size_t i = 0; i < resolvers.size(); ++i) {
        const Package* c = resolvers[i]->getOwner();
        DebugLog() << "  candidate " << *c;
        if (isBlack(c, false)) {
            DebugLog() << " skip." << std::endl;
            continue;
        }
        live = true;
        DebugLog() << std::endl
                   << "  currBest: " << *c << " ~" << static_cast<char>(c->type) << " (provides '"
                   << *resolvers[i] << "')" << std::endl;

        bool rejected = false;
        bool tied = false;
        for (std::size_t j = 0; j < resolvers.size() && !rejected; ++j) {
            const Package* t = resolvers[j]->getOwner();
            if (t == c) continue;
            DebugLog() << "    currTest: " << *t << " ~" << static_cast<char>(t->type);
            if (isBlack(t, false)) {
                DebugLog() << " skip." << std::endl;
                continue;
            }
            DebugLog() << std::endl;
            if (t->name == c->name) {
                const int r = cmpPriority(c, t);
                if (r > 0) {
                    DebugLog() << "      select currBest by cmpPriority (compare for same names)"
                               << std::endl;
                } else if (r < 0) {
                    DebugLog() << "      reject currBest by cmpPriority (compare for same names)"
                               << std::endl;
                    rejected = true;
                } else if (j < i) {
                    // Same name and equal priority: the candidate listed first survives. With c at
                    // index 0 and t at 1, c is kept since j > i, while t, tested against c at j =
                    // 0 < 1, is rejected here.
                    DebugLog() << "      reject currBest by index." << std::endl;
                    rejected = true;
                } else {
                    DebugLog() << "      select currBest by index." << std::endl;
                }
            } else {
                const int r = smartGravity(dep, c, t, level);
                if (r > 0) {
                    DebugLog() << "      select currBest by smartGravity()." << std::endl;
                } else if (r < 0) {
                    DebugLog() << "      reject currBest by smartGravity()." << std::endl;
                    rejected = true;
                } else {
                    DebugLog() << "      packages are equal on this level" << std::endl;
                    tied = true;
                }
            }
        }
        if (rejected) continue;
        if (tied) {
            DebugLog() << "selectBestResolvers: can't resolve '" << *dep << "' on this level ("
                       << level << ")" << std::endl;
            return false;
        }
        DebugLog() << "  package " << *c << " will added to necessaryList nearly" << std::endl;
        winners.push_back(c);
    }

    if (winners.empty()) {
        // A requirement on an ignored name counts as met without adding anything and is not
        // recorded in resolvedDeps.
        if (Dependency::isIgnoredName(toText(*dep))) return true;
        if (!live) blackListMasterAndThrowUnhappy(dep);
        // Live candidates that all lost leave the requirement for a later level.
        return false;
    }
    // Recorded before appending, which may throw unhappy; a restart clears the set anyway.
    resolvedDeps.insert(dep);
    for (const Package* winner : winners) {
        // An unmarked requirement clears a winner's mark before the winner is appended with this
        // requirement's flag.
        if (!marked && hasMarkedPackage(winner)) unmark(winner);
        appendNecessaryPackage(winner, marked);
    }
    return true;
}

// Requested beats unrequested. When both are requested or either is a build ('b'), the higher
// version decides next. Otherwise, or on a version tie, the order is kind, version, architecture
// without upgradeSystemPackages, and version, architecture, kind with it. Example: an installed
// 's' at version 1 against a 'u' at version 2 keeps the installed one without the option and takes
// version 2 with it.
int PkgManager::cmpPriority(const Package* a, const Package* b) {
    const bool aRequested = isRequested(a);
    const bool bRequested = isRequested(b);
    if (aRequested && !bRequested) return 1;
    if (bRequested && !aRequested) return -1;

    const int byVersion = a->getVersion()->compare(*b->getVersion());
    if ((aRequested && bRequested) || a->type == 'b' || b->type == 'b') {
        if (byVersion != 0) return byVersion;
    }
    if (!options.upgradeSystemPackages) {
        if (const int byKind = compareKind(a, b)) return byKind;
        if (byVersion != 0) return byVersion;
        return compareArchFamily(a, b);
    }
    if (byVersion != 0) return byVersion;
    if (const int byArch = compareArchFamily(a, b)) return byArch;
    return compareKind(a, b);
}

int PkgManager::compareKind(const Package* a, const Package* b) {
    // Removal ('d') and 'z' packages must never reach this comparison: each raises an internal
    // error of class 3, which trial branches do not absorb.
    if (a->type == 'd') throw error(3, 1, 1, 3) << internalErrorText("PkgManager", 1466) << ".";
    if (b->type == 'd') throw error(3, 1, 1, 3) << internalErrorText("PkgManager", 1468) << ".";
    if (a->type == 'z') throw error(3, 1, 1, 3) << internalErrorText("PkgManager", 1470) << ".";
    if (b->type == 'z') throw error(3, 1, 1, 3) << internalErrorText("PkgManager", 1472) << ".";
    if (a->type == b->type) return 0;
    // Ranks s, b, r, u, t: the first kind in this order that either package has wins, so a 'u'
    // beats a 't'. A known kind beats an unknown one, and two different unknown kinds tie.
    for (char kind : {'s', 'b', 'r', 'u', 't'}) {
        if (a->type == kind) return 1;
        if (b->type == kind) return -1;
    }
    return 0;
}

std::string PkgManager::getOsArch() const {
    // A missing architecture is an error of class 3; i386 is treated as i686.
    if (os_arch.empty()) throw error(3, 1, 1, 3) << "os_arch is not defined in packages resolver";
    return os_arch == "i386" ? "i686" : os_arch;
}

// The same architecture ties; otherwise the one matching the system wins. Failing that, powerpc
// systems tie, and two architectures starting with 'i' compare by text, so i686 beats i586; any
// other pair ties.
int PkgManager::compareArchFamily(const Package* a, const Package* b) {
    if (std::strcmp(a->arch, b->arch) == 0) return 0;
    const std::string osArch = getOsArch();
    if (osArch == a->arch) return 1;
    if (osArch == b->arch) return -1;
    if (osArch == "powerpc") return 0;
    if (a->arch[0] == 'i' && b->arch[0] == 'i') {
        const int r = std::strcmp(a->arch, b->arch);
        return r > 0 ? 1 : r < 0 ? -1 : 0;
    }
    return 0;
}

bool PkgManager::isSameArchFamily(const std::string& x, const std::string& y) {
    if (x == y) return true;
    auto x86 = [](const std::string& a) {
        // Matches four-letter names of the form i?86, such as i586 or i686; x86_64 is not one, so
        // it is of its own family only.
        return a.size() == 4 && a[0] == 'i' && a[2] == '8' && a[3] == '6';
    };
    return x86(x) && x86(y);
}

// Level 1 keeps what is already listed, 2 disturbs the system least, 3 prefers configured names, 4
// runs trial resolutions, and 5 and above always decide. Levels below 1 always tie.
int PkgManager::smartGravity(const Dependency* dep, const Package* a, const Package* b, int level) {
    switch (level) {
        case 1:
            // The first listed entry that bears either name decides, so when both names are
            // listed, the one listed earlier wins.
            for (const Package* l : necessaryList) {
                if (l->name == a->name) {
                    DebugLog() << "      select currBest: it is already in necessaryList."
                               << std::endl;
                    return 1;
                }
                if (l->name == b->name) {
                    DebugLog() << "      reject currBest: currTest is already in necessaryList."
                               << std::endl;
                    return -1;
                }
            }
            return 0;
        case 2: {
            const bool aInstalled = repository.findInstalled(a->name) != nullptr;
            const bool bInstalled = repository.findInstalled(b->name) != nullptr;
            if (aInstalled && !bInstalled) {
                DebugLog() << "      select currBest: it has some version already installed."
                           << std::endl;
                return 1;
            }
            if (bInstalled && !aInstalled) {
                DebugLog() << "      reject currBest: currTest has some version already installed."
                           << std::endl;
                return -1;
            }
            const bool aConflicts = conflictsWithInstalledOrListed(a);
            const bool bConflicts = conflictsWithInstalledOrListed(b);
            if (aConflicts && !bConflicts) {
                DebugLog()
                    << "      reject currBest- currBest is conflicts with system or necessary "
                       "package."
                    << std::endl;
                return -1;
            }
            if (bConflicts && !aConflicts) {
                DebugLog()
                    << "      select currBest: currTest is conflicts with system or necessary "
                       "package."
                    << std::endl;
                return 1;
            }
            // Only none against some matters: 2 missing against 3 is still a tie.
            const int aMissing = countMissingRequires(a);
            const int bMissing = countMissingRequires(b);
            if (aMissing == 0 && bMissing > 0) {
                DebugLog()
                    << "      select currBest because we can install it without any packages."
                    << std::endl;
                return 1;
            }
            if (aMissing > 0 && bMissing == 0) {
                DebugLog() << "      reject currBest because we can install currTest without any "
                              "packages."
                           << std::endl;
                return -1;
            }
            return 0;
        }
        case 3: {
            const bool aPreferred = isPreferredPackage(a->name);
            const bool bPreferred = isPreferredPackage(b->name);
            if (aPreferred && !bPreferred) {
                DebugLog() << "      select currBest as preferred package." << std::endl;
                return 1;
            }
            if (bPreferred && !aPreferred) {
                DebugLog() << "      reject currBest: currTest is preferred package." << std::endl;
                return -1;
            }
            return 0;
        }
        case 4:
            return compareByTrialResolution(a, b);
        default:
            break;
    }
    // From level 5 on the result is never 0: a dependency name that starts with a candidate's name
    // picks it, a being checked first, then the fixed order decides.
    if (level < 5) return 0;
    const std::string name = dep->getName();
    // rfind from position 0 tests for a prefix: a dependency named "libfoo-devel" selects a
    // package named "libfoo".
    if (name.rfind(a->name, 0) == 0) {
        DebugLog() << "      select currBest: package name is substring of dependency name."
                   << std::endl;
        return 1;
    }
    if (name.rfind(b->name, 0) == 0) {
        DebugLog() << "      reject currBest: currTest package name is substr of dependency name."
                   << std::endl;
        return -1;
    }
    if (before(a, b)) {
        DebugLog() << "      select currBest by index." << std::endl;
        return 1;
    }
    DebugLog() << "      reject currBest by index." << std::endl;
    return -1;
}

// A requirement is met when any of its resolvers belongs to an installed or already listed
// package; black status is not consulted.
int PkgManager::countMissingRequires(const Package* p) {
    int missing = 0;
    for (unsigned i = 0; const Dependency* d = p->getRequire(i); ++i) {
        bool met = false;
        for (unsigned j = 0; const Dependency* resolver = d->getResolver(j); ++j) {
            const Package* owner = resolver->getOwner();
            if (owner->type == 's' || isListed(owner)) {
                met = true;
                break;
            }
        }
        if (!met) ++missing;
    }
    return missing;
}

bool PkgManager::conflictsWithInstalledOrListed(const Package* p) {
    // p conflicts with q exactly when q is among p's conflicts, and q with p
    // when q is among p's conflicters: only those need a look.
    for (const auto& entry : repository.getConflicts(p))
        if (entry.second->type == 's' || isListed(entry.second)) return true;
    for (const auto& entry : repository.getConflicters(p))
        if (entry.second->type == 's' || isListed(entry.second)) return true;
    return false;
}

// Each branch copies the current list with the candidate appended, copies the repository, and
// resolves from that last entry in a trial solver, where the whole copied list counts as
// requested. If a's branch fails, b's is not tried. When both succeed, fewer removals wins, then
// fewer new packages; builds are not counted. Example: 0 removals and 3 new against 0 and 2
// returns -1.
int PkgManager::compareByTrialResolution(const Package* a, const Package* b) {
    // A branch whose resolution fails with a dependency problem loses; the
    // other branch is then not needed. Other errors leave the comparison.
    auto tryBranch = [this](const Package* candidate, statistics_t& stat) {
        cpkgs_t list = necessaryList;
        list.push_back(candidate);
        Repository copy(repository);
        ++work->repositoryCopies;
        // The trial may reach level 4 itself and start further trials; all of them add to the
        // shared work counters.
        PkgManager trial(copy, list, *this);
        ++work->trials;
        TrialLogDepth depth;
        try {
            trial.findNecessaryPackages(true);
            trial.getStatistics(stat);
        } catch (const error& e) {
            if (e.e_class != 5) throw;
            return false;
        }
        return true;
    };
    statistics_t aStat, bStat;
    if (!tryBranch(a, aStat)) {
        DebugLog() << "      reject currBest by resolving of branch error." << std::endl;
        return -1;
    }
    if (!tryBranch(b, bStat)) {
        DebugLog() << "      select currBest by resolving of currTest branch error." << std::endl;
        return 1;
    }
    if (aStat.removedPackages < bStat.removedPackages) {
        DebugLog() << "      select currBest by less packages to remove count." << std::endl;
        return 1;
    }
    if (aStat.removedPackages > bStat.removedPackages) {
        DebugLog() << "      reject currBest by greate packages to remove count." << std::endl;
        return -1;
    }
    if (aStat.newPackages < bStat.newPackages) {
        DebugLog() << "      select currBest by less packages to install count." << std::endl;
        return 1;
    }
    if (aStat.newPackages > bStat.newPackages) {
        DebugLog() << "      reject currBest by greate packages to install count." << std::endl;
        return -1;
    }
    return 0;
}

// Requested status settles the choice first. Otherwise each branch bans one package and resolves
// the start list afresh: a failing branch loses, then the one with more total removals, then the
// one with more total new packages. A full tie bans whichever of the two comes first in the fixed
// order.
int PkgManager::selectBlackPackage(const Package* a, const Package* b, const ReasonPtr& reason) {
    const bool aRequested = isRequested(a);
    const bool bRequested = isRequested(b);
    if (aRequested && bRequested) {
        Log(1) << "selectBlackPackage: both packages is requested to be installed" << std::endl;
        return 2;
    }
    if (aRequested) {
        DebugLog() << "  selectBlackPackage: package " << *a << " is requested to install"
                   << std::endl;
        return 1;
    }
    if (bRequested) {
        DebugLog() << "  selectBlackPackage: package " << *b << " is requested to install"
                   << std::endl;
        return 0;
    }
    DebugLog() << "selectBlackPackage: " << *a << " or " << *b << ": select with pre-resolving\n";

    // Each branch bans one of the two and resolves the start list again.
    auto tryBranch = [this, &reason](const Package* banned, const char* name, statistics_t& stat) {
        // Starts from the start list, not the current list, so each branch yields a whole result
        // with one package banned.
        cpkgs_t list = startList;
        Repository copy(repository);
        ++work->repositoryCopies;
        PkgManager trial(copy, list, *this);
        ++work->trials;
        TrialLogDepth depth;
        try {
            // The ban goes in before resolving, so every pass of the trial already avoids the
            // package.
            trial.addBlackPackage(banned, reason);
            trial.findNecessaryPackages(false);
            trial.getStatistics(stat);
        } catch (const error& e) {
            if (e.e_class != 5) throw;
            DebugLog() << "Resolving " << name << " ends with error: " << e.get_messages();
            return false;
        }
        return true;
    };
    statistics_t keepA, keepB;
    // fake1 bans b and so keeps a; fake2 bans a and keeps b. Both run, unlike in
    // compareByTrialResolution, because the decision compares their results.
    const bool fake1 = tryBranch(b, "fake1", keepA);
    const bool fake2 = tryBranch(a, "fake2", keepB);

    if (!fake1 && !fake2) {
        Log(2) << "selectBlackPackage: both branch of resolving ends with error" << std::endl;
        return 2;
    }
    if (!fake1) {
        Log(2) << "  selectBlackPackage: resolving with " << *a << " ends with error." << std::endl;
        return 0;
    }
    if (!fake2) {
        Log(2) << "  selectBlackPackage: resolving with " << *b << " ends with error." << std::endl;
        return 1;
    }
    if (keepA.totalRemoved < keepB.totalRemoved) {
        Log(2) << "  selectBlackPackage: with " << *a << " less packages to remove." << std::endl;
        return 1;
    }
    if (keepB.totalRemoved < keepA.totalRemoved) {
        Log(2) << "  selectBlackPackage: with " << *b << " less packages to remove." << std::endl;
        return 0;
    }
    if (keepA.totalNew > keepB.totalNew) {
        Log(2) << "  selectBlackPackage: with " << *a << " great packages to install." << std::endl;
        return 0;
    }
    if (keepB.totalNew > keepA.totalNew) {
        Log(2) << "  selectBlackPackage: with " << *b << " great packages to install." << std::endl;
        return 1;
    }
    Log(2) << "  selectBlackPackage: compare by index." << std::endl;
    // Example: b numbered 3 and a numbered 7 gives 1, so b is banned.
    return before(b, a) ? 1 : 0;
}
