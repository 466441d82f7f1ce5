// The FreeBSD ports configurator's construction: where the ports tree is, what
// it came from, which system ports archive the run deploys, and the front
// ends' settings; with the helpers shared by the configurator's sources.
#include "installers/bsd_ports_configurator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "installers/backend_questions.h"
#include "installers/bsd_ports_support.h"
#include "packages/pkg_package.h"
#include "sources/source_manager.h"
#include "sys/config_line_value.h"
#include "sys/exec_cmd.h"
#include "sys/options.h"
#include "sys/regexp.h"
#include "sys/value_lists.h"

namespace bsdports {

// The value is checked by requireConfigLineValue, and its message names the value as "the value of
// " followed by `what`.
void requireOneLine(const std::string& value, const std::string& what) {
    requireConfigLineValue(value, "the value of " + what);
}

// A single quote or a backslash would end or escape a quoted string in the pkgtools configuration,
// so both are refused after the one-line check.
void requireRubyQuotable(const std::string& value, const std::string& what) {
    requireOneLine(value, what);
    if (value.find_first_of("'\\") != std::string::npos)
        throw error(1, 1, 1, 3) << "The value of " << what
                                << " holds a quote or a backslash and cannot be written into the "
                                   "pkgtools configuration: "
                                << value;
}

// An origin is refused when it is empty, when it starts with '/', or when any '/'-separated part
// is exactly "..". For example, "www/../etc" fails on its second part, while "www/..x" passes.
void requirePortOrigin(const std::string& origin) {
    bool climbs = origin.empty() || origin[0] == '/';
    std::size_t start = 0;
    // Using "<=" lets the loop visit the empty last part after a trailing '/'; that part never
    // matches "..".
    while (!climbs && start <= origin.size()) {
        std::size_t end = origin.find('/', start);
        if (end == std::string::npos) end = origin.size();
        if (origin.compare(start, end - start, "..") == 0) climbs = true;
        start = end + 1;
    }
    if (climbs) throw error(1, 1, 1, 3) << "The port origin '" << origin << "' is not a port.";
}

// Overwrites any earlier value. A failing setenv raises an error that carries the system's reason.
void setEnv(const char* name, const std::string& value) {
    if (::setenv(name, value.c_str(), 1) != 0)
        throw error(4, 2, 2, 2) << "failed to set environment variable with setenv() call: "
                                << std::strerror(errno);
}

// Copies the owner, group and permission bits of `like`; the 07777 mask keeps the set-id and
// sticky bits and drops the file-type bits.
void keepOwnerAndMode(const std::string& path, const struct stat& like) {
    // The owner first: changing it may clear the set-id bits of the mode.
    if (::lchown(path.c_str(), like.st_uid, like.st_gid) != 0 ||
        ::chmod(path.c_str(), like.st_mode & 07777) != 0)
        throw error(4, 1, 1, 2) << formatMessage("err_filewrite2", path, std::strerror(errno));
}

}  // namespace bsdports

using bsdports::q;

namespace {

const char* const updatingName = "UPDATING";
const char* const extractedDateTag = "YB_EXTRACTED_PORTS_DATE";

}  // namespace

// ---------------------------------------------------------------------------
// The front ends' settings.

void PortsOverride::setPortsSource(int kind, const std::string& path) {
    // The kind is stored whatever its value. Only kind 1 carries a tarball path, and any other
    // kind leaves an earlier ports_tarball unchanged.
    source_kind = kind;
    if (kind == 1) ports_tarball = path;
}

void PortsOverride::setPortsDir(const std::string& path) {
    // Only a portsdir that does not exist on disk is replaced, so a path that exists is kept.
    if (!fileops::exists(portsdir)) portsdir = path;
}

// ---------------------------------------------------------------------------
// An open directory.

DirHandle::DirHandle(const std::string& path) : dir(::opendir(path.c_str())), path(path) {}

DirHandle::~DirHandle() { close(); }

void DirHandle::close() {
    if (!dir) return;
    if (::closedir(dir) != 0)
        Log(1) << "Warning: can't close dir " << path << ": " << std::strerror(errno);
    dir = nullptr;
}

