// What the FreeBSD configurator does to the ports and packages of the running
// system: packages removed, ports installed (a binary package first, the port
// built from source when that fails), portupgrade checked, the common port
// re-installed, the product ports indexed and cleaned, make targets run, and
// the preparation step before the packages are installed.
#include <ctime>

#include "components/component_manager.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/bsd_ports_support.h"
#include "packages/pkg_package.h"
#include "packages/repository.h"
#include "packages/string_pool.h"
#include "packages/version.h"
#include "sources/source_manager.h"
#include "sys/exec_cmd.h"

using bsdports::q;

namespace {

const char* const productCategory = "kelvor";
const char* const portsCommonOrigin = "kelvor/ports-common";
const char* const portupgradeMinimum = "2:2.2.2.0";
const char* const portupgradeMinimumShown = "2.2.2.0";

// Returns null when no package of that interned name is installed.
Package* findInstalledNamed(Repository* repository, const char* name) {
    return repository->findInstalled(StringPool::intern(name));
}

// The installed portupgrade package, of either name.
Package* installedPortupgrade(Repository* repository) {
    // "portupgrade" is looked up first, and "portupgrade-devel" only when the first is absent.
    if (Package* p = findInstalledNamed(repository, "portupgrade")) return p;
    return findInstalledNamed(repository, "portupgrade-devel");
}

}  // namespace

// Every name is tried even when earlier ones fail. A thrown error is logged as a warning, and
// logDone runs after each package. An empty list shows no progress step.
void BSDPortsConfigurator::removePackages(const std::vector<std::string>& names) {
    if (names.empty()) return;
    bsdports::progressStep("freebsd_configurator_remove_packages");
    for (const std::string& name : names) {
        Log(1) << "Remove package " << name << " if it installed...";
        try {
            executeCommand(("pkg_delete " + q(name)).c_str(), false, false,
                           RunKind::packageTransaction);
        } catch (const error&) {
            Log(1) << "\nWarning: There is error(s) during remove package " << name;
        }
        bsdports::logDone();
    }
}

// A binary package is tried first with pkg_add from the first updates URL. When that fails, the
// port is built from source in portsdir/origin. The installed package list is reread after either
// install succeeds. Nothing is installed when an equal or newer version is already present.
void BSDPortsConfigurator::installPort(const std::string& origin) {
    Log(0) << "Installing  port '" << origin << "'...\n";
    try {
        PkgPackage port("nameless", "1.2.3.4");
        port.setPortsDir(portsdir);
        port.setFileName(origin);
        port.readInfo();
        const std::string& pkgname = port.packageName;
        // The package name is cut at its last dash: "p5-Foo-1.0" gives "p5-Foo". A name without
        // any dash is used whole.
        const std::size_t dash = pkgname.rfind('-');
        const std::string name = dash == std::string::npos ? pkgname : pkgname.substr(0, dash);
        if (const Package* installed =
                repository->findInstalled(StringPool::intern(name.c_str()))) {
            Log(2) << "Seems package is already installed: " << *installed << " from port "
                   << origin << "\n";
            // The install is skipped only when the installed version is not older than the port's.
            // An older installed version goes on to pkg_add.
            if (!(*installed->getVersion() < *port.getVersion())) {
                Log(2) << "Package " << *installed
                       << " is already installed, skip installation of port " << origin << "\n";
                return;
            }
        }
        bsdports::setEnv("PACKAGESITE",
                         source_manager->getUpdatesUrls().front() + "/packages/All/");
        executeCommand(("pkg_add -r " + q(pkgname)).c_str(), false, true,
                       RunKind::packageTransaction);
        source_manager->rereadSysPkg();
        return;
    } catch (const error&) {
        // A cancel ends the installation; it does not start a build from source.
        if (isInterrupted()) throw;
        Log(2) << "install binary package failed, installing from sources\n";
    } catch (...) {
        Log(2) << "install binary package failed, installing from sources\n";
    }
    try {
        // A failed build rethrows with the origin added, so the package list is not reread and
        // logDone does not run.
        executeCommand(("cd " + q(portsdir + "/" + origin) + " && make all install clean").c_str(),
                       true, true, RunKind::packageTransaction);
    } catch (error& e) {
        e.push_message(0, 0, 0, 0) << "Can't install  port '" << origin << "'";
        throw;
    }
    source_manager->rereadSysPkg();
    bsdports::logDone();
}

