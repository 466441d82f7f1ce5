// What a selection means in packages: the install and bootstrapper lists, the
// packages to remove, the container templates, and the components behind the
// packages that a dependency resolution added.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "catalog/build.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/products_progress.h"
#include "packages/rpm_package.h"
#include "sources/system_specific_configurator.h"

namespace {

// Compares by name only, so any version or architecture of a package already in the list counts as
// present.
bool listHoldsName(const cpkgs_t& list, const char* name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Package* p) { return std::strcmp(p->getName(), name) == 0; });
}

// Whether the installed package is of the same or a newer version (the
// installed package's rules decide).
bool sameOrNewer(const Package& installed, const Package& package) {
    // Equal versions count as same or newer; only a strictly older installed version makes this
    // false.
    return !(*installed.getVersion() < *package.getVersion());
}

// The line about a package passed over because the system has it already.
void logSkip(int level, const char* what, const Package& package, const YbComponent& component,
             const Package& installed) {
    Log(level) << what << package << "'"
               << " from component " << component.name
               << " - there is same or newer version of this package is installed (in system "
               << installed << ")" << std::endl;
}

void recordForProgress(ProductsProgress* progress, const YbComponent& component,
                       const Package& package) {
    // Nothing is recorded without a progress tracker, or when the component's build has no parent
    // release.
    if (!progress) return;
    if (std::shared_ptr<Release> release = component.build->getParent())
        progress->add_product_package(release, package.getName());
}

// Appends the repository's copies of `packages` that are not in the list yet
// and not installed in the same or a newer version. A package the
// repository does not hold means the build description and the build's
// header list disagree: "err_misheaders".
void addComponentPackages(const YbComponent& component, const std::vector<Package*>& packages,
                          Repository& repository, cpkgs_t& out) {
    // Fetched once for the whole list; it may be null, which recordForProgress tolerates.
    ProductsProgress* progress = ProductsProgress::instance();
    for (const Package* e : packages) {
        // Looks up the repository's own package by name, version and architecture. That object,
        // not the build description's entry, is what the list receives.
        Package* p = repository.findPackage(e->getName(), *e->getVersion(), e->getArch());
        if (!p) {
            Log(1) << "Package " << *e
                   << " from inf3 file not found in build headers (hdr.gz) file." << std::endl;
            throw error(1, 1, 1, 3) << formatMessage("err_misheaders", ".inf3", ".hdr.gz");
        }
        // The first package of a name wins. A later one with the same name, whether from this
        // component or already in the caller's list, is passed over.
        if (listHoldsName(out, p->getName())) continue;
        const Package* installed = repository.findInstalled(p->getName());
        // A package whose file name has ports options is scheduled even when an equal or newer
        // version is installed.
        if (!component.portsOptions.count(p->getFileName())) {
            if (installed && sameOrNewer(*installed, *p)) {
                logSkip(1, "  skip package '", *p, component, *installed);
                continue;
            }
        }
        const std::string installedArch = installed ? installed->getArch() : "";
        const std::string arch = p->getArch();
        // Applies only to an RPM package replacing an installed one whose architecture differs,
        // where both architectures start with 'i', e.g. i586 installed and i686 offered. It only
        // warns; the package is still scheduled.
        if (installed && dynamic_cast<const RPMPackage*>(p) && !installedArch.empty() &&
            !arch.empty() && installedArch != arch && installedArch[0] == 'i' && arch[0] == 'i') {
            Log(1) << "Warning: The package architecture will be changed during upgrade: Trying "
                      "to upgrade "
                   << *installed << " to " << *p << std::endl;
        }
        out.push_back(p);
        Log(3) << "  Scheduling the following package for installation: " << p->getFileName()
               << std::endl;
        recordForProgress(progress, component, *p);
    }
}

void logList(const char* heading, const cpkgs_t& list) {
    // The heading, the packages separated by spaces and a rule line are all written through one
    // level-2 log object.
    Log log(2);
    log << heading;
    if (list.empty()) log << "(empty)";
    for (const Package* p : list) log << *p << " ";
    log << "\n ----------------" << std::endl;
}

class PackagesToInstall : public ComponentManager::Visitor {
public:
    // bootstrapper picks the list: true takes only bootstrapperPackages, false takes the build
    // packages plus the first key package set.
    PackagesToInstall(cpkgs_t& out, Repository& repository,
                      checked_pointer<SystemSpecificConfigurator> configurator, bool bootstrapper)
        : out(out),
          repository(&repository),
          configurator(configurator),
          bootstrapper(bootstrapper) {}

