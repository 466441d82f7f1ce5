// The FreeBSD ports installer: the INDEX read into the repository, the
// selection resolved, the product ports installed one by one.
#include "installers/install_pkg.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include "components/component_manager.h"
#include "components/yb_component.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/bsd_ports_support.h"
#include "installers/resolve_with_solver.h"
#include "packages/package.h"
#include "sources/source_manager.h"
#include "sys/exec_cmd.h"
#include "sys/options.h"
#include "sys/value_lists.h"

using bsdports::q;

namespace {

// An origin beginning with this prefix marks a product port, which is typed 'b'. Every other port
// is typed 'u'.
const char* const productOriginPrefix = "kelvor/";

// The ports that are built with PACKAGE_BUILDING set.
bool buildsAsPackage(const std::string& origin) {
    // Only these two exact origins match. installPackages sets PACKAGE_BUILDING before running
    // portupgrade for them.
    return origin == "kelvor/zdn-tomcat-configurator" || origin == "kelvor/zdn-spamassassin";
}

// Gives every checked component's own port options to the ports.
class setopt : public ComponentManager::Visitor {
public:
    explicit setopt(BSDPortsConfigurator& configurator) : configurator(configurator) {}
    void visitComponent(YbComponent& component) override {
        // Unchecked components and components without port options are skipped. Each remaining
        // component's options go to the configurator in visiting order.
        if (!component.checked || component.portsOptions.empty()) return;
        Log(3) << "set component specific option for " << component.name << '\n';
        configurator.setPortsOptions(component.portsOptions);
    }

private:
    BSDPortsConfigurator& configurator;
};

// Splits "name-version" at its last '-'; false when there is none or it is the
// first character.
bool splitNameVersion(const std::string& text, std::string& name, std::string& version) {
    // The last '-' splits the text, so "foo-bar-1.2" gives "foo-bar" and "1.2". "-1.0" is refused,
    // while "foo-" succeeds with an empty version.
    const std::size_t dash = text.rfind('-');
    if (dash == std::string::npos || dash == 0) return false;
    name = text.substr(0, dash);
    version = text.substr(dash + 1);
    return true;
}

}  // namespace

InstallPkg::InstallPkg(Repository* repository, ComponentManager* componentManager,
                       SystemSpecificConfigurator* configurator, SourceManager* sources)
    : Installer(repository, componentManager, configurator),
      ports_configurator(dynamic_cast<BSDPortsConfigurator*>(configurator)),
      source_manager(sources) {}

InstallPkg::~InstallPkg() = default;

std::string InstallPkg::defaultPortupgradeArgs() {
    // The two %s placeholders are passed to portupgrade literally as part of the log-file
    // argument.
    return " --verbose --use-packages -w --log-file " + BSDPortsConfigurator::privateDir() +
           "/yb3_port_%s::%s.log";
}

std::string InstallPkg::originToFileTag(const std::string& origin) {
    std::string tag = origin;
    // For example, "www/apache" becomes "www_apache", which can be part of a single file name.
    for (char& c : tag)
        if (c == '/') c = '_';
    return tag;
}

const cpkgs_t& InstallPkg::resolveAll() {
    Repository& repo = *repository;
    ComponentManager& components = *componentManager;
    components.getBootstrapperPackagesToInstall(bootstrapperPackages, repo);
    if (!installList.empty()) throw error(3, 1, 1, 3) << internalErrorText("InstallPkg", 47) << ".";
    installList.insert(installList.end(), bootstrapperPackages.begin(), bootstrapperPackages.end());
    components.getPackagesToInstall(installList, repo, configurator);

    // Port options are set before the index is refreshed. The index is then read into the
    // repository before requirements are resolved and the solver runs.
    setopt visitor(*ports_configurator);
    components.accept(visitor);
    ports_configurator->refreshPortsIndex();
    bsdports::progressStep("searching_need_pkgs");
    getPackagesFromIndex();
    repo.resolveRequires();
    try {
        resolveWithSolver(repo, installList, true, true);
    } catch (const error& e) {
        // An incomplete list would build ports whose dependencies nobody
        // asked for: the installation stops here.
        Log(2) << "Warning: " << e.get_messages() << "\n";
        throw;
    }
    return installList;
}

void InstallPkg::checkDiskSpace() { componentManager->checkDiskSpace(); }

