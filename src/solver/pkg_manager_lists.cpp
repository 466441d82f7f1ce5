// How packages enter the result list and how they are banned from it: the
// necessary list without duplicates, two versions of one name or conflicting
// pairs, and the black list that spreads to every package only black packages
// satisfy.
#include <algorithm>
#include <cstring>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/dependency.h"
#include "packages/package.h"
#include "solver/pkg_manager.h"
#include "solver/solver_text.h"
#include "solver/solver_trace.h"

namespace {

// Architectures are compared by string content, so separate buffers that hold the same text match.
bool sameArch(const Package* a, const Package* b) { return std::strcmp(a->arch, b->arch) == 0; }

bool sameVersion(const Package* a, const Package* b) {
    return a->getVersion()->compare(*b->getVersion()) == 0;
}

// Same name, version and architecture.
bool identical(const Package* a, const Package* b) {
    return a->name == b->name && sameVersion(a, b) && sameArch(a, b);
}

}  // namespace

// Adds p unless it is already listed by pointer or an entry with the same name, version and
// architecture settles it; those are the only two cases that return false. A same-name entry of
// another version, or a conflicting entry, sends one side to the black list. appendBlackPackage
// throws unhappy unless its package is already black, so such a clash normally ends this call by
// exception.
bool PkgManager::appendNecessaryPackage(const Package* p, bool marked) {
    SolverTrace trace("appendNecessaryPackage: ", *p, " ~", static_cast<char>(p->type));
    bool appended = true;
    bool settled = false;
    // The scan stops at the first settling entry. An entry with the same name and version but
    // another architecture neither settles nor black-lists, so p is added beside it.
    for (std::size_t i = 0; i < necessaryList.size() && !settled; ++i) {
        const Package* l = necessaryList[i];
        if (l == p) {
            DebugLog() << " is already in list, skip.";
            appended = false;
            settled = true;
        } else if (l->name == p->name) {
            // The older of the two is black-listed: with p at 1.0 and l at 2.0, cmp is negative
            // and p goes; with p at 2.0 and l at 1.0, l goes.
            const int cmp = p->getVersion()->compare(*l->getVersion());
            if (cmp != 0) {
                auto reason = std::make_shared<ReasonClash>(p, l);
                Log(2) << " - there is another package '" << *l << "'"
                       << " with same name in necessaryList" << std::endl;
                appendBlackPackage(cmp < 0 ? p : l, reason);
            } else if (sameArch(l, p)) {
                DebugLog() << " skipped, same name-ver-arch is already in list.";
                // An unmarked request for a package already listed as marked removes the mark; a
                // marked request leaves the existing entry as it is.
                if (!marked && hasMarkedPackage(l)) unmark(l);
                appended = false;
                settled = true;
            }
        } else if (repository.isConflicting(l, p) || repository.isConflicting(p, l)) {
            Log(2) << " - conflicts with " << *l << " which is already in necessaryList"
                   << std::endl;
            try {
                auto reason = std::make_shared<ReasonClash>(l, p);
                // A result of 0 black-lists l, 1 black-lists p, and anything else black-lists
                // both, l first; all three use the same clash reason.
                switch (selectBlackPackage(l, p, reason)) {
                    case 0:
                        Log(2) << "appendNecessaryPackage(): add to black list " << *l
                               << " by selectBlackPackage()." << std::endl;
                        appendBlackPackage(l, reason);
                        break;
                    case 1:
                        Log(2) << "appendNecessaryPackage(): add to black list " << *p
                               << " by selectBlackPackage()." << std::endl;
                        appendBlackPackage(p, reason);
                        break;
                    default:
                        Log(1) << "Can't select which of conflicting packages add to blacklist: "
                               << *l << " or " << *p << ": adding them both." << std::endl;
                        appendBlackPackage(l, reason);
                        appendBlackPackage(p, reason);
                        break;
                }
            } catch (const error&) {
                Log(1) << "Unable to install the both " << *l << " and " << *p
                       << " because they are conflict with each other.";
                throw;
            }
        }
    }
    if (!settled) {
        DebugLog() << " added.";
        addToNecessaryList(p, marked);
    }
    DebugLog() << std::endl;
    return appended;
}

// Appends p unless an entry with the same name, version and architecture is present; the mark is
// recorded only when p is actually appended.
void PkgManager::addToNecessaryList(const Package* p, bool mark) {
    for (const Package* l : necessaryList)
        if (identical(l, p)) return;
    necessaryList.push_back(p);
    if (mark) markedPackages.insert(p);
}

