// The back end of registered Red Hat systems whose packages up2date installs.
// It belongs to the up2date configurator; until it can hand an installation to
// up2date it refuses to resolve one.
#pragma once

#include "installers/unavailable_installer.h"

class InstallUp2date : public UnavailableInstaller {
public:
    InstallUp2date(Repository* repository, ComponentManager* componentManager,
                   SystemSpecificConfigurator* configurator)
        : UnavailableInstaller(repository, componentManager, configurator, "up2date") {}
};
