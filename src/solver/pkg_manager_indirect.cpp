// What installing or upgrading a package would break among the installed
// packages, and the repairs the solver tries: upgrade another package as well,
// take a package that obsoletes the problem package, the same package in
// another architecture, or a replacing provider; else the user must remove the
// problem package first.
#include <cstring>
#include <set>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/dependency.h"
#include "packages/package.h"
#include "solver/pkg_manager.h"
#include "solver/solver_text.h"
#include "solver/solver_trace.h"

namespace {

// Negative means a is older than b, zero means equal versions, positive means a is newer.
int compareVersions(const Package* a, const Package* b) {
    return a->getVersion()->compare(*b->getVersion());
}

// This removes const for the package calls that take a non-const Package.
Package* mutablePackage(const Package* p) { return const_cast<Package*>(p); }

}  // namespace

// When selectBestResolvers fails for the artificial dependency, the dependency is put on the
// deferred list instead of being dropped.
void PkgManager::resolveArtificial(const Dependency* d) {
    if (!selectBestResolvers(d, true, level, true)) addToDeferredList(d, true);
}

// The artificial dependency is handed to keep, and its resolvers are the self-provides of every
// package with target's name and exactly target's version that isBlack(q, false) does not exclude.
// This admits target itself and same-version builds in other architectures. The names looked at
// are collected only when solver debug logging is on, and are logged only on failure.
bool PkgManager::upgradeModeSolution(const Package* target) {
    Dependency* dep = const_cast<Dependency*>(keep(new DependencyLogical(
        std::string(target->name) + " >= " + target->getVersion()->toString() +
            " for upgrade_mode_solution",
        nullptr)));
    std::string looked;
    bool added = false;
    for (const auto& entry : repository.findByName(target->name)) {
        const Package* q = entry.second;
        if (solverDebugLogged()) looked += " " + toText(*q);
        if (isBlack(q, false) || compareVersions(q, target) != 0) continue;
        dep->addResolver(mutablePackage(q)->getSelfProvide());
        added = true;
    }
    if (!added) {
        DebugLog() << "Upgrade mode solution: select from packages:" << looked << std::endl;
        return false;
    }
    resolveArtificial(dep);
    return true;
}

// Each obsoleter that is not excluded and not of type 's' contributes at most one resolver: the
// first of its obsoletes that p satisfies. The result is false when p has no obsoleters or none of
// them qualifies.
bool PkgManager::obsoleteModeSolution(const Package* p) {
    DebugLog() << "   try obsoleteModeSolution, select from ";
    const auto obsoleters = repository.getObsoleters(p);
    if (obsoleters.empty()) {
        DebugLog() << "<nothing>, return false\n";
        return false;
    }
    Dependency* dep = const_cast<Dependency*>(
        keep(new DependencyLogical("obsolete_mode_solution for " + std::string(p->name), nullptr)));
    bool found = false;
    for (const auto& entry : obsoleters) {
        const Package* o = entry.second;
        DebugLog() << " " << *o;
        if (isBlack(o, false)) continue;
        if (o->type == 's') {
            DebugLog() << " [skip_system]";
            continue;
        }
        for (unsigned i = 0; Dependency* obsolete = o->getObsolete(i); ++i) {
            if (obsolete->isSatisfiedBy(mutablePackage(p))) {
                dep->addResolver(obsolete);
                found = true;
                break;
            }
        }
    }
    if (!found) {
        DebugLog() << "\n   obsoleteModeSolution- none obsoleters found, false.\n";
        return false;
    }
    DebugLog() << " with selectBestResolvers." << std::endl;
    resolveArtificial(dep);
    return true;
}

bool PkgManager::archModeSolution(const Dependency* d, const Package* n) {
    Dependency* dep = const_cast<Dependency*>(keep(new DependencyLogical(
        toText(*d) + " of " + toText(*n) + " for arch_mode_solution", nullptr)));
    bool added = false;
    for (unsigned i = 0; Dependency* resolver = d->getResolver(i); ++i) {
        const Package* owner = resolver->getOwner();
        if (isBlack(owner, false) || owner->name != n->name || compareVersions(owner, n) != 0 ||
            std::strcmp(owner->arch, n->arch) == 0)
            continue;
        dep->addResolver(resolver);
        added = true;
    }
    if (!added) return false;
    resolveArtificial(dep);
    return true;
}

