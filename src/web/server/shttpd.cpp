// The carrier: the connection front takes the web port and hands whole
// requests, in a head of its own writing, to civetweb, whose listening socket
// is replaced at start by a Unix-domain socket that has no name (only this
// process reaches it, through /proc/self/fd), and which serves only requests
// that carry the front's secret of this run. civetweb reads them on its worker
// threads; each request for a registered URI is queued, and the thread that
// calls shttpd_poll runs its handler and hands the finished buffer back to the
// worker, which writes it to the connection as it stands (the handlers write
// their own status line and headers). Keep-alive stays off, so the end of an
// answer is the end of its connection. Work that a handler puts aside runs on
// the request's worker, and the handler is then called again.
#include "web/server/shttpd.h"

#include <arpa/inet.h>
#include <civetweb.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/crypto.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <any>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/error.h"
#include "web/server/connection_front.h"
#include "web/server/sessions.h"

namespace {

struct Handler {
    shttpd_callback_t callback;
    void* user_data;
};

struct Job {
    Handler handler{};
    std::string method;
    std::string uri;
    std::string query;
    bool hasQuery = false;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;
    bool https = false;
    std::vector<char> out;
    shttpd_arg arg{};
    std::any state;
    std::function<void()> requested;  // set by the handler, on the polling thread
    std::function<void()> aside;      // handed to the worker, under the lock
    bool done = false;
};

bool hasDotDot(const char* path) {
    // Any ".." segment, whatever else the path holds, is refused before the
    // table is asked: nothing of the file system is behind these URIs.
    for (const char* p = path; (p = std::strstr(p, "..")) != nullptr; ++p) {
        const bool startsSegment = p == path || p[-1] == '/' || p[-1] == '\\';
        const bool endsSegment = p[2] == '\0' || p[2] == '/' || p[2] == '\\';
        if (startsSegment && endsSegment) return true;
    }
    return false;
}

void writeAll(mg_connection* conn, const char* data, std::size_t size) {
    while (size > 0) {
        const int n = mg_write(conn, data, size);
        if (n <= 0) return;  // the browser went away
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void answerPlain(mg_connection* conn, const char* statusLine, const char* text) {
    char head[256];
    const int n = std::snprintf(head, sizeof head,
                                "HTTP/1.1 %s\r\nContent-Type: text/plain\r\nContent-Length: "
                                "%zu\r\nConnection: close\r\n\r\n",
                                statusLine, std::strlen(text));
    writeAll(conn, head, static_cast<std::size_t>(n));
    writeAll(conn, text, std::strlen(text));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

struct shttpd_ctx {
    mg_context* server = nullptr;
    std::unique_ptr<ConnectionFront> front;
    std::string secret;  // of the front, in each request it passes on
    int innerHandle = -1;
    bool https = false;
    std::map<std::string, Handler> handlers;
    std::mutex mutex;
    std::condition_variable ready;
    std::condition_variable finished;
    std::deque<Job*> queue;
    bool stopping = false;
    // The pages are registered by the thread that polls, after the front
    // has started taking connections and before its first poll: the table
    // is whole from then on.
    bool polled = false;
    std::condition_variable tableWhole;
};

namespace {

bool fromTheFront(const shttpd_ctx& ctx, const mg_request_info& info) {
    const char* secret = nullptr;
    for (int i = 0; i < info.num_headers; ++i)
        if (info.http_headers[i].name != nullptr &&
            ::strcasecmp(info.http_headers[i].name, ConnectionFront::secretField) == 0) {
            if (secret != nullptr) return false;
            secret = info.http_headers[i].value;
        }
    return secret != nullptr && std::strlen(secret) == ctx.secret.size() &&
           CRYPTO_memcmp(secret, ctx.secret.data(), ctx.secret.size()) == 0;
}

int beginRequest(mg_connection* conn) {
    auto* ctx = static_cast<shttpd_ctx*>(mg_get_user_data(mg_get_context(conn)));
    const mg_request_info* info = mg_get_request_info(conn);
    // Whatever did not come through the front gets no answer at all.
    if (!fromTheFront(*ctx, *info)) return 403;
    const char* path = info->local_uri_raw;
    Handler handler{};
    bool known = false;
    if (path != nullptr && !hasDotDot(path)) {
        // A request that comes while the pages are still being registered
        // waits for the whole table, rather than being told that its page
        // does not exist.
        std::unique_lock lock(ctx->mutex);
        ctx->tableWhole.wait(lock, [ctx] { return ctx->polled || ctx->stopping; });
        const auto found = ctx->handlers.find(path);
        known = found != ctx->handlers.end();
        if (known) handler = found->second;
    }
    if (!known) {
        answerPlain(conn, "404 Not Found", "Not Found\n");
        return 404;
    }

    Job job;
    job.handler = handler;
    job.method = info->request_method ? info->request_method : "";
    job.uri = path;
    job.hasQuery = info->query_string != nullptr;
    if (job.hasQuery) job.query = info->query_string;
    for (int i = 0; i < info->num_headers; ++i) {
        const std::string name = info->http_headers[i].name ? info->http_headers[i].name : "";
        const std::string value = info->http_headers[i].value ? info->http_headers[i].value : "";
        if (::strcasecmp(name.c_str(), ConnectionFront::addressField) == 0)
            job.remoteAddress = value;
        else if (::strcasecmp(name.c_str(), ConnectionFront::secretField) != 0)
            job.headers.emplace_back(name, value);
    }
    char chunk[8192];
    for (;;) {
        const int n = mg_read(conn, chunk, sizeof chunk);
        if (n <= 0) break;
        if (job.body.size() + static_cast<std::size_t>(n) > shttpdBufferSize) {
            answerPlain(conn, "413 Payload Too Large", "Payload Too Large\n");
            return 413;
        }
        job.body.append(chunk, static_cast<std::size_t>(n));
    }

    job.out.assign(shttpdBufferSize, '\0');
    job.arg.priv = &job;
    job.arg.in = {job.body.data(), static_cast<int>(job.body.size()),
                  static_cast<int>(job.body.size())};
    job.arg.out = {job.out.data(), static_cast<int>(job.out.size()), 0};
    job.arg.user_data = job.handler.user_data;
    job.arg.flags = 0;

    job.https = ctx->https;

    std::unique_lock lock(ctx->mutex);
    for (;;) {
        if (ctx->stopping) {
            lock.unlock();
            answerPlain(conn, "503 Service Unavailable", "Service Unavailable\n");
            return 503;
        }
        ctx->queue.push_back(&job);
        ctx->ready.notify_one();
        ctx->finished.wait(lock, [&] { return job.done || job.aside || ctx->stopping; });
        if (!job.aside || job.done) break;
        // Slow work of the handler (the PAM check) runs here, so that the
        // polling thread serves other requests meanwhile.
        const std::function<void()> work = std::move(job.aside);
        job.aside = nullptr;
        lock.unlock();
        // On a thread with a full-sized stack: the workers' stacks are
        // small, and PAM's modules are not.
        const auto guarded = [&work] {
            try {
                work();
            } catch (...) {
                // The handler, called again, finds no result and answers so.
            }
        };
        try {
            std::thread(guarded).join();
        } catch (const std::system_error&) {
            guarded();  // no thread to be had: here, then
        }
        lock.lock();
    }
    if (!job.done) {
        std::erase(ctx->queue, &job);
        lock.unlock();
        answerPlain(conn, "503 Service Unavailable", "Service Unavailable\n");
        return 503;
    }
    lock.unlock();
    writeAll(conn, job.out.data(), static_cast<std::size_t>(job.arg.out.num_bytes));
    return 200;
}

int logMessage(const mg_connection*, const char* message) {
    std::fprintf(stderr, "web server: %s\n", message);
    return 1;
}

}  // namespace

namespace {

[[noreturn]] void cannotServe(const std::string& reason) {
    std::fprintf(stderr, "web server: %s\n", reason.c_str());
    std::fflush(stderr);
    ::_exit(1);
}

std::string systemText(const std::string& what) { return what + ": " + std::strerror(errno); }

// A listening Unix-domain socket that no other process can reach: made in a
// new folder of mode 0700, opened once more by its path (O_PATH), and then
// unnamed, so that nothing is left behind however the process ends, and it
// is reached only through this process's own /proc/self/fd/<handle>.
// Returns the socket; `handle` is set to the descriptor to connect through.
int privateListener(int& handle) {
    char folder[] = "/tmp/yarrowby_web.XXXXXX";
    if (::mkdtemp(folder) == nullptr) cannotServe(systemText("cannot make a private folder"));
    const std::string path = std::string(folder) + "/server";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool listening =
        listener >= 0 &&
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(listener, SOMAXCONN) == 0 &&
        (handle = ::open(path.c_str(), O_PATH | O_CLOEXEC)) >= 0;
    const std::string failure = listening ? "" : systemText("cannot listen on " + path);
    ::unlink(path.c_str());
    ::rmdir(folder);
    if (!listening) cannotServe(failure);
    return listener;
}

// civetweb 1.15 as packaged listens only on TCP ports: its listening socket
// (found by its port) is replaced by `listener`, under the same descriptor
// number, and closes with the server. Its master thread only polls and
// accepts on that number; the socket is non-blocking, so an accept after a
// wake-up of the old socket finds nothing and waits for the next round.
void takeOverListener(int port, int listener) {
    DIR* fds = ::opendir("/proc/self/fd");
    if (fds == nullptr) cannotServe(systemText("cannot read /proc/self/fd"));
    int found = -1;
    while (const dirent* entry = ::readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in address{};
        socklen_t size = sizeof address;
        int accepting = 0;
        socklen_t flagSize = sizeof accepting;
        if (entry->d_name[0] != '.' &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
            ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &flagSize) == 0 && accepting)
            found = fd;
    }
    ::closedir(fds);
    if (found < 0 || ::dup3(listener, found, O_CLOEXEC) < 0)
        cannotServe(systemText("cannot take over the server's listening socket"));
    ::close(listener);
}

}  // namespace

shttpd_ctx* shttpd_init(int argc, char* argv[]) {
    std::string ports;
    std::string certificate;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "-ports") == 0)
            ports = argv[i + 1];
        else if (std::strcmp(argv[i], "-ssl_cert") == 0)
            certificate = argv[i + 1];
    }
    const bool https = !ports.empty() && ports.back() == 's';
    mg_init_library(MG_FEATURES_DEFAULT);

