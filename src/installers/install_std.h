// The back end for products made of shell-script packages (".sh" files) on a
// system whose own package manager is not driven by a configurator: it
// resolves the selection with the dependency solver and runs each package with
// the shell through the installer base's steps.
#pragma once

#include "installers/installer.h"

class InstallStd : public Installer {
public:
    InstallStd(Repository* repository, ComponentManager* componentManager,
               SystemSpecificConfigurator* configurator);

    // The packages of the checked components, completed by the solver;
    // sizeKb from the result's sizes.
    const cpkgs_t& resolveAll() override;
    // Warns about directories without enough free space; raises nothing else.
    void checkDiskSpace() override;
};
