#include "web/server/connection_front.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "web/server/request_head.h"

namespace {

using Clock = std::chrono::steady_clock;

// TLS 1.2 suites with forward secrecy; TLS 1.3 has no other kind.
constexpr const char* tls12Suites = "ECDHE+AESGCM:ECDHE+CHACHA20:!aNULL:!eNULL";
// Each connection runs on a thread of its own with a small stack: a few
// hundred of them cost little.
constexpr std::size_t relayStackSize = std::size_t{512} * 1024;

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

int connectInner(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        ::close(fd);
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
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

// An answer of the front's own: the status as its text, and the end of the
// connection.
std::string ownAnswer(const std::string& status) {
    const std::string text = status.substr(4) + "\n";
    return "HTTP/1.1 " + status + "\r\n" + ConnectionFront::answerFields +
           "Content-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) +
           "\r\nConnection: close\r\n\r\n" + text;
}

// Adds the fields of every answer to the head of one from the server behind,
// after its last header line, and says that the connection ends with it.
void markAnswer(std::string& answer) {
    const std::size_t headEnd = answer.find("\r\n\r\n");
    std::size_t at = headEnd == std::string::npos ? answer.find("\r\n") : headEnd;
    if (at == std::string::npos) return;
    at += 2;
    std::string head = answer.substr(0, at);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string fields = ConnectionFront::answerFields;
    if (head.find("\r\nconnection:") == std::string::npos) fields += "Connection: close\r\n";
    answer.insert(at, fields);
}

// How much of an answer is held before it goes to the client: any answer of
// the server behind (its buffer is 1 MiB), so that its worker is free at once
// whatever the client's pace.
constexpr std::size_t answerHeld = std::size_t{4} * 1048576;
// What the client may still send after its answer before the connection is
// dropped anyway.
constexpr std::size_t lingerBytes = 1048576;

}  // namespace

struct ConnectionFront::State {
    SSL_CTX* context = nullptr;
    int listener = -1;
    Inner inner;
    Limits limits;
    std::atomic<bool> stopping{false};
    std::thread acceptor;

    // The connections open now. A connection whose whole request is being
    // served is busy; any other may be ended to make room for a new client.
    struct Slot {
        std::string address;
        Clock::time_point accepted;
        int fd;
        bool busy = false;
    };
    std::mutex mutex;
    std::map<std::uint64_t, Slot> slots;
    std::map<std::string, int> openByAddress;
    std::uint64_t nextSlot = 0;

    ~State() {
        if (listener >= 0) ::close(listener);
        if (context != nullptr) SSL_CTX_free(context);
    }

    struct Connection {
        std::shared_ptr<State> state;
        std::uint64_t slot;
        int client;
        std::string address;
        Clock::time_point accepted;
    };

    // One connection: handshake, the whole request, the answer back, and
    // the end of the connection.
    void serve(const Connection& connection) {
        SSL* tls = nullptr;
        if (context != nullptr) {
            tls = SSL_new(context);
            if (tls == nullptr || SSL_set_fd(tls, connection.client) != 1) {
                if (tls != nullptr) SSL_free(tls);
                ERR_clear_error();
                return;
            }
        }
        ClientEnd end(connection.client, tls);
        if (end.handshake(connection.accepted + limits.handshake)) {
            const std::string answer = relay(end, connection);
            if (!answer.empty()) end.write(answer.data(), answer.size(), limits.write);
            linger(end, connection);
        }
        if (tls != nullptr) SSL_free(tls);
        ERR_clear_error();
    }

