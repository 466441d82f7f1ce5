// The options record: defaults, the order of its sources, the mode, command and
// selection rules shared by the command line and the other sources, and the
// checks that run once everything is read.
#include "sys/options.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/error.h"
#include "core/fileops.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/certificate.h"
#include "sys/shell_quote.h"
#include "sys/value_lists.h"

// Zero and null until main stores the real arguments; instance() builds from whatever is stored
// when it is first called.
int Options::programArgc = 0;
char** Options::programArgv = nullptr;

namespace {

// Never freed: readers all over the program hold references into it until
// the process ends.
Options* theOptions = nullptr;

}  // namespace

// After a failed build the default record stays in place, so later calls return defaults without
// rereading any source.
Options& Options::instance() {
    if (theOptions) return *theOptions;
    try {
        theOptions = new Options(programArgc, programArgv);
    } catch (const error&) {
        theOptions = new Options();
        throw;
    }
    return *theOptions;
}

Options::Options() : source(defaultSource) { setDefaults(); }

// The order is the override order: each later source replaces what the earlier ones set. Only
// rc-file errors gain the syntax message; errors from the other sources pass unchanged.
Options::Options(int argc, char** argv) : Options() {
    try {
        readRcFile();
    } catch (error& e) {
        e.push_message(2, 1, 1, 2) << Messages::getMessage("err_rc_syntax");
        throw;
    }
    readEnvironment();
    readSavedAnswers();
    parseCommandLine(argc, argv);
    checkOptions();
}

// The target is a directory named vellomark under the user's home directory.
void Options::setDefaults() {
    mode = MODE_CONSOLE;
    command = CMD_NONE;
    useProductUpdates = true;
    target = get_home_dir();
    fileops::add_trailing_char(target, '/');
    target += "vellomark";
    truncateLog = false;
    separateLogs = false;
    sendExecutionSummary = false;
    debug = false;
    checkDiskSpace = true;
    noDaemon = false;
    allowKernelInstall = false;
    disableMajorUpdates = false;
    installSystemOnly = false;
    allowUp2date = true;
    allowAgent = true;
    upgradeSystemPackages = false;
    showOptions = false;
    withoutSsl = false;
    openBrowser = true;
    reinstallPatch = false;
    interactionModeGiven = false;
}

// A repeated --mirror-os returns early; any mode option after a non-console mode raises and names
// both options.
void Options::setMode(const char* optionName, int newMode) {
    if (newMode == MODE_MIRROR && mode == MODE_MIRROR) return;
    if (mode != MODE_CONSOLE)
        throw error(2, 1, 1, 2) << formatMessage("err_cmd_override", optionName, lastModeOption);
    mode = newMode;
    lastModeOption = optionName;
}

// Every command forces batch mode. Show-packages and install combine in either order into
// CMD_SHOW_PACKAGES, and lastCommandOption then keeps the earlier option.
void Options::setCommand(const char* optionName, int newCommand) {
    mode = MODE_BATCH;
    if (command == CMD_INSTALL && newCommand == CMD_SHOW_PACKAGES) {
        command = CMD_SHOW_PACKAGES;
        return;
    }
    if (command == CMD_SHOW_PACKAGES && newCommand == CMD_INSTALL) return;
    if (command == CMD_NONE || command == newCommand) {
        command = newCommand;
        lastCommandOption = optionName;
        return;
    }
    throw error(2, 1, 1, 2) << formatMessage("err_cmd_override", optionName, lastCommandOption);
}

// Latest and current choices with an empty product mean defaultProduct. An id choice keeps the
// product as given, but its release id must not be empty.
void Options::selectRelease(int kind, const std::string& productId, const std::string& releaseId) {
    if (kind != ReleaseSelection::SELECT_ID) {
        releaseSelections.emplace_back(productId.empty() ? Options::defaultProduct : productId,
                                       kind);
        return;
    }
    if (releaseId.empty()) throw error(3, 1, 1, 3) << internalErrorText("Options.h", 95);
    releaseSelections.emplace_back(productId, kind, releaseId);
}

