// The repository of one run: every known package (installed, available from
// the product and user sources, dummies for the solver) with the index by
// name, the provides index and the relations the solver walks in both
// directions, the registered package sources, and the downloads through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "packages/dependency.h"
#include "packages/hash_index.h"
#include "packages/keyed_index.h"
#include "packages/package.h"
#include "packages/package_relation.h"
#include "packages/package_set.h"
#include "packages/unresolved_map.h"

class Source;
class Version;

// The back ends' list of packages.
using cpkgs_t = std::vector<const Package*>;

class Repository {
public:
    // Duplicate handling of addFromCache for a package read with the same
    // name, an equal version and the same architecture text as one present.
    enum dups_mode_t {
        DUPS_ADD = 0,      // no test: every package read is appended
        DUPS_SKIP = 1,     // the package read is dropped
        DUPS_REPLACE = 2,  // a present package of the same source gives way to it
    };

    // Entries (name, package) of one name, in chain order; the index keeps
    // package numbers.
    class names_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const char*, Package*>;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        struct pointer {
            value_type entry;
            const value_type* operator->() const { return &entry; }
        };

        names_iterator() = default;
        explicit names_iterator(const std::uint32_t* at) : at(at) {}
        value_type operator*() const {
            Package* p = PackageNumbers::find(*at);
            return {p ? p->name : nullptr, p};
        }
        pointer operator->() const { return {**this}; }
        names_iterator& operator++() {
            ++at;
            return *this;
        }
        names_iterator operator++(int) {
            names_iterator old = *this;
            ++at;
            return old;
        }
        friend bool operator==(const names_iterator& a, const names_iterator& b) {
            return a.at == b.at;
        }
        const std::uint32_t* base() const { return at; }

    private:
        const std::uint32_t* at = nullptr;
    };

    using names_index_t = KeyedIndex<std::uint32_t>;
    using provides_index_t = KeyedIndex<Dependency*>;
    // Keyed by package identity; the entries of one key keep their order.
    using package_map_t = PackageRelation;
    using names_range = IteratorRange<names_iterator>;
    // Provides entries with the key of the queried dependency, in chain order.
    using provides_range = provides_index_t::range;
    // Entries (package, related package) of one key, in recording order.
    using package_range = PackageRelation::range;

    // An empty repository, every index marked for rebuilding.
    Repository();
    // Member by member: the copy has its own lists, maps and indexes and
    // shares the packages and sources. The sources are not told. The maps and
    // indexes are copied on write: a copy that only reads them (a trial
    // resolution) costs little more than the package list.
    Repository(const Repository&) = default;
    Repository& operator=(const Repository&) = default;
    // Releases the containers; packages and sources survive it (packages the
    // repository made itself live until the last copy is gone).
    ~Repository();

    // Appends the package unless that very object is listed already (false,
    // nothing changes); sets its source and marks every index.
    bool addPackage(Package* package, const Source* source);
    // Reads package-cache text to its end, giving every package read `type`
    // and `source`. The packages read belong to the repository. Errors of the
    // reader and a cancel propagate; what was read before stays.
    void addFromCache(FILE* stream, Package::type_t type, dups_mode_t mode, const Source* source);
    // Marks the five indexes for rebuilding.
    void invalidateCaches();
    // Keeps `package` alive as long as this repository or a copy of it lives,
    // for packages a source makes and hands over. Returns it.
    Package* own(Package* package);

    // Lookups by name. A name is compared by its interned address; the texts
    // given here are interned first, so any text may be passed.
    names_range findByName(const char* name);
    // The installed package (type 's') of that name with the greatest version.
    Package* findInstalled(const char* name);
    // The package of that name with the greatest version; the first in chain
    // order among equal ones.
    Package* findNewest(const std::string& name);
    // The package of the same name with the greatest version above `package`'s.
    Package* findNewer(const Package* package);
    // The first package of that name with an equal version and exactly that
    // architecture text.
    Package* findPackage(const char* name, const Version& version, const std::string& arch);

    // Every registered source loads its brief list; then (getFullInfo) its
    // full list. An error of a source ends the walk.
    void getBriefInfo();
    void getFullInfo();
    // Takes every package of type 'z' out of pkgList into removedPackages.
    // Marks no index.
    void purgeRemovedPackages();
    // Downloads every listed package whose source is remote, with progress.
    void downloadPackages(const cpkgs_t& packages);
    // The installed version of one package asked of the system's package tool
    // through the first registered source that can ask it; "" without one.
    std::string getPkgVersionFromSystemDirectly(const std::string& name);
    // Writes the package list to "/tmp/vavev3_package_names_<tag>.txt" for
    // debugging; a file that cannot be written safely is skipped.
    void dumpStat(const std::string& tag);

    // Relations, rebuilt on demand when marked.
    // The provides entries with the key of `d` (callers test matches()).
    provides_range findProviders(const Dependency* d);
    // Rebuilds the requires relation now: resolvers of every requirement,
    // the requirers map, the unresolved list (the required map follows on
    // the first getRequired).
    void resolveRequires();
    package_range getRequirers(const Package* p);
    package_range getRequired(const Package* p);
    package_range getConflicters(const Package* p);
    package_range getConflicts(const Package* p);
    // Whether b is among the packages a conflicts with (a's conflicts only).
    bool isConflicting(const Package* a, const Package* b);
    package_range getObsoleters(const Package* p);
    Package* getFirstObsoleter(const Package* p);
    package_range getObsoleted(const Package* p);
    // The dummy package that obsoletes every package of `name`, made once.
    Package* addRemoverFor(const std::string& name);
    // A new dummy package that requires `dependency` (at the newest version
    // known when `versioned`), named after `component`.
    Package* addRequirerFor(const std::string& component, const std::string& dependency,
                            bool versioned);

    // Read directly by the solver and the back ends.
    std::vector<Package*> pkgList;
    UnresolvedMap unresolved;

    // Registration order; sources add and remove themselves.
    std::vector<Source*> sources;
    std::set<Package*, std::less<>> removedPackages;
    std::map<std::string, Package*> removers;
    // Made on the first getRequired after each requires rebuild (see
    // buildRequiredMap).
    package_map_t requiredMap;
    bool requiredMapCurrent = false;
    package_map_t requirersMap;
    bool requiresDirty = true;
    package_map_t conflictsMap;
    package_map_t conflictersMap;
    bool conflictsDirty = true;
    package_map_t obsoletedMap;
    package_map_t obsoletersMap;
    bool obsoletesDirty = true;
    names_index_t namesIndex;
    bool namesDirty = true;
    provides_index_t providesIndex;
    bool providesDirty = true;

