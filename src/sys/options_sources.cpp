// The option sources between the defaults and the command line: the rc file,
// the environment and the saved answers to component settings, with the
// name=value line reader they share (the command line's --set-option uses it
// too) and the reading of an additional package source's description.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/front_end_switches.h"
#include "sys/host_utils.h"
#include "sys/opsys.h"
#include "sys/options.h"
#include "sys/saved_answers.h"
#include "sys/value_lists.h"

namespace {

const char* const rcFileName = ".yarrowbyrc";
const char* const hiddenSecret = "********";

// Keys whose values hold a password: never logged, never echoed in an error.
bool isSecretKey(const std::string& name) {
    return name == "PROXY_PASSWORD" || name == "ADDITIONAL_SOURCE";
}

// An rc value as the log may show it.
std::string shownValue(const std::string& name, const std::string& value) {
    if (name == "PROXY_PASSWORD") return hiddenSecret;
    if (name != "ADDITIONAL_SOURCE") return hideUrlPassword(value);
    // Only the fifth field is the password; a source description that does not
    // split cleanly is hidden as a whole.
    try {
        const auto fields = splitCommaSeparated(value);
        if (fields.size() == 3) return hideUrlPassword(value);
        if (fields.size() == 5)
            return fields[0] + "," + fields[1] + "," + hideUrlPassword(fields[2]) + "," +
                   fields[3] + "," + hiddenSecret;
    } catch (const error&) {
    }
    return hiddenSecret;
}

// The C locale's classes, whatever locale the process runs in.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isNameChar(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// The option value of a yes/no rc key.
struct FlagKey {
    const char* key;
    bool Options::*member;
};

const FlagKey flagKeys[] = {
    {"USE_TAVIK_UPDATES", &Options::useProductUpdates},
    {"ALLOW_KERNEL_INSTALL", &Options::allowKernelInstall},
    {"UPGRADE_SYSTEM_PACKAGES", &Options::upgradeSystemPackages},
    {"TRUNCATE_LOG", &Options::truncateLog},
    {"SEPARATE_LOGS", &Options::separateLogs},
    {"ALLOW_TO_USE_UP2DATE", &Options::allowUp2date},
    {"ALLOW_TO_USE_QXAGENT", &Options::allowAgent},
    {"DEBUG", &Options::debug},
    {"CHECK_DISK_SPACE", &Options::checkDiskSpace},
};

struct TextKey {
    const char* key;
    std::string Options::*member;
};

const TextKey textKeys[] = {
    {"FREEBSD_PORTS_URL", &Options::freebsdPortsUrl},
    {"FREEBSD_PORTS_INDEX_URL", &Options::freebsdPortsIndexUrl},
    {"FREEBSD_MASTER_SITE", &Options::freebsdMasterSite},
    {"FREEBSD_PKG_SITES", &Options::freebsdPkgSites},
    {"PORTUPGRADE_ARGS", &Options::portupgradeArgs},
    {"TARGET", &Options::target},
    {"PROXY_HOST", &Options::proxyHost},
    {"PROXY_USER", &Options::proxyUser},
    {"PROXY_PASSWORD", &Options::proxyPassword},
    {"CVSUP_HOST", &Options::cvsupHost},
    {"NOTIFY_EMAIL", &Options::notifyEmail},
};

// The operating-system overrides, read before the system is first detected.
struct OverrideKey {
    const char* key;
    std::string* value;
};

const OverrideKey overrideKeys[] = {
    {"OVERRIDE_OS_NAME", &opsysOverrideName},
    {"OVERRIDE_OS_VENDOR", &opsysOverrideVendor},
    {"OVERRIDE_OS_VERSION", &opsysOverrideVersion},
    {"OVERRIDE_OS_ARCH", &opsysOverrideArch},
    {"OVERRIDE_ENVIRONMENT", &opsysOverrideEnvironment},
};

}  // namespace

std::string Options::findRcFile() {
    const std::string home = get_home_dir();
    std::string configDir;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty value counts as unset, as everywhere else the variable is read.
    if (xdg && *xdg) {
        configDir = xdg[0] == '/' ? std::string(xdg) : home + "/" + xdg;
    } else {
        configDir = home + "/.config";
    }
    for (const std::string& candidate : {configDir + "/" + rcFileName, home + "/" + rcFileName}) {
        if (!fileops::exists(candidate)) continue;
        try {
            if (fileops::is_file(candidate)) return candidate;
        } catch (const std::filesystem::filesystem_error&) {
            // There but unreadable (a symlink loop, a lost mount): opening it
            // reports the file by name instead of an unexplained failure.
            return candidate;
        }
    }
    return "";
}

