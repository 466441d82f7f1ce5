// The apt-get back end: the dry run, the installation and the debconf answers.
#include "installers/install_deb.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalog/build.h"
#include "catalog/build_inf_file.h"
#include "components/component_manager.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/products_progress.h"
#include "core/progress.h"
#include "core/unique_fd.h"
#include "installers/debian_apt_configurator.h"
#include "installers/debian_names.h"
#include "packages/package.h"
#include "packages/version.h"
#include "sys/exec_cmd.h"
#include "sys/host_utils.h"
#include "sys/regexp.h"
#include "sys/shell_quote.h"
#include "sys/system_cmd.h"

// needJavaSelections compares package names with these entries exactly, so a name that differs in
// any character does not trigger the debconf preset.
const std::vector<std::string> InstallDeb::javaPackages = {"j2re1.4", "j2sdk1.4", "sun-java6-jdk",
                                                           "sun-java6-jre"};

namespace {

// The component of the tree whose build packages or key packages name
// `package`, as "The component C of product P"; empty when none does.
std::string owningComponent(const ComponentManager& tree, const std::string& package) {
    // The visitor stops recording after the first component that names the package, so the owner
    // reported is the first one reached in the order tree.accept visits them.
    class Finder : public ComponentManager::Visitor {
    public:
        explicit Finder(const std::string& package) : package(package) {}
        void visitComponent(YbComponent& component) override {
            if (!owner.empty()) return;
            bool names =
                std::any_of(component.buildPackages.begin(), component.buildPackages.end(),
                            [&](const Package* p) { return p && package == p->getName(); });
            // Build packages are compared through their Package names, skipping null entries. Key
            // package sets hold plain strings and are compared as text.
            for (const auto& set : component.keyPackageSets)
                names = names || std::find(set.begin(), set.end(), package) != set.end();
            if (!names) return;
            const std::string product = component.getProductId();
            owner = "The component " + component.name +
                    (product.empty() ? "" : " of product " + product);
        }
        // This refers to the caller's string, which outlives the finder because the finder exists
        // only inside owningComponent.
        const std::string& package;
        std::string owner;
    } finder(package);
    tree.accept(finder);
    return finder.owner;
}

// After a failed or cancelled apt-get: what dpkg left unfinished is shown as
// after a success that left some, and `failure` gets the commands that finish
// it. A dpkg that cannot be asked is only logged: the failure stays the one
// to report.
void addUnfinishedPackages(error& failure) {
    std::string unfinished;
    try {
        // A failure to query dpkg must not replace the apt-get failure the caller is about to
        // rethrow, so it is only logged.
        unfinished = DebianAPTConfigurator::unfinishedPackages();
    } catch (const error& e) {
        Log(0) << "Unable to ask dpkg for unfinished packages: " << e.get_messages();
        return;
    }
    if (unfinished.empty()) return;
    Log(0) << unfinished;
    // Ends the dpkg listing with a newline when it lacks one, so the next log line starts on its
    // own line.
    if (unfinished.back() != '\n') Log(0) << "\n";
    failure.push_message(6, 1, 3, 3) << DebianAPTConfigurator::unfinishedAdvice;
}

// For packages a 1.0 and b 2 this gives "a-1.0 b-2 " with a trailing blank. An empty list gives
// "(empty)", so the debug log never shows a blank list.
std::string listText(const cpkgs_t& list) {
    std::string text;
    for (const Package* p : list) {
        text += p->getName();
        text += "-" + p->getVersion()->toString() + " ";
    }
    return text.empty() ? "(empty)" : text;
}

}  // namespace

InstallDeb::InstallDeb(Repository* repository, ComponentManager* componentManager,
                       SystemSpecificConfigurator* configurator)
    : Installer(repository, componentManager, configurator),
      apt_configurator(dynamic_cast<DebianAPTConfigurator*>(configurator)) {
    // dynamic_cast yields null for any configurator that is not the APT one, which leaves
    // apt_configurator empty.
    if (apt_configurator.empty())
        throw error(3, 1, 1, 3) << Messages::getMessage("err_deb_initobj");
    if (!fileops::exists(aptGetPath)) throw error(4, 1, 1, 2) << Messages::getMessage("err_no_apt");
}

InstallDeb::~InstallDeb() = default;

void InstallDeb::checkDiskSpace() { componentManager->checkDiskSpace(); }

