// The configurator of FreeBSD, where products come as ports and binary
// packages, with the record of ports settings that a front end hands to it.
// It decides whether the system ports tree is replaced by the ports archive
// shipped with the products, deploys the system and product ports trees, tunes
// /etc/make.conf (restored at the end) and writes the configuration of the
// ports tools, installs the tools the installation needs, keeps the ports
// index, and drives the ports and packages of the running system.
//
// The members are spread over several sources: construction here, the tool
// configuration files in bsd_ports_files.cpp, the ports tree deployment in
// bsd_ports_deploy.cpp, the index and the port options in bsd_ports_index.cpp,
// the port and package operations in bsd_ports_operations.cpp, and the
// configure sequence with the destruction in bsd_ports_sequence.cpp.
#pragma once

#include <dirent.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/checked_pointer.h"
#include "sources/system_specific_configurator.h"
#include "sys/file_fetcher.h"

class BackendQuestions;
class ComponentManager;
class Package;
class PortsTreeChanges;
class Repository;
class SourceManager;

// The ports settings of a front end. The console and batch modes pass a new
// record unchanged; the web session backend fills it with the setters.
struct PortsOverride {
    // 0 the ports archive shipped with the product, 1 the user's
    // `ports_tarball`, 2 the system's own ports tree.
    int source_kind = 0;
    std::string ports_tarball;
    std::string distfiles;
    std::string cvsup_host;
    std::string portsdir;

    // Stores the kind; kind 1 also stores `path` as the ports archive.
    void setPortsSource(int kind, const std::string& path);
    void setDistfiles(const std::string& text) { distfiles = text; }
    void setCvsupHost(const std::string& text) { cvsup_host = text; }
    // Takes `path` only while the directory stored now does not exist.
    void setPortsDir(const std::string& path);
};

// An open directory and its path. Opening happens at construction; the user
// checks `dir` right after. Closing a second time does nothing.
class DirHandle {
public:
    explicit DirHandle(const std::string& path);
    ~DirHandle();
    DirHandle(const DirHandle&) = delete;
    DirHandle& operator=(const DirHandle&) = delete;

    // Closes the stream; a failure is logged at level 1 as a warning.
    void close();

    DIR* dir = nullptr;
    std::string path;
};

// The ports directory: $PORTSDIR, else make's PORTSDIR, else "/usr/ports",
// without trailing '/'.
std::string getPortsDir();
// The first line that "make -V name" prints in `directory` ("/" when the
// directory is empty or missing); empty when make prints nothing.
std::string getMakeVar(const std::string& directory, const std::string& name);

class BSDPortsConfigurator : public SystemSpecificConfigurator {
public:
    // Reads the ports tree and the front end's settings and decides which
    // system ports archive to deploy; it may ask the user once, through the
    // front end's `questions`, whether a ports tree of foreign origin stays
    // (without an answer the settings decide). Raises
    // "err_timezone_not_configured" without /etc/localtime and an internal
    // error for a null repository, before anything else happens.
    BSDPortsConfigurator(Repository* repository, ComponentManager* components,
                         const PortsOverride& settings, SourceManager* sources,
                         const FileFetcher& fetcher, BackendQuestions& questions);
    // Restores /etc/make.conf and removes the temporary extraction
    // directories (see cleanup); failures are logged, never raised.
    ~BSDPortsConfigurator() override;

    // Rewrites make.conf and pkgtools.conf and extracts every product ports
    // archive known now again (each archive is fetched once per run).
    void reconfigure() override;

    // Takes over the web interface's choices; called before configure().
    void overrideConfiguration(const PortsOverride& o);

    // The destructor's work as an explicit call: restores make.conf, removes
    // the temporary extraction directories (this run's and orphaned ones) and
    // the ports tools' database files. Removal failures are logged and the
    // next step goes on; a ports directory that exists but cannot be listed
    // raises "err_opendir" at the end. A second call does nothing.
    void cleanup() override;

    // ---- Construction helpers ----
    // `portsdir`/Makefile exists and is a regular file.
    bool hasPortsTree() const;
    // The date of the last "YB_EXTRACTED_PORTS_DATE: " line of UPDATING, or empty.
    std::string getExtractedPortsDate() const;
    // Rewrites a blank-separated list of distfiles locations so that each
    // ends with "/${DIST_SUBDIR}/" (words that hold it already stay).
    static void addDistSubdir(std::string& locations);

