// The package-manager configurator of Debian and Ubuntu: it makes the product
// distributions of the run known to APT (one line per distribution, appended
// to /etc/apt/sources.list or, on systems without that file, written to a list
// file of our own in /etc/apt/sources.list.d), refreshes the package index,
// checks that APT also serves the running OS release, answers package
// questions with apt-cache, hands the download proxy to APT, and puts the APT
// sources back as they were when it is destroyed.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/checked_pointer.h"
#include "sources/system_specific_configurator.h"
#include "sys/source_url.h"

class ComponentManager;
class Package;
class SourceManager;

class DebianAPTConfigurator : public SystemSpecificConfigurator {
public:
    static constexpr const char* sourcesList = "/etc/apt/sources.list";
    static constexpr const char* sourcesListBackup = "/etc/apt/sources.list.yb_back";
    static constexpr const char* sourcesListDir = "/etc/apt/sources.list.d";
    static constexpr const char* listFileName = "50kl_yarrowby.list";
    static constexpr const char* markerLine1 = "## This is temporary appended by Yarrowby for \n";
    static constexpr const char* markerLine2 = "## specify source of product's packages for APT.\n";
    static constexpr const char* aptCacheFileName = "package_from_apt_cache";
    // Where dpkg keeps the journal of a run that has not ended; apt-get
    // refuses to install while it holds entries.
    static constexpr const char* dpkgJournal = "/var/lib/dpkg/updates";
    // What the administrator must run when packages stay unfinished.
    static constexpr const char* unfinishedAdvice =
        "Packages are not fully installed. Run 'dpkg --configure -a' and then 'apt-get -f "
        "install' as root to finish them, then start the installation again.";

    // What one run of "apt-cache policy" says about the configured sources.
    // Fed line by line; the release and section rules are those of the
    // release check.
    class PolicyScan {
    public:
        // `vendor` and `version` are the running system's (Opsys).
        PolicyScan(std::string vendor, std::string version);
        void addLine(const std::string& line);

        // The text before the second '.' of the version.
        const std::string& shortVersion() const { return shortForm; }
        bool releaseFound = false;
        bool cdrom = false;
        std::set<std::string> sections;

    private:
        bool matchesRelease(const std::string& releaseVersion) const;

        std::string vendor;
        std::string version;
        std::string shortForm;
    };

    // Changes nothing on the system. The component manager is not kept; the
    // source set is read each time the sources are written.
    DebianAPTConfigurator(const SourceUrl& sourceLocation, ComponentManager* componentManager,
                          SourceManager* sources);
    // Removes the list file, or puts the sources file back (and refreshes the
    // index); failures are logged, never raised.
    ~DebianAPTConfigurator() override;

    // Writes the sources anew for the run's current distributions and
    // refreshes the index; the proxy and the release check stay as they are.
    void reconfigure() override;

    // The APT line of one distribution (see the .cpp); empty when the record
    // names neither an APT source nor a repository.
    std::string getSourceLine(std::string apt_repository, std::string apt_source,
                              const std::string& catalog_dir) const;
    // "apt-get update"; a non-zero exit is only a warning. Raises the runner's
    // error with "err_aptget_update_exec" added.
    void aptGetUpdate(bool outputAtLevel0);
    // Exports the download proxy as http_proxy (user and password
    // percent-encoded); nothing without a proxy host.
    void setProxyEnvironment();
    // Puts back an earlier backup, then adds the lines of the run's
    // distributions (see the .cpp).
    void configureSources();
    // Renames the backup over the sources file when there is one and the file
    // still holds the block the installer appended; otherwise the backup moves
    // to the first free name of backup + ".N", which the warning names.
    void restoreSourcesList();
    // Raises `error` when no APT source serves the running OS release; warns
    // about missing sections; notes CD/DVD sources.
    void checkSourceForCurrentRelease();
    // What dpkg leaves unfinished: the report of "dpkg --audit" (packages
    // unpacked but not configured, half installed, awaiting triggers), after
    // a line about the journal of an interrupted dpkg when there is one;
    // empty when every package is whole. Raises the runner's errors when dpkg
    // cannot be asked.
    static std::string unfinishedPackages();
    // A run that was killed, or a machine that went down, in the middle of
    // dpkg's work leaves packages unfinished, and apt-get then refuses to
    // install. This finishes them inside the run's own APT sources: "dpkg
    // --configure -a", then apt-get's fix of broken dependencies, both logged;
    // the installed packages are then read again. False when there was
    // nothing to finish. A step that fails, or packages still unfinished
    // after both, raise `error` (4, 1, 3, 2) that names the commands the
    // administrator must run.
    bool repairPackageSystem();

    checked_pointer<SourceManager> source_manager;
    bool sources_list_modified = false;
    bool apt_conf_d_used = false;
    SourceUrl source_location;
    bool cdrom_in_sources = false;

protected:
    // A new package of the name at apt-cache's candidate version, kept by the
    // configurator for the run; null when APT has no candidate.
    const Package* doGetPackageInfo(const std::string& name) override;
    void doConfigure() override;

private:
    // Reads the installed packages of the run's repository again, after the
    // repair changed them.
    void rereadInstalledPackages();

    // The block appended to the sources file by this run; empty when none.
    std::string appendedBlock;
    std::vector<std::unique_ptr<Package>> packages;
};