CommandLine InstallDeb::aptGet() {
    CommandLine command;
    // The prefix's words hold no blank: its leading assignments go to the
    // environment, the rest are apt-get and its options.
    const std::string prefix = aptGetPrefix;
    // Example: "DEBIAN_FRONTEND=noninteractive" and "LANG=C" come before any command word, so they
    // go to the environment. "apt-get" starts the words, and a later word such as
    // "Dpkg::options::=--force-confdef" stays an argument even though it holds '='. Doubled blanks
    // would give empty words, which are dropped. When at passes the end, the loop stops.
    for (std::size_t at = 0; at < prefix.size();) {
        std::size_t end = prefix.find(' ', at);
        if (end == std::string::npos) end = prefix.size();
        std::string word = prefix.substr(at, end - at);
        if (command.words.empty() && word.find('=') != std::string::npos)
            command.environment.push_back(std::move(word));
        else if (!word.empty())
            command << std::move(word);
        at = end + 1;
    }
    return command;
}

CommandLine InstallDeb::getAptGetCommand() const {
    // Without a build on the base component the release name stays empty and the target becomes
    // "-t" "*".
    const std::shared_ptr<Build>& build = componentManager->getBaseComponent("").build;
    std::string releaseName;
    if (build) {
        // The release name from the build's inf file takes precedence over the build's own field.
        releaseName = build->buildInfFile ? build->buildInfFile->build.os_release_name
                                          : build->os_release_name;
    }
    CommandLine command = aptGet();
    command << "-t" << releaseName + "*";
    return command;
}

std::vector<std::string> InstallDeb::getPackageNames(const cpkgs_t& list, bool systemOnly) const {
    // A package word is checked against Debian's syntax before it reaches
    // apt-get; the error names the component that brought the name.
    auto checkedName = [this](const std::string& name) {
        // The owner search walks the whole component tree, so it runs only when a name is refused.
        if (isDebianPackageName(name)) return name;
        error refused(1, 1, 1, 3);
        refused << "The package name '" << name << "' is not a Debian package name.";
        const std::string owner = owningComponent(*componentManager, name);
        if (!owner.empty()) refused.push_message(0, 0, 0, 0) << owner << " names it.";
        throw refused;
    };
    std::vector<std::string> words;
    words.reserve(list.size());
    for (const Package* p : list) {
        switch (p->getType()) {
            case 'd':
                // A dummy remover contributes the name of its first requirement. A remover with no
                // requirement adds no word.
                if (const Dependency* removed = p->getRequire(0))
                    words.push_back(checkedName(removed->getName()));
                break;
            case 'b': {
                // With systemOnly, product packages give no word at all, so the list can come back
                // empty and installPackages then returns without running apt-get.
                if (systemOnly) break;
                const Version* version = p->getVersion();
                const std::string text = version->toString();
                // A package without versioning data or with an empty version is named bare,
                // leaving the version choice to apt-get. Otherwise it becomes "name=1.2-3".
                if (version->getEpochVersion() == "no_versioning_data" || text.empty()) {
                    words.push_back(checkedName(p->getName()));
                    break;
                }
                // The version is checked before the name, so a package with both a bad name and a
                // bad version reports the version.
                if (!isDebianVersion(text))
                    throw error(1, 1, 1, 3) << "The version '" << text << "' of the package "
                                            << p->getName() << " is not a Debian version.";
                words.push_back(checkedName(p->getName()) + "=" + text);
                break;
            }
            default:
                words.push_back(checkedName(p->getName()));
        }
    }
    return words;
}

bool InstallDeb::needJavaSelections(const cpkgs_t& list) {
    return std::any_of(list.begin(), list.end(), [](const Package* p) {
        return std::find(javaPackages.begin(), javaPackages.end(), p->getName()) !=
               javaPackages.end();
    });
}

