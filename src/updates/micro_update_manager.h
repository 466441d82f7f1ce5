// The run's micro-update patches. While releases are loaded the manager
// collects the patches their builds describe; afterwards it selects those the
// installed-patch database does not record as applied, marks the products'
// base components, and applies them: all prepared first, then all applied,
// the database written and the control panel restarted.
#pragma once

#include <list>
#include <string>

#include "updates/mu_patch.h"

class Build;
class ComponentManager;
class FileFetcher;

class MicroUpdateManager {
public:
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