// The clone of d receives the chosen resolvers. Owners with another name are always taken. Owners
// with o's name are taken only if they match n's version in another architecture, or are newer
// than o in the same architecture family. With o foo-1.0 and n foo-2.0 x86_64, foo-2.0 i686 is
// taken, foo-1.5 x86_64 is taken when isSameArchFamily holds, and foo-0.9 is dropped.
bool PkgManager::replaceModeSolution(const Dependency* d, const Package* o, const Package* n) {
    Dependency* copy = const_cast<Dependency*>(keep(d->clone()));
    DebugLog() << "   try search replace mode solution. select from ";
    bool added = false;
    for (unsigned i = 0; Dependency* resolver = d->getResolver(i); ++i) {
        const Package* p = resolver->getOwner();
        DebugLog() << " " << *p;
        if (isBlack(p, false)) continue;
        bool take = true;
        if (p->name == o->name) {
            const bool otherArchOfNew =
                compareVersions(p, n) == 0 && std::strcmp(p->arch, n->arch) != 0;
            const bool newerInFamily =
                compareVersions(p, o) > 0 && isSameArchFamily(p->arch, o->arch);
            take = otherArchOfNew || newerInFamily;
        }
        if (!take) continue;
        copy->addResolver(resolver);
        added = true;
    }
    if (!added) {
        DebugLog() << "<nothing>, return false\n";
        return false;
    }
    DebugLog() << std::endl;
    resolveArtificial(copy);
    return true;
}

// This never returns. Each caller catches the error only to log its own context, then rethrows, so
// reaching removal ends the whole search.
void PkgManager::removeModeSolution(const Package* p) {
    throw error(5, 1, 1, 2) << formatMessage("err_deps_badpkg", toText(*p));
}

// Only packages of type 's' with n's name, older than n and in the same architecture family, are
// checked. For each of them, every type-'s' requirer is passed to checkHardwiredDependency. Errors
// from that check are logged with the three packages and propagated unchanged.
void PkgManager::findIndirectHardwired(const Package* n) {
    SolverTrace trace("  find indirect hardwired dependencies for ", *n);
    for (const auto& entry : repository.findByName(n->name)) {
        const Package* o = entry.second;
        if (o->type != 's' || compareVersions(o, n) >= 0 || !isSameArchFamily(o->arch, n->arch))
            continue;
        bool requirer = false;
        for (const auto& required : repository.getRequirers(o)) {
            const Package* r = required.second;
            if (r->type != 's') continue;
            requirer = true;
            try {
                checkHardwiredDependency(n, o, r);
            } catch (const error&) {
                Log(1) << "Failed to check whether it is necessary to upgrade " << *r
                       << " along with upgrade of " << *o << " by " << *n << std::endl;
                throw;
            }
        }
        if (!requirer) Log(2) << "\tNo packages thas requires older version, skiped\n";
    }
}

namespace {

// Whether the newer requirer w accepts the necessary package n: it does not
// when one of its requirements is met, among packages that are not banned,
// only by packages of n's name and by none of them n itself.
template <class IsBlack>
bool acceptsNew(const Package* w, const Package* n, IsBlack isBlack) {
    bool qualified = true;
    // The outer loop stops at the first requirement that sets qualified to false, or when the
    // requirements run out.
    for (unsigned i = 0; qualified; ++i) {
        const Dependency* d = w->getRequire(i);
        if (!d) break;
        bool same = true;
        bool seen = false;
        bool walkedAll = true;
        // same holds the name test of the latest non-excluded owner. A false value or a prior
        // sighting of n ends the walk on the next resolver. A requirement is therefore rejected
        // only when every non-excluded resolver has n's name and none is n. That includes a
        // requirement with no resolvers, or with all of them excluded.
        for (unsigned j = 0; const Dependency* resolver = d->getResolver(j); ++j) {
            if (!same) {
                walkedAll = false;
                break;
            }
            if (seen) {
                qualified = true;
                walkedAll = false;
                break;
            }
            const Package* owner = resolver->getOwner();
            if (!isBlack(owner)) {
                same = owner->name == n->name;
                if (owner == n) seen = true;
            }
        }
        // For example, resolvers foo-1.0 (excluded) and n foo-2.0 give seen = true and keep w. A
        // lone non-excluded foo-1.0 gives same = true, seen = false, and rejects w.
        if (walkedAll && same) qualified = seen;
    }
    return qualified;
}

}  // namespace

