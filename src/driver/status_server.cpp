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
#include <vector>

#include "core/error.h"
#include "core/fork_guard.h"
#include "core/lock.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/tinybind.h"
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
        // A client that does not read even its small answer is dropped.
        if (errno == EPIPE || errno == ECONNRESET || errno == EAGAIN || errno == EWOULDBLOCK) {
            std::cerr << systemError("ERROR writing to socket: ") << std::endl;
            return false;
        }
        throw error() << systemError("ERROR writing to socket: ");
    }
    return true;
}

int listenOnStatusPort() {
    // Non-blocking: the loop accepts what waits and goes back to its clients.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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

    // The stop and the alarm are held except while the server waits: one that
    // comes while it serves, or between the look at the flag and the wait,
    // ends the next wait at once instead of the one after the next connection.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGALRM);
    sigset_t waitMask;
    ::sigprocmask(SIG_BLOCK, &stops, &waitMask);
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGALRM);

    stopFlag = 0;
    alarmCount = 0;
    installHandler(SIGALRM, onStatusServerAlarm);
    installHandler(SIGTERM, onStatusServerTerm);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    ::alarm(firstAlarm);
    StatusClients clients;
    while (!stopFlag) clients.serveOnce(listener, &waitMask);
    clients.closeAll();
    ::close(listener);
    {
        ProgressSegment segment;
        segment.markForRemoval();
    }
    std::cerr.flush();
    ::_exit(0);
}

StatusClients::~StatusClients() { closeAll(); }

void StatusClients::closeAll() {
    for (const Client& client : clients) ::close(client.socket);
    clients.clear();
}

void StatusClients::answer(std::size_t index) {
    const Client client = std::move(clients[index]);
    clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(index));
    try {
        writeAnswer(client.socket, buildStatusAnswer(client.request, true));
    } catch (...) {
        ::close(client.socket);
        throw;
    }
    ::close(client.socket);
}

void StatusClients::acceptWaiting(int listener) {
    while (clients.size() < maxClients) {
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
                return;
            throw error() << systemError("ERROR on accept: ");
        }
        clients.push_back({connection, std::string(),
                           Clock::now() + std::chrono::milliseconds(requestTimeoutMs)});
    }
}

// Reads what client `index` sent; true when its request is complete: the
// client closed its sending side, reached the size limit, or failed.
bool StatusClients::readFrom(std::size_t index) {
    Client& client = clients[index];
    char piece[4096];
    while (client.request.size() < maxRequestSize) {
        const std::size_t room = std::min(sizeof piece, maxRequestSize - client.request.size());
        const ssize_t n = ::read(client.socket, piece, room);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
            std::cerr << systemError("ERROR reading from socket: ") << std::endl;
            return true;
        }
        client.request.append(piece, static_cast<std::size_t>(n));
    }
    return true;
}

void StatusClients::serveOnce(int listener, const sigset_t* waitMask) {
    std::vector<pollfd> waits;
    const bool accepting = clients.size() < maxClients;
    if (accepting) waits.push_back({listener, POLLIN, 0});
    const std::size_t first = waits.size();
    for (const Client& client : clients) waits.push_back({client.socket, POLLIN, 0});

    int timeout = -1;
    const auto now = Clock::now();
    for (const Client& client : clients) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(client.deadline - now).count();
        const int wait = left < 0 ? 0 : static_cast<int>(left) + 1;
        if (timeout < 0 || wait < timeout) timeout = wait;
    }
    const timespec limit{timeout / 1000, static_cast<long>(timeout % 1000) * 1000000L};
    const int ready = ::ppoll(waits.data(), waits.size(), timeout < 0 ? nullptr : &limit, waitMask);
    if (ready < 0) {
        if (errno == EINTR) return;
        throw error() << systemError("ERROR on accept: ");
    }

    // Backwards, so answering (which removes a client) keeps the indexes of
    // the clients still to look at.
    for (std::size_t i = clients.size(); i-- > 0 && !stopFlag;) {
        const short events = waits[first + i].revents;
        const bool complete = events != 0 && readFrom(i);
        if (complete || Clock::now() >= clients[i].deadline) answer(i);
    }
    if (accepting && !stopFlag && (waits[0].revents & POLLIN)) acceptWaiting(listener);
}

StatusRequest readStatusRequest(const std::string& request) {
    StatusRequest read;
    TiXmlDocument document;
    if (!tinybind::parse(document, request)) return read;
    read.wellFormed = true;
    const TiXmlElement* root = document.RootElement();
    if (const std::string* given = root ? root->Attribute(std::string("cookie")) : nullptr) {
        read.hasCookie = true;
        read.cookie = *given;
    }
    return read;
}

std::string buildStatusAnswer(const std::string& request, bool checkCookie) {
    const StatusRequest read = readStatusRequest(request);
    if (!read.wellFormed) return errorAnswer("error parse request");

    ProgressSegment segment;
    const StatusRecord& record = segment.record();
    const std::string cookie = recordText(record.cookie);
    if (checkCookie && !cookie.empty()) {
        if (!read.hasCookie) return errorAnswer("not specified secure cookie in request");
        if (read.cookie != cookie) return errorAnswer("secure cookie don't match");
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
