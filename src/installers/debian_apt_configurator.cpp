// APT sources of the product distributions: written, refreshed, checked,
// queried, and put back.
#include "installers/debian_apt_configurator.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/replacement_file.h"
#include "installers/debian_names.h"
#include "installers/install_deb.h"
#include "packages/deb_package.h"
#include "packages/repository.h"
#include "packages/source_sys.h"
#include "packages/version.h"
#include "sources/source_manager.h"
#include "sys/command_line.h"
#include "sys/config_line_value.h"
#include "sys/downloader.h"
#include "sys/exec_cmd.h"
#include "sys/host_utils.h"
#include "sys/opsys.h"
#include "sys/regexp.h"
#include "sys/shell_quote.h"
#include "sys/system_cmd.h"

namespace {

std::string listFilePath() {
    return std::string(DebianAPTConfigurator::sourcesListDir) + "/" +
           DebianAPTConfigurator::listFileName;
}

// The whole file; empty when it cannot be read.
std::string readWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Percent-encoding of a user name or password inside a URL.
std::string urlEscaped(const std::string& value) {
    char* text = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
    if (!text) throw error(4, 1, 1, 2) << "Out of memory while encoding the proxy address";
    std::string result = text;
    curl_free(text);
    return result;
}

// The text of `fields` (the comma-separated fields of a policy release line)
// after "c=", up to the next ','; empty when no field is a section.
std::string sectionField(const std::string& fields) {
    std::size_t start = 0;
    while (start <= fields.size()) {
        std::size_t end = fields.find(',', start);
        if (end == std::string::npos) end = fields.size();
        if (fields.compare(start, 2, "c=") == 0) return fields.substr(start + 2, end - start - 2);
        start = end + 1;
    }
    return std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// The release check's reading of "apt-cache policy".

DebianAPTConfigurator::PolicyScan::PolicyScan(std::string vendor, std::string version)
    : vendor(std::move(vendor)),
      version(std::move(version)),
      shortForm(versionMajorMinor(this->version)) {}

// The release is served when the policy's release version begins with the
// system's version without its patch level. Since Debian 7 a Debian version
// is "release.point": an archive serves every point release of its release
// (version 12.11 of the system, 12.15 of the archive), so there the release
// number alone must agree.
bool DebianAPTConfigurator::PolicyScan::matchesRelease(const std::string& releaseVersion) const {
    if (releaseVersion.compare(0, shortForm.size(), shortForm) == 0) return true;
    if (vendor != "Debian") return false;
    const std::size_t dot = version.find('.');
    const std::string major = version.substr(0, dot);
    if (major.empty() || major.find_first_not_of("0123456789") != std::string::npos ||
        std::atoi(major.c_str()) < 7)
        return false;
    const std::string served = releaseVersion.substr(0, releaseVersion.find(','));
    return served == major || served.compare(0, major.size() + 1, major + ".") == 0;
}

void DebianAPTConfigurator::PolicyScan::addLine(const std::string& line) {
    if (!cdrom && line.find("cdrom://") != std::string::npos) cdrom = true;
    static const Regexp pattern("release.+v=(.+),(.*)", true);
    Regexp release = pattern;
    if (!release.matchSub(line)) return;
    const std::string served = release.getMatch(1);
    Log(3) << "DEBUG: checkSourceForCurrentRelease: " << served << std::endl;
    if (matchesRelease(served)) releaseFound = true;
    // Newer APT ends the line with the architecture ("b=amd64"), so the
    // section is looked for among all fields, not only after the last comma.
    const std::string section = sectionField(served + "," + release.getMatch(2));
    if (!section.empty()) {
        Log(3) << "DEBUG: checkSourceForCurrentRelease: add found section '" << section << "' \n";
        sections.insert(section);
    }
}

// ---------------------------------------------------------------------------

DebianAPTConfigurator::DebianAPTConfigurator(const SourceUrl& sourceLocation,
                                             ComponentManager* /*componentManager*/,
                                             SourceManager* sources)
    : source_manager(sources), source_location(sourceLocation) {}

DebianAPTConfigurator::~DebianAPTConfigurator() {
    try {
        Log(3) << "~DebianAPTConfigurator: apt_conf_d_used=" << (apt_conf_d_used ? "true" : "false")
               << "\n";
        if (apt_conf_d_used) {
            fileops::remove(listFilePath());
        } else if (sources_list_modified) {
            restoreSourcesList();
            aptGetUpdate(false);
        }
    } catch (const error& e) {
        Log(0) << "Failed to restore the APT sources: " << e.get_messages();
    } catch (const std::exception& e) {
        Log(0) << "Failed to restore the APT sources: " << e.what() << "\n";
    }
}

void DebianAPTConfigurator::doConfigure() {
    setProxyEnvironment();
    configureSources();
    aptGetUpdate(true);
    checkSourceForCurrentRelease();
    repairPackageSystem();
}

void DebianAPTConfigurator::reconfigure() {
    restoreSourcesList();
    configureSources();
    aptGetUpdate(true);
}

std::string DebianAPTConfigurator::getSourceLine(std::string apt_repository, std::string apt_source,
                                                 const std::string& catalog_dir) const {
    // These values come from the build description; a line break in one would
    // write lines of the server's choosing into APT's sources.
    requireConfigLineValue(apt_source, "APT source line (apt_source)");
    requireConfigLineValue(apt_repository, "APT source line (apt_repository)");
    requireConfigLineValue(catalog_dir, "APT source line (build directory)");
    std::string line;
    if (!apt_source.empty()) {
        line = "deb ";
        if (source_location.isLocal()) line += "file://";
        std::string src = source_location.getDirUrl();
        Log(3) << "DEBUG: getSourceLine: src 1 = " << src << std::endl;
        if (!source_location.getFileName().empty()) {
            // Without a '/' in the APT source there is nothing to cut at: the
            // directory of the location is used whole.
            const std::size_t slash = apt_source.find('/');
            if (slash != std::string::npos) {
                const std::size_t blank = apt_source.find(' ', slash + 1);
                const std::string stop_before = apt_source.substr(
                    slash + 1, blank == std::string::npos ? std::string::npos : blank - slash - 1);
                Log(3) << "DEBUG: getSourceLine: variable stop_before=" << stop_before << std::endl;
                const std::size_t at = src.find(stop_before);
                if (!stop_before.empty() && at != std::string::npos) src.erase(at);
            }
        }
        line += src;
        if (!catalog_dir.empty()) line += catalog_dir + "/";
        line += apt_source;
    } else if (!apt_repository.empty()) {
        Log(2) << "Warning: deprecated attribute from config used: apt_repository" << std::endl;
        const std::string distribution = Opsys()->os_vendor == "Ubuntu" ? "ubuntu" : "debian";
        std::string location = source_location.url;
        if (source_location.isLocal()) {
            const std::size_t slash = location.rfind('/');
            line = "deb file://" + location.substr(0, slash) + "/" + distribution + " " +
                   apt_repository + "/";
        } else {
            fileops::add_trailing_char(location, '/');
            line = "deb " + location + distribution + " " + apt_repository + "/";
        }
    } else {
        Log(1) << "Warning: a product distribution names neither an APT source nor an APT "
                  "repository; no APT line is written for it"
               << std::endl;
        return std::string();
    }
    requireConfigLineValue(line, "APT source line");
    Log(2) << "Calculated source line is '" << line << "'" << std::endl;
    return line;
}

void DebianAPTConfigurator::aptGetUpdate(bool outputAtLevel0) {
    Log(0) << Messages::getMessage("process_apt_get_update") << std::endl;
    try {
        if (executeCommand("apt-get update", outputAtLevel0, false) != 0)
            Log(0) << "Warning: there are errors in 'apt-get update'" << std::endl;
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_aptget_update_exec");
        throw;
    }
}

void DebianAPTConfigurator::setProxyEnvironment() {
    const Downloader::Proxy& proxy = Downloader::proxy;
    if (proxy.host.empty()) return;
    std::string value = "http://";
    if (!proxy.user.empty())
        value += urlEscaped(proxy.user) + ":" + urlEscaped(proxy.password) + "@";
    value += proxy.host + ":" + std::to_string(proxy.port);
    if (::setenv("http_proxy", value.c_str(), 1) != 0)
        Log(0) << Messages::getMessage("err_set_proxyvar") << std::endl;
}

// Without /etc/apt/sources.list the lines go to a list file of our own in
// /etc/apt/sources.list.d. Otherwise the lines the file lacks are appended
// after a backup of it, behind the two marker lines; the new file replaces the
// old one in one rename, so a crash leaves the old file or the new one.
void DebianAPTConfigurator::configureSources() {
    restoreSourcesList();

    std::vector<std::string> lines;
    for (const auto& record : source_manager->getAptSources()) {
        std::string line =
            getSourceLine(record.aptRepository, record.aptSource, record.buildDirectory);
        if (!line.empty()) lines.push_back(std::move(line));
    }

    if (!fileops::exists(sourcesList)) {
        if (!fileops::exists(sourcesListDir))
            throw error(0, 0, 0, 0) << "Can't configure APT sources";
        apt_conf_d_used = true;
        ReplacementFile list(listFilePath(), 0644);
        list.write(std::string(markerLine1) + markerLine2);
        for (const auto& line : lines) {
            Log(1) << "add line '" << line << "' to source list" << std::endl;
            list.write(line + "\n");
        }
        list.commit();
        return;
    }

    sources_list_modified = false;
    std::vector<std::string> kept;
    for (const auto& line : lines) {
        if (!fileHasLine(sourcesList, line.c_str())) kept.push_back(line);
    }
    if (kept.empty()) {
        Log(1) << "all source lines is already in source list, sources.list is not modified"
               << std::endl;
        return;
    }

    try {
        fileops::remove(sourcesListBackup);
        fileops::copy_file(sourcesList, sourcesListBackup);
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << formatMessage("err_srclist_backup", sourcesList);
        throw;
    }

    std::string block = std::string("\n") + markerLine1 + markerLine2;
    for (const auto& line : kept) {
        Log(1) << "add line '" << line << "' to source.list" << std::endl;
        block += line + "\n";
    }
    try {
        // The new file is the administrator's file with lines added: it keeps
        // its owner, group and mode (APT lines may carry passwords).
        struct stat status {};
        if (::stat(sourcesList, &status) != 0)
            throw error(4, 1, 1, 2)
                << formatMessage("err_fileread1", sourcesList, std::strerror(errno));
        ReplacementFile file(sourcesList, status);
        file.write(readWhole(sourcesList) + block);
        file.commit();
    } catch (...) {
        // The file is unchanged: the backup has nothing to restore.
        std::remove(sourcesListBackup);
        throw;
    }
    appendedBlock = block;
    sources_list_modified = true;
}

// A backup found before this run appended anything is left over from an
// earlier run; it is put back when the file still holds an appended block, or
// when the file is gone. A file without the block was put in order by somebody
// else since, and is left as it is; the backup then moves to a name of its own
// that no later backup takes, and the warning names it.
void DebianAPTConfigurator::restoreSourcesList() {
    if (!fileops::exists(sourcesListBackup)) return;
    const std::string current = readWhole(sourcesList);
    const bool holdsBlock =
        !fileops::exists(sourcesList) ||
        (sources_list_modified
             ? current.find(appendedBlock) != std::string::npos
             : current.find(std::string(markerLine1) + markerLine2) != std::string::npos);
    sources_list_modified = false;
    if (!holdsBlock) {
        std::string kept;
        for (int n = 1; kept.empty(); ++n) {
            const std::string name = std::string(sourcesListBackup) + "." + std::to_string(n);
            if (::renameat2(AT_FDCWD, sourcesListBackup, AT_FDCWD, name.c_str(),
                            RENAME_NOREPLACE) == 0)
                kept = name;
            else if (errno != EEXIST)
                throw error(4, 1, 1, 2) << "Failed to keep " << sourcesListBackup << " as " << name
                                        << ": " << std::strerror(errno);
        }
        Log(0) << "Warning: " << sourcesList
               << " no longer holds the lines that Yarrowby appended; it is left as it is, "
                  "and its earlier content stays in "
               << kept << std::endl;
        appendedBlock.clear();
        return;
    }
    if (std::rename(sourcesListBackup, sourcesList) != 0)
        throw error(4, 1, 1, 2) << "Failed to restore " << sourcesList << " from "
                                << sourcesListBackup << ": " << std::strerror(errno);
    Log(2) << "Restored " << sourcesList << " from " << sourcesListBackup << std::endl;
    appendedBlock.clear();
}

void DebianAPTConfigurator::checkSourceForCurrentRelease() {
    const Opsys system;
    PolicyScan scan(system->os_vendor, system->version);
    Log(3) << "DEBUG: checkSourceForCurrentRelease: find source for OS release " << system->version
           << " (search for match without patch level- " << scan.shortVersion() << ")" << std::endl;

    SystemCmd policy("apt-cache policy", SystemCmd::READ, false);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, policy.outFile) != nullptr) {
        scan.addLine(buffer);
    }
    policy.close();
    if (scan.cdrom) cdrom_in_sources = true;

