// The zypper back end: the dry run and its plan, and the real installation.
#include "installers/install_zypper.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "components/component_manager.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/fixed_file.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/products_progress.h"
#include "core/progress.h"
#include "core/tinybind.h"
#include "core/unique_fd.h"
#include "installers/rpm_journal.h"
#include "packages/package.h"
#include "sys/command_line.h"
#include "sys/exec_cmd.h"
#include "sys/options.h"
#include "sys/shell_quote.h"
#include "sys/system_cmd.h"

InstallZypper::InstallZypper(Repository* repository, ComponentManager* componentManager,
                             SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator) {}

// Both the program's error and any standard exception are caught and logged, since a destructor
// must not throw; without a successful last run, or with no run at all, the file is left in place.
InstallZypper::~InstallZypper() {
    if (!installSucceeded) return;
    try {
        fileops::remove(dryRunFile);
    } catch (const error& e) {
        Log(0) << e.get_messages();
    } catch (const std::exception& e) {
        Log(0) << "Failed to delete " << dryRunFile << ": " << e.what() << "\n";
    }
}

CommandLine InstallZypper::commandStart(const char* options) {
    CommandLine command{"zypper"};
    if (Options::instance().debug) command << "--verbose";
    const std::string words = options;
    // The string is split on single blanks and empty words are dropped, so doubled or trailing
    // blanks add nothing. For "a  b ", at=0 finds end=1 and adds a; at=2 finds end=2 and skips;
    // at=3 finds end=4 and adds b; at=5 ends the loop.
    for (std::size_t at = 0; at < words.size();) {
        std::size_t end = words.find(' ', at);
        if (end == std::string::npos) end = words.size();
        if (end > at) command << words.substr(at, end - at);
        at = end + 1;
    }
    return command;
}

std::vector<std::string> InstallZypper::makePackageArgs(const cpkgs_t& list,
                                                        bool includeRemovals) const {
    std::vector<std::string> words;
    for (const Package* p : list) {
        // A 'd' package goes by the name its first obsolete gives; when getObsolete(0) gives null
        // it goes by its own name, like any other kind.
        const Dependency* removed = p->getType() == 'd' ? p->getObsolete(0) : nullptr;
        // For example, a remover whose first obsolete is foo becomes the word -foo.
        words.push_back(removed ? "-" + removed->getName() : std::string(p->getName()));
    }
    // Removals come after every package word; the dry run always asks for them, and the real run
    // only when install() does.
    if (includeRemovals)
        for (const std::string& name : componentManager->getPackagesToRemove(*repository))
            words.push_back("-" + name);
    return words;
}

const cpkgs_t& InstallZypper::resolveAll() {
    Repository& repo = *repository;
    ComponentManager& components = *componentManager;
    components.getBootstrapperPackagesToInstall(bootstrapperPackages, repo);
    // A filled list means a second call; bootstrapperPackages was already refilled above by then.
    if (!installList.empty())
        throw error(3, 1, 1, 3) << internalErrorText("InstallZypper", 38) << ".";
    installList = bootstrapperPackages;
    components.getPackagesToInstall(installList, repo, configurator);
    // With nothing selected no dry run happens, and requestedPackages keeps its earlier value.
    if (installList.empty()) return installList;
    // The request is copied before the plan is appended, so the real run names only what was asked
    // and zypper plans the rest again.
    requestedPackages = installList;

    const std::string& searching = Messages::getMessage("searching_need_pkgs");
    Progress().step("searching_need_pkgs", searching);
    Log(0) << searching << "\n";
    // The exit status is passed on rather than raised, so that readDryRun can print zypper's own
    // messages before the run stops.
    readDryRun(runDryRun());
    return installList;
}

// The output goes to its fixed name under /tmp without following a link
// planted there, and only into a file of our own.
int InstallZypper::runDryRun() {
    // installList is still only the request here, because the plan has not been read yet; removals
    // are always included.
    CommandLine command = commandStart(dryRunOptions);
    command.append(makePackageArgs(installList, true));
    std::string why;
    // The file is opened before zypper starts, so an unwritable file raises without running zypper
    // at all.
    UniqueFd file = openFixedFile(dryRunFile, O_WRONLY, 0644, true, why);
    if (!file) throw error(4, 1, 1, 2) << formatMessage("err_filewrite1", dryRunFile, why);
    int status = 0;
    try {
        SystemCmd dryRun(command, SystemCmd::READ, false);
        char block[1024];
        std::size_t got;
        // zypper's output is copied in blocks of up to 1024 bytes until fread returns 0, and only
        // then is the exit status collected.
        while ((got = std::fread(block, 1, sizeof block, dryRun.outFile)) > 0) {
            if (!writeAll(file.get(), block, got))
                throw error(4, 2, 1, 2) << "Unable to write data to file: " << std::strerror(errno);
        }
        status = dryRun.wait();
        dryRun.close();
    } catch (const error& e) {
        Log(0) << "Error: " << e.get_messages() << "\n";
        Log(1) << "See zypper output in the file " << dryRunFile << "\n";
        throw error(5, 1, 1, 3) << Messages::getMessage("err_installation_stopped");
    }
    // A failing close is checked outside the try, so it is reported as a write error and not
    // turned into err_installation_stopped.
    if (file.close() != 0)
        throw error(4, 1, 1, 2) << formatMessage("err_filewrite2", dryRunFile,
                                                 std::strerror(errno));
    // A nonzero status is only logged here; readDryRun turns it into the stop after it has shown
    // zypper's messages.
    if (status != 0) Log(2) << "zypper exited with code " << status << "\n";
    return status;
}