    // Reads the request and has it served; returns what is still to be sent
    // to the client ("" when nothing is).
    std::string relay(ClientEnd& end, const Connection& connection) {
        std::string request;
        char buffer[16384];
        RequestHeadReader reader({limits.headBytes, limits.lineBytes});
        // Until the request's first byte the connection may idle; from then
        // on its head must come whole in time.
        auto headDeadline = Clock::now() + limits.idle;
        RequestHeadReader::State read;
        while ((read = reader.read(request)) == RequestHeadReader::State::Incomplete) {
            const long n = end.read(buffer, sizeof buffer, headDeadline);
            if (n <= 0) {
                if (n < 0 && Clock::now() >= headDeadline && !request.empty())
                    return ownAnswer("408 Request Timeout");
                return "";
            }
            if (request.empty()) headDeadline = Clock::now() + limits.head;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        if (read == RequestHeadReader::State::Refused) return ownAnswer(reader.refusal());

        const RequestHead& head = reader.head();
        const std::size_t bodyLength = head.contentLength.value_or(0);
        if (bodyLength > limits.bodyBytes) return ownAnswer("413 Payload Too Large");
        const std::size_t whole = reader.size() + bodyLength;
        // A client that asks first whether to send its body is told so at
        // once, rather than left to wait until it sends it anyway.
        if (head.expectContinue && head.version == "HTTP/1.1" && request.size() < whole) {
            static constexpr char goOn[] = "HTTP/1.1 100 Continue\r\n\r\n";
            if (!end.write(goOn, sizeof goOn - 1, limits.write)) return "";
        }
        const auto bodyDeadline = Clock::now() + limits.body;
        while (request.size() < whole) {
            const long n = end.read(buffer, sizeof buffer, bodyDeadline);
            if (n <= 0) {
                if (n < 0 && Clock::now() >= bodyDeadline) return ownAnswer("408 Request Timeout");
                return "";
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Bytes after the request (a second request on the same connection)
        // are not served: the answer ends the connection, and says so.
        if (!setBusy(connection.slot, true)) return "";

        const int innerFd = connectInner(inner.socketPath);
        if (innerFd < 0) return ownAnswer("503 Service Unavailable");
        const std::string innerHead =
            head.text({{addressField, connection.address}, {secretField, inner.secret}});
        std::string answer;
        if (writeAll(innerFd, innerHead.data(), innerHead.size()) &&
            writeAll(innerFd, request.data() + reader.size(), bodyLength)) {
            // Once the request has gone in, the server takes as long as its
            // page takes (a page may wait for the backend's loading of the
            // builds or for apt-get); it ends the connection after its answer.
            bool marked = false;
            for (;;) {
                const ssize_t n = ::read(innerFd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                answer.append(buffer, static_cast<std::size_t>(n));
                if (answer.size() > answerHeld) {
                    // Larger than any answer of the pages: passed on as it comes.
                    if (!marked) markAnswer(answer);
                    marked = true;
                    if (!end.write(answer.data(), answer.size(), limits.write)) break;
                    answer.clear();
                }
            }
            if (!marked) markAnswer(answer);
        }
        ::close(innerFd);
        return answer;
    }

    // Ends the connection so that the client reads the whole answer: the
    // sending side is closed first, and what the client still sends (a
    // second request, the rest of a refused body) is read and dropped for a
    // while rather than left unread, which would reset the connection.
    void linger(ClientEnd& end, const Connection& connection) {
        end.close();
        ::shutdown(connection.client, SHUT_WR);
        if (!setBusy(connection.slot, false)) return;
        const auto deadline = Clock::now() + limits.linger;
        char buffer[16384];
        std::size_t dropped = 0;
        while (dropped < lingerBytes && waitFor(connection.client, POLLIN, deadline)) {
            const ssize_t n = ::recv(connection.client, buffer, sizeof buffer, 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            if (n <= 0) break;
            dropped += static_cast<std::size_t>(n);
        }
    }

    static void* run(void* argument) {
        const std::unique_ptr<Connection> connection(static_cast<Connection*>(argument));
        State& self = *connection->state;
        self.serve(*connection);
        self.release(connection->slot);
        ::close(connection->client);
        return nullptr;
    }

    // Takes a place for a connection from `address`, ending another one when
    // all are taken; nullopt when the client is to be turned away.
    std::optional<std::uint64_t> admit(const std::string& address, int fd, Clock::time_point now) {
        std::lock_guard lock(mutex);
        const auto held = openByAddress.find(address);
        if (held != openByAddress.end() && held->second >= limits.perAddress) return std::nullopt;
        if (slots.size() >= static_cast<std::size_t>(limits.connections) && !makeRoom())
            return std::nullopt;
        ++openByAddress[address];
        const std::uint64_t slot = nextSlot++;
        slots.emplace(slot, Slot{address, now, fd});
        return slot;
    }

    // Ends the oldest connection without a whole request from the address
    // that holds the most connections. Under the lock.
    bool makeRoom() {
        auto victim = slots.end();
        int victimHolds = 0;
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (it->second.busy) continue;
            const int holds = openByAddress[it->second.address];
            if (victim == slots.end() || holds > victimHolds ||
                (holds == victimHolds && it->second.accepted < victim->second.accepted)) {
                victim = it;
                victimHolds = holds;
            }
        }
        if (victim == slots.end()) return false;
        // Its thread sees the end of the connection and closes it; the place
        // is free from now on.
        ::shutdown(victim->second.fd, SHUT_RDWR);
        forget(victim);
        return true;
    }

    // Under the lock.
    void forget(std::map<std::uint64_t, Slot>::iterator slot) {
        const auto held = openByAddress.find(slot->second.address);
        if (held != openByAddress.end() && --held->second <= 0) openByAddress.erase(held);
        slots.erase(slot);
    }

    // False when the connection has been ended to make room.
    bool setBusy(std::uint64_t slot, bool busy) {
        std::lock_guard lock(mutex);
        const auto found = slots.find(slot);
        if (found == slots.end()) return false;
        found->second.busy = busy;
        return true;
    }

    // Before the connection's descriptor is closed: once its slot is gone,
    // nobody shuts the descriptor down (whose number may be taken again).
    void release(std::uint64_t slot) {
        std::lock_guard lock(mutex);
        const auto found = slots.find(slot);
        if (found != slots.end()) forget(found);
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
            const auto now = Clock::now();
            const std::optional<std::uint64_t> slot = self->admit(address, client, now);
            if (!slot) {
                // Turned away: closed at once, so the client is not left waiting.
                ::close(client);
                continue;
            }
            auto* connection = new Connection{self, *slot, client, address, now};
            pthread_attr_t attributes;
            ::pthread_attr_init(&attributes);
            ::pthread_attr_setstacksize(&attributes, relayStackSize);
            ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
            pthread_t thread;
            const int started = ::pthread_create(&thread, &attributes, run, connection);
            ::pthread_attr_destroy(&attributes);
            if (started != 0) {
                delete connection;
                self->release(*slot);
                ::close(client);
            }
        }
    }
};

ConnectionFront::ConnectionFront(int port, const std::string& certificateFile, Inner inner,
                                 const Limits& limits)
    : state(std::make_shared<State>()) {
    state->inner = std::move(inner);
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