// Each requirement of r that o meets but n does not is repaired in a fixed order: another
// architecture of n, then an upgrade of r, then a replacing provider, then an obsoleter of r, then
// removal. Any success returns from the whole function, so the requirements of r after it are not
// examined in this call.
void PkgManager::checkHardwiredDependency(const Package* n, const Package* o, const Package* r) {
    for (unsigned i = 0; const Dependency* d = r->getRequire(i); ++i) {
        if (!o->isProviding(d) || n->isProviding(d)) continue;
        DebugLog() << "Hardwired package detected: dependency '" << *d << "' of package " << *r
                   << " is resolved by old " << *o << " but not resolved by necessary " << *n
                   << std::endl;
        try {
            if (archModeSolution(d, n)) return;
        } catch (const error&) {
            Log(1) << "Upgrade of " << *r << " is necessary, but " << *d << " is resolved "
                   << " only by " << *o << " package";
            throw;
        }
        // The upgrade is tried only if the newer r accepts n, in the sense of acceptsNew. Packages
        // are judged there with isBlack(p, true), not with the false flag used elsewhere.
        if (const Package* w = findNewerNonBlackPackage(r)) {
            DebugLog() << "  newer non-blacklisted found: " << *w << std::endl;
            const bool qualified =
                acceptsNew(w, n, [this](const Package* p) { return isBlack(p, true); });
            if (qualified && upgradeModeSolution(w)) return;
        }
        if (replaceModeSolution(d, o, n)) return;
        if (obsoleteModeSolution(r)) return;
        // The removal message at level 2 is written only when firstHardwired(d) holds. Removal
        // itself is attempted every time.
        if (firstHardwired(d))
            Log(2) << "Unresolved dependency: necessary package " << *n << " have older version "
                   << *o << ". After upgrade we will have the dependency '" << *d << "' of package "
                   << *r << " is unresolved, add to removable list " << r->name << std::endl;
        try {
            removeModeSolution(r);
        } catch (const error&) {
            Log(1) << "A dependency problem is found: an older version of required package " << *n
                   << " is installed (" << *o << ") "
                   << ". After upgrade procedure the dependency '" << *d << "' of package " << *r
                   << " will be unresolved. Try to add to removable list " << r->name;
            throw;
        }
    }
}

// Unlike the hardwired check, this walk continues after each repair. Every requirement of every
// type-'s' requirer of every type-'s' package that n obsoletes is considered, and none is skipped
// after a success.
void PkgManager::findIndirectObsoletes(const Package* n) {
    SolverTrace trace("  find indirect obsoletes dependency for ", *n);
    const auto obsoleted = repository.getObsoleted(n);
    if (obsoleted.empty()) DebugLog() << "    this package have no obsoletes" << std::endl;
    for (const auto& entry : obsoleted) {
        const Package* o = entry.second;
        if (o->type != 's') {
            DebugLog() << "    skip not system " << *o << std::endl;
            continue;
        }
        DebugLog() << "    fix all requires for " << *o << std::endl;
        for (const auto& required : repository.getRequirers(o)) {
            const Package* r = required.second;
            if (r->type != 's') continue;
            for (unsigned i = 0; const Dependency* d = r->getRequire(i); ++i) {
                if (!d->isSatisfiedBy(mutablePackage(o))) continue;

                // Another listed package keeps the requirement met.
                bool stillMet = false;
                // A provider counts only if it belongs to a package other than o, matches the
                // requirement, and its listed owner satisfies it.
                for (const Dependency* provide : repository.findProviders(d)) {
                    const Package* p = provide->getOwner();
                    if (p == o || !d->matches(provide)) continue;
                    if (isListed(p) && d->isSatisfiedBy(mutablePackage(p))) {
                        stillMet = true;
                        break;
                    }
                }
                if (stillMet) continue;

                // The requirer itself is replaced by a listed package.
                bool replaced = false;
                // Only non-'s' obsoleters count here. When a listed one replaces r, r's
                // requirements no longer need repair.
                for (const auto& obsoleter : repository.getObsoleters(r)) {
                    const Package* x = obsoleter.second;
                    if (!isListed(x)) continue;
                    if (x->type == 's') {
                        DebugLog() << " [skip-system]";
                        continue;
                    }
                    DebugLog() << "      There is obsoleter " << *x << " for " << *r
                               << " in necessaryList\n";
                    DebugLog() << "      so no need to fix " << *r << std::endl;
                    replaced = true;
                    break;
                }
                if (replaced) continue;

                DebugLog() << "      fix obsoleted requires '" << *d << "' from " << *r
                           << std::endl;
                // The upgrade of r is skipped when no newer non-excluded version exists or when
                // requiresOnly(w, o) holds. An upgrade that fails then falls through to the
                // obsoleter and replacement attempts.
                const Package* w = findNewerNonBlackPackage(r);
                if (w && !requiresOnly(w, o)) {
                    Log(2) << "We need also install " << *w << " because " << *n << " is obsoletes "
                           << *o << " which is need for " << *r << std::endl;
                    if (upgradeModeSolution(w)) continue;
                }
                // The obsoleter of r is tried before a replacing provider, which is the reverse of
                // the order in checkHardwiredDependency.
                if (obsoleteModeSolution(r) || replaceModeSolution(d, o, n)) continue;
                if (firstObsoletes(d))
                    Log(2) << "Unresolved obsoletes: necessary package " << *n
                           << " is obsoletes package " << *o
                           << ". After install necessary package we will have the dependency '"
                           << *d << "' of package " << *r << " is unresolved, add to removable "
                           << r->name << std::endl;
                try {
                    removeModeSolution(r);
                } catch (const error&) {
                    Log(1) << "A dependency problem is found: the required package " << *n
                           << " obsoletes " << *o << " package."
                           << ". After installation the dependency '" << *d << "' of package " << *r
                           << " will be unresolved. Try to add to removable " << r->name;
                    throw;
                }
            }
        }
    }
}

