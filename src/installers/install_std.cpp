// The shell-script package back end: resolution with the solver, installation
// by the base (each package run with sh).
#include "installers/install_std.h"

#include "components/component_manager.h"
#include "core/messages.h"
#include "core/progress.h"
#include "installers/resolve_with_solver.h"

InstallStd::InstallStd(Repository* repository, ComponentManager* componentManager,
                       SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

const cpkgs_t& InstallStd::resolveAll() {
    repository->getFullInfo();
    componentManager->getPackagesToInstall(installList, *repository, configurator);
    if (installList.empty()) return installList;
    reportProgressStep("searching_need_pkgs", Messages::getMessage("searching_need_pkgs"));
    repository->resolveRequires();
    sizeKb = resolveWithSolver(*repository, installList, false, false);
    return installList;
}

void InstallStd::checkDiskSpace() { componentManager->checkDiskSpace(); }
