#include "web/server/connection_front.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// TLS 1.2 suites with forward secrecy; TLS 1.3 has no other kind.
constexpr const char* tls12Suites = "ECDHE+AESGCM:ECDHE+CHACHA20:!aNULL:!eNULL";
// Each connection runs on a thread of its own with a small stack: a few
// hundred of them cost little.
constexpr std::size_t relayStackSize = 512 * 1024;

std::string tlsErrorText() {
    char text[256] = "unknown TLS error";
    if (const unsigned long code = ERR_get_error()) ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Waits until `fd` is ready for `events` or the deadline passes.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // Rounded up: a wait that ends early would look like no time-out.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, events, 0};
        const int n = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n > 0) return true;
    }
}

// The client's end of one connection, plain or TLS, on a non-blocking socket:
// every call waits for the socket up to its deadline.
class ClientEnd {
public:
    ClientEnd(int fd, SSL* tls) : fd(fd), tls(tls) {}

    bool handshake(Clock::time_point deadline) {
        return tls == nullptr || tlsCall(deadline, [this] { return SSL_accept(tls); }) > 0;
    }

    // Bytes read (> 0), 0 at the end of the stream, -1 on failure or time-out.
    long read(char* buffer, std::size_t size, Clock::time_point deadline) {
        const int length = static_cast<int>(std::min<std::size_t>(size, 1 << 20));
        if (tls != nullptr) return tlsCall(deadline, [&] { return SSL_read(tls, buffer, length); });
        for (;;) {
            const ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(length));
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            if (!waitFor(fd, POLLIN, deadline)) return -1;
        }
    }

    bool write(const char* data, std::size_t size, std::chrono::milliseconds patience) {
        while (size > 0) {
            // A client that reads nothing for the whole patience is given up.
            const auto deadline = Clock::now() + patience;
            const int length = static_cast<int>(std::min<std::size_t>(size, 1 << 20));
            long n = 0;
            if (tls != nullptr) {
                n = tlsCall(deadline, [&] { return SSL_write(tls, data, length); });
            } else {
                n = ::send(fd, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                    if (!waitFor(fd, POLLOUT, deadline)) return false;
                    continue;
                }
            }
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    void close() {
        if (tls != nullptr) SSL_shutdown(tls);  // one try: the socket does not block
    }

private:
    template <class Call>
    long tlsCall(Clock::time_point deadline, Call call) {
        for (;;) {
            const int n = call();
            if (n > 0) return n;
            switch (SSL_get_error(tls, n)) {
                case SSL_ERROR_WANT_READ:
                    if (!waitFor(fd, POLLIN, deadline)) return -1;
                    break;
                case SSL_ERROR_WANT_WRITE:
                    if (!waitFor(fd, POLLOUT, deadline)) return -1;
                    break;
                case SSL_ERROR_ZERO_RETURN:
                    return 0;
                default:
                    return -1;
            }
        }
    }

    int fd;
    SSL* tls;
};

int connectInner(int innerPort) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(innerPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void answerStatus(ClientEnd& client, const char* status) {
    const std::string text = std::string("HTTP/1.1 ") + status +
                             "\r\nContent-Type: text/plain\r\nContent-Length: " +
                             std::to_string(std::strlen(status) - 4 + 1) +
                             "\r\nConnection: close\r\n\r\n" + (status + 4) + "\n";
    client.write(text.data(), text.size(), std::chrono::seconds(5));
}

}  // namespace

namespace requestframe {

std::size_t headEnd(const std::string& buffer) {
    std::size_t end = std::string::npos;
    if (const std::size_t crlf = buffer.find("\r\n\r\n"); crlf != std::string::npos) end = crlf + 4;
    if (const std::size_t lf = buffer.find("\n\n"); lf != std::string::npos)
        end = std::min(end, lf + 2);
    return end;
}

Body bodyOf(const std::string& head, std::size_t& length, const char*& refusal) {
    bool announced = false;
    length = 0;
    std::size_t at = head.find('\n');
    while (at != std::string::npos && at + 1 < head.size()) {
        const std::size_t start = at + 1;
        at = head.find('\n', start);
        std::string line = head.substr(start, at == std::string::npos ? at : at - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t") + 1);
        if (::strcasecmp(name.c_str(), "Transfer-Encoding") == 0) {
            // A body in chunks could trickle in without end; forms never send one.
            refusal = "411 Length Required";
            return Body::Refused;
        }
        if (::strcasecmp(name.c_str(), "Content-Length") != 0) continue;
        if (value.empty() || value.size() > 18 ||
            value.find_first_not_of("0123456789") != std::string::npos) {
            refusal = "400 Bad Request";
            return Body::Refused;
        }
        const std::size_t stated = std::stoull(value);
        if (announced && stated != length) {
            refusal = "400 Bad Request";
            return Body::Refused;
        }
        announced = true;
        length = stated;
    }
    return announced && length > 0 ? Body::Length : Body::None;
}

}  // namespace requestframe

struct ConnectionFront::State {
    SSL_CTX* context = nullptr;
    int listener = -1;
    int innerPort = 0;
    Limits limits;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    int open = 0;
    std::map<std::string, int> openByAddress;
    std::thread acceptor;

    ~State() {
        if (listener >= 0) ::close(listener);
        if (context != nullptr) SSL_CTX_free(context);
    }

    struct Connection {
        std::shared_ptr<State> state;
        int client;
        std::string address;
        Clock::time_point accepted;
    };

    // One connection: handshake, the whole request, then the answer back
    // until the server behind ends it.
    void serve(int client, Clock::time_point accepted) {
        SSL* tls = nullptr;
        if (context != nullptr) {
            tls = SSL_new(context);
            if (tls == nullptr || SSL_set_fd(tls, client) != 1) {
                if (tls != nullptr) SSL_free(tls);
                ERR_clear_error();
                return;
            }
        }
        ClientEnd end(client, tls);
        relay(end, accepted);
        end.close();
        if (tls != nullptr) SSL_free(tls);
        ERR_clear_error();
    }

    void relay(ClientEnd& end, Clock::time_point accepted) {
        if (!end.handshake(accepted + limits.handshake)) return;

        std::string request;
        char buffer[16384];
        const auto headDeadline = Clock::now() + limits.head;
        std::size_t headSize = std::string::npos;
        while ((headSize = requestframe::headEnd(request)) == std::string::npos) {
            if (request.size() > limits.headBytes) {
                answerStatus(end, "431 Request Header Fields Too Large");
                return;
            }
            const long n = end.read(buffer, sizeof buffer, headDeadline);
            if (n <= 0) {
                if (n < 0 && Clock::now() >= headDeadline && !request.empty())
                    answerStatus(end, "408 Request Timeout");
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        if (headSize > limits.headBytes) {
            answerStatus(end, "431 Request Header Fields Too Large");
            return;
        }

        std::size_t bodyLength = 0;
        const char* refusal = nullptr;
        const requestframe::Body kind =
            requestframe::bodyOf(request.substr(0, headSize), bodyLength, refusal);
        if (kind == requestframe::Body::Refused) {
            answerStatus(end, refusal);
            return;
        }
        if (kind == requestframe::Body::Length && bodyLength > limits.bodyBytes) {
            answerStatus(end, "413 Payload Too Large");
            return;
        }
        const std::size_t whole = headSize + (kind == requestframe::Body::Length ? bodyLength : 0);
        const auto bodyDeadline = Clock::now() + limits.body;
        while (request.size() < whole) {
            const long n = end.read(buffer, sizeof buffer, bodyDeadline);
            if (n <= 0) {
                if (n < 0 && Clock::now() >= bodyDeadline) answerStatus(end, "408 Request Timeout");
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Bytes after the request (a second request on the same connection)
        // are not served: every answer ends its connection.
        request.resize(whole);

        const int inner = connectInner(innerPort);
        if (inner < 0) {
            answerStatus(end, "503 Service Unavailable");
            return;
        }
        // Once the request has gone in, the server takes as long as its page
        // takes (a page may wait for the backend's loading of the builds or
        // for apt-get); the server ends the connection after its answer.
        if (writeAll(inner, request.data(), request.size())) {
            for (;;) {
                const ssize_t n = ::read(inner, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;  // the answer is complete
                if (!end.write(buffer, static_cast<std::size_t>(n), limits.write)) break;
            }
        }
        ::close(inner);
    }

    static void* run(void* argument) {
        const std::unique_ptr<Connection> connection(static_cast<Connection*>(argument));
        State& self = *connection->state;
        self.serve(connection->client, connection->accepted);
        ::close(connection->client);
        self.release(connection->address);
        return nullptr;
    }

    // Takes a place for a connection from `address`; false when none is left.
    bool admit(const std::string& address) {
        std::lock_guard lock(mutex);
        if (open >= limits.connections) return false;
        int& fromAddress = openByAddress[address];
        if (fromAddress >= limits.perAddress) return false;
        ++fromAddress;
        ++open;
        return true;
    }

    void release(const std::string& address) {
        std::lock_guard lock(mutex);
        --open;
        if (--openByAddress[address] == 0) openByAddress.erase(address);
    }

    static void acceptLoop(std::shared_ptr<State> self) {
        while (!self->stopping) {
            pollfd ready{self->listener, POLLIN, 0};
            if (::poll(&ready, 1, 200) <= 0) continue;
            sockaddr_in peer{};
            socklen_t size = sizeof peer;
            const int client = ::accept4(self->listener, reinterpret_cast<sockaddr*>(&peer), &size,
                                         SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0) continue;
            char text[INET_ADDRSTRLEN] = "";
            ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
            const std::string address = text;
            if (!self->admit(address)) {
                // Full: closed at once, so the client is not left waiting.
                ::close(client);
                continue;
            }
            auto* connection = new Connection{self, client, address, Clock::now()};
            pthread_attr_t attributes;
            ::pthread_attr_init(&attributes);
            ::pthread_attr_setstacksize(&attributes, relayStackSize);
            ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
            pthread_t thread;
            const int started = ::pthread_create(&thread, &attributes, run, connection);
            ::pthread_attr_destroy(&attributes);
            if (started != 0) {
                delete connection;
                ::close(client);
                self->release(address);
            }
        }
    }
};

ConnectionFront::ConnectionFront(int port, const std::string& certificateFile, int innerPort,
                                 const Limits& limits)
    : state(std::make_shared<State>()) {
    state->innerPort = innerPort;
    state->limits = limits;
    if (!certificateFile.empty()) {
        state->context = SSL_CTX_new(TLS_server_method());
        if (state->context == nullptr) throw std::runtime_error("TLS: " + tlsErrorText());
        SSL_CTX_set_min_proto_version(state->context, TLS1_2_VERSION);
        SSL_CTX_set_options(state->context, SSL_OP_NO_RENEGOTIATION |
                                                SSL_OP_CIPHER_SERVER_PREFERENCE |
                                                SSL_OP_NO_COMPRESSION);
        SSL_CTX_set_mode(state->context, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        if (SSL_CTX_set_cipher_list(state->context, tls12Suites) != 1)
            throw std::runtime_error("TLS: " + tlsErrorText());
        if (SSL_CTX_use_certificate_chain_file(state->context, certificateFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(state->context, certificateFile.c_str(),
                                        SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(state->context) != 1)
            throw std::runtime_error("TLS certificate " + certificateFile + ": " + tlsErrorText());
    }

    state->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(state->listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (state->listener < 0 ||
        ::bind(state->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(state->listener, 256) != 0)
        throw std::runtime_error("cannot listen on port " + std::to_string(port) + ": " +
                                 std::strerror(errno));
    state->acceptor = std::thread(State::acceptLoop, state);
}

ConnectionFront::~ConnectionFront() {
    state->stopping = true;
    if (state->acceptor.joinable()) state->acceptor.join();
}
