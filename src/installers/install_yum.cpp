#include "installers/install_yum.h"

#include "components/component_manager.h"
#include "core/error.h"

InstallYum::InstallYum(Repository* repository, ComponentManager* componentManager,
                       SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

InstallYum::~InstallYum() = default;

const cpkgs_t& InstallYum::resolveAll() {
    throw error(2, 1, 1, 1) << "The yum back end is not available in this version of the "
                               "installer.";
}

void InstallYum::checkDiskSpace() { componentManager->checkDiskSpace(); }
