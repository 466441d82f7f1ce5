// Start-up and the handlers that turn every failure into one report. The order
// of the steps matters: the version of this binary is printed before the
// self-upgrade check (so a cached installer can be probed with it), the modes
// that answer at once run before the lock, and an XML batch installation tests
// the lock before it detaches and takes it after.
#include "driver/program.h"

#include <cxxabi.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "catalog/release.h"
#include "catalog/self_upgrade_check.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/lock.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/tinybind.h"
#include "driver/argument_wipe.h"
#include "driver/build_identity.h"
#include "driver/one_shot_modes.h"
#include "driver/report_summary.h"
#include "driver/reporter.h"
#include "driver/web_secret.h"
#include "solver/pkg_manager.h"
#include "sources/source_sys_std.h"
#include "sys/exec_cmd.h"
#include "sys/host_utils.h"
#include "sys/opsys.h"
#include "sys/options.h"
#include "updates/bootstrapper.h"
#include "updates/self_upgrade.h"

namespace driver {

namespace {

std::time_t programStart = 0;

const char* const maskedValue = "********";

// Whether `name` (the part of a long option before '=') is an abbreviation
// getopt_long takes for `option`, at least `shortest` characters long.
bool abbreviates(const std::string& name, const std::string& option, std::size_t shortest) {
    return name.size() >= shortest && option.compare(0, name.size(), name) == 0;
}

bool isProxyPasswordOption(const std::string& name) {
    return Options::isProxyPasswordArgument(name);
}

bool isSetOption(const std::string& name) {
    return abbreviates(name, "--set-option", std::strlen("--set-o"));
}

// A setting "id=value" whose id names a password keeps its id only.
std::string maskedSetting(const std::string& setting) {
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos) return setting;
    std::string id = setting.substr(0, equals);
    toLower(id);
    if (id.find("pass") == std::string::npos) return setting;
    return setting.substr(0, equals + 1) + maskedValue;
}

void writeBanner(int argc, char** argv) {
    ::tzset();
    std::tm local{};
    ::localtime_r(&programStart, &local);
    char startText[64] = {};
    ::asctime_r(&local, startText);
    // The catalogue logs a line when it is built: not in the middle of the banner.
    const std::string& name = Messages::getMessage("Yarrowby");
    Log(1) << "\n\n"
           << name << " " << build_identity::version << " (built on " << build_identity::buildTime
           << " svn rev. " << build_identity::revision << ") started at "
           << "(timezone " << ::tzname[0] << ") " << startText << "Command line arguments: ";
    std::string previous;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        Log(1) << maskedArgument(previous, argument) << " ";
        previous = argument;
    }
    Log(1) << "\n\n";
}

void logError(const error& e) { Log(1) << "Error: " << e.get_report() << "\n"; }

[[noreturn]] void report(const std::string& message, const std::string& errorClass) {
    Reporter(Reporter::failed, message, errorClass).put(std::cout);
    exitWithError();
}

// The reports of failures that are not `error`s; `withSelinux` adds the
// SELinux mode to the log first.
[[noreturn]] void reportUnexpected(const std::exception* e, bool withSelinux) {
    if (withSelinux) logSelinuxStatus();
    std::string message = "Unexpected exception caught";
    if (e) message = "Unexpected '" + typeName(typeid(*e)) + "' caught: " + e->what();
    Log(1) << message << "\n";
    report(message, "");
}

// The options; the proxy password leaves the argument strings as soon as
// they are read, whether reading succeeded or not.
Options& readOptions(int argc, char** argv) {
    try {
        Options& options = Options::instance();
        hideProxyPasswordArgument(argc, argv);
        return options;
    } catch (...) {
        hideProxyPasswordArgument(argc, argv);
        throw;
    }
}

// Options, the binary's version, the self-upgrade check and the one-shot modes.
void startOptions(int argc, char** argv) {
    try {
        Options& options = readOptions(argc, argv);
        // The web mode's access token and the session it takes over leave
        // the environment before any command can be run.
        if (options.mode == Options::MODE_WEB) holdWebSecret();
        if (options.mode == Options::MODE_BINARY_VERSION) {
            std::cout << build_identity::version << std::endl;
            exitWithSuccess();
        }
        if (options.debug) {
            Log(2) << "Debug mode is switched on: All output will be written to the log file."
                   << "\n";
            Log::file_level = 3;
        }
        SelfUpgrade::check_cache_on_start();
        runOneShotMode(options.mode);
        // The modes that go on need the system's facts: they are detected
        // here, so that a system that cannot be told ends the start-up.
        Opsys detected;
    } catch (const error& e) {
        logError(e);
        report(e.get_report(), e.get_class_name());
    } catch (const std::exception& e) {
        reportUnexpected(&e, false);
    } catch (...) {
        reportUnexpected(nullptr, false);
    }
}

