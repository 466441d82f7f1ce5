// The up2date back end: the list of the selection and two up2date runs.
#include "installers/install_up2date.h"

#include <optional>

#include "components/component_manager.h"
#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/products_progress.h"
#include "core/progress.h"
#include "installers/rpm_journal.h"
#include "packages/package.h"
#include "sys/exec_cmd.h"
#include "sys/shell_quote.h"

InstallUp2date::InstallUp2date(Repository* repository, ComponentManager* componentManager,
                               SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

InstallUp2date::~InstallUp2date() = default;

// rfind with position 0 matches only at the start: "zdn-hotfix-2" goes to the second run,
// "my-zdn-hotfix" to the first.
bool InstallUp2date::isLastRunPackage(const std::string& name) {
    return name.rfind("zdn-updates", 0) == 0 || name.rfind("zdn-hotfix", 0) == 0;
}

const cpkgs_t& InstallUp2date::resolveAll() {
    Repository& repo = *repository;
    ComponentManager& components = *componentManager;
    components.getBootstrapperPackagesToInstall(bootstrapperPackages, repo);
    // A filled list means resolveAll already ran; the bootstrapper packages above were collected
    // again before this raises.
    if (!installList.empty())
        throw error(3, 1, 1, 3) << internalErrorText("InstallUp2date", 28) << ".";
    // installList starts as a copy of the bootstrapper packages, and the checked components'
    // packages are appended to it.
    installList = bootstrapperPackages;
    components.getPackagesToInstall(installList, repo, configurator);
    return installList;
}

void InstallUp2date::checkDiskSpace() { componentManager->checkDiskSpace(); }

void InstallUp2date::install(bool systemOnly) {
    Progress().stage(4, 1);
    Progress().step("install", Messages::getMessage("installling_pkgs"));
    installPrep();
    installPackages(installList, systemOnly);
    installPost();
}

void InstallUp2date::installPackages(const cpkgs_t& list, bool /*systemOnly*/) {
    // The journal is optional so that the catch can tell whether it was built; an error raised
    // before emplace reaches the catch with nothing to report.
    std::optional<RpmJournal> journal;
    int status = 0;
    try {
        journal.emplace(installedNames(list), "");
        if (ProductsProgress* progress = ProductsProgress::instance()) progress->set_started();
        std::string first;
        std::string last;
        // Each name is shell-quoted and followed by a blank, because the command string runs
        // through a shell; for example, the list {a, zdn-hotfix-2} makes first hold a and last
        // hold zdn-hotfix-2.
        for (const Package* p : list) {
            const std::string name = p->getName();
            (isLastRunPackage(name) ? last : first) += shellQuote(name) + " ";
        }
        if (!first.empty())
            status = executeCommand((commandStart + first).c_str(), true, false,
                                    RunKind::packageTransaction);
        // The second run follows only a successful first run, or no first run at all, since status
        // then stays 0.
        if (status == 0 && !last.empty())
            status = executeCommand((commandStart + last).c_str(), true, false,
                                    RunKind::packageTransaction);
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_pkginst_up2date_exec");
        if (journal) journal->reportUnfinished(e);
        throw;
    }
    // Raised outside the try so that the exec message is not added; journal is set here because
    // status can only become nonzero after emplace.
    if (status != 0) {
        error failed(6, 1, 3, 3);
        failed << Messages::getMessage("err_pkginst_up2date");
        journal->reportUnfinished(failed);
        throw failed;
    }
    journal->ended();
    // A cancel that the up2date runs outlived is raised only after the journal ended.
    Progress::checkInterrupt();
}
