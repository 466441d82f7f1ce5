// A plain HTTP client for the tests of the web-server child: one request per
// connection to 127.0.0.1, the raw answer read to the end, and its parts.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/exec_image.h"

namespace yb::test {

struct HttpAnswer {
    std::string raw;
    int status = 0;
    std::string head;  // the status line and header lines, as sent
    std::string body;
    // The first value of a header (case as sent); "" when missing.
    std::string header(const std::string& name) const {
        const std::string key = "\r\n" + name + ": ";
        const auto at = head.find(key);
        if (at == std::string::npos) return "";
        const auto start = at + key.size();
        return head.substr(start, head.find("\r\n", start) - start);
    }
};

inline bool canConnect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// A connection to the server's `port` on 127.0.0.1 from the loopback address
// `from`; -1 when it is refused.
inline int connectFrom(int port, const std::string& from) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the server sends on `fd` until it ends the connection; what came
// within `limit`, followed by "(still open)", when it does not.
inline std::string readUntilClosed(int fd, std::chrono::milliseconds limit) {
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

inline HttpAnswer httpRequest(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot connect to the web server");
    }
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::write(fd, request.data() + sent, request.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    HttpAnswer answer;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) break;
        answer.raw.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    const auto end = answer.raw.find("\r\n\r\n");
    answer.head = answer.raw.substr(0, end);
    answer.body = end == std::string::npos ? "" : answer.raw.substr(end + 4);
    if (answer.raw.rfind("HTTP/1.1 ", 0) == 0) answer.status = std::stoi(answer.raw.substr(9, 3));
    return answer;
}

// The address of the server as a browser names it: the Host header, and the
// Origin of its own pages.
inline std::string hostOf(int port) { return "127.0.0.1:" + std::to_string(port); }
inline std::string originOf(int port) { return "http://" + hostOf(port); }

// A GET with the Host a browser sends; `headers` are further lines, each
// ended by CR LF.
inline HttpAnswer httpGet(int port, const std::string& target, const std::string& cookie = "",
                          const std::string& headers = "") {
    std::string request = "GET " + target + " HTTP/1.1\r\nHost: " + hostOf(port) + "\r\n";
    if (!cookie.empty()) request += "Cookie: " + cookie + "\r\n";
    return httpRequest(port, request + headers + "\r\n");
}

// A form sent from a page of the server itself (its Origin), unless
// `origin` names another.
inline HttpAnswer httpPost(int port, const std::string& target, const std::string& body,
                           const std::string& cookie = "", const std::string& origin = "") {
    std::string request = "POST " + target + " HTTP/1.1\r\nHost: " + hostOf(port) + "\r\n";
    request += "Origin: " + (origin.empty() ? originOf(port) : origin) + "\r\n";
    if (!cookie.empty()) request += "Cookie: " + cookie + "\r\n";
    request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    return httpRequest(port, request);
}

// "sessionID=<id>" from an answer's Set-Cookie header, for the next request.
inline std::string sessionCookieOf(const HttpAnswer& answer) {
    const std::string value = answer.header("Set-Cookie");
    return value.substr(0, value.find(';'));
}

// The web-server child run as its own program (so that it can be started with
// a preloaded library), stopped with SIGTERM when the object goes away.
class WebServerChild {
public:
    // Waits up to `startWait` for the port to take connections (a slow start
    // on a loaded machine), less when the program ends first.
    WebServerChild(const std::string& program, std::vector<std::string> arguments,
                   std::map<std::string, std::string> environment = {}, int port = 8447,
                   std::chrono::milliseconds startWait = std::chrono::seconds(30))
        : port(port) {
        // Made before the fork: the test may have a thread running (a stand-in
        // backend) that holds the allocator's lock at that moment.
        arguments.insert(arguments.begin(), program);
        const ExecImage image(std::move(arguments), ExecImage::currentEnvironmentWith(environment));
        pid = ::fork();
        if (pid == 0) image.exec();
        const auto deadline = std::chrono::steady_clock::now() + startWait;
        while (!canConnect(port) && std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    ~WebServerChild() {
        if (ended) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    WebServerChild(const WebServerChild&) = delete;
    WebServerChild& operator=(const WebServerChild&) = delete;

    pid_t pid = 0;
    int port;
    bool ended = false;
};

}  // namespace yb::test
