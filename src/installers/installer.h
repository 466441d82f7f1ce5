// The base of every installation back end: it turns the component selection of
// one run into a resolved list of packages (resolveAll, by the back end),
// checks that list against the hold rules, and installs it in the PREP,
// package and POST phases. The default package phase cuts the list into small
// groups that can be installed one after another, each with the rpm command,
// the shell or an RPM transaction, and keeps the run's repository up to date
// after each group.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/checked_pointer.h"
#include "packages/repository.h"
#include "sys/child_process.h"

class CommandLine;
class ComponentManager;
class ProductsProgress;
class StepResolutions;
class SystemSpecificConfigurator;

class Installer {
public:
    // What the package phase did, for the debug log and the benchmarks.
    struct work_t {
        long groups = 0;
        long solverRuns = 0;    // solvers made to choose the groups
        long rpmCommands = 0;   // rpm command lines run (test runs included)
        long transactions = 0;  // RPM transactions run in a child
        long shellRuns = 0;     // shell-script packages run
    };

    // Keeps the three pointers (none is owned; the configurator may be null)
    // and creates the installer's per-product progress, which is the one
    // ProductsProgress::instance() returns while the installer lives.
    Installer(Repository* repository, ComponentManager* componentManager,
              SystemSpecificConfigurator* configurator);
    // Deletes the per-product progress; the packages, repository, tree and
    // configurator are left alone.
    virtual ~Installer();
    Installer(const Installer&) = delete;
    Installer& operator=(const Installer&) = delete;

    // Computes the packages to install for the checked components into
    // installList and returns it; empty when nothing needs installing. Called
    // once, right after construction.
    virtual const cpkgs_t& resolveAll() = 0;
    // Raises when the resolved list would remove a package whose name a hold
    // pattern (POSIX extended expression, matched anywhere in the name)
    // matches ("err_rmhold"), install an older version than the installed one
    // ("err_downgrade"), or replace a held installed package
    // ("err_hold_replace"). The first problem ends the check.
    virtual void checkPackages(const std::vector<std::string>& holdPatterns);
    // Reports the directories without enough free space for the selection.
    virtual void checkDiskSpace() = 0;
    // Downloads and installs the list: with `systemOnly` only the packages
    // that are not the products' own, without the PREP and POST actions;
    // otherwise PREP (with the bootstrapper packages), the list, POST.
    virtual void install(bool systemOnly);
    // Installs one group prepared by the package phase: rpm -U (rpm -i for
    // kernel packages), rpm -e for a lone remover, an RPM transaction for a
    // remover with other packages, sh for a shell-script package; each rpm
    // command is tried with --test first.
    virtual void installGroup(const cpkgs_t& group);
    // Installs the bootstrapper packages, then runs the "prep" actions;
    // raises "err_prep_actions_failed" when they fail.
    virtual void installPrep();
    // Installs `list` group by group (see the file comment). With
    // `systemOnly` no group starts at a product-build package ('b').
    virtual void installPackages(const cpkgs_t& list, bool systemOnly);
    // Runs the "post" actions; raises "err_post_actions_failed" when they fail.
    virtual void installPost();

    const cpkgs_t& getInstallList() const { return installList; }
    // Whether a package of the list that is not installed yet is a kernel.
    bool isKernelInstall() const;
    const work_t& getWork() const { return work; }

    checked_pointer<Repository> repository;
    checked_pointer<ComponentManager> componentManager;
    SystemSpecificConfigurator* configurator;
    // Packages the bootstrap actions need, installed before the PREP actions.
    cpkgs_t bootstrapperPackages;
    // The resolved packages, in the order of the resolution.
    cpkgs_t installList;
    // Space the download of installList needs, in KB.
    std::uint64_t sizeKb = 0;
    std::unique_ptr<ProductsProgress> productsProgress;

protected:
    // The names of the packages that installing `list` puts on the system:
    // all but the removers and requirers (kind 'd'), in order.
    static std::vector<std::string> installedNames(const cpkgs_t& list);
    // Fills `group` (cleared first) with the next packages of `workList` to
    // install together: one package whose requirements are all installed
    // (with its twin), or the packages that need each other. `workList` must
    // hold a package that is not installed; `repo` is the tiny repository.
    void prepareInstallStep(cpkgs_t& group, const cpkgs_t& workList, Repository& repo);
    // Marks the group installed in the run's repository, and the installed
    // packages it obsoletes or replaces by a newer version removed.
    void updateSystemRepository(const cpkgs_t& group);
    // Installs the group as one RPM transaction in a child process: install
    // elements for the packages, erase elements for what the removers stand for.
    void runRpmTransaction(const cpkgs_t& group);

    // Whether the package phase may reuse a group-choosing resolution whose
    // packages were not touched by the groups installed since (the result is
    // the same; only tests turn it off, to compare).
    bool reuseResolutions = true;
    work_t work;

private:
    // Runs the rpm or shell command of a group; the exit status. Only rpm's
    // test run is an ordinary command: the others change the system's
    // packages.
    int runInstallCommand(const CommandLine& command, bool rpm,
                          RunKind kind = RunKind::packageTransaction);

    // The resolutions of the running package phase; null outside it.
    StepResolutions* resolutions = nullptr;
};
