// The configuration that make, the ports tools, portupgrade and cvsup read
// while products are built from ports: /etc/make.conf (its include block stays,
// the run's variable lines go again at the end), the product's make.conf and
// make include file, pkgtools.conf.kelvor and the cvsup supfile.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/replacement_file.h"
#include "installers/bsd_ports_configurator.h"
#include "installers/bsd_ports_support.h"
#include "sources/source_manager.h"
#include "sys/exec_cmd.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "sys/value_lists.h"

using bsdports::q;

namespace {

const char* const makeConf = "/etc/make.conf";
// Exists only between the copy in prepare_make_conf and the rename in restore_make_conf, so
// finding it at the start means an earlier run left its variable lines in make.conf.
const char* const makeConfBackup = "/etc/make.conf.ybbackup";
const char* const localMakeConf = "/usr/local/etc/make.conf";
const char* const tavikInstallMk = "/usr/share/mk/tavik.install.mk";
const char* const pkgtoolsConf = "/usr/local/etc/pkgtools.conf.kelvor";
const char* const supfile = "/usr/local/etc/supfile";

// Matches the first line of includeBlock once its leading newline is split off, so the clean-up in
// prepare_make_conf drops the current include block along with the old ones.
const char* const blockMarker = "## This is appended by Yarrowby from Kelvor for ";
// Its presence in make.conf is what starts that clean-up of every marker block.
const char* const oldErrorLine =
    ".error You must include /usr/local/etc/make.conf provided from Kelvor to compile software "
    "from ports with proper params";
// When make.conf holds this line already, prepare_make_conf appends no further include block.
const char* const includeLine = ".include \"/usr/local/etc/make.conf\"";
const char* const includeBlock =
    "\n## This is appended by Yarrowby from Kelvor for \n"
    "## make software installation from ports with proper params.\n"
    ".if exists(/usr/local/etc/make.conf)\n"
    ".include \"/usr/local/etc/make.conf\"\n"
    ".endif\n\n\n";
// The first of the run's variable lines after the backed-up text.
const char* const firstRunLine = "MASTER_SITE_OVERRIDE=";
// The template must hold exactly one line containing this text; that whole line is replaced by the
// PKG_SITES array.
const char* const pkgSitesInsertPoint = "TAVIK_YARROWBY_INSERT_POINT_FOR_PKG_SITES_ARRAY";

// The base directory of the templates, found once per process.
std::string& templateBase() {
    // Empty means not found yet; getTemplatePath fills it once and never clears it, so later
    // changes to extracted_product do not move it.
    static std::string base;
    return base;
}

// The whole file, and whether it could be read.
bool readWhole(const char* path, std::string& text) {
    // Read in binary mode, so restore_make_conf compares the two files byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool existingRegularFile(const std::string& path) {
    return fileops::exists(path) && fileops::is_file(path) && !fileops::is_directory(path);
}

// The status of `path` as the file that a new one stands in for; raises the
// write error of `written` when it cannot be read.
struct stat statusFor(const char* path, const std::string& written) {
    // stat follows a symbolic link, so the status returned is that of the file it points to.
    struct stat status {};
    if (::stat(path, &status) != 0)
        throw error(4, 1, 1, 2) << formatMessage("err_filewrite2", written, std::strerror(errno));
    return status;
}

// Copies a template over `target`, which keeps the owner and the mode it had;
// a new target belongs to the installer, not to whoever owns the template.
void installTemplate(const std::string& source, const char* target) {
    struct stat old {};
    // The old status is passed on only when the target is a regular file.
    const bool present = ::stat(target, &old) == 0 && S_ISREG(old.st_mode);
    fileops::copy_contents(source, target, present ? &old : nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// /etc/make.conf

void BSDPortsConfigurator::restore_make_conf() {
    Log(3) << "BSDPortsConfigurator::restore_make_conf: entry\n";
    try {
        // Without a backup there is nothing of this installer's to undo: no run prepared
        // make.conf, or its backup was already put back.
        if (!fileops::exists(makeConfBackup)) return;
        // Only the state this installer left: the backed-up text followed by
        // the run's variable lines. Anything else means the administrator
        // changed make.conf since, and that text is not thrown away.
        std::string current;
        std::string backup;
        // Both files must be readable. Example: a backup of "A\n" matches a current text of "A\n"
        // or of "A\nMASTER_SITE_OVERRIDE=/d\n...", but not "A\nFOO=1\n"; anything that does not
        // match keeps the administrator's text.
        const bool ours =
            readWhole(makeConf, current) && readWhole(makeConfBackup, backup) &&
            current.compare(0, backup.size(), backup) == 0 &&
            (current.size() == backup.size() ||
             current.compare(backup.size(), std::strlen(firstRunLine), firstRunLine) == 0);
        if (!ours) {
            std::string aside = std::string(makeConfBackup) + ".XXXXXX";
            // mkstemp reserves a name that no other file has; the rename then replaces that empty
            // file, so the next run's backup cannot overwrite this one.
            const int fd = ::mkstemp(aside.data());
            if (fd < 0)
                throw error(4, 1, 1, 2)
                    << "Can't keep " << makeConfBackup << " aside: " << std::strerror(errno);
            ::close(fd);
            if (std::rename(makeConfBackup, aside.c_str()) != 0)
                throw error(4, 1, 1, 2)
                    << "Can't keep " << makeConfBackup << " aside: " << std::strerror(errno);
            Log(1) << "Warning: " << makeConf
                   << " was changed after yarrowby's backup was taken; it stays as it is, and the "
                      "backup is kept as "
                   << aside << "\n";
            return;
        }
        // After the rename no backup exists, so a second call returns at the first check.
        if (std::rename(makeConfBackup, makeConf) != 0)
            throw error(4, 1, 1, 2) << "Can't rename " << makeConfBackup << " to " << makeConf
                                    << ": " << std::strerror(errno);
        Log(1) << "Notice: make.conf was restored from previous yarrowby's backup.\n";
    } catch (const error& e) {
        Log(1) << "Warning: Can't restore make.conf from previous yarrowby's backup: "
               << e.get_messages();
    } catch (...) {
        Log(1) << "Warning: Can't restore make.conf from previous yarrowby's backup.\n";
    }
}

void BSDPortsConfigurator::prepare_make_conf() {
    Log(3) << "prepare make.conf...\n";
    std::string sites;
    // Each build URL becomes one blank-terminated word, e.g. "srv/b" gives "srv/b/distfiles/ ".
    for (const std::string& url : source_manager->getBuildUrls()) sites += url + "/distfiles/ ";
    const std::string& indexUrl = Options::instance().freebsdPortsIndexUrl;
    // These checks come before make.conf is touched, so a bad value leaves the file as it was.
    bsdports::requireOneLine(distfiles, "the distfiles location");
    bsdports::requireOneLine(sites, "the product repository's address");
    bsdports::requireOneLine(indexUrl, "FREEBSD_PORTS_INDEX_URL");

    // Must come first: the copy below would otherwise take an earlier run's variable lines into
    // the backup as if they were the administrator's text.
    restore_make_conf();

    if (fileops::exists(makeConf) && fileHasLine(makeConf, oldErrorLine)) {
        Log(3) << "trash detected in make.conf, remove\n";
        std::string current;
        if (!readWhole(makeConf, current))
            throw error(4, 2, 1, 2)
                << formatMessage("err_fileread1", makeConf, std::strerror(errno));
        std::istringstream in(current);
        std::string kept;
        bool inBlock = false;
        // Lines from a marker line up to the next empty line are dropped, and the empty line
        // itself is kept. Each kept line gets a '\n', so a last line without one gains it.
        for (std::string line; std::getline(in, line);) {
            if (!inBlock && line == blockMarker) {
                inBlock = true;
                continue;
            }
            if (inBlock) {
                if (!line.empty()) continue;
                inBlock = false;
            }
            kept += line + "\n";
        }
        // The cleaned text replaces make.conf with the status it has now, so the owner and mode
        // stay.
        ReplacementFile out(makeConf, statusFor(makeConf, makeConf),
                            [](const std::string& target, const std::string& why) {
                                return error(4, 2, 1, 2)
                                       << "Can't write file " << target << ": " << why;
                            });
        out.write(kept);
        out.commit();
    }

    // Opened for appending before the backup is taken, so every line written here follows the
    // backed-up text.
    std::ofstream conf(makeConf, std::ios::app);
    if (!conf) throw error(4, 1, 1, 2) << Messages::getMessage("err_mkconf_tune");
    if (!fileHasLine(makeConf, includeLine)) {
        conf << includeBlock;
        // The flush puts the include block into the file before the copy, so the backup holds it
        // and the restore keeps it.
        conf.flush();
    }
    try {
        // The restore renames the backup over make.conf: it carries the
        // file's owner and mode.
        fileops::copy_file(makeConf, makeConfBackup);
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_backup_mkconf");
        throw;
    }
    // This has to be the first line written after the backup is taken: restore_make_conf looks for
    // it right at the backup's length.
    conf << firstRunLine << distfiles << "\n";
    conf << "MASTER_SITES=" << sites << "\n";
    if (!indexUrl.empty()) conf << "MASTER_SITE_INDEX=" << indexUrl << "\n";
    conf << "X11BASE=${LOCALBASE}\n";
    conf.flush();
    // The same values are exported for the commands that this process starts.
    bsdports::setEnv("MASTER_SITES", sites);
    bsdports::setEnv("MASTER_SITE_OVERRIDE", distfiles);
    conf.close();
    // Checking after close also catches a failed write of the buffered lines.
    if (conf.fail()) throw error(4, 1, 1, 2) << Messages::getMessage("err_mkconf_tune");
}

// ---------------------------------------------------------------------------
// Templates of the product's ports.

std::string BSDPortsConfigurator::getTemplatePath(const std::string& name) const {
    Log(3) << "Get full path for template " << name << "\n";
    if (name.empty())
        throw error(3, 1, 1, 3) << internalErrorText("BSDPortsConfigurator", 1398) << ".";
    // With the common ports package in place, e.g. "/local/etc/make.conf" is looked up as
    // "/usr/local/etc/make.conf"; if that is missing, the search falls back to the extracted
    // archives.
    if (ports_common_installed) {
        const std::string path = "/usr" + name;
        if (fileops::exists(path)) {
            Log(3) << "return " << path << " as existing file\n";
            return path;
        }
        Log(1) << "Warning: zdn-ports-common present in system, but file " << path
               << " is not exists\n";
    }
    std::string& base = templateBase();
    if (base.empty()) {
        try {
            // In each extracted directory, a "ports" directory at most two levels down marks the
            // tree; its parent counts only when it also holds "local", e.g. dir/x/ports gives base
            // dir/x.
            for (const std::string& dir : extracted_product) {
                const std::string found = getCommandOutputFirstLine(
                    "find " + q(dir) + " -maxdepth 2 -name ports -type d", "");
                if (found.empty()) continue;
                const std::string candidate = fileops::dirname(found);
                if (fileops::exists(candidate + "/local")) {
                    base = candidate;
                    break;
                }
            }
        } catch (error& e) {
            e.push_message(1, 1, 1, 3) << formatMessage("err_ports_no_template", name);
            throw;
        }
        if (base.empty())
            throw error(1, 1, 1, 3) << "Can't find any ports archive in build with 'local' "
                                       "directory (where I can get templates?)";
    }
    // The name carries its own leading '/', e.g. base dir/x and "/local/etc/make.conf" give
    // dir/x/local/etc/make.conf.
    const std::string path = base + name;
    if (!existingRegularFile(path))
        throw error(1, 1, 1, 3) << "Can't find template for '" << name
                                << "' in product's ports archive";
    return path;
}

void BSDPortsConfigurator::installMakeConfTemplate() {
    const std::string source = getTemplatePath("/local/etc/make.conf");
    // With the common ports package the template is this very file, and copying it onto itself is
    // skipped.
    if (source == localMakeConf) return;
    fileops::create_directory(fileops::dirname(localMakeConf));
    try {
        installTemplate(source, localMakeConf);
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << formatMessage("err_mkconf_tmpl_inst", localMakeConf);
        throw;
    }
}

void BSDPortsConfigurator::installTavikInstallMk() const {
    const std::string source = getTemplatePath("/share/mk/tavik.install.mk");
    // The same skip as for make.conf, for a template that is the installed file itself.
    if (source == tavikInstallMk) return;
    try {
        installTemplate(source, tavikInstallMk);
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << formatMessage("err_pim_install", tavikInstallMk);
        throw;
    }
}

// ---------------------------------------------------------------------------
// pkgtools.conf

std::vector<std::string> BSDPortsConfigurator::readPkgSites() {
    try {
        // ruby prints one site per line, and each line becomes one element.
        return getCommandOutput(
            "ruby -e 'require \"pkgtools\"; init_pkgtools_global; load_config(); "
            "$pkg_sites.map { |i| print i; print \"\\n\"}'",
            "");
    } catch (const error&) {
        Log(2) << "Can't read binary package sources from pkgtools.conf\n";
        return {};
    }
}

void BSDPortsConfigurator::prepare_pkgtools_conf() {
    Log(3) << "Prepare pkgtools.conf file...\n";
    const std::string templ = getTemplatePath("/local/etc/pkgtools.conf.templ");
    fileops::create_directory(fileops::dirname(pkgtoolsConf));

    std::string release;
    try {
        release = getCommandOutputFirstLine("uname -r", "");
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_sysrelease");
        throw;
    }
    std::string number;
    // Keeps the digits and dots before the first '-', e.g. "13.2-RELEASE" gives "13.2"; a release
    // without any raises err_sysrelease2.
    for (char c : release.substr(0, release.find('-')))
        if ((c >= '0' && c <= '9') || c == '.') number += c;
    if (number.empty()) throw error(4, 1, 1, 2) << Messages::getMessage("err_sysrelease2");
    try {
        getCommandOutputFirstLine("uname -m", "");
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_sysarch");
        throw;
    }

    // The sites, each checked before anything is written.
    std::vector<std::string> productSites = source_manager->getBuildUrls();
    try {
        // Update URLs follow the build URLs, so in the array they come after them.
        for (const std::string& url : source_manager->getUpdatesUrls()) productSites.push_back(url);
    } catch (const error&) {
        // A run without an updates directory has only its build sites.
    }
    std::vector<std::string> knownSites;
    // The sites pkgtools knows already are carried over only when the system ports do not match
    // the shipped archive.
    if (!sysports_match_shipped) knownSites = readPkgSites();
    std::vector<std::string> optionSites;
    if (!Options::instance().freebsdPkgSites.empty())
        optionSites = splitSpaceSeparated(Options::instance().freebsdPkgSites);
    // Every site is checked before the template is read, so a site that cannot be quoted leaves
    // pkgtools.conf.kelvor untouched.
    for (const auto& url : productSites)
        bsdports::requireRubyQuotable(url, "the product repository's address");
    for (const auto& site : knownSites)
        bsdports::requireRubyQuotable(site, "a package site of pkgtools");
    for (const auto& site : optionSites) bsdports::requireRubyQuotable(site, "FREEBSD_PKG_SITES");

    std::ifstream in(templ);
    if (!in) throw error(4, 1, 1, 2) << formatMessage("err_pktools_tmpl", templ);
    // The file is replaced whole, with the owner and mode it had, or not at
    // all: a template refused half-way leaves the previous one.
    std::ostringstream out;
    bool substituted = false;
    std::string line;
    while (std::getline(in, line)) {
        // Lines without the marker are copied unchanged, each ending in '\n'.
        if (line.find(pkgSitesInsertPoint) == std::string::npos) {
            out << line << "\n";
            continue;
        }
        // A second marker raises before anything is written.
        if (substituted) throw error(1, 1, 1, 3) << formatMessage("err_pkg_tools_mlt", templ);
        substituted = true;
        out << "  PKG_SITES = [\n";
        // Product URLs come first, e.g. "srv/b" gives "sprintf('srv/b/packages/', OS_PLATFORM)",
        // then the known sites, then FREEBSD_PKG_SITES.
        for (const auto& url : productSites)
            out << "    sprintf('" << url << "/packages/', OS_PLATFORM),\n";
        for (const auto& site : knownSites) out << "    '" << site << "',\n";
        for (const auto& site : optionSites) out << "    '" << site << "',\n";
        out << "  ]\n";
    }
    if (!substituted) throw error(1, 1, 1, 3) << formatMessage("err_pktools_nosubst", templ);
    ReplacementFile file = ReplacementFile::keepingAttributes(
        pkgtoolsConf, 0666, [](const std::string& target, const std::string&) {
            return error(4, 1, 1, 2) << formatMessage("err_pkgtools_wrt", target);
        });
    file.write(out.str());
    file.commit();
    // Exported only after the commit, so the variable names a file that is complete.
    bsdports::setEnv("PKGTOOLS_CONF", pkgtoolsConf);
}

// ---------------------------------------------------------------------------
// cvsup

void BSDPortsConfigurator::escapeForSed(std::string& text) {
    std::string escaped;
    for (char c : text) {
        // Escapes the characters that the s command of sed treats specially, e.g. "a/b&c" becomes
        // "a\/b\&c".
        if (c == '&' || c == '/' || c == '\\') escaped += '\\';
        escaped += c;
    }
    text = escaped;
}

void BSDPortsConfigurator::createSupfile() {
    const std::string templ = getTemplatePath("/local/etc/supfile.templ");
    std::string host = cvsup_host;
    std::string prefix = fileops::dirname(portsdir);
    // The shipped archive's date goes in only when the chosen archive is the shipped one;
    // otherwise the date is ".".
    std::string date = ports_tarball == shipped_ports_tarball ? source_manager->portsArchiveDate
                                                              : std::string(".");
    // Each value must be one line, and this is checked before any escaping.
    bsdports::requireOneLine(host, "the cvsup host");
    bsdports::requireOneLine(prefix, "the ports directory");
    bsdports::requireOneLine(date, "the ports archive date");
    escapeForSed(host);
    escapeForSed(prefix);
    escapeForSed(date);
    try {
        // sed writes the new version beside the file, which it replaces only
        // when sed succeeded, with the owner and mode it had.
        ReplacementFile file = ReplacementFile::keepingAttributes(supfile);
        // Each expression and path is quoted as one shell word, and the output goes to the file
        // beside the supfile, not to the supfile itself.
        const std::string command =
            "sed -e " + q("s/@@HOST@@/" + host + "/") + " -e " + q("s/@@PREFIX@@/" + prefix + "/") +
            " -e " + q("s/@@DATE@@/" + date + "/") + " " + q(templ) + " > " + q(file.path());
        executeCommand(command.c_str(), false, true);
        file.commit();
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << formatMessage("err_cvsup_create", supfile, templ);
        throw;
    }
}

void BSDPortsConfigurator::runCvsup() {
    // "Done" is logged only when cvsup succeeded; a failure carries err_cvsuping on top of the
    // command's own error.
    bsdports::progressStep("updating_ports");
    try {
        executeCommand(("cvsup " + q(supfile)).c_str(), false, true);
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_cvsuping");
        throw;
    }
    bsdports::logDone();
}
