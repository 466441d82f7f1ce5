// The loop of the web mode: the order of each pass, the command table with
// its error frame, the idle time-out and the exit.
#include "web/web_ui.h"

#include <tinyxml.h>

#include <exception>
#include <optional>

#include "catalog/build_manager.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/tinybind.h"
#include "driver/program.h"
#include "driver/web_secret.h"
#include "installers/installer.h"
#include "packages/repository.h"
#include "packages/source.h"
#include "settings/param_manager.h"
#include "sources/source_manager.h"
#include "sources/system_specific_configurator.h"
#include "sys/file_fetcher.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "updates/micro_update_manager.h"
#include "web/protocol/log_masking.h"
#include "web/protocol/web_command.h"
#include "web/web_ui_session.h"

namespace driver {

namespace {

// A failure that is not an `error` (a library's exception) is still the
// failure of its step or command, never the end of the backend.
error asError(const std::exception& e) {
    return std::move(error(3, 1, 1, 3)
                     << "An unexpected internal error has occurred: " << e.what());
}

}  // namespace

WebUiSession::WebUiSession(const WebServerStarter& startWebServer, std::chrono::milliseconds wait)
    : options(Options::instance()), transport(1, wait) {
    if (startWebServer) webServer = startWebServer();
    run.source = options.source;
    proxy = {options.proxyHost, options.proxyPort, options.proxyUser, options.proxyPassword};
    run.target = options.target;
    startPage = options.webStartPage;
}

WebUiSession::~WebUiSession() {
    // The members go in the reverse order of their declaration: the web
    // server, the transport (the socket file), the answer, the self-upgrade
    // download, the installation (waited for), then the batch road's
    // objects from the micro-updates to the repository.
}

bool WebUiSession::jobRunning() const { return installationJob && !installationJob->finished; }

void WebUiSession::refuseWhileJob() const {
    if (installationJob) throw error(3, 1, 1, 3) << "background installation task in progress";
}

void WebUiSession::requireJob() const {
    if (!installationJob) throw bad_page();
}

void WebUiSession::recordFailure(const error& e, bool logLine) {
    if (logLine) {
        // A message may carry what a visitor sent: each stays on its line.
        Log line(0);
        line << "Error: ";
        for (auto part = e.parts.rbegin(); part != e.parts.rend(); ++part)
            line << escapedForLog(*part) << "\n";
        line << "\n";
    }
    errorRecord.pages = pages.pages;
    errorRecord.pending_error = e.get_messages();
    protocol.sendError(e.get_messages(), e.get_class_name());
}

void WebUiSession::dropSelection() {
    // The configurator puts the package manager's configuration back, the
    // settings save their answers.
    run.dropSelection();
    run.guards.clear();
}

void WebUiSession::dropCatalogue() {
    dropSelection();
    run.catalogue.reset();
    run.fetcher.reset();
    knownInstallationTypes.clear();
    catalogueOpened = false;
}

void WebUiSession::dropAll() {
    dropCatalogue();
    run.systemReader.reset();
    run.repository.reset();
}

bool WebUiSession::workOfThePass() {
    // Each step's failure is recorded (or answered) and the pass goes on.
    auto step = [this](auto&& work, bool logLine) {
        try {
            work();
        } catch (const error& e) {
            recordFailure(e, logLine);
        } catch (const std::exception& e) {
            recordFailure(asError(e), logLine);
        }
    };
    // An installation that has ended, however it ended, no longer needs the
    // package manager pointed at the product repositories; what could not be
    // put back is the pending error the pages show.
    if (installationJob && installationJob->finished && run.configurator) {
        step([this] { run.configurator->cleanup(); }, true);
        run.configurator.reset();
    }
    for (;;) {
        if (exitRequested) {  // W1
            if (jobRunning())
                protocol.sendError("Unable to exit now. Background job is active", "user");
            transport.sendAnswer(protocol.answerDocument());
            sleepSeconds(1);
            return false;
        }
        if (!run.repository) createRepository();  // W2: its failure ends the mode
        if (!catalogueOpened) openCatalogue();    // W3 records its own failures
        const bool pending = !errorRecord.pending_error.empty();
        if (run.catalogue && !requestedProducts.empty() && !pending) {  // W4
            bool again = false;
            try {
                again = selectRequestedReleases();
            } catch (const error& e) {
                requestedProducts.clear();
                protocol.sendError(e.get_messages(), e.get_class_name());
            } catch (const std::exception& e) {
                requestedProducts.clear();
                const error failure = asError(e);
                protocol.sendError(failure.get_messages(), failure.get_class_name());
            }
            if (again) continue;
        }
        break;
    }
    auto notPending = [this] { return errorRecord.pending_error.empty(); };
    if (run.catalogue && !run.components && notPending() &&
        !run.catalogue->getSelectedReleaseIds().empty())
        loadBuilds();  // W5 records its own failures
    if (run.components && !requestedProducts.empty() && notPending())
        step([this] { applyInstallationTypes(); }, false);                                   // W6
    if (releasesListPending && notPending()) step([this] { answerReleasesList(); }, false);  // W7
    if (componentsListPending) step([this] { answerComponentsList(); }, false);              // W8
    if (run.components && !componentSelection.empty() &&
        (notPending() || errorRecord.contains("components")))
        step([this] { applyComponentSelection(); }, true);  // W9
    if (run.components && selectionApplied && notPending())
        step([this] { goToSettings(); }, true);  // W10
    if (run.components && !userParams.empty() && notPending())
        step([this] { applySettings(); }, true);  // W11
    if (!installationJob && installationPending && notPending())
        step([this] { startInstallation(); }, true);  // W12
    return true;
}

void WebUiSession::handleRequest(const std::string& payload) {
    TiXmlDocument request;
    tinybind::parse(request, payload, TIXML_ENCODING_UTF8);
    // A text that is not well-formed XML is no request, even when a root
    // element was read before the fault.
    TiXmlElement* root = request.Error() ? nullptr : request.RootElement();
    try {
        if (!root) throw error(3, 1, 1, 3) << "no XML root node in request package";
        if (root->ValueStr() != "request")
            throw error(3, 1, 1, 3) << "XML root node in request must have named 'request'.";
        const tinybind::element command = tinybind::getChild(tinybind::element(root), "command");
        dispatch(tinybind::getAttribute(command, "value"), tinybind::element(root));
    } catch (const bad_page&) {
        protocol.sendBadPage(pages.current());
    } catch (const tinybind::err& e) {
        protocol.sendError(e.message, "user");
    } catch (const error& e) {
        protocol.sendError(e.get_messages(), e.get_class_name());
    } catch (const std::exception& e) {
        const error failure = asError(e);
        protocol.sendError(failure.get_messages(), failure.get_class_name());
    }
}

void WebUiSession::dispatch(const std::string& name, tinybind::element root) {
    const std::optional<WebCommand> command = commandNamed(name);
    if (command == WebCommand::GetReleasesList) {
        // Kept before anything else: a restarted web server, or the
        // installer that replaces this one, adopts the browser's session
        // from it. It stays in memory: no command run from here sees it.
        keepSessionId(tinybind::getAttribute(tinybind::getChild(root, "command"), "session_id"));
    }
    if (selfUpgradeJob) return answerFromSelfUpgrade(name);
    if (!command) throw error(3, 1, 1, 3) << "Unknown command '" << name << "'";

    switch (*command) {
        case WebCommand::GetCurrentPage:
            return protocol.sendPage(pages.current());
        case WebCommand::SetLocale:
            return cmdSetLocale(root);
        case WebCommand::GetReleasesList:
            return cmdGetReleasesList(root);
        case WebCommand::GetPreferences:
            return cmdGetPreferences();
        case WebCommand::SetPreferences:
            return cmdSetPreferences(root);
        case WebCommand::ProductSelection:
            return cmdProductSelection(root);
        case WebCommand::GetComponentsList:
            return cmdGetComponentsList();
        case WebCommand::GetComponentsForUpdate:
            return cmdGetComponentsForUpdate();
        case WebCommand::ComponentSelection:
            return cmdComponentSelection(root);
        case WebCommand::GetComponentsSettings:
            return cmdGetComponentsSettings();
        case WebCommand::SetComponentParams:
            return cmdSetComponentParams(root);
        case WebCommand::GetProgress:
            return cmdGetProgress(false);
        case WebCommand::GetProgressDelta:
            return cmdGetProgress(true);
        case WebCommand::GetLog:
            return cmdGetLog(root);
        case WebCommand::GetProductIcon:
            return cmdGetProductIcon(root);
        case WebCommand::Cancel:
            return cmdCancel();
        case WebCommand::Clear:
            return cmdClear();
        case WebCommand::Exit:
            exitRequested = true;
            return;
        case WebCommand::AnotherCommand:
            throw error(3, 1, 1, 3) << "not implemented yet";
    }
}

void WebUiSession::serve() {
    // The first pass has no request to answer; its document only takes what
    // a failing step writes, and is dropped unsent. The failure itself stays
    // recorded as the pending error.
    protocol.prepareAnswer();
    bool answerWaiting = false;
    for (;;) {
        if (!workOfThePass()) return;
        if (answerWaiting) transport.sendAnswer(protocol.answerDocument());
        answerWaiting = true;
        protocol.prepareAnswer();
        try {
            transport.waitCommand();
        } catch (const WebUiTransport::timeout&) {
            // A long installation never ends the mode: another pass, whose
            // answer goes to nobody.
            if (jobRunning()) continue;
            throw;
        }
        const std::string payload = transport.getCommand();
        Log(3) << "DEBUG: web_ui: command arrives:\n" << printedForLog(payload) << "\n  =======\n";
        handleRequest(payload);
    }
}

void web_ui(const WebServerStarter& startWebServer, std::chrono::milliseconds wait) {
    WebUiSession session(startWebServer, wait);
    session.serve();
}

void runWebInterface(const WebServerStarter& startWebServer) {
    try {
        web_ui(startWebServer);
    } catch (const WebUiTransport::timeout&) {
        exitByWebTimeout();
    }
}

}  // namespace driver
