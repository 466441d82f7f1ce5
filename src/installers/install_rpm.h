// The back end for RPM systems whose own package manager is not driven by a
// configurator: it resolves the selection with the dependency solver over the
// run's repository and installs the result with the installer base's steps
// (rpm commands and RPM transactions, group by group).
#pragma once

#include <set>

#include "components/component_manager.h"
#include "installers/installer.h"

class InstallRPM : public Installer {
public:
    InstallRPM(Repository* repository, ComponentManager* componentManager,
               SystemSpecificConfigurator* configurator);

    // The bootstrapper packages, then the packages of the checked components,
    // completed by the solver; sizeKb from the result's sizes. With
    // --disable-major-updates only the packages of the checked components,
    // unresolved. A second call after the list was filled is an internal error.
    const cpkgs_t& resolveAll() override;
    // Warns about directories without enough free space; raises nothing else.
    void checkDiskSpace() override;

    // Build packages that only unchecked components list are not the
    // products' own for this run: they become thirdparty packages ('t'), which
    // the solver ranks below the build packages ('b').
    class NotCheckedToUpdates : public ComponentManager::Visitor {
    public:
        explicit NotCheckedToUpdates(Repository* repository) : repository(repository) {}
        // A safety net when apply() was not called; never raises.
        ~NotCheckedToUpdates() override;
        void visitComponent(YbComponent& component) override;
        // Changes the kinds, once, after the walk.
        void apply();

    private:
        checked_pointer<Repository> repository;
        std::set<const Package*> checkedPackages;
        std::set<const Package*> allPackages;
        bool applied = false;
    };
};
