// The configurator of the systems whose packages yum installs: Fedora,
// CentOS, CloudLinux and registered Red Hat Enterprise Linux 5 or later. It
// checks that yum is there and new enough (updating yum itself on CentOS 5),
// declares every product directory of the run as a yum repository in one
// repository file of its own, each switched off so that only the commands of
// the yum back end enable them, answers package questions with "yum info",
// and removes the repository file when it is destroyed. yum's own
// configuration is never edited.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sources/system_specific_configurator.h"
#include "sys/opsys.h"

class Package;
class Repository;
class SourceManager;

class YumConfigurator : public SystemSpecificConfigurator {
public:
    static constexpr const char* repositoryFile = "/etc/yum.repos.d/yarrowby-sources.repo";
    static constexpr const char* yumExecutable = "/usr/bin/yum";
    static constexpr const char* lowestVersion = "3.2.22";
    static constexpr const char* updateCommand = "yum -y install yum";
    static constexpr const char* infoFileName = "package_from_yum_info";

    // What "yum info" says of a package: the last "Version" and "Release"
    // values of its output; empty when there were none.
    struct Info {
        std::string version;
        std::string release;
    };

    // Nothing is owned; no file is touched.
    YumConfigurator(const std::string& productsSource, SourceManager* sources,
                    Repository* repository);
    // Removes the repository file; a failure is logged, never raised.
    ~YumConfigurator() override;

    // Raises `error` (4, 1, 1, 2) "err_yum_not_found" without /usr/bin/yum.
    // On CentOS 5 an installed yum older than 3.2.22 is updated with yum
    // itself, and "err_yum_version_unsupported" is raised when the version
    // the package database then holds is still older.
    void checkReady(const Opsys& os = Opsys());
    // "yum -y install yum"; a failure is only a warning in the log.
    void updateYum();

    // Writes the repository file anew for the run's current package sources.
    void reconfigure() override { doConfigure(); }

    // Deletes the repository file (a missing one is no error); raises
    // "err_rmfile2" when it cannot be deleted.
    static void removeRepositoryFile();
    // The values of the "Version" and "Release" lines of yum info's output.
    static Info readInfo(const std::vector<std::string>& lines);

    std::string productsSource;
    SourceManager* sources;
    Repository* repository;
    // The ids of the repositories in the file, in its order; the yum back end
    // enables each of them.
    std::vector<std::string> repoIds;

protected:
    // A package record at the version yum reports (kept until the
    // configurator goes), or null when yum does not know the name or fails.
    const Package* doGetPackageInfo(const std::string& name) override;
    // Writes the repository file: one section per build and third-party
    // directory, each switched off; then installs again, through them, what
    // an earlier run left unfinished (RpmJournal::repair). Raises when the
    // file cannot be written, a value would break its lines, or the repair
    // fails.
    void doConfigure() override;

private:
    std::vector<std::unique_ptr<Package>> packages;
};
