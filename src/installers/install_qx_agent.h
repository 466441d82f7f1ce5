// The back end of containers whose packages the container product's agent
// installs. It belongs to the agent's configurator; until it can hand an
// installation to the agent it refuses to resolve one. Others must still tell
// it apart: micro-updates, for one, apply a patch through it only when the
// product version that the patch was made for is the installed one.
#pragma once

#include "installers/unavailable_installer.h"

class InstallQXAgent : public UnavailableInstaller {
public:
    InstallQXAgent(Repository* repository, ComponentManager* componentManager,
                   SystemSpecificConfigurator* configurator)
        : UnavailableInstaller(repository, componentManager, configurator, "container-agent") {}
};
