// The front of the web server: every connection to the web port is taken
// here, and only a whole request (its head and, when it announces a length,
// its body) goes on to the server behind it on loopback; the answer comes back
// the same way. A client that sends nothing, sends a byte now and then, or
// never finishes its TLS handshake holds one thread of the front for a bounded
// time and never a worker of the server, so a normal client is answered at
// once. The number of connections open at once is capped, in all and per
// client address.
//
// With a certificate the front also ends TLS (the civetweb packaged here
// cannot speak TLS with the system's OpenSSL 3): TLS 1.2 and 1.3 only, and in
// TLS 1.2 only suites with forward secrecy.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// How the front reads the framing of a request.
namespace requestframe {

// Where the head of a request ends (after its empty line; bare line feeds end
// lines too), or npos while it has not ended.
std::size_t headEnd(const std::string& buffer);

enum class Body { None, Length, Refused };
// What a request's head says of its body: none, a length (`length`), or a
// refusal with its status text (`refusal`): a body in chunks, or a length
// that is missing a number or stated twice differently.
Body bodyOf(const std::string& head, std::size_t& length, const char*& refusal);

}  // namespace requestframe

class ConnectionFront {
public:
    struct Limits {
        int connections = 512;                       // open at once, all clients together
        int perAddress = 32;                         // open at once from one client address
        std::chrono::milliseconds handshake{10000};  // the TLS handshake, from the accept
        std::chrono::milliseconds head{10000};       // request line and headers
        std::chrono::milliseconds body{30000};       // the body of announced length
        std::chrono::milliseconds write{60000};      // a client that reads nothing of the answer
        std::size_t headBytes = 16384;
        std::size_t bodyBytes = 1048576;
    };

    // Listens on `port` (all addresses), relaying to 127.0.0.1:`innerPort`;
    // with a `certificateFile` (PEM key and certificate) it speaks HTTPS.
    // Raises std::runtime_error with the reason when it cannot.
    ConnectionFront(int port, const std::string& certificateFile, int innerPort,
                    const Limits& limits);
    ConnectionFront(int port, const std::string& certificateFile, int innerPort)
        : ConnectionFront(port, certificateFile, innerPort, Limits{}) {}
    // Stops accepting; connections in progress finish on their own.
    ~ConnectionFront();
    ConnectionFront(const ConnectionFront&) = delete;
    ConnectionFront& operator=(const ConnectionFront&) = delete;

    struct State;

private:
    std::shared_ptr<State> state;
};