// ---------------------------------------------------------------------------
// Make's view of the ports.

std::string getMakeVar(const std::string& directory, const std::string& name) {
    // An empty or missing directory makes make run in "/".
    const std::string dir = !directory.empty() && fileops::exists(directory) ? directory : "/";
    std::string result;
    try {
        const std::vector<std::string> lines =
            getCommandOutput("cd " + q(dir) + " && make -V " + q(name) + " .MAIN", "");
        if (!lines.empty()) result = lines.front();
    } catch (const error& e) {
        // A make that fails knows no value; what it printed is in the log.
        Log(2) << e.get_messages();
    }
    Log(2) << "getMakeVar: " << name << "='" << result << "'\n";
    return result;
}

std::string getPortsDir() {
    // The environment's PORTSDIR comes first, then make's PORTSDIR, then "/usr/ports". A trailing
    // '/' is stripped, so "/usr/ports/" becomes "/usr/ports".
    const char* env = std::getenv("PORTSDIR");
    std::string dir = env ? env : "";
    if (dir.empty()) dir = getMakeVar("", "PORTSDIR");
    if (dir.empty()) dir = "/usr/ports";
    fileops::strip_trailing_char(dir, '/');
    return dir;
}

// ---------------------------------------------------------------------------
// Construction.

BSDPortsConfigurator::BSDPortsConfigurator(Repository* repository, ComponentManager* components,
                                           const PortsOverride& settings, SourceManager* sources,
                                           const FileFetcher& fetcher, BackendQuestions& questions)
    : repository(repository),
      component_manager(components),
      source_manager(sources),
      fetcher(fetcher) {
    // This check comes first: without /etc/localtime nothing else is read.
    if (!fileops::exists("/etc/localtime"))
        throw error(4, 2, 1, 2) << Messages::getMessage("err_timezone_not_configured");
    if (!repository)
        throw error(3, 1, 1, 3) << internalErrorText("BSDPortsConfigurator", 125) << ".";
    portsdir = getPortsDir();
    shipped_ports_tarball = source_manager->portsArchiveUrl;

    // An empty ports_tarball keeps the existing tree. If UPDATING carries a date equal to
    // portsArchiveDate, the tree stays; a different date brings in the shipped archive. A tree
    // without the tag is of unknown origin, so the user is asked, and only a "no" replaces it.
    if (hasPortsTree()) {
        const std::string date = getExtractedPortsDate();
        Log(2) << extractedDateTag << " from UPDATING file: " << date << "\n";
        if (!date.empty()) {
            if (date != source_manager->portsArchiveDate) {
                Log(2) << "system ports version not match with current: "
                       << source_manager->portsArchiveDate << "\n";
                ports_tarball = shipped_ports_tarball;
            }
        } else if (const std::optional<bool> keep =
                       questions.strongYesNo(Messages::getMessage("ports_dont_touch"))) {
            if (!*keep) ports_tarball = shipped_ports_tarball;
        } else if (settings.source_kind == 2) {
            // Nobody to ask: the front end's ports choices decide.
            Log(2) << "do not touch system ports, banned from config options\n";
        } else {
            // There was nobody to ask and source_kind is not 2, so the shipped archive replaces
            // the tree.
            ports_tarball = shipped_ports_tarball;
        }
    } else {
        // With no tree yet, a tarball from the settings is preferred over the shipped one.
        ports_tarball =
            !settings.ports_tarball.empty() ? settings.ports_tarball : shipped_ports_tarball;
    }

    distfiles = settings.distfiles;
    // Distfile locations come from the settings, or else from make's MASTER_SITE_OVERRIDE read in
    // the ports tree.
    if (distfiles.empty()) distfiles = getMakeVar(portsdir, "MASTER_SITE_OVERRIDE");
    if (!distfiles.empty()) addDistSubdir(distfiles);
}

// Errors from cleanup are logged at level 0 instead of leaving the destructor.
BSDPortsConfigurator::~BSDPortsConfigurator() {
    try {
        cleanup();
    } catch (const error& e) {
        Log(0) << e.get_messages();
    } catch (const std::exception& e) {
        Log(0) << e.what() << "\n";
    }
}

