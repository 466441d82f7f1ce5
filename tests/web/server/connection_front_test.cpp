// The front of the web server with a plain server behind it, with short time
// limits: only whole requests go through, a slow answer still reaches its
// client, clients that send nothing or too little are dropped at their time
// limit, a client address gets only so many connections, and TLS speaks only
// TLS 1.2 and 1.3 with forward-secret suites.
#include "web/server/connection_front.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/handshake.h"
#include "support/sandbox.h"
#include "sys/certificate.h"

namespace yb::test {
namespace {

using namespace std::chrono_literals;

constexpr int frontPort = 8448;

// A server on a free loopback port that answers each request, once it has its
// head, after `delay`, with the number of requests it was handed so far.
class InnerServer {
public:
    explicit InnerServer(std::chrono::milliseconds delay = 0ms) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 16);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        worker = std::thread([this, delay] {
            for (;;) {
                const int connection = ::accept(listener, nullptr, nullptr);
                if (connection < 0 || stopping) {
                    if (connection >= 0) ::close(connection);
                    return;
                }
                std::string request;
                char chunk[4096];
                while (request.find("\r\n\r\n") == std::string::npos &&
                       request.find("\n\n") == std::string::npos) {
                    const ssize_t n = ::read(connection, chunk, sizeof chunk);
                    if (n <= 0) break;
                    request.append(chunk, static_cast<std::size_t>(n));
                }
                ++handed;
                std::this_thread::sleep_for(delay);
                const std::string body = "request " + std::to_string(handed.load());
                const std::string answer =
                    "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nConnection: close\r\n\r\n" + body;
                (void)!::write(connection, answer.data(), answer.size());
                ::close(connection);
            }
        });
    }
    ~InnerServer() {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        worker.join();
        ::close(listener);
    }

    int port = 0;
    std::atomic<int> handed{0};

private:
    int listener = -1;
    std::atomic<bool> stopping{false};
    std::thread worker;
};

// A connection to the front from the loopback address `from`.
int connectFrom(const char* from) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(frontPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the front sends until it closes, or what came within `limit`.
std::string readAll(int fd, std::chrono::milliseconds limit = 10s) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char chunk[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return text + "(still open)";
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) return text;
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string exchange(const std::string& request, const char* from = "127.0.0.1") {
    const int fd = connectFrom(from);
    if (fd < 0) return "(no connection)";
    (void)!::write(fd, request.data(), request.size());
    std::string answer = readAll(fd);
    ::close(fd);
    return answer;
}

std::string run(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::string output;
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    output += "\nstatus " + std::to_string(::pclose(pipe));
    return output;
}

ConnectionFront::Limits shortLimits() {
    ConnectionFront::Limits limits;
    limits.perAddress = 4;
    limits.handshake = 700ms;
    limits.head = 700ms;
    limits.body = 700ms;
    limits.bodyBytes = 1000;
    return limits;
}

TEST(ConnectionFront, OnlyWholeRequestsGoThroughAndASlowAnswerStillArrives) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // The answer takes longer than any time limit for the client.
        InnerServer server(1500ms);
        ConnectionFront front(frontPort, "", server.port, shortLimits());
        EXPECT_EQ(exchange("GET / HTTP/1.1\r\nHost: x\r\n\r\n").rfind("HTTP/1.1 200 OK", 0), 0u);
        EXPECT_EQ(server.handed, 1);

        struct Case {
            std::string request;  // sent at once
            std::string answer;   // the start of what comes back
        } cases[] = {
            // Bare line feeds end a head as well.
            {"GET / HTTP/1.1\nHost: x\n\n", "HTTP/1.1 200 OK"},
            {"POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nab", "HTTP/1.1 408 Request Timeout"},
            {"POST / HTTP/1.1\r\nContent-Length: 1001\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
            {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\n",
             "HTTP/1.1 411 Length Required"},
            {"POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc",
             "HTTP/1.1 400 Bad Request"},
            {"GET / HTTP/1.1\r\nX: " + std::string(17000, 'a') + "\r\n\r\n",
             "HTTP/1.1 431 Request Header Fields Too Large"},
            // Half a head, then nothing: dropped at the head's time limit.
            {"GET / HTTP/1.1\r\nHost:", "HTTP/1.1 408 Request Timeout"},
            // Nothing at all: closed without a word.
            {"", ""},
        };
        for (const Case& c : cases) {
            const int handed = server.handed;
            const std::string answer = exchange(c.request);
            EXPECT_EQ(answer.substr(0, c.answer.size()), c.answer) << c.request.substr(0, 60);
            if (c.answer.empty()) {
                EXPECT_EQ(answer, "");
            }
            EXPECT_EQ(server.handed, handed + (c.answer == "HTTP/1.1 200 OK" ? 1 : 0))
                << c.request.substr(0, 60);
        }
    });
}