void InstallZypper::readDryRun(int status) {
    // zypper's messages keep their line breaks and spacing.
    TiXmlBase::SetCondenseWhiteSpace(false);
    tinybind::Document document(dryRunFile);
    TiXmlElement* root = tinybind::getRoot(document, "stream");
    if (status != 0) {
        Log(0) << "\n";
        // The top-level messages and the description of each prompt are printed in document order;
        // elements of any other name are passed over.
        for (tinybind::children child("", root->FirstChildElement()); child; ++child) {
            const std::string name = child->Value();
            if (name == "message") {
                Log(0) << tinybind::getText(tinybind::element(child.current), false) << "\n";
            } else if (name == "prompt") {
                tinybind::children description =
                    tinybind::findChild(tinybind::element(child.current), "description");
                if (description)
                    Log(0) << tinybind::getText(tinybind::element(description.current), false)
                           << "\n";
            }
        }
        Log(0) << "\n";
        throw error(5, 1, 1, 3) << Messages::getMessage("err_installation_stopped");
    }
    // A successful dry run without an install-summary element raises the internal error.
    TiXmlElement* summary = root->FirstChildElement("install-summary");
    if (!summary) throw error(3, 1, 1, 3) << internalErrorText("InstallZypper", 131) << ".";
    // to-install is read first, so the name check in the later lists also sees zypper's new
    // installs; the removals become removers.
    readSolvables(summary, "to-install", false);
    readSolvables(summary, "to-remove", true);
    for (const char* list : {"to-upgrade", "to-downgrade", "to-upgrade-change-arch",
                             "to-downgrade-change-arch", "to-reinstall", "to-change-arch"})
        readSolvables(summary, list, false);
}

void InstallZypper::readSolvables(TiXmlElement* summary, const char* listName, bool removal) {
    TiXmlElement* list = summary->FirstChildElement(listName);
    if (!list) return;
    for (tinybind::children solvable("solvable", list->FirstChildElement("solvable")); solvable;
         ++solvable) {
        const tinybind::element node(solvable.current);
        // Only solvables of type package count; solvables of any other type are skipped.
        if (tinybind::getAttribute(node, "type") != "package") continue;
        const std::string name = tinybind::getAttribute(node, "name");
        const std::string edition = tinybind::getAttribute(node, "edition");
        if (removal) {
            // The repository makes each remover, and removals skip the duplicate check that the
            // other lists get.
            const Package* remover = repository->addRemoverFor(name);
            Log(2) << "  add to remove list " << *remover << "\n";
            installList.push_back(remover);
            continue;
        }
        // A name already in the list, whether requested or planned earlier, is skipped whatever
        // its edition: a requested foo that zypper upgrades stays the requested package.
        const bool listed = std::any_of(installList.begin(), installList.end(),
                                        [&](const Package* p) { return name == p->getName(); });
        if (listed) continue;
        // Plan packages get kind 'u' and zypper's edition; planned owns them, so the raw pointers
        // in installList stay valid as long as the installer.
        auto package = std::make_unique<Package>(name, edition);
        package->setType('u');
        Log(2) << "  add to install list " << *package << "\n";
        installList.push_back(package.get());
        planned.push_back(std::move(package));
    }
}

// A run that fails after an earlier one succeeded (the PREP run over the
// bootstrapper packages) is a failed installation: the dry-run file stays.
void InstallZypper::runInstall(bool includeRemovals) {
    // Reset before anything can fail, so every exit except a completed run leaves it false.
    installSucceeded = false;
    std::optional<RpmJournal> journal;
    int status = 0;
    try {
        CommandLine command = commandStart(installOptions);
        // The real run names requestedPackages, not installList: zypper plans again, and the 'u'
        // plan packages and dry-run removers are never passed.
        command.append(makePackageArgs(requestedPackages, includeRemovals));
        // The journal is built after the command, so an error while building the command reaches
        // the catch with no journal.
        journal.emplace(installedNames(requestedPackages), "zypper install --force");
        if (ProductsProgress* progress = ProductsProgress::instance()) progress->set_started();
        status = executeCommand(command, true, false, RunKind::packageTransaction);
    } catch (error& e) {
        // A cancel keeps its message unchanged; the runner's other errors get the zypper exec
        // message.
        if (!isInterrupted())
            e.push_message(4, 1, 1, 2) << Messages::getMessage("err_pkginst_zypper_exec");
        if (journal) journal->reportUnfinished(e);
        throw;
    }
    // Raised outside the try so that the exec message is not added; journal exists because
    // executeCommand ran after emplace.
    if (status != 0) {
        error failed(6, 1, 3, 3);
        failed << Messages::getMessage("err_pkginst_zypper");
        journal->reportUnfinished(failed);
        throw failed;
    }
    // zypper's own status is not the whole truth: what it was asked for must
    // be in rpm's database.
    journal->confirm("zypper", "zypper install");
    // Set before the cancel check, so a cancel after a good run still lets the destructor delete
    // the file.
    installSucceeded = true;
    Progress::checkInterrupt();
}

void InstallZypper::install(bool /*systemOnly*/) {
    Progress().stage(4, 1);
    Progress().step("install", Messages::getMessage("installling_pkgs"));
    installPrep();
    // Removals happen only in this run; installPackages, which the PREP step may call, leaves them
    // out.
    runInstall(true);
    installPost();
}

void InstallZypper::installPackages(const cpkgs_t& /*list*/, bool /*systemOnly*/) {
    // Whatever list installPrep passes, zypper gets the whole request again, not only the
    // bootstrapper packages.
    runInstall(false);
}
