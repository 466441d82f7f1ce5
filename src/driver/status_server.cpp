// The status server process. It is forked from the installer and detached, so
// it holds lock byte 1 for its whole life and talks to the installation only
// through the shared status record. It reports its failures on its standard
// error (which is /dev/null once detached) and never logs: the log belongs to
// the installer.
#include "driver/status_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>

#include "core/error.h"
#include "core/fork_guard.h"
#include "core/lock.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/options.h"

namespace status_server {

volatile sig_atomic_t stopFlag = 0;

namespace {

volatile sig_atomic_t alarmCount = 0;

// The server answers for at most 3 + 21 * 60 seconds.
constexpr unsigned firstAlarm = 3;
constexpr unsigned alarmPeriod = 60;
constexpr int alarmRearms = 20;

void onStatusServerTerm(int) { stopFlag = 1; }

void onStatusServerAlarm(int) {
    const int n = alarmCount;
    alarmCount = n + 1;
    if (n <= alarmRearms)
        ::alarm(alarmPeriod);
    else
        stopFlag = 1;
}

void installHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // blocking calls return with EINTR, so the loop sees the flag
    ::sigaction(signal, &action, nullptr);
}

std::string compact(const TiXmlNode& node) {
    std::ostringstream text;
    text << node;
    return text.str();
}

std::string errorAnswer(const char* text) {
    TiXmlElement answer("error");
    answer.SetAttribute("text", text);
    return compact(answer);
}

std::string systemError(const char* what) { return std::string(what) + std::strerror(errno); }

// Writes the whole answer. A client that went away early is its own problem:
// false then, and the server goes on serving the others.
bool writeAnswer(int socket, const std::string& answer) {
    std::size_t done = 0;
    while (done < answer.size()) {
        const ssize_t n = ::send(socket, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EPIPE || errno == ECONNRESET) {
            std::cerr << systemError("ERROR writing to socket: ") << std::endl;
            return false;
        }
        throw error() << systemError("ERROR writing to socket: ");
    }
    return true;
}

int listenOnStatusPort() {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) throw error() << systemError("ERROR opening socket: ");
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(statusServerPort);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw error() << systemError("ERROR on binding: ");
    if (::listen(listener, 5) != 0) throw error() << systemError("ERROR listen on socket: ");
    return listener;
}

}  // namespace

void runStatusServer() {
    if (::daemon(0, 0) != 0) throw error() << systemError("Can't detach the status server: ");
    Lock serverLock(1, false);
    const int listener = listenOnStatusPort();

    installHandler(SIGALRM, onStatusServerAlarm);
    installHandler(SIGTERM, onStatusServerTerm);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);

    stopFlag = 0;
    alarmCount = 0;
    ::alarm(firstAlarm);
    while (!stopFlag) {
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR) continue;
            throw error() << systemError("ERROR on accept: ");
        }
        try {
            const std::string answer = buildStatusAnswer(readStatusRequest(connection), true);
            writeAnswer(connection, answer);
        } catch (...) {
            ::close(connection);
            throw;
        }
        ::close(connection);
    }
    ::close(listener);
    {
        ProgressSegment segment;
        segment.markForRemoval();
    }
    std::cerr.flush();
    ::_exit(0);
}

std::string readStatusRequest(int socket) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(requestTimeoutMs);
    std::string request;
    char piece[4096];
    while (request.size() < maxRequestSize && !stopFlag) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) break;
        pollfd wait{socket, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            std::cerr << systemError("ERROR reading from socket: ") << std::endl;
            break;
        }
        if (ready == 0) break;
        const std::size_t room = std::min(sizeof piece, maxRequestSize - request.size());
        const ssize_t n = ::read(socket, piece, room);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            std::cerr << systemError("ERROR reading from socket: ") << std::endl;
            break;
        }
        request.append(piece, static_cast<std::size_t>(n));
    }
    return request;
}

std::string buildStatusAnswer(const std::string& request, bool checkCookie) {
    TiXmlDocument document;
    document.Parse(request.c_str());
    if (document.Error()) return errorAnswer("error parse request");

    ProgressSegment segment;
    const StatusRecord& record = segment.record();
    const std::string cookie = recordText(record.cookie);
    if (checkCookie && !cookie.empty()) {
        const TiXmlElement* root = document.RootElement();
        const std::string* given = root ? root->Attribute(std::string("cookie")) : nullptr;
        if (!given) return errorAnswer("not specified secure cookie in request");
        if (*given != cookie) return errorAnswer("secure cookie don't match");
    }
    if (record.finished) stopFlag = 1;
    return compact(statusProgressElement(record));
}

}  // namespace status_server

TiXmlElement statusProgressElement(const StatusRecord& record) {
    TiXmlElement progress("progress");
    if (record.finished) progress.SetAttribute("finished", "true");
    if (record.failed) {
        progress.SetAttribute("failed", "true");
        TiXmlElement text("error");
        text.InsertEndChild(TiXmlText(recordText(record.error_text)));
        progress.InsertEndChild(text);
    }
    TiXmlElement stage("stage");
    stage.SetAttribute("stage", static_cast<int>(record.stage));
    stage.SetAttribute("stage_n", static_cast<int>(record.stage_count));
    stage.SetAttribute("id", recordText(record.stage_id));
    stage.SetAttribute("title", recordText(record.stage_title));
    progress.InsertEndChild(stage);
    TiXmlElement step("step");
    step.SetAttribute("step", static_cast<int>(record.step));
    step.SetAttribute("step_n", static_cast<int>(record.step_count));
    step.SetAttribute("id", recordText(record.step_id));
    step.SetAttribute("title", recordText(record.step_title));
    progress.InsertEndChild(step);
    return progress;
}

void startStatusServer() {
    Progress().setCookie(Options::instance().statusCookie);
    if (const pid_t running = Lock::test(1)) {
        Log(2) << "Server for reporting status is already running: pid=" << running << "\n";
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    // The child runs library code: no other thread of ours may be running.
    const ForkGuard alone("status server");
    const pid_t child = ::fork();
    if (child < 0) {
        const int failure = errno;
        Log(2) << "Can't run server for reporting status: fork fails: " << std::strerror(failure)
               << "\n";
        throw error(4, 1, 1, 2) << Messages::getMessage("err_start_remote_monitor_server");
    }
    if (child == 0) {
        try {
            status_server::runStatusServer();
        } catch (const error& e) {
            std::cerr << "Error in Status reporting server: " << e.get_messages() << std::endl;
        } catch (const std::exception& e) {
            std::cerr << "Error in Status reporting server: " << e.what() << std::endl;
        } catch (...) {
            std::cerr << "Unknown error in Status reporting server" << std::endl;
        }
        ::_exit(1);
    }
    // The child only detaches and ends at once; reaping it leaves no zombie.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Log(2) << "Server for reporting status run OK: pid=" << child << "\n";
}

void stopStatusServer() {
    if (const pid_t server = Lock::test(1)) ::kill(server, SIGTERM);
}
