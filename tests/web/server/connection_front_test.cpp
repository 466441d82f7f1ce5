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
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/handshake.h"
#include "support/sandbox.h"
#include "sys/certificate.h"
#include "web_client.h"

namespace yb::test {
namespace {

using namespace std::chrono_literals;

constexpr int frontPort = 8448;

// A server on a Unix-domain socket that answers each request, once it has its
// head and the body its Content-Length announces, after `delay`, with the
// number of requests it was handed so far; it keeps the last request as it
// came in.
class InnerServer {
public:
    explicit InnerServer(std::chrono::milliseconds delay = 0ms) {
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        ::unlink(path.c_str());
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener, 16), 0);
        worker = std::thread([this, delay] {
            for (;;) {
                const int connection = ::accept(listener, nullptr, nullptr);
                if (connection < 0 || stopping) {
                    if (connection >= 0) ::close(connection);
                    return;
                }
                std::string request;
                char chunk[4096];
                std::size_t whole = std::string::npos;
                while (request.size() < whole) {
                    const ssize_t n = ::read(connection, chunk, sizeof chunk);
                    if (n <= 0) break;
                    request.append(chunk, static_cast<std::size_t>(n));
                    const auto end = request.find("\r\n\r\n");
                    const auto length = request.find("\r\nContent-Length: ");
                    if (end != std::string::npos && length != std::string::npos && length < end)
                        whole = end + 4 + std::stoul(request.substr(length + 18));
                }
                {
                    std::lock_guard lock(mutex);
                    last = request;
                }
                ++handed;
                std::this_thread::sleep_for(delay);
                const std::string body = "request " + std::to_string(handed.load());
                const std::string answer =
                    "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\n\r\n" + body;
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

    ConnectionFront::Inner inner() const { return {path, "the secret"}; }
    std::string lastRequest() {
        std::lock_guard lock(mutex);
        return last;
    }

    const std::string path = "/tmp/inner.sock";
    std::atomic<int> handed{0};

private:
    int listener = -1;
    std::atomic<bool> stopping{false};
    std::thread worker;
    std::mutex mutex;
    std::string last;
};

int connectToFront(const char* from) { return yb::test::connectFrom(frontPort, from); }

std::string readAll(int fd, std::chrono::milliseconds limit = 10s) {
    return readUntilClosed(fd, limit);
}

std::string exchange(const std::string& request, const char* from = "127.0.0.1") {
    const int fd = connectToFront(from);
    if (fd < 0) return "(no connection)";
    // Written aside: the front may answer before it has read everything.
    std::thread writer([&] { (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL); });
    std::string answer = readAll(fd);
    writer.join();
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
    limits.idle = 700ms;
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
        ConnectionFront front(frontPort, "", server.inner(), shortLimits());
        EXPECT_EQ(exchange("GET / HTTP/1.1\r\nHost: x\r\n\r\n").rfind("HTTP/1.1 200 OK", 0), 0u);
        EXPECT_EQ(server.handed, 1);

        struct Case {
            std::string request;  // sent at once
            std::string answer;   // the start of what comes back
        } cases[] = {
            // A bare line feed is no line end for everyone.
            {"GET / HTTP/1.1\nHost: x\n\n", "HTTP/1.1 400 Bad Request"},
            {"POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nab", "HTTP/1.1 408 Request Timeout"},
            // Refused with the body on its way: the refusal still arrives.
            {"POST / HTTP/1.1\r\nContent-Length: 300000\r\n\r\n" + std::string(300000, 'x'),
             "HTTP/1.1 413 Payload Too Large"},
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

// A browser's connection opened ahead of need stays usable while it sends
// nothing, longer than a head may take to come once it has begun.
TEST(ConnectionFront, AConnectionThatHasSentNothingYetMayIdleLongerThanAHeadMayTake) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        InnerServer server;
        ConnectionFront::Limits limits = shortLimits();
        limits.idle = 600s;
        ConnectionFront front(frontPort, "", server.inner(), limits);
        const int early = connectToFront("127.0.0.1");
        // Longer than the head's limit, however fast or slow the machine.
        std::this_thread::sleep_for(1500ms);
        const std::string request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
        ASSERT_EQ(::send(early, request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
        EXPECT_EQ(readAll(early, 60s).rfind("HTTP/1.1 200 OK", 0), 0u);
        ::close(early);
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
        ConnectionFront front(frontPort, "", server.inner(), limits);
        // The front takes connections in the order they came, so the fifth
        // is counted after the four.
        std::vector<int> held;
        for (int i = 0; i < 4; ++i) held.push_back(connectToFront("127.0.0.2"));
        // The fifth from the same address is closed at once; another address
        // is served.
        const int refused = connectToFront("127.0.0.2");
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
        ConnectionFront front(frontPort, "/tmp/web.pem", server.inner(), shortLimits());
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
        const int silent = connectToFront("127.0.0.1");
        EXPECT_EQ(readAll(silent, 60s), "");
        ::close(silent);
    });
}

TEST(ConnectionFront, TheServerBehindReadsOnlyTheHeadTheFrontWrote) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        InnerServer server;
        ConnectionFront front(frontPort, "", server.inner(), shortLimits());
        // Fields that would pass for the front's own, hop-by-hop fields, and
        // blanks around values: none reaches the server behind as sent.
        const std::string answer = exchange(
            "POST /cp.html?x=1 HTTP/1.1\r\nHost: h\r\nX-Yarrowby-Front: forged\r\n"
            "x-yarrowby-client: 10.0.0.1\r\nConnection: keep-alive, Upgrade\r\nUpgrade: h2c\r\n"
            "Cookie:  sessionID=abc \t\r\nContent-Length: 3\r\n\r\nabc",
            "127.0.0.7");
        EXPECT_EQ(server.lastRequest(),
                  "POST /cp.html?x=1 HTTP/1.1\r\nHost: h\r\nCookie: sessionID=abc\r\n"
                  "Content-Length: 3\r\nX-Yarrowby-Client: 127.0.0.7\r\n"
                  "X-Yarrowby-Front: the secret\r\n\r\nabc");
        // The answer comes back with the fields of every answer, and says
        // that the connection ends with it.
        EXPECT_EQ(answer, "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n" +
                              std::string(ConnectionFront::answerFields) +
                              "Connection: close\r\n\r\nrequest 1");
        // So do the front's own answers.
        const std::string refused = exchange("GET / HTTP/1.1\r\nHost : h\r\n\r\n");
        EXPECT_EQ(refused, "HTTP/1.1 400 Bad Request\r\n" +
                               std::string(ConnectionFront::answerFields) +
                               "Content-Type: text/plain\r\nContent-Length: 12\r\n"
                               "Connection: close\r\n\r\nBad Request\n");
    });
}

TEST(ConnectionFront, AClientThatAsksBeforeSendingItsBodyIsToldToGoOn) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        InnerServer server;
        ConnectionFront front(frontPort, "", server.inner(), shortLimits());
        const int fd = connectToFront("127.0.0.1");
        const std::string head =
            "POST / HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n";
        ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
        // The body goes only once the front has said so.
        std::string interim;
        char byte;
        while (interim.find("\r\n\r\n") == std::string::npos && ::read(fd, &byte, 1) == 1)
            interim += byte;
        EXPECT_EQ(interim, "HTTP/1.1 100 Continue\r\n\r\n");
        ASSERT_EQ(::write(fd, "hello", 5), 5);
        EXPECT_EQ(readAll(fd).rfind("HTTP/1.1 200 OK", 0), 0u);
        ::close(fd);
        EXPECT_NE(server.lastRequest().find("\r\n\r\nhello"), std::string::npos);
        EXPECT_EQ(server.lastRequest().find("Expect"), std::string::npos);
    });
}

