#include "web/protocol/web_ui_transport.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

#include "core/error.h"
#include "core/fork_guard.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/progress.h"
#include "web/protocol/log_masking.h"

WebUiTransport::rep* WebUiTransport::shared_rep = nullptr;
int WebUiTransport::use_count = 0;

namespace webframe {

namespace {

// The position after the length and its separator, or npos when the buffer
// does not start with a length followed by one more byte. `length` gets the
// announced size; a length too large for the type never completes.
std::size_t bodyStart(const std::string& buffer, std::size_t& length, bool& overflow) {
    std::size_t at = 0;
    while (at < buffer.size() && std::isspace(static_cast<unsigned char>(buffer[at]))) ++at;
    const std::size_t digits = at;
    length = 0;
    overflow = false;
    while (at < buffer.size() && buffer[at] >= '0' && buffer[at] <= '9') {
        const std::size_t digit = static_cast<std::size_t>(buffer[at] - '0');
        if (length > (static_cast<std::size_t>(-1) - digit) / 10) overflow = true;
        length = length * 10 + digit;
        ++at;
    }
    if (at == digits || at >= buffer.size()) return std::string::npos;
    return at + 1;
}

}  // namespace

std::string frame(const std::string& payload) {
    return std::to_string(payload.size()) + "\n" + payload;
}

bool isComplete(const std::string& buffer) {
    std::size_t length = 0;
    bool overflow = false;
    const std::size_t start = bodyStart(buffer, length, overflow);
    return start != std::string::npos && !overflow && buffer.size() - start == length;
}

std::string payload(const std::string& buffer) {
    std::size_t length = 0;
    bool overflow = false;
    const std::size_t start = bodyStart(buffer, length, overflow);
    if (start == std::string::npos) {
        // No length: what follows the first line feed, as the page side reads it.
        const std::size_t lineEnd = buffer.find('\n');
        return lineEnd == std::string::npos ? std::string() : buffer.substr(lineEnd + 1);
    }
    return buffer.substr(start);
}

}  // namespace webframe

namespace {

std::string systemText(int number) { return std::strerror(number); }

error transportError(const std::string& text) { return std::move(error(4, 2, 1, 2) << text); }

// Sends all of `data`; false with errno set when the peer is gone or the
// write fails. A peer that went away is no reason for SIGPIPE to end the
// installer.
bool sendAll(int fd, const std::string& data) {
    const char* at = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t sent = ::send(fd, at, left, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += sent;
        left -= static_cast<std::size_t>(sent);
    }
    return true;
}

// The socket's path as the page side uses it; set by the backend side that
// made the socket, or by setSocketPath.
std::string& knownSocketPath() {
    static auto* path = new std::string;  // outlives every handle of the process
    return *path;
}

sockaddr_un socketAddress(const std::string& path) {
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

}  // namespace

class WebUiTransport::tcp : public WebUiTransport::rep {
public:
    tcp(int mode, std::chrono::milliseconds wait) : wait(wait) {
        if (mode == 1) listen();
    }

    ~tcp() override { closeSocket(); }

    void closeSocket() override {
        if (listen_fd < 0) return;
        if (xml_fd >= 0) ::close(xml_fd);
        xml_fd = -1;
        if (::close(listen_fd) != 0) {
            Log(0) << "ERROR: close WebUiTransport socket: " << systemText(errno);
            Log(0) << "\n";
        }
        listen_fd = -1;
        // Only the process that made the socket removes it and its folder: a
        // forked child that ends by itself leaves them to the installer.
        if (::getpid() != owner) return;
        struct stat now;
        if (::lstat(path.c_str(), &now) == 0 && S_ISSOCK(now.st_mode) &&
            now.st_ino == bound.st_ino && now.st_dev == bound.st_dev && ::unlink(path.c_str()) != 0)
            Log(0) << "ERROR: remove " << path << ": " << systemText(errno) << "\n";
        if (::rmdir(folder.c_str()) != 0)
            Log(0) << "ERROR: remove " << folder << ": " << systemText(errno) << "\n";
        if (knownSocketPath() == path) knownSocketPath().clear();
    }

    void waitCommand() override {
        if (xml_fd >= 0) closeConnection();
        buf.clear();
        for (;;) {
            // While a connection is open the listening socket is not watched:
            // further clients wait in the backlog without making the wait spin.
            InputWait woken = InputWait::ready;
            int waitError = 0;
            {
                // Parked while it waits, so that the installation thread may
                // fork the RPM transaction meanwhile.
                const ParkedThread waiting;
                woken =
                    waitForInput(xml_fd >= 0 ? xml_fd : listen_fd, static_cast<int>(wait.count()));
                waitError = errno;
            }
            if (woken == InputWait::interrupt) {
                Progress::checkInterrupt();
                continue;
            }
            if (woken == InputWait::failed)
                throw transportError("select: " + systemText(waitError));
            if (woken == InputWait::timedOut) throw WebUiTransport::timeout();
            if (xml_fd >= 0) {
                if (readChunk()) return;
                continue;
            }
            const int accepted = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted < 0) {
                Log(0) << "ERROR: in accept webui client: " << systemText(errno) << "\n";
                continue;
            }
            xml_fd = accepted;
        }
    }

    std::string getCommand() const override { return webframe::payload(buf); }

