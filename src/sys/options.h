// Everything the user asked of this run, gathered once at start-up from five
// sources, each overriding the ones before it: built-in defaults, the rc file,
// the environment, the saved answers to component settings and the command
// line. After start-up the rest of the installer only reads the record.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

#include "sys/source_url.h"

class Options {
public:
    // Run modes; main dispatches on them.
    enum Mode {
        MODE_CONSOLE = 0,
        MODE_BATCH = 1,
        MODE_WEB = 2,
        MODE_MIRROR = 3,
        MODE_INSTALL_PACKAGE = 4,
        MODE_SERVICE = 5,
        MODE_VERSION = 6,
        MODE_BINARY_VERSION = 7,
        MODE_HELP = 8,
        MODE_SHOW_SOURCE_TYPES = 9,
        MODE_SHOW_SOURCES = 10,
        MODE_QUERY_STATUS = 11,
    };

    // Batch commands (MODE_BATCH); CMD_INSTALL stands for every component option.
    enum Command {
        CMD_NONE = 0,
        CMD_CHECK_UPDATES = 1,
        CMD_SHOW_ALL_RELEASES = 2,
        CMD_SHOW_OS_LIST = 3,
        CMD_SHOW_RELEASES = 4,
        CMD_SHOW_INSTALLATION_TYPES = 5,
        CMD_SHOW_COMPONENTS = 6,
        CMD_SHOW_PACKAGES = 7,
        CMD_INSTALL = 8,
    };

    // One release choice of the command line.
    struct ReleaseSelection {
        enum Kind {
            SELECT_LATEST = 0,   // the latest release for this system
            SELECT_CURRENT = 1,  // the installed release
            SELECT_ID = 2,       // the release named by releaseId (never empty then)
        };
        ReleaseSelection(const std::string& productId, int kind)
            : productId(productId), kind(kind) {}
        ReleaseSelection(const std::string& productId, int kind, const std::string& releaseId)
            : productId(productId), kind(kind), releaseId(releaseId) {}

        std::string productId;
        int kind;
        std::string releaseId;
    };

    // The component choice of one product; a product without an entry reads as
    // the defaults.
    struct ComponentSelection {
        enum Kind {
            SEL_NONE = 0,
            SEL_EVERYTHING = 1,         // --install-everything
            SEL_UPGRADE_INSTALLED = 2,  // --upgrade-installed-components
            SEL_INSTALLATION_TYPE = 3,  // --installation-type
            SEL_COMPONENTS = 4,         // --install-component
        };
        int mode = SEL_NONE;
        std::vector<std::string> components;  // in the order given
        std::string installationType;
    };

    // A package source of the user's own; no two share a url.
    struct AdditionalSource {
        std::string type;
        int priority = 0;
        std::string url;
        std::string user;
        std::string password;
    };

    // What the mirror mode copies: one operating system of one release.
    struct MirrorTarget {
        std::string releaseId;
        std::string osId;
    };

    // product id -> setting id -> value
    std::map<std::string, std::map<std::string, std::string>> settings;
    int mode = MODE_CONSOLE;
    int command = CMD_NONE;
    std::vector<ReleaseSelection> releaseSelections;
    std::map<std::string, ComponentSelection> componentSelections;
    SourceUrl source;
    bool useProductUpdates;
    std::vector<AdditionalSource> additionalSources;
    std::string freebsdPortsUrl;
    std::string freebsdPortsIndexUrl;
    std::string freebsdMasterSite;
    std::string freebsdPkgSites;
    std::string cvsupHost;
    std::string portupgradeArgs;
    std::string target;
    std::string proxyHost;
    int proxyPort = 0;
    std::string proxyUser;
    std::string proxyPassword;
    bool truncateLog;
    bool separateLogs;
    bool sendExecutionSummary;
    std::string notifyEmail;
    bool debug;
    bool checkDiskSpace;
    bool noDaemon;
    std::string webStartPage;
    std::vector<std::string> holdPackages;
    bool allowKernelInstall;
    bool disableMajorUpdates;
    bool installSystemOnly;
    bool allowUp2date;
    bool allowAgent;
    bool upgradeSystemPackages;
    bool showOptions;
    std::string sslCert;
    bool withoutSsl;
    bool openBrowser;
    std::vector<MirrorTarget> mirrorTargets;
    std::vector<std::string> installPackages;
    bool reinstallPatch;
    std::string statusCookie;
    bool interactionModeGiven;

