// The back end of the systems whose packages yum installs. It belongs to the
// yum configurator; until it can hand an installation to yum it refuses to
// resolve one, so that nothing is installed past yum's back.
#pragma once

#include "installers/installer.h"

class InstallYum : public Installer {
public:
    InstallYum(Repository* repository, ComponentManager* componentManager,
               SystemSpecificConfigurator* configurator);
    ~InstallYum() override;

    // Raises `error`: this back end cannot resolve an installation yet.
    const cpkgs_t& resolveAll() override;
    // Warns about directories without enough free space; raises nothing else.
    void checkDiskSpace() override;
};
