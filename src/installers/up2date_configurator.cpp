// up2date's settings and sources for the run, and the sources put back.
#include "installers/up2date_configurator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/error.h"
#include "core/fileops.h"
#include "core/fixed_file.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/replacement_file.h"
#include "installers/product_repositories.h"
#include "installers/rpm_journal.h"
#include "sys/exec_cmd.h"
#include "sys/host_utils.h"
#include "sys/opsys.h"
#include "sys/options.h"

const char* const Up2dateConfigurator::scriptText =
    "#!/usr/bin/python -u\n"
    "# Written by the Vellomark Products Installer: prepares up2date's settings\n"
    "# for the installation of the products' packages.\n"
    "import sys\n"
    "sys.path.insert(0, \"/usr/share/rhn/\")\n"
    "from up2date_client.config import NetworkConfig\n"
    "\n"
    "args = sys.argv[1:]\n"
    "cfg = NetworkConfig()\n"
    "cfg.load(\"/etc/sysconfig/rhn/up2date\")\n"
    "\n"
    "def value(name):\n"
    "    try:\n"
    "        return cfg[name]\n"
    "    except KeyError:\n"
    "        return None\n"
    "\n"
    "if value(\"noReplaceConfig\") == 1:\n"
    "    print(\"Notice: turn 'noReplaceConfig' option off\")\n"
    "    cfg.set(\"noReplaceConfig\", 0)\n"
    "\n"
    "skip = value(\"pkgSkipList\")\n"
    "if \"skip-dummy-selinux\" in args:\n"
    "    if skip is None:\n"
    "        skip = []\n"
    "    elif not isinstance(skip, list):\n"
    "        if skip:\n"
    "            skip = [skip]\n"
    "        else:\n"
    "            skip = []\n"
    "    if \"dummy-selinux-*\" not in skip:\n"
    "        skip.append(\"dummy-selinux-*\")\n"
    "    cfg.set(\"pkgSkipList\", skip)\n"
    "elif isinstance(skip, list):\n"
    "    if \"dummy-selinux-*\" in skip:\n"
    "        skip.remove(\"dummy-selinux-*\")\n"
    "        cfg.set(\"pkgSkipList\", skip)\n"
    "elif skip == \"dummy-selinux-*\":\n"
    "    cfg.set(\"pkgSkipList\", [])\n"
    "\n"
    "if \"debug\" in args:\n"
    "    cfg.set(\"debug\", 2)\n"
    "\n"
    "cfg.save()\n";

namespace {

std::string readWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw error(4, 1, 1, 2) << formatMessage("err_fileread1", path, std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw error(4, 1, 1, 2) << formatMessage("err_fileread2", path, std::strerror(errno));
    return text.str();
}

// Replaces `path` by a file of `text` with path's owner, group and mode, in
// one rename.
void replaceWith(const char* path, const std::string& text) {
    struct stat status {};
    if (::stat(path, &status) != 0)
        throw error(4, 1, 1, 2) << formatMessage("err_fileread1", path, std::strerror(errno));
    ReplacementFile file(path, status);
    file.write(text);
    file.commit();
}

}  // namespace

Up2dateConfigurator::Up2dateConfigurator(const std::string& productsSource, SourceManager* sources)
    : productsSource(productsSource), sources(sources) {
    restoreSources();
}

// A failed restore leaves the backup where it is; the log says where, since
// nothing else will put it back before the next run.
Up2dateConfigurator::~Up2dateConfigurator() {
    bool failed = true;
    try {
        restoreSources();
        failed = false;
    } catch (const error& e) {
        Log(0) << "Failed to restore up2date's sources: " << e.get_messages();
    } catch (const std::exception& e) {
        Log(0) << "Failed to restore up2date's sources: " << e.what() << "\n";
    }
    if (failed && fileops::exists(sourcesBackup))
        Log(0) << "The earlier content of " << sourcesFile << " stays in " << sourcesBackup
               << std::endl;
}

void Up2dateConfigurator::reconfigure() {
    restoreSources();
    doConfigure();
}

// The backup is renamed over the file, which replaces it in one step: there
// is no moment without a sources file, and a failed rename leaves both.
void Up2dateConfigurator::restoreSources() {
    if (!fileops::exists(sourcesBackup)) return;
    if (std::rename(sourcesBackup, sourcesFile) != 0)
        throw error(4, 1, 1, 2) << formatMessage("err_rmfile2", sourcesFile, std::strerror(errno));
    Log(2) << "Restored " << sourcesFile << " from " << sourcesBackup << "\n";
}

std::string Up2dateConfigurator::channelLine(const std::string& releaseId,
                                             const std::string& kindName,
                                             const std::string& location) const {
    const char* type = !productsSource.empty() && productsSource[0] == '/' ? "dir" : "yum";
    return std::string(type) + " " + releaseId + "-" + kindName + "-rpms " + location;
}

std::string Up2dateConfigurator::scriptCommand() const {
    std::string command = std::string("python ") + scriptFile;
    if (Opsys()->environment != "qx") command += " skip-dummy-selinux";
    if (Options::instance().debug) command += " debug";
    return command;
}

// The script goes to its fixed name under /tmp without following a link
// planted there, and only a script this configuration wrote is run.
void Up2dateConfigurator::writeScript() const {
    std::string why;
    UniqueFd fd = openFixedFile(scriptFile, O_WRONLY, 0644, true, why);
    if (!fd) throw error(4, 1, 1, 2) << formatMessage("err_filewrite1", scriptFile, why);
    const std::string text = scriptText;
    if (!writeAll(fd.get(), text.data(), text.size()) || fd.close() != 0)
        throw error(4, 1, 1, 2) << formatMessage("err_filewrite2", scriptFile,
                                                 std::strerror(errno));
}

void Up2dateConfigurator::appendChannels(const std::string& block) const {
    replaceWith(sourcesFile, readWhole(sourcesFile) + block);
}

void Up2dateConfigurator::doConfigure() {
    // up2date cannot be asked to install a package again: packages that a run
    // cut short left unfinished stop the run, before anything of up2date's is
    // changed, until the administrator has installed them again.
    RpmJournal::requireFinished();
    try {
        // The product directories are read, and their values checked, before
        // anything of up2date's is changed: a refused value leaves both its
        // settings and its sources as they were.
        const std::vector<ProductRepository> repositories = productRepositories(sources);

        writeScript();
        executeCommand(scriptCommand().c_str(), true, true);

        // A backup that is still there was not put back yet: it holds the
        // administrator's file, so it is restored rather than overwritten.
        restoreSources();
        if (fileops::exists(sourcesFile)) fileops::copy_file(sourcesFile, sourcesBackup);

        std::vector<std::string> lines;
        for (const ProductRepository& repository : repositories) {
            std::string line =
                channelLine(repository.releaseId, repository.kindName, repository.url);
            if (!fileHasLine(sourcesFile, line.c_str())) lines.push_back(std::move(line));
        }
        if (lines.empty()) return;

        std::string block =
            "\n## This is temporary appended by Yarrowby for \n"
            "## specify source of product's packages for up2date.\n";
        for (const std::string& line : lines) {
            Log(1) << "add line '" << line << "' to up2date's sources"
                   << "\n";
            block += line + "\n";
        }
        appendChannels(block);
    } catch (error& e) {
        e.push_message(0, 0, 0, 0) << Messages::getMessage("err_up2date_configure_failed");
        throw;
    }
}
