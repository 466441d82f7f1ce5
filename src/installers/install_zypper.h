// The back end of SuSE systems whose packages zypper installs. It belongs to
// the zypper configurator; until it can hand an installation to zypper it
// refuses to resolve one.
#pragma once

#include "installers/installer.h"

class InstallZypper : public Installer {
public:
    InstallZypper(Repository* repository, ComponentManager* componentManager,
                  SystemSpecificConfigurator* configurator);
    ~InstallZypper() override;

    // Raises `error`: this back end cannot resolve an installation yet.
    const cpkgs_t& resolveAll() override;
    // Warns about directories without enough free space; raises nothing else.
    void checkDiskSpace() override;
};
