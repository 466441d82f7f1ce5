/*
 * Runs an installation on a thread of its own: start launches do_job, which resolves the packages.
 * When there are none, do_job only applies pending micro-updates, or fails as already installed.
 * Otherwise it checks held packages, logs the components added by dependencies, installs, cleans
 * the micro-update records and applies patches. success and finished are atomics for another
 * thread to read, and finished is set on every way out of do_job, after success. The destructor
 * joins a started thread, so the objects pointed to must outlive this one.
 */
#include "web/installation_thread.h"

#include <typeinfo>

#include "catalog/build_manager.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "driver/program.h"
#include "installers/installer.h"
#include "solver/pkg_manager.h"
#include "sys/downloader.h"
#include "sys/options.h"
#include "updates/micro_update_manager.h"

InstallationThread::InstallationThread(Installer* installer, ComponentManager* componentManager,
                                       MicroUpdateManager* microUpdates, BuildManager* buildManager,
                                       Repository* repository)
    : installer(installer),
      componentManager(componentManager),
      microUpdates(microUpdates),
      buildManager(buildManager),
      repository(repository) {}

InstallationThread::~InstallationThread() {
    if (thread && thread->joinable()) thread->join();
    Log(3) << "DEBUG: ~InstallationThread(), after join\n";
}

void InstallationThread::start() {
    // Call at most once: replacing a joinable std::thread ends the program through std::terminate.
    thread = std::make_unique<std::thread>([this] { do_job(); });
}

void InstallationThread::do_job() {
    try {
        Log(3) << "DEBUG: InstallationThread: do_job() entry."
               << "\n";
        const Options& options = Options::instance();
        const cpkgs_t& packages = installer->resolveAll();
        // This early return skips the final assignment below, so finished is set here too.
        if (packages.empty()) {
            if (!microUpdates->isNeedPatch())
                throw error(2, 1, 1, 3) << Messages::getMessage("components_allready_installed");
            microUpdates->apply(installer, repository);
            success = true;
            finished = true;
            Log(3) << "DEBUG:  InstallationThread: do_job() exit after install patches.\n";
            return;
        }
        microUpdates->setForceReinstall();
        installer->checkPackages(options.holdPackages);
        const std::vector<std::string> added = componentManager->needAlso(packages);
        if (!added.empty()) {
            Log log(0);
            log << Messages::getMessage("added_comps_by_deps");
            for (const std::string& name : added) log << " '" << name << "'";
            log << "\n";
        }
        installer->install(false);
        microUpdates->cleanInstalledMUDB(buildManager);
        if (microUpdates->isNeedPatch()) microUpdates->apply(installer, repository);
        success = true;
    } catch (error& e) {
        // Anything thrown while reporting is swallowed, so finished is still set.
        try {
            logSelinuxStatus();
            if (const auto* failed = dynamic_cast<const http_error*>(&e)) {
                const std::string updateServer = Options::defaultSource;
                if (failed->code == 404 &&
                    failed->url.compare(0, updateServer.size(), updateServer) == 0)
                    e.e_support = 3;
            }
            // An error that carries mark 0 is not logged again here.
            if (!e.marks.count(0)) Log(1) << "Error: " << e.get_report() << "\n";
        } catch (...) {
        }
    } catch (const PkgManager::unhappy&) {
        Log(1) << "Unexpected 'unhappy' exception caught\n";
    } catch (...) {
        try {
            Log(1) << "Unexpected exception caught"
                   << "\n";
        } catch (...) {
        }
    }
    finished = true;
}