bool BSDPortsConfigurator::isPortupgradeInstalled() {
    return installedPortupgrade(repository) != nullptr;
}

// ports-mgmt is checked before sysutils, and the first existing directory wins. If neither exists,
// an error is thrown.
std::string BSDPortsConfigurator::getPortupgradeOrigin() {
    for (const char* origin : {"ports-mgmt/portupgrade", "sysutils/portupgrade"})
        if (fileops::exists(portsdir + "/" + origin)) return origin;
    throw error(4, 1, 1, 2) << Messages::getMessage("err_pupgr_no_port");
}

// Nothing happens when portupgrade is not installed or is already at the minimum. Otherwise the
// port in the tree must itself reach the minimum, or an error is thrown before anything is
// upgraded. After the upgrade, the package and index database files are removed.
void BSDPortsConfigurator::checkPortupgradeVersion() {
    Log(2) << "Checking portupgrade version...";
    const Package* installed = installedPortupgrade(repository);
    if (!installed) {
        Log(2) << "not installed\n";
        return;
    }
    // The comparison uses the full string with its "2:" prefix. portupgradeMinimumShown is the
    // same version without that prefix and appears only in the message.
    const Version minimum(portupgradeMinimum);
    if (!(*installed->getVersion() < minimum)) {
        Log(2) << "version is OK\n";
        return;
    }
    Log(2) << "need to update\n";
    const std::string origin = getPortupgradeOrigin();
    PkgPackage port("nameless", "1.2.3.4");
    port.setPortsDir(portsdir);
    port.setFileName(origin);
    port.readInfo();
    if (*port.getVersion() < minimum)
        throw error(4, 2, 1, 2) << formatMessage(
            "err_pupgr_port_old", port.getVersion()->toString(), portupgradeMinimumShown);
    executeCommand(("portupgrade -P " + q(getPortupgradeOrigin())).c_str(), true, true,
                   RunKind::packageTransaction);
    removePkgDbFiles();
}

void BSDPortsConfigurator::reinstallPortsCommon() {
    const std::string dir = portsdir + "/" + portsCommonOrigin;
    if (!fileops::exists(dir)) {
        Log(1) << "Warning: port " << portsCommonOrigin << " not found\n";
        return;
    }
    Log(0) << "Re-installing port '" << portsCommonOrigin << "'...";
    // Packages are deleted by the ports-common-* pattern. Only when pkg_delete returns nonzero is
    // make deinstall tried in the port directory, and that status is ignored.
    if (executeCommand("pkg_delete 'ports-common-*'", false, false, RunKind::packageTransaction) !=
        0)
        executeCommand(("cd " + q(dir) + " && make deinstall").c_str(), false, false,
                       RunKind::packageTransaction);
    try {
        executeCommand(("cd " + q(dir) + " && make clean install").c_str(), false, true,
                       RunKind::packageTransaction);
    } catch (error& e) {
        e.push_message(0, 0, 0, 0) << formatMessage("err_inst_shpkg", "ports-common");
        throw;
    }
    // The flag is set only after make clean install succeeded, because a failure rethrows above.
    ports_common_installed = true;
    bsdports::logDone();
}

