#include "installers/install_up2date.h"

#include "components/component_manager.h"
#include "core/error.h"

InstallUp2date::InstallUp2date(Repository* repository, ComponentManager* componentManager,
                               SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

InstallUp2date::~InstallUp2date() = default;

const cpkgs_t& InstallUp2date::resolveAll() {
    throw error(2, 1, 1, 1) << "The up2date back end is not available in this version of the "
                               "installer.";
}

void InstallUp2date::checkDiskSpace() { componentManager->checkDiskSpace(); }
