// What the kernel tells of sockets and threads, for the tests' handshakes.
#include "support/handshake.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace yb::test {

namespace {

constexpr const char* listenState = "0A";

// The queue of the listening socket of `port` in one of /proc/net/tcp and
// /proc/net/tcp6; -1 when none listens there.
int queueIn(const char* table, int port) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        if (!(fields >> slot >> local >> remote >> state >> queues)) continue;
        const auto colon = local.rfind(':');
        if (colon == std::string::npos || state != listenState) continue;
        if (std::stoi(local.substr(colon + 1), nullptr, 16) != port) continue;
        // "tx_queue:rx_queue"; for a listening socket the second is the
        // number of connections waiting to be accepted.
        const auto split = queues.find(':');
        if (split == std::string::npos) continue;
        return std::stoi(queues.substr(split + 1), nullptr, 16);
    }
    return -1;
}

}  // namespace

bool listeningOn(int port) { return acceptQueueOf(port) >= 0; }

int acceptQueueOf(int port) {
    const int queue = queueIn("/proc/net/tcp", port);
    return queue >= 0 ? queue : queueIn("/proc/net/tcp6", port);
}

bool sleepsIn(pid_t tid, const std::vector<long>& calls) {
    // "running" while on a processor, else the number of the system call
    // (-1 when it waits outside any).
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    if (!(in >> number)) return false;
    return std::find(calls.begin(), calls.end(), number) != calls.end();
}

Gate::Gate(std::string path) : path(std::move(path)) {
    // The path goes into shell text as it is.
    if (this->path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789/._-") != std::string::npos)
        throw std::invalid_argument("a gate's path is letters, digits and /._- only: " +
                                    this->path);
    if (::mkfifo(this->path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the pipe " + this->path);
}

std::string Gate::waitCommand() const { return "timeout 60 cat " + path + " >/dev/null"; }

void Gate::open() {
    // Opening for writing waits for the reader; closing at once is its end of input.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
}

bool Gate::hold(double seconds) {
    // Opened without waiting, a pipe refuses a writer until a reader has it open.
    if (!eventually(
            [&] { return (held = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; },
            seconds))
        return false;
    ::fcntl(held, F_SETFL, 0);
    return true;
}

void Gate::release(const std::string& text) {
    if (held < 0) return;
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::write(held, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(held);
    held = -1;
}

Gate::~Gate() { release(); }

const std::vector<long>& waitingCalls() {
    static const std::vector<long> calls = {SYS_poll,     SYS_ppoll,      SYS_select,
                                            SYS_pselect6, SYS_epoll_wait, SYS_epoll_pwait,
                                            SYS_wait4,    SYS_waitid};
    return calls;
}

}  // namespace yb::test
