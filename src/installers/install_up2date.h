// The back end of registered Red Hat systems whose packages up2date installs.
// It belongs to the up2date configurator; until it can hand an installation to
// up2date it refuses to resolve one.
#pragma once

#include "installers/installer.h"

class InstallUp2date : public Installer {
public:
    InstallUp2date(Repository* repository, ComponentManager* componentManager,
                   SystemSpecificConfigurator* configurator);
    ~InstallUp2date() override;

    // Raises `error`: this back end cannot resolve an installation yet.
    const cpkgs_t& resolveAll() override;
    // Warns about directories without enough free space; raises nothing else.
    void checkDiskSpace() override;
};
