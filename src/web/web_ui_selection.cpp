// The second half of the web wizard: the builds of the chosen releases, the
// installation types, the component list and the user's selection with its
// dependency warning, the settings, and the decision that the installation
// may start.
#include "catalog/build_manager.h"
#include "catalog/self_upgrade_check.h"
#include "components/build_loader.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "driver/installation_type_preset.h"
#include "installers/bsd_ports_configurator.h"
#include "packages/repository.h"
#include "settings/param_files.h"
#include "settings/param_manager.h"
#include "sources/lazy_addon_processor.h"
#include "sources/source_manager.h"
#include "sources/system_specific_configurator.h"
#include "sys/options.h"
#include "updates/micro_update_manager.h"
#include "web/protocol/log_masking.h"
#include "web/web_ui_session.h"

namespace driver {

// Loads builds, configures the package manager, computes installed states, selects the base
// component, then marks upgrades and the needs of required components. The loop exists for one
// recovery: a current release that fails to load from a non-default source is erased, and the
// builds are loaded again without it. Every failure drops the selection; errors are recorded and a
// self-upgrade demand starts that job.
void WebUiSession::loadBuilds() {
    BuildManager& catalogue = *run.catalogue;
    {
        Log log(3);
        log << "DEBUG: web_ui: load builds from selected releases: ";
        for (const std::string& id : catalogue.getSelectedReleaseIds()) log << " '" << id << "'";
        log << "\n";
    }
    try {
        for (;;) {
            try {
                if (!run.fetcher) throw error(3, 1, 1, 3) << internalErrorText("main", 1521) << ".";
                run.loadBuilds();
                // The package manager is configured after the builds load and before installed
                // states are computed from it.
                configurePackageManager();
                run.computeInstalledStates();
                run.components->selectBaseComponent();
                {
                    ComponentManager::MarkComponentsForUpgrade upgrade;
                    run.components->accept(upgrade);
                }
                ComponentManager::MarkNeedForRequired needs(run.components.get());
                run.components->accept(needs);
                return;
            } catch (const BuildLoader::ErrLoadRelease& e) {
                const std::shared_ptr<Release> release = e.release.lock();
                // These cases go to the outer handler: the default source, a release already gone,
                // or a release that is not current. Example: release r1 fails from the default
                // source, and the error is recorded.
                if (run.source.url == Options::defaultSource || !release || !release->isCurrent())
                    throw;
                // The source no longer holds the installed release: the
                // builds are loaded again without it.
                Log(2) << "Info: Recover on error during working without current release in "
                          "repository.\n(Error was: "
                       << e.get_messages() << ")"
                       << "\n";
                dropSelection();
                catalogue.eraseRelease(release);
                // When erasing leaves no release selected, this returns with nothing loaded and no
                // error recorded.
                if (catalogue.getSelectedReleaseIds().empty()) return;
            }
        }
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        dropSelection();
        startSelfUpgrade();
    } catch (const error& e) {
        dropSelection();
        recordFailure(e, true);
    } catch (const std::exception& e) {
        dropSelection();
        // Other standard exceptions are recorded as level-3 errors carrying their what() text.
        recordFailure(error(3, 1, 1, 3) << e.what(), true);
    }
}

void WebUiSession::configurePackageManager() {
    run.addSources();
    run.makeConfigurator();
    // The ports choices of the preferences page, with the master site that
    // the configurator found.
    if (auto* ports = dynamic_cast<BSDPortsConfigurator*>(run.configurator.get())) {
        run.portsSettings.setDistfiles(ports->distfiles);
        ports->overrideConfiguration(run.portsSettings);
    }
    // configure runs last, so it sees the ports overrides applied just above.
    run.configure();
}

// Applies each product's preset. A product that asks to customize, or whose type is "Custom",
// needs the components page; the others are listed in show_prod_ids. Example: a "Typical" and b
// "Custom" gives show_prod_ids [a] and the components page. If no product needs that page, the
// selection counts as applied at once.
void WebUiSession::applyInstallationTypes() {
    Log(3) << "DEBUG: web_ui: select components by product install types preset\n";
    const std::vector<BackendProtocol::ProductSelection> products = std::move(requestedProducts);
    // A moved-from vector is only valid but unspecified, so it is cleared to leave it empty for
    // certain.
    requestedProducts.clear();
    show_prod_ids.clear();
    bool needsComponentsPage = false;
    for (const BackendProtocol::ProductSelection& product : products) {
        // An empty type applies no preset, and that product still goes to show_prod_ids unless it
        // asks to customize.
        if (!product.installation_type.empty())
            applyInstallationType(*run.components, product.installation_type, product.id);
        std::string type = product.installation_type;
        if (product.customize || type == "Custom")
            needsComponentsPage = true;
        else
            show_prod_ids.push_back(product.id);
    }
    pages.set_current("components");
    if (!needsComponentsPage) selectionApplied = true;
}

void WebUiSession::answerComponentsList() {
    // The flag is cleared before the checks, so a raised error does not leave the list pending.
    componentsListPending = false;
    errorRecord.throw_pending_error();
    if (!run.components) throw error(3, 1, 1, 3) << "releases not selected yet";
    protocol.sendComponents(run.components.get(), show_prod_ids);
    if (!installationJob) {
        pages.reset();
        pages.set_current("components");
    }
}

// For each product, this unchecks all of its components and checks the named ones. If these need
// unselected components and the selection differs from the last one shown, it sends the components
// and the dependency info, remembers the selection and stops. Example: submit [x] needing y, and
// the warning is sent. Submit [x] again, and y is checked unless its status is Error. Lazy add-ons
// are processed last.
void WebUiSession::applyComponentSelection() {
    if (!errorRecord.pending_error.empty()) {
        errorRecord.reset();
        errorRecord.pending_error.clear();
    }
    Log(3) << "DEBUG: web_ui: select specified components\n";
    ComponentManager& components = *run.components;
    try {
        for (const BackendProtocol::ComponentSelection& product : componentSelection) {
            ComponentManager::setCheckedAll(components.roots, false, product.id);
            ComponentManager::MarkSpecifiedNamesComponents mark(components, product.id,
                                                                product.components, 0);
            components.accept(mark);
        }
        ComponentManager::NeedAlsoForSelected needs;
        components.accept(needs);
        const auto pairs = needs.getNeeded();
        if (!pairs.empty()) {
            if (componentSelection != confirmedSelection) {
                protocol.sendComponents(&components, show_prod_ids);
                protocol.sendDependenciesInfo(pairs);
                confirmedSelection = std::move(componentSelection);
                componentSelection.clear();
                return;
            }
            for (const auto& [selected, needed] : pairs) {
                if (needed->getStatus() == YbComponent::Error) {
                    Log(2) << "Skipping installation of the required  component " << needed->name
                           << " because it is unavailable.\n";
                    continue;
                }
                needed->setChecked(true);
            }
        }
    } catch (...) {
        componentSelection.clear();
        throw;
    }
    componentSelection.clear();
    confirmedSelection.clear();
    {
        LazyAddonProcessor addons(run.fetcher.get(), run.sources.get(), run.configurator.get());
        components.acceptComponents(addons);
        addons.commit();
    }
    selectionApplied = true;
}

// Raises an error when nothing is selected. When no component has settings left to answer, the
// installation is marked pending; otherwise the params page opens.
void WebUiSession::goToSettings() {
    if (!run.components->isAnySelected())
        throw error(2, 1, 1, 3) << Messages::getMessage("components_allready_installed");
    selectionApplied = false;
    run.settings->investigateComponentsStatus(run.components.get());
    run.settings->loadParams();
    if (run.settings->countComponentsWithParams() < 1) {
        installationPending = true;
        Log(3) << "DEBUG: web_ui: all comp params have answer, jump to installation.\n";
    } else {
        pages.set_current("params");
    }
}

namespace {

// The submitted values that are the mask the page showed for a secret: a
// mask is never taken as a value. Where the setting holds an accepted value,
// that value stays; where it is unset, its default (which the page showed
// masked) is offered instead. Where its last offered value was refused, the
// page showed an empty field and the mask stands for nothing: the setting
// stays refused, as a missing value.
class KeepMaskedSecrets : public ParamManager::Visitor {
public:
    explicit KeepMaskedSecrets(BackendProtocol::ComponentParams& values) : values(values) {}
    // Only submitted values equal to the mask are touched, for each owning component's product. A
    // refused setting has its entry erased and is counted as missing. An accepted setting has its
    // entry erased, so the loader leaves its value alone. An unset setting with a non-empty
    // default gets that default.
    void visit(const std::shared_ptr<Param>& setting) override {
        if (!setting->holdsSecret()) return;
        // A setting shared by two components of one product meets an erased entry at the second
        // owner, so it is counted once.
        for (const auto& owner : setting->getComponents()) {
            auto product = values.find(owner->getProductId());
            if (product == values.end()) continue;
            auto value = product->second.find(setting->getId());
            if (value == product->second.end() || value->second != maskedSecret) continue;
            if (!setting->isValid()) {
                ++missing;
                product->second.erase(value);
            } else if (!setting->isUnset()) {
                product->second.erase(value);
            } else if (setting->hasDefaultValue() && !setting->getDefault().empty()) {
                value->second = setting->getDefault();
            }
        }
    }

