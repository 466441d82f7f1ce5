/*
 * Runs the console wizard as a page machine. run asks runPage to run the current page, then moves
 * the page number by one according to the page's result, unless the page jumped elsewhere or ended
 * the wizard. Next to the page number, level records how far the run's work has got. A page redoes
 * its work (reading the catalogue, loading builds, configuring, resolving) only when level is at
 * or below its own mark. When the user changes what a page asked, the page lowers level so that
 * every later page rebuilds. The InstallationRun holds the objects all pages share, and finish
 * must follow run to put back what the configurator changed.
 */
#include "wizard/text_ui.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "catalog/build_manager.h"
#include "catalog/product.h"
#include "catalog/product_inf3_file_guard.h"
#include "catalog/release.h"
#include "components/component_manager.h"
#include "components/inst_types_data.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "dialogs/simple_dialogs.h"
#include "driver/installation_run.h"
#include "driver/installation_type_preset.h"
#include "driver/program.h"
#include "driver/report_summary.h"
#include "driver/run_mode_helpers.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/installer.h"
#include "packages/repository.h"
#include "settings/param_manager.h"
#include "sources/lazy_addon_processor.h"
#include "sources/system_specific_configurator.h"
#include "sys/downloader.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "updates/micro_update_manager.h"
#include "updates/self_upgrade.h"
#include "wizard/components_page.h"
#include "wizard/console_questions.h"
#include "wizard/disk_space_page.h"
#include "wizard/first_pages.h"
#include "wizard/freebsd_ports_page.h"
#include "wizard/inst_types_page.h"
#include "wizard/options_page.h"
#include "wizard/packages_page.h"
#include "wizard/releases_page.h"
#include "wizard/text_dlg_maker.h"

namespace driver {

namespace {

// Shorthand for a message text looked up by its key.
const std::string& msg(const char* key) { return Messages::getMessage(key); }

// Compares all four fields, so the proxy page can tell a changed proxy from one the user merely
// passed through.
bool sameProxy(const Downloader::Proxy& a, const Downloader::Proxy& b) {
    return a.host == b.host && a.port == b.port && a.user == b.user && a.password == b.password;
}

// One run of the wizard. The members are destroyed in the reverse order of
// their declaration: the remembered values, the pages (which refer to the
// run's objects), then the installation run with its own order.
class ConsoleWizard {
public:
    void run();
    // The end of the run: the configurator puts back what it changed, and a
    // failure to do so fails the run (raised, the summary marked failed).
    void finish();

private:
    // How a page hands over: by its last result through the page machine,
    // to a page it chose itself, or by ending the wizard.
    enum class Outcome { ByResult, Jumped, End };

    void start();
    Outcome runPage();
    Outcome welcomePage();
    Outcome sourcePage();
    Outcome proxyPage();
    Outcome releasesPage();
    Outcome loadingPage();
    Outcome installationTypesPage();
    Outcome componentsPage();
    Outcome resolve();
    Outcome diskSpacePage();
    Outcome settingsPage();
    Outcome packagesPage();
    Outcome installationPage();
    [[noreturn]] void restartWithNewerInstaller();
    void readCatalogue();
    void makeConfigurator();
    void configure();
    void applyInstallationTypes();

    // The back ends' questions go to the terminal.
    ConsoleQuestions questions;
    // The objects every page shares: source, target, catalogue, repository, configurator,
    // installer and settings. It is built from questions, which is declared before it and so is
    // constructed first and destroyed last.
    InstallationRun installation{questions};
    // Whether the current configurator has already configured. makeConfigurator clears it and
    // configure sets it.
    bool configured = false;

    // Made in start; every page and every question in passing comes from this factory.
    std::unique_ptr<DlgMaker> maker;
    // Each page is made when first needed and made again when level shows its input changed. A
    // page that is kept keeps what the user entered on it.
    DialogPtr<DlgHello> hello;
    DialogPtr<DlgSource> source;
    DialogPtr<DlgProxy> proxy;
    DialogPtr<DlgReleases> releases;
    DialogPtr<DlgInstTypes> instTypes;
    DialogPtr<DlgFreeBSDPorts> ports;
    DialogPtr<DlgComponents> componentsDlg;
    DialogPtr<DlgOptions> settingsDlg;
    DialogPtr<DlgPackages> packages;
    DialogPtr<DlgDiskSpace> diskSpace;

