#include "web/web_server_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <new>
#include <thread>
#include <vector>

#include "core/error.h"
#include "core/fork_guard.h"
#include "core/log.h"
#include "core/messages.h"
#include "driver/reporter.h"
#include "driver/web_secret.h"
#include "sys/child_process.h"
#include "sys/exec_cmd.h"
#include "sys/host_identity.h"
#include "sys/host_utils.h"
#include "sys/options.h"
#include "sys/shell_quote.h"

namespace {

constexpr auto startCheckDelay = std::chrono::seconds(2);
constexpr auto stopGrace = std::chrono::seconds(5);
// A child that keeps dying is started again after a pause that doubles up to
// the longest, so that a server that cannot start does not fill the log.
constexpr auto firstRestartPause = std::chrono::seconds(1);
constexpr auto longestRestartPause = std::chrono::seconds(32);
// A child that lived this long is no longer counted as dying at start.
constexpr auto settledTime = std::chrono::seconds(30);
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

// The held access token while no web-server child has used it, else "".
std::string unusedWebSecret() { return webServerNotes().tokenSpent ? "" : heldWebSecret(); }

std::string endText(int status) {
    if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
    return "ended";
}

}  // namespace

// The child and the thread that watches it. The thread alone touches the
// child while it runs; the owner joins it before it touches the child itself.
struct WebServerProcess::Watch {
    WebServerEntry entry = nullptr;
    std::string certificate;
    std::unique_ptr<ChildProcess> child;
    std::atomic<pid_t> childPid{0};
    std::atomic<bool> stopping{false};
    int wake[2] = {-1, -1};
    std::thread watcher;

    ~Watch() {
        for (int fd : wake)
            if (fd >= 0) ::close(fd);
    }

    // Forks a child that serves; in it nothing returns. The child gets the
    // token and the session id through its environment, where the server
    // takes them from; the installer's own environment never holds them.
    pid_t startChild(const std::string& token, const std::string& sessionId) {
        std::cout.flush();
        std::cerr.flush();
        webServerNotes().serving = false;
        const pid_t parent = ::getpid();
        const pid_t forked = ::fork();
        if (forked < 0) throw error(0, 0, 0, 0) << "can't fork";
        if (forked == 0) {
            // The web server ends with the installer, also when the installer is
            // killed before it can stop it: a server left behind would hold the
            // web port and answer for a backend that is gone.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(0);
            // The installer's cancel handlers are not the server's: SIGTERM
            // is how the installer stops it.
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            if (!token.empty()) ::setenv(webSecretVariable, token.c_str(), 1);
            if (!sessionId.empty()) ::setenv(sessionIdVariable, sessionId.c_str(), 1);
            entry(webServerPort, certificate, nullptr);
            ::_exit(0);
        }
        child = std::make_unique<ChildProcess>(forked);
        childPid = forked;
        return forked;
    }

    // Waits until the child ends or the owner stops the watch; true when the
    // watch is to stop.
    bool waitForEnd() {
        const ParkedThread waiting;
        pollfd watched[2] = {{wake[0], POLLIN, 0}, {child->exitFd(), POLLIN, 0}};
        // Without a descriptor for the child's end, look now and then.
        ::poll(watched, 2, watched[1].fd < 0 ? 200 : -1);
        return stopping;
    }

    // Sleeps for `pause` unless the owner stops the watch first; true when
    // the watch is to stop.
    bool rest(std::chrono::milliseconds pause) {
        const ParkedThread waiting;
        pollfd watched{wake[0], POLLIN, 0};
        ::poll(&watched, 1, static_cast<int>(pause.count()));
        return stopping;
    }

    bool reaped() {
        try {
            return child->tryReap();
        } catch (const error& e) {
            // Reaped by someone else: its status is lost, but it is gone.
            Log(0) << "Error: " << e.get_messages();
            return true;
        }
    }

    bool startAgain() {
        try {
            // The child runs the server's code after the fork: no other
            // thread of ours may hold a lock meanwhile.
            const ForkGuard alone("web server");
            const pid_t restarted = startChild(unusedWebSecret(), keptSessionId());
            Log(2) << "DEBUG: web server PID: " << restarted << "\n";
            return true;
        } catch (const error& e) {
            Log(2) << "DEBUG: the web server is not started yet: " << e.get_messages();
            return false;
        }
    }

    void run() {
        const OwnThread counted;
        std::chrono::milliseconds pause = firstRestartPause;
        for (;;) {
            const auto started = std::chrono::steady_clock::now();
            do {
                if (waitForEnd()) return;
            } while (!reaped());
            Log(1) << "Warning: the web server (PID " << childPid.load() << ") "
                   << endText(child->status()) << "; it is started again on port " << webServerPort
                   << ".\n";
            if (std::chrono::steady_clock::now() - started > settledTime) {
                pause = firstRestartPause;
            } else if (webServerNotes().serving) {
                // It had started serving: a browser waits for the next one.
                // The short pause only keeps a child that dies at once from
                // a busy loop.
                pause = firstRestartPause;
                if (rest(pause)) return;
            } else {
                if (rest(pause)) return;
                pause = std::min(pause * 2, std::chrono::milliseconds(longestRestartPause));
            }
            while (!startAgain())
                if (rest(firstRestartPause)) return;
        }
    }
};

WebServerProcess::WebServerProcess(WebServerEntry entry) : watch(std::make_shared<Watch>()) {
    if (entry == nullptr) throw error(3, 1, 1, 3) << internalErrorText("web_server_process", 57);
    if (threadCount() > 1) {
        Log(0) << "ERROR: the web server is not started while another thread runs\n";
        throw error(4, 2, 1, 2) << "Can't start build-in web-server";
    }
    // The token and the session id live in memory only (the start-up of the
    // web mode has already moved them there): the commands that the
    // installer runs never see them. The notes are shared with every child,
    // so they are made before the first.
    holdWebSecret();
    webServerNotes();

    watch->entry = entry;
    watch->certificate = Options::instance().sslCert;
    if (::pipe2(watch->wake, O_CLOEXEC) != 0) throw error(0, 0, 0, 0) << "can't fork";
    const pid_t forked = watch->startChild(unusedWebSecret(), keptSessionId());
    Log(2) << "DEBUG: web server PID: " << forked << "\n";
    std::this_thread::sleep_for(startCheckDelay);
    if (watch->child->tryReap()) throw error(4, 2, 1, 2) << "Can't start build-in web-server";
    showWebInterfaceUrl(webInterfaceUrl(watch->certificate,
                                        webInterfaceHost(systemHostName(), getHostIpAddress())));
    // Last: from here on the destructor runs, which stops the watch. A child
    // that died meanwhile is seen at once.
    watch->watcher = std::thread([watch = watch] { watch->run(); });
}

WebServerProcess::~WebServerProcess() {
    watch->stopping = true;
    [[maybe_unused]] const ssize_t woken = ::write(watch->wake[1], "x", 1);
    if (watch->watcher.joinable()) {
        // The watch may be forking a new child, which waits for every other
        // thread of ours to rest; this one holds nothing while it waits.
        const ParkedThread waiting;
        watch->watcher.join();
    }
    if (!watch->child) return;
    const pid_t stopped = watch->child->pid();
    watch->child->terminate(stopGrace);
    Log(2) << "DEBUG: web server PID=" << stopped << " was stopped.\n";
}

pid_t WebServerProcess::pid() const { return watch->childPid; }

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