// A package is black when it has a blackList entry or its type is 'z'. An unresolved package that
// is neither is logged but still reported as not black, and quiet silences only the two black
// lines.
bool PkgManager::isBlack(const Package* p, bool quiet) {
    if (blackList.count(p)) {
        if (!quiet) DebugLog() << " [black blacklisted] " << *p;
        return true;
    }
    if (p->type == 'z') {
        if (!quiet) DebugLog() << " [black REMOVED] " << *p;
        return true;
    }
    if (repository.unresolved.count(p)) DebugLog() << " [error: non black but unresolved] " << *p;
    return false;
}

// Records p with its reason, then returns unless p is requested. A requested package may stay
// black only for a clash with a newer package of its own name; otherwise the problem is explained
// and this throws. The entry is made first, so it remains even when this throws.
void PkgManager::addBlackPackage(const Package* p, const ReasonPtr& reason) {
    SolverTrace trace("addBlackPackage ", *p);
    if (isBlack(p, false)) {
        DebugLog() << "already in blacklisted, skip\n";
        return;
    }
    blackList[p] = reason;
    DebugLog() << "addBlackPackage: " << fileNameOf(p) << " (#" << orderOf(p) << ")" << std::endl;
    if (!isRequested(p)) return;

    Log(1) << "The requested package \"" << p->name << "\" could not be installed: " << *reason
           << std::endl;
    if (const auto* clash = dynamic_cast<const ReasonClash*>(reason.get())) {
        if (clash->second == p)
            throw error(3, 1, 1, 3) << internalErrorText("PkgManager", 1214) << ".";
        // For a requested foo 1.0 black-listed for clashing with foo 1.1, the comparison is
        // positive and the request is left to the newer package.
        if (clash->second->name == p->name &&
            clash->second->getVersion()->compare(*p->getVersion()) > 0) {
            Log(1) << "Allow to replace build package" << *p << "\n  with newer package "
                   << *clash->second << std::endl;
            return;
        }
    }
    Log(2) << "    ---- start dependency problems explaination -----\n";
    std::set<const Package*> visited;
    explainProblem(p, visited);
    Log(2) << "    ---- end dependency problems explaination -----\n";
    throw error(5, 1, 1, 3) << formatMessage("err_deps_resolve_build", toText(*p));
}

// Fills newBlacks with each repository package of p's name, version and architecture that is
// neither black nor collected yet, each with a reason built for it. p is included when the lookup
// returns it, and a reason of any other kind collects nothing.
void PkgManager::blackSamePackages(newblacks_t& newBlacks, const Package* p,
                                   const ReasonPtr& reason) {
    SolverTrace trace("blackSamePackages for ", *p);
    DebugLog() << "DEBUG: blackSamePackages " << *p << " because \"" << *reason << "\"\n";

    auto collect = [&](const Package* q) {
        if (newBlacks.count(q)) {
            DebugLog() << "it is already in newBlacks list, skipping." << std::endl;
            return;
        }
        if (isBlack(q, false)) {
            DebugLog() << "it is already in blackList, skipping." << std::endl;
            return;
        }
        // For an unresolved requirement, a package is collected only if it has an equal
        // requirement of its own, and its reason points at that own dependency object.
        if (const auto* unresolved = dynamic_cast<const ReasonUnresolved*>(reason.get())) {
            const Dependency* d = unresolved->dependency;
            DebugLog() << "Debug: PkgManager::blackSamePackages: find " << *d << " in " << *q
                       << std::endl;
            const Dependency* own = nullptr;
            for (unsigned i = 0; const Dependency* r = q->getRequire(i); ++i) {
                if (r->equals(d)) {
                    own = r;
                    break;
                }
            }
            if (!own) {
                DebugLog() << "Debug: package " << *q << " not black listed!\n";
                return;
            }
            newBlacks[q] = std::make_shared<ReasonUnresolved>(own);
        } else if (const auto* clash = dynamic_cast<const ReasonClash*>(reason.get())) {
            // The partner is the side of the clash that is not p: l for both ReasonClash(l, p) and
            // ReasonClash(p, l).
            const Package* other = clash->first != p ? clash->first : clash->second;
            newBlacks[q] = std::make_shared<ReasonClash>(q, other);
        }
    };

    for (const auto& entry : repository.findByName(p->name)) {
        const Package* q = entry.second;
        if (!sameVersion(q, p) || !sameArch(q, p)) continue;
        collect(q);
    }
}