    // The products whose components the components page lists. It is filled from the selected
    // releases and the chosen installation types.
    std::set<std::string> componentsPageProducts;
    // The answers seen before a page's last show. After the show they are compared with the new
    // answers to decide whether the later work must be redone.
    Downloader::Proxy lastProxy;
    std::vector<std::string> lastReleaseIds;
    std::array<std::string, 4> lastPorts;
    std::vector<std::pair<std::string, std::string>> lastTypes;
    std::vector<std::string> lastSelection;

    // The current page number, mapped to a page in runPage; run starts it at what start chose.
    int page = 1;
    // The work done so far. It is 1 after the host-name check, 2 after the source, 3 after the
    // proxy, 4 after the releases, 5 after configuring, 6 after the types, 7 after resolving, 8
    // after the disk check and 11 at installation.
    int level = 0;
    // The last page result. A page that shows nothing leaves it unchanged, so skipping a page
    // continues in the direction the user was already going.
    int result = 0;
};

// Picks the starting point. With no interaction mode given it starts at the welcome page. With a
// mode but no release selections it starts at the releases page at level 3, so the catalogue is
// read. Otherwise it starts at the loading page at level 4, after restoring the chosen releases.
void ConsoleWizard::start() {
    const Options& options = Options::instance();
    maker = createTextDlgMaker();
    Progress progress;
    progress.stage(1, 10);
    progress.step("check_system_packages", msg("check_system_packages"));
    installation.source = options.source;
    installation.target = options.target;
    if (!options.interactionModeGiven) {
        page = 1;
        level = 0;
        result = 0;
    } else if (options.releaseSelections.empty()) {
        // Starting at page 4 with level 3 skips welcome, source and proxy but still lets
        // releasesPage read the catalogue.
        page = 4;
        level = 3;
        result = Dialog::NEXT;
    } else {
        // The restart after a self-upgrade: the releases chosen before it.
        readCatalogue();
        // The restart skips page 4, so the releases page is made here; going back later finds it
        // ready, because level 4 stops releasesPage from remaking it.
        releases = maker->makeReleases(installation.catalogue.get(), installation.repository.get());
        installation.chooseReleasesFromOptions();
        page = 5;
        level = 4;
        result = Dialog::NEXT;
    }
}

// Loops until a page ends the wizard or the user quits. A result other than NEXT, BACK or QUIT
// leaves the page number as it is, so the same page is shown again.
void ConsoleWizard::run() {
    start();
    for (;;) {
        try {
            const Outcome outcome = runPage();
            if (outcome == Outcome::End) return;
            if (outcome == Outcome::Jumped) continue;
            if (result == Dialog::NEXT)
                ++page;
            else if (result == Dialog::BACK)
                --page;
            else if (result == Dialog::QUIT)
                return;
        } catch (const error& e) {
            // The guards live as long as the wizard, so no failure caught here
            // unwinds them: they look for a new build before the flag is read.
            for (const auto& guard : installation.guards) guard->checkAfterFailure();
            // Without a new build the failure is final: the progress is marked failed and the
            // error is raised again.
            if (!ProductInf3FileGuard::newBuildAvailable) {
                Progress().fail(e.get_report());
                throw;
            }
            std::cout << e.get_report() << "\n";
            // A cancel is reported here and the wizard may go on: a later
            // Ctrl+C must be able to cancel again.
            clearRaisedInterrupt();
            // Any answer but yes raises the caught error again.
            if (maker->makeYesNo(msg("install_again"))->show() != Dialog::YES) throw;
            Log(2) << "The product configuration was changed. This could happen because there "
                      "is a new version available.\n";
            // A quit left as the last result ends the wizard instead of starting over.
            if (result == Dialog::QUIT) return;
            // Installing the new build means reading the catalogue and the
            // builds again: every page from the releases on redoes its work.
            level = std::min(level, 3);
            page = 2;
        }
    }
}

// A page number outside 1 to 11 is an internal error.
ConsoleWizard::Outcome ConsoleWizard::runPage() {
    switch (page) {
        case 1:
            return welcomePage();
        case 2:
            return sourcePage();
        case 3:
            return proxyPage();
        case 4:
            return releasesPage();
        case 5:
            return loadingPage();
        case 6:
            return installationTypesPage();
        case 7:
            return componentsPage();
        case 8:
            return diskSpacePage();
        case 9:
            return settingsPage();
        case 10:
            return packagesPage();
        case 11:
            return installationPage();
        default:
            throw error(3, 1, 1, 3) << internalErrorText("text_ui", 410) << ".";
    }
}

// The host name is checked only on the first forward pass, while level is still 0. Declining the
// strong question ends the wizard; accepting sets an environment variable and goes on.
ConsoleWizard::Outcome ConsoleWizard::welcomePage() {
    if (!hello) hello = maker->makeHello();
    result = hello->show();
    if (result != Dialog::NEXT || level > 0) return Outcome::ByResult;
    try {
        checkHostname();
    } catch (const error& e) {
        Log(1) << "Hostname check failed: " << e.get_messages();
        if (maker->makeStrongYesNo(msg("hostname_check_failed"))->show() != Dialog::YES)
            return Outcome::End;
        setEnv("TAVIK_DISABLE_HOSTNAME_CHECKING", "1");
    }
    level = 1;
    return Outcome::ByResult;
}

ConsoleWizard::Outcome ConsoleWizard::sourcePage() {
    if (!source) source = maker->makeSource(installation.source.url, installation.target);
    result = source->show();
    if (result != Dialog::NEXT) return Outcome::ByResult;
    // A source and target left unchanged pass straight through once level is past 1. A change
    // makes the rest of the pages redo their work, because level ends at 2 here.
    const bool same =
        source->source.url == installation.source.url && source->targetDir == installation.target;
    if (same && level > 1) return Outcome::ByResult;
    if (!same) level = 1;
    installation.source = source->source;
    installation.target = source->targetDir;
    Log(2) << "Sources page: source=" << installation.source.url
           << ", target_dir=" << installation.target << "\n";
    level = 2;
    return Outcome::ByResult;
}

ConsoleWizard::Outcome ConsoleWizard::proxyPage() {
    // A local source needs no proxy. The page hands over by the last result, so it is skipped
    // whether the user is moving forward or back.
    if (installation.source.isLocal()) return Outcome::ByResult;
    if (!proxy) {
        const Options& options = Options::instance();
        proxy = maker->makeProxy(
            {options.proxyHost, options.proxyPort, options.proxyUser, options.proxyPassword});
    }
    // Taken before the show, because the page edits its proxy in place and the two values are
    // compared afterwards.
    lastProxy = proxy->proxy;
    result = proxy->show();
    if (result != Dialog::NEXT) return Outcome::ByResult;
    const bool same = sameProxy(proxy->proxy, lastProxy);
    if (same && level > 2) return Outcome::ByResult;
    if (!same) level = 2;
    // The log reads Downloader::proxy, the value after setup, rather than the page's copy.
    setupProxyEnvironment(proxy->proxy);
    Log(2) << "Proxy page: proxy host is '" << Downloader::proxy.host << "', "
           << "proxy port is " << Downloader::proxy.port << "\n";
    level = 3;
    return Outcome::ByResult;
}

// Fetches a newer installer for the source and replaces the process with it. It hands over source,
// target, proxy and the catalogue with its selections. It does not return.
void ConsoleWizard::restartWithNewerInstaller() {
    SelfUpgrade::get_new_version(installation.source);
    // The releases chosen so far go to the newer installer; the process is
    // replaced, so the catalogue is not needed back.
    checked_autoclean_pointer<BuildManager> catalogue(installation.catalogue.release());
    SelfUpgrade::restart(SelfUpgrade::get_arguments_with_state(
        "textUI", installation.source, installation.target, Downloader::proxy, catalogue));
}

// The repository (read once), then the catalogue of the chosen source with
// the releases that apply here; when reading fails the run keeps what it had.
void ConsoleWizard::readCatalogue() {
    installation.openRepository();
    installation.readCatalogue(true);
}

// At level 3 or below the catalogue is read again and a new releases page is made over it. The
// selection lives in the catalogue's release flags, so it is compared by selected ids taken before
// and after the show.
ConsoleWizard::Outcome ConsoleWizard::releasesPage() {
    if (level <= 3) {
        try {
            readCatalogue();
        } catch (const SelfUpgrade::NeedSelfUpgrade&) {
            restartWithNewerInstaller();
        } catch (const error& e) {
            // A cancel too is reported and the wizard goes back to the source
            // page, where a later Ctrl+C must cancel again.
            clearRaisedInterrupt();
            maker->makeMessage(e.get_report())->show();
            page = 2;
            return Outcome::Jumped;
        }
        releases = maker->makeReleases(installation.catalogue.get(), installation.repository.get());
    }
    // Read before the show because the page sets the catalogue's flags directly.
    lastReleaseIds = installation.catalogue->getSelectedReleaseIds();
    result = releases->show();
    if (result != Dialog::NEXT) return Outcome::ByResult;
    const std::vector<std::string> ids = installation.catalogue->getSelectedReleaseIds();
    // For example, ids {a} before and {a} after at level 5 pass straight through. Going from {a}
    // to {a, b} sets level 3 and then 4, so the loading page and every page after it redo their
    // work.
    if (ids == lastReleaseIds && level > 3) return Outcome::ByResult;
    if (ids != lastReleaseIds) level = 3;
    lastReleaseIds = ids;
    {
        Log log(2);
        log << "Product page: selected releases:";
        for (const auto& id : ids) log << " '" << id << "'";
        log << "\n";
    }
    level = 4;
    return Outcome::ByResult;
}

// A fresh configurator has not configured yet, so configure will not replace it.
void ConsoleWizard::makeConfigurator() {
    configured = false;
    installation.makeConfigurator();
}

void ConsoleWizard::configure() {
    // A configurator configures its package manager once: changed ports
    // settings on a later visit get a configurator of their own.
    if (configured) {
        // The ports settings copied onto the old configurator by the ports page are carried over
        // to the new one. They are empty when the old configurator is not a ports configurator.
        auto* before = dynamic_cast<BSDPortsConfigurator*>(installation.configurator.get());
        const std::array<std::string, 3> kept = {before ? before->ports_tarball : "",
                                                 before ? before->distfiles : "",
                                                 before ? before->cvsup_host : ""};
        makeConfigurator();
        if (auto* bsd = dynamic_cast<BSDPortsConfigurator*>(installation.configurator.get())) {
            bsd->ports_tarball = kept[0];
            bsd->distfiles = kept[1];
            bsd->cvsup_host = kept[2];
        }
    }
    installation.configure();
    configured = true;
}

// At level 4 or below this loads the builds, adds the sources and makes a configurator, plus a
// ports page only for a ports configurator. Without a ports page it configures once and reaches
// level 5. With one, the four texts are compared before and after the show, and any change sets
// level 4 and configures again.
ConsoleWizard::Outcome ConsoleWizard::loadingPage() {
    if (level <= 4) {
        try {
            installation.loadBuilds();
        } catch (const SelfUpgrade::NeedSelfUpgrade&) {
            restartWithNewerInstaller();
        }
        installation.addSources(true);
        makeConfigurator();
        // A ports page from an earlier pass belongs to the old configurator and must not be shown
        // again.
        ports.reset();
        if (auto* bsd = dynamic_cast<BSDPortsConfigurator*>(installation.configurator.get()))
            ports = maker->makeFreeBSDPorts(bsd->ports_tarball, bsd->portsdir, bsd->distfiles,
                                            bsd->cvsup_host);
    }
    if (!ports) {
        if (level <= 4) {
            configure();
            level = 5;
        }
        return Outcome::ByResult;
    }
    // Read before the show because the page edits these texts in place.
    lastPorts = {ports->portsTarball, ports->portsDir, ports->distfiles, ports->cvsupHost};
    result = ports->show();
    if (result != Dialog::NEXT) return Outcome::ByResult;
    const std::array<std::string, 4> texts = {ports->portsTarball, ports->portsDir,
                                              ports->distfiles, ports->cvsupHost};
    if (texts == lastPorts && level > 4) return Outcome::ByResult;
    if (texts != lastPorts) level = 4;
    if (auto* bsd = dynamic_cast<BSDPortsConfigurator*>(installation.configurator.get())) {
        bsd->ports_tarball = ports->portsTarball;
        bsd->distfiles = ports->distfiles;
        bsd->cvsup_host = ports->cvsupHost;
        Log(2) << "Ports configuration page: ports_tarball=" << ports->portsTarball
               << ", distfiles=" << ports->distfiles << ", cvsup_file=" << ports->cvsupHost << "\n";
    }
    configure();
    level = 5;
    return Outcome::ByResult;
}

// At level 5 or below the installed states are computed and the types page is remade over the
// component manager.
ConsoleWizard::Outcome ConsoleWizard::installationTypesPage() {
    if (level <= 5) {
        installation.computeInstalledStates();
        ComponentManager& components = *installation.components;
        if (components.getBaseComponent("").getStatus() == 2) components.selectBaseComponent();
        instTypes = maker->makeInstTypes(&components);
    }
    // A product chosen on an earlier visit and given up since has nothing
    // left for the components page to list.
    std::erase_if(componentsPageProducts, [&](const std::string& id) {
        return !installation.catalogue->isProductSelected(id);
    });
    // Each selected release adds its product, so the components page lists every selected product
    // unless applyInstallationTypes removes it.
    for (const auto& release : installation.catalogue->releases)
        if (release->selected) componentsPageProducts.insert(release->prod()->id);
    // With no types to choose nothing is shown, and the page hands over by the last result with
    // level left as it was.
    if (instTypes->selections.empty()) return Outcome::ByResult;
    lastTypes = instTypes->selections;
    result = instTypes->show();
    if (result != Dialog::NEXT) return Outcome::ByResult;
    if (instTypes->selections == lastTypes && level > 5) return Outcome::ByResult;
    if (instTypes->selections != lastTypes) level = 5;
    applyInstallationTypes();
    level = 6;
    return Outcome::ByResult;
}

// For each product and type chosen: when applyConsoleInstallationType returns true the product
// stays on the components page, and when it returns false the product is removed. Asking for
// components puts each listed product back.
void ConsoleWizard::applyInstallationTypes() {
    for (const auto& [productId, typeName] : instTypes->selections) {
        Log(2) << "Installation types page: product: " << productId
               << ", installation type: " << typeName << "\n";
        if (applyConsoleInstallationType(*installation.components, typeName, productId))
            componentsPageProducts.insert(productId);
        else
            componentsPageProducts.erase(productId);
        if (instTypes->componentsRequested) componentsPageProducts.insert(productId);
    }
}

ConsoleWizard::Outcome ConsoleWizard::componentsPage() {
    if (level <= 6)
        componentsDlg =
            maker->makeComponents(installation.components.get(), installation.catalogue.get());
    // With no products to list nothing is shown, and resolve runs only if its work is not done yet
    // (level 6 or below).
    if (componentsPageProducts.empty()) {
        if (level > 6) return Outcome::ByResult;
        return resolve();
    }
    // The selection lives in the component manager, so it is read before and after the show.
    lastSelection = installation.components->getSelection();
    componentsDlg->productIds = componentsPageProducts;
    result = componentsDlg->show();
    if (result != Dialog::NEXT) return Outcome::ByResult;
    const std::vector<std::string> selection = installation.components->getSelection();
    if (selection == lastSelection && level > 6) return Outcome::ByResult;
    if (selection != lastSelection) level = 6;
    return resolve();
}

// The work of the components page: the add-ons for the selection, the
// settings' states and values, a new installer and its resolution.
ConsoleWizard::Outcome ConsoleWizard::resolve() {
    ComponentManager& components = *installation.components;
    {
        Log log(2);
        log << "The following components were selected:";
        for (const auto& name : components.getSelection()) log << " '" << name << "'";
        log << "\n";
    }
    {
        // Scoped so that the add-on processor is gone right after its commit, before the settings
        // look at the components.
        LazyAddonProcessor addons(installation.fetcher.get(), installation.sources.get(),
                                  installation.configurator.get());
        components.acceptComponents(addons);
        addons.commit();
    }
    installation.settings->investigateComponentsStatus(&components);
    installation.settings->loadParams();
    Installer& installer = installation.makeInstaller();
    const cpkgs_t& list = installer.resolveAll();
    // An empty resolution ends the wizard. If micro-updates are needed they are applied and
    // reported as a success; otherwise the run reports that everything is already installed.
    if (list.empty()) {
        if (installation.microUpdates->isNeedPatch()) {
            installation.microUpdates->apply(&installer, installation.repository.get());
            Log(0) << msg("install_ok") << "\n";
            ReportSummary::instance().setOk();
        } else {
            Log(0) << msg("components_allready_installed") << "\n";
        }
        return Outcome::End;
    }
    installation.microUpdates->setForceReinstall();
    installer.checkPackages(Options::instance().holdPackages);
    // Components the resolution pulls in beyond the selection are named in one message. For
    // example, a and b give "a, b": the first name gets no separator and each later name gets ",
    // ".
    const std::vector<std::string> added = components.needAlso(list);
    if (!added.empty()) {
        std::string names;
        for (const auto& name : added) names += (names.empty() ? "" : ", ") + name;
        maker->makeMessage(msg("need_also_message") + names)->show();
    }
    level = 7;
    return Outcome::ByResult;
}

// A local source skips the page's show and counts as NEXT. The disk check runs once per pass of
// the work, at level 7 or below. BACK from this page goes back to the components page by its
// result.
ConsoleWizard::Outcome ConsoleWizard::diskSpacePage() {
    if (level <= 7)
        diskSpace = maker->makeDiskSpace(installation.target, installation.installer->sizeKb);
    if (installation.source.isLocal()) {
        result = Dialog::NEXT;
    } else {
        result = diskSpace->show();
        if (result != Dialog::NEXT) return Outcome::ByResult;
    }
    if (level <= 7) {
        if (Options::instance().checkDiskSpace) installation.components->checkDiskSpace();
        level = 8;
    }
    // Goes on to the settings page directly; its result is NEXT here in both cases.
    page = 9;
    return Outcome::Jumped;
}

// Skipped when no component has settings, handing over by the last result. The page is remade at
// level 8 or below and raises no level itself.
ConsoleWizard::Outcome ConsoleWizard::settingsPage() {
    if (installation.settings->countComponentsWithParams() == 0) {
        Log(3) << "DEBUG: Skipping the component options page because no components need to be "
                  "set up\n";
        return Outcome::ByResult;
    }
    if (level <= 8) {
        Log(2) << "Custom configuration page: create\n";
        settingsDlg = maker->makeOptions(installation.settings.get());
    }
    result = settingsDlg->show();
    Log(2) << "Custom configuration page: close\n";
    return Outcome::ByResult;
}

// The list is remade at level 9 or below, which covers every pass before installation.
ConsoleWizard::Outcome ConsoleWizard::packagesPage() {
    if (level <= 9)
        packages = maker->makePackages(&installation.installer->getInstallList(),
                                       installation.repository.get(),
                                       installation.installer->isKernelInstall());
    result = packages->show();
    // BACK from the package list returns to the components page, skipping disk space and settings,
    // so the selection can be changed.
    if (result == Dialog::BACK) {
        page = 7;
        return Outcome::Jumped;
    }
    return Outcome::ByResult;
}

// Level 11 puts the run past every page's mark. A failure during installation marks the summary
// failed and is raised again; on success, needed micro-updates are applied, success is reported
// and the system-packages cache file is removed.
ConsoleWizard::Outcome ConsoleWizard::installationPage() {
    level = 11;
    installation.settings->exportParams();
    Installer& installer = *installation.installer;
    ReportSummary& summary = ReportSummary::instance();
    summary.setBackend(typeName(typeid(installer)));
    summary.fill(installation.catalogue.get());
    try {
        installer.install(Options::instance().installSystemOnly);
        installation.microUpdates->cleanInstalledMUDB(installation.catalogue.get());
    } catch (const error&) {
        summary.setFail();
        throw;
    }
    if (installation.microUpdates->isNeedPatch())
        installation.microUpdates->apply(&installer, installation.repository.get());
    Log(0) << msg("install_ok") << "\n";
    summary.setOk();
    fileops::remove("/tmp/yarrowby_system_packages.cache");
    return Outcome::End;
}

}  // namespace

void ConsoleWizard::finish() {
    try {
        // A failure is reported to the progress before it is raised.
        installation.finish();
    } catch (const error& e) {
        Progress().fail(e.get_report());
        throw;
    }
}

// finish runs only when run returns without raising.
void text_ui() {
    ConsoleWizard wizard;
    wizard.run();
    wizard.finish();
}

}  // namespace driver
