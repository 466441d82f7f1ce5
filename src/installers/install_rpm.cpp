// The RPM back end: resolution with the solver, installation by the base.
#include "installers/install_rpm.h"

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "installers/resolve_with_solver.h"
#include "packages/package.h"
#include "sys/options.h"

InstallRPM::InstallRPM(Repository* repository, ComponentManager* componentManager,
                       SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

const cpkgs_t& InstallRPM::resolveAll() {
    // With --disable-major-updates the list is only the checked components' packages: no full
    // info, no bootstrapper packages and no solver, and the second-call check below is skipped
    // too.
    if (Options::instance().disableMajorUpdates) {
        componentManager->getPackagesToInstall(installList, *repository, configurator);
        return installList;
    }
    repository->getFullInfo();
    reportProgressStep("searching_need_pkgs", Messages::getMessage("searching_need_pkgs"));
    componentManager->getBootstrapperPackagesToInstall(bootstrapperPackages, *repository);
    // The guard comes after bootstrapperPackages was filled, so a second call has already refilled
    // that list before it raises.
    if (!installList.empty())
        throw error(3, 1, 1, 3) << internalErrorText("InstallRPM", 103) << ".";
    installList.insert(installList.end(), bootstrapperPackages.begin(), bootstrapperPackages.end());
    componentManager->getPackagesToInstall(installList, *repository, configurator);
    // With nothing selected the walk and the solver are skipped, and sizeKb keeps its earlier
    // value.
    if (installList.empty()) return installList;

    // The kinds must change before resolveRequires and the solver run, so that the solver already
    // ranks the demoted packages as thirdparty; if accept throws, the destructor still applies
    // them.
    NotCheckedToUpdates notChecked(repository.ptr);
    componentManager->accept(notChecked);
    notChecked.apply();

    repository->resolveRequires();
    sizeKb = resolveWithSolver(*repository, installList, true, true);
    return installList;
}

void InstallRPM::checkDiskSpace() { componentManager->checkDiskSpace(); }

// Applies the kinds when an exception skipped the explicit call; errors are logged because a
// destructor must not throw.
InstallRPM::NotCheckedToUpdates::~NotCheckedToUpdates() {
    try {
        apply();
    } catch (const error& e) {
        Log(0) << "Unable to mark the packages of unchecked components: " << e.get_messages();
    }
}

void InstallRPM::NotCheckedToUpdates::visitComponent(YbComponent& component) {
    for (const Package* p : component.buildPackages) {
        allPackages.insert(p);
        if (component.checked) checkedPackages.insert(p);
    }
}

void InstallRPM::NotCheckedToUpdates::apply() {
    if (applied) return;
    applied = true;
    // A package that both a checked and an unchecked component list keeps its kind, because
    // checkedPackages wins; only the repository's package with the same name, version and arch
    // changes, and only from 'b'.
    for (const Package* p : allPackages) {
        if (checkedPackages.count(p)) continue;
        Package* found = repository->findPackage(p->name, *p->getVersion(), p->arch);
        if (found && found->getType() == 'b') found->setType('t');
    }
}