    if (!scan.releaseFound)
        throw error(0, 0, 0, 0) << "Not found source for system packages (release "
                                << system->version << ") in APT software sources configuration";

    const char* const ubuntu[] = {"universe", "multiverse"};
    const char* const debian[] = {"contrib", "non-free"};
    const char* const* expected = nullptr;
    if (system->os_vendor == "Ubuntu") expected = ubuntu;
    if (system->os_vendor == "Debian") expected = debian;
    if (!expected) return;
    for (int i = 0; i < 2; ++i) {
        if (scan.sections.count(expected[i]) == 0)
            Log(0) << "Warning: not connected '" << expected[i] << "' repository section\n";
    }
}

const Package* DebianAPTConfigurator::doGetPackageInfo(const std::string& name) {
    // A name that Debian does not allow cannot be a package that APT knows:
    // the repository that gave it is at fault, and the component that names
    // it must not pass for one without packages.
    if (!isDebianPackageName(name))
        throw error(1, 1, 1, 3) << "The package name '" << name
                                << "' is not a Debian package name.";
    try {
        setEnv("LC_ALL", "C");
        setEnv("LANG", "C");
        const std::vector<std::string> lines =
            getCommandOutput("apt-cache policy " + shellQuote(name) + " 2>/dev/null", "");
        Regexp candidatePattern("Candidate: (.+)", true);
        std::string candidate;
        for (const auto& line : lines) {
            if (candidatePattern.matchSub(line)) {
                candidate = candidatePattern.getMatch(1);
                break;
            }
        }
        if (candidate.empty() || candidate == "(none)") {
            Log(2) << "Package " << name << " not found in apt-cache" << std::endl;
            return nullptr;
        }
        auto package = std::make_unique<DebPackage>(name, new DebVersion(candidate));
        package->setFileName(aptCacheFileName);
        package->setType('u');
        Log(2) << "Package " << name << " with version '" << candidate << "' is available from apt"
               << std::endl;
        packages.push_back(std::move(package));
        return packages.back().get();
    } catch (const error&) {
        throw error(4, 1, 1, 2) << formatMessage("err_deb_info_apt_cache", name);
    }
}

