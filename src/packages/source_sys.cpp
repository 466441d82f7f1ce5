// Reading the installed system's packages through its own package tool. The
// queries print package-cache text (rpm and dpkg-query through their query
// formats) that the repository reads as it arrives; pkg_info prints one
// package name per line.
#include "packages/source_sys.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/error.h"
#include "core/fixed_file.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "packages/line_reader.h"
#include "packages/package.h"
#include "packages/repository.h"
#include "sys/exec_cmd.h"
#include "sys/shell_quote.h"
#include "sys/system_cmd.h"

namespace {

const char* const rpmBriefCommand =
    "rpm -qa --queryformat "
    "'F:system_installed_brief_%{NAME}-%{VERSION}-%{RELEASE}.rpm\\nN:%{NAME}\\nE:%{EPOCH}\\nV:%{"
    "VERSION}\\nL:%{RELEASE}\\nA:%{ARCH}\\nf:%{INSTALLTIME}\\nB:%{BUILDTIME}\\nX:\\n' ";

// The full query writes to its standard output; the source keeps the text in
// the cache file itself instead of a shell redirection into /tmp.
const char* const rpmFullCommand =
    "rpm -qa --queryformat "
    "'F:system_installed_%{NAME}-%{VERSION}-%{RELEASE}.%{ARCH}.rpm\\nN:%{NAME}\\nE:%{EPOCH}\\nV:%{"
    "VERSION}\\nL:%{RELEASE}\\nA:%{ARCH}\\nf:%{INSTALLTIME}\\nB:%{BUILDTIME}\\n[R:%{REQUIRENAME} "
    "%{REQUIREFLAGS:depflags} %{REQUIREVERSION}\\n][P:%{PROVIDENAME} %{PROVIDEFLAGS:depflags} "
    "%{PROVIDEVERSION}\\n][P:%{FILENAMES}\\nm:%{FILEMODES}\\n5:%{FILEMD5S}%{FILELINKTOS}\\n][C:%{"
    "CONFLICTNAME} %{CONFLICTFLAGS:depflags} %{CONFLICTVERSION}\\n][O:%{OBSOLETENAME} "
    "%{OBSOLETEFLAGS:depflags} %{OBSOLETEVERSION}\\n]X:\\n'";

const char* const rpmVersionCommand = "rpm -q --queryformat '%{VERSION}\\n' ";

// dpkg-query alone: the records of packages that are not installed are left
// out here rather than by awk and grep, whose exit status would turn an empty
// list into a failure and hide a failure of dpkg-query itself.
const char* const debBriefCommand =
    "dpkg-query --show "
    "'--showformat=s:${Status}\\nF:${Package}_installed.deb\\nN:${Package}\\nV:${Version}\\nA:${"
    "Architecture}\\nX:\\n' ";

const char* const debVersionCommand = "dpkg-query --show '--showformat=${Status}\\n${Version}\\n' ";

// A C stream over a descriptor, closed on every path unless close() ran.
class StreamOwner {
public:
    explicit StreamOwner(FILE* file) : file(file) {}
    ~StreamOwner() {
        if (file) std::fclose(file);
    }
    StreamOwner(const StreamOwner&) = delete;
    StreamOwner& operator=(const StreamOwner&) = delete;
    int close() { return std::fclose(std::exchange(file, nullptr)); }

    FILE* file;
};

// Copies the rest of `from` into the descriptor; false with errno set when
// the copy could not be written.
bool copyStream(FILE* from, int to) {
    char block[65536];
    for (;;) {
        Progress::checkInterrupt();
        const std::size_t n = std::fread(block, 1, sizeof block, from);
        if (n > 0 && !writeAll(to, block, n)) return false;
        if (n < sizeof block) return true;
    }
}

// Keeps, as awk's range from "s:install ok" to "X:" would, the records of
// packages whose status begins "install ok", without their status lines.
std::string installedRecords(FILE* stream) {
    std::string kept;
    LineReader reader(stream);
    bool inside = false;
    while (const char* line = reader.next()) {
        const std::string_view text(line);
        if (!inside && !text.starts_with("s:install ok")) continue;
        inside = true;
        if (!text.starts_with("s:")) kept += text;
        if (text.starts_with("X:")) inside = false;
    }
    return kept;
}

[[noreturn]] void throwFullRead(const char* key, const std::string& why) {
    Log(1) << "SourceSysRPM: " << SourceSysRPM::cacheFile << ": " << why << std::endl;
    throw error(4, 1, 1, 2) << Messages::getMessage(key);
}

}  // namespace

// ---- RPM --------------------------------------------------------------------

SourceSysRPM::SourceSysRPM(Repository* repository) : Source(repository) {}

void SourceSysRPM::doGetBrief() {
    reportProgressStep("check_system_packages", Messages::getMessage("check_system_packages"));
    try {
        SystemCmd rpm(rpmBriefCommand, SystemCmd::READ, true);
        repository->addFromCache(rpm.outFile, 's', Repository::DUPS_ADD, this);
        rpm.close();
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_rpm_info_brief");
        throw;
    }
}

