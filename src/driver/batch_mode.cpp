#include "driver/batch_mode.h"

#include <functional>
#include <iostream>

#include "catalog/build_manager.h"
#include "catalog/product_inf3_file_guard.h"
#include "catalog/releases_compatibility_checker.h"
#include "catalog/self_upgrade_check.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "driver/backend_factory.h"
#include "driver/batch_installation.h"
#include "driver/components_reporter.h"
#include "driver/installation_types_reporter.h"
#include "driver/program.h"
#include "driver/releases_reporter.h"
#include "driver/report_summary.h"
#include "driver/run_mode_helpers.h"
#include "driver/status_server.h"
#include "installers/installer.h"
#include "packages/repository.h"
#include "packages/source.h"
#include "settings/param_manager.h"
#include "sources/source_manager.h"
#include "sources/system_specific_configurator.h"
#include "sys/file_fetcher.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "updates/bootstrapper.h"
#include "updates/micro_update_manager.h"
#include "updates/self_upgrade.h"

namespace driver {

namespace {

// A product needs a newer installer: fetch it and run it with the same
// arguments in place of this process.
[[noreturn]] void restartWithNewerInstaller(const SourceUrl& source) {
    SelfUpgrade::get_new_version(source);
    SelfUpgrade::restart(Options::programArgv);
}

}  // namespace

BatchRun::BatchRun() = default;
BatchRun::~BatchRun() = default;

void BatchRun::answer(const Reporter& report) {
    // An answer must not leave the package manager pointed at the product
    // repositories: the configurator puts its files back before the exit,
    // and a failure to do so is the command's result.
    if (configurator) configurator->cleanup();
    report.put(std::cout);
    configurator.reset();
    exitWithSuccess();
}

void BatchRun::finish() {
    try {
        if (configurator) configurator->cleanup();
    } catch (const error&) {
        ReportSummary::instance().setFail();
        throw;
    }
}

void BatchRun::readCatalogue() {
    const Options& options = Options::instance();
    repository = std::make_unique<Repository>();
    systemReader = allocateSystemReaderSource(repository.get(), true);
    source = options.source;
    target = options.target;
    fetcher = std::make_unique<FileFetcher>(SourceUrl(source.getDirUrl()), target);
    try {
        catalogue = std::make_unique<BuildManager>(*fetcher, source.getFileName());
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        restartWithNewerInstaller(source);
    }
}

void BatchRun::checkCompatibility() {
    ReleasesCompatibilityChecker checker(catalogue.get(), repository.get());
    catalogue->accept(checker);
    if (checker.isWarning()) Log(0) << "Warning: " << checker.getWarningText() << "\n";
    if (checker.isError()) throw error(2, 1, 1, 1) << checker.getErrorText();
}

void loadChosenBuilds(BuildManager& catalogue, Repository& repository, FileFetcher& fetcher,
                      ComponentManager& components, SourceManager& sources, ParamManager& settings,
                      MicroUpdateManager& microUpdates, BuildLoader::Guards& guards) {
    BuildLoader::Receivers receivers;
    receivers.componentSettings = std::bind_front(&ParamManager::loadComponentSettings, &settings);
    receivers.bootstrapActions = &Bootstrapper::parseActions;
    receivers.buildPatches = [&microUpdates](const std::weak_ptr<Build>& build) {
        if (const auto loaded = build.lock()) microUpdates.addBuild(*loaded);
    };
    BuildLoader loader(&repository, &components, &fetcher, &sources, receivers, &guards);
    // The site builder brings its own "webloom" component: the control
    // panel's is left out.
    if (catalogue.isProductSelected("webloom")) loader.webloomSelected = true;
    catalogue.accept(loader);
    loader.commit();
}

void BatchRun::loadReleases() {
    components = std::make_unique<ComponentManager>();
    sources = std::make_unique<SourceManager>(repository.get());
    settings = std::make_unique<ParamManager>();
    microUpdates = std::make_unique<MicroUpdateManager>(fetcher.get(), components.get());
    try {
        loadChosenBuilds(*catalogue, *repository, *fetcher, *components, *sources, *settings,
                         *microUpdates, guards);
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        restartWithNewerInstaller(source);
    }
}

void BatchRun::configure() {
    const Options& options = Options::instance();
    if (components->getBaseComponent("").isStdPackage()) sources->addSystemSource(components.get());
    sources->addAdditionalSources(options.additionalSources, target);
    configurator =
        createSystemSpecificConfigurator(repository.get(), fetcher.get(), source.url,
                                         components.get(), &portsSettings, sources.get());
    if (configurator) configurator->configure();
    repository->getBriefInfo();
}

void computeInstalledStates(Repository& repository, ComponentManager& components,
                            SystemSpecificConfigurator* configurator,
                            MicroUpdateManager& microUpdates) {
    const std::string& text = Messages::getMessage("checking_comps_status");
    Progress().step("checking_comps_status", text);
    Log(0) << text << "\n";
    ComponentManager::CheckInstalled check(repository, configurator);
    components.accept(check);
    {
        ComponentManager::ShriveledRadioGroupsRemover remover(components);
        components.accept(remover);
    }
    microUpdates.markComponentsWithMicroUpdates();
    if (freebsdTavikBefore81) components.markAllAsRequired("tavik");
}

void BatchRun::computeInstalledStates() {
    driver::computeInstalledStates(*repository, *components, configurator.get(), *microUpdates);
}

void BatchRun::loadComponentTree() {
    const Options& options = Options::instance();
    const int command = options.command;
    startStatusServer();
    try {
        checkHostname();
    } catch (const error& e) {
        Log(0) << formatMessage("ignored_hostname_chk", e.get_messages());
        setEnv("TAVIK_DISABLE_HOSTNAME_CHECKING", "1");
    }

    readCatalogue();
    // The whole catalogue, before the installed versions rule anything out.
    if (command == Options::CMD_SHOW_ALL_RELEASES) answer(ReleasesReporter(catalogue.get(), 0));
    if (command != Options::CMD_SHOW_OS_LIST) {
        repository->getBriefInfo();
        catalogue->checkActuality(repository.get());
        catalogue->removeNotActualReleases();
    }
    if (options.releaseSelections.empty())
        throw error(2, 1, 1, 2) << Messages::getMessage("releases_no_selected");
    try {
        selectReleasesFromOptions(catalogue.get());
    } catch (const error&) {
        // What the user may choose from instead.
        if (command == Options::CMD_SHOW_RELEASES) answer(ReleasesReporter(catalogue.get(), 0));
        throw;
    }
    if (command == Options::CMD_SHOW_OS_LIST) answer(OSListReporter(catalogue.get()));
    checkCompatibility();

    loadReleases();
    if (command == Options::CMD_SHOW_INSTALLATION_TYPES)
        answer(InstallationTypesReporter(components.get()));
    configure();
    computeInstalledStates();

    if (command == Options::CMD_SHOW_COMPONENTS) {
        if (options.showOptions) settings->loadParams();
        answer(ComponentsReporter(repository.get(), catalogue.get(), components.get(),
                                  settings.get()));
    }
    if (command == Options::CMD_SHOW_RELEASES) answer(ReleasesReporter(catalogue.get(), 0));
    if (command == Options::CMD_CHECK_UPDATES) answer(ReleasesReporter(catalogue.get(), 1));
}

void BatchRun::install() { installFromCommandLine(*this); }

void batch() {
    BatchRun run;
    run.loadComponentTree();
    run.install();
    run.finish();
}

}  // namespace driver
