// The status server: while a batch installation runs, a small detached process
// answers on TCP port 10108 with the progress that the installation publishes
// in the shared status record, one XML document per connection. It ends once
// it has reported a finished installation, on SIGTERM, or 1263 seconds after
// it started.
#pragma once

#include <csignal>
#include <cstddef>
#include <string>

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
constexpr std::size_t maxRequestSize = 64 * 1024;
constexpr int requestTimeoutMs = 5000;

// The server loop; never returns.
[[noreturn]] void runStatusServer();
// Reads the request on `socket` until the client closes its sending side, the
// size or time limit is reached, or the server is told to stop.
std::string readStatusRequest(int socket);
// The answer to one request, in TinyXML's compact form. With `checkCookie`, a
// cookie stored in the record must come back as the root's "cookie" attribute.
// A finished installation also tells the server to stop after this answer.
std::string buildStatusAnswer(const std::string& request, bool checkCookie);

// Set by SIGTERM, the last alarm and a finished answer; the loop then ends.
extern volatile sig_atomic_t stopFlag;

}  // namespace status_server
