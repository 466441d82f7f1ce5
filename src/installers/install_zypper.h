// The back end of SuSE systems whose packages zypper installs, with the
// zypper configurator. zypper resolves and fetches the packages itself: a dry
// run with XML output, kept in a file, tells beforehand what zypper would
// install, upgrade and remove for the selection, and that plan is the list
// the front ends show and check. The installation then runs zypper for real
// on the packages the selection requested, with the removals the selected
// components ask for. The dry-run file stays when anything fails, so that the
// administrator can read zypper's own account.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "installers/installer.h"
#include "sys/command_line.h"

class TiXmlElement;

class InstallZypper : public Installer {
public:
    static constexpr const char* dryRunFile = "/tmp/yb3_zypper_output.xml";
    static constexpr const char* dryRunOptions =
        "--non-interactive --no-gpg-checks --xmlout install --dry-run --force-resolution ";
    static constexpr const char* installOptions =
        "--non-interactive --no-gpg-checks install --auto-agree-with-licenses --force-resolution ";

    InstallZypper(Repository* repository, ComponentManager* componentManager,
                  SystemSpecificConfigurator* configurator);
    // Deletes the dry-run file when the last real installation succeeded.
    ~InstallZypper() override;

    // The bootstrapper packages and the packages of the checked components,
    // followed by zypper's plan for them (the dry run). A second call is an
    // internal error. A failed dry run raises "err_installation_stopped"
    // after zypper's messages went to the console.
    const cpkgs_t& resolveAll() override;
    // zypper makes its own check.
    void checkDiskSpace() override {}
    // PREP (where zypper installs the requested packages when there are
    // bootstrapper packages), zypper with the removals, POST; `systemOnly`
    // changes nothing.
    void install(bool systemOnly) override;
    // zypper over the requested packages, without the removals; the
    // arguments are not used.
    void installPackages(const cpkgs_t& list, bool systemOnly) override;

    // The words naming `list` on a zypper command line (zypper runs without a
    // shell): a dummy remover as "-" and the name it removes, any other
    // package by name; with `includeRemovals` also "-" and each installed
    // package the checked components remove.
    std::vector<std::string> makePackageArgs(const cpkgs_t& list, bool includeRemovals) const;
    // "zypper", "--verbose" when debugging, then the blank-separated words of
    // `options`.
    static CommandLine commandStart(const char* options);
    // Reads the dry-run file of a zypper run that ended with `status`: its
    // plan into installList, or, after a failure, its messages to the console
    // and "err_installation_stopped". The tinybind errors of a file that is
    // no XML or no zypper stream pass unchanged.
    void readDryRun(int status);
    // One real zypper run over the requested packages.
    void runInstall(bool includeRemovals);

    // What the selection requested, before zypper's plan was added.
    cpkgs_t requestedPackages;
    // Whether the last real zypper run ended with status 0.
    bool installSucceeded = false;

private:
    void readSolvables(TiXmlElement* summary, const char* listName, bool removal);
    // Runs the dry run into the dry-run file; its exit status.
    int runDryRun();

    // The packages of zypper's plan; they live as long as the installer.
    std::vector<std::unique_ptr<Package>> planned;
};