TEST(ConnectionFront, OneAddressGetsOnlyItsShareOfConnections) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        InnerServer server;
        // Time limits far beyond the test, so that no held connection is
        // dropped for its silence however slowly the machine goes.
        ConnectionFront::Limits limits = shortLimits();
        limits.handshake = limits.head = limits.body = 600s;
        ConnectionFront front(frontPort, "", server.port, limits);
        // The front takes connections in the order they came, so the fifth
        // is counted after the four.
        std::vector<int> held;
        for (int i = 0; i < 4; ++i) held.push_back(connectFrom("127.0.0.2"));
        // The fifth from the same address is closed at once; another address
        // is served.
        const int refused = connectFrom("127.0.0.2");
        EXPECT_EQ(readAll(refused, 60s), "");
        ::close(refused);
        EXPECT_EQ(exchange("GET / HTTP/1.1\r\n\r\n", "127.0.0.3").rfind("HTTP/1.1 200 OK", 0), 0u);
        for (const int fd : held) ::close(fd);
        // Their places are free again once they are gone: the front lets
        // them go as it sees each one end, so a new one is served from then on.
        EXPECT_TRUE(yb::test::eventually([] {
            return exchange("GET / HTTP/1.1\r\n\r\n", "127.0.0.2").rfind("HTTP/1.1 200 OK", 0) == 0;
        }));
    });
}

TEST(ConnectionFront, TlsOnlyRecentVersionsWithForwardSecrecyAndAHandshakeTimeLimit) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        generateSelfSignedCertificate("/tmp/web.pem");
        InnerServer server;
        ConnectionFront front(frontPort, "/tmp/web.pem", server.port, shortLimits());
        const std::string base = "curl -s -k -o /dev/null -w '%{http_code}' --max-time 20 ";
        const std::string url = " https://127.0.0.1:" + std::to_string(frontPort) + "/";
        EXPECT_NE(run(base + "--tlsv1.3" + url).find("200\nstatus 0"), std::string::npos);
        EXPECT_NE(run(base + "--tlsv1.2 --tls-max 1.2 --ciphers ECDHE-RSA-AES128-GCM-SHA256" + url)
                      .find("200\nstatus 0"),
                  std::string::npos);
        struct Refused {
            const char* options;
        } refused[] = {
            {"-tls1_2 -cipher AES128-GCM-SHA256"},  // RSA key exchange: no forward secrecy
            {"-tls1_2 -cipher AES256-SHA256"},
            {"-tls1_1 -cipher ALL@SECLEVEL=0"},
            {"-tls1 -cipher ALL@SECLEVEL=0"},
        };
        for (const Refused& r : refused) {
            const std::string output =
                run("echo | timeout 20 openssl s_client -connect 127.0.0.1:" +
                    std::to_string(frontPort) + " " + r.options);
            EXPECT_EQ(output.find("New, TLS"), std::string::npos) << r.options << "\n" << output;
            EXPECT_NE(output.find("status 256"), std::string::npos) << r.options << "\n" << output;
        }
        // A client that never sends its ClientHello is closed at the limit
        // (the wait's own bound only ends a front that never closes it).
        const int silent = connectFrom("127.0.0.1");
        EXPECT_EQ(readAll(silent, 60s), "");
        ::close(silent);
    });
}

}  // namespace
}  // namespace yb::test
