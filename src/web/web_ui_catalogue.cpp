// The first half of the web wizard: the repository and the catalogue of the
// session, the choice of releases with its compatibility check, the releases
// list, the preferences, the language and the product icons.
#include <tinyxml.h>

#include "catalog/build_manager.h"
#include "catalog/releases_compatibility_checker.h"
#include "catalog/self_upgrade_check.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "driver/program.h"
#include "installers/bsd_ports_configurator.h"
#include "packages/repository.h"
#include "packages/source.h"
#include "sys/download_url.h"
#include "sys/file_fetcher.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "web/web_ui_session.h"

namespace driver {

namespace {

// Builds the id list for the debug log, each id after a space and in single quotes: {"a1","b2"}
// gives " 'a1' 'b2'", and an empty list gives an empty string.
std::string quotedIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += " '" + id + "'";
    return text;
}

}  // namespace

// Any error that opening the repository raises passes straight out of web_ui to its caller.
void WebUiSession::createRepository() {
    Log(3) << "DEBUG: web_ui: initialization: create repository.\n";
    run.openRepository();
}

// Starts the wizard over. It clears the recorded error, the page history, the products to show and
// the progress, drops the selection and the old catalogue, then reads the catalogue again and
// selects every current release. A self-upgrade demand starts the self-upgrade job instead. Any
// other error leaves no catalogue and is recorded for the next command.
void WebUiSession::openCatalogue() {
    errorRecord.reset();
    errorRecord.pending_error.clear();
    pages.reset();
    show_prod_ids.clear();
    progress.stage(0, 0);
    // A start page is applied once and then cleared, so a later reopen starts from the reset
    // history.
    if (!startPage.empty()) {
        pages.set_current(startPage.c_str());
        startPage.clear();
    }
    dropSelection();
    run.catalogue.reset();
    knownInstallationTypes.clear();
    // This is set before reading, so it stays true even when reading fails.
    catalogueOpened = true;
    try {
        Log(3) << "DEBUG: web_ui: create FileFetcher, source=" << escapedForLog(run.source.url)
               << "\n";
        run.readCatalogue(true);
        Log(3) << "DEBUG: web_ui: select current releases\n";
        // The releases whose isCurrent holds are preselected, so the first releases list shows
        // them chosen.
        for (const std::shared_ptr<Release>& release : run.catalogue->releases)
            if (release->isCurrent())
                run.catalogue->selectRelease(release->product->id, release->id);
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        startSelfUpgrade();
    } catch (const error& e) {
        // With no catalogue, cmdGetReleasesList raises the recorded error instead of marking the
        // list pending.
        run.catalogue.reset();
        releasesListPending = false;
        recordFailure(e, false);
    }
}

// Returns true only when it has already answered the pages with best-with advice or an
// incompatibility warning. False means the selection is unchanged, or it changed and passed the
// check. Example: with 'a1' selected, a request for 'a1' returns false and keeps the loaded
// objects. A request for 'a1' and 'b2' drops them and runs the checker.
bool WebUiSession::selectRequestedReleases() {
    BuildManager& catalogue = *run.catalogue;
    Log(3) << "DEBUG: web_ui: select requested releases\n";
    const std::vector<std::string> before = catalogue.getSelectedReleaseIds();
    catalogue.unselectAll();
    for (const BackendProtocol::ProductSelection& product : requestedProducts)
        catalogue.selectRelease(product.id, product.release_id);
    const std::vector<std::string> after = catalogue.getSelectedReleaseIds();
    if (before == after) {
        Log(3) << "DEBUG: web_ui:  builds selection not changed\n";
        return false;
    }
    Log(3) << "DEBUG: web_ui: builds selection changed: new selection is " << quotedIds(after)
           << ", re-create objects\n";
    // Objects are dropped only on a real change, so a repeated request keeps the loaded builds and
    // the component choices.
    dropSelection();
    ReleasesCompatibilityChecker checker(&catalogue, run.repository.get());
    catalogue.accept(checker);
    // With advice, the requested selection stays as it is. The request is cleared so it is not
    // applied a second time.
    if (!checker.getBestWithInfo().empty()) {
        std::vector<BackendProtocol::BestwithProduct> list;
        for (const BestWithProduct& product : checker.getBestWithInfo()) {
            BackendProtocol::BestwithProduct entry{
                product.id, product.description, product.version, {}};
            for (const BestWithAdvice& advice : product.advices)
                entry.items.push_back(
                    {advice.id, advice.description, advice.version, advice.instead_of});
            list.push_back(entry);
        }
        protocol.sendReleasesList(catalogue, *run.fetcher, &knownInstallationTypes);
        protocol.sendBestwithInfo(list);
        requestedProducts.clear();
        return true;
    }
    // Products that must not share a server: nothing stays selected.
    if (checker.isError()) {
        requestedProducts.clear();
        // Unlike the advice case, the selection is emptied before the list is sent, so the list
        // shows nothing chosen.
        catalogue.unselectAll();
        protocol.sendReleasesList(catalogue, *run.fetcher, &knownInstallationTypes);
        protocol.sendWarning(checker.getErrorText());
        return true;
    }
    return false;
}

