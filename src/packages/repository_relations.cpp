// The relations the solver walks: who provides a dependency, who requires,
// conflicts with (explicitly or by a clashing file) and obsoletes whom, in
// both directions; each relation is rebuilt through the provides index when
// it is next asked for after a change. Also the solver's dummy packages.
#include <cstring>
#include <sstream>
#include <unordered_set>

#include "core/error.h"
#include "core/log.h"
#include "core/progress.h"
#include "packages/repository.h"
#include "packages/string_pool.h"
#include "packages/version.h"
#include "sys/opsys.h"

bool obsoletesToVirtualUnsupported = false;

namespace {

// Whether (from -> to) is recorded; looks through the entries of `from` only.
bool hasPair(const Repository::package_map_t& map, const Package* from, const Package* to) {
    return map.contains(from, to);
}

void record(Repository::package_map_t& forward, Repository::package_map_t& backward, Package* from,
            Package* to) {
    forward.add(from, to);
    backward.add(to, from);
}

bool isSuSE() {
    try {
        return Opsys()->os_vendor == "SuSE";
    } catch (const error&) {
        // Detection failed: nothing is known to be SuSE; asked again next time.
        return false;
    }
}

}  // namespace

// ---- provides ---------------------------------------------------------------

void Repository::regenProvidesCache() {
    Log(2) << "Regenerate packages provides cache.\n";
    providesIndex.clear();
    std::size_t entries = 0;
    for (const Package* p : pkgList) entries += p->providesList.size();
    providesIndex.reserveEntries(entries);
    for (Package* p : pkgList) {
        Progress::checkInterrupt();
        for (Dependency* d : p->providesList) providesIndex.insert(d);
    }
    providesDirty = false;
}

Repository::provides_range Repository::findProviders(const Dependency* d) {
    if (providesDirty) regenProvidesCache();
    return providesIndex.equal_range(d);
}

// ---- requires ---------------------------------------------------------------

void Repository::resolveRequires() { regenRequiresCache(); }

void Repository::regenRequiresCache() {
    Log(3) << "Resolve requires dependencies in repository.\n";
    requiredMap.clear();
    requirersMap.clear();
    requiresDirty = false;

    std::size_t requirements = 0;
    for (const Package* p : pkgList) requirements += p->requiresList.size();
    requiredMap.reserve(requirements, pkgList.size());
    requirersMap.reserve(requirements, pkgList.size());
    std::vector<Dependency*> candidates;
    for (std::size_t i = 0; i < pkgList.size(); ++i) {
        Progress::checkInterrupt();
        Package* p = pkgList[i];
        for (unsigned j = 0; j < p->requiresList.size();) {
            Dependency* r = p->requiresList[j];
            r->clearResolvers();
            candidates.clear();
            bool bySelf = false;
            for (Dependency* e : findProviders(r)) {
                if (!r->matches(e)) continue;
                const Package* owner = e->getOwner();
                if (owner == p) {
                    bySelf = true;
                    break;
                }
                // Another version of the same package never satisfies it.
                if (owner->name == p->name) continue;
                candidates.push_back(e);
            }
            if (bySelf) {
                // The package satisfies it itself: the requirement goes for good.
                p->removeRequire(j);
                owned->dependencies.emplace_back(r);
                continue;
            }
            ++j;
            if (!candidates.empty()) {
                for (Dependency* e : candidates) {
                    Package* owner = e->getOwner();
                    r->addResolver(e);
                    requiredMap.add(p, owner);
                    // The pairs (owner -> p) are only made while p is walked,
                    // so one made before is the last entry of owner's.
                    if (requirersMap.last(owner->getNumber()) != p->getNumber())
                        requirersMap.add(owner, p);
                }
                continue;
            }
            // rpm's own capabilities are nobody's to provide. The text is
            // made only when the log takes the warning: a whole distribution
            // can hold tens of thousands of unresolved requirements.
            const DependencyLogical* logical = r->asLogical();
            if (logical && Dependency::isIgnoredName(logical->getNameInterned())) continue;
            Log(1) << "Warning: unresolved requires '" << *r << "' from " << *p << std::endl;
            if (p->type != 's') unresolved.emplace(p, r);
        }
    }
}

Repository::package_range Repository::getRequirers(const Package* p) {
    if (requiresDirty) regenRequiresCache();
    return requirersMap.find(p);
}

Repository::package_range Repository::getRequired(const Package* p) {
    if (requiresDirty) regenRequiresCache();
    return requiredMap.find(p);
}

// ---- conflicts --------------------------------------------------------------

void Repository::regenConflictsCache() {
    Log(2) << "(regen conflicts cache) ";
    conflictsMap.clear();
    conflictersMap.clear();
    conflictsDirty = false;
    for (std::size_t i = 0; i < pkgList.size(); ++i) {
        addConflictsOf(pkgList[i]);
        addFileConflictsOf(pkgList[i]);
    }
}

void Repository::addConflictsOf(Package* p) {
    for (Dependency* c : p->conflictsList) {
        for (Dependency* e : findProviders(c)) {
            if (!c->matches(e)) continue;
            Package* owner = e->getOwner();
            if (!hasPair(conflictsMap, p, owner)) record(conflictsMap, conflictersMap, p, owner);
        }
    }
}

