// The relations the solver walks: who provides a dependency, who requires,
// conflicts with (explicitly or by a clashing file) and obsoletes whom, in
// both directions; each relation is rebuilt through the provides index when
// it is next asked for after a change. Also the solver's dummy packages.
#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "core/progress.h"
#include "packages/huge_pages.h"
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

std::uint64_t addressOf(const void* p) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
}

// The key of an entry in the provides index: for a name entry its interned
// name, for a file entry its interned directory and base name, mixed. Entries
// of equal keys have equal keys here; equal keys here are told apart by
// keyEquals where they must be.
std::uint64_t provideKey(const Dependency* d) {
    if (const DependencyLogical* name = d->asLogical())
        return mixKey(addressOf(name->getNameInterned()));
    if (const DependencyFile* file = d->asFile())
        return mixKey(mixKey(addressOf(file->getDirectory())) + addressOf(file->getBaseName()));
    return 0;
}

// Walks over the packages read each package's list where it lies. So the
// package `ahead` places on is fetched meanwhile, and with `entriesToo` the
// entries of the list of the one half as far on, whose package has arrived
// by then.
void fetchAhead(const std::vector<Package*>& packages, std::size_t i, DependencyList Package::*list,
                bool entriesToo = false) {
    constexpr std::size_t ahead = 8;
    if (i + ahead < packages.size()) __builtin_prefetch(&(packages[i + ahead]->*list));
    if (entriesToo && i + ahead / 2 < packages.size())
        __builtin_prefetch((packages[i + ahead / 2]->*list).begin());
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
    auto shared = std::make_shared<SharedFiles>();
    {
        // The entries in the order they are entered, for the index to be
        // built from at once, and the lists they come from.
        std::size_t count = 0;
        for (const Package* p : pkgList) count += p->providesList.size();
        ScratchArray<Dependency*> entered(count);
        shared->lists.reserve(pkgList.size());
        std::size_t filled = 0;
        for (std::size_t i = 0; i < pkgList.size(); ++i) {
            Progress::checkInterrupt();
            fetchAhead(pkgList, i, &Package::providesList, true);
            Package* p = pkgList[i];
            if (p->providesList.empty()) continue;
            shared->lists.emplace_back(p->getNumber(),
                                       static_cast<std::uint32_t>(p->providesList.size()));
            filled = static_cast<std::size_t>(
                std::copy(p->providesList.begin(), p->providesList.end(), entered.data() + filled) -
                entered.data());
        }
        providesIndex.build(
            entered,
            [&entered, count](std::size_t i) {
                // The keys are asked for in order: the entries a few places
                // on are fetched meanwhile, as the entries' kinds are told
                // apart by calls that wait for them.
                if (i + 16 < count) __builtin_prefetch(entered[i + 16]);
                return provideKey(entered[i]);
            },
            [](const Dependency* a, const Dependency* b) { return a->keyEquals(b); },
            [&](const std::vector<std::uint32_t>& run, std::size_t at, const Dependency* first) {
                // A path named by more than one entry: each of its entries
                // may clash with the others. Its list and place in the list
                // are found once all are known; meanwhile `index` holds its
                // place in the entering.
                if (!first->asFile()) return;
                for (std::uint32_t seq : run)
                    shared->entries.push_back(SharedFile{0, seq, static_cast<std::uint32_t>(at),
                                                         static_cast<std::uint32_t>(run.size())});
            });
        // In entering order, which is by the order of the lists, then by the
        // place in the list.
        std::sort(shared->entries.begin(), shared->entries.end(),
                  [](const SharedFile& a, const SharedFile& b) { return a.index < b.index; });
        std::uint32_t list = 0, first = 0;  // the list and where its entries start
        for (SharedFile& entry : shared->entries) {
            while (entry.index >= first + shared->lists[list].second)
                first += shared->lists[list++].second;
            entry.list = list;
            entry.index -= first;
        }
    }
    sharedFiles = std::move(shared);
    providesDirty = false;
}

Repository::provides_range Repository::findProviders(const Dependency* d) {
    if (providesDirty) regenProvidesCache();
    return providersAt(d, providesIndex.span(provideKey(d)));
}

