// The HTTPS front of the web server with a plain server behind it that is
// slow to answer, as a page is while the backend loads builds or runs
// apt-get: the browser gets the answer however long it took.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/sandbox.h"
#include "sys/certificate.h"
#include "web/server/tls_front.h"

namespace yb::test {
namespace {

// A server on a free loopback port that answers one request after `delay`.
class SlowServer {
public:
    explicit SlowServer(std::chrono::seconds delay) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 4);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        worker = std::thread([this, delay] {
            const int connection = ::accept(listener, nullptr, nullptr);
            std::string request;
            char chunk[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(connection, chunk, sizeof chunk);
                if (n <= 0) break;
                request.append(chunk, static_cast<std::size_t>(n));
            }
            std::this_thread::sleep_for(delay);
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nlater";
            (void)!::write(connection, answer.data(), answer.size());
            ::close(connection);
        });
    }
    ~SlowServer() {
        worker.join();
        ::close(listener);
    }

    int port = 0;

private:
    int listener = -1;
    std::thread worker;
};

TEST(TlsFront, ASlowAnswerReachesTheClient) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        generateSelfSignedCertificate("/tmp/web.pem");
        // Longer than the time the front waits for a client that sends nothing.
        SlowServer server(std::chrono::seconds(32));
        TlsFront front(8448, "/tmp/web.pem", server.port);
        FILE* curl = ::popen("curl -s -k --max-time 90 https://127.0.0.1:8448/ 2>&1", "r");
        std::string output;
        char chunk[4096];
        while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, curl))
            output.append(chunk, n);
        EXPECT_EQ(::pclose(curl), 0) << output;
        EXPECT_EQ(output, "later");
    });
}

}  // namespace
}  // namespace yb::test
