// Real servers on 127.0.0.1 for the tests: a directory served over HTTP, HTTPS
// or FTP, or a forwarding HTTP proxy that records what passes. Each binds a free
// port, reports it, and is stopped when the object goes away, on every path.
//
// The server is tests/support/test_server.py run by /usr/bin/python3 (which has
// pyftpdlib). Besides the directory, the HTTP(S) server answers the made-up paths
// listed at the top of that script (redirects, status codes, generated, slow and
// password-protected bodies).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace yb::test {

class TestServer {
public:
    enum class Kind { Http, Https, Ftp, Proxy };

    struct Options {
        // The directory served (HTTP, HTTPS, FTP).
        std::string root = ".";
        // HTTP(S): the credentials that /_auth/ paths require. FTP: the only login
        // (anonymous when empty). Proxy: the Basic credentials it demands (none
        // when empty).
        std::string user = {};
        std::string password = {};
        // HTTPS: a PEM file with the server's private key and certificate; when
        // empty, a fresh self-signed one is made.
        std::string certificate = {};
        // A fixed port, for a name the system itself fixes (only inside a
        // network namespace); 0 takes a free one.
        int port = 0;
        // HTTP(S): "MODE:SUFFIX" rules; a file whose path ends with SUFFIX gets
        // the hostile answer MODE (stall, trickle, endless, oversize, reset;
        // see test_server.py).
        std::vector<std::string> misbehave = {};
    };

    // Starts the server and waits until it listens; throws std::runtime_error
    // when it cannot be started. For HTTPS without a given certificate a fresh
    // self-signed one for 127.0.0.1 and localhost is made first.
    TestServer(Kind kind, Options options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/" (https, ftp alike); for the proxy its host:port.
    std::string url() const;
    // HTTPS: the PEM file of the certificate the server presents, for a client
    // to trust.
    const std::string& certificateFile() const { return cert_; }
    // The requests seen so far, one line each: the method or FTP command, the
    // path or argument, and the credentials header received ("-" when none);
    // a POST has its body in place of the credentials.
    std::vector<std::string> requests() const;
    // Stops the server now (also done by the destructor); idempotent.
    void stop();

private:
    Kind kind_;
    std::string dir_;  // scratch directory: certificate, key, request log
    std::string cert_;
    std::string log_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Runs a program (argv[0] is looked up in PATH) with standard input, output and
// error on /dev/null and returns its exit status (-1 when it could not run or
// died of a signal).
int runQuietly(const std::vector<std::string>& argv);

}  // namespace yb::test