void Repository::addFileConflictsOf(Package* p) {
    for (Dependency* d : p->providesList) {
        const auto* f = d->asFile();
        if (!f || f->isDirectory()) continue;
        for (Dependency* e : findProviders(f)) {
            const auto* other = e->asFile();
            if (!other) throw error(3, 1, 1, 3) << internalErrorText("Repository", 517);
            Package* owner = e->getOwner();
            if (owner->name == p->name) {
                // One name clashes with itself only across both architecture
                // and version: never a package with itself.
                if (std::strcmp(owner->arch, p->arch) == 0) continue;
                if (*owner->getVersion() == *p->getVersion()) continue;
            }
            if (hasPair(conflictsMap, p, owner)) continue;
            if (other->getLink() == f->getLink() && other->getMd5OrLink() == f->getMd5OrLink())
                continue;
            Log(3) << "Warning: packages conflict by files detected: package " << *p
                   << "\n  conflict with package " << *owner << "\n  both have file " << *f
                   << " with different md5 sum." << std::endl;
            record(conflictsMap, conflictersMap, p, owner);
        }
    }
}

Repository::package_range Repository::getConflicters(const Package* p) {
    if (conflictsDirty) regenConflictsCache();
    return conflictersMap.find(p);
}

Repository::package_range Repository::getConflicts(const Package* p) {
    if (conflictsDirty) regenConflictsCache();
    return conflictsMap.find(p);
}

bool Repository::isConflicting(const Package* a, const Package* b) {
    for (const auto& entry : getConflicts(a))
        if (entry.second == b) return true;
    return false;
}

// ---- obsoletes --------------------------------------------------------------

void Repository::regenObsoletesCache() {
    Log(2) << "(regen obsoletes cache) ";
    obsoletedMap.clear();
    obsoletersMap.clear();
    obsoletesDirty = false;
    for (std::size_t i = 0; i < pkgList.size(); ++i) addObsoletesOf(pkgList[i]);
}

void Repository::addObsoletesOf(Package* p) {
    if (!obsoletesToVirtualUnsupported && isSuSE()) {
        Log(2) << "Warning: SuSE have patched rpm so obsoletes to virtual provides doesn't work. "
               << "\nSee https://rpm-software-management.github.io/rpm/manual/dependencies.html"
               << " and https://en.opensuse.org/openSUSE:Package_dependencies#Renaming_a_package"
               << "\n for details" << std::endl;
        obsoletesToVirtualUnsupported = true;
    }
    for (Dependency* b : p->obsoletesList) {
        for (Dependency* e : findProviders(b)) {
            if (!b->matches(e)) continue;
            Package* owner = e->getOwner();
            if (owner->name == p->name) continue;
            if (obsoletesToVirtualUnsupported && p->type != 'd' &&
                owner->name != StringPool::intern(b->getName().c_str())) {
                Log(2) << "Warning: ignore obsolete package " << *owner << " by package " << *p
                       << " because it not supporting on this system" << std::endl;
                continue;
            }
            if (!hasPair(obsoletedMap, p, owner)) record(obsoletedMap, obsoletersMap, p, owner);
        }
    }
}

Repository::package_range Repository::getObsoleters(const Package* p) {
    if (obsoletesDirty) regenObsoletesCache();
    return obsoletersMap.find(p);
}

Package* Repository::getFirstObsoleter(const Package* p) {
    package_range range = getObsoleters(p);
    return range.empty() ? nullptr : range.first->second;
}

Repository::package_range Repository::getObsoleted(const Package* p) {
    if (obsoletesDirty) regenObsoletesCache();
    return obsoletedMap.find(p);
}

// ---- dummy packages -----------------------------------------------------------

Package* Repository::addRemoverFor(const std::string& name) {
    if (auto found = removers.find(name); found != removers.end()) return found->second;
    Package* remover = own(new Package("dummy_obsoleter_" + name, "0.0"));
    remover->setType('d');
    remover->setFileName("dummy_remover_for_" + name);
    remover->addObsoletes(name.c_str());
    append(remover);
    addObsoletesOf(remover);
    Log(3) << "addRemoverFor: add package for obsolete " << name << std::endl;
    removers.emplace(name, remover);
    return remover;
}

Package* Repository::addRequirerFor(const std::string& component, const std::string& dependency,
                                    bool versioned) {
    Package* requirer = own(new Package("dummy_requirer_" + dependency, "1.2.3"));
    requirer->setType('d');
    requirer->setFileName("dummy_package_of_comp_" + component + "_for_require_" + dependency);
    Package* newest = versioned ? findNewest(dependency) : nullptr;
    if (newest) {
        const std::string requirement = dependency + " = " + newest->getVersion()->toString();
        requirer->addRequires(requirement.c_str());
        Log(3) << "addRequirerFor: add versioned require: " << requirement << std::endl;
    } else {
        requirer->addRequires(dependency.c_str());
        Log(3) << "addRequirerFor: add package for require " << dependency << std::endl;
    }
    append(requirer);
    providesDirty = true;
    return requirer;
}
