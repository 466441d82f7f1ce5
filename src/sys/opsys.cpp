/*
 * Detects the operating system once per process and keeps the result in a shared record. On Linux
 * the vendor and version come from /etc/lsb-release when it names both, else from the first
 * release file found, and the environment comes from the process status or an empty marker file;
 * FreeBSD and Darwin take their version from uname -r. After detection, each non-empty override
 * variable replaces its field. The record is logged before and after overriding. Every
 * default-constructed Opsys shares the same record.
 */
#include "sys/opsys.h"

#include <sys/stat.h>

#include <fstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/exec_cmd.h"
#include "sys/file_handle.h"
#include "sys/regexp.h"

namespace {

// The detected record; empty until the first default-constructed Opsys.
std::shared_ptr<const Opsys::opsys_rep> detectedOpsys;

// Pairs a release file with the vendor name it implies.
struct ReleaseFile {
    const char* path;
    const char* vendor;
};

// Tried in this order; the first that exists names the vendor.
const ReleaseFile releaseFiles[] = {
    {"/etc/debian_version", "Debian"},         {"/etc/SuSE-release", "SuSE"},
    {"/etc/mandrake-release", "Mandrake"},     {"/etc/fedora-release", "FedoraCore"},
    {"/etc/CloudLinux-release", "CloudLinux"}, {"/etc/redhat-release", "RedHat"},
};

void logFields(const char* title, const Opsys::opsys_rep& system) {
    // One piece: an empty field must read as empty, not as the log's "~empty".
    Log(1) << std::string(title) + " os_vendor=" + system.os_vendor + " os_name=" + system.os_name +
                  " version=" + system.version + " arch=" + system.arch +
                  " environment=" + system.environment + "\n";
}

// Either fills os_vendor and version or raises. Values left by an incomplete lsb-release are
// overwritten by the release-file path.
void detectLinux(Opsys::opsys_rep& system) {
    if (fileops::exists("/etc/lsb-release")) {
        std::ifstream lsb("/etc/lsb-release");
        // The first group is greedy, so "A=B=C" gives key "A=B"; a line with nothing after '='
        // does not match and is skipped.
        Regexp keyValue("^(.+)=(.+)$", true);
        std::string line;
        while (std::getline(lsb, line)) {
            if (!keyValue.matchSub(line)) continue;
            const std::string key = keyValue.getMatch(1);
            if (key == "DISTRIB_ID") system.os_vendor = keyValue.getMatch(2);
            if (key == "DISTRIB_RELEASE") system.version = keyValue.getMatch(2);
        }
        // Both keys are needed; with only one, the release files still decide.
        if (!system.os_vendor.empty() && !system.version.empty()) return;
    }

    const ReleaseFile* found = nullptr;
    for (const ReleaseFile& candidate : releaseFiles) {
        if (fileops::exists(candidate.path)) {
            found = &candidate;
            break;
        }
    }
    if (found == nullptr) throw error(4, 1, 1, 2) << Messages::getMessage("err_opsys_define");
    system.os_vendor = found->vendor;

    std::ifstream release(found->path);
    // The file existed a moment ago, so failing to open it counts as internal.
    if (!release) throw error(3, 1, 1, 3) << internalErrorText("Opsys", 114);
    std::string line;
    std::getline(release, line);

    // For "CentOS release 5.5 (Final)" the group is "5.5"; a first line without digits does not
    // match.
    Regexp versionPattern("[^0-9.]* ?([0-9.]+) ?.*", true);
    if (!versionPattern.matchSub(line)) {
        const std::string problem = formatMessage("err_define_osversion", found->path);
        // A version override turns the unreadable version into a level-2 log line instead of an
        // error; the override would replace the version later anyway.
        if (opsysOverrideVersion.empty()) throw error(4, 1, 1, 2) << problem;
        Log(2) << "Error: " << problem << "\n";
        system.version = opsysOverrideVersion;
        return;
    }
    system.version = versionPattern.getMatch(1);
    // For "Red Hat Enterprise Linux Server release 5.5" this gives "el5.5".
    if (line.find("Enterprise Server") != std::string::npos)
        system.version = "es" + system.version;
    else if (line.find("Enterprise Linux") != std::string::npos)
        system.version = "el" + system.version;
    // CentOS ships the RedHat release file, so its first line decides the vendor.
    if (system.os_vendor == "RedHat" && line.find("CentOS") != std::string::npos)
        system.os_vendor = "CentOS";
}

// Only FreeBSD and Darwin are accepted; any other name is logged and raises.
void detectUnix(Opsys::opsys_rep& system) {
    if (system.os_name == "FreeBSD") {
        system.os_vendor = "FreeBSD";
    } else if (system.os_name == "Darwin") {
        system.os_vendor = "Apple";
    } else {
        Log(1) << "Unsupported OS detected: " << system.os_name << "\n";
        throw error(4, 1, 1, 2) << Messages::getMessage("err_opsys_define");
    }
    // The sed keeps the leading digits and dots, so "8.2-RELEASE" gives "8.2". A failure replaces
    // the command's error with this message.
    try {
        system.version =
            getCommandOutputFirstLine("uname -r | sed -e 's/[^0-9.]*\\([0-9.]*\\).*/\\1/g'", "");
    } catch (const error&) {
        throw error(4, 1, 1, 2) << Messages::getMessage("err_define_os_unameversion");
    }
    // Darwin's uname version is discarded for a fixed value.
    if (system.os_name == "Darwin") {
        system.version = "10.4w";
        system.os_name = "MacOS";
    }
    if (system.arch == "Power Macintosh") system.arch = "powerpc";
}

// A container of the container product shows an envID line in the process
// status; some hosting platforms mark themselves with an empty /dev/hdv1.
void detectEnvironment(Opsys::opsys_rep& system) {
    FileHandle status("/proc/self/status", "r");
    Regexp envId("^envID:[[:space:]]*([[:digit:]]+)$", true);
    char line[4095];
    // Lines longer than the buffer are read in pieces, each matched on its own.
    while (std::fgets(line, sizeof line, status.file) != nullptr) {
        if (envId.matchSub(line)) {
            Log(2) << "Quaxelora envID: " << envId.getMatch(1) << "\n";
            system.environment = "qx";
            return;
        }
    }
    // Only an empty regular file at that path counts; a device node or a file with data does not.
    struct stat marker {};
    if (::stat("/dev/hdv1", &marker) == 0 && S_ISREG(marker.st_mode) && marker.st_size == 0)
        system.environment = "lycos";
}

// An empty value means "not overridden".
void override(std::string& field, const std::string& value) {
    if (!value.empty()) field = value;
}

}  // namespace

