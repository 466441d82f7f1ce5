// The front of the web server: every connection to the web port is taken
// here, and only a whole request goes on to the server behind it: its head as
// the front read it (RequestHeadReader) and wrote it again, and its whole
// body. The server behind listens on a socket that has no name any other
// process can reach, and takes only requests that carry the front's secret of
// this run; the front adds that field and the client's address, and removes
// both from what the client sent. The answer comes back whole and goes to the
// client with the fields that keep the pages out of other sites' frames and
// browsers from guessing their types.
//
// A client that sends nothing, sends a byte now and then, or never finishes
// its TLS handshake holds one thread of the front for a bounded time and never
// a worker of the server. The connections open at once are capped, in all and
// per client address; when all places are taken, a new client takes the place
// of a connection that has not yet sent a whole request, from the address
// that holds the most, the oldest of them, so that a few addresses cannot keep
// everyone else out.
//
// With a certificate the front also ends TLS (the civetweb packaged here
// cannot speak TLS with the system's OpenSSL 3): TLS 1.2 and 1.3 only, and in
// TLS 1.2 only suites with forward secrecy.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

class ConnectionFront {
public:
    // The fields the front adds to each request it passes on.
    static constexpr const char* secretField = "X-Yarrowby-Front";
    static constexpr const char* addressField = "X-Yarrowby-Client";
    // The fields every answer carries, each line ended by CR LF.
    static constexpr const char* answerFields =
        "X-Frame-Options: DENY\r\n"
        "Content-Security-Policy: frame-ancestors 'none'\r\n"
        "X-Content-Type-Options: nosniff\r\n";

    struct Limits {
        int connections = 512;                       // open at once, all clients together
        int perAddress = 32;                         // open at once from one client address
        std::chrono::milliseconds handshake{10000};  // the TLS handshake, from the accept
        // A connection that has sent nothing of a request yet. Browsers open
        // connections ahead of need and keep an unused one up to a minute: one
        // that the front closed while the browser took it for a request would
        // fail that request, and a few such in a row fail the page.
        std::chrono::milliseconds idle{75000};
        std::chrono::milliseconds head{10000};   // request line and headers, from their first byte
        std::chrono::milliseconds body{30000};   // the body of announced length
        std::chrono::milliseconds write{60000};  // a client that reads nothing of the answer
        // After the answer, what the client still sends is read and dropped
        // for this long, so that the answer is not lost to a reset.
        std::chrono::milliseconds linger{2000};
        std::size_t headBytes = 16384;
        std::size_t lineBytes = 8192;
        std::size_t bodyBytes = 1048576;
    };

    // The server behind the front: the path of its Unix-domain socket and the
    // secret it expects in secretField.
    struct Inner {
        std::string socketPath;
        std::string secret;
    };

    // Listens on `port` (all addresses), relaying to `inner`; with a
    // `certificateFile` (PEM key and certificate) it speaks HTTPS.
    // Raises std::runtime_error with the reason when it cannot.
    ConnectionFront(int port, const std::string& certificateFile, Inner inner,
                    const Limits& limits);
    ConnectionFront(int port, const std::string& certificateFile, Inner inner)
        : ConnectionFront(port, certificateFile, std::move(inner), Limits{}) {}
    // Stops accepting; connections in progress finish on their own.
    ~ConnectionFront();
    ConnectionFront(const ConnectionFront&) = delete;
    ConnectionFront& operator=(const ConnectionFront&) = delete;

    struct State;

private:
    std::shared_ptr<State> state;
};