// Another installer holding the lock ends this one with the busy report.
void refuseWhenBusy() {
    try {
        if (Lock::test(0) == 0) return;
        if (Options::instance().command == Options::CMD_SHOW_RELEASES)
            Reporter(Reporter::failed, "Installer is busy.", "").put(std::cout);
        else
            Reporter(Reporter::busy, Messages::getMessage("status_locked_by_another"), "")
                .put(std::cout);
        exitWithError();
    } catch (error& e) {
        e.push_message(4, 1, 1, 2) << Messages::getMessage("err_chk_exclusive");
        logError(e);
        report(e.get_report(), "");
    }
}

// A batch installation that reports in XML goes on in the background; the
// script that started it gets "Installation started" at once.
void detachXmlInstallation() {
    const Options& options = Options::instance();
    if (options.noDaemon || options.command != Options::CMD_INSTALL || !Reporter::xml_output)
        return;
    Reporter(Reporter::ok, "Installation started", "").put(std::cout);
    std::cout.flush();
    Log(2) << "Installer was successfully started. The packages are being installed in the "
              "background mode."
           << "\n";
    if (::daemon(0, 0) != 0) {
        const int failure = errno;
        Log(0) << "Can't continue in the background: " << std::strerror(failure)
               << "; the installation goes on in the foreground."
               << "\n";
    }
}

void openLogFile() {
    const Options& options = Options::instance();
    if (!options.separateLogs) {
        Log::open("/tmp/yarrowby3.log", options.truncateLog);
        return;
    }
    char name[4096];
    name[0] = '\x01';
    std::tm local{};
    ::localtime_r(&programStart, &local);
    if (std::strftime(name, sizeof name, "/tmp/yarrowby3_%F_%H%M.log", &local) == 0 &&
        name[0] == '\x01')
        throw error(4, 1, 1, 2) << Messages::getMessage("err_date_get");
    Log::open(name, options.truncateLog);
}

// SIGTERM is what kill, systemd and a shutdown send: like an interrupt from
// the keyboard it cancels the run, which then puts the package manager's
// configuration back and reports the cancel. A signal that comes while the
// cancelled run restores finds the cancel already under way and changes
// nothing, so the restore is never cut short.
void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocking call returns with EINTR and sees the cancel
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

void runMode(const FrontEnds& frontEnds, Progress& progress) {
    const int mode = Options::instance().mode;
    if (mode > Options::MODE_INSTALL_PACKAGE)
        throw error(3, 1, 1, 3) << Messages::getMessage("err_undef_wmode");
    switch (mode) {
        case Options::MODE_CONSOLE:
            frontEnds.console();
            progress.finish();
            break;
        case Options::MODE_BATCH:
            try {
                frontEnds.batch();
            } catch (const error& e) {
                progress.fail(e.get_report());
                throw;
            } catch (...) {
                progress.fail("An unknown internal error has occurred.");
                throw;
            }
            progress.finish();
            break;
        case Options::MODE_WEB:
            frontEnds.web();
            break;
        case Options::MODE_MIRROR:
            Log(0) << Messages::getMessage("mirroring_mode_is_deprecated") << "\n";
            frontEnds.mirror();
            break;
        case Options::MODE_INSTALL_PACKAGE:
            installPackages();
            break;
    }
}

// Lock, log file, proxy, signals and the run itself.
[[noreturn]] void runLocked(const FrontEnds& frontEnds) {
    try {
        Lock instance(0, false);
        openLogFile();
        const Options& options = Options::instance();
        // A run killed during a download left its partial file behind; under
        // the lock no other run of ours is downloading there.
        Downloader::removeLeftovers(options.target);
        setupProxyEnvironment(
            {options.proxyHost, options.proxyPort, options.proxyUser, options.proxyPassword});
        Progress progress;
        installSignalHandlers();
        runMode(frontEnds, progress);
        Reporter(Reporter::ok, "", "").put(std::cout);
        exitWithSuccess();
    } catch (error& e) {
        if (!isInterrupted()) logSelinuxStatus();
        if (const auto* failed = dynamic_cast<const http_error*>(&e)) {
            const std::string updateServer = Options::defaultSource;
            if (failed->code == 404 &&
                failed->url.compare(0, updateServer.size(), updateServer) == 0)
                e.e_support = 3;
        }
        logError(e);
        report(e.get_report(), e.get_class_name());
    } catch (const tinybind::err& e) {
        Log(1) << "An error occurred while parsing XML data: " << e.message << "\n";
        report(e.message, "");
    } catch (const PkgManager::unhappy&) {
        // The solver's signal to start a pass again, escaped from the solver.
        report("Unexpected 'unhappy' exception caught", "");
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        report("Unexpected 'NeedSelfUpgrade' exception caught", "");
    } catch (const std::exception& e) {
        reportUnexpected(&e, true);
    } catch (...) {
        reportUnexpected(nullptr, true);
    }
}

}  // namespace

std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

std::time_t startTime() { return programStart; }

