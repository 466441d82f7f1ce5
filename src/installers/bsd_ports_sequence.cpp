// The FreeBSD configurator's two entry points, the configure sequence and the
// reconfigure after a changed selection, and its clean-up at the end of a run.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/bsd_ports_support.h"
#include "installers/ports_tree_changes.h"
#include "packages/repository.h"
#include "packages/string_pool.h"
#include "sources/source_manager.h"
#include "sys/exec_cmd.h"

namespace {

const char* const usePerl = "/usr/local/bin/use.perl";
const char* const orphanPrefix = "tmp_extract_ports_";

bool installed(Repository* repository, const char* name) {
    return repository->findInstalled(StringPool::intern(name)) != nullptr;
}

// Removes a temporary tree; a failure is logged and the caller goes on.
void removeTree(const std::string& dir) {
    try {
        fileops::remove_all(dir);
    } catch (const error& e) {
        Log(0) << Messages::getMessage("err_rm_tmpdir") << dir << ": " << e.get_messages();
    } catch (const std::exception& e) {
        Log(0) << Messages::getMessage("err_rm_tmpdir") << dir << ": " << e.what() << "\n";
    }
}

}  // namespace

// The order matters. The flag must be set before updatePortsIndex, which then returns early.
// make.conf is prepared before options are written and ports are built. Perl, cvsup and the
// portupgrade prerequisites are installed before portupgrade is used. The index is updated before
// the portupgrade check and the product ports deployment.
void BSDPortsConfigurator::doConfigure() {
    bsdports::progressStep("prep_ports");
    removePackages(source_manager->settings->forceRemovePackages);
    Log(0) << Messages::getMessage("prep_ports") << "\n";
    deploySystemPorts(ports_tarball);
    bsdports::setEnv("PORTSDIR", portsdir);
    if (getExtractedPortsDate() == source_manager->portsArchiveDate) sysports_match_shipped = true;
    prepare_make_conf();
    const auto& portOptions = source_manager->settings->portOptions;
    // Options are written here and again after runCvsup, so the ports ask no questions in either
    // tree state.
    setPortsOptions(portOptions);
    if (!installed(repository, "perl")) installPort("lang/perl5.8");
    runUsePerl();
    if (!cvsup_host.empty() && !installed(repository, "cvsup-without-gui")) {
        bsdports::progressStep("install_cvsup");
        installPort("net/cvsup-without-gui");
    }
    if (!isPortupgradeInstalled()) {
        bsdports::progressStep("install_portupgrade");
        // The prerequisites install one by one in this order before portupgrade. A failure in any
        // of them throws and ends the sequence.
        installPort("lang/ruby18");
        installPort("databases/db41");
        installPort("databases/ruby-bdb");
        installPort(getPortupgradeOrigin());
    }
    if (!cvsup_host.empty()) {
        createSupfile();
        runCvsup();
        setPortsOptions(portOptions);
    }
    updatePortsIndex();
    checkPortupgradeVersion();
    deployProductPorts();
    reinstallPortsCommon();
    installMakeConfTemplate();
    installTavikInstallMk();
    prepare_pkgtools_conf();
}

void BSDPortsConfigurator::runUsePerl() {
    struct stat st {};
    // use.perl runs only when it exists as a regular file. Its failure is logged and configuration
    // goes on.
    if (::stat(usePerl, &st) != 0 || !S_ISREG(st.st_mode)) return;
    try {
        executeCommand((std::string(usePerl) + " port").c_str(), false, false);
    } catch (const error&) {
        Log(2) << "Warning: failed to execute " << usePerl << "\n";
    }
}

// make.conf is restored and prepared again. Each archive is fetched at most once across calls,
// because the local path is cached per archive name. Every archive still adds a new
// extracted_product entry, and all extracted changes are committed together at the end.
void BSDPortsConfigurator::reconfigure() {
    restore_make_conf();
    prepare_make_conf();
    prepare_pkgtools_conf();
    PortsTreeChanges changes;
    for (const std::string& archive : source_manager->getPortsArchives()) {
        std::string& local = fetched_ports_archives[archive];
        if (local.empty()) local = fetcher.getFile(archive, "");
        extracted_product.emplace_back();
        extractPortsArchive(local, extracted_product.back(), changes);
    }
    changes.commit();
}

void BSDPortsConfigurator::cleanup() {
    // The guard makes repeated calls do nothing after the first.
    if (cleanedUp) return;
    cleanedUp = true;
    restore_make_conf();
    if (!sysports_tmpdir.empty()) removeTree(sysports_tmpdir);
    for (const std::string& dir : extracted_product)
        if (!dir.empty()) removeTree(dir);
    try {
        // An error here is logged so the orphan sweep below still runs.
        removePkgDbFiles();
    } catch (const error& e) {
        Log(0) << e.get_messages();
    }
    if (!fileops::exists(portsdir)) return;
    DirHandle handle(portsdir);
    if (!handle.dir)
        throw error(4, 1, 1, 2) << formatMessage("err_opendir", portsdir, std::strerror(errno));
    while (const dirent* entry = ::readdir(handle.dir)) {
        const std::string name = entry->d_name;
        // Only entries whose names start with tmp_extract_ports_ are considered.
        if (name.compare(0, std::strlen(orphanPrefix), orphanPrefix) != 0) continue;
        const std::string path = portsdir + "/" + name;
        struct stat st {};
        // lstat reports a symbolic link as a link, so links are never followed or removed; only
        // real directories are.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        Log(1) << "Notice: remove orphaned temporary directory " << path << "\n";
        removeTree(path);
    }
    // Closes the directory when the loop ends; a throw from removeTree would leave this line
    // unreached.
    handle.close();
}