Repository::provides_range Repository::providersAt(const Dependency* d,
                                                   provides_index_t::Span where) const {
    if (!d->asLogical() && !d->asFile()) return provides_range(nullptr, nullptr);
    return providesIndex.narrow(where, [d](const Dependency* e) { return e->keyEquals(d); });
}

bool Repository::sharedFilesCurrent() const {
    if (providesDirty || !sharedFiles) return false;
    const auto& lists = sharedFiles->lists;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pkgList.size(); ++i) {
        fetchAhead(pkgList, i, &Package::providesList);
        const Package* p = pkgList[i];
        if (p->providesList.empty()) continue;
        if (next == lists.size() || lists[next].first != p->getNumber() ||
            lists[next].second != p->providesList.size())
            return false;
        ++next;
    }
    return next == lists.size();
}

// ---- requires ---------------------------------------------------------------

void Repository::resolveRequires() { regenRequiresCache(); }

void Repository::regenRequiresCache() {
    Log(3) << "Resolve requires dependencies in repository.\n";
    requiredMap.clear();
    requiredMapCurrent = false;
    requirersMap.clear();
    requiresDirty = false;

    std::size_t requirements = 0;
    for (const Package* p : pkgList) requirements += p->requiresList.size();
    // The provides index, which the first requirement would have rebuilt,
    // is rebuilt first, so that what its building needs for a while is
    // given back before the relations take their room.
    if (requirements > 0 && providesDirty) regenProvidesCache();
    // The requirers are laid out in two walks: the resolution counts the
    // requirers of each provider, and a second walk over the resolvers it
    // left in the requirements places them.
    std::uint32_t lowest = PackageNumbers::largest, highest = 0;
    for (const Package* p : pkgList) {
        lowest = std::min(lowest, p->getNumber());
        highest = std::max(highest, p->getNumber());
    }
    requirersMap.beginLayout(lowest, highest, pkgList.size());
    // A rebuild cut short (the user interrupts) leaves no half-laid relation
    // to be read: the next question rebuilds it.
    struct Unfinished {
        Repository& repository;
        bool done = false;
        ~Unfinished() {
            if (done) return;
            repository.requirersMap.clear();
            repository.requiresDirty = true;
        }
    } unfinished{*this};
    // The providers of one package's requirements, each once.
    std::vector<std::uint32_t> owners;
    auto eachOnce = [&owners] {
        if (owners.size() < 2) return;
        std::sort(owners.begin(), owners.end());
        owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    };

    // Each lookup reads the provides index where no cache holds it, and then
    // the providers it finds. Lookups made one after the other would wait for
    // each of those reads in turn; so the packages are taken a chunk at a
    // time: the keys of their requirements are made first, then the places
    // of those keys in the index are found, and only then are the
    // requirements resolved in order, their providers fetched a few
    // requirements ahead.
    constexpr std::size_t chunk = 1024;  // requirements, in whole packages
    struct Pending {
        std::uint64_t key;
        provides_index_t::Span where;
    };
    std::vector<Pending> pending;
    pending.reserve(chunk);

    std::vector<Dependency*> candidates;
    for (std::size_t i = 0; i < pkgList.size();) {
        pending.clear();
        std::size_t end = i;
        for (; end < pkgList.size() && pending.size() < chunk; ++end) {
            fetchAhead(pkgList, end, &Package::requiresList, true);
            for (Dependency* r : pkgList[end]->requiresList) pending.push_back({provideKey(r), {}});
        }
        // The directory entries of the whole chunk are asked for at once,
        // then the stored key bits they lead to, and only then is each read.
        for (const Pending& e : pending) providesIndex.prefetchDirectory(e.key);
        for (const Pending& e : pending) providesIndex.prefetchValues(e.key);
        for (Pending& e : pending) e.where = providesIndex.span(e.key);

        std::size_t next = 0;  // in `pending`
        for (; i < end; ++i) {
            Progress::checkInterrupt();
            Package* p = pkgList[i];
            owners.clear();
            for (unsigned j = 0; j < p->requiresList.size(); ++next) {
                if (next + 8 < pending.size())
                    __builtin_prefetch(providesIndex.startOf(pending[next + 8].where));
                if (next + 4 < pending.size() &&
                    pending[next + 4].where.first < pending[next + 4].where.end)
                    __builtin_prefetch(*providesIndex.startOf(pending[next + 4].where));
                Dependency* r = p->requiresList[j];
                r->clearResolvers();
                candidates.clear();
                bool bySelf = false;
                for (Dependency* e : providersAt(r, pending[next].where)) {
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
                    // The package satisfies it itself: the requirement goes
                    // for good.
                    p->removeRequire(j);
                    owned->dependencies.emplace_back(r);
                    continue;
                }
                ++j;
                if (!candidates.empty()) {
                    for (Dependency* e : candidates) {
                        r->addResolver(e);
                        owners.push_back(e->getOwnerNumber());
                    }
                    continue;
                }
                // rpm's own capabilities are nobody's to provide. The text is
                // made only when the log takes the warning: a whole
                // distribution can hold tens of thousands of unresolved
                // requirements.
                const DependencyLogical* logical = r->asLogical();
                if (logical && Dependency::isIgnoredName(logical->getNameInterned())) continue;
                Log(1) << "Warning: unresolved requires '" << logExcerptOf(*r) << "' from "
                       << logExcerptOf(*p) << std::endl;
                if (p->type != 's') unresolved.emplace(p, r);
            }
            eachOnce();
            for (std::uint32_t owner : owners) requirersMap.count(owner);
        }
    }

    requirersMap.placeCounted();
    // The providers lie all over the entries: a chunk of requirements is
    // fetched at once, then their first resolvers, and only then is each
    // resolver's owner read.
    std::vector<const Dependency*> walked;
    walked.reserve(chunk);
    for (std::size_t i = 0; i < pkgList.size();) {
        walked.clear();
        std::size_t end = i;
        for (; end < pkgList.size() && walked.size() < chunk; ++end) {
            fetchAhead(pkgList, end, &Package::requiresList, true);
            for (const Dependency* r : pkgList[end]->requiresList) {
                __builtin_prefetch(r);
                walked.push_back(r);
            }
        }
        for (const Dependency* r : walked)
            if (const Dependency* e = r->getResolver(0)) __builtin_prefetch(e);
        std::size_t next = 0;  // in `walked`
        for (; i < end; ++i) {
            const Package* p = pkgList[i];
            owners.clear();
            for (std::size_t last = next + p->requiresList.size(); next < last; ++next)
                for (unsigned k = 0; const Dependency* e = walked[next]->getResolver(k); ++k)
                    owners.push_back(e->getOwnerNumber());
            eachOnce();
            for (std::uint32_t owner : owners) requirersMap.place(owner, p->getNumber());
        }
    }
    unfinished.done = true;
}

