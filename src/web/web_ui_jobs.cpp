// The background jobs as the loop drives them: the start of the installation
// and the commands that watch, cancel and end it; the self-upgrade's answers
// and the restart with the newer installer.
#include "catalog/build_manager.h"
#include "components/component_manager.h"
#include "core/console_messages.h"
#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "driver/web_secret.h"
#include "installers/installer.h"
#include "settings/param_manager.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "updates/micro_update_manager.h"
#include "updates/self_upgrade.h"
#include "web/web_server_process.h"
#include "web/web_ui_session.h"

namespace driver {

namespace {

// The console text goes into a script string on the page: control
// characters that the HTML quoting leaves would break it.
std::string withoutControls(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

}  // namespace

void WebUiSession::startInstallation() {
    Log(3) << "DEBUG: web_ui: start background installation job here.\n";
    progress.stage(2, 3);
    if (options.checkDiskSpace) run.components->checkDiskSpace();
    run.makeInstaller();
    if (!run.installer || !run.microUpdates)
        throw error(3, 1, 0, 3) << "Try of use NULL pointer: "
                                << "web_ui_jobs.cpp:" << 47;
    // The products read the settings' values from their export files.
    run.settings->exportParams();
    installationJob = std::make_unique<InstallationThread>(
        run.installer.get(), run.components.get(), run.microUpdates.get(), run.catalogue.get(),
        run.repository.get());
    installationJob->start();
    Log(0) << "Installation started in background\n";
    pages.set_current("installation");
    installationPending = false;
}

void WebUiSession::cmdGetProgress(bool delta) {
    requireJob();
    Log(3) << "DEBUG: web_ui: begin of 'get_progress' command processing.\n";
    InstallationThread& job = *installationJob;
    const std::string text = delta ? withoutControls(quoteForHtml(job.console.get_progress_delta()))
                                   : textToHtml(job.console.get_progress());
    const bool finished = job.finished;
    protocol.sendProgress(text, finished, job.success,
                          run.catalogue ? &run.catalogue->releases : nullptr, run.components.get());
    Log(3) << "DEBUG: web_ui: bg_installation_job: finished = " << (finished ? "true" : "false")
           << "\n";
    if (finished) {
        resetInterrupt();
        job.final_status_asked = true;
        Log(3) << "DEBUG: web_ui: bg_installation_job->final_status_asked = true in "
                  "get_progress.\n";
    }
    Log(3) << "DEBUG: web_ui: end of 'get_progress' command processing.\n";
}

void WebUiSession::cmdGetLog(tinybind::element root) {
    requireJob();
    const long size = BackendProtocol::parseLogSize(root);
    protocol.sendLog(installationJob->console.get_log(size));
}

void WebUiSession::cmdCancel() {
    requireJob();
    requestInterrupt(0);
    int counter = 20;
    for (;;) {
        if (installationJob->finished) break;
        if (--counter == -1) break;
        sleepSeconds(1);
    }
    if (counter <= 0) protocol.sendError(Messages::getMessage("not_canceled_yet"), "user");
}

void WebUiSession::cmdClear() {
    if (installationJob) throw bad_page();
    dropAll();
    pages.reset();
    show_prod_ids.clear();
}

void WebUiSession::startSelfUpgrade() {
    selfUpgradeJob.reset();
    selfUpgradeJob = std::make_unique<SelfUpgradeJob>(run.source);
    protocol.sendPrepareSelfUpgrade();
}

void WebUiSession::answerFromSelfUpgrade(const std::string& command) {
    if (command == "set_locale") return;
    switch (selfUpgradeJob->state) {
        case SelfUpgradeJob::running:
            protocol.sendPrepareSelfUpgrade();
            return;
        case SelfUpgradeJob::failed:
            protocol.sendError(
                Messages::getMessage("err_self_upgrade_failed") + selfUpgradeJob->text,
                selfUpgradeJob->errorClass);
            return;
        default:
            restartWithNewInstaller();
    }
}

void WebUiSession::restartWithNewInstaller() {
    protocol.sendStartSelfUpgrade();
    transport.sendAnswer(protocol.answerDocument());
    sleepSeconds(2);
    webServer.reset();
    transport.closeSocket();
    // The package manager's configuration is put back and the settings'
    // answers saved before the process is replaced.
    dropSelection();
    checked_autoclean_pointer<BuildManager> catalogue(run.catalogue.release());
    char** arguments = SelfUpgrade::get_arguments_with_state("webUI", run.source, run.target,
                                                             Downloader::proxy, catalogue);
    // The newer installer gets the token and the session in its environment
    // alone (restart hands them over). A token that a browser has used
    // already lets nobody in there.
    if (webServerNotes().tokenSpent) retireWebSecret();
    SelfUpgrade::restart(arguments);
}

}  // namespace driver