// operator[] creates a SEL_NONE entry for a new product. Later modes replace earlier ones, except
// that nothing may follow SEL_EVERYTHING, not even a second --install-everything.
void Options::selectComponents(const std::string& productId, int newMode) {
    ComponentSelection& selection = componentSelections[productId];
    if (selection.mode == ComponentSelection::SEL_EVERYTHING)
        throw error(2, 1, 1, 2) << Messages::getMessage("err_comp_sel");
    selection.mode = newMode;
}

// "a,b" appends "a" and "b" after the items already in the list.
void Options::appendList(std::vector<std::string>& list, const std::string& value) {
    for (auto& item : splitCommaSeparated(value)) list.push_back(std::move(item));
}

// The show-options check applies in every mode; the certificate checks apply only in web mode. A
// given certificate must exist; without one and without --without-ssl, the default path is reused
// or generated, and sslCert becomes the path returned.
void Options::checkOptions() {
    if (showOptions && command != CMD_SHOW_COMPONENTS)
        throw error(3, 1, 1, 2)
            << "Option --show-options have effect only with --show-components\n";
    if (mode != MODE_WEB) return;
    if (!sslCert.empty()) {
        if (!fileops::exists(sslCert))
            throw error(2, 2, 1, 2) << formatMessage("err_misfile", sslCert);
        return;
    }
    if (withoutSsl) return;
    try {
        const std::string path = defaultCertificatePath();
        sslCert = certificateExists(path) ? useExistingCertificate(path)
                                          : generateSelfSignedCertificate(path);
    } catch (error& e) {
        e.push_message(2, 2, 1, 2) << Messages::getMessage("err_ssl_strong_recomended");
        throw;
    }
}

std::string Options::getQuotedCommandLine() {
    std::vector<char*> arguments;
    // The loop stops at programArgc or the first null, whichever comes first. The null is appended
    // because withoutProxyPassword reads up to a null.
    for (int i = 0; i < programArgc && programArgv && programArgv[i]; ++i)
        arguments.push_back(programArgv[i]);
    arguments.push_back(nullptr);
    std::string line;
    std::string password;  // dropped: it would show in every process listing
    for (const auto& argument : withoutProxyPassword(arguments.data(), &password))
        line += shellQuote(argument) + ' ';
    return line;
}

// The name before '=' must be a prefix of "--proxy-password" of at least 10 characters:
// "--proxy-pass=abc" matches with value "abc", "--proxy-p" does not, and "--proxy-passwordx" fails
// the comparison.
bool Options::isProxyPasswordArgument(const std::string& argument, std::string* inlineValue) {
    static const std::string option = "--proxy-password";
    static const size_t shortest = std::strlen("--proxy-pa");
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (name.size() < shortest || option.compare(0, name.size(), name) != 0) return false;
    if (inlineValue)
        *inlineValue = equals == std::string::npos ? std::string() : argument.substr(equals + 1);
    return true;
}

std::vector<std::string> Options::withoutProxyPassword(char* const* argv, std::string* password) {
    std::vector<std::string> kept;
    for (char* const* argument = argv; argument && *argument; ++argument) {
        std::string value;
        // The program path is never an option.
        if (argument == argv || !isProxyPasswordArgument(*argument, &value)) {
            kept.push_back(*argument);
            continue;
        }
        // In the separate form the next argument is consumed as the value. When the option is
        // last, the password becomes "". For {"prog","--proxy-password","x","--web"} the kept list
        // is {"prog","--web"} and the password is "x".
        if (std::string(*argument).find('=') == std::string::npos && argument[1])
            value = *++argument;
        *password = value;
    }
    return kept;
}

void Options::warnDeprecated(const std::string& name) {
    Log(1) << formatMessage("warn_deprecated_option", name) << "\n";
}

// A linear search over all release choices; the result is logged at level 3.
bool Options::isProdIDSelected(const std::string& productId) const {
    bool selected = false;
    for (const auto& selection : releaseSelections) {
        if (selection.productId == productId) {
            selected = true;
            break;
        }
    }
    Log(3) << "Options::isProdIDSelected: " << productId << " " << (selected ? "true" : "false")
           << "\n";
    return selected;
}