const cpkgs_t& InstallDeb::resolveAll() {
    // The bootstrapper packages head the install list, and the components' packages are appended
    // after them.
    componentManager->getBootstrapperPackagesToInstall(bootstrapperPackages, *repository);
    // A non-empty install list means resolveAll already ran. That is the only second-call guard.
    if (!installList.empty()) throw error(3, 1, 1, 3) << internalErrorText("InstallDeb", 80) << ".";
    installList = bootstrapperPackages;
    componentManager->getPackagesToInstall(installList, *repository, configurator);
    // With nothing requested, no dry run is made and the empty list is returned.
    if (installList.empty()) return installList;

    const std::string& checking = Messages::getMessage("checking_deps");
    Progress().step("checking_deps", checking);
    Log(0) << checking << std::endl;

    // Names outside Debian's syntax are refused before apt-get runs, with
    // their own message.
    CommandLine command = getAptGetCommand();
    command << "--just-print"
            << "install";
    command.append(getPackageNames(installList, false));
    std::string output;
    try {
        SystemCmd dryRun(command, SystemCmd::READ, true);
        // Example: "Inst foo (1.2-3 Debian:stable [amd64])" gives action "Inst", name "foo" and
        // version "1.2-3". The name class matches the characters isDebianPackageName accepts.
        Regexp pattern("(Inst|Conf|Remv|Purg) ([a-z0-9+.-]+) \\(([A-Za-z0-9.+:~-]+) .+\\)", true);
        // apt-get writes the installed version of a package it removes in
        // brackets ("Purg name [1.0-1]"), which the pattern above never
        // matches; without this the removals would be missing from the list
        // that the user sees and that the hold rules check.
        Regexp removal("^(Remv|Purg) ([a-z0-9+.-]+) \\[([A-Za-z0-9.+:~-]+)\\]", true);
        // A line longer than the buffer arrives in several pieces, and each piece is matched on
        // its own. The output text still gets every piece.
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, dryRun.outFile) != nullptr) {
            output += buffer;
            // trim removes the trailing newline that fgets keeps, so the anchored patterns see the
            // bare line.
            const std::string line = trim(buffer);
            Log(3) << "DEBUG: output: " << line << std::endl;
            Regexp* matched = &pattern;
            if (!pattern.matchSub(line)) {
                if (!removal.matchSub(line)) continue;
                matched = &removal;
            }
            const std::string action = matched->getMatch(1);
            const std::string name = matched->getMatch(2);
            Log(3) << "DEBUG: resolve with apt: " << action << " " << name << std::endl;
            if (action == "Inst" || action == "Conf") {
                const bool listed =
                    std::any_of(installList.begin(), installList.end(),
                                [&](const Package* p) { return name == p->getName(); });
                // A package already on the list keeps its entry and the version that was asked
                // for; apt-get's version is used only for packages it adds.
                if (listed) continue;
                // The new package is owned by resolved, while installList holds only its raw
                // pointer. Both are members, so the pointer stays valid while the list is used.
                auto package = std::make_unique<Package>(name, matched->getMatch(3));
                package->setType('u');
                Log(2) << "  add to install list " << *package << std::endl;
                installList.push_back(package.get());
                resolved.push_back(std::move(package));
            } else if (action == "Remv" || action == "Purg") {
                // The remover comes from the repository, which keeps it. It is then named on the
                // install command by the package it removes.
                const Package* remover = repository->addRemoverFor(name);
                Log(2) << "  add to remove list " << *remover << std::endl;
                installList.push_back(remover);
            } else {
                Log(2) << "Warning: unhandled apt-get --just-print action: " << action << std::endl;
            }
        }
        // Closing is inside the try, so an error raised while running, reading or closing the dry
        // run reaches the same diagnostics.
        dryRun.close();
    } catch (const error&) {
        // output holds everything read before the failure, which may be only part of apt-get's
        // output.
        Log(0) << "---X--- `apt-get` output ---------------------\n"
               << output << "\n"
               << "---------------------- `apt-get` output ---X---\n";
        Log(0) << Messages::getMessage("process_collecting_error_details") << std::endl;
        // A failure while collecting the sources list or the dpkg listing is only logged. The
        // original error's messages are not carried into the error thrown below.
        try {
            Log(1) << "Sources list:\n";
            executeCommand("cat /etc/apt/sources.list", false, false);
            Log(1) << "Installed in system packages:\n";
            executeCommand("dpkg -l", false, false);
        } catch (const error& e) {
            Log(0) << e.get_messages();
        }
        throw error(5, 1, 1, 3) << Messages::getMessage("err_installation_stopped");
    }
    return installList;
}

void InstallDeb::install(bool systemOnly) {
    Progress().stage(4, 1);
    reportProgressStep("installling_pkgs", Messages::getMessage("installling_pkgs"));
    // PREP runs before the emptiness test, so it runs even when there turns out to be nothing to
    // install.
    if (!systemOnly) installPrep();
    if (installList.empty()) {
        Log(0) << Messages::getMessage("err_no_packages") << std::endl;
        return;
    }
    installPackages(installList, systemOnly);
    if (!systemOnly) installPost();
    Log(1) << "Install command execution success" << std::endl;
}

