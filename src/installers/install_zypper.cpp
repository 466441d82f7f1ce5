#include "installers/install_zypper.h"

#include "components/component_manager.h"
#include "core/error.h"

InstallZypper::InstallZypper(Repository* repository, ComponentManager* componentManager,
                             SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

InstallZypper::~InstallZypper() = default;

const cpkgs_t& InstallZypper::resolveAll() {
    throw error(2, 1, 1, 1) << "The zypper back end is not available in this version of the "
                               "installer.";
}

void InstallZypper::checkDiskSpace() { componentManager->checkDiskSpace(); }
