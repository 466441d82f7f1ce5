// The yum back end: the list of the selection and one yum command per call.
#include "installers/install_yum.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "components/component_manager.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/products_progress.h"
#include "core/progress.h"
#include "installers/rpm_journal.h"
#include "installers/yum_configurator.h"
#include "packages/package.h"
#include "sys/command_line.h"
#include "sys/exec_cmd.h"
#include "sys/shell_quote.h"
#include "sys/system_cmd.h"

InstallYum::InstallYum(Repository* repository, ComponentManager* componentManager,
                       SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

InstallYum::~InstallYum() = default;

const cpkgs_t& InstallYum::resolveAll() {
    Repository& repo = *repository;
    componentManager->getBootstrapperPackagesToInstall(bootstrapperPackages, repo);
    // A filled list means a second call; by then the bootstrapper packages were already collected
    // again.
    if (!installList.empty()) throw error(3, 1, 1, 3) << internalErrorText("InstallYum", 31) << ".";
    // The checked components' packages are appended to a copy of the bootstrapper packages; no
    // repository info is read and no solver runs.
    installList = bootstrapperPackages;
    componentManager->getPackagesToInstall(installList, repo, configurator);
    return installList;
}

void InstallYum::install(bool systemOnly) {
    Progress().stage(4, 1);
    Progress().step("install", Messages::getMessage("installling_pkgs"));
    // installPrep runs before the main list and installPost after it; systemOnly is passed on, but
    // installPackages ignores it.
    installPrep();
    installPackages(installList, systemOnly);
    installPost();
}

CommandLine InstallYum::yumCommand(const cpkgs_t& list) const {
    CommandLine command{"yum", "-y"};
    const checked_pointer<SystemSpecificConfigurator> present(configurator);
    // Only the yum configurator holds the repository ids to enable; any other configurator fails
    // the cast and raises the internal error.
    auto* yum = dynamic_cast<YumConfigurator*>(&*present);
    if (!yum) throw error(3, 1, 1, 3) << internalErrorText("InstallYum", 94) << ".";
    // Each id becomes its own pair of words: ids {a, b} give --enablerepo a --enablerepo b.
    for (const std::string& id : yum->repoIds) command << "--enablerepo" << id;
    command << "install";

    // A local visitor takes the excludes of checked components only and writes them straight into
    // command; it holds a reference, so it lives only inside this call.
    class ExcludePackages : public ComponentManager::Visitor {
    public:
        explicit ExcludePackages(CommandLine& command) : command(command) {}
        void visitComponent(YbComponent& component) override {
            if (!component.checked) return;
            Log(3) << "Get list of excluded packages from selected component " << component.name
                   << "\n";
            for (const std::string& name : component.exPackages) command << "--exclude" << name;
        }

    private:
        CommandLine& command;
    } exclude(command);
    componentManager->accept(exclude);

    // Package names come last, after install and the exclude options.
    for (const Package* p : list) command << p->getName();
    return command;
}

void InstallYum::installPackages(const cpkgs_t& list, bool /*systemOnly*/) {
    std::optional<RpmJournal> journal;
    int status = 0;
    try {
        const CommandLine command = yumCommand(list);
        // The journal is emplaced only after the command was built, so a failure in yumCommand
        // reaches the catch with no journal to report to.
        journal.emplace(installedNames(list), "yum reinstall");
        if (ProductsProgress* progress = ProductsProgress::instance()) progress->set_started();
        status = executeCommand(command, true, false, RunKind::packageTransaction);
    } catch (error& e) {
        // A cancel keeps its own message; only the runner's other errors get the yum exec message.
        if (!isInterrupted())
            e.push_message(4, 1, 1, 2) << Messages::getMessage("err_pkginst_yum_exec");
        if (journal) journal->reportUnfinished(e);
        throw;
    }
    // Raised outside the try so that the exec message is not added as well; journal is always set
    // here because executeCommand ran after emplace.
    if (status != 0) {
        error failed(6, 1, 3, 3);
        failed << Messages::getMessage("err_pkginst_yum");
        journal->reportUnfinished(failed);
        throw failed;
    }
    // Confirmation comes before the cancel check, so rpm's database is examined even when the user
    // cancelled while yum ran.
    journal->confirm("yum", "yum install");
    Progress::checkInterrupt();
}
