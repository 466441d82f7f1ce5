// Selecting, marking and applying the run's micro-update patches.
#include "updates/micro_update_manager.h"

#include "catalog/build.h"
#include "core/error.h"
#include "core/log.h"
#include "core/tinybind.h"
#include "sys/options.h"
#include "updates/mu_installed_db.h"

MicroUpdateManager::MicroUpdateManager(FileFetcher* fetcher, ComponentManager* componentManager)
    : fetcher(fetcher), componentManager(componentManager) {
    if (Options::instance().reinstallPatch) setForceReinstall();
}

MicroUpdateManager::~MicroUpdateManager() {
    Log(3) << "MicroUpdateManager::~MicroUpdateManager entry\n";
    try {
        MUInstalledDB::instance().flush();
    } catch (const error& e) {
        // May run while another error unwinds the mode: log, never raise.
        Log(0) << e.get_messages();
    } catch (const tinybind::err& e) {
        Log(0) << e.message << "\n";
    }
}

void MicroUpdateManager::setForceReinstall() {
    Log(3) << "DEBUG: set force reinstall patches flag\n";
    forceReinstall = true;
}

void MicroUpdateManager::addBuild(const Build& build) {
    for (const auto& name : build.patches) parseUrl(build, name);
}