// ---------------------------------------------------------------------------
// Packages that an interrupted dpkg left unfinished.

namespace {

// Whether dpkg's journal holds an entry: a file whose name is all digits.
bool journalHoldsEntries() {
    std::error_code failed;
    for (const auto& entry :
         std::filesystem::directory_iterator(DebianAPTConfigurator::dpkgJournal, failed)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) return true;
    }
    return false;
}

// The command's name and why it failed, in the repair's error.
[[noreturn]] void repairFailed(const std::string& what) {
    throw error(4, 1, 3, 2) << "The packages left unfinished by an interrupted installation could "
                               "not be finished: "
                            << what << ". " << DebianAPTConfigurator::unfinishedAdvice;
}

// Runs one step of the repair with its output on the console.
void runRepairStep(const CommandLine& command) {
    Log(0) << "Repairing the package system: " << command.text() << std::endl;
    const int status = executeCommand(command, true, false, RunKind::packageTransaction);
    if (status != 0)
        repairFailed("'" + command.text() + "' ended with exit code " + std::to_string(status));
}

}  // namespace

std::string DebianAPTConfigurator::unfinishedPackages() {
    std::string report;
    if (journalHoldsEntries())
        report = std::string("dpkg was interrupted: its journal in ") + dpkgJournal +
                 " holds changes it has not finished.\n";
    CommandLine audit{"dpkg", "--audit"};
    audit.environment = {"LANG=C", "LC_ALL=C"};
    SystemCmd dpkg(audit, SystemCmd::READ, true);
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, dpkg.outFile)) > 0) report.append(block, got);
    dpkg.close();
    return report;
}

