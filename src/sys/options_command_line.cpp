// The command line, last of the option sources: every long option of the
// installer, applied in the order given, so the state a later option sees
// (the product chosen, the release named) is the one the earlier ones left.
#include <getopt.h>

#include <cstdlib>
#include <string>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/front_end_switches.h"
#include "sys/host_utils.h"
#include "sys/opsys.h"
#include "sys/options.h"

namespace {

// Codes start at 256, above any character value, so they cannot collide with the 'h' and 'v' that
// getopt_long returns for the short options; each code is the fourth field of its entry in the
// table below.
enum OptionId {
    OPT_SOURCE_TYPE = 256,
    OPT_SOURCE,
    OPT_TARGET,
    OPT_ADD_SOURCE,
    OPT_DISABLE_TAVIK_SYS_UPDATES,
    OPT_PROXY_HOST,
    OPT_PROXY_PORT,
    OPT_PROXY_USER,
    OPT_PROXY_PASSWORD,
    OPT_QUERY_STATUS,
    OPT_CHECK_UPDATES,
    OPT_SHOW_ALL_RELEASES,
    OPT_SHOW_OS_LIST,
    OPT_SHOW_RELEASES,
    OPT_SHOW_INSTALLATION_TYPES,
    OPT_SHOW_COMPONENTS,
    OPT_SHOW_OPTIONS,
    OPT_SHOW_PACKAGES,
    OPT_SHOW_ADDITIONAL_SOURCE_TYPES,
    OPT_SHOW_ADDITIONAL_SOURCES,
    OPT_MIRROR_OS,
    OPT_INSTALLATION_TYPE,
    OPT_INSTALL_COMPONENT,
    OPT_INSTALL_EVERYTHING,
    OPT_UPGRADE_INSTALLED_COMPONENTS,
    OPT_SELECT_PRODUCT_ID,
    OPT_SET_OPTION,
    OPT_SELECT_RELEASE_ID,
    OPT_SELECT_RELEASE_LATEST,
    OPT_SELECT_RELEASE_CURRENT,
    OPT_ENABLE_XML_OUTPUT,
    OPT_OVERRIDE_OS_NAME,
    OPT_OVERRIDE_OS_VENDOR,
    OPT_OVERRIDE_OS_VERSION,
    OPT_OVERRIDE_OS_ARCH,
    OPT_OVERRIDE_ENVIRONMENT,
    OPT_INSTALL_PACKAGE,
    OPT_INSTALL_SYSTEM_ONLY,
    OPT_ALLOW_KERNEL_INSTALL,
    OPT_DISABLE_MAJOR_UPDATES,
    OPT_UPGRADE_SYSTEM_PACKAGES,
    OPT_USE_EXISTING_PORTS,
    OPT_NO_CVSUP,
    OPT_SUPFILE_OR_URL,
    OPT_CVSUP_HOST,
    OPT_WEB_INTERFACE,
    OPT_SSL_CERT,
    OPT_WITHOUT_SSL,
    OPT_CONSOLE_INTERFACE,
    OPT_DISABLE_BROWSER,
    OPT_WITH_SSL,
    OPT_SERVICE_MODE,
    OPT_REINSTALL_PATCH,
    OPT_NO_CLEAR,
    OPT_TRUNCATE_LOG,
    OPT_SEPARATE_LOGS,
    OPT_NO_DAEMON,
    OPT_NOTIFY_EMAIL,
    OPT_VERSION,
    OPT_PRINT_VERSION_OF_THIS_BINARY,
    OPT_SET_USER_INTERACTION_MODE,
    OPT_USAGE,
    OPT_HELP,
    OPT_DEBUG,
    OPT_NO_SPACE_CHECK,
};

// The order is the usage text's; getopt_long matches unambiguous prefixes.
const option longOptions[] = {
    {"source-type", required_argument, nullptr, OPT_SOURCE_TYPE},
    {"source", required_argument, nullptr, OPT_SOURCE},
    {"target", required_argument, nullptr, OPT_TARGET},
    {"add-source", required_argument, nullptr, OPT_ADD_SOURCE},
    {"disable-tavik-sys-updates", no_argument, nullptr, OPT_DISABLE_TAVIK_SYS_UPDATES},
    {"proxy-host", required_argument, nullptr, OPT_PROXY_HOST},
    {"proxy-port", required_argument, nullptr, OPT_PROXY_PORT},
    {"proxy-user", required_argument, nullptr, OPT_PROXY_USER},
    {"proxy-password", required_argument, nullptr, OPT_PROXY_PASSWORD},
    {"query-status", no_argument, nullptr, OPT_QUERY_STATUS},
    {"check-updates", no_argument, nullptr, OPT_CHECK_UPDATES},
    {"show-all-releases", no_argument, nullptr, OPT_SHOW_ALL_RELEASES},
    {"show-os-list", no_argument, nullptr, OPT_SHOW_OS_LIST},
    {"show-releases", no_argument, nullptr, OPT_SHOW_RELEASES},
    {"show-installation-types", no_argument, nullptr, OPT_SHOW_INSTALLATION_TYPES},
    {"show-components", no_argument, nullptr, OPT_SHOW_COMPONENTS},
    {"show-options", no_argument, nullptr, OPT_SHOW_OPTIONS},
    {"show-packages", no_argument, nullptr, OPT_SHOW_PACKAGES},
    {"show-additional-source-types", no_argument, nullptr, OPT_SHOW_ADDITIONAL_SOURCE_TYPES},
    {"show-additional-sources", no_argument, nullptr, OPT_SHOW_ADDITIONAL_SOURCES},
    {"mirror-os", required_argument, nullptr, OPT_MIRROR_OS},
    {"installation-type", required_argument, nullptr, OPT_INSTALLATION_TYPE},
    {"install-component", required_argument, nullptr, OPT_INSTALL_COMPONENT},
    {"install-everything", no_argument, nullptr, OPT_INSTALL_EVERYTHING},
    {"upgrade-installed-components", no_argument, nullptr, OPT_UPGRADE_INSTALLED_COMPONENTS},
    {"select-product-id", required_argument, nullptr, OPT_SELECT_PRODUCT_ID},
    {"set-option", required_argument, nullptr, OPT_SET_OPTION},
    {"select-release-id", required_argument, nullptr, OPT_SELECT_RELEASE_ID},
    {"select-release-latest", no_argument, nullptr, OPT_SELECT_RELEASE_LATEST},
    {"select-release-current", no_argument, nullptr, OPT_SELECT_RELEASE_CURRENT},
    {"enable-xml-output", no_argument, nullptr, OPT_ENABLE_XML_OUTPUT},
    {"override-os-name", required_argument, nullptr, OPT_OVERRIDE_OS_NAME},
    {"override-os-vendor", required_argument, nullptr, OPT_OVERRIDE_OS_VENDOR},
    {"override-os-version", required_argument, nullptr, OPT_OVERRIDE_OS_VERSION},
    {"override-os-arch", required_argument, nullptr, OPT_OVERRIDE_OS_ARCH},
    {"override-environment", required_argument, nullptr, OPT_OVERRIDE_ENVIRONMENT},
    {"install-package", required_argument, nullptr, OPT_INSTALL_PACKAGE},
    {"install-system-only", no_argument, nullptr, OPT_INSTALL_SYSTEM_ONLY},
    {"allow-kernel-install", no_argument, nullptr, OPT_ALLOW_KERNEL_INSTALL},
    {"disable-major-updates", no_argument, nullptr, OPT_DISABLE_MAJOR_UPDATES},
    {"upgrade-system-packages", no_argument, nullptr, OPT_UPGRADE_SYSTEM_PACKAGES},
    {"use-existing-ports", no_argument, nullptr, OPT_USE_EXISTING_PORTS},
    {"no-cvsup", no_argument, nullptr, OPT_NO_CVSUP},
    {"supfile-or-url", required_argument, nullptr, OPT_SUPFILE_OR_URL},
    {"cvsup-host", required_argument, nullptr, OPT_CVSUP_HOST},
    {"web-interface", no_argument, nullptr, OPT_WEB_INTERFACE},
    {"ssl-cert", required_argument, nullptr, OPT_SSL_CERT},
    {"without-ssl", no_argument, nullptr, OPT_WITHOUT_SSL},
    {"console-interface", no_argument, nullptr, OPT_CONSOLE_INTERFACE},
    {"disable-browser", no_argument, nullptr, OPT_DISABLE_BROWSER},
    {"with-ssl", no_argument, nullptr, OPT_WITH_SSL},
    {"service-mode", optional_argument, nullptr, OPT_SERVICE_MODE},
    {"reinstall-patch", no_argument, nullptr, OPT_REINSTALL_PATCH},
    {"no-clear", no_argument, nullptr, OPT_NO_CLEAR},
    {"truncate-log", no_argument, nullptr, OPT_TRUNCATE_LOG},
    {"separate-logs", no_argument, nullptr, OPT_SEPARATE_LOGS},
    {"no-daemon", no_argument, nullptr, OPT_NO_DAEMON},
    {"notify-email", required_argument, nullptr, OPT_NOTIFY_EMAIL},
    {"version", no_argument, nullptr, OPT_VERSION},
    {"print-version-of-this-binary", no_argument, nullptr, OPT_PRINT_VERSION_OF_THIS_BINARY},
    {"set-user-interaction-mode", required_argument, nullptr, OPT_SET_USER_INTERACTION_MODE},
    {"usage", no_argument, nullptr, OPT_USAGE},
    {"help", no_argument, nullptr, OPT_HELP},
    {"debug", no_argument, nullptr, OPT_DEBUG},
    {"no-space-check", no_argument, nullptr, OPT_NO_SPACE_CHECK},
    {nullptr, 0, nullptr, 0},
};

// The web-interface copy that the service mode starts finds its access token
// here; its own --service-mode then only chooses the first page.
const char* const webSecretVariable = "WEB_SECRET";
// Set from the argument of --service-mode and read back into webStartPage by readEnvironment, so a
// process started later with this environment opens the same page.
const char* const startPageVariable = "YB_WEB_UI_DEFAULT_PAGE_OVERRIDE";

}  // namespace