    auto* ctx = new shttpd_ctx;
    ctx->https = https;
    try {
        ctx->secret = drawSessionId();
    } catch (const error& failure) {
        cannotServe(failure.get_messages());
    }
    const int listener = privateListener(ctx->innerHandle);

    // The server itself starts on a free loopback port and is moved at once
    // onto the private socket behind the connection front, which takes the
    // web port. Its workers only carry whole requests (and the handlers' slow
    // work put aside): enough of them that the logins waiting for PAM leave
    // room for every other request. The front writes heads of at most its
    // own limit plus its two fields.
    const char* options[] = {"listening_ports", "127.0.0.1:0", "num_threads", "64",
                             "enable_keep_alive", "no", "max_request_size", "32768",
                             // Paths are matched as sent: no URI of the table needs
                             // decoding, and a decoded %00 or %2e%2e could otherwise
                             // name another URI than the one sent.
                             "decode_url", "no", nullptr};
    mg_callbacks callbacks{};
    callbacks.begin_request = beginRequest;
    callbacks.log_message = logMessage;
    ctx->server = mg_start(&callbacks, ctx, options);
    if (ctx->server == nullptr) cannotServe("cannot start the web server");
    mg_server_port inner{};
    if (mg_get_server_ports(ctx->server, 1, &inner) != 1) cannotServe("no inner port");
    takeOverListener(inner.port, listener);
    try {
        ctx->front = std::make_unique<ConnectionFront>(
            std::atoi(ports.c_str()), https ? certificate : "",
            ConnectionFront::Inner{"/proc/self/fd/" + std::to_string(ctx->innerHandle),
                                   ctx->secret});
    } catch (const std::exception& failure) {
        cannotServe(failure.what());
    }
    return ctx;
}

