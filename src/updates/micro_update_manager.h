// The run's micro-update patches. While releases are loaded the manager
// collects the patches their builds describe; afterwards it selects those the
// installed-patch database does not record as applied, marks the products'
// base components, and applies them: all prepared first, then all applied,
// the database written and the control panel restarted.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "updates/mu_patch.h"

class Build;
class BuildManager;
class ComponentManager;
class FileFetcher;
class Installer;
class Repository;
class YbComponent;

class MicroUpdateManager {
public:
    // An operation over the needed patches: each with the base component of
    // its product. The patch outlives the visit.
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void visit(std::weak_ptr<MUPatch> patch, YbComponent& component) = 0;
    };

    // Neither pointer is owned. Sets the force-reinstall flag when the
    // option --reinstall-patch was given.
    MicroUpdateManager(FileFetcher* fetcher, ComponentManager* componentManager);
    // Writes the installed-patch database; a failure is only logged.
    ~MicroUpdateManager();
    MicroUpdateManager(const MicroUpdateManager&) = delete;
    MicroUpdateManager& operator=(const MicroUpdateManager&) = delete;

    // Reads the patch descriptions the build names, in order.
    void addBuild(const Build& build);
    // Patches recorded as applied are needed again.
    void setForceReinstall();

    // Runs `visitor` over the needed patches, set by set in ascending version:
    // the patches of the product version whose release is loaded for the
    // product's base component, unless the installed-patch database records
    // them (or a newer patch) as applied and reinstallation is not forced.
    // Raises what loading the database raises.
    void accept(Visitor& visitor) const;
    bool isNeedPatch() const;
    // Marks the base component of every product with a needed patch, so that an
    // up-to-date product reads as upgradable.
    void markComponentsWithMicroUpdates() const;
    // Prepares every needed patch (fetching and checking all contents), then
    // applies them, writes the installed-patch database and restarts the
    // control panel. A failure while preparing changes nothing on the system;
    // one while applying keeps the patches applied before it (they are
    // recorded, and written when the manager ends). Either is raised, and the
    // panel is not restarted.
    void apply(const Installer* installer, Repository* repository);
    // Records the selected releases of `catalogue` in the installed-patch
    // database and writes it: a product version replaced by the installation
    // loses its records, so the new version's patches are needed.
    void cleanInstalledMUDB(const BuildManager* catalogue);
    // Runs the control panel's init script with "restart", when there is one.
    void restartPanel();

    // Reads one description and merges its patches into `patchSets`. A broken
    // description only loses its patches: every `error` is logged, never
    // raised. A file that is not XML, or whose root is not "patches", raises
    // tinybind::err.
    void parseUrl(const Build& build, const std::string& name);
    // The set of the pair, appended empty when there is none.
    MUPatchSet& getPatchSet(const std::string& productId, const std::string& productVersion);
    // Keeps only the newest patch of every set.
    void keepLatestPatches();

    FileFetcher* fetcher;
    ComponentManager* componentManager;
    std::list<MUPatchSet> patchSets;
    bool forceReinstall = false;
};
