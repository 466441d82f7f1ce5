#include "installers/install_pkg.h"

#include "components/component_manager.h"
#include "core/error.h"

InstallPkg::InstallPkg(Repository* repository, ComponentManager* componentManager,
                       SystemSpecificConfigurator* configurator, SourceManager* sources)
    : Installer(repository, componentManager, configurator), sources(sources) {}

InstallPkg::~InstallPkg() = default;

const cpkgs_t& InstallPkg::resolveAll() {
    throw error(2, 1, 1, 1) << "The FreeBSD ports back end is not available in this version of the "
                               "installer.";
}

void InstallPkg::checkDiskSpace() { componentManager->checkDiskSpace(); }
