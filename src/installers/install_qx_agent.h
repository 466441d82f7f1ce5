// The back end of containers whose products the container product's agent
// installs: the selection becomes one pseudo-package per Nimbo template, and
// the whole installation is one request to the agent. Nothing is downloaded,
// no bootstrap action runs and the run's repository is left as it is. Others
// must still tell it apart: micro-updates, for one, apply a patch through it
// only when the product version that the patch was made for is the installed one.
#pragma once

#include "installers/installer.h"

class InstallQXAgent : public Installer {
public:
    InstallQXAgent(Repository* repository, ComponentManager* componentManager,
                   SystemSpecificConfigurator* configurator);
    ~InstallQXAgent() override;

    // One pseudo-package (version "1.0", kind 'b') per template of the
    // selected components; no solver and no dry run.
    const cpkgs_t& resolveAll() override;
    void checkDiskSpace() override;
    // Sends the installation request; `systemOnly` does not apply here.
    void install(bool systemOnly) override;
};