Repository::package_range Repository::getRequirers(const Package* p) {
    if (requiresDirty) regenRequiresCache();
    return requirersMap.find(p);
}

Repository::package_range Repository::getRequired(const Package* p) {
    if (requiresDirty) regenRequiresCache();
    if (!requiredMapCurrent) buildRequiredMap();
    return requiredMap.find(p);
}

// Nothing a resolution runs asks which packages a package requires: the
// solver goes from provider to requirers. So the map of that direction is
// made only when first asked for after a rebuild, by the walk the rebuild
// made, and a distribution's load does not hold it. What the rebuild took
// out (requirements a package satisfies itself) is gone from the lists, and
// the walk finds the same providers, in the same order, as long as nothing
// marked the relations for rebuilding.
void Repository::buildRequiredMap() {
    requiredMap.clear();
    std::vector<const Package*> candidates;
    for (Package* p : pkgList) {
        Progress::checkInterrupt();
        for (const Dependency* r : p->requiresList) {
            candidates.clear();
            bool bySelf = false;
            for (const Dependency* e : findProviders(r)) {
                if (!r->matches(e)) continue;
                const Package* owner = e->getOwner();
                if (owner == p) {
                    bySelf = true;
                    break;
                }
                if (owner->name == p->name) continue;
                candidates.push_back(owner);
            }
            if (bySelf) continue;
            for (const Package* owner : candidates) requiredMap.add(p, owner);
        }
    }
    requiredMapCurrent = true;
}

