// Waiting for another process or thread to reach a point by what it leaves
// behind (a file, a line, a freed lock, a listening port, the system call it
// sleeps in), never by a pause: the wait ends as soon as the point is reached,
// however loaded the machine, and its bound only ends a test that would
// otherwise hang, which then fails.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace yb::test {

// Waits up to `seconds` for `condition`, trying it again every 20 ms; true
// once it held, false when the bound passed first.
template <class Condition>
bool eventually(Condition condition, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Whether a TCP socket of this network namespace listens on `port` (IPv4 or IPv6).
bool listeningOn(int port);

// The number of connections waiting on the listening TCP socket of `port`
// to be accepted; -1 when none listens there.
int acceptQueueOf(int port);

// Whether the thread `tid` of this process sleeps in one of the system calls
// `calls` (numbers from <sys/syscall.h>), as the kernel reports it.
bool sleepsIn(pid_t tid, const std::vector<long>& calls);

// A named pipe that a shell command waits at until the test opens it, for
// checks that must be made while the command has not yet gone on.
class Gate {
public:
    // Makes the pipe at `path` (in a folder of the test's; letters, digits and
    // /._- only).
    explicit Gate(std::string path);
    // Shell text that waits until open() is called; after a minute it goes on
    // all the same, so that a test whose other side never opens it ends.
    std::string waitCommand() const;
    // Lets the waiting command go on: waits until it is at the gate, then opens it.
    void open();
    // Waits up to `seconds` for a command that reads the pipe (a `cat` of it,
    // say) and keeps it waiting there: it has reached that point and goes on
    // only at release(). False when none came.
    bool hold(double seconds = 120);
    // Lets the held command go on, with `text` as what it reads.
    void release(const std::string& text = "");
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

private:
    std::string path;
    int held = -1;
};

// The system calls a thread sleeps in while it waits for a descriptor or a
// child (poll, ppoll, select, pselect6, epoll_wait, epoll_pwait, wait4, waitid).
const std::vector<long>& waitingCalls();

}  // namespace yb::test
