// The default package phase of the installer base: the tiny repository and the
// work list, the choice of the next group with the solver, the command that
// installs a group, and the repository brought up to date after each group.
#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/products_progress.h"
#include "core/progress.h"
#include "installers/installer.h"
#include "installers/rpm_journal.h"
#include "installers/rpm_transaction.h"
#include "installers/step_resolutions.h"
#include "packages/package.h"
#include "packages/rpm_package.h"
#include "packages/std_package.h"
#include "solver/pkg_manager.h"
#include "sys/command_line.h"
#include "sys/exec_cmd.h"
#include "sys/opsys.h"
#include "sys/options.h"
#include "sys/shell_quote.h"

namespace {

// How often one package's resolution may be restarted by a new black-list entry.
constexpr int resolveAttempts = 100;

bool isRemover(const Package* p) { return p->isRemover(); }
// A requirer is a kind 'd' entry carrying at least one requirement. It never goes into the tiny
// repository or the work list.
bool isRequirer(const Package* p) { return p->getType() == 'd' && p->getRequire(0) != nullptr; }

// The file name, after the download the path of the package file.
const std::string& fileNameOf(const Package* p) { return p->getFileName(); }

std::string textOf(const Package* p) {
    std::ostringstream text;
    text << *p;
    return text.str();
}

// The first other package of `list` with the same name and an equal version,
// when it is not installed.
const Package* twinOf(const Package* p, const cpkgs_t& list) {
    // Only the first same-name, equal-version match counts. When that one is already installed,
    // the result is null even if a later match is not.
    for (const Package* q : list) {
        if (q == p || q->name != p->name || !(*q->getVersion() == *p->getVersion())) continue;
        return q->getType() == 's' ? nullptr : q;
    }
    return nullptr;
}

bool contains(const cpkgs_t& list, const Package* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// The packages the solver says `p` (and its twin) need, in the tiny repository.
cpkgs_t resolveStep(const Package* p, const Package* twin, const cpkgs_t& workList,
                    Repository& repo) {
    // Each call builds a fresh solver over the tiny repository, with every package still in the
    // work list requested, so the answer reflects what is installed at that moment.
    PkgManager::options_t options;
    options.mode = 1;
    options.upgradeSystemPackages = Options::instance().upgradeSystemPackages;
    cpkgs_t necessary;
    PkgManager solver(repo, necessary, options);
    solver.os_arch = Opsys()->arch;
    solver.level = 5;
    solver.addRequestedPackages(workList);
    // The result list and the solver's resolved dependencies are cleared at the top of every
    // attempt, so a retry does not inherit a partial answer. After the last allowed failure, the
    // run stops with err_prep_group.
    for (int attempt = 1;; ++attempt) {
        necessary.clear();
        solver.resolvedDeps.clear();
        try {
            solver.findRequiredFor(p);
            if (twin) solver.findRequiredFor(twin);
            return necessary;
        } catch (const PkgManager::unhappy&) {
            if (attempt == resolveAttempts)
                throw error(5, 1, 1, 3) << Messages::getMessage("err_prep_group");
            Log(3) << "In prepareInstallGroup: resolver failed, will try again now" << std::endl;
        }
    }
}

}  // namespace

void Installer::installPackages(const cpkgs_t& list, bool systemOnly) {
    Log(2) << "Create tiny repository only with resolved list and system packages" << std::endl;
    // The tiny repository holds the whole resolved list, not just `list`, plus every installed
    // package of the run's repository.
    Repository tiny;
    for (const Package* p : installList)
        if (!isRequirer(p)) tiny.addPackage(const_cast<Package*>(p), p->source);
    for (Package* p : repository->pkgList)
        if (p->getType() == 's') tiny.addPackage(p, p->source);
    // Requirements are resolved only once every package has been added, so links between resolved
    // and installed packages are found.
    tiny.resolveRequires();
    {
        Log log(3);
        log << "Installer::installPackages: tiny repository following: \n"
            << "Number of packages: " << tiny.pkgList.size() << "\n";
        for (const Package* p : tiny.pkgList)
            log << "  " << static_cast<char>(p->getType()) << " " << *p << "\n";
    }

    Log(3) << "installPackages: find non-system package to installation\n";
    cpkgs_t workList;
    for (const Package* p : list) {
        // Installed packages, requirers and, with systemOnly, product-build packages never enter
        // the work list; everything else is installed in the groups below.
        if (p->getType() == 's' || isRequirer(p) || (systemOnly && p->getType() == 'b')) continue;
        workList.push_back(p);
        Log(3) << "  add to installList " << *p << "\n";
    }
    Progress().stage(4, static_cast<unsigned>(workList.size()));
    ProductsProgress* progress = ProductsProgress::instance();

    StepResolutions reusable(tiny);
    // The guard clears the member pointer on every exit, a thrown error included, so resolutions
    // never points at this local cache after the call returns.
    struct Reset {
        StepResolutions*& slot;
        ~Reset() { slot = nullptr; }
    } reset{resolutions};
    // The cache is built either way but only consulted when reuse is on; with it off, every step
    // runs the solver.
    if (reuseResolutions) resolutions = &reusable;

    cpkgs_t group;
    // The work list holds the same Package objects the repository updates. updateSystemRepository
    // turning a group to kind 's' is what removes it from this test and ends the loop.
    auto pending = [&] {
        return std::any_of(workList.begin(), workList.end(),
                           [](const Package* p) { return p->getType() != 's'; });
    };
    while (pending()) {
        Progress::checkInterrupt();
        prepareInstallStep(group, workList, tiny);
        ++work.groups;
        // The kinds are recorded before the group is installed and compared after the repository
        // update, so the cache can drop resolutions involving packages the group changed.
        reusable.rememberKinds();
        try {
            // A failing group marks all its packages failed and rethrows, so groups already
            // installed stay installed and later groups are not tried.
            installGroup(group);
        } catch (const error&) {
            // The group did not make it: its packages are not installed.
            if (progress)
                for (const Package* p : group)
                    progress->set_progress(ProductsProgress::failed, p->name);
            throw;
        }
        // Packages are marked installed only after installGroup returned without an error.
        if (progress)
            for (const Package* p : group)
                progress->set_progress(ProductsProgress::installed, p->name);
        updateSystemRepository(group);
        reusable.forgetChanged();
    }
    // A cancel that the last group's transaction outlived.
    Progress::checkInterrupt();
}

// The group starts with the first uninstalled package and is walked by index. Each member's
// resolution either appends the other uninstalled packages it needs or, when it needs none,
// replaces the group with that member and its twin. Example: A needs B, and B needs only installed
// packages. [A] becomes [A, B], then B replaces it as [B], which is returned.
void Installer::prepareInstallStep(cpkgs_t& group, const cpkgs_t& workList, Repository& repo) {
    group.clear();
    auto first = std::find_if(workList.begin(), workList.end(),
                              [](const Package* p) { return p->getType() != 's'; });
    // pending() in installPackages guarantees an uninstalled package, so this is reached only when
    // a caller breaks that rule.
    if (first == workList.end())
        throw error(3, 1, 1, 3) << internalErrorText("installer_steps.cpp", 155)
                                << ". Assertion failed: i != installList.end()";
    group.push_back(*first);
    Log(3) << "DEBUG: prepareInstallStep: add init package " << fileNameOf(*first) << std::endl;

    std::size_t index = 0;
    bool groupReady = false;
    bool stepReady = false;
    for (;;) {
        // A walk that ends without a ready group means every member needs another uninstalled one.
        // The walk is repeated once from the last member alone, and what that second walk gathers
        // is returned as packages installed together. Example: A and B need each other. [A] grows
        // to [A, B], the walk restarts at [B], grows to [B, A], and [B, A] is returned.
        if (index >= group.size()) {
            if (groupReady) return;
            if (stepReady) {
                Log(3) << "DEBUG: prepareInstallStep: stepReady, set groupReady too" << std::endl;
                return;
            }
            Log(3) << "DEBUG: prepareInstallStep: !groupReady && !stepready: "
                   << "remove all except last from installGroup, set stepReady flag" << std::endl;
            group.erase(group.begin(), group.end() - 1);
            Log(3) << "DEBUG: prepareInstallStep: now in installGroup only "
                   << fileNameOf(group.back()) << std::endl;
            index = 0;
            stepReady = true;
            continue;
        }

        const Package* current = group[index];
        const Package* twin = twinOf(current, workList);
        Log(3) << "DEBUG: prepareInstallStep: currPackage is " << fileNameOf(current) << std::endl;
        if (twin)
            Log(3) << "DEBUG: prepareInstallStep: currPackage2 is " << fileNameOf(twin)
                   << std::endl;

        cpkgs_t necessary;
        // Cached answers are keyed by the member and its twin. A miss runs the solver and stores
        // the answer for later steps.
        if (const cpkgs_t* known = resolutions ? resolutions->find(current, twin) : nullptr) {
            necessary = *known;
        } else {
            ++work.solverRuns;
            necessary = resolveStep(current, twin, workList, repo);
            if (resolutions) resolutions->store(current, twin, necessary);
        }

        Log(3) << "DEBUG: prepareInstallStep: resolve results for package(s):" << std::endl;
        for (const Package* p : necessary)
            Log(3) << "DEBUG: (" << static_cast<char>(p->getType()) << ") " << fileNameOf(p)
                   << std::endl;
        Log(3) << "DEBUG: ----  end of resolving results ---- \n";

        // The member and its twin are left out because they are what is being resolved; only other
        // uninstalled packages make the group grow.
        const bool nonSystem = std::any_of(necessary.begin(), necessary.end(), [&](auto p) {
            return p != current && p != twin && p->getType() != 's';
        });
        if (nonSystem) {
            Log(3) << "DEBUG: prepareInstallStep: nonsystem_found = true;  (type != SYSTEM) \n";
            Log(3) << "DEBUG: prepareInstallStep: there is non-system packages in necessaryList,"
                   << " add all non-system packages to installGroup" << std::endl;
            for (const Package* p : necessary) {
                if (p->getType() == 's') continue;
                // Duplicates are skipped, so a package needed by several members is added and
                // resolved once.
                if (!contains(group, p)) {
                    group.push_back(p);
                    Log(3) << "DEBUG: prepareInstallStep: add " << fileNameOf(p)
                           << " to installGroup" << std::endl;
                } else {
                    Log(3) << "DEBUG: prepareInstallStep: " << *p
                           << " is already in installGroup.\n";
                }
            }
        } else {
            Log(3) << "DEBUG: prepareInstallStep: there is no non-system packages in necessaryList,"
                   << " push only currPackage in installGroup, set groupReady flag" << std::endl;
            // The whole group is replaced, dropping earlier members, because this member can go in
            // alone. When it was the first member and has a twin, the twin is resolved next;
            // otherwise the walk ends here.
            group.assign(1, current);
            if (twin) {
                Log(3) << "DEBUG: prepareInstallStep: add currPackage2 " << *twin
                       << " to installGroup\n";
                group.push_back(twin);
            }
            Log(3) << "DEBUG: prepareInstallStep: groupReady = true; ( "
                      "installGroup.push_back(currPackage2) ) \n";
            groupReady = true;
        }
        ++index;
    }
}

void Installer::installGroup(const cpkgs_t& group) {
    std::string mode = "-U";
    std::vector<std::string> arguments;

    // A remover alongside other packages goes through one RPM transaction. The repository is
    // brought up to date right here, and the rpm command below is skipped.
    if (std::any_of(group.begin(), group.end(), isRemover)) {
        if (group.size() > 1) {
            std::string text = Messages::getMessage("install_remove");
            for (const Package* p : group) text += std::string(p->name) + " ";
            Progress().step("removing", text);
            // The journal is opened with the names the group installs before anything runs; on an
            // error it is told the work was left unfinished before the error propagates.
            RpmJournal journal(installedNames(group), "");
            try {
                runRpmTransaction(group);
            } catch (error& e) {
                journal.reportUnfinished(e);
                throw;
            }
            journal.confirm("rpm", "");
            updateSystemRepository(group);
            return;
        }
        // A lone remover becomes rpm -e with the name of its first obsoleted package as the only
        // argument.
        mode = "-e";
        Log(3) << "installPackages: removers found in installGroup, use 'rpm -e'\n";
        const Dependency* removed = group.front()->getObsolete(0);
        if (!removed) throw error(3, 1, 1, 3) << internalErrorText("Installer", 470) << ".";
        const std::string name = removed->getName();
        arguments.push_back(name);
        const std::string text = Messages::getMessage("install_remove") + name;
        Progress().step("removing", text);
        reportProgressStep("install_remove", text);
    } else {
        const bool kernel =
            std::any_of(group.begin(), group.end(), [](const Package* p) { return p->isKernel(); });
        const Package* first = group.front();
        // The whole group shares one mode, so a kernel mixed with other packages is refused rather
        // than run with rpm -i.
        if (kernel) {
            if (!std::all_of(group.begin(), group.end(),
                             [](const Package* p) { return p->isKernel(); }))
                throw error(5, 1, 1, 3) << Messages::getMessage("err_kernel_depsproblem");
            mode = "-i";
            Log(3) << "installPackages: kernel installation detected, use 'rpm -i'\n";
        } else {
            // Only this one system release combined with this one package version switches a
            // non-kernel group to rpm -i.
            const Opsys system;
            if (system->os_vendor == "FedoraCore" && system->version == "7" &&
                std::string(first->name) == "xml-commons-apis" &&
                first->getVersion()->getVersion() == "1.3.03") {
                Log(3) << "Notice: install xml-commons-apis-1.3.03 with rpm -i flag\n";
                mode = "-i";
            }
        }
        std::string text = Messages::getMessage("install_install_package");
        for (std::size_t i = 0; i < group.size(); ++i) {
            arguments.push_back(fileNameOf(group[i]));
            text += (i ? ", " : "") + textOf(group[i]);
        }
        reportProgressStep("install_install_package", text);
    }
    // rpm gets the files or names as words of its own, without a shell, so a
    // group of any size the system accepts reaches it whole.
    CommandLine command{"rpm", mode};
    if (Options::instance().debug) command << "-v";

    const Package* first = group.front();
    // The first package decides the installer for the whole group: rpm for RPM packages and
    // removers, sh for shell-script packages, an error for anything else.
    if (dynamic_cast<const RPMPackage*>(first) || isRemover(first)) {
        // The test copy is taken before the arguments go into command and runs as an ordinary
        // command. A failed test stops the run before any journal is opened or package is changed.
        CommandLine test = command;
        test << "--test";
        if (runInstallCommand(test.append(arguments), true, RunKind::ordinary) != 0)
            throw error(5, 1, 2, 3) << Messages::getMessage("err_installation_stopped");
        RpmJournal journal(installedNames(group), "");
        int status = 0;
        try {
            status = runInstallCommand(command.append(arguments), true);
        } catch (error& e) {
            journal.reportUnfinished(e);
            throw;
        }
        // A nonzero status is made into an error and handed to the journal before being thrown,
        // just as a failure to run rpm is.
        if (status != 0) {
            error failed(4, 1, 3, 3);
            failed << Messages::getMessage("err_inst_rpms_cmd");
            journal.reportUnfinished(failed);
            throw failed;
        }
        journal.confirm("rpm", "");
    } else if (dynamic_cast<const StdPackage*>(first)) {
        // A shell-script package runs alone; sh gets its file path as the only argument.
        if (group.size() > 1) throw error(5, 1, 1, 3) << Messages::getMessage("err_inst_msh");
        CommandLine script{"sh"};
        if (runInstallCommand(script.append(arguments), false) != 0) {
            Log(1) << Messages::getMessage("install_error") << shellWord(arguments.front())
                   << std::endl;
            throw error(6, 1, 3, 3) << formatMessage("err_inst_shpkg", textOf(first));
        }
    } else {
        Log(1) << "First package in install group is unknown type, can't install it (" << *first
               << ")" << std::endl;
        throw error(3, 1, 1, 3) << Messages::getMessage("err_unkn_pkgtype");
    }
}

int Installer::runInstallCommand(const CommandLine& command, bool rpm, RunKind kind) {
    try {
        // The counters go up before the run, so failed and interrupted commands are counted too.
        if (rpm)
            ++work.rpmCommands;
        else
            ++work.shellRuns;
        return executeCommand(command, true, false, kind);
    } catch (error& e) {
        // During an interrupt, the error is rethrown unchanged, so a cancel is not reported as a
        // failed rpm or shell command.
        if (!isInterrupted()) {
            if (rpm)
                e.push_message(4, 1, 2, 2) << Messages::getMessage("err_inst_rpms_cmd_exec");
            else
                e.push_message(4, 1, 1, 3) << Messages::getMessage("err_exec_shpkg");
        }
        throw;
    }
}

void Installer::runRpmTransaction(const cpkgs_t& group) {
    reportProgressStep("installing_pkglist", Messages::getMessage("installing_pkglist"));
    for (const Package* p : group) Log(0) << "package " << *p << std::endl;

    // What the child does is settled here: the child must not touch the
    // repository, whose lookups may rebuild indexes and log.
    struct Element {
        const Package* install;  // null for an erase element
        std::string erase;
    };
    std::vector<Element> elements;
    // Non-removers become install elements. A remover becomes one erase element per obsoleted
    // package that is installed; obsoleted packages not installed are left out.
    for (const Package* p : group) {
        if (!isRemover(p)) {
            elements.push_back({p, {}});
            continue;
        }
        for (const auto& entry : repository->getObsoleted(p))
            if (entry.second->getType() == 's') elements.push_back({nullptr, entry.second->name});
    }
    ++work.transactions;
    // The callback only reads the prepared elements, so the child adds them in group order without
    // a repository lookup.
    runRpmTransactionInChild([&](RpmTransaction& transaction) {
        for (const Element& e : elements) {
            if (e.install)
                transaction.add(*e.install);
            else
                transaction.remove(e.erase);
        }
    });
}

// Obsoleted installed packages are turned to 'z' first, then installed packages of the same name
// with a lower version, and only then is the group set to 's'. So neither scan takes a group
// member for an installed package. Example: installed foo 1.0 and group foo 2.0 leave 1.0 as 'z'
// and 2.0 as 's' before the purge.
void Installer::updateSystemRepository(const cpkgs_t& group) {
    Log(3) << "DEBUG: Installer::updateSystemRepository() entry:" << std::endl;
    for (const Package* p : group) {
        for (const auto& entry : repository->getObsoleted(p)) {
            Package* q = entry.second;
            if (q->getType() != 's') continue;
            Log(3) << "DEBUG: The package " << *q
                   << " was removed from the system because it was replaced (obsoleted) with "
                      "package "
                   << *p << std::endl;
            q->setType('z');
        }
    }
    for (const Package* p : group) {
        for (const auto& entry : repository->findByName(p->name)) {
            Package* q = entry.second;
            if (q->getType() != 's' || !(*q->getVersion() < *p->getVersion())) continue;
            Log(3) << "DEBUG: The package " << *q
                   << " was removed from the system because it was replaced with the newer "
                      "package "
                   << *p << std::endl;
            q->setType('z');
        }
    }
    for (const Package* p : group) {
        const_cast<Package*>(p)->setType('s');
        Log(3) << "DEBUG: The package " << *p << " is now installed in the system" << std::endl;
    }
    repository->purgeRemovedPackages();
}