    void visitComponent(YbComponent& component) override {
        // Unchecked components add nothing in either mode.
        if (!component.checked) return;
        if (bootstrapper) {
            Log(3) << "Get bootstrapper packages to installation from selected component "
                   << component.name << std::endl;
            // Returns here, so key packages never reach the bootstrapper list and the configurator
            // is not used in that mode.
            addComponentPackages(component, component.bootstrapperPackages, *repository, out);
            return;
        }
        Log(3) << "Get packages to installation from selected component " << component.name
               << std::endl;
        addComponentPackages(component, component.buildPackages, *repository, out);
        // Only the first set of keyPackageSets is read.
        if (component.keyPackageSets.empty()) return;
        // FreeBSD components are installed from their build packages alone.
        if (!component.buildPackages.empty() && component.isPkgPackage()) return;
        ProductsProgress* progress = ProductsProgress::instance();
        for (const std::string& k : component.keyPackageSets.front()) {
            // A key is skipped when the list already holds a package named as the key's basename.
            if (listHoldsName(out, fileops::basename(k).c_str())) continue;
            const Package* found = component.findAvailablePackage(k, *repository, configurator.ptr);
            // Unlike a build package, a key package that cannot be found only warns, and the rest
            // of the set continues.
            if (!found) {
                Log(1) << "Warning: key package " << k << " is not available" << std::endl;
                continue;
            }
            const Package* chosen =
                repository->findPackage(found->getName(), *found->getVersion(), found->getArch());
            // The repository's copy is preferred; the package found through the component is used
            // when the repository has none.
            if (!chosen) chosen = found;
            const Package* installed = repository->findInstalled(chosen->getName());
            // Key packages have no ports-options exception to this skip, and the skip line is
            // logged at level 2 instead of 1.
            if (installed && sameOrNewer(*installed, *chosen)) {
                logSkip(2, "  skip  keypackage '", *chosen, component, *installed);
                continue;
            }
            out.push_back(chosen);
            // The file name is made on first use; the record is a mutable one
            // owned by the repository or the configurator.
            Log(3) << "  add package from keypackage to install list: " << chosen->getFileName()
                   << std::endl;
            recordForProgress(progress, component, *chosen);
        }
    }

private:
    cpkgs_t& out;
    checked_pointer<Repository> repository;
    checked_pointer<SystemSpecificConfigurator> configurator;
    bool bootstrapper;
};

}  // namespace

void ComponentManager::getPackagesToInstall(
    cpkgs_t& list, Repository& repository,
    checked_pointer<SystemSpecificConfigurator> configurator) const {
    // Appends to the caller's list without clearing it, so packages already there block later ones
    // of the same name.
    Log(2) << "\nGetting packages to installation list:" << std::endl;
    PackagesToInstall visitor(list, repository, configurator, false);
    accept(visitor);
    logList("Following packages will be installed: ", list);
}

void ComponentManager::getBootstrapperPackagesToInstall(cpkgs_t& list,
                                                        Repository& repository) const {
    Log(2) << "\nGetting bootstrapper packages to installation list:" << std::endl;
    // No configurator is passed, since bootstrapper mode returns before any key package lookup.
    PackagesToInstall visitor(list, repository, nullptr, true);
    accept(visitor);
    logList("Following bootstrapper packages will be installed: ", list);
}

std::vector<std::string> ComponentManager::getPackagesToRemove(Repository& repository) const {
    class Collector : public Visitor {
    public:
        explicit Collector(Repository& repository) : repository(repository) {}
        void visitComponent(YbComponent& component) override {
            if (!component.checked) return;
            for (const std::string& name : component.rmPackages) {
                // Only names currently installed are returned; a name listed by two checked
                // components appears twice.
                if (repository.findInstalled(name.c_str())) names.push_back(name);
            }
        }
        Repository& repository;
        std::vector<std::string> names;
    } collector(repository);
    accept(collector);
    return collector.names;
}

std::vector<std::string> ComponentManager::getNimboTemplListToInstall() const {
    class NimboTemplListToInstall : public Visitor {
    public:
        void visitComponent(YbComponent& component) override {
            if (component.checked)
                templates.insert(component.nimboTemplates.begin(), component.nimboTemplates.end());
        }
        // The set sorts the templates and drops duplicates before they are copied out.
        std::set<std::string> templates;
    } visitor;
    accept(visitor);
    return {visitor.templates.begin(), visitor.templates.end()};
}

std::vector<std::string> ComponentManager::needAlso(const cpkgs_t& packages) const {
    class NeedAlso : public Visitor {
    public:
        void visitComponent(YbComponent& component) override {
            // Each build package name lands in one of two tables: the names owned by checked
            // components, or name to owner for unchecked ones. When two unchecked components share
            // a package, the later one in walk order is kept.
            for (const Package* p : component.buildPackages) {
                if (component.checked)
                    selected.insert(p->getName());
                else
                    owners[p->getName()] = component.name;
            }
        }
        std::set<std::string> selected;
        std::map<std::string, std::string> owners;
    } visitor;
    accept(visitor);

    std::set<std::string> components;
    Log log(2);
    log << "The following packages will be installed because they are required by the packages "
           "you selected for installation: ";
    for (const Package* p : packages) {
        // Only packages of type 'b' are considered. For example, a 'b' package P owned by
        // unchecked X and by no checked component adds X; if a checked component also owns P,
        // nothing is added.
        if (p->getType() != 'b') continue;
        const std::string name = p->getName();
        if (visitor.selected.count(name)) continue;
        auto owner = visitor.owners.find(name);
        if (owner == visitor.owners.end()) continue;
        log << " '" << name << "'";
        components.insert(owner->second);
    }
    // The log line is written even when no package qualified.
    log << std::endl;
    return {components.begin(), components.end()};
}

std::vector<std::string> ComponentManager::getSelection() const {
    class Selection : public Visitor {
    public:
        void visitComponent(YbComponent& component) override {
            // Display names are collected in walk order.
            if (component.checked) result.push_back(component.getDisplayName());
        }
        std::vector<std::string> result;
    } visitor;
    accept(visitor);
    return visitor.result;
}

bool ComponentManager::isSelectedFromRelease(const Release& release) const {
    class Checker : public Visitor {
    public:
        explicit Checker(const Release& release) : release(release) {}
        void visitComponent(YbComponent& component) override {
            // Compares the parent release by address, not by value; the walk still runs to its end
            // after a match.
            if (component.checked && component.build->getParent().get() == &release) found = true;
        }
        const Release& release;
        bool found = false;
    } visitor(release);
    accept(visitor);
    return visitor.found;
}
