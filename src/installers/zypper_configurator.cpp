// zypper's readiness, the product repositories registered with zypper and
// removed again, and package questions answered by "zypper info".
#include "installers/zypper_configurator.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "common/checked_pointer.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "installers/product_repositories.h"
#include "installers/rpm_journal.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "packages/rpm_package.h"
#include "packages/version.h"
#include "sys/command_line.h"
#include "sys/exec_cmd.h"
#include "sys/regexp.h"
#include "sys/shell_quote.h"

namespace {

// Both the URL and the alias are shell-quoted. The repository type is always given as rpm-md.
std::string addCommand(const std::string& alias, const std::string& url) {
    return "zypper addrepo -t rpm-md " + shellQuote(url) + " " + shellQuote(alias);
}

std::string removeCommand(const std::string& alias) {
    return "zypper removerepo " + shellQuote(alias);
}

// Runs "zypper removerepo" and returns its exit code. While another zypper
// holds zypper's lock (exit code 7) the removal is tried again for a while:
// after a cancel, the zypper that was installing can still be at work when the
// repositories are removed, and a repository left behind would keep serving
// the products' packages to zypper after the run.
int removeWaitingForLock(const std::string& alias) {
    // The deadline is fixed once, before the first attempt. With 60 s and 500 ms retries that
    // allows about 120 attempts, and a locked attempt that ends after the deadline returns its 7.
    const auto until = std::chrono::steady_clock::now() + ZypperConfigurator::lockWait;
    bool told = false;
    for (;;) {
        const int status = executeCommand(removeCommand(alias).c_str(), false, false);
        // Any exit code other than 7, including 0, is returned at once and never retried.
        if (status != ZypperConfigurator::lockedExitCode ||
            std::chrono::steady_clock::now() >= until)
            return status;
        // Announced once per removal, not on every retry.
        if (!told) {
            Log(0) << "Waiting for another zypper to end, to remove the repository " << alias
                   << "\n";
            told = true;
        }
        std::this_thread::sleep_for(ZypperConfigurator::lockRetry);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// One registered repository.

ZypperConfigurator::Repo::Repo(const std::string& alias, const std::string& url) : alias(alias) {
    Log(3) << "DEBUG: try to add " << alias << " to zypper repos.\n";
    int status = 0;
    try {
        // The first addrepo failing usually means the alias already exists. The alias is removed,
        // with that exit code ignored, and added once more.
        status = executeCommand(addCommand(alias, url).c_str(), false, false);
        if (status != 0) {
            Log(2) << "Info: zypper return non-zero code: try to remove this ID and add it "
                      "again.\n";
            executeCommand(removeCommand(alias).c_str(), false, true);
            status = executeCommand(addCommand(alias, url).c_str(), false, false);
        }
    } catch (error& e) {
        // The runner's own error is kept underneath, and err_addrepo_zypper is pushed on top
        // before rethrowing.
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_addrepo_zypper");
        throw;
    }
    // Throwing from the constructor means no Repo exists, so no destructor will later try to
    // remove an alias that was never added.
    if (status != 0) {
        Log(3) << "DEBUG: Unable to add " << alias << " to zypper: exit code is " << status
               << ".\n";
        throw error(4, 1, 1, 2) << Messages::getMessage("err_addrepo_zypper");
    }
}

void ZypperConfigurator::Repo::remove() {
    // The flag makes removal happen once: after a successful remove(), the destructor does
    // nothing.
    if (!registered) return;
    const int status = removeWaitingForLock(alias);
    if (status != 0)
        throw error(4, 1, 1, 2) << "Unable to remove the repository " << alias
                                << " from zypper: exit code " << status << ".";
    // The flag is cleared only on success, so the destructor tries again after a failed removal.
    registered = false;
}

// A repository left registered would keep serving the products' packages to
// zypper after the run, so the administrator is told which one it is.
ZypperConfigurator::Repo::~Repo() {
    // Only `error` is caught. The log line names the exact command the administrator can run by
    // hand.
    try {
        remove();
    } catch (const error& e) {
        Log(0) << "Warning: " << e.get_messages() << "Remove it with: zypper removerepo "
               << shellQuote(alias) << "\n";
    }
}

// ---------------------------------------------------------------------------

ZypperConfigurator::ZypperConfigurator(const std::string& productsSource, SourceManager* sources,
                                       Repository* repository)
    : productsSource(productsSource), sources(sources), repository(repository) {}

ZypperConfigurator::~ZypperConfigurator() {
    Log(0) << Messages::getMessage("process_restore_zypper_sources") << "\n";
    // Resetting in order removes the repositories in registration order. A Repo still shared
    // elsewhere through its shared_ptr is removed only when its last owner drops it.
    for (auto& repo : repos) repo.reset();
    repos.clear();
}

void ZypperConfigurator::checkReady() {
    if (!fileops::exists(zypperExecutable))
        throw error(4, 1, 1, 2) << Messages::getMessage("err_zypper_not_found");
    // Without an installed zypper record the version is not checked and zypper counts as ready.
    const Package* zypper = checked_pointer<Repository>(repository)->findInstalled("zypper");
    if (zypper && *zypper->getVersion() < Version(lowestVersion)) {
        Log(2) << "Info: zypper version is " << *zypper->getVersion() << "\n";
        throw error(4, 1, 1, 2) << Messages::getMessage("err_zypper_version_unsupported");
    }
    Log(2) << "Notice: seems zypper is ready to use\n";
}

void ZypperConfigurator::doConfigure() {
    Log(0) << Messages::getMessage("process_configure_zypper_sources") << "\n";
    std::set<std::string> used;
    for (const ProductRepository& product : productRepositories(sources)) {
        // A duplicate id stops the run here. Repositories added earlier in this loop stay
        // registered, and the removal pass below does not run.
        if (!used.insert(product.id).second)
            throw error(1, 1, 1, 3) << "Unable to configure sources to zypper: Used Release and "
                                       "Addons have not uniq IDs.";
        // An alias already held is kept as it stands; its URL is not compared, so it is not
        // registered again.
        const bool registered = std::any_of(repos.begin(), repos.end(), [&](const auto& repo) {
            return repo->alias == product.id;
        });
        if (registered) continue;
        repos.push_back(std::make_shared<Repo>(product.id, product.url));
    }
    // Drops what the current sources no longer use. With a, b held and b, c now used, c was added
    // above, a is removed here, and repos ends as b, c.
    for (auto it = repos.begin(); it != repos.end();) {
        if (used.count((*it)->alias)) {
            ++it;
            continue;
        }
        (*it)->remove();
        it = repos.erase(it);
    }

    // What a run cut short left unfinished is installed again, with the
    // product repositories registered, before anything is decided on it.
    RpmJournal::repair(CommandLine{"zypper", "--non-interactive", "--no-gpg-checks", "install",
                                   "--auto-agree-with-licenses", "--force"},
                       "zypper install --force");
}

std::string ZypperConfigurator::readVersion(const std::vector<std::string>& lines) {
    Regexp pattern("^([[:alpha:]]+) *: (.+)$", true);
    std::string version;
    for (const std::string& line : lines) {
        // Every output line is logged at debug level, whether or not it matches.
        Log(3) << "Zypper output: " << line << "\n";
        if (pattern.matchSub(line) && pattern.getMatch(1) == "Version")
            version = pattern.getMatch(2);
    }
    return version;
}

const Package* ZypperConfigurator::doGetPackageInfo(const std::string& name) {
    try {
        // The command runs non-interactively, imports repository keys automatically and skips GPG
        // checks, so that zypper never waits for an answer. stderr is discarded.
        const std::string version = readVersion(getCommandOutput(
            "env LANG=C LC_ALL=C zypper --non-interactive --gpg-auto-import-keys --no-gpg-checks "
            "info " +
                shellQuote(name) + " 2>/dev/null",
            ""));
        if (version.empty()) {
            Log(2) << "Package " << name << " is not found in zypper repos\n";
            return nullptr;
        }
        // Unlike yum, only the Version field is used; no release is appended.
        auto package = std::make_unique<RPMPackage>(name, version);
        package->setFileName(infoFileName);
        package->setType('u');
        packages.push_back(std::move(package));
        return packages.back().get();
    } catch (const error& e) {
        Log(2) << "Error: " << e.get_messages() << "\n";
        return nullptr;
    }
}