void runProgram(int argc, char** argv, const FrontEnds& frontEnds) {
    Options::programArgc = argc;
    Options::programArgv = argv;
    // A reader that goes away early (a status client, a pager, `| head`) ends
    // a write with EPIPE instead of ending the installer.
    ::signal(SIGPIPE, SIG_IGN);
    programStart = std::time(nullptr);
    ReportSummary::instance().init(build_identity::version, build_identity::buildTime,
                                   build_identity::revision);
    writeBanner(argc, argv);
    ::umask(022);
    Bootstrapper::useForInstallers();
    // Where products come from shell-script packages, the catalogue reads
    // their installed versions from the products' own version files.
    Release::stdInstalledVersion = SourceSysStd::getInstalledVersion;

    startOptions(argc, argv);
    refuseWhenBusy();
    detachXmlInstallation();
    runLocked(frontEnds);
}

}  // namespace driver

std::string maskedArgument(const std::string& previous, const std::string& argument) {
    using namespace driver;
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
        if (isProxyPasswordOption(name)) return name + "=" + maskedValue;
        if (isSetOption(name)) return name + "=" + maskedSetting(argument.substr(equals + 1));
        return argument;
    }
    if (previous.rfind("--", 0) == 0 && previous.find('=') == std::string::npos) {
        if (isProxyPasswordOption(previous)) return maskedValue;
        if (isSetOption(previous)) return maskedSetting(argument);
    }
    return argument;
}

void exitWithSuccess() {
    sendNotifyEmail(true);
    Log(3) << "Exit with success"
           << "\n";
    std::exit(0);
}

void exitWithError() {
    sendNotifyEmail(false);
    if (Reporter::xml_output) std::exit(0);
    Log(3) << "Exit with error"
           << "\n";
    std::exit(1);
}

void exitByWebTimeout() {
    Log::stderr_level = 0;
    Log(0) << Messages::getMessage("webinterface_exit_by_timeout") << "\n";
    std::exit(0);
}

void sendNotifyEmail(bool success) {
    try {
        const std::string address = Options::instance().notifyEmail;
        if (address.empty()) return;
        const char* subject =
            success ? "The Panel was successfully updated." : "Failed to update the Panel.";
        const std::string body =
            Log::mail_buffer.str() + "\n\n---\n" + Messages::getMessage("Yarrowby") + ".";
        sendMail(address, subject, body);
        Log(1) << "A message was sent to " << address << "\n";
    } catch (...) {
    }
}

namespace {

// The proxy variables that this process exported, with the values it gave
// them. A variable the environment held before (the administrator's own) is
// never changed; ours follow the proxy set last and go when it is cleared, so
// the package tools use the proxy the administrator sees.
std::map<std::string, std::string>& exportedProxyVariables() {
    static std::map<std::string, std::string> exported;
    return exported;
}

bool isOurProxyVariable(const char* variable) {
    const char* value = std::getenv(variable);
    const auto& exported = exportedProxyVariables();
    const auto it = exported.find(variable);
    return value && it != exported.end() && it->second == value;
}

// Sets `variable` unless it holds a value that is not ours; true when set.
bool exportProxyVariable(const char* variable, const std::string& value) {
    if (std::getenv(variable) && !isOurProxyVariable(variable)) return false;
    setEnv(variable, value);
    exportedProxyVariables()[variable] = value;
    return true;
}

void withdrawProxyVariable(const char* variable) {
    if (isOurProxyVariable(variable)) unsetEnv(variable);
    exportedProxyVariables().erase(variable);
}

}  // namespace

void setupProxyEnvironment(const Downloader::Proxy& proxy) {
    if (proxy.host.empty()) {
        // No proxy, also not one that an earlier call set: the downloads go
        // direct and the variables exported for it are taken back.
        Downloader::setProxy("", Downloader::proxy.port);
        Downloader::setProxyAuth("", "");
        for (const char* variable : {"FTP_PROXY", "HTTP_PROXY", "HTTP_PROXY_AUTH"})
            withdrawProxyVariable(variable);
        return;
    }
    Downloader::setProxy(proxy.host, proxy.port);
    const std::string address = proxy.host + ":" + std::to_string(proxy.port);
    bool exported = false;
    for (const char* variable : {"FTP_PROXY", "HTTP_PROXY"})
        exported = exportProxyVariable(variable, address) || exported;
    Downloader::setProxyAuth(proxy.user, proxy.user.empty() ? "" : proxy.password);
    if (!proxy.user.empty() && exported)
        exportProxyVariable("HTTP_PROXY_AUTH", proxy.user + ":" + proxy.password);
    else
        withdrawProxyVariable("HTTP_PROXY_AUTH");
}

void logSelinuxStatus() {
    try {
        const char* command = nullptr;
        if (fileops::exists("/usr/bin/getenforce"))
            command = "/usr/bin/getenforce";
        else if (fileops::exists("/usr/sbin/getenforce"))
            command = "/usr/sbin/getenforce";
        if (command) executeCommand(command, false, false);
    } catch (...) {
    }
}

void onSignal(int signal) { requestInterrupt(signal); }