void InstallDeb::installPackages(const cpkgs_t& list, bool systemOnly) {
    Log(3) << "DEBUG:  installing packages: " << listText(list) << std::endl;
    if (list.empty()) return;
    const std::vector<std::string> names = getPackageNames(list, systemOnly);
    // Returns when every package was left out, for example product packages under systemOnly.
    if (names.empty()) return;
    // The answers are loaded before the install command so debconf already holds them when the
    // Java packages are configured.
    if (needJavaSelections(list)) presetJavaSelections();
    if (apt_configurator->cdrom_in_sources)
        Log(0) << "\n\n" << Messages::getMessage("warn_apt_cdrom_in_source") << "\n\n";

    CommandLine command = getAptGetCommand();
    command << "install";
    command.append(names);
    int status = 0;
    try {
        // The products progress may not exist. When it does, it is marked started just before
        // apt-get runs.
        if (ProductsProgress* progress = ProductsProgress::instance()) progress->set_started();
        status = executeCommand(command, true, false, RunKind::packageTransaction);
    } catch (error& e) {
        // The caught error object itself receives the extra messages and is rethrown with throw;,
        // so the original messages stay first.
        e.push_message(4, 1, 2, 2) << Messages::getMessage("err_deb_inst_exec");
        addUnfinishedPackages(e);
        throw;
    }
    // A non-zero exit without an exception gets its own error, which also lists what dpkg left
    // unfinished.
    if (status != 0) {
        error failed(6, 1, 3, 3);
        failed << Messages::getMessage("err_debinstall");
        addUnfinishedPackages(failed);
        throw failed;
    }
    // apt-get's own status is not the whole truth: a dpkg that was stopped
    // (killed, out of memory) under an apt-get that still ends well leaves
    // packages unpacked but not configured.
    const std::string unfinished = DebianAPTConfigurator::unfinishedPackages();
    if (!unfinished.empty()) {
        Log(0) << unfinished;
        throw error(6, 1, 3, 3) << DebianAPTConfigurator::unfinishedAdvice;
    }
    // A cancel that apt-get outlived.
    Progress::checkInterrupt();
    Log log(3);
    log << "DEBUG:  installed packages: ";
    // Names are shell-quoted only for the log line. The command itself was given word by word.
    for (const std::string& name : names) log << shellWord(name) << " ";
    log << std::endl;
}

// The answers go to a private file of our own (created exclusively, 0600)
// rather than a fixed name under /tmp that another user could have prepared.
void InstallDeb::presetJavaSelections() {
    Log(1) << "Need to install java, set default selections for j2re1.4 and j2sdk1.4" << std::endl;
    char path[] = "/tmp/yarrowby3_debconf_answ.XXXXXX";
    // mkstemp replaces the X's in path in place, so path holds the real file name for the messages
    // and removals below.
    UniqueFd fd(::mkstemp(path));
    if (!fd) throw error(4, 1, 1, 2) << formatMessage("err_filewrite1", path, std::strerror(errno));
    const std::string answers = debconfAnswers;
    if (!writeAll(fd.get(), answers.data(), answers.size()) || fd.close() != 0) {
        // errno is saved before std::remove, which may change it, so the message reports the write
        // or close failure.
        const int code = errno;
        std::remove(path);
        throw error(4, 1, 1, 2) << formatMessage("err_filewrite2", path, std::strerror(code));
    }

    int status = 0;
    try {
        status =
            executeCommand(("debconf-set-selections " + shellQuote(path)).c_str(), false, false);
    } catch (error& e) {
        std::remove(path);
        // After a cancel the error is rethrown without the debconf message, so the report stays
        // about the cancel.
        if (InterruptState::state() == InterruptState::idle)
            e.push_message(4, 1, 1, 2) << Messages::getMessage("err_debconf_exec");
        throw;
    }
    if (status != 0) {
        // On a non-zero status the file is not removed, and the log says where the answers are.
        Log(1) << "The debconf answers stay in " << path << std::endl;
        throw error(4, 1, 1, 3) << Messages::getMessage("err_deb_options");
    }
    fileops::remove(path);
}