// A self-upgrade demand raised while the list is built starts the self-upgrade job. In both cases
// the pending flag is cleared, so the list is answered once.
void WebUiSession::answerReleasesList() {
    Log(3) << "DEBUG: web_ui: cmd_get_releases, send release list.\n";
    if (!run.fetcher || !run.catalogue)
        throw error(3, 1, 1, 3) << internalErrorText("main", 1291) << ".";
    try {
        protocol.sendReleasesList(*run.catalogue, *run.fetcher, &knownInstallationTypes);
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        startSelfUpgrade();
    }
    releasesListPending = false;
}

// Without a job, this only marks the list pending. With a job, a running job is refused. A
// finished job is refused once more unless get_progress has already set final_status_asked; that
// refusal sets it. After that, the whole session's objects are dropped.
void WebUiSession::cmdGetReleasesList(tinybind::element) {
    Log(3) << "DEBUG: web_ui: get_releases_list command arrives.\n";
    // Surfaces the failure that openCatalogue recorded.
    if (!run.fetcher || !run.catalogue) errorRecord.throw_pending_error();
    if (!installationJob) {
        releasesListPending = true;
        return;
    }
    // The end of an installation: the pages ask for the list to start over.
    if (!installationJob->finished) throw bad_page();
    if (!installationJob->final_status_asked) {
        installationJob->final_status_asked = true;
        throw bad_page();
    }
    Log(3) << "DEBUG: web_ui: clean-up bg_installation_job and all objects.\n";
    pages.reset();
    show_prod_ids.clear();
    installationJob.reset();
    dropAll();
    releasesListPending = true;
}

void WebUiSession::cmdSetLocale(tinybind::element root) {
    refuseWhileJob();
    const std::string name = BackendProtocol::parseSetLocale(root);
    Log(3) << "DEBUG: web_ui: set locale command. Try to set new locale: " << escapedForLog(name)
           << "\n";
    Messages::setLocale(name);
}

void WebUiSession::cmdGetPreferences() {
    protocol.sendPreferences(run.source.url, run.target, proxy, nullptr);
}

// The values start as the current ones before parsePreferences reads the page. When it returns
// false, nothing is applied. An empty source or target keeps the current one, and only a different
// non-empty one drops the catalogue. The proxy is applied every time.
void WebUiSession::cmdSetPreferences(tinybind::element root) {
    refuseWhileJob();
    const tinybind::element element = tinybind::getChild(root, "preferences");
    BackendProtocol::Preferences values;
    values.src = run.source.url;
    values.target = run.target;
    values.proxy = proxy;
    // The ports fields are prefilled only when the configurator is a BSD ports one.
    if (const auto* ports = dynamic_cast<const BSDPortsConfigurator*>(run.configurator.get())) {
        values.ports_tarball = ports->ports_tarball;
        values.master_site_override = ports->distfiles;
        values.cvsup_from = ports->cvsup_host;
    }
    if (!protocol.parsePreferences(values, element)) return;

    bool changed = false;
    if (!values.src.empty() && values.src != run.source.url) {
        run.source = SourceUrl(values.src);
        changed = true;
    }
    if (!values.target.empty() && values.target != run.target) {
        run.target = values.target;
        changed = true;
    }
    if (changed) dropCatalogue();
    setupProxyEnvironment(values.proxy);

    PortsOverride& ports = run.portsSettings;
    // "custom" gives source 1 with the tarball, "system" gives 2. Any other value, the empty one
    // included, gives 0 with no tarball.
    if (values.ports_use == "custom")
        ports.setPortsSource(1, values.ports_tarball);
    else
        ports.setPortsSource(values.ports_use == "system" ? 2 : 0, "");
    if (values.ports_use != "custom") ports.ports_tarball.clear();
    ports.setDistfiles(values.master_site_override);
    ports.setCvsupHost(values.cvsup_from);
    ports.setPortsDir(values.ports_dir);
    pages.reset();
}

void WebUiSession::cmdProductSelection(tinybind::element root) {
    refuseWhileJob();
    // A recorded failure is raised first, so no selection is stored over a failed catalogue.
    errorRecord.throw_pending_error();
    // The request is only stored here; selectRequestedReleases applies it.
    requestedProducts = BackendProtocol::parseProductSelection(root);
    pages.reset();
}

// The product is taken from the first release with the requested id. enabled picks the active
// icon, otherwise the disabled one. An unknown product, or a product without that icon, gives an
// empty address and a level-1 error.
void WebUiSession::cmdGetProductIcon(tinybind::element root) {
    if (!run.catalogue) throw error(3, 1, 1, 3) << internalErrorText("main", 1411) << ".";
    const BackendProtocol::ProductIconRequest request =
        BackendProtocol::parseProductIconRequest(root);
    std::shared_ptr<Product> product;
    for (const std::shared_ptr<Release>& release : run.catalogue->releases)
        if (release->product->id == request.prod_id) {
            product = release->product;
            break;
        }
    const std::string address = !product          ? std::string()
                                : request.enabled ? product->active_icon
                                                  : product->disabled_icon;
    if (address.empty()) throw error(1, 1, 1, 1) << "A URL for a product icon is not defined.";
    protocol.sendProductIcon(downloadUrl(address));
}

}  // namespace driver