bool BSDPortsConfigurator::hasPortsTree() const {
    struct stat st {};
    // A tree counts only when portsdir/Makefile is a regular file. A missing file, or a Makefile
    // that is a directory, gives false.
    return ::stat((portsdir + "/Makefile").c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string BSDPortsConfigurator::getExtractedPortsDate() const {
    const std::string path = portsdir + "/" + updatingName;
    if (!fileops::exists(path)) return std::string();
    std::ifstream in(path);
    if (!in) return std::string();
    // The last line of the form "YB_EXTRACTED_PORTS_DATE: <text>" wins; if no line matches, the
    // result is "".
    Regexp pattern(("^" + std::string(extractedDateTag) + ": (.+)$").c_str(), true);
    std::string result;
    std::string line;
    while (std::getline(in, line))
        if (pattern.matchSub(line)) result = pattern.getMatch(1);
    return result;
}

void BSDPortsConfigurator::addDistSubdir(std::string& locations) {
    std::string result;
    for (std::string word : splitSpaceSeparated(locations)) {
        if (word.find("${DIST_SUBDIR}") == std::string::npos) {
            fileops::strip_trailing_char(word, '/');
            word += "/${DIST_SUBDIR}/";
        }
        if (!result.empty()) result += ' ';
        result += word;
    }
    locations = result;
}

void BSDPortsConfigurator::overrideConfiguration(const PortsOverride& o) {
    // Unlike construction, cvsup_host and distfiles are always replaced, even by empty values,
    // while an empty tarball keeps the current one. The new distfiles also skip addDistSubdir.
    if (!o.ports_tarball.empty()) ports_tarball = o.ports_tarball;
    cvsup_host = o.cvsup_host;
    distfiles = o.distfiles;
    // As in setPortsDir, only a portsdir that does not exist is replaced.
    if (!fileops::exists(portsdir)) portsdir = o.portsdir;
    Log(2) << "Ports configuration: override configuration: "
           << "ports_tarball=" << ports_tarball << ", distfiles=" << distfiles
           << ", cvsup_host=" << cvsup_host << ", portsdir=" << portsdir << "\n";
}

// ---------------------------------------------------------------------------
// The private state directory.

std::string BSDPortsConfigurator::privateDir() {
    // A failing mkdir with no EEXIST may mean the parent is missing, so the parent is created and
    // mkdir is tried once more. An existing directory is accepted and then checked below.
    static const char* const path = "/var/db/yarrowby";
    if (::mkdir(path, 0700) != 0 && errno != EEXIST) {
        fileops::create_directory(fileops::dirname(path));
        if (::mkdir(path, 0700) != 0 && errno != EEXIST)
            throw error(4, 1, 1, 2) << formatMessage("err_mkdir", path, std::strerror(errno));
    }
    struct stat st {};
    // lstat does not follow links, so a symbolic link, a file, or a directory owned by another
    // user is refused instead of used.
    if (::lstat(path, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw error(4, 1, 1, 2) << "The directory " << path
                                << " is not a directory of the installing user; remove it and "
                                   "run the installation again.";
    // Any group or other permission bit is cleared; for example, 0755 becomes 0700.
    if ((st.st_mode & 077) != 0 && ::chmod(path, 0700) != 0)
        throw error(4, 1, 1, 2) << "Can't make " << path << " private: " << std::strerror(errno);
    return path;
}

const Package* BSDPortsConfigurator::doGetPackageInfo(const std::string& name) {
    // Only names holding '/', such as "www/foo", are looked up; other names give null.
    if (name.find('/') == std::string::npos) return nullptr;
    // The package gets its data from the ports tree through readInfo, once the ports directory and
    // the file name are set.
    auto package = std::make_unique<PkgPackage>("nameless", "1.2.3.4");
    package->setPortsDir(portsdir);
    package->setFileName(name);
    package->readInfo();
    package->setType('u');
    // `answered` owns every package made here, so the returned pointer stays valid while the
    // package remains in it. Asking for the same name again makes a new package.
    answered.push_back(std::move(package));
    return answered.back().get();
}
