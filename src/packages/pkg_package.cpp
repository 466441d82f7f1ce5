// FreeBSD ports: version through make, date from the Makefile's identifier
// line, and the port options file.
#include "packages/pkg_package.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "packages/line_reader.h"
#include "packages/string_pool.h"
#include "sys/config_line_value.h"
#include "sys/exec_cmd.h"
#include "sys/shell_quote.h"

namespace {

// Passed to unique_ptr as its deleter, so fclose runs only for a FILE that was opened: unique_ptr
// never calls the deleter on a null pointer.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// fileops::is_directory raises for a missing path; here a missing path is
// simply not a directory.
bool isExistingDirectory(const std::string& path) {
    return fileops::exists(path) && fileops::is_directory(path);
}

}  // namespace

PkgPackage::~PkgPackage() = default;

void PkgPackage::readInfo() {
    // An empty file name is an internal error: the port's directory under the ports tree is built
    // from it.
    if (fileName.empty()) throw error(3, 1, 1, 3) << internalErrorText("PkgPackage", 33);
    const std::string fileName(this->fileName.view());
    if (portsDir.empty())
        throw error(3, 1, 2, 3) << "Unable to create FreeBSD port package from " << fileName
                                << ": portsdir undefined.";
    // The version is read first; when it throws, the Makefile is never opened for its date.
    readPortVersion(fileName);
    getPortMtime(fileName);
}

void PkgPackage::setPortsDir(const std::string& dir) {
    if (!isExistingDirectory(dir))
        throw error(3, 1, 2, 3) << "PkgPackage: can't set directory " << dir
                                << ": no such directory";
    portsDir = dir;
}

void PkgPackage::readPortVersion(const std::string& port) {
    std::string dir = portsDir + "/" + port;
    // The directory and its Makefile are checked before make runs, so the error names what is
    // missing rather than a failed command.
    if (!isExistingDirectory(dir))
        throw error(1, 1, 1, 2) << formatMessage("err_get_port_version", dir);
    if (!fileops::is_file(dir + "/Makefile"))
        throw error(1, 1, 1, 2) << formatMessage("err_port_makefile", dir);

    // MAKE_CMD is the administrator's own command line (it may carry options),
    // so it goes in as it stands; the port's directory is a value and is quoted.
    const char* makeCommand = std::getenv("MAKE_CMD");
    // make -V prints each variable's value on a line of its own, in the order given, so lines[0]
    // to lines[5] are PORTNAME, PORTVERSION, PORTREVISION, PORTEPOCH, OPTIONSFILE and PKGNAME.
    std::string command = "cd " + shellQuote(dir) + " && " + (makeCommand ? makeCommand : "make") +
                          " -V PORTNAME -V PORTVERSION -V PORTREVISION -V PORTEPOCH"
                          " -V OPTIONSFILE -V PKGNAME";
    std::vector<std::string> lines = getCommandOutput(command, "");
    // Fewer than six lines means make failed or printed less than asked; the indexes below would
    // run past the end.
    if (lines.size() < 6) throw error(4, 1, 1, 2) << formatMessage("err_pkg_readinfo", dir);

    name = StringPool::intern(lines[0].c_str());
    portOptionsFile = lines[4];
    packageName = lines[5];
    // An epoch of "0" counts as none. For version "2.2.15" and revision "1", epoch "0" gives
    // "2.2.15-1" and epoch "1" gives "1:2.2.15-1"; an empty revision adds no suffix.
    std::string epoch = lines[3] == "0" ? std::string() : lines[3];
    const std::string& revision = lines[2];
    std::string text = lines[1];
    if (!epoch.empty()) text = epoch + ":" + text;
    if (!revision.empty()) text += "-" + revision;
    ownVersion()->parse(text.c_str());
}