// make index runs over the product category directory. A failure rethrows with an indexing
// message, so the elapsed time is logged only on success.
void BSDPortsConfigurator::indexProductPorts() {
    bsdports::progressStep("indexing_prod_ports");
    const std::time_t start = std::time(nullptr);
    try {
        executeCommand(("cd " + q(portsdir + "/" + productCategory) + " && make index").c_str(),
                       false, true);
    } catch (error& e) {
        e.push_message(4, 1, 1, 3) << Messages::getMessage("err_port_idx");
        throw;
    }
    const double elapsed = std::difftime(std::time(nullptr), start);
    bsdports::logDone();
    Log(3) << "(It takes " << elapsed << " sec.)\n";
}

// Nonzero statuses are only logged, so both steps run. A thrown error skips the rest of the block:
// if portsdb throws, pkgdb is not run. That error is logged and not passed on, and the time is
// logged in every case.
void BSDPortsConfigurator::updatePackageDatabases() {
    const std::time_t start = std::time(nullptr);
    try {
        bsdports::progressStep("updating_ports_binindex");
        if (executeCommand("portsdb -u", false, false) != 0)
            Log(0) << Messages::getMessage("err_update_ports_binindex") << "\n";
        Log(0) << Messages::getMessage("updating_pkg_dbase") << "\n";
        if (executeCommand("pkgdb --update", false, false) != 0)
            Log(0) << Messages::getMessage("err_update_pkg_dbase") << "\n";
    } catch (const error&) {
        Log(0) << Messages::getMessage("err_update_binindex") << "\n";
    }
    Log(3) << "(It takes " << std::difftime(std::time(nullptr), start) << " sec.)\n";
}

void BSDPortsConfigurator::refreshPortsIndex() {
    // The product index comes first. If it throws, the databases are not updated.
    indexProductPorts();
    updatePackageDatabases();
}

// A failing make clean is logged and swallowed, so doPrepare continues to the make targets.
void BSDPortsConfigurator::cleanProductPorts() {
    Log(0) << Messages::getMessage("process_clean_space");
    try {
        executeCommand(("cd " + q(portsdir + "/" + productCategory) + " && make clean").c_str(),
                       false, true);
        bsdports::logDone();
    } catch (const error& e) {
        Log(0) << "\nError: " << e.get_messages() << "\n";
    }
}

void BSDPortsConfigurator::executeMakeTarget(const std::string& origin, const std::string& target) {
    Log(2) << "Execute target '" << target << "' in " << origin << " port\n";
    // An invalid origin throws. A valid one whose directory is missing only logs and returns.
    bsdports::requirePortOrigin(origin);
    const std::string dir = portsdir + "/" + origin;
    if (!fileops::exists(dir)) {
        Log(2) << "Warning: not executed, directory not exist\n";
        return;
    }
    int status = 0;
    try {
        // The product's targets remove conflicting packages and update
        // system packages.
        status = executeCommand(("cd " + q(dir) + " && make " + q(target)).c_str(), false, false,
                                RunKind::packageTransaction);
    } catch (error& e) {
        e.push_message(0, 0, 0, 0) << Messages::getMessage("install_error") << dir;
        throw;
    }
    // A nonzero exit of the target is tolerated with a warning; only a thrown error stops the
    // caller.
    if (status != 0)
        Log(1) << "Warning: ignore non-success result of 'make " << target << "' target\n";
}

void BSDPortsConfigurator::doPrepare() {
    // The base component's first build package gives the port origin whose make targets run. An
    // empty list throws before any cleaning.
    YbComponent& base = checked_pointer<ComponentManager>(component_manager)->getBaseComponent("");
    if (base.buildPackages.empty()) throw error(0, 0, 0, 0) << "Main component is empty!";
    // Order: product ports are cleaned, then conflicting packages are removed, then
    // product-pre-cmd runs. A thrown error from all-conflicts stops before product-pre-cmd.
    cleanProductPorts();
    const std::string port = base.buildPackages.front()->getFileName();
    Log(0) << "Removing conflicting packages...\n";
    executeMakeTarget(port, "all-conflicts");
    Log(0) << "Update system packages (it can take a long time)...\n";
    executeMakeTarget(port, "product-pre-cmd");
}
