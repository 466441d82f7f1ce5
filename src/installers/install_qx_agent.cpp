#include "installers/install_qx_agent.h"

#include "components/component_manager.h"
#include "core/error.h"

InstallQXAgent::InstallQXAgent(Repository* repository, ComponentManager* componentManager,
                               SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

InstallQXAgent::~InstallQXAgent() = default;

const cpkgs_t& InstallQXAgent::resolveAll() {
    throw error(2, 1, 1, 1)
        << "The container-agent back end is not available in this version of the "
           "installer.";
}

void InstallQXAgent::checkDiskSpace() { componentManager->checkDiskSpace(); }
