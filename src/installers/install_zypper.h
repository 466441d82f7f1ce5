// The back end of SuSE systems whose packages zypper installs. It belongs to
// the zypper configurator; until it can hand an installation to zypper it
// refuses to resolve one.
#pragma once

#include "installers/unavailable_installer.h"

class InstallZypper : public UnavailableInstaller {
public:
    InstallZypper(Repository* repository, ComponentManager* componentManager,
                  SystemSpecificConfigurator* configurator)
        : UnavailableInstaller(repository, componentManager, configurator, "zypper") {}
};