void PkgManager::appendBlackPackage(const Package* p, const ReasonPtr& reason) {
    SolverTrace trace("appendBlackPackage ", *p);
    if (isBlack(p, true)) {
        DebugLog() << " DEBUG: Hey, is something wron? " << *p << " is already in black list!\n";
        return;
    }
    // Packages are taken from begin() of a container ordered by OrderLess, so the order of
    // queueing does not decide the order of migration.
    newblacks_t newBlacks(OrderLess{this});
    blackSamePackages(newBlacks, p, reason);
    for (const auto& entry : newBlacks)
        if (entry.first != p)
            Log(2) << "Black list package " << *entry.first << " too (same name,ver,arch)"
                   << std::endl;

    while (!newBlacks.empty()) {
        const Package* b = newBlacks.begin()->first;
        const ReasonPtr r = newBlacks.begin()->second;
        Log(2) << "Migrating " << *b << " to blacklist " << std::endl;
        addBlackPackage(b, r);
        newBlacks.erase(b);

        // A requirer q is queued when a requirement that b satisfies has no resolver whose owner
        // is neither black nor identical to b. With resolvers libx 1.0 (b) and libx 1.1, q waits
        // until 1.1 is black too.
        for (const auto& entry : repository.getRequirers(b)) {
            const Package* q = entry.second;
            for (unsigned i = 0; const Dependency* d = q->getRequire(i); ++i) {
                if (!d->isSatisfiedBy(const_cast<Package*>(b))) continue;
                bool otherWay = false;
                for (unsigned j = 0; const Dependency* resolver = d->getResolver(j); ++j) {
                    const Package* owner = resolver->getOwner();
                    if (!isBlack(owner, true) && !identical(owner, b)) {
                        otherWay = true;
                        break;
                    }
                }
                // Black requirers, b now among them, are skipped; a requirer queued twice keeps
                // its last dependency as its reason.
                if (otherWay || isBlack(q, true)) continue;
                Log(2) << "Add package " << *q << " to black list"
                       << " because its dependency '" << *d
                       << "' resolved only by black-listed package " << *b << "." << std::endl;
                newBlacks[q] = std::make_shared<ReasonUnresolved>(d);
            }
        }
    }
    Log(2) << "appendBlackPackage: throw unhappy exception" << std::endl;
    printList(3, necessaryList);
    // Any black-listing that gets this far throws unhappy after the necessary list is printed.
    throw unhappy();
}

// When master's type is not 'd' and master is not yet black, appendBlackPackage throws unhappy
// first. The final error is reached only for type 'd' or for an already black master.
void PkgManager::blackListMasterAndThrowUnhappy(const Dependency* dep) {
    SolverTrace trace("blackListMasterAndThrowUnhappy");
    const Package* master = dep->getOwner();
    Log(2) << "selectBestResolvers(): Can't find solution for '" << *dep << "' of " << *master
           << "." << std::endl;
    if (master->type != 'd') {
        Log(2) << "Add " << *master << " to black list" << std::endl;
        try {
            appendBlackPackage(master, std::make_shared<ReasonUnresolved>(dep));
        } catch (const error&) {
            Log(1) << "Solution for dependency "
                   << "'" << *dep << "' is not available.";
            throw;
        }
    }
    throw error(5, 1, 1, 2) << "Can't find solution for '" << toText(*dep) << "' of "
                            << toText(*master) << ".";
}

void PkgManager::blackListUnresolved() {
    Log(2) << "Add packages with unresolved deps to blacklist\n";
    // The pairs are sorted by the solver's package order so that black-listing follows it.
    // addBlackPackage is called directly, so nothing spreads to requirers, and a requested package
    // among them throws.
    std::vector<std::pair<const Package*, const Dependency*>> entries(repository.unresolved.begin(),
                                                                      repository.unresolved.end());
    std::sort(entries.begin(), entries.end(),
              [this](const auto& a, const auto& b) { return before(a.first, b.first); });
    for (const auto& [p, d] : entries) addBlackPackage(p, std::make_shared<ReasonUnresolved>(d));
}

// Returns the highest-versioned non-black package of p's name that is newer than p, or null; among
// equal versions the first found stays. With p at 2.0, 2.1 black and 2.0.5 not, it returns 2.0.5.
const Package* PkgManager::findNewerNonBlackPackage(const Package* p) {
    DebugLog() << "findNewerNonBlackPackage: for " << *p << std::endl;
    const Package* best = p;
    for (const auto& entry : repository.findByName(p->name)) {
        const Package* q = entry.second;
        if (!isBlack(q, false) && q->getVersion()->compare(*best->getVersion()) > 0) best = q;
    }
    return best != p ? best : nullptr;
}

// True when a depends on b and every resolver of every requirement of a is identical to b; a
// requirement without resolvers does not make it false.
bool PkgManager::requiresOnly(const Package* a, const Package* b) {
    if (!a->dependsOn(b)) return false;
    for (unsigned i = 0; const Dependency* d = a->getRequire(i); ++i) {
        for (unsigned j = 0; const Dependency* resolver = d->getResolver(j); ++j) {
            if (!identical(resolver->getOwner(), b)) return false;
        }
    }
    return true;
}
