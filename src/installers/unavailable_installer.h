// The common ground of the back ends that this version of the installer
// cannot drive yet: each belongs to its configurator and refuses to resolve an
// installation, so that nothing is installed past the system's own tool.
#pragma once

#include <string>

#include "installers/installer.h"

class UnavailableInstaller : public Installer {
public:
    // `tool` names the back end in the refusal ("yum", "FreeBSD ports").
    UnavailableInstaller(Repository* repository, ComponentManager* componentManager,
                         SystemSpecificConfigurator* configurator, std::string tool);
    ~UnavailableInstaller() override;

    // Raises `error`: this back end cannot resolve an installation yet.
    const cpkgs_t& resolveAll() override;
    // Warns about directories without enough free space; raises nothing else.
    void checkDiskSpace() override;

private:
    std::string tool;
};
