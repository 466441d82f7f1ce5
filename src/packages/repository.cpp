// The repository's package list, its name index and the loading of packages:
// from package-cache text with its duplicate rules, from the sources, and the
// downloads through them. Packages that the catalogue or the component tree
// may hold are never freed while the repository lives.
#include "packages/repository.h"

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <ostream>
#include <unordered_map>

#include "core/fixed_file.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/products_progress.h"
#include "core/progress.h"
#include "packages/source.h"
#include "packages/string_pool.h"
#include "packages/version.h"

namespace {

// The key of an interned name in the name index: its address, mixed.
std::uint64_t nameKey(const char* name) {
    return mixKey(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name)));
}

}  // namespace

Repository::Repository()
    : namesIndex(100),
      providesIndex(0x40000),
      listed(std::make_shared<PackageSet>()),
      owned(std::make_shared<Holdings>()) {
    invalidateCaches();
}

Repository::~Repository() = default;

PackageSet& Repository::ownListed() {
    // Copy on write: while another repository copy shares the set, it is duplicated before any
    // change, and the copy keeps its own entries.
    if (listed.use_count() > 1) listed = std::make_shared<PackageSet>(*listed);
    return *listed;
}

void Repository::append(Package* package) {
    pkgList.push_back(package);
    ownListed().insert(package);
}

Package* Repository::own(Package* package) {
    // Holdings are shared by every copy, so the package lives until the last copy of this
    // repository is gone.
    owned->packages.emplace_back(package);
    return package;
}

bool Repository::addPackage(Package* package, const Source* source) {
    // The set answers most calls at once; the linear walk of pkgList runs only when the set
    // reports the package.
    if (listed->contains(package) &&
        std::find(pkgList.begin(), pkgList.end(), package) != pkgList.end())
        return false;
    append(package);
    package->source = source;
    invalidateCaches();
    return true;
}

void Repository::invalidateCaches() {
    requiresDirty = conflictsDirty = obsoletesDirty = true;
    namesDirty = providesDirty = true;
}

void Repository::addFromCache(FILE* stream, Package::type_t type, dups_mode_t mode,
                              const Source* source) {
    // Whatever happens, the packages appended below are not in the name
    // index: mark it (and the others) for rebuilding on every way out.
    struct Invalidate {
        Repository* repository;
        ~Invalidate() { repository->invalidateCaches(); }
    } invalidate{this};

    // Positions of the present packages, for replacing one in place.
    std::unordered_map<const Package*, std::size_t> positions;
    // DUPS_ADD does no lookup and never needs the name index. The other modes need it current for
    // the packages present before this call.
    if (mode != DUPS_ADD) {
        regenNamesCache();
        if (mode == DUPS_REPLACE) {
            positions.reserve(pkgList.size());
            for (std::size_t i = 0; i < pkgList.size(); ++i) positions.emplace(pkgList[i], i);
        }
    }

    int lineNumber = 0;
    for (;;) {
        int c;
        do {
            // Checked for every character skipped, so a cancel is noticed even in a long stretch
            // of blank space.
            Progress::checkInterrupt();
            c = std::fgetc(stream);
        } while (c != EOF && std::isspace(c));
        if (c == EOF) return;
        // The first character of the entry is put back for the package reader.
        std::ungetc(c, stream);

        // Held by unique_ptr, so a package dropped as a duplicate or left behind by an exception
        // is freed.
        std::unique_ptr<Package> read(Package::createFromCache(stream, &lineNumber));
        read->setType(type);
        read->source = source;
        if (mode == DUPS_ADD) {
            // own takes the object over; release then only stops read from freeing it.
            own(read.get());
            append(read.release());
            continue;
        }

        bool duplicate = false;
        // The run holds the packages indexed when this call began and the replacements made since.
        // Packages appended in this call are not in it.
        const names_range run = namesOf(read->name);
        for (auto it = run.first; it != run.second; ++it) {
            Package* present = it->second;
            if (!(*present->getVersion() == *read->getVersion()) ||
                std::strcmp(present->arch, read->arch) != 0)
                continue;
            // Under DUPS_REPLACE a match from another source is passed over. When no match of the
            // same source is found, the package read is appended.
            if (mode == DUPS_REPLACE && present->source != source) continue;
            duplicate = true;
            if (mode == DUPS_REPLACE) {
                // The present package is retired, not freed: the catalogue or
                // the component tree may still point to it.
                Package* fresh = own(read.release());
                // present came from the index built from pkgList, and each replacement updates
                // positions, so at() finds its place.
                const std::size_t at = positions.at(present);
                positions.erase(present);
                positions.emplace(fresh, at);
                pkgList[at] = fresh;
                ownListed().erase(present);
                ownListed().insert(fresh);
                // The index entry is rewritten in place, so later entries of the same stream match
                // the fresh package instead of the retired one.
                namesIndex.replace(namesIndex.positionOf(it.base()), fresh->getNumber());
            }
            break;
        }
        if (!duplicate) {
            own(read.get());
            append(read.release());
        }
    }
}

void Repository::regenNamesCache() {
    Log(2) << " (update package names cache) ";
    namesIndex.clear();
    // Names are interned: equal keys are equal names. Packages are read one
    // after the other, each where it lies: the ones a few places on are
    // fetched meanwhile.
    ScratchArray<std::uint32_t> numbers(pkgList.size());
    for (std::size_t i = 0; i < pkgList.size(); ++i) {
        // Prefetching the name eight packages ahead overlaps the memory fetches with the work on
        // the current one.
        if (i + 8 < pkgList.size()) __builtin_prefetch(&pkgList[i + 8]->name);
        numbers[i] = pkgList[i]->getNumber();
    }
    namesIndex.build(
        numbers,
        [this](std::size_t i) {
            if (i + 8 < pkgList.size()) __builtin_prefetch(&pkgList[i + 8]->name);
            return nameKey(pkgList[i]->name);
        },
        [](std::uint32_t, std::uint32_t) { return true; });
    namesDirty = false;
}

