// The yum back end: the list of the selection and one yum command per call.
#include "installers/install_yum.h"

#include <cstdio>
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
    if (!installList.empty()) throw error(3, 1, 1, 3) << internalErrorText("InstallYum", 31) << ".";
    installList = bootstrapperPackages;
    componentManager->getPackagesToInstall(installList, repo, configurator);
    return installList;
}

void InstallYum::install(bool systemOnly) {
    Progress().stage(4, 1);
    Progress().step("install", Messages::getMessage("installling_pkgs"));
    installPrep();
    installPackages(installList, systemOnly);
    installPost();
}

CommandLine InstallYum::yumCommand(const cpkgs_t& list) const {
    CommandLine command{"yum", "-y"};
    const checked_pointer<SystemSpecificConfigurator> present(configurator);
    auto* yum = dynamic_cast<YumConfigurator*>(&*present);
    if (!yum) throw error(3, 1, 1, 3) << internalErrorText("InstallYum", 94) << ".";
    for (const std::string& id : yum->repoIds) command << "--enablerepo" << id;
    command << "install";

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

    for (const Package* p : list) command << p->getName();
    return command;
}

void InstallYum::installPackages(const cpkgs_t& list, bool /*systemOnly*/) {
    int status = 0;
    try {
        const CommandLine command = yumCommand(list);
        if (ProductsProgress* progress = ProductsProgress::instance()) progress->set_started();
        status = executeCommand(command, true, false);
    } catch (error& e) {
        if (!isInterrupted())
            e.push_message(4, 1, 1, 2) << Messages::getMessage("err_pkginst_yum_exec");
        throw;
    }
    if (status != 0) throw error(6, 1, 3, 3) << Messages::getMessage("err_pkginst_yum");
    requireInstalled(list);
}

// A yum (or dnf) that ends well has installed what it was given; a package
// that rpm does not know afterwards (a transaction cut short, a package yum
// passed over) makes the installation a failure, not a success.
void InstallYum::requireInstalled(const cpkgs_t& list) {
    CommandLine query{"rpm", "-q", "--queryformat", "%{NAME}\\n"};
    query.environment = {"LANG=C", "LC_ALL=C"};
    for (const Package* p : list)
        if (p->getType() != 'd') query << p->getName();
    if (query.words.size() == 4) return;
    std::vector<std::string> missing;
    SystemCmd rpm(query, SystemCmd::READ, false);
    char line[4096];
    while (std::fgets(line, sizeof line, rpm.outFile)) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const std::string head = "package ", tail = " is not installed";
        if (text.size() > head.size() + tail.size() && text.rfind(head, 0) == 0 &&
            text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
            missing.push_back(text.substr(head.size(), text.size() - head.size() - tail.size()));
    }
    rpm.close();
    if (missing.empty()) return;
    error failed(6, 1, 3, 3);
    failed << "yum ended without an error, but these packages are not installed:";
    for (const std::string& name : missing) failed << " " << name;
    failed << ". Run 'yum install";
    for (const std::string& name : missing) failed << " " << shellWord(name);
    failed << "' as root, or start the installation again.";
    throw failed;
}
