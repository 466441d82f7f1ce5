#include "driver/batch_mode.h"

#include <iostream>

#include "catalog/build_manager.h"
#include "catalog/releases_compatibility_checker.h"
#include "catalog/self_upgrade_check.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "driver/batch_installation.h"
#include "driver/components_reporter.h"
#include "driver/installation_run.h"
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
#include "updates/self_upgrade.h"

namespace driver {

namespace {

// A product needs a newer installer: fetch it and run it with the same
// arguments in place of this process.
[[noreturn]] void restartWithNewerInstaller(const SourceUrl& source) {
    SelfUpgrade::get_new_version(source);
    SelfUpgrade::restart(Options::programArgv);
}

// Writes a report on standard output and ends the process with success.
[[noreturn]] void answer(InstallationRun& run, const Reporter& report) {
    // An answer must not leave the package manager pointed at the product
    // repositories: the configurator puts its files back before the exit,
    // and a failure to do so is the command's result.
    if (run.configurator) run.configurator->cleanup();
    report.put(std::cout);
    run.configurator.reset();
    exitWithSuccess();
}

void checkCompatibility(InstallationRun& run) {
    ReleasesCompatibilityChecker checker(run.catalogue.get(), run.repository.get());
    run.catalogue->accept(checker);
    if (checker.isWarning()) Log(0) << "Warning: " << checker.getWarningText() << "\n";
    if (checker.isError()) throw error(2, 1, 1, 1) << checker.getErrorText();
}

}  // namespace

void loadComponentTree(InstallationRun& run) {
    const Options& options = Options::instance();
    const int command = options.command;
    startStatusServer();
    try {
        checkHostname();
    } catch (const error& e) {
        Log(0) << formatMessage("ignored_hostname_chk", e.get_messages());
        setEnv("TAVIK_DISABLE_HOSTNAME_CHECKING", "1");
    }

    run.source = options.source;
    run.target = options.target;
    run.openRepository(false);
    try {
        run.readCatalogue(false);
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        restartWithNewerInstaller(run.source);
    }
    // The whole catalogue, before the installed versions rule anything out.
    if (command == Options::CMD_SHOW_ALL_RELEASES)
        answer(run, ReleasesReporter(run.catalogue.get(), 0));
    if (command != Options::CMD_SHOW_OS_LIST) {
        run.repository->getBriefInfo();
        run.keepApplicableReleases();
    }
    if (options.releaseSelections.empty())
        throw error(2, 1, 1, 2) << Messages::getMessage("releases_no_selected");
    try {
        run.chooseReleasesFromOptions();
    } catch (const error&) {
        // What the user may choose from instead.
        if (command == Options::CMD_SHOW_RELEASES)
            answer(run, ReleasesReporter(run.catalogue.get(), 0));
        throw;
    }
    if (command == Options::CMD_SHOW_OS_LIST) answer(run, OSListReporter(run.catalogue.get()));
    checkCompatibility(run);

    try {
        run.loadBuilds();
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        restartWithNewerInstaller(run.source);
    }
    if (command == Options::CMD_SHOW_INSTALLATION_TYPES)
        answer(run, InstallationTypesReporter(run.components.get()));
    run.addSources();
    run.makeConfigurator();
    run.configure();
    run.computeInstalledStates();

    if (command == Options::CMD_SHOW_COMPONENTS) {
        if (options.showOptions) run.settings->loadParams();
        answer(run, ComponentsReporter(run.repository.get(), run.catalogue.get(),
                                       run.components.get(), run.settings.get()));
    }
    if (command == Options::CMD_SHOW_RELEASES)
        answer(run, ReleasesReporter(run.catalogue.get(), 0));
    if (command == Options::CMD_CHECK_UPDATES)
        answer(run, ReleasesReporter(run.catalogue.get(), 1));
}

void batch() {
    // Nobody is asked anything on the command line.
    UnattendedQuestions nobody;
    InstallationRun run(nobody);
    loadComponentTree(run);
    installFromCommandLine(run);
    run.finish();
}

}  // namespace driver
