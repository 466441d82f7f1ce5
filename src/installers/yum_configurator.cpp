// yum's readiness, the product repositories in a repository file of our own,
// and package questions answered by "yum info".
#include "installers/yum_configurator.h"

#include "common/checked_pointer.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/replacement_file.h"
#include "installers/product_repositories.h"
#include "installers/rpm_journal.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "packages/rpm_package.h"
#include "packages/version.h"
#include "sys/command_line.h"
#include "sys/exec_cmd.h"
#include "sys/options.h"
#include "sys/regexp.h"
#include "sys/shell_quote.h"

// Only stores the three values; the repository file is first written by doConfigure.
YumConfigurator::YumConfigurator(const std::string& productsSource, SourceManager* sources,
                                 Repository* repository)
    : productsSource(productsSource), sources(sources), repository(repository) {}

// A destructor must not throw. A failed removal is therefore only logged, and the file may stay in
// /etc/yum.repos.d.
YumConfigurator::~YumConfigurator() {
    try {
        removeRepositoryFile();
    } catch (const error& e) {
        Log(0) << e.get_messages();
    } catch (const std::exception& e) {
        Log(0) << "Failed to delete " << repositoryFile << ": " << e.what() << "\n";
    }
}

void YumConfigurator::removeRepositoryFile() { fileops::remove(repositoryFile); }

// A missing /usr/bin/yum fails on every system. The version check that follows applies only to
// CentOS with a known version from 5.0 up to, but not including, 6.0: "5.8" is checked, "6.2" and
// "4.9" are not.
void YumConfigurator::checkReady(const Opsys& os) {
    if (!fileops::exists(yumExecutable))
        throw error(4, 1, 1, 2) << Messages::getMessage("err_yum_not_found");
    if (os->os_vendor == "CentOS" && !os->version.empty()) {
        const Version version(os->version);
        if (!(version < Version("5.0")) && version < Version("6.0")) {
            const Package* yum = checked_pointer<Repository>(repository)->findInstalled("yum");
            // When the package database holds no yum record, the version cannot be judged and
            // readiness is assumed; this return skips the final notice.
            if (!yum) return;
            if (*yum->getVersion() < Version(lowestVersion)) {
                updateYum();
                // The record found above was read before the update, so the version is asked of
                // the system again. An empty answer counts as too old.
                const std::string now = repository->getPkgVersionFromSystemDirectly("yum");
                if (now.empty() || Version(now) < Version(lowestVersion))
                    throw error(4, 1, 1, 2) << Messages::getMessage("err_yum_version_unsupported");
            }
        }
    }
    Log(2) << "Notice: seems yum is ready to use\n.";
}

void YumConfigurator::updateYum() {
    Log(0) << Messages::getMessage("process_update_yum") << "\n";
    // Even when the update fails, the caller's version check still decides whether to go on.
    if (executeCommand(updateCommand, false, false) != 0)
        Log(2) << "Warning: Attemt to update Yum utility failed.\n";
}

// The file is written beside its place and renamed over it, so yum never
// reads half a file. The ids are those of this file alone: an id of a source
// dropped since the last writing would make every yum command of the back end
// fail on a repository that no longer exists.
void YumConfigurator::doConfigure() {
    // The server address only goes into the commented-out mirrorlist and gpgkey lines, so yum
    // never contacts it through this file.
    const std::string server = Options::defaultSource;
    std::string text =
        "\n## This is temporary appended by Vellomark from Kelvor for \n"
        "## specify source of product's packages for yum.\n";
    std::vector<std::string> ids;
    for (const ProductRepository& product : productRepositories(sources)) {
        std::string url = product.url;
        if (!url.empty() && url[0] == '/') url = "file://" + url;
        text += "[" + product.id + "]\n";
        text += "name=Vellomark product " + product.releaseId + " " + product.kindName + "\n";
        text += "baseurl=" + url + "\n";
        text += "#mirrorlist=" + server + product.id + ".mirrors\n";
        text += "enabled=0\n";
        text += "#gpgkey=" + server + "RPM-GPG-KEY-vellomark\n";
        text += "gpgcheck=0\n";
        text += "\n";
        ids.push_back(product.id);
    }
    ReplacementFile file(repositoryFile, 0644);
    file.write(text);
    file.commit();
    // The ids are replaced only after the commit succeeds. If writing throws, repoIds still names
    // the repositories of the file that stayed in place.
    repoIds = std::move(ids);

    // What a run cut short left unfinished is installed again, with the
    // product repositories at hand, before anything is decided on it.
    CommandLine reinstall{"yum", "-y"};
    // For ids a and b this builds "yum -y --enablerepo a --enablerepo b reinstall". The flags are
    // needed because every section is written with enabled=0.
    for (const std::string& id : repoIds) reinstall << "--enablerepo" << id;
    reinstall << "reinstall";
    RpmJournal::repair(reinstall, "yum reinstall");
}

YumConfigurator::Info YumConfigurator::readInfo(const std::vector<std::string>& lines) {
    // The key is letters only, padding spaces are allowed before the colon, and the value is the
    // rest of the line. "Version     : 3.2.29" yields key Version, value 3.2.29. A later Version
    // or Release line overwrites an earlier one, and every other key is ignored.
    Regexp pattern("^([[:alpha:]]+) *: (.+)$", true);
    Info info;
    for (const std::string& line : lines) {
        if (!pattern.matchSub(line)) continue;
        const std::string key = pattern.getMatch(1);
        if (key == "Version") info.version = pattern.getMatch(2);
        if (key == "Release") info.release = pattern.getMatch(2);
    }
    return info;
}

const Package* YumConfigurator::doGetPackageInfo(const std::string& name) {
    try {
        // LANG and LC_ALL are set to C so that the field names come out in English. stderr is
        // discarded, and the name is shell-quoted.
        const Info info = readInfo(getCommandOutput(
            "env LANG=C LC_ALL=C yum info " + shellQuote(name) + " 2>/dev/null", ""));
        if (info.version.empty()) {
            Log(2) << "Package " << name << " is not found in yum repos\n";
            return nullptr;
        }
        const std::string version =
            info.release.empty() ? info.version : info.version + "-" + info.release;
        auto package = std::make_unique<RPMPackage>(name, version);
        package->setFileName(infoFileName);
        package->setType('u');
        // The record is owned by packages, so the returned pointer lives as long as the
        // configurator. Each call appends a new record, even for a name asked before.
        packages.push_back(std::move(package));
        return packages.back().get();
    } catch (const error& e) {
        Log(2) << "Error: " << e.get_messages() << "\n";
        return nullptr;
    }
}
