// Fetching, verifying and running a newer installer binary.
#include "updates/self_upgrade.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <vector>

#include "catalog/build_manager.h"
#include "catalog/release.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/version.h"
#include "sys/exec_cmd.h"
#include "sys/file_fetcher.h"
#include "sys/md5.h"
#include "sys/opsys.h"
#include "sys/options.h"
#include "sys/private_variables.h"
#include "sys/shell_quote.h"
#include "sys/source_url.h"

namespace SelfUpgrade {

namespace {

const char* const cacheDir = "/var/cache/vellomark_installer";
const char* const probeOption = "--print-version-of-this-binary";
// The restart argument list and the texts it adds to the saved command line.
std::vector<char*> restartArguments;
std::deque<std::string> restartTexts;

void addArgument(const std::string& text) {
    restartTexts.push_back(text);
    restartArguments.push_back(restartTexts.back().data());
}

// Adds the selected releases, naming each product before its first release;
// a first Tavik release needs no name, Tavik being the default product.
class V : public BuildManager::Visitor {
public:
    void visitRelease(std::shared_ptr<Release> release) override {
        if (!release->selected) return;
        const std::string productId = release->product ? release->product->id : "";
        if (lastProduct.empty() && productId == "tavik") {
            addArgument("--select-release-id");
            addArgument(release->id);
            return;
        }
        if (productId != lastProduct) {
            if (productId.empty())
                throw error(3, 1, 1, 3) << internalErrorText("SelfUpgrade", 190) << ".";
            lastProduct = productId;
            addArgument("--select-product-id");
            addArgument(productId);
        }
        addArgument("--select-release-id");
        addArgument(release->id);
    }
    void visitBuild(Build&) override {}
    void visitAddon(Addon&) override {}

private:
    std::string lastProduct;
};

// Removes a file of the cache; a failure is logged, never raised, so that it
// cannot stop a start.
void removeQuietly(const std::string& path) {
    try {
        fileops::remove(path);
    } catch (const error& e) {
        Log(2) << e.get_messages();
    } catch (const std::exception& e) {
        Log(2) << e.what() << "\n";
    }
}

// Every cached installer's name starts so; the system's facts follow.
const char* const binaryNamePrefix = "vellomark_installer_";

// Whether a debugging line (level 3) reaches any of the log's sinks.
bool debugLogged() {
    return Log::file_level >= 3 || Log::stderr_level >= 3 || Log::mail_level >= 3;
}

// Whether the directory holds an entry whose name starts with `prefix`; an
// unreadable directory may hold anything.
bool holdsNameStartingWith(const std::string& dir, const char* prefix) {
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return true;
    bool found = false;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strncmp(entry->d_name, prefix, std::strlen(prefix)) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

}  // namespace

std::string get_cache_dir() {
    std::string dir = cacheDir;
    if (!fileops::exists(dir)) {
        // Only root may look into it: what lies there is run as root.
        const mode_t previous = ::umask(077);
        try {
            fileops::create_directory(dir);
        } catch (...) {
            ::umask(previous);
            throw;
        }
        ::umask(previous);
    }
    fileops::add_trailing_char(dir, '/');
    return dir;
}

std::string get_binary_name() {
    const Opsys os;
    return binaryNamePrefix + os->os_vendor + "_" + os->version + "_" + os->arch;
}

std::string read_md5sum(const std::string& path) {
    std::string word;
    std::ifstream in(path);
    in >> word;
    if (word.empty()) throw error(1, 1, 1, 3) << Messages::getMessage("err_self_upgrade_no_md5sum");
    return word;
}

std::string get_binary_version(const std::string& path) {
    try {
        // Only the answer counts; what a broken binary complains about would
        // only clutter the console of this start.
        const std::string version =
            getCommandOutputFirstLine(shellQuote(path), std::string(probeOption) + " 2>/dev/null");
        Log(3) << "DEBUG: SelfUpgrade: version is " << version << "\n";
        return version;
    } catch (const error&) {
        Log(3) << "Warning: unable to get version from YB executable " << path << "\n";
        return "";
    }
}

void get_new_version(const SourceUrl& source) {
    Log(0) << "Getting new version of Vellomark Installer...\n";
    try {
        const std::string dir = get_cache_dir();
        // A source may name its catalogue file; the binaries lie beside it.
        std::string location = source.getDirUrl() + binary_directory;
        fileops::add_trailing_char(location, '/');
        FileFetcher fetcher{SourceUrl(location), dir};
        const std::string name = get_binary_name();

        std::string md5Path = fetcher.getDocument(name + ".md5sum");
        const std::string expected = read_md5sum(md5Path);
        std::string binary = fetcher.getFile(name, expected);
        if (fetcher.mainSource.isLocal()) {
            // A local source is read where it lies; the binary that runs is
            // always the verified copy in the cache, which belongs to the
            // installer whoever owns the source's file.
            fileops::copy_contents(md5Path, dir + name + ".md5sum");
            fileops::copy_contents(binary, dir + name);
            binary = dir + name;
            if (md5FileHex(binary) != expected)
                throw error(4, 1, 1, 2) << formatMessage("err_mk5check", binary);
        }
        if (::chmod(binary.c_str(), 0500) != 0) {
            throw error(4, 2, 1, 3)
                << "Unable to change permissions on fresh Vellomark Installer file.";
        }
        if (!required_version.empty()) {
            const std::string version = get_binary_version(binary);
            if (Version(version) < Version(required_version)) {
                throw error(1, 1, 1, 3) << formatMessage("err_selfupg_avail_ver_too_low", version);
            }
            Log(3) << "DEBUG: SelfUpgrade: just downloaded version is satisfy requires from "
                      "product's config\n";
        }
    } catch (error& e) {
        e.push_message(1, 1, 1, 3)
            << formatMessage("err_unable_to_satisfy_version", required_version);
        throw;
    }
    Log(0) << "Getting done, Vellomark Installer is ready to restart.\n";
}

char** get_arguments_with_state(const char* interactionMode, const SourceUrl& source,
                                const std::string& target, const Downloader::Proxy& proxy,
                                checked_autoclean_pointer<BuildManager>& catalogue) {
    Log(3) << "DEBUG: SelfUpgrade::get_arguments_with_state entry.\n";
    restartArguments.clear();
    restartTexts.clear();
    for (char** argument = Options::programArgv; argument && *argument; ++argument)
        restartArguments.push_back(*argument);
    addArgument("--source");
    addArgument(source.url);
    addArgument("--target");
    addArgument(target);
    if (!proxy.host.empty()) {
        addArgument("--proxy-host");
        addArgument(proxy.host);
        addArgument("--proxy-port");
        addArgument(std::to_string(proxy.port));
        if (!proxy.user.empty()) {
            // restart() moves the password into the environment.
            addArgument("--proxy-user");
            addArgument(proxy.user);
            addArgument("--proxy-password");
            addArgument(proxy.password);
        }
    }
    if (catalogue) {
        V visitor;
        catalogue->accept(visitor);
    }
    addArgument("--disable-browser");
    addArgument("--set-user-interaction-mode");
    addArgument(interactionMode);
    restartArguments.push_back(nullptr);
    return restartArguments.data();
}

void restart(char** arguments) {
    Log(0) << "Doing restart of Vellomark Installer..."
           << "\n";
    const std::string path = get_cache_dir() + get_binary_name();

    // The password of the proxy would show in every process listing: it
    // travels in the environment of the new program alone.
    const std::string none = "\n";  // not a value the option can hold
    std::string password = none;
    std::vector<std::string> kept = Options::withoutProxyPassword(arguments, &password);
    if (kept.empty()) kept.emplace_back();
    kept.front() = path;
    std::vector<char*> argv;
    for (auto& argument : kept) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentTexts;
    const std::string prefix = std::string(Options::proxyPasswordVariable) + "=";
    for (char** entry = environ; entry && *entry; ++entry)
        if (std::string(*entry).compare(0, prefix.size(), prefix) != 0)
            environmentTexts.emplace_back(*entry);
    if (password != none) environmentTexts.push_back(prefix + password);
    // The web interface's token and session, kept out of this process's
    // environment, go on to the new program alone.
    for (const std::string& entry : privateVariables()) environmentTexts.push_back(entry);
    std::vector<char*> environment;
    for (auto& entry : environmentTexts) environment.push_back(entry.data());
    environment.push_back(nullptr);

    {
        Log line(3);
        line << "DEBUG: try to do execv with following args:";
        for (char** argument = argv.data(); *argument; ++argument) line << " '" << *argument << "'";
        line << "\n";
    }
    ::execve(path.c_str(), argv.data(), environment.data());
    const int code = errno;
    std::fprintf(stderr, "Can't re-run Yarrowby: %s\n", std::strerror(code));
    std::exit(1);
}

void check_cache_on_start() {
    Log(3) << "DEBUG: SelfUpgrade: current version YB is " << own_version << "\n";
    std::string dir;
    struct stat status {};
    try {
        dir = get_cache_dir();
    } catch (const error& e) {
        Log(3) << "DEBUG: SelfUpgrade: unable to get status of cache directory.\n"
               << e.get_messages();
        return;
    }
    if (::stat(dir.c_str(), &status) != 0) {
        Log(3) << "DEBUG: SelfUpgrade: unable to get status of cache directory.\n";
        return;
    }
    // Whoever can write there could have this installer run anything as root.
    if ((status.st_mode & 022) != 0 || status.st_uid != ::geteuid()) {
        Log(2) << "DEBUG: SelfUpgrade: cache directory is unsecure, avoid to using it.\n";
        return;
    }

    char** saved = Options::programArgv;
    // The binary's name holds the system's facts, and detecting them runs
    // commands. When no cached installer can be there, the running program
    // is not one, and the lines naming it would not be logged, the check
    // ends as it would with the name known, and the modes that only print
    // something start no process.
    const std::string prefix = dir + binaryNamePrefix;
    const bool runningFromCache =
        saved && saved[0] && std::strncmp(saved[0], prefix.c_str(), prefix.size()) == 0;
    if (!runningFromCache && !debugLogged() && !holdsNameStartingWith(dir, binaryNamePrefix))
        return;
    const std::string path = dir + get_binary_name();
    if (saved && saved[0] && path == saved[0]) {
        Log(3) << "DEBUG: SelfUpgrade: already runing from cache."
               << "\n";
        return;
    }
    Log(3) << "DEBUG: SelfUpgrade: search cached YB binary in " << path << "\n";
    if (!fileops::exists(path)) {
        Log(3) << "DEBUG: SelfUpgrade: not exists, return "
               << "\n";
        return;
    }
    Log(3) << "DEBUG: SelfUpgrade: exists, checking md5sum for it"
           << "\n";
    const std::string md5Path = path + ".md5sum";
    if (!fileops::exists(md5Path)) {
        Log(3) << "DEBUG: SelfUpgrade: md5sum file is not exists, return "
               << "\n";
        return;
    }
    std::string expected;
    try {
        expected = read_md5sum(md5Path);
    } catch (const error& e) {
        // Left in place it would fail every later start the same way.
        Log(2) << e.get_messages();
        removeQuietly(md5Path);
        return;
    }
    const std::string sum = md5FileHex(path);
    if (sum.empty() || sum != expected) {
        Log(2) << "SelfUpgrade: md5 missmatch, do not execute this file.\n";
        return;
    }

    const std::string version = get_binary_version(path);
    Log(3) << "DEBUG: SelfUpgrade: version YB in cache is " << version << "\n";
    if (version.empty()) return;
    bool newer = false;
    try {
        newer = Version(own_version) < Version(version);
        if (newer) {
            Log(3) << "DEBUG: SelfUpgrade: in cache is more recent, switch to it"
                   << "\n";
            restart(saved);
        }
    } catch (...) {
        Log(3) << "Warning: unable to execute version from YB self-upgrade cache."
               << "\n";
        return;
    }
    Log(3) << "DEBUG: SelfUpgrade: not execute from cache, clean it."
           << "\n";
    // A stale binary that stays is harmless: the next start finds it not
    // newer again.
    removeQuietly(path);
}

}  // namespace SelfUpgrade