// ---- conflicts --------------------------------------------------------------

namespace {

// Whether the package has a file entry that is not a directory, one whose
// clashes are looked for.
bool hasClashingKind(const Package* p) {
    for (const Dependency* d : p->providesList)
        if (const DependencyFile* f = d->asFile(); f && !f->isDirectory()) return true;
    return false;
}

}  // namespace

void Repository::regenConflictsCache() {
    Log(2) << "(regen conflicts cache) ";
    conflictsMap.clear();
    conflictersMap.clear();
    conflictsDirty = false;
    // A file clashes only with the other entries of its path, so only the
    // paths that more than one entry names are walked, as the provides index
    // found them. Should a list have grown since the index was built, every
    // file is looked up in the index.
    std::size_t next = 0;
    bool checked = false, current = false;
    for (std::size_t i = 0; i < pkgList.size(); ++i) {
        fetchAhead(pkgList, i, &Package::conflictsList);
        Package* p = pkgList[i];
        addConflictsOf(p);
        // The index is rebuilt where looking up the package's first file
        // would rebuild it.
        if (providesDirty) {
            if (!hasClashingKind(p)) continue;
            regenProvidesCache();
        }
        if (!checked) {
            checked = true;
            current = sharedFilesCurrent();
        }
        if (!current) {
            addFileConflictsOf(p);
            continue;
        }
        const auto& shared = sharedFiles->entries;
        const auto& lists = sharedFiles->lists;
        for (; next < shared.size() && lists[shared[next].list].first == p->getNumber(); ++next) {
            const SharedFile& entry = shared[next];
            const DependencyFile* f = p->providesList[entry.index]->asFile();
            if (!f || f->isDirectory()) continue;
            for (std::uint32_t k = 0; k < entry.length; ++k)
                checkFileClash(p, f, providesIndex.at(entry.run + k));
        }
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
        for (Dependency* e : findProviders(f)) checkFileClash(p, f, e);
    }
}

void Repository::checkFileClash(Package* p, const DependencyFile* f, const Dependency* e) {
    const auto* other = e->asFile();
    if (!other) throw error(3, 1, 1, 3) << internalErrorText("Repository", 517);
    Package* owner = e->getOwner();
    if (owner->name == p->name) {
        // One name clashes with itself only across both architecture and
        // version: never a package with itself.
        if (std::strcmp(owner->arch, p->arch) == 0) return;
        if (*owner->getVersion() == *p->getVersion()) return;
    }
    if (hasPair(conflictsMap, p, owner)) return;
    if (other->getLink() == f->getLink() && other->getMd5OrLink() == f->getMd5OrLink()) return;
    Log(3) << "Warning: packages conflict by files detected: package " << *p
           << "\n  conflict with package " << *owner << "\n  both have file " << *f
           << " with different md5 sum." << std::endl;
    record(conflictsMap, conflictersMap, p, owner);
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
    // The detected system does not change while the packages are walked:
    // it is asked once.
    if (!pkgList.empty()) noteObsoletesToVirtual();
    for (std::size_t i = 0; i < pkgList.size(); ++i) {
        fetchAhead(pkgList, i, &Package::obsoletesList);
        addObsoletesOf(pkgList[i]);
    }
}

void Repository::noteObsoletesToVirtual() {
    if (!obsoletesToVirtualUnsupported && isSuSE()) {
        Log(2) << "Warning: SuSE have patched rpm so obsoletes to virtual provides doesn't work. "
               << "\nSee https://rpm-software-management.github.io/rpm/manual/dependencies.html"
               << " and https://en.opensuse.org/openSUSE:Package_dependencies#Renaming_a_package"
               << "\n for details" << std::endl;
        obsoletesToVirtualUnsupported = true;
    }
}

void Repository::addObsoletesOf(Package* p) {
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
    noteObsoletesToVirtual();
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