void shttpd_register_uri(shttpd_ctx* ctx, const char* uri, shttpd_callback_t callback,
                         void* user_data) {
    std::lock_guard lock(ctx->mutex);
    ctx->handlers[uri] = Handler{callback, user_data};
}

void shttpd_poll(shttpd_ctx* ctx, int milliseconds) {
    std::unique_lock lock(ctx->mutex);
    if (!ctx->polled) {
        ctx->polled = true;
        ctx->tableWhole.notify_all();
    }
    ctx->ready.wait_for(lock, std::chrono::milliseconds(milliseconds),
                        [&] { return !ctx->queue.empty() || ctx->stopping; });
    while (!ctx->queue.empty() && !ctx->stopping) {
        Job* job = ctx->queue.front();
        ctx->queue.pop_front();
        lock.unlock();
        try {
            job->handler.callback(&job->arg);
        } catch (...) {
            job->requested = nullptr;
            // A handler that fails before writing anything still answers.
            if (job->arg.out.num_bytes == 0)
                shttpd_printf(&job->arg,
                              "HTTP/1.1 500 Internal Server Error\r\nContent-Type: "
                              "text/plain\r\n\r\nInternal Server Error\n");
        }
        std::function<void()> work = std::move(job->requested);
        job->requested = nullptr;
        if (work) {
            // Called again once the work is done: with an empty answer.
            job->arg.out.num_bytes = 0;
            job->arg.flags = 0;
        }
        lock.lock();
        job->aside = std::move(work);
        if (!job->aside) job->done = true;
        ctx->finished.notify_all();
    }
}

