/*
 * Picks the package-manager configurator and then the installer for the running system.
 * createSystemSpecificConfigurator tries its rules in a fixed order (container agent, up2date,
 * yum, zypper, then the base component's package kind for FreeBSD ports or APT) and returns the
 * first that fits, or null. createInstaller maps the configurator's dynamic type back to its
 * installer, falling back to the base component's package kind when the configurator is null or of
 * no listed class.
 */
#include "driver/backend_factory.h"

#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/debian_apt_configurator.h"
#include "installers/install_deb.h"
#include "installers/install_pkg.h"
#include "installers/install_qx_agent.h"
#include "installers/install_rpm.h"
#include "installers/install_std.h"
#include "installers/install_up2date.h"
#include "installers/install_yum.h"
#include "installers/install_zypper.h"
#include "installers/qx_agent_configurator.h"
#include "installers/rhn_checker.h"
#include "installers/rpm_journal.h"
#include "installers/up2date_configurator.h"
#include "installers/yum_configurator.h"
#include "installers/zypper_configurator.h"
#include "packages/version.h"
#include "sources/source_manager.h"
#include "sources/source_sys_std.h"
#include "sys/options.h"

// Written only by freebsdPorts, which sets it and never clears it.
bool freebsdTavikBefore81 = false;

namespace {

bool isYumVendor(const std::string& vendor) {
    return vendor == "Fedora" || vendor == "FedoraCore" || vendor == "CentOS" ||
           vendor == "CloudLinux";
}

// A SuSE system with an empty version text is not taken for 11 or later; otherwise Version
// compares, so "11.0" and above qualify.
bool isSuse11OrLater(const Opsys& os) {
    return os->os_vendor == "SuSE" && !os->version.empty() &&
           !(Version(os->version) < Version("11.0"));
}

std::unique_ptr<SystemSpecificConfigurator> yum(const std::string& productsSource,
                                                SourceManager* sources, Repository* repository,
                                                const Opsys& os) {
    // checkReady runs before the configurator is returned, so its errors leave the factory.
    auto configurator = std::make_unique<YumConfigurator>(productsSource, sources, repository);
    configurator->checkReady(os);
    return configurator;
}

std::unique_ptr<SystemSpecificConfigurator> freebsdPorts(
    Repository* repository, FileFetcher* fetcher, const std::string& productsSource,
    ComponentManager* components, PortsOverride* portsSettings, SourceManager* sources,
    BackendQuestions& questions, const Opsys& os) {
    // A products source starting with '/' is a local directory, which the FreeBSD back end refuses
    // before the panel version is read.
    if (!productsSource.empty() && productsSource[0] == '/')
        throw error(2, 1, 1, 3) << Messages::getMessage("err_no_pkg_local_src");
    const std::string panel = SourceSysStd::readTavikVersion();
    // An empty version text leaves the flag unset; on FreeBSD a panel of "8.0" sets it, while
    // "8.1" does not.
    if (!panel.empty() && os->os_vendor == "FreeBSD" && Version(panel) < Version("8.1"))
        freebsdTavikBefore81 = true;
    // Without port settings an empty default is passed; the fetcher goes through a checked
    // pointer, so a null fetcher fails here rather than inside the configurator.
    const PortsOverride none;
    return std::make_unique<BSDPortsConfigurator>(
        repository, components, portsSettings ? *portsSettings : none, sources,
        *checked_pointer<FileFetcher>(fetcher), questions);
}

}  // namespace

std::unique_ptr<SystemSpecificConfigurator> createSystemSpecificConfigurator(
    Repository* repository, FileFetcher* fetcher, const std::string& productsSource,
    ComponentManager* components, PortsOverride* portsSettings, SourceManager* sources,
    BackendQuestions& questions, const Opsys& os) {
    const Options& options = Options::instance();
    // The agent is tried only when allowed and in the "qx" environment; if its templates check
    // fails, the rules below still run.
    if (options.allowAgent && os->environment == "qx") {
        auto agent = std::make_unique<QXAgentConfigurator>(repository, components, sources);
        if (agent->checkTemplates()) return agent;
    }
    const RHNChecker rhn(os);
    // up2date wins only when the registration does not ask for yum; a registration that does
    // reaches yum below even with native managers disabled.
    if (options.allowUp2date && rhn.registered && !rhn.useYum())
        return std::make_unique<Up2dateConfigurator>(productsSource, sources);
    const bool native = checked_pointer<SourceManager>(sources)->nativePackageManagers;
    if (!native) Log(2) << Messages::getMessage("system_native_pkg_managers_disabled") << "\n";
    if (rhn.registered && rhn.useYum()) return yum(productsSource, sources, repository, os);
    if (native && isYumVendor(os->os_vendor)) return yum(productsSource, sources, repository, os);
    if (native && isSuse11OrLater(os)) {
        auto zypper = std::make_unique<ZypperConfigurator>(productsSource, sources, repository);
        zypper->checkReady();
        return zypper;
    }
    // From here the base component's package kind decides; neither pkg nor deb leaves no
    // configurator.
    const YbComponent& base = checked_pointer<ComponentManager>(components)->getBaseComponent("");
    if (base.isPkgPackage())
        return freebsdPorts(repository, fetcher, productsSource, components, portsSettings, sources,
                            questions, os);
    if (base.isDebPackage())
        return std::make_unique<DebianAPTConfigurator>(SourceUrl(productsSource), components,
                                                       sources);
    // rpm itself installs, with no configurator to repair what an earlier run
    // left unfinished: no answer of this run may rest on such packages.
    RpmJournal::requireFinished();
    return nullptr;
}

std::unique_ptr<Installer> createInstaller(Repository* repository, ComponentManager* components,
                                           SystemSpecificConfigurator* configurator,
                                           SourceManager* sources) {
    // Matched by dynamic type; a null configurator matches none of these and falls through to the
    // base component.
    if (dynamic_cast<QXAgentConfigurator*>(configurator))
        return std::make_unique<InstallQXAgent>(repository, components, configurator);
    if (dynamic_cast<Up2dateConfigurator*>(configurator))
        return std::make_unique<InstallUp2date>(repository, components, configurator);
    if (dynamic_cast<YumConfigurator*>(configurator))
        return std::make_unique<InstallYum>(repository, components, configurator);
    if (dynamic_cast<ZypperConfigurator*>(configurator))
        return std::make_unique<InstallZypper>(repository, components, configurator);
    if (dynamic_cast<DebianAPTConfigurator*>(configurator))
        return std::make_unique<InstallDeb>(repository, components, configurator);
    // Only the FreeBSD installer also receives the source manager.
    if (dynamic_cast<BSDPortsConfigurator*>(configurator))
        return std::make_unique<InstallPkg>(repository, components, configurator, sources);
    // Shell-script packages are checked before RPM, so a base of that kind never reaches
    // InstallRPM.
    const YbComponent& base = checked_pointer<ComponentManager>(components)->getBaseComponent("");
    if (base.isStdPackage())
        return std::make_unique<InstallStd>(repository, components, configurator);
    if (base.isRPMPackage())
        return std::make_unique<InstallRPM>(repository, components, configurator);
    throw error(3, 1, 1, 3) << Messages::getMessage("err_unkn_pkgsys");
}