    // Refused secrets sent back as the mask.
    int missing = 0;

private:
    BackendProtocol::ComponentParams& values;
};

}  // namespace

// The submitted values are moved out, filtered for masks and loaded. Any refused or missing value
// resends the settings and stays on the params page; otherwise the installation is marked pending.
// The immediately invoked lambda lets values stay const.
void WebUiSession::applySettings() {
    Log(3) << "DEBUG: web_ui: apply 'component_params' values from user.\n";
    int missing = 0;
    const BackendProtocol::ComponentParams values = [this, &missing] {
        BackendProtocol::ComponentParams submitted = std::move(userParams);
        KeepMaskedSecrets keep(submitted);
        run.settings->accept(keep, nullptr, true);
        missing = keep.missing;
        return submitted;
    }();
    userParams.clear();
    ParamManager::ParamLoader loader(values);
    run.settings->accept(loader, nullptr, true);
    if (loader.getRefused() > 0 || missing > 0) {
        Log(3) << "DEBUG: web_ui: error while processing component_params, stay on params "
                  "page.\n";
        protocol.sendComponentParams(run.settings.get());
        return;
    }
    installationPending = true;
}

// Answers like answerComponentsList but leaves componentsListPending unchanged.
void WebUiSession::cmdGetComponentsList() {
    errorRecord.throw_pending_error();
    if (!run.components) throw error(3, 1, 1, 3) << "releases not selected yet";
    protocol.sendComponents(run.components.get(), show_prod_ids);
    if (!installationJob) {
        pages.reset();
        pages.set_current("components");
    }
}

// Selects exactly the current releases and drops the selection's objects only if that changed the
// choice. The list itself is sent later, as a pending answer.
void WebUiSession::cmdGetComponentsForUpdate() {
    errorRecord.throw_pending_error();
    if (installationJob) throw bad_page();
    if (!run.catalogue) throw error(3, 1, 1, 3) << internalErrorText("main", 1640) << ".";
    BuildManager& catalogue = *run.catalogue;
    const std::vector<std::string> before = catalogue.getSelectedReleaseIds();
    catalogue.unselectAll();
    for (const std::shared_ptr<Release>& release : catalogue.releases)
        if (release->isCurrent()) catalogue.selectRelease(release->product->id, release->id);
    if (catalogue.getSelectedReleaseIds() != before) dropSelection();
    componentsListPending = true;
}

void WebUiSession::cmdComponentSelection(tinybind::element root) {
    refuseWhileJob();
    // The selection is accepted only after the components or params page has been reached.
    if (!pages.contains("components") && !pages.contains("params")) throw bad_page();
    Log(3) << "DEBUG: web_ui: component_select = wur.parseComponentSelection(root)  - before \n";
    componentSelection = BackendProtocol::parseComponentSelection(root);
    Log(3) << "DEBUG: web_ui: component_select = wur.parseComponentSelection(root)  - after \n";
}

void WebUiSession::cmdGetComponentsSettings() {
    errorRecord.throw_pending_error();
    if (!run.components) throw error(3, 1, 1, 3) << "releases not selected yet";
    protocol.sendComponentParams(run.settings.get());
    if (!installationJob) {
        pages.reset();
        pages.set_current("components");
        // Both pages go into the history, so component selections and settings are both accepted
        // afterwards.
        pages.set_current("params");
    }
}

void WebUiSession::cmdSetComponentParams(tinybind::element root) {
    refuseWhileJob();
    if (!pages.contains("params")) throw bad_page();
    // The values are only stored here; applySettings checks and loads them.
    userParams = BackendProtocol::parseComponentParams(root);
}

}  // namespace driver