void InstallPkg::getPackagesFromIndex() {
    Log(3) << "DEBUG: InstallPkg::getPackagesFromIndex(): entry\n";
    const std::string index = ports_configurator->getIndexFilePath();
    // Without an index file nothing is added, and the solver works only with what the repository
    // already holds.
    if (!fileops::exists(index)) {
        Log(3) << "DEBUG: InstallPkg::getPackagesFromIndex: index not found\n";
        return;
    }
    std::string portsdir = ports_configurator->portsdir;
    // The trailing '/' is stripped so "/usr/ports/" and "/usr/ports" compare the same. Then
    // "/usr/ports/www/apache" gives the origin "www/apache".
    fileops::strip_trailing_char(portsdir, '/');

    std::ifstream in(index);
    std::map<std::string, Package*> created;
    std::map<std::string, std::string> runDepends;
    std::vector<std::string> fields;
    std::string line;
    // The loop ends once the stream has failed. The failed read clears line, which yields one
    // field and is skipped as short.
    for (unsigned long number = 1; in; ++number) {
        Progress::checkInterrupt();
        if (!std::getline(in, line)) line.clear();
        fields.clear();
        std::size_t start = 0;
        // Empty fields are kept, so "a||b" gives three fields and the column positions stay fixed.
        for (;;) {
            const std::size_t bar = line.find('|', start);
            fields.emplace_back(line, start,
                                bar == std::string::npos ? std::string::npos : bar - start);
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        // Fields 0, 1 and 11 are used below, so a line needs at least 13 fields to be read.
        if (fields.size() < 13) {
            Log(3) << "Warning: line " << number << " contains " << fields.size()
                   << " fields, less than 13, skip it\n";
            continue;
        }
        // Only a line with enough fields reaches this test, so an empty ports directory with a
        // short or empty index raises nothing.
        if (ports_configurator->portsdir.empty())
            throw error(3, 1, 1, 3) << internalErrorText("InstallPkg", 346) << ".";
        if (fields[1].compare(0, portsdir.size(), portsdir) != 0) {
            Log(3) << "Warning: ports dir of " << fields[0] << " not in " << portsdir << ", skip\n";
            continue;
        }
        // A path equal to the ports directory, or only one character longer, gives an empty
        // origin, and the package becomes type 'u'.
        const std::string origin = fields[1].size() > portsdir.size() + 1
                                       ? fields[1].substr(portsdir.size() + 1)
                                       : std::string();
        std::string name;
        std::string version;
        // A name that ends in '-' has no version, and no package is made
        // without one: the line is skipped as broken.
        if (!splitNameVersion(fields[0], name, version) || version.empty()) {
            Log(3) << "Warning: line " << number << ": name-ver field broken: " << fields[0]
                   << ", skip\n";
            continue;
        }
        // A package is made only for a name that neither this read nor the repository already
        // knows. The first line for a name sets its version and type.
        if (!created.count(name) && !repository->findNewest(name)) {
            Package* p = repository->own(new Package(name, version));
            p->setType(origin.compare(0, std::strlen(productOriginPrefix), productOriginPrefix) == 0
                           ? 'b'
                           : 'u');
            created.emplace(name, p);
        }
        // Run-depends are recorded for every accepted line, including names the repository already
        // had, and a later line for the same name overwrites an earlier one.
        runDepends[name] = fields[11];
    }
    // New packages join the repository only after the whole file is read, so the dependency pass
    // below finds them with findNewest.
    for (const auto& [name, p] : created) repository->addPackage(p, nullptr);
    for (const auto& [name, depends] : runDepends) {
        Package* p = repository->findNewest(name);
        if (!p) throw error(3, 1, 1, 3) << internalErrorText("InstallPkg", 402) << ".";
        // Each package gets a copy of its own provide before its requirements are added.
        p->addProvideDependency(p->getSelfProvide()->clone());
        for (const std::string& word : splitSpaceSeparated(depends)) {
            std::string required;
            std::string requiredVersion;
            if (!splitNameVersion(word, required, requiredVersion)) {
                Log(3) << "Warning: name-ver field in run-depend of " << name << " broken: " << word
                       << ", skip\n";
                continue;
            }
            // Requirements are by name only: the dependency's version is split off and not used.
            // Words without a usable '-' were skipped above.
            p->addRequires(required.c_str());
        }
    }
    Log(3) << "DEBUG: InstallPkg::getPackagesFromIndex(): out\n";
}

bool InstallPkg::checkKlInstall() {
    YbComponent& base = componentManager->getBaseComponent("");
    if (base.buildPackages.empty()) throw error(0, 0, 0, 0) << "Main component is empty!";
    // The first build package of the base component gives the port origin that is probed.
    const std::string origin = base.buildPackages.front()->getFileName();
    try {
        // An invalid origin raises here, and the handler below turns that into false, the same as
        // a failed make target.
        bsdports::requirePortOrigin(origin);
        const int status = executeCommand(
            ("cd " + q(ports_configurator->portsdir + "/" + origin) + " && make kl-install-check")
                .c_str(),
            false, false);
        if (status == 0) {
            Log(2) << "Make target kl-install-check success\n";
            return true;
        }
        Log(2) << "Make target kl-install-check failed\n";
    } catch (const error& e) {
        Log(2) << "Error while make kl-install-check: " << e.get_messages();
    }
    return false;
}

void InstallPkg::install(bool systemOnly) {
    Progress().stage(4, static_cast<unsigned>(installList.size()));
    bsdports::progressStep("install_start");
    ports_configurator->cleanProductPorts();
    // The list resolveAll produced is dropped and refilled from getPackagesToInstall, so this run
    // uses that list.
    installList.clear();
    componentManager->getPackagesToInstall(installList, *repository, configurator);
    // BATCH=yes is placed in the environment before the ports are built.
    bsdports::setEnv("BATCH", "yes");
    if (!systemOnly) {
        installPrep();
        ports_configurator->prepare();
        installPackages(installList, false);
        installPost();
    } else {
        ports_configurator->prepare();
        installPackages(installList, true);
    }
    // Product ports are cleaned both before and after the installation.
    ports_configurator->cleanProductPorts();
}

void InstallPkg::installPackages(const cpkgs_t& list, bool systemOnly) {
    std::string arguments = Options::instance().portupgradeArgs;
    if (arguments.empty()) arguments = defaultPortupgradeArgs();
    // The kl-install route is chosen once, for the whole list, by probing the base component's
    // port.
    const bool makeWay = checkKlInstall();
    const std::string& portsdir = ports_configurator->portsdir;

    for (const Package* constPackage : list) {
        Progress::checkInterrupt();
        Package* package = const_cast<Package*>(constPackage);
        const std::string origin = package->getFileName();
        // Packages whose file name holds no '/' are not ports and are skipped.
        if (origin.find('/') == std::string::npos) continue;
        bsdports::requirePortOrigin(origin);

        std::string command;
        if (makeWay) {
            reportProgressStep("install_install_port",
                               Messages::getMessage("install_install_port") + origin);
            command = "cd " + q(portsdir + "/" + origin) + " && make";
            if (systemOnly) command += " -DSYSTEM_ONLY";
            command += " kl-install";
        } else {
            command = "portupgrade " + arguments + " --results-file " +
                      q(BSDPortsConfigurator::privateDir() + "/yb3_portupgrade_" +
                        originToFileTag(origin) + ".log");
            // With systemOnly, portupgrade is told to exclude every port under the product origin
            // prefix.
            if (systemOnly) command += " --exclude 'kelvor/*'";
            if (buildsAsPackage(origin)) bsdports::setEnv("PACKAGE_BUILDING", "yes");
            // -N is added for a port that is not installed yet. An installed one is upgraded.
            if (!repository->findInstalled(package->name)) {
                command += " -N ";
                reportProgressStep("install_install_port",
                                   Messages::getMessage("install_install_port") + origin);
            } else {
                command += " ";
                reportProgressStep("install_upgrade_port",
                                   Messages::getMessage("install_upgrade_port") + origin);
            }
            command += q(origin);
        }

        int status = 0;
        try {
            status = executeCommand(command.c_str(), true, false, RunKind::packageTransaction);
        } catch (error& e) {
            // After a cancel the error is rethrown as it is, without naming the port.
            if (isInterrupted()) throw;
            e.push_message(4, 1, 1, 2) << formatMessage("err_port_inst_exec", origin);
            throw;
        }
        if (status != 0) throw error(5, 1, 3, 2) << formatMessage("err_port_inst", origin);
        ::unsetenv("PACKAGE_BUILDING");
        // The installed packages are read again after each port, so findInstalled sees ports that
        // earlier iterations installed.
        source_manager->rereadSysPkg();
    }
    // A cancel that the last port's installation outlived.
    Progress::checkInterrupt();
}
