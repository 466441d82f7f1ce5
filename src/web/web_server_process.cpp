#include "web/web_server_process.h"

#include <dirent.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>
#include <vector>

#include "core/error.h"
#include "core/log.h"
#include "core/messages.h"
#include "driver/reporter.h"
#include "sys/child_process.h"
#include "sys/exec_cmd.h"
#include "sys/host_identity.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "sys/shell_quote.h"

namespace {

constexpr auto startCheckDelay = std::chrono::seconds(2);
constexpr auto stopGrace = std::chrono::seconds(5);

int threadCount() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) return 1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(tasks);
    return count;
}

std::string systemHostName() {
    std::vector<char> name(4096, '\0');
    if (::gethostname(name.data(), name.size() - 1) != 0) return "localhost";
    return name.data();
}

}  // namespace

WebServerProcess::WebServerProcess(WebServerEntry entry) {
    if (entry == nullptr) throw error(3, 1, 1, 3) << internalErrorText("web_server_process", 57);
    if (threadCount() > 1) {
        Log(0) << "ERROR: the web server is not started while another thread runs\n";
        throw error(4, 2, 1, 2) << "Can't start build-in web-server";
    }
    const std::string certificate = Options::instance().sslCert;
    std::cout.flush();
    std::cerr.flush();
    const pid_t parent = ::getpid();
    const pid_t forked = ::fork();
    if (forked < 0) throw error(0, 0, 0, 0) << "can't fork";
    if (forked == 0) {
        // The web server ends with the installer, also when the installer is
        // killed before it can stop it: a server left behind would hold the
        // web port and answer for a backend that is gone.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(0);
        std::signal(SIGINT, SIG_DFL);
        entry(webServerPort, certificate, nullptr);
        ::_exit(0);
    }
    child = std::make_unique<ChildProcess>(forked);
    Log(2) << "DEBUG: web server PID: " << forked << "\n";
    std::this_thread::sleep_for(startCheckDelay);
    if (child->tryReap()) throw error(4, 2, 1, 2) << "Can't start build-in web-server";

    showWebInterfaceUrl(
        webInterfaceUrl(certificate, webInterfaceHost(systemHostName(), getHostIpAddress())));
}

WebServerProcess::~WebServerProcess() {
    if (!child) return;
    const pid_t stopped = child->pid();
    child->terminate(stopGrace);
    Log(2) << "DEBUG: web server PID=" << stopped << " was stopped.\n";
}

pid_t WebServerProcess::pid() const { return child ? child->pid() : 0; }

std::string webInterfaceHost(const std::string& hostName, const std::string& address) {
    if ((hostName == "localhost" || hostName == "localhost.localdomain") && !address.empty())
        return address;
    return hostName;
}

std::string webInterfaceUrl(const std::string& certificate, const std::string& host) {
    return (certificate.empty() ? "http://" : "https://") + host + ":" +
           std::to_string(webServerPort) + "/";
}

void showWebInterfaceUrl(const std::string& url) {
    if (Options::instance().openBrowser && !getEnv("DISPLAY").empty())
        executeCommand(("xdg-open " + shellQuote(url)).c_str(), false, false);
    if (!Reporter::xml_output)
        Log(0) << formatMessage("goto_webinterface_url", url);
    else
        Reporter(Reporter::ok, "", "").put(std::cout);
    Log::stderr_level = -1;
}