void shttpd_fini(shttpd_ctx* ctx) {
    {
        std::lock_guard lock(ctx->mutex);
        ctx->stopping = true;
        ctx->finished.notify_all();
        ctx->ready.notify_all();
        ctx->tableWhole.notify_all();
    }
    ctx->front.reset();
    mg_stop(ctx->server);
    ::close(ctx->innerHandle);
    delete ctx;
}

int shttpd_printf(shttpd_arg* arg, const char* format, ...) {
    const int room = arg->out.len - arg->out.num_bytes;
    if (room <= 0) return 0;
    va_list args;
    va_start(args, format);
    const int wanted = std::vsnprintf(arg->out.buf + arg->out.num_bytes,
                                      static_cast<std::size_t>(room), format, args);
    va_end(args);
    if (wanted < 0) return 0;
    // vsnprintf keeps the last byte for its terminator; the buffer needs none.
    const int written = wanted < room ? wanted : room - 1;
    arg->out.num_bytes += written;
    return written;
}

int shttpd_get_var(const char* var, const char* data, int data_len, char* value, int value_len) {
    if (value_len > 0) value[0] = '\0';
    if (data == nullptr || var == nullptr || data_len <= 0) return -1;
    const std::size_t nameLength = std::strlen(var);
    const char* end = data + data_len;
    for (const char* p = data; p < end;) {
        const char* pairEnd = static_cast<const char*>(std::memchr(p, '&', end - p));
        if (pairEnd == nullptr) pairEnd = end;
        const char* equals = static_cast<const char*>(std::memchr(p, '=', pairEnd - p));
        if (equals != nullptr && static_cast<std::size_t>(equals - p) == nameLength &&
            std::memcmp(p, var, nameLength) == 0) {
            int length = 0;
            for (const char* s = equals + 1; s < pairEnd; ++s) {
                char c = *s;
                if (c == '+') {
                    c = ' ';
                } else if (c == '%' && pairEnd - s > 2 && hexValue(s[1]) >= 0 &&
                           hexValue(s[2]) >= 0) {
                    c = static_cast<char>(hexValue(s[1]) * 16 + hexValue(s[2]));
                    s += 2;
                }
                if (length + 1 < value_len) value[length++] = c;
            }
            if (value_len > 0) value[length] = '\0';
            return length;
        }
        p = pairEnd + 1;
    }
    return -1;
}

const char* shttpd_get_env(shttpd_arg* arg, const char* name) {
    const auto* job = static_cast<const Job*>(arg->priv);
    if (std::strcmp(name, "REQUEST_METHOD") == 0) return job->method.c_str();
    if (std::strcmp(name, "REQUEST_URI") == 0) return job->uri.c_str();
    if (std::strcmp(name, "QUERY_STRING") == 0) return job->hasQuery ? job->query.c_str() : nullptr;
    if (std::strcmp(name, "HTTPS") == 0) return job->https ? "on" : nullptr;
    if (std::strcmp(name, "REMOTE_ADDR") == 0) return job->remoteAddress.c_str();
    return nullptr;
}

void shttpd_run_aside(shttpd_arg* arg, std::function<void()> work) {
    static_cast<Job*>(arg->priv)->requested = std::move(work);
}

std::any& shttpd_request_state(shttpd_arg* arg) { return static_cast<Job*>(arg->priv)->state; }

const char* shttpd_get_header(shttpd_arg* arg, const char* name) {
    const auto* job = static_cast<const Job*>(arg->priv);
    for (const auto& [header, value] : job->headers)
        if (::strcasecmp(header.c_str(), name) == 0) return value.c_str();
    return nullptr;
}
