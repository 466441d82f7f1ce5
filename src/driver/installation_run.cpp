/*
 * Carries out each step of the run on the objects it owns. Each step replaces what it makes: it
 * resets the old object first, then makes the new one from the objects built earlier in the run.
 * The repository is made only once. The catalogue and fetcher are swapped together. loadBuilds
 * rebuilds everything that depends on the selection. The configurator and the installer are each
 * remade from the current tree. finish turns a cleanup failure into a failed summary.
 */
#include "driver/installation_run.h"

#include <functional>

#include "catalog/build_manager.h"
#include "catalog/product_inf3_file_guard.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "driver/backend_factory.h"
#include "driver/report_summary.h"
#include "driver/run_mode_helpers.h"
#include "installers/installer.h"
#include "packages/repository.h"
#include "packages/source.h"
#include "settings/param_manager.h"
#include "sources/source_manager.h"
#include "sources/system_specific_configurator.h"
#include "sys/file_fetcher.h"
#include "sys/options.h"
#include "updates/bootstrapper.h"
#include "updates/micro_update_manager.h"

namespace driver {

InstallationRun::InstallationRun(BackendQuestions& questions) : questions(questions) {}
InstallationRun::~InstallationRun() = default;

void InstallationRun::openRepository(bool readNow) {
    // A second call does nothing, so the reader stays bound to the first repository.
    if (repository) return;
    auto made = std::make_unique<Repository>();
    // Both objects are held locally until getBriefInfo has succeeded. If it raises, both are
    // destroyed and the run keeps no repository.
    std::unique_ptr<Source> madeReader = allocateSystemReaderSource(made.get(), false);
    if (readNow) made->getBriefInfo();
    repository = std::move(made);
    systemReader = std::move(madeReader);
}

void InstallationRun::readCatalogue(bool applicableOnly) {
    // The fetcher reads from the source's directory URL; the catalogue is named by the source's
    // file name.
    auto newFetcher = std::make_unique<FileFetcher>(SourceUrl(source.getDirUrl()), target);
    auto newCatalogue = std::make_unique<BuildManager>(*newFetcher, source.getFileName());
    if (applicableOnly) {
        newCatalogue->checkActuality(repository.get());
        newCatalogue->removeNotActualReleases();
    }
    // The old catalogue goes first: nothing of it refers to the old fetcher
    // afterwards.
    catalogue = std::move(newCatalogue);
    fetcher = std::move(newFetcher);
}

void InstallationRun::keepApplicableReleases() {
    catalogue->checkActuality(repository.get());
    catalogue->removeNotActualReleases();
}

void InstallationRun::chooseReleasesFromOptions() { selectReleasesFromOptions(catalogue.get()); }

void InstallationRun::dropSelection() {
    installer.reset();
    microUpdates.reset();
    configurator.reset();
    settings.reset();
    sources.reset();
    components.reset();
}

void InstallationRun::loadBuilds() {
    // The old installer and configurator are dropped before the tree they were made with is
    // replaced, so neither outlives the components it uses.
    dropSelection();
    components = std::make_unique<ComponentManager>();
    sources = std::make_unique<SourceManager>(repository.get());
    settings = std::make_unique<ParamManager>();
    // The micro-updates are made before the receivers, because the patch receiver captures their
    // address.
    microUpdates = std::make_unique<MicroUpdateManager>(fetcher.get(), components.get());
    BuildLoader::Receivers receivers;
    receivers.componentSettings =
        std::bind_front(&ParamManager::loadComponentSettings, settings.get());
    receivers.bootstrapActions = &Bootstrapper::parseActions;
    // A build that is already gone when the receiver runs adds nothing.
    receivers.buildPatches = [updates = microUpdates.get()](const std::weak_ptr<Build>& build) {
        if (const auto loaded = build.lock()) updates->addBuild(*loaded);
    };
    BuildLoader loader(repository.get(), components.get(), fetcher.get(), sources.get(), receivers,
                       &guards);
    // The site builder brings its own "webloom" component: the control
    // panel's is left out.
    if (catalogue->isProductSelected("webloom")) loader.webloomSelected = true;
    catalogue->accept(loader);
    // commit runs only after the loader has visited the whole catalogue.
    loader.commit();
}

void InstallationRun::addSources(bool logSystemSource) {
    if (components->getBaseComponent("").isStdPackage()) {
        if (logSystemSource) Log(3) << "mainComponent is std based, create SysStdSource\n";
        sources->addSystemSource(components.get());
    }
    // The options' directory, not one the user chose since: the additional
    // sources keep their files where the command line said.
    const Options& options = Options::instance();
    sources->addAdditionalSources(options.additionalSources, options.target);
}

void InstallationRun::makeConfigurator() {
    // The old configurator is destroyed before the new one is made, so the two never exist at
    // once.
    configurator.reset();
    configurator = createSystemSpecificConfigurator(repository.get(), fetcher.get(), source.url,
                                                    components.get(), &portsSettings, sources.get(),
                                                    questions);
}

void InstallationRun::configure() {
    if (configurator) configurator->configure();
}

void InstallationRun::computeInstalledStates() {
    // The list is read again so that the states reflect the packages as they stand after any
    // configuration earlier in the run.
    repository->getBriefInfo();
    const std::string& text = Messages::getMessage("checking_comps_status");
    Progress().step("checking_comps_status", text);
    Log(0) << text << "\n";
    ComponentManager::CheckInstalled check(*repository, configurator.get());
    components->accept(check);
    {
        ComponentManager::ShriveledRadioGroupsRemover remover(*components);
        components->accept(remover);
    }
    microUpdates->markComponentsWithMicroUpdates();
    if (freebsdTavikBefore81) components->markAllAsRequired("tavik");
}

Installer& InstallationRun::makeInstaller() {
    // The old installer is destroyed first, so at most one back end exists at a time.
    installer.reset();
    installer =
        createInstaller(repository.get(), components.get(), configurator.get(), sources.get());
    return *installer;
}

void InstallationRun::finish() {
    // A run without a configurator has nothing to put back and finishes without doing anything.
    try {
        if (configurator) configurator->cleanup();
    } catch (const error&) {
        ReportSummary::instance().setFail();
        throw;
    }
}

}  // namespace driver