    // The update server's base URL: the products source unless the user names
    // another one.
    static constexpr const char* defaultSource = "http://autoinstall.vellomark.com/";
    // The product that release and settings choices mean when none is named.
    static constexpr const char* defaultProduct = "tavik";

    // The environment variable that hands the proxy password to the installer
    // that a self-upgrade starts and to the web-mode copy that the service
    // mode launches, so that it never shows on a command line.
    // Read (and removed) with the environment.
    static constexpr const char* proxyPasswordVariable = "YARROWBY_PROXY_PASSWORD";

    // The program's argument count and vector; main stores them before the
    // first call of instance().
    static int programArgc;
    static char** programArgv;

    // The one record of the process, built from the stored arguments on the
    // first call. When that build fails, a default record takes its place for
    // good and the error is raised to this first caller.
    static Options& instance();

    // The full build from all five sources and the final checks; raises `error`.
    Options(int argc, char** argv);
    // Defaults only: the stand-in after a failed build.
    Options();
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    void setDefaults();

    // A mode option; a second mode option raises "err_cmd_override" (a repeated
    // --mirror-os and a first --console-interface excepted).
    void setMode(const char* optionName, int newMode);
    // A command option; switches to batch mode. Another command than the one
    // recorded raises "err_cmd_override", except that showing packages and
    // installing combine into showing the packages of that selection.
    void setCommand(const char* optionName, int newCommand);
    // Appends a release choice; a product id left empty means the control
    // panel for the latest and current kinds.
    void selectRelease(int kind, const std::string& productId, const std::string& releaseId = "");
    // Sets a product's component-selection mode; raises "err_comp_sel" after
    // --install-everything for the same product.
    void selectComponents(const std::string& productId, int mode);
    // Appends the items of a comma-separated value; the split's errors pass.
    static void appendList(std::vector<std::string>& list, const std::string& value);
    // The checks after all sources were read; in web mode also makes or reuses
    // the certificate of the web interface.
    void checkOptions();

    // The program's own arguments, the program path included, each quoted for
    // the shell and followed by a blank; what a shell runs from it is the
    // original argument vector without the proxy password, which would show in
    // every process listing. Changes nothing, the environment included.
    static std::string getQuotedCommandLine();
    // Whether `argument` is the proxy-password option in a form getopt_long
    // takes ("--proxy-pa" is the shortest that is not also "--proxy-port"),
    // with its value when written "--option=value" (else "").
    static bool isProxyPasswordArgument(const std::string& argument,
                                        std::string* inlineValue = nullptr);
    // The null-terminated `argv` without the proxy-password option and its
    // value; the last password found there goes to *password (left as it is
    // when there is none), for the one program that is to read it from its
    // environment (proxyPasswordVariable).
    static std::vector<std::string> withoutProxyPassword(char* const* argv, std::string* password);
    // Whether some release choice names this product.
    bool isProdIDSelected(const std::string& productId) const;

    // Command line (the last source).
    void parseCommandLine(int argc, char** argv);
    void setUserInteractionMode(const char* optionName, const char* value);

    // rc file, environment and saved answers (sources 2 to 4).
    void readRcFile();
    static std::string findRcFile();
    // Reads lines until one holds name=value; false when the stream fails or
    // ends first. Raises `error` on a malformed line. The rc file, the answers
    // file and --set-option share it: a name is a letter followed by letters,
    // digits and '_' (and '-' with `settingIds`, for the setting ids that the
    // answers file and --set-option name); inside double quotes a backslash
    // takes the next character as it is (so the answers writer's \xHH reads
    // back as "xHH").
    static bool readRcLine(std::istream& in, std::string& name, std::string& value,
                           bool settingIds = false);
    static bool parseYesNo(const std::string& name, const std::string& value);
    void readEnvironment();
    // Reads the answers file; a malformed line, or a setting line before any
    // "[product]" header, raises.
    void readSavedAnswers();
    void setOption(std::string productId, const std::string& text);
    void addSource(const std::string& description, bool fromCommandLine);

private:
    // Applies one rc key; false for a key the rc file does not know.
    bool applyRcKey(const std::string& name, const std::string& value);
    // Deprecated options and rc keys are accepted with a warning only.
    static void warnDeprecated(const std::string& name);

    // The options that last changed the mode and the command, as the
    // command-line table spells them; named in "err_cmd_override".
    std::string lastModeOption;
    std::string lastCommandOption;
};