    // ---- Tool configuration files ----
    // Puts /etc/make.conf back from the backup when it still holds this
    // run's variable lines; never fails.
    void restore_make_conf();
    // Adds the include block (kept), takes the backup, appends the run's
    // variable lines and exports MASTER_SITES and MASTER_SITE_OVERRIDE.
    void prepare_make_conf();
    void installMakeConfTemplate();
    void installTavikInstallMk() const;
    // Writes /usr/local/etc/pkgtools.conf.kelvor and exports PKGTOOLS_CONF.
    void prepare_pkgtools_conf();
    // The package sites pkgtools knows now; empty when ruby cannot tell.
    std::vector<std::string> readPkgSites();
    void createSupfile();
    void runCvsup();
    // A backslash before every '&', '/' and '\'.
    static void escapeForSed(std::string& text);
    // The full path of an existing template file of the product's ports. The
    // base directory of the templates is searched once per process.
    std::string getTemplatePath(const std::string& name) const;

    // ---- Ports tree deployment ----
    void touchTimeStamp(const std::string& name);
    // True when the operation must run again: no stamp, or one older than
    // `window` seconds.
    bool isTimeStampExpired(const std::string& name, int window);
    // Unpacks `archive` into a new temporary directory inside `portsdir`
    // (stored in `tmpdir` as soon as it exists) and moves its tree into place.
    // On failure the tree is as it was before.
    void extractPortsArchive(const std::string& archive, std::string& tmpdir);
    // Replaces the system ports tree from `url` (URL or local path); empty
    // does nothing. On failure the tree is as it was before.
    void deploySystemPorts(const std::string& url);
    // Extracts the ports archives of every selected build over the tree; a
    // failure at any of them leaves the tree as it was before the first.
    void deployProductPorts();

    // ---- Ports index and port options ----
    // The index file found now or by an earlier call; empty when none ever was.
    const std::string& getIndexFilePath();
    void updatePortsIndex();
    void removePkgDbFiles();
    // Adds the defaults of make's OPTIONS of the port in `portdir`; never raises.
    void readDefaultPortOptions(const std::string& portdir,
                                std::map<std::string, std::string>& options);
    // Writes each port's options file; a failure on one port is logged.
    void setPortsOptions(const std::map<std::string, std::map<std::string, std::string>>& opts);

    // ---- Port and package operations ----
    void removePackages(const std::vector<std::string>& names);
    // A binary package first, the port built from source when that fails.
    void installPort(const std::string& origin);
    bool isPortupgradeInstalled();
    std::string getPortupgradeOrigin();
    void checkPortupgradeVersion();
    void reinstallPortsCommon();
    void indexProductPorts();
    void updatePackageDatabases();
    void refreshPortsIndex();
    void cleanProductPorts();
    void executeMakeTarget(const std::string& origin, const std::string& target);

    // ---- Configuration sequence ----
    void runUsePerl();

    // The directory of this installer's own state files (time stamps, the
    // product-ports list, downloaded archives, portupgrade's logs): owned by
    // the effective user, not reachable by others. Made on first use; raises
    // `error` (4, 1, 1, 2) when it cannot be made safe.
    static std::string privateDir();

    Repository* repository;
    // The ports values that the front ends show and edit before configure().
    std::string ports_tarball;
    std::string distfiles;
    std::string cvsup_host;
    std::string portsdir;
    std::string shipped_ports_tarball;
    std::string sysports_tmpdir;
    std::vector<std::string> extracted_product;
    std::map<std::string, std::string> fetched_ports_archives;
    bool ports_common_installed = false;
    bool sysports_match_shipped = false;
    ComponentManager* component_manager;
    checked_pointer<SourceManager> source_manager;
    FileFetcher fetcher;

protected:
    const Package* doGetPackageInfo(const std::string& name) override;
    void doConfigure() override;
    void doPrepare() override;

private:
    // extractPortsArchive as one part of a deployment: its changes to the
    // tree go into `changes`, which the caller commits or undoes.
    void extractPortsArchive(const std::string& archive, std::string& tmpdir,
                             PortsTreeChanges& changes);

    bool cleanedUp = false;
    // The packages doGetPackageInfo answered with, kept for the run.
    std::vector<std::unique_ptr<Package>> answered;
};
