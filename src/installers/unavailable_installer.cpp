/*
 * An installer back end that can only refuse: resolveAll always raises error (2, 1, 1, 1) naming
 * the tool given at construction, while checkDiskSpace is passed on unchanged to the component
 * manager.
 */
#include "installers/unavailable_installer.h"

#include <utility>

#include "components/component_manager.h"
#include "core/error.h"

UnavailableInstaller::UnavailableInstaller(Repository* repository,
                                           ComponentManager* componentManager,
                                           SystemSpecificConfigurator* configurator,
                                           std::string tool)
    : Installer(repository, componentManager, configurator), tool(std::move(tool)) {}

UnavailableInstaller::~UnavailableInstaller() = default;

const cpkgs_t& UnavailableInstaller::resolveAll() {
    throw error(2, 1, 1, 1) << "The " << tool
                            << " back end is not available in this version of the installer.";
}

void UnavailableInstaller::checkDiskSpace() { componentManager->checkDiskSpace(); }