    void sendAnswer(const std::string& text) override {
        if (xml_fd < 0) {
            Log(0) << "Warning: XML answer is already sent (try to send '" << printedForLog(text)
                   << "'\n";
            return;
        }
        if (!sendAll(xml_fd, webframe::frame(text)))
            Log(0) << "ERROR: write to xml_fd: " << systemText(errno) << "\n";
        const int closing = xml_fd;
        xml_fd = -1;
        if (::close(closing) != 0) Log(0) << "ERROR: close xml_fd: " << systemText(errno) << "\n";
    }

    std::string request(const std::string& text) override {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            throw transportError("BackendProtocol: create socket failed: " + systemText(errno));
        const std::string target = knownSocketPath();
        if (target.empty()) {
            ::close(fd);
            throw transportError("Can't connect to backend: " + systemText(ENOENT));
        }
        const sockaddr_un address = socketAddress(target);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            const int number = errno;
            ::close(fd);
            throw transportError("Can't connect to backend: " + systemText(number));
        }
        if (!sendAll(fd, webframe::frame(text))) {
            const int number = errno;
            ::close(fd);
            throw transportError("Can't write request portion: " + systemText(number));
        }
        buf.clear();
        for (;;) {
            char chunk[32];
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got > 0) {
                buf.append(chunk, static_cast<std::size_t>(got));
                continue;
            }
            if (got == 0) break;
            if (errno == EINTR) continue;
            std::cerr << "ERROR reading from socket: " << systemText(errno) << "\n";
            break;
        }
        if (buf.empty()) {
            ::close(fd);
            throw error(3, 1, 1, 3) << internalErrorText("WebUiTransport", 318) << ".";
        }
        std::string answer = webframe::payload(buf);
        if (::close(fd) != 0) throw transportError("Can't close connection: " + systemText(errno));
        return answer;
    }

private:
    void listen() {
        // A folder of our own, new on every start: nobody else can have put
        // anything at the socket's name, nor connect to it.
        std::string made = WebUiTransport::socketFolderPattern;
        if (::mkdtemp(made.data()) == nullptr)
            throw transportError("BackendProtocol: create socket folder failed: " +
                                 systemText(errno));
        folder = made;
        path = folder + "/" + WebUiTransport::socketName;
        owner = ::getpid();
        listen_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listen_fd < 0) {
            const int number = errno;
            ::rmdir(folder.c_str());
            throw transportError("BackendProtocol: create socket failed: " + systemText(number));
        }
        try {
            const sockaddr_un address = socketAddress(path);
            const mode_t previous = ::umask(077);
            const int bindResult =
                ::bind(listen_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            const int bindErrno = errno;
            ::umask(previous);
            if (bindResult != 0)
                throw transportError("BackendProtocol: bind socket failed: " +
                                     systemText(bindErrno));
            if (::lstat(path.c_str(), &bound) != 0)
                throw transportError("BackendProtocol: bind socket failed: " + systemText(errno));
            if (::listen(listen_fd, 2) != 0)
                throw transportError("BackendProtocol: listen on socket failed: " +
                                     systemText(errno));
        } catch (...) {
            ::close(listen_fd);
            listen_fd = -1;
            ::unlink(path.c_str());
            ::rmdir(folder.c_str());
            throw;
        }
        knownSocketPath() = path;
    }

    // Reads one chunk of the open connection; true when the request is whole.
    // A peer that hangs up or fails before its request is whole is dropped,
    // and the backend waits for the next connection.
    bool readChunk() {
        char chunk[32];
        const ssize_t got = ::read(xml_fd, chunk, sizeof chunk);
        if (got > 0) {
            buf.append(chunk, static_cast<std::size_t>(got));
            return webframe::isComplete(buf);
        }
        if (got < 0 && errno == EINTR) return false;
        if (got < 0) Log(0) << "ERROR: read xml_command to buf: " << systemText(errno) << "\n";
        closeConnection();
        buf.clear();
        return false;
    }

    void closeConnection() {
        ::close(xml_fd);
        xml_fd = -1;
    }

    std::chrono::milliseconds wait;
    int listen_fd = -1;
    int xml_fd = -1;
    std::string buf;
    std::string folder;
    std::string path;
    struct stat bound {};
    pid_t owner = 0;
};

WebUiTransport::WebUiTransport(int mode, std::chrono::milliseconds wait) {
    if (!shared_rep) shared_rep = new tcp(mode, wait);
    ++use_count;
}

WebUiTransport::~WebUiTransport() {
    if (--use_count > 0) return;
    delete shared_rep;
    shared_rep = nullptr;
}

namespace {

WebUiTransport::rep& shared() {
    if (!WebUiTransport::shared_rep)
        throw error(3, 1, 1, 3) << internalErrorText("WebUiTransport", 96) << ".";
    return *WebUiTransport::shared_rep;
}

}  // namespace

void WebUiTransport::waitCommand() { shared().waitCommand(); }

std::string WebUiTransport::getCommand() const { return shared().getCommand(); }

void WebUiTransport::sendAnswer(const TiXmlDocument& answer) {
    rep& target = shared();
    std::ostringstream text;
    text << answer;
    if (const TiXmlElement* root = answer.RootElement())
        Log(3) << "answer sent: " << printedForLog(*root) << "\n";
    target.sendAnswer(text.str());
}

std::string WebUiTransport::request(const std::string& text) { return shared().request(text); }

void WebUiTransport::closeSocket() { shared().closeSocket(); }

std::string WebUiTransport::socketPath() { return knownSocketPath(); }

void WebUiTransport::setSocketPath(const std::string& path) { knownSocketPath() = path; }