// For each type-'s' package returned by getConflicts(n), the repairs are tried in order. First
// comes a newer non-excluded version that does not conflict with n, then an obsoleter, then
// removal, which throws.
void PkgManager::findIndirectConflicts(const Package* n) {
    SolverTrace trace("  find indirect conflicts dependency for ", *n);
    for (const auto& entry : repository.getConflicts(n)) {
        const Package* c = entry.second;
        if (c->type != 's') continue;
        DebugLog() << "Found conflict with " << *c << std::endl;
        const Package* w = findNewerNonBlackPackage(c);
        if (w && !repository.isConflicting(n, w) && upgradeModeSolution(w)) continue;
        if (obsoleteModeSolution(c)) continue;
        if (firstConflict(c->name))
            Log(2) << "Unresolved conflict: necessary package " << *n << " is conflicts with " << *c
                   << ". There is no upgrade solution or obsoleter for " << c->name
                   << ", add to removable list " << c->name << std::endl;
        try {
            removeModeSolution(c);
        } catch (const error&) {
            Log(1) << "A dependency problem is found: required package " << *n << " conflicts with "
                   << *c << ". No upgrade or obsolete solution was found for " << c->name
                   << ". Try to add " << c->name << " to removable list.";
            throw;
        }
    }
}

// This mirrors findIndirectConflicts for the packages returned by getConflicters(n), with the same
// order of repairs.
void PkgManager::findIndirectBackConflicts(const Package* n) {
    SolverTrace trace("  find indirect back conflicts for ", *n);
    for (const auto& entry : repository.getConflicters(n)) {
        const Package* c = entry.second;
        if (c->type != 's') continue;
        const Package* w = findNewerNonBlackPackage(c);
        if (w && !repository.isConflicting(n, w) && upgradeModeSolution(w)) continue;
        if (obsoleteModeSolution(c)) continue;
        if (firstConflict(c->name))
            Log(2) << "Unresolved conflict: the other package " << *c
                   << " is conflicts with necessary package " << *n
                   << ". There is no upgrade or obsoleter solution,"
                   << " add to removable list " << c->name << std::endl;
        try {
            removeModeSolution(c);
        } catch (const error&) {
            Log(1) << "A dependency problem was found: the " << *c
                   << " package  conflicts with required package " << *n
                   << ". No upgrade or obsolete solution was found."
                   << " Try to add " << c->name << " to removable list";
            throw;
        }
    }
}

// First, the architectures of type-'s' packages with n's name that are older than n and differ
// from n's architecture are collected. Then each non-excluded package of n's exact version in one
// of those architectures is made necessary. For n foo-2.0 x86_64 with foo-1.0 i686 present, archs
// is {i686}, so foo-2.0 i686 is appended.
void PkgManager::findIndirectArchDeps(const Package* n) {
    SolverTrace trace("  find indirect arch deps for ", *n);
    std::set<std::string> archs;
    for (const auto& entry : repository.findByName(n->name)) {
        const Package* q = entry.second;
        if (q->type == 's' && compareVersions(q, n) < 0 && std::strcmp(q->arch, n->arch) != 0)
            archs.insert(q->arch);
    }
    // With no such architecture there is nothing to append, so the second scan is skipped.
    if (archs.empty()) return;
    for (const auto& entry : repository.findByName(n->name)) {
        const Package* q = entry.second;
        if (isBlack(q, false) || compareVersions(q, n) != 0 || !archs.count(q->arch)) continue;
        appendNecessaryPackage(q, true);
    }
}