void Options::readRcFile() {
    Log(1) << "Try to find rcfile...\n";
    const std::string path = findRcFile();
    if (path.empty()) {
        Log(1) << "Yarrowby rcfile not found.\n";
        return;
    }
    Log(1) << "Yarrowby found rcfile at " << path << "\n";
    std::ifstream in(path);
    if (!in) throw error(4, 1, 1, 2) << formatMessage("err_rcfile_open", path);
    std::string name, value;
    while (readRcLine(in, name, value)) {
        // An unknown key may be a mistyped password key: its value is never shown.
        if (!applyRcKey(name, value)) {
            Log(0) << Messages::getMessage("err_rc_param") << "'" << name << "'\n";
            continue;
        }
        Log(2) << "Option from rc file:: '" << name << "' = '" << shownValue(name, value) << "'\n";
    }
}

bool Options::applyRcKey(const std::string& name, const std::string& value) {
    for (const auto& key : flagKeys) {
        if (name == key.key) {
            this->*key.member = parseYesNo(name, value);
            return true;
        }
    }
    for (const auto& key : textKeys) {
        if (name == key.key) {
            this->*key.member = value;
            return true;
        }
    }
    for (const auto& key : overrideKeys) {
        if (name == key.key) {
            *key.value = value;
            return true;
        }
    }
    if (name == "SOURCE_TYPE") {
    } else if (name == "SOURCE") {
        source = value;
    } else if (name == "ADDITIONAL_SOURCE") {
        addSource(value, false);
    } else if (name == "PROXY_PORT") {
        proxyPort = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
    } else if (name == "DO_CVSUP" || name == "SUPFILE_OR_URL") {
        warnDeprecated(name);
    } else if (name == "HOLD_PACKAGES") {
        try {
            appendList(holdPackages, value);
        } catch (error& e) {
            e.push_message(2, 1, 1, 2) << Messages::getMessage("err_holdpkgs_list");
            throw;
        }
    } else if (name == "CLEAR_SCREEN") {
        noClearScreen = !parseYesNo(name, value);
    } else if (name == "SEND_EXECUTION_SUMMARY") {
        // Any value switches the summary on, "no" included: that is what
        // existing rc files rely on.
        sendExecutionSummary = true;
    } else if (name == "USE_EXISTING_PORTS") {
        parseYesNo(name, value);
    } else {
        return false;
    }
    return true;
}

bool Options::readRcLine(std::istream& in, std::string& name, std::string& value, bool settingIds) {
    name.clear();
    value.clear();
    std::string line;
    std::size_t pos = 0;
    for (;;) {
        if (!in) return false;
        std::getline(in, line);
        pos = 0;
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        if (pos < line.size() && line[pos] != '#') break;
    }
    const std::size_t end = line.size();
    if (!isLetter(line[pos])) throw error(2, 1, 1, 2) << Messages::getMessage("err_rc_param");
    const std::size_t nameBegin = pos;
    // Setting ids of build descriptions may hold hyphens ("cert-file"); the
    // answers file and --set-option name them as they are.
    while (pos < end && (isNameChar(line[pos]) || (settingIds && line[pos] == '-'))) ++pos;
    name = line.substr(nameBegin, pos - nameBegin);
    while (pos < end && isBlank(line[pos])) ++pos;
    if (pos == end || line[pos] == '#')
        throw error(2, 1, 1, 2) << formatMessage("err_rc_line", line);
    if (line[pos] != '=') {
        // The rest of a password line is the password itself, mistyped.
        const std::string shown = isSecretKey(name) ? name + " " + hiddenSecret : line;
        throw error(2, 1, 1, 2) << formatMessage("err_rc_eqsign", shown);
    }
    ++pos;
    while (pos < end && isBlank(line[pos])) ++pos;
    if (pos == end || line[pos] == '#')
        throw error(2, 1, 1, 2) << formatMessage("err_rc_value", line);

    std::string blanks;  // between two tokens, kept only when another token follows
    while (pos < end && line[pos] != '#') {
        if (isBlank(line[pos])) {
            blanks += line[pos++];
            continue;
        }
        value += blanks;
        blanks.clear();
        if (line[pos] != '"') {
            while (pos < end && !isBlank(line[pos]) && line[pos] != '#') value += line[pos++];
            continue;
        }
        ++pos;
        for (;;) {
            if (pos == end) throw error(0, 1, 1, 0) << Messages::getMessage("err_noquote_closed");
            const char c = line[pos++];
            if (c == '"') break;
            if (c != '\\') {
                value += c;
                continue;
            }
            if (pos == end) throw error(0, 1, 1, 0) << Messages::getMessage("err_noquote_closed");
            value += line[pos++];
        }
    }
    return true;
}