private:
    void regenNamesCache();
    void regenProvidesCache();
    void regenRequiresCache();
    void buildRequiredMap();
    // findProviders for an entry whose key in the provides index is known.
    provides_range providersAt(const Dependency* d, provides_index_t::Span where) const;
    void regenConflictsCache();
    void regenObsoletesCache();
    void addConflictsOf(Package* p);
    void addFileConflictsOf(Package* p);
    // Records the clash of p's file f with the provides entry e, if they clash.
    void checkFileClash(Package* p, const DependencyFile* f, const Dependency* e);
    // Notes, once per process, that the system's rpm lets no obsoletes entry
    // reach a virtual provide.
    void noteObsoletesToVirtual();
    void addObsoletesOf(Package* p);
    // Appends to pkgList and to the set of listed packages.
    void append(Package* package);
    // The run of the name index for an interned name.
    names_range namesOf(const char* name) const;

    // The provides entries of file paths that more than one entry names, as
    // the provides index was built: the file clashes of the conflicts rebuild
    // are looked for among these alone.
    struct SharedFile {
        std::uint32_t list;    // the list that holds it, in `lists`
        std::uint32_t index;   // its place in that list
        std::uint32_t run;     // the first entry of its path in the index
        std::uint32_t length;  // the entries of its path
    };
    struct SharedFiles {
        std::vector<SharedFile> entries;  // by list, then index
        // (number, length of its provides list) of each package the index
        // was built from, in list order: the index is current for the
        // conflicts rebuild while the list still reads so.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> lists;
    };
    std::shared_ptr<const SharedFiles> sharedFiles;
    bool sharedFilesCurrent() const;

    // The packages listed in pkgList, for the identity test of addPackage;
    // shared by copies until one of them changes its list.
    std::shared_ptr<PackageSet> listed;
    PackageSet& ownListed();
    // What the repository made or was handed, kept until the last copy is
    // gone: packages, and requirements taken out of their package because it
    // satisfies them itself.
    struct Holdings {
        std::vector<std::unique_ptr<Package>> packages;
        std::vector<std::unique_ptr<Dependency>> dependencies;
    };
    std::shared_ptr<Holdings> owned;
};

// The SuSE rpm does not let an obsoletes entry reach a virtual provide; set
// once the detected system's vendor is "SuSE", never cleared.
extern bool obsoletesToVirtualUnsupported;