void SourceSysRPM::doGetFull() {
    reportProgressStep("read_system_packages", Messages::getMessage("read_system_packages"));
    // The file is opened once and read back through the same descriptor, so
    // nobody can plant a link under its name or swap it between the writing
    // and the reading.
    std::string why;
    UniqueFd cache = openFixedFile(cacheFile, O_RDWR, 0644, true, why);
    if (!cache) throwFullRead("err_rpm_info_full_read", why);
    try {
        Log(2) << "SourceSysRPM: execute " << rpmFullCommand << std::endl;
        SystemCmd rpm(rpmFullCommand, SystemCmd::READ, true);
        if (!copyStream(rpm.outFile, cache.get()))
            throw error(4, 1, 1, 2)
                << formatMessage("err_filewrite2", cacheFile, std::strerror(errno));
        rpm.close();
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_rpm_info_full");
        throw;
    }

    Log(1) << "read cache file" << std::endl;
    if (::lseek(cache.get(), 0, SEEK_SET) != 0)
        throwFullRead("err_rpm_info_full_read", std::strerror(errno));
    StreamOwner stream(::fdopen(cache.get(), "r"));
    if (!stream.file) throwFullRead("err_rpm_info_full_read", std::strerror(errno));
    cache.release();
    repository->addFromCache(stream.file, 's', Repository::DUPS_REPLACE, this);
    if (stream.close() != 0) throwFullRead("err_rpm_info_full_read_done", std::strerror(errno));
}

std::string SourceSysRPM::getPkgVersionFromSystemDirectly(const std::string& name) {
    const std::vector<std::string> lines =
        getCommandOutput(rpmVersionCommand + shellQuote(name), "");
    if (lines.size() == 1) {
        Log(3) << "DEBUG: SourceSysRPM::getPkgVersionFromSystemDirectly " << name << " version "
               << lines[0] << " installed in system\n";
        return lines[0];
    }
    Log(3) << "DEBUG: SourceSysRPM::getPkgVersionFromSystemDirectly " << name
           << " not installed in system\n";
    return "";
}

// ---- Debian -----------------------------------------------------------------

SourceSysDeb::SourceSysDeb(Repository* repository) : Source(repository) {}

void SourceSysDeb::readSystemPackagesBrief() {
    reportProgressStep("check_system_packages", Messages::getMessage("check_system_packages"));
    Log(1) << "DebRepository: readSystemPackagesBrief: execute " << debBriefCommand << std::endl;
    try {
        SystemCmd query(debBriefCommand, SystemCmd::READ, false);
        const std::string records = installedRecords(query.outFile);
        if (query.wait() != 0) throw error(4, 2, 2, 2) << "dpkg-query command failed";
        query.close();
        if (records.empty()) return;
        StreamOwner stream(fmemopen(const_cast<char*>(records.data()), records.size(), "r"));
        if (!stream.file)
            throw error(4, 2, 2, 2) << "dpkg-query command failed: " << std::strerror(errno);
        repository->addFromCache(stream.file, 's', Repository::DUPS_ADD, this);
    } catch (error& e) {
        e.push_message(0, 0, 0, 0) << Messages::getMessage("err_deb_info_brief");
        throw;
    }
}

std::string SourceSysDeb::getPkgVersionFromSystemDirectly(const std::string& name) {
    const std::vector<std::string> lines =
        getCommandOutput(debVersionCommand + shellQuote(name) + " 2>/dev/null", "");
    if (lines.size() == 2 && lines[0] == "install ok installed") {
        // The Debian revision follows the last '-'; the upstream version may
        // hold hyphens of its own.
        const std::string& full = lines[1];
        const std::string version = full.substr(0, full.rfind('-'));
        Log(3) << "DEBUG: SourceSysDeb::getPkgVersionFromSystemDirectly " << name << " version "
               << version << " installed in system\n";
        return version;
    }
    Log(3) << "DEBUG: SourceSysDeb::getPkgVersionFromSystemDirectly " << name
           << " not installed in system\n";
    return "";
}

// ---- FreeBSD ----------------------------------------------------------------

SourceSysPkg::SourceSysPkg(Repository* repository) : Source(repository) {}

void SourceSysPkg::doGetBrief() {
    reportProgressStep("check_system_packages", Messages::getMessage("check_system_packages"));
    readPkgInfo();
}

void SourceSysPkg::reread() {
    removePackages();
    readPkgInfo();
}

const char* SourceSysPkg::split_version(const char* name, const char** versionEnd,
                                        unsigned long* epoch, unsigned long long* revision) const {
    const char* dash = std::strrchr(name, '-');
    const char* start = dash ? dash + 1 : name;
    const char* underscore = std::strrchr(start, '_');
    const char* comma = std::strrchr(underscore ? underscore : start, ',');
    if (revision) *revision = underscore ? std::strtoull(underscore + 1, nullptr, 10) : 0;
    if (epoch) *epoch = comma ? std::strtoul(comma + 1, nullptr, 10) : 0;
    if (versionEnd)
        *versionEnd = underscore ? underscore : comma ? comma : start + std::strlen(start);
    return start;
}

void SourceSysPkg::readPkgInfo() {
    try {
        SystemCmd pkgInfo("pkg_info", SystemCmd::READ, false);
        char line[4096];
        while (std::fgets(line, sizeof line, pkgInfo.outFile)) {
            if (line[0] == '\0') continue;
            // The rest of the line is the package's comment.
            if (char* blank = std::strchr(line, ' ')) *blank = '\0';
            line[std::strcspn(line, "\n")] = '\0';

            const char* end = nullptr;
            unsigned long epoch = 0;
            unsigned long long revision = 0;
            const char* start = split_version(line, &end, &epoch, &revision);
            const std::string name(line, start == line ? 0 : start - 1 - line);
            std::string versionText = std::string(start, end) + "-" + std::to_string(revision);
            if (epoch != 0) versionText = std::to_string(epoch) + ":" + versionText;

            Package* p = repository->own(new Package(name, versionText));
            p->setType('s');
            repository->addPackage(p, this);
        }
        const int code = pkgInfo.wait();
        pkgInfo.close();
        // Other exit codes are pkg_info's own business, but the shell's 127
        // ("not found") must not pass for a system without packages.
        if (code == 127) throw error(4, 2, 2, 2) << "yarrowby: Error in execution of pkg_info";
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_pkg_info_brief");
        throw;
    }
}
