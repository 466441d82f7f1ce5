// The status server: while a batch installation runs, a small detached process
// answers on TCP port 10108 with the progress that the installation publishes
// in the shared status record, one XML document per connection, serving its
// clients side by side. It ends once
// it has reported a finished installation, on SIGTERM, or 1263 seconds after
// it started.
#pragma once

#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <vector>

#include "core/progress.h"

class TiXmlElement;

constexpr int statusServerPort = 10108;

// Stores the options' status cookie in the status record and, unless a server
// already runs, forks one. Call it while the process runs a single thread (the
// batch mode calls it first). Raises "err_start_remote_monitor_server" when no
// process can be made.
void startStatusServer();
// Sends SIGTERM to the running server, if there is one.
void stopStatusServer();

// The text of a fixed-size field of the record, also when it lacks its NUL.
template <std::size_t N>
std::string recordText(const char (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != '\0') ++length;
    return std::string(field, length);
}

// The "progress" element of the status answers and of the status report:
// finished and failed flags, the error text of a failed run, stage and step.
TiXmlElement statusProgressElement(const StatusRecord& record);

// Inside the server process.
namespace status_server {

// Limits on one request: a client that sends more, or takes longer to finish
// its request, is answered from what arrived by then.
constexpr std::size_t maxRequestSize = std::size_t{64} * 1024;
constexpr int requestTimeoutMs = 5000;
// Clients served side by side; more wait in the listening queue.
constexpr std::size_t maxClients = 64;

// The server loop; never returns.
[[noreturn]] void runStatusServer();

// The connections of the server, read side by side, so that a client that
// connects and sends nothing (or sends slowly) holds up only itself: each is
// answered once its request is complete (the client closed its sending side
// or reached maxRequestSize) or its requestTimeoutMs are over.
class StatusClients {
public:
    StatusClients() = default;
    // Closes the connections not answered yet.
    ~StatusClients();
    StatusClients(const StatusClients&) = delete;
    StatusClients& operator=(const StatusClients&) = delete;

    // Waits until a connection arrives, a request is complete or a time limit
    // passes (or a signal comes), and serves what is due: accepts the waiting
    // connections and answers complete and timed-out requests. Raises `error`
    // as the server loop does when accepting or writing fails. With
    // `waitMask`, the wait has that signal mask: signals held outside it come
    // in there, one that came before the wait included.
    void serveOnce(int listener, const sigset_t* waitMask = nullptr);
    void closeAll();
    std::size_t size() const { return clients.size(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Client {
        int socket;
        std::string request;
        Clock::time_point deadline;
    };
    void acceptWaiting(int listener);
    bool readFrom(std::size_t index);
    void answer(std::size_t index);

    std::vector<Client> clients;
};
// What a request says: whether it is one well-formed XML document (and not
// nested too deeply), and the "cookie" attribute of its root when it has one.
struct StatusRequest {
    bool wellFormed = false;
    bool hasCookie = false;
    std::string cookie;
};
StatusRequest readStatusRequest(const std::string& request);
// The answer to one request, in TinyXML's compact form. With `checkCookie`, a
// cookie stored in the record must come back as the root's "cookie" attribute.
// A finished installation also tells the server to stop after this answer.
std::string buildStatusAnswer(const std::string& request, bool checkCookie);

// Set by SIGTERM, the last alarm and a finished answer; the loop then ends.
extern volatile sig_atomic_t stopFlag;

}  // namespace status_server