bool Options::parseYesNo(const std::string& name, const std::string& value) {
    if (value == "yes" || value == "YES") return true;
    if (value == "no" || value == "NO") return false;
    throw error(2, 1, 1, 2) << formatMessage("err_bool_val", value, name);
}

void Options::readEnvironment() {
    if (std::getenv("TAVIK_INSTALLER_DEBUG")) debug = true;
    if (const char* page = std::getenv("YB_WEB_UI_DEFAULT_PAGE_OVERRIDE")) webStartPage = page;
    if (const char* cookie = std::getenv("YARROWBY_STATUS_COOKIE")) statusCookie = cookie;
    if (const char* password = std::getenv(proxyPasswordVariable)) {
        proxyPassword = password;
        // Commands this run starts have no use for it.
        ::unsetenv(proxyPasswordVariable);
    }
}

void Options::readSavedAnswers() {
    const std::string path = savedAnswersPath();
    if (!fileops::exists(path)) return;
    Log(2) << "Read component settings from " << path << "\n";
    std::ifstream in(path);
    if (!in) {
        const int reason = errno;
        const std::string report = formatMessage("err_fileread2", path, std::strerror(reason));
        Log(1) << "ERROR: " << report << "\n";
        return;
    }
    // Blanks and line breaks are skipped one character at a time; a header
    // line names the product of the lines after it, and every other line is
    // read by the rc line reader.
    std::string section;
    char c = 0;
    while (in.get(c)) {
        if (isBlank(c)) continue;
        if (c == '[') {
            section.clear();
            while (in.get(c) && c != ']') section += c;
            std::string rest;
            std::getline(in, rest);
            Log(2) << "read options.ini: prod_id=" << section << "\n";
            continue;
        }
        in.unget();
        std::string name, value;
        if (!readRcLine(in, name, value, true)) break;
        Log(2) << "read options.ini: '" << name << "' = '" << value << "'\n";
        if (section.empty())
            throw error(3, 1, 1, 2) << "broken component options.ini file: [prod_id] must "
                                       "precede any name=val lines";
        settings[section][name] = value;
    }
}

void Options::setOption(std::string productId, const std::string& text) {
    if (productId.empty()) productId = Options::defaultProduct;
    std::istringstream in(text);
    std::string name, value;
    readRcLine(in, name, value, true);
    settings[productId][name] = value;
}

void Options::addSource(const std::string& description, bool fromCommandLine) {
    const auto fields = splitCommaSeparated(description);
    if (fields.size() != 3 && fields.size() != 5)
        throw error(2, 1, 1, 2) << Messages::getMessage("err_bad_src_nargs");
    AdditionalSource entry;
    entry.type = fields[0];
    const long priority = parseInteger(fields[1]);
    entry.url = fields[2];
    if (fields.size() == 5) {
        entry.user = fields[3];
        entry.password = fields[4];
    }
    if (priority < 1 || priority > 999)
        throw error(2, 1, 1, 2) << Messages::getMessage("err_src_priority");
    entry.priority = static_cast<int>(priority);
    if (fromCommandLine && !entry.password.empty()) {
        // On the command line the field names a variable, so the password
        // stays out of the process list.
        const char* password = std::getenv(entry.password.c_str());
        if (!password)
            throw error() << "Can't get password from environment variable " << entry.password
                          << " - variable is not defined";
        entry.password = password;
    }
    for (auto& existing : additionalSources) {
        if (existing.url == entry.url) {
            existing = entry;
            return;
        }
    }
    additionalSources.push_back(entry);
}
