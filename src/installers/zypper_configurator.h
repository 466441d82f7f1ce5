// The configurator of SuSE 11 and later, where zypper installs the product
// packages. It checks that zypper is there and new enough, registers one
// zypper repository (rpm-md) per product directory of the run under the ids
// the yum configurator uses, keeps them in line with the run's sources on
// every reconfiguration, answers package questions with "zypper info", and
// removes its repositories from zypper again when it is destroyed. zypper's
// repositories under other aliases are never touched.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "sources/system_specific_configurator.h"

class Package;
class Repository;
class SourceManager;

class ZypperConfigurator : public SystemSpecificConfigurator {
public:
    static constexpr const char* zypperExecutable = "/usr/bin/zypper";
    static constexpr const char* lowestVersion = "0.11.6";
    static constexpr const char* infoFileName = "package_from_zypper_info";
    // zypper's exit code when another zypper holds its lock, and how long a
    // removal waits for that lock, trying again every lockRetry.
    static constexpr int lockedExitCode = 7;
    static constexpr std::chrono::seconds lockWait{60};
    static constexpr std::chrono::milliseconds lockRetry{500};

    // One repository registered with zypper by this configurator: made by
    // registering it, unregistered when it goes.
    class Repo {
    public:
        // Runs "zypper addrepo"; when that fails, removes the alias and adds
        // it once more. Raises `error` (4, 1, 1, 2) "err_addrepo_zypper" when
        // it could not be added, with the runner's error below it when a
        // command could not be run.
        Repo(const std::string& alias, const std::string& url);
        // Unregisters the repository unless remove() did; a failure is
        // reported on the console, never raised.
        ~Repo();
        Repo(const Repo&) = delete;
        Repo& operator=(const Repo&) = delete;

        // Runs "zypper removerepo" now, waiting up to lockWait while another
        // zypper holds zypper's lock. Raises `error` (4, 1, 1, 2) when zypper
        // fails or cannot be run; the repository then counts as registered.
        void remove();

        const std::string alias;

    private:
        bool registered = true;
    };

    // Nothing is owned; nothing is run.
    ZypperConfigurator(const std::string& productsSource, SourceManager* sources,
                       Repository* repository);
    // Unregisters every repository this configurator still holds, in order.
    ~ZypperConfigurator() override;

    // Raises `error` (4, 1, 1, 2) "err_zypper_not_found" without
    // /usr/bin/zypper and "err_zypper_version_unsupported" when the installed
    // zypper is older than 0.11.6.
    void checkReady();

    // Registers the ids that are new, keeps those still used and unregisters
    // the others.
    void reconfigure() override { doConfigure(); }

    // The value of the last "Version" line of zypper info's output; empty
    // when there is none.
    static std::string readVersion(const std::vector<std::string>& lines);

    std::string productsSource;
    SourceManager* sources;
    Repository* repository;
    // The repositories registered by this configurator, in registration order.
    std::vector<std::shared_ptr<Repo>> repos;

protected:
    // A package record at the version zypper reports (kept until the
    // configurator goes), or null when zypper does not know the name or fails.
    const Package* doGetPackageInfo(const std::string& name) override;
    // Brings the registered repositories in line with the run's build and
    // third-party directories, then installs again, through them, what an
    // earlier run left unfinished (RpmJournal::repair). Raises `error` (1, 1,
    // 1, 3) when two of them have one id, and the errors of registering,
    // unregistering and the repair.
    void doConfigure() override;

private:
    std::vector<std::unique_ptr<Package>> packages;
};