void PkgPackage::getPortMtime(const std::string& port) {
    std::string path = portsDir + "/" + port + "/Makefile";
    File file(std::fopen(path.c_str(), "r"));
    if (!file) throw error(4, 1, 1, 2) << formatMessage("err_open_port_makefile", path);

    LineReader reader(file.get());
    bool found = false;
    // Zeroed, so the fields the scan never sets hold defined values when mktime reads the struct.
    std::tm when{};
    while (const char* line = reader.next()) {
        int year, month, day, hour, minute, second;
        // sscanf counts only assigned conversions, not the %*s skips, so 6 means all six date and
        // time numbers were read.
        if (std::sscanf(line, "%*s $FreeBSD: %*s %*s %d/%d/%d %d:%d:%d %*s Exp $", &year, &month,
                        &day, &hour, &minute, &second) == 6) {
            // struct tm counts years from 1900 and months from 0.
            when.tm_year = year - 1900;
            when.tm_mon = month - 1;
            when.tm_mday = day;
            when.tm_hour = hour;
            when.tm_min = minute;
            when.tm_sec = second;
            // -1 leaves it to mktime to decide whether daylight saving applies; the fields are
            // taken as local time.
            when.tm_isdst = -1;
            found = true;
            break;
        }
    }
    // Closed before the log line and either return, since nothing more is read from it.
    file.reset();
    if (!found) {
        Log(1) << Messages::getMessage("err_port_mtime") << path << std::endl;
        return;
    }
    buildTime = static_cast<std::uint64_t>(std::mktime(&when));
}

void PkgPackage::writePortOptions(const std::map<std::string, std::string>& options) {
    // Without an options file nothing is written and nothing is thrown, only a warning is logged.
    if (portOptionsFile.empty()) {
        Log(0) << "Warning: can't write options for " << name
               << ": port_options_file not defined\n";
        return;
    }
    std::string listing = "Write options for " + std::string(name) + " ";
    for (const auto& [option, value] : options) listing += " '" + option + "=" + value + "'";
    Log(2) << listing << std::endl;
    try {
        // Every value is checked before the old file is truncated: a refused
        // one leaves it as it was. The names come from the products source; a
        // line break in one would add settings of the server's choosing.
        requireConfigLineValue(name, "port options file (port name)");
        requireConfigLineValue(getVersion()->getVersion(), "port options file (version)");
        requireConfigLineValue(packageName, "port options file (package name)");
        for (const auto& [option, value] : options) {
            requireConfigLineValue(option, "port options file (option name)");
            if (value != "on" && value != "off")
                throw error(1, 1, 1, 3) << formatMessage("err_port_bad_option", value);
        }
        // The parent directory is created first, so fopen can create the file in it.
        fileops::create_directory(fileops::dirname(portOptionsFile));
        File file(std::fopen(portOptionsFile.c_str(), "w"));
        if (!file)
            throw error(4, 1, 1, 2) << formatMessage("err_port_mk_options_file", portOptionsFile);
        std::string text =
            "# This file is auto-generated by Vellomark yarrowby in the same format with 'make "
            "config' do.\n"
            "# No user-servicable parts inside!\n"
            "# Options for " +
            std::string(name) + getVersion()->getVersion() + "\n" + "_OPTIONS_READ=" + packageName +
            "\n";
        // written collects failures. fputs is called before the && on each line, so every line is
        // still tried after an earlier failure.
        bool written = std::fputs(text.c_str(), file.get()) >= 0;
        for (const auto& [option, value] : options) {
            // Every value is "on" or "off" (checked above).
            const std::string line =
                std::string(value == "on" ? "WITH_" : "WITHOUT_") + option + "=true\n";
            written = std::fputs(line.c_str(), file.get()) >= 0 && written;
        }
        // release first, so the unique_ptr does not close the file a second time. fclose flushes
        // the buffered text, which is why its result counts too.
        bool closed = std::fclose(file.release()) == 0;
        if (!written || !closed)
            throw error(4, 1, 1, 2) << formatMessage("err_options_write", portOptionsFile);
    } catch (error& e) {
        // The same error object gets a message naming the port and is rethrown, so the caller sees
        // both the cause and the port.
        e.push_message(4, 1, 1, 2) << formatMessage("err_port_mk_options", getFileName());
        throw;
    }
}