TEST(ConnectionFront, PipelinedRequestsGetTheFirstAnswerWholeAndTheEnd) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        InnerServer server;
        ConnectionFront front(frontPort, "", server.inner(), shortLimits());
        // More follows the first request than the front reads with it.
        std::string requests = "GET /first HTTP/1.1\r\nHost: h\r\n\r\n";
        for (int i = 0; i < 2000; ++i) requests += "GET /next HTTP/1.1\r\nHost: h\r\n\r\n";
        const std::string answer = exchange(requests);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
        EXPECT_NE(answer.find("\r\nConnection: close\r\n"), std::string::npos);
        EXPECT_EQ(answer.substr(answer.size() - 9), "request 1");
        EXPECT_EQ(server.handed, 1);
    });
}

TEST(ConnectionFront, WhenAllPlacesAreTakenANewClientTakesOneOfAStalledConnection) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        InnerServer server;
        ConnectionFront::Limits limits = shortLimits();
        limits.connections = 8;
        limits.perAddress = 8;
        limits.head = 60s;  // the stalled ones are not dropped for their slowness
        ConnectionFront front(frontPort, "", server.inner(), limits);
        // Two addresses take every place with heads that never end; the
        // second holds more.
        std::vector<int> stalled;
        for (const char* from : {"127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3",
                                 "127.0.0.3", "127.0.0.3", "127.0.0.3"}) {
            stalled.push_back(connectToFront(from));
            ASSERT_EQ(::write(stalled.back(), "GET / HTTP/1.1\r\n", 16), 16);
        }
        // Taken in after all of them (the front accepts in order of arrival).
        EXPECT_EQ(
            exchange("GET / HTTP/1.1\r\nHost: h\r\n\r\n", "127.0.0.4").rfind("HTTP/1.1 200 OK", 0),
            0u);
        // Its place was the oldest of the address that held the most; every
        // other stalled connection is still open.
        EXPECT_EQ(readAll(stalled[3], 10s), "");
        for (std::size_t i = 0; i < stalled.size(); ++i) {
            pollfd ready{stalled[i], POLLIN, 0};
            if (i != 3) {
                EXPECT_EQ(::poll(&ready, 1, 0), 0) << i;
            }
            ::close(stalled[i]);
        }
    });
}

}  // namespace
}  // namespace yb::test