Repository::names_range Repository::namesOf(const char* name) const {
    // Equal keys need not mean equal names, since the key is mixed. The predicate keeps only
    // entries whose package still exists and carries this very interned name.
    const auto run = namesIndex.equal_range(nameKey(name), [name](std::uint32_t number) {
        const Package* p = PackageNumbers::find(number);
        return p && p->name == name;
    });
    return names_range(names_iterator(run.first), names_iterator(run.second));
}

Repository::names_range Repository::findByName(const char* name) {
    if (namesDirty) regenNamesCache();
    // Interning yields the same address that the packages hold, so the text may come from
    // anywhere.
    return namesOf(StringPool::intern(name));
}

Package* Repository::findInstalled(const char* name) {
    Package* best = nullptr;
    for (const auto& entry : findByName(name)) {
        Package* p = entry.second;
        if (p->type != 's') continue;
        // versionSortLess must put p strictly after best to replace it, so among equal versions
        // the first in chain order stays.
        if (!best || versionSortLess(*best->getVersion(), *p->getVersion())) best = p;
    }
    return best;
}

Package* Repository::findNewest(const std::string& name) {
    Package* best = nullptr;
    for (const auto& entry : findByName(name.c_str())) {
        Package* p = entry.second;
        if (!best || *p->getVersion() > *best->getVersion()) best = p;
    }
    return best;
}

Package* Repository::findNewer(const Package* package) {
    // The walk starts from the package itself, so only strictly newer versions win, and nullptr
    // means none is newer.
    const Package* best = package;
    for (const auto& entry : findByName(package->name)) {
        Package* p = entry.second;
        if (*p->getVersion() > *best->getVersion()) best = p;
    }
    return best == package ? nullptr : const_cast<Package*>(best);
}

Package* Repository::findPackage(const char* name, const Version& version,
                                 const std::string& arch) {
    for (const auto& entry : findByName(name)) {
        Package* p = entry.second;
        if (*p->getVersion() == version && arch == p->arch) return p;
    }
    return nullptr;
}

void Repository::getBriefInfo() {
    Log(1) << "repository: Get brief packages info for all sources" << std::endl;
    // By index: a source may register another while it loads.
    for (std::size_t i = 0; i < sources.size(); ++i) sources[i]->getBrief();
}

void Repository::getFullInfo() {
    Log(1) << "repository: Get full packages info for all sources" << std::endl;
    for (std::size_t i = 0; i < sources.size(); ++i) sources[i]->getFull();
}

void Repository::purgeRemovedPackages() {
    // Packages of type 'z' are moved to the front, and the others keep their order. kept points at
    // the first package that stays.
    auto kept = std::stable_partition(pkgList.begin(), pkgList.end(),
                                      [](const Package* p) { return p->type == 'z'; });
    for (auto it = pkgList.begin(); it != kept; ++it) {
        removedPackages.insert(*it);
        ownListed().erase(*it);
    }
    pkgList.erase(pkgList.begin(), kept);
}

void Repository::downloadPackages(const cpkgs_t& packages) {
    auto remote = [](const Package* p) { return p->source && p->source->isRemote(); };
    // Only remote packages are counted, so the stage total matches the steps actually taken.
    const auto count = std::count_if(packages.begin(), packages.end(), remote);
    Progress progress;
    progress.stage(3, static_cast<unsigned>(count));
    for (const Package* p : packages) {
        Progress::checkInterrupt();
        // It can be null; progress is then only reported through the local Progress.
        ProductsProgress* products = ProductsProgress::instance();
        if (!remote(p)) continue;
        progress.step("download", Messages::getMessage("download_file") + p->name);
        // The package holds its source as const; the source object itself is not.
        const_cast<Source*>(p->source)->downloadPackage(p);
        if (products) products->set_progress(ProductsProgress::downloaded, p->name);
    }
}

std::string Repository::getPkgVersionFromSystemDirectly(const std::string& name) {
    // The first source that can run the query answers, even with an empty result; later sources
    // are not asked.
    for (Source* s : sources)
        if (auto* query = dynamic_cast<SystemVersionQuery*>(s))
            return query->getPkgVersionFromSystemDirectly(name);
    return "";
}

void Repository::dumpStat(const std::string& tag) {
    Log(3) << "debug: Repository::dumpStat " << tag << std::endl;
    // A tag holding '/' could place the file outside /tmp, so it is refused.
    if (tag.find('/') != std::string::npos) {
        Log(1) << "Warning: dumpStat: tag '" << tag << "' names no plain file, skipped"
               << std::endl;
        return;
    }
    const std::string path = "/tmp/vavev3_package_names_" + tag + ".txt";
    std::string why;
    UniqueFd fd = openFixedFile(path, O_WRONLY, 0644, true, why);
    if (!fd) {
        Log(2) << "dumpStat: cannot write " << path << ": " << why << std::endl;
        return;
    }
    // The buffer takes over the descriptor and closes it when it is destroyed.
    __gnu_cxx::stdio_filebuf<char> buffer(fd.release(), std::ios::out);
    std::ostream out(&buffer);
    for (const Package* p : pkgList)
        out << static_cast<const void*>(p) << ' ' << *p << " ~" << static_cast<char>(p->type)
            << '\n';
    // Flushed while the buffer still lives; errors are not reported.
    out.flush();
}