// Options are applied one at a time as getopt_long returns them, so any effect that depends on
// product or lastReleaseId sees only the options given before it.
void Options::parseCommandLine(int argc, char** argv) {
    // A nonzero opterr makes getopt_long print its own diagnostic for an unknown option, an
    // ambiguous prefix or a missing argument before returning '?', which the default case turns
    // into an exception.
    opterr = 1;
    // A fresh scan from the first argument after the program path, also when
    // an earlier parse in this process left getopt's state behind.
    optind = 0;
    // Set only by --select-product-id and empty until then, so options given earlier pass an empty
    // product; setOption maps that to Options::defaultProduct.
    std::string product;
    // Only --select-release-id sets this. Given "--select-release-id 10 --mirror-os x", the mirror
    // target is {"10", "x"}; with the two options in the opposite order, --mirror-os throws
    // err_mirror_order.
    std::string lastReleaseId;
    // getopt_long reports no table entry for -h and -v, so they go by the name
    // of the long option reported before them.
    int index = 0;
    for (;;) {
        // getopt_long returns -1 once every option has been consumed; any non-option words left
        // from optind onwards are handled after the loop.
        const int code = getopt_long(argc, argv, "hv", longOptions, &index);
        if (code == -1) break;
        // Passed to setMode, setCommand, warnDeprecated and setUserInteractionMode; the last of
        // these also puts it into its error text.
        const char* name = longOptions[index].name;
        // optarg is null for options that take no argument, and for --service-mode unless its
        // value is attached as "--service-mode=update"; in those cases arg is empty.
        const std::string arg = optarg ? optarg : "";
        switch (code) {
            // Accepted and ignored together with its argument, as the SOURCE_TYPE key of the rc
            // file is.
            case OPT_SOURCE_TYPE:
                break;
            case OPT_SOURCE:
                source = arg;
                break;
            case OPT_TARGET:
                target = arg;
                break;
            case OPT_ADD_SOURCE:
                // The true argument makes addSource read the fifth field as the name of an
                // environment variable that holds the password; a source whose URL matches an
                // earlier one replaces that entry.
                addSource(arg, true);
                break;
            case OPT_DISABLE_TAVIK_SYS_UPDATES:
                useProductUpdates = false;
                break;
            case OPT_PROXY_HOST:
                proxyHost = arg;
                break;
            case OPT_PROXY_PORT:
                // Parsing stops at the first non-digit and no check follows, so "8080x" gives 8080
                // and "abc" gives 0.
                proxyPort = static_cast<int>(std::strtol(arg.c_str(), nullptr, 10));
                break;
            case OPT_PROXY_USER:
                proxyUser = arg;
                break;
            case OPT_PROXY_PASSWORD:
                proxyPassword = arg;
                break;
            case OPT_QUERY_STATUS:
                setMode(name, MODE_QUERY_STATUS);
                // A later install option overwrites this prefix: "--query-status
                // --install-component a" leaves "install_".
                reportStatusPrefix = "query_";
                break;
            case OPT_CHECK_UPDATES:
                setCommand(name, CMD_CHECK_UPDATES);
                // The current release is chosen for the product named before this option; without
                // a preceding --select-product-id, the empty product is used.
                selectRelease(ReleaseSelection::SELECT_CURRENT, product);
                break;
            case OPT_SHOW_ALL_RELEASES:
                setCommand(name, CMD_SHOW_ALL_RELEASES);
                break;
            case OPT_SHOW_OS_LIST:
                setCommand(name, CMD_SHOW_OS_LIST);
                break;
            case OPT_SHOW_RELEASES:
                setCommand(name, CMD_SHOW_RELEASES);
                selectRelease(ReleaseSelection::SELECT_CURRENT, product);
                break;
            case OPT_SHOW_INSTALLATION_TYPES:
                setCommand(name, CMD_SHOW_INSTALLATION_TYPES);
                break;
            case OPT_SHOW_COMPONENTS:
                setCommand(name, CMD_SHOW_COMPONENTS);
                break;
            case OPT_SHOW_OPTIONS:
                // A flag rather than a command, so it does not pass through setCommand and can
                // accompany any command.
                showOptions = true;
                break;
            case OPT_SHOW_PACKAGES:
                setCommand(name, CMD_SHOW_PACKAGES);
                break;
            case OPT_SHOW_ADDITIONAL_SOURCE_TYPES:
                setMode(name, MODE_SHOW_SOURCE_TYPES);
                break;
            case OPT_SHOW_ADDITIONAL_SOURCES:
                setMode(name, MODE_SHOW_SOURCES);
                break;
            case OPT_MIRROR_OS:
                setMode(name, MODE_MIRROR);
                // setMode has already run when this throws. Several --mirror-os options after a
                // single release id all pair with that same id.
                if (lastReleaseId.empty())
                    throw error(2, 1, 1, 2) << Messages::getMessage("err_mirror_order");
                mirrorTargets.push_back({lastReleaseId, arg});
                break;
            case OPT_INSTALLATION_TYPE:
                setCommand(name, CMD_INSTALL);
                selectComponents(product, ComponentSelection::SEL_INSTALLATION_TYPE);
                // operator[] creates the product's entry when none exists; a second
                // --installation-type replaces the first.
                componentSelections[product].installationType = arg;
                break;
            case OPT_INSTALL_COMPONENT:
                setCommand(name, CMD_INSTALL);
                selectComponents(product, ComponentSelection::SEL_COMPONENTS);
                // Components accumulate in order: "--install-component a --install-component b"
                // gives [a, b] for the current product.
                componentSelections[product].components.push_back(arg);
                reportStatusPrefix = "install_";
                break;
            case OPT_INSTALL_EVERYTHING:
                setCommand(name, CMD_INSTALL);
                selectComponents(product, ComponentSelection::SEL_EVERYTHING);
                reportStatusPrefix = "install_";
                break;
            case OPT_UPGRADE_INSTALLED_COMPONENTS:
                setCommand(name, CMD_INSTALL);
                selectComponents(product, ComponentSelection::SEL_UPGRADE_INSTALLED);
                break;
            case OPT_SELECT_PRODUCT_ID:
                // Only options that follow are affected; earlier ones keep the product that was
                // current when they ran.
                product = arg;
                break;
            case OPT_SET_OPTION:
                // The argument is read as one rc line with hyphens allowed in the name, so
                // "cert-file = x" stores settings[product]["cert-file"] = "x".
                setOption(product, arg);
                break;
            case OPT_SELECT_RELEASE_ID:
                selectRelease(ReleaseSelection::SELECT_ID, product, arg);
                // Recorded after selectRelease, so if selectRelease throws, the earlier id stays
                // the one that --mirror-os pairs with.
                lastReleaseId = arg;
                break;
            case OPT_SELECT_RELEASE_LATEST:
                selectRelease(ReleaseSelection::SELECT_LATEST, product);
                break;
            case OPT_SELECT_RELEASE_CURRENT:
                selectRelease(ReleaseSelection::SELECT_CURRENT, product);
                break;
            case OPT_ENABLE_XML_OUTPUT:
                reportXmlOutput = true;
                break;
            case OPT_OVERRIDE_OS_NAME:
                // These overrides are the shared opsys globals that the rc file also fills;
                // because the command line is read last, its value replaces the rc value.
                opsysOverrideName = arg;
                break;
            case OPT_OVERRIDE_OS_VENDOR:
                opsysOverrideVendor = arg;
                break;
            case OPT_OVERRIDE_OS_VERSION:
                opsysOverrideVersion = arg;
                break;
            case OPT_OVERRIDE_OS_ARCH:
                opsysOverrideArch = arg;
                break;
            case OPT_OVERRIDE_ENVIRONMENT:
                opsysOverrideEnvironment = arg;
                break;
            case OPT_INSTALL_PACKAGE:
                setMode(name, MODE_INSTALL_PACKAGE);
                try {
                    // If the list is rejected, the err_instpkg_list message is added to the same
                    // error and it is rethrown, so the original cause is kept.
                    appendList(installPackages, arg);
                } catch (error& e) {
                    e.push_message(2, 1, 1, 2) << Messages::getMessage("err_instpkg_list");
                    throw;
                }
                break;
            case OPT_INSTALL_SYSTEM_ONLY:
                installSystemOnly = true;
                break;
            case OPT_ALLOW_KERNEL_INSTALL:
                allowKernelInstall = true;
                break;
            case OPT_DISABLE_MAJOR_UPDATES:
                disableMajorUpdates = true;
                break;
            case OPT_UPGRADE_SYSTEM_PACKAGES:
                upgradeSystemPackages = true;
                break;
            // Accepted with no effect; USE_EXISTING_PORTS in the rc file is also only checked to
            // be yes or no.
            case OPT_USE_EXISTING_PORTS:
                break;
            case OPT_NO_CVSUP:
            case OPT_SUPFILE_OR_URL:
                // Only a warning is given; the argument of --supfile-or-url is discarded.
                warnDeprecated(name);
                break;
            case OPT_CVSUP_HOST:
                cvsupHost = arg;
                break;
            case OPT_WEB_INTERFACE:
                setMode(name, MODE_WEB);
                break;
            case OPT_SSL_CERT:
                sslCert = arg;
                break;
            case OPT_WITHOUT_SSL:
                // --without-ssl and --with-ssl write the same flag, so whichever comes later wins.
                withoutSsl = true;
                break;
            case OPT_CONSOLE_INTERFACE:
                setMode(name, MODE_CONSOLE);
                break;
            case OPT_DISABLE_BROWSER:
                openBrowser = false;
                break;
            case OPT_WITH_SSL:
                withoutSsl = false;
                break;
            case OPT_SERVICE_MODE:
                // When WEB_SECRET is set, this process is the web-interface copy, and the mode is
                // left as the earlier sources and options set it.
                if (getEnv(webSecretVariable).empty()) {
                    setMode(name, MODE_SERVICE);
                } else {
                    Log(2) << "DEBUG: ignore option --service-mode because environment variable "
                           << webSecretVariable << " is allready contains value.\n";
                }
                // The page is chosen whether or not the mode was set: "update" becomes
                // "update_components", "components" stays as it is, and any other value, the empty
                // one included, changes nothing.
                if (arg == "update" || arg == "components") {
                    webStartPage = arg == "update" ? "update_components" : "components";
                    setEnv(startPageVariable, webStartPage);
                }
                break;
            case OPT_REINSTALL_PATCH:
                reinstallPatch = true;
                break;
            case OPT_NO_CLEAR:
                noClearScreen = true;
                break;
            case OPT_TRUNCATE_LOG:
                truncateLog = true;
                break;
            case OPT_SEPARATE_LOGS:
                separateLogs = true;
                break;
            case OPT_NO_DAEMON:
                noDaemon = true;
                break;
            case OPT_NOTIFY_EMAIL:
                notifyEmail = arg;
                break;
            // -v shares the handling of --version, but name is taken from whichever long option
            // was reported before it.
            case 'v':
            case OPT_VERSION:
                setMode(name, MODE_VERSION);
                break;
            case OPT_PRINT_VERSION_OF_THIS_BINARY:
                setMode(name, MODE_BINARY_VERSION);
                break;
            case OPT_SET_USER_INTERACTION_MODE:
                // Passed as a C string, which setUserInteractionMode copies back into a
                // std::string for its comparisons.
                setUserInteractionMode(name, arg.c_str());
                break;
            // -h, --usage and --help all select the help mode.
            case 'h':
            case OPT_USAGE:
            case OPT_HELP:
                setMode(name, MODE_HELP);
                break;
            case OPT_DEBUG:
                debug = true;
                break;
            case OPT_NO_SPACE_CHECK:
                checkDiskSpace = false;
                break;
            default:
                // Reached for the '?' that getopt_long returns after printing its own diagnostic.
                throw error(2, 1, 1, 2) << Messages::getMessage("err_unkn_option");
        }
    }
    // Each word left over is listed on its own line after err_unkn_arg; for example, "foo bar"
    // adds "foo\n" and then "bar\n".
    if (optind < argc) {
        error stray;
        stray << Messages::getMessage("err_unkn_arg");
        for (int i = optind; i < argc; ++i) stray << argv[i] << "\n";
        throw stray;
    }
}

// Writes mode directly instead of going through setMode. Only the exact spellings "textUI" and
// "webUI" are accepted; "gui" throws "Invalid argument for option
// --set-user-interaction-mode=gui", and interactionModeGiven is set only when the value is
// accepted.
void Options::setUserInteractionMode(const char* optionName, const char* value) {
    const std::string text = value;
    if (text == "textUI") {
        mode = MODE_CONSOLE;
    } else if (text == "webUI") {
        mode = MODE_WEB;
    } else {
        throw error(3, 1, 1, 2) << "Invalid argument for option --" << optionName << "=" << text;
    }
    interactionModeGiven = true;
}
