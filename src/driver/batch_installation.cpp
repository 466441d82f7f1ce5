#include "driver/batch_installation.h"

#include <cstdint>
#include <iostream>
#include <typeinfo>
#include <vector>

#include "catalog/build_manager.h"
#include "catalog/installed_versions.h"
#include "catalog/product.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "driver/installation_run.h"
#include "driver/installation_type_preset.h"
#include "driver/packages_reporter.h"
#include "driver/program.h"
#include "driver/report_summary.h"
#include "installers/installer.h"
#include "packages/repository.h"
#include "settings/param_manager.h"
#include "sources/lazy_addon_processor.h"
#include "sources/source_manager.h"
#include "sources/system_specific_configurator.h"
#include "sys/file_fetcher.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "sys/source_url.h"
#include "updates/micro_update_manager.h"

namespace driver {

namespace {

// Only an installed product can have its components upgraded. A product is
// installed when one of its key packages is: one whose installation was cut
// short before its key package was placed is not, whatever else of it is
// there, and saying that it is up to date would be false. The key packages
// are looked up among the installed packages as the run now knows them, those
// that the build's own sources found (shell-script packages) included; the
// release's installed version, read before them, also counts. Without a
// product id, the products of the chosen releases count; one installed among
// them is enough.
void requireInstalledProduct(const BuildManager& catalogue, Repository& repository,
                             const std::string& productId) {
    std::vector<std::string> products;
    if (!productId.empty()) {
        products.push_back(productId);
    } else {
        for (const std::string& id : catalogue.getSelectedReleaseIds())
            if (const auto release = catalogue.findReleaseById(id))
                products.push_back(release->prod()->id);
    }
    if (products.empty()) return;
    const RepositoryInstalledVersions installed(repository);
    for (const std::string& id : products) {
        if (!catalogue.getInstalledVersion(id).empty()) return;
        if (const auto product = catalogue.getProduct(id))
            for (const auto& group : product->keypackages())
                for (const std::string& name : group)
                    if (!installed.findInstalled(name).empty()) return;
    }
    throw error(2, 1, 1, 2) << formatMessage("err_rel_nocurrent", products.front());
}

// Checks the components that the command line chose, product by product.
void selectFromCommandLine(ComponentManager& components, const BuildManager& catalogue,
                           Repository& repository) {
    for (const auto& [productId, selection] : Options::instance().componentSelections) {
        Log(3) << "Component selection from command line: product '" << productId << "' ";
        switch (selection.mode) {
            case Options::ComponentSelection::SEL_EVERYTHING:
                Log(3) << "all components selected\n";
                ComponentManager::setCheckedAll(components.roots, true, "");
                break;
            case Options::ComponentSelection::SEL_UPGRADE_INSTALLED: {
                Log(3) << "select upgradable components\n";
                requireInstalledProduct(catalogue, repository, productId);
                ComponentManager::MarkComponentsForUpgrade upgrade;
                components.accept(upgrade);
                break;
            }
            case Options::ComponentSelection::SEL_INSTALLATION_TYPE:
                Log(3) << "mark component by preset '" << selection.installationType << "'\n";
                applyInstallationType(components, selection.installationType, productId);
                break;
            case Options::ComponentSelection::SEL_COMPONENTS: {
                {
                    Log log(3);
                    log << "specified list: ";
                    for (const auto& name : selection.components) log << " '" << name << "'";
                    log << "\n";
                }
                // Destroyed after the walk: it warns about names that matched nothing.
                ComponentManager::MarkSpecifiedNamesComponents mark(components, productId,
                                                                    selection.components, 0);
                components.accept(mark);
                break;
            }
            default:
                throw error(2, 1, 1, 2) << Messages::getMessage("err_no_command");
        }
    }
}

// The remote download must fit into the target directory; the back end then
// checks the directories the components need.
void checkDiskSpace(InstallationRun& run) {
    if (!run.source.isLocal()) {
        const std::uint64_t free = getFreeDiskSpace(run.target);
        if (run.installer->sizeKb > free) {
            Log(1) << "There is no space in " << run.target << " for downloading (required "
                   << run.installer->sizeKb << " Kb, available " << free << " KB).\n";
            throw error(4, 1, 1, 2) << formatMessage("err_no_space", run.target);
        }
    }
    run.installer->checkDiskSpace();
}

void applyMicroUpdates(InstallationRun& run) {
    if (run.microUpdates->isNeedPatch())
        run.microUpdates->apply(run.installer.get(), run.repository.get());
}

}  // namespace

void installFromCommandLine(InstallationRun& run) {
    const Options& options = Options::instance();
    ReportSummary& summary = ReportSummary::instance();

    selectFromCommandLine(*run.components, *run.catalogue, *run.repository);
    if (!run.components->isAnySelected()) {
        Log(0) << Messages::getMessage("components_allready_installed") << "\n";
        return;
    }
    {
        ComponentManager::MarkNeedForChecked needs(run.components.get());
        run.components->accept(needs);
    }
    {
        LazyAddonProcessor addons(run.fetcher.get(), run.sources.get(), run.configurator.get());
        run.components->acceptComponents(addons);
        addons.commit();
    }
    run.settings->investigateComponentsStatus(run.components.get());
    run.settings->loadParams();

    Progress().stage(2, 3);
    run.makeInstaller();
    const cpkgs_t& packages = run.installer->resolveAll();
    if (!packages.empty()) run.microUpdates->setForceReinstall();

    if (options.command == Options::CMD_SHOW_PACKAGES) {
        // The package manager's configuration is put back before the process
        // ends; a failure to do so is the command's result.
        if (run.configurator) run.configurator->cleanup();
        PackagesReporter(packages, run.repository.get()).put(std::cout);
        run.installer.reset();
        run.configurator.reset();
        exitWithSuccess();
    }

    if (packages.empty()) {
        if (run.microUpdates->isNeedPatch()) {
            applyMicroUpdates(run);
            summary.setOk();
        } else {
            Log(0) << Messages::getMessage("components_allready_installed") << "\n";
        }
        return;
    }
    if (options.disableMajorUpdates) {
        Log(0) << Messages::getMessage("major_updates_skipped") << "\n";
        summary.setOk();
        return;
    }

    run.installer->checkPackages(options.holdPackages);
    const std::vector<std::string> added = run.components->needAlso(packages);
    if (!added.empty()) {
        Log log(0);
        log << Messages::getMessage("added_comps_by_deps");
        for (const auto& name : added) log << " '" << name << "'";
        log << "\n";
    }
    if (run.installer->isKernelInstall() && !options.allowKernelInstall)
        throw error(5, 1, 1, 2) << Messages::getMessage("err_kern_inst");
    if (options.checkDiskSpace) checkDiskSpace(run);

    const Installer& backend = *run.installer;
    summary.setBackend(typeName(typeid(backend)));
    run.settings->exportParams();
    summary.fill(run.catalogue.get());
    try {
        run.installer->install(options.installSystemOnly);
        run.microUpdates->cleanInstalledMUDB(run.catalogue.get());
    } catch (error&) {
        summary.setFail();
        throw;
    }
    applyMicroUpdates(run);
    Log(0) << Messages::getMessage("install_ok") << "\n";
    summary.setOk();
}

}  // namespace driver
