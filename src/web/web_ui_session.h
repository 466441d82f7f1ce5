// The state of one web wizard session and the loop that serves it. The loop
// runs on the main thread and alone touches these objects; the background
// installation and the self-upgrade download write only their own records.
//
// Each pass of the loop first does the work that the last command left
// (steps W1 to W12, in a fixed order: exit, repository, catalogue, chosen
// releases, builds, installation types, releases list, component list,
// component selection, settings page, settings, installation), then sends
// the answer, prepares the next one and waits for the next request.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/progress.h"
#include "driver/installation_run.h"
#include "driver/run_mode_helpers.h"
#include "sys/downloader.h"
#include "sys/opsys.h"
#include "web/backend_protocol.h"
#include "web/installation_thread.h"
#include "web/protocol/web_ui_transport.h"
#include "web/self_upgrade_job.h"
#include "web/web_ui.h"

class error;
class Options;

namespace driver {

class WebUiSession {
public:
    // Raised where a command does not fit the wizard's page.
    class bad_page {};

    // Creates the socket, then has the web server started.
    WebUiSession(const WebServerStarter& startWebServer, std::chrono::milliseconds wait);
    // Destroys the session's objects in their clean-up order: the web server
    // first, the running installation (waited for) before what it uses.
    ~WebUiSession();
    WebUiSession(const WebUiSession&) = delete;
    WebUiSession& operator=(const WebUiSession&) = delete;

    // Serves until "exit"; raises WebUiTransport::timeout after an idle wait
    // without a running installation.
    void serve();

    // The answer to one request text (parsed, checked, dispatched inside the
    // error frame). Public for the tests of the dispatch.
    void handleRequest(const std::string& payload);
    // The work of one pass; false when the mode is to end (after "exit").
    bool workOfThePass();

    const Options& options;
    Opsys opsys;
    Progress progress;
    // The repository, fetcher, catalogue, component tree, sources, settings,
    // configurator, loaded builds, installer and micro-updates, with the
    // source, target directory and ports override.
    // The web pages answer no question in the middle of a back end's work.
    UnattendedQuestions questions;
    InstallationRun run{questions};
    std::unique_ptr<InstallationThread> installationJob;
    std::unique_ptr<SelfUpgradeJob> selfUpgradeJob;
    BackendProtocol protocol;
    WebUiTransport transport;
    std::shared_ptr<void> webServer;
    Downloader::Proxy proxy;
    std::string startPage;
    web_ui_pages pages;
    web_ui_pages errorRecord;
    std::vector<BackendProtocol::ProductSelection> requestedProducts;
    std::vector<BackendProtocol::ComponentSelection> componentSelection;
    std::vector<BackendProtocol::ComponentSelection> confirmedSelection;
    std::vector<std::string> show_prod_ids;
    // What the releases list read of the catalogue's build descriptions; it
    // goes with the catalogue.
    BackendProtocol::KnownInstallationTypes knownInstallationTypes;
    BackendProtocol::ComponentParams userParams;
    // The catalogue of the source was read, or its reading failed, since the
    // catalogue was last dropped: it is not read again until then.
    bool catalogueOpened = false;
    bool exitRequested = false;
    bool releasesListPending = false;
    bool componentsListPending = false;
    bool selectionApplied = false;
    bool installationPending = false;

private:
    void dispatch(const std::string& name, tinybind::element root);
    // The answer while a self-upgrade job exists.
    void answerFromSelfUpgrade(const std::string& command);
    [[noreturn]] void restartWithNewInstaller();

    // Records a failure of the work of the pass as the pending error and
    // answers it; with `logLine`, "Error: " and its messages go to the log.
    void recordFailure(const error& e, bool logLine);
    // A product needs a newer installer: its download starts.
    void startSelfUpgrade();
    bool jobRunning() const;
    void refuseWhileJob() const;
    void requireJob() const;

    // The steps of the pass.
    void createRepository();         // W2
    void openCatalogue();            // W3
    bool selectRequestedReleases();  // W4; true: the pass starts again
    void loadBuilds();               // W5
    void configurePackageManager();  // part of W5
    void applyInstallationTypes();   // W6
    void answerReleasesList();       // W7
    void answerComponentsList();     // W8
    void applyComponentSelection();  // W9
    void goToSettings();             // W10
    void applySettings();            // W11
    void startInstallation();        // W12

    // The commands.
    void cmdGetReleasesList(tinybind::element root);
    void cmdSetLocale(tinybind::element root);
    void cmdGetPreferences();
    void cmdSetPreferences(tinybind::element root);
    void cmdProductSelection(tinybind::element root);
    void cmdGetComponentsList();
    void cmdGetComponentsForUpdate();
    void cmdComponentSelection(tinybind::element root);
    void cmdGetComponentsSettings();
    void cmdSetComponentParams(tinybind::element root);
    void cmdGetProgress(bool delta);
    void cmdGetLog(tinybind::element root);
    void cmdGetProductIcon(tinybind::element root);
    void cmdCancel();
    void cmdClear();

    // Drops the component tree and everything made with it.
    void dropSelection();
    // Drops the catalogue and its fetcher too.
    void dropCatalogue();
    // Drops every object of the session, the repository included.
    void dropAll();
};

}  // namespace driver