// The uname failure keeps its own messages and gains the arch message on top. Only Linux gets an
// environment check, so elsewhere it stays empty unless overridden.
Opsys::opsys_detect::opsys_detect() {
    try {
        os_name = getCommandOutputFirstLine("uname -s", "");
        arch = getCommandOutputFirstLine("uname -m", "");
    } catch (error& e) {
        e.push_message(4, 1, 1, 2);
        e << Messages::getMessage("err_define_osarch");
        throw;
    }
    if (os_name == "Linux") {
        detectLinux(*this);
        detectEnvironment(*this);
    } else {
        detectUnix(*this);
    }
    logFields("Opsys detected as:", *this);
    override(os_name, opsysOverrideName);
    override(os_vendor, opsysOverrideVendor);
    override(version, opsysOverrideVersion);
    override(arch, opsysOverrideArch);
    override(environment, opsysOverrideEnvironment);
    logFields("Final opsys (with overriding) is:", *this);
}

// When detection raises, detectedOpsys stays empty, so the next default handle detects again.
Opsys::Opsys() {
    if (!detectedOpsys) detectedOpsys = std::make_shared<const opsys_detect>();
    rep = detectedOpsys;
}

// Not shared with the detected record; overrides do not apply.
Opsys::Opsys(const std::string& name, const std::string& vendor, const std::string& version,
             const std::string& arch, const std::string& environment)
    : rep(std::make_shared<const opsys_rep>(opsys_rep{name, vendor, version, arch, environment})) {}

// For example "RedHat Linux el5.5 i686 under qx".
std::ostream& operator<<(std::ostream& out, const Opsys::opsys_rep& system) {
    out << system.os_vendor << ' ' << system.os_name << ' ' << system.version << ' ' << system.arch;
    if (!system.environment.empty()) out << " under " << system.environment;
    return out;
}
