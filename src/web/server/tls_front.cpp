/*
 * Ends TLS for the web port and relays the plain bytes to a listener on loopback. The constructor
 * loads the certificate chain and private key from one PEM file, binds the listening socket on all
 * addresses, and starts an accept thread. Each accepted client gets its own detached relay thread,
 * which holds a shared_ptr to State. The context and listener therefore stay alive until the
 * accept thread and the last relay have let go of State. The connections counter is raised before
 * a relay starts and lowered when it ends, which caps concurrent relays at 32.
 */
#include "web/server/tls_front.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

// A client accepted beyond this count is closed at once, with no handshake.
constexpr int maxConnections = 32;
// The idle limit, also used as the socket timeout: 30000 / 1000 gives 30 seconds.
constexpr int idleMilliseconds = 30000;

// Reads the oldest queued OpenSSL error; when the queue is empty, the fallback text is returned.
std::string tlsErrorText() {
    char text[256] = "unknown TLS error";
    if (const unsigned long code = ERR_get_error()) ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Bounds every blocking read and write on the client to 30 s, including those inside SSL_accept;
// only whole seconds are set.
void setTimeouts(int fd) {
    timeval limit{idleMilliseconds / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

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

// Loops because write may take only part of the buffer; EINTR retries, while any other error or a
// zero-byte write gives false.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

struct TlsFront::State {
    SSL_CTX* context = nullptr;
    int listener = -1;
    int innerPort = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> connections{0};
    std::thread acceptor;

    ~State() {
        if (listener >= 0) ::close(listener);
        if (context != nullptr) SSL_CTX_free(context);
    }

    // One connection: handshake, then bytes both ways until either side ends.
    static void relay(std::shared_ptr<State> self, int client) {
        setTimeouts(client);
        SSL* tls = SSL_new(self->context);
        int inner = -1;
        if (tls != nullptr && SSL_set_fd(tls, client) == 1 && SSL_accept(tls) == 1 &&
            (inner = connectInner(self->innerPort)) >= 0) {
            char buffer[16384];
            bool clientOpen = true;
            // Once a request has gone in, the server takes as long as its
            // page takes (a page may wait for the backend's loading of the
            // builds or for apt-get); the server ends the connection itself
            // after its answer. Only a client that sends nothing is dropped
            // after the idle time.
            bool requestSent = false;
            for (;;) {
                // Bytes already decrypted inside the TLS object do not make the socket readable,
                // so poll would miss them; they are drained first.
                if (clientOpen && SSL_pending(tls) > 0) {
                    const int n = SSL_read(tls, buffer, sizeof buffer);
                    if (n <= 0 || !writeAll(inner, buffer, static_cast<std::size_t>(n))) break;
                    requestSent = true;
                    continue;
                }
                pollfd fds[2] = {{inner, POLLIN, 0},
                                 {client, static_cast<short>(clientOpen ? POLLIN : 0), 0}};
                // Before any request, a client that stays silent for 30 s makes poll return 0 and
                // ends the relay; after a request, it waits without limit.
                const int ready = ::poll(fds, 2, requestSent ? -1 : idleMilliseconds);
                if (ready < 0 && errno == EINTR) continue;
                if (ready <= 0) break;
                if (fds[0].revents != 0) {
                    const ssize_t n = ::read(inner, buffer, sizeof buffer);
                    if (n <= 0) break;  // the answer is complete
                    if (SSL_write(tls, buffer, static_cast<int>(n)) <= 0) break;
                }
                if (clientOpen && fds[1].revents != 0) {
                    const int n = SSL_read(tls, buffer, sizeof buffer);
                    // The client has closed: a half-close tells the server the request is over,
                    // yet leaves it free to answer, and from then on only the inner side is
                    // polled.
                    if (n <= 0) {
                        clientOpen = false;
                        ::shutdown(inner, SHUT_WR);
                    } else if (!writeAll(inner, buffer, static_cast<std::size_t>(n))) {
                        break;
                    } else {
                        requestSent = true;
                    }
                }
            }
            // Sends close-notify only after a successful handshake and inner connect.
            SSL_shutdown(tls);
        }
        if (inner >= 0) ::close(inner);
        if (tls != nullptr) SSL_free(tls);
        // Empties this thread's OpenSSL error queue before the thread ends.
        ERR_clear_error();
        ::close(client);
        // Lowered last, once every descriptor is closed, so the cap counts open descriptors.
        --self->connections;
    }

    static void acceptLoop(std::shared_ptr<State> self) {
        while (!self->stopping) {
            pollfd ready{self->listener, POLLIN, 0};
            // The 200 ms timeout lets the loop notice stopping soon, which bounds the destructor's
            // join.
            if (::poll(&ready, 1, 200) <= 0) continue;
            const int client = ::accept4(self->listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            // Only this thread raises the counter, so the check and the increment cannot race each
            // other.
            if (self->connections >= maxConnections) {
                ::close(client);
                continue;
            }
            ++self->connections;
            std::thread(relay, self, client).detach();
        }
    }
};

TlsFront::TlsFront(int port, const std::string& certificateFile, int innerPort)
    : state(std::make_shared<State>()) {
    state->innerPort = innerPort;
    state->context = SSL_CTX_new(TLS_server_method());
    if (state->context == nullptr) throw std::runtime_error("TLS: " + tlsErrorText());
    // Refuses protocol versions older than TLS 1.2.
    SSL_CTX_set_min_proto_version(state->context, TLS1_2_VERSION);
    // The same file must hold both the chain and the private key in PEM.
    if (SSL_CTX_use_certificate_chain_file(state->context, certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(state->context, certificateFile.c_str(), SSL_FILETYPE_PEM) !=
            1 ||
        SSL_CTX_check_private_key(state->context) != 1)
        throw std::runtime_error("TLS certificate " + certificateFile + ": " + tlsErrorText());

    state->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(state->listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (state->listener < 0 ||
        ::bind(state->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(state->listener, 64) != 0)
        throw std::runtime_error("cannot listen on port " + std::to_string(port) + ": " +
                                 std::strerror(errno));
    // Started last: if anything above throws, no thread is running, and State's destructor closes
    // what was opened.
    state->acceptor = std::thread(State::acceptLoop, state);
}

TlsFront::~TlsFront() {
    // Relays still running are not waited for; they keep State alive on their own.
    state->stopping = true;
    if (state->acceptor.joinable()) state->acceptor.join();
}
