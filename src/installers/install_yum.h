// The back end of the systems whose packages yum installs. It belongs to the
// yum configurator; until it can hand an installation to yum it refuses to
// resolve one, so that nothing is installed past yum's back.
#pragma once

#include "installers/unavailable_installer.h"

class InstallYum : public UnavailableInstaller {
public:
    InstallYum(Repository* repository, ComponentManager* componentManager,
               SystemSpecificConfigurator* configurator)
        : UnavailableInstaller(repository, componentManager, configurator, "yum") {}
};