bool DebianAPTConfigurator::repairPackageSystem() {
    const std::string unfinished = unfinishedPackages();
    if (unfinished.empty()) return false;
    Log(0) << "An earlier installation was interrupted and left packages unfinished:\n"
           << unfinished;
    if (unfinished.back() != '\n') Log(0) << "\n";

    CommandLine configure{"dpkg", "--force-confdef", "--force-confold", "--configure", "-a"};
    configure.environment = {"DEBIAN_FRONTEND=noninteractive", "LANG=C"};
    runRepairStep(configure);
    CommandLine fix = InstallDeb::aptGet();
    fix << "-f"
        << "install";
    runRepairStep(fix);

    const std::string left = unfinishedPackages();
    if (!left.empty()) {
        Log(0) << left;
        repairFailed("dpkg still reports unfinished packages");
    }
    Log(0) << "The package system is repaired: every package is fully installed." << std::endl;
    rereadInstalledPackages();
    return true;
}

void DebianAPTConfigurator::rereadInstalledPackages() {
    Repository* repository = source_manager->repository;
    // A copy: the sources list stays as it is, but a reader is not changed
    // while the walk holds an iterator into it.
    const std::vector<Source*> sources = repository->sources;
    for (Source* source : sources) {
        auto* installed = dynamic_cast<SourceSysDeb*>(source);
        if (!installed || !installed->briefLoaded) continue;
        installed->removePackages();
        installed->briefLoaded = false;
        installed->fullLoaded = false;
        installed->getBrief();
    }
    repository->invalidateCaches();
}
