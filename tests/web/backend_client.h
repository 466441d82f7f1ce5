// A small client of the web backend's socket, written apart from the
// installer's own transport: it sends one framed request in pieces of random
// sizes with short pauses between them, as a slow or busy web server would,
// and returns the raw bytes the backend answers before it closes.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace yb::test {

// The socket of the backend running in this test's private /tmp: it lives in
// a folder the backend made for itself ("" while there is none).
inline std::string backendSocketPath() {
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", failure)) {
        if (entry.path().filename().string().rfind("yarrowby_webui.", 0) != 0) continue;
        const std::filesystem::path socket = entry.path() / "yarrowby_webui_socket";
        if (std::filesystem::is_socket(socket, failure)) return socket;
    }
    return "";
}

// Whether a folder of a backend's socket is left in /tmp.
inline bool backendSocketFolderLeft() {
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", failure))
        if (entry.path().filename().string().rfind("yarrowby_webui.", 0) == 0) return true;
    return false;
}

class BackendClient {
public:
    explicit BackendClient(unsigned seed = 1, std::string path = backendSocketPath())
        : random(seed), path(std::move(path)) {}

    // Connects, or throws std::runtime_error.
    int connectSocket() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (fd >= 0) ::close(fd);
            throw std::runtime_error("cannot connect to " + path);
        }
        return fd;
    }

    // Writes `bytes` in random pieces of 1 to `largest` bytes.
    void sendChunked(int fd, const std::string& bytes, std::size_t largest = 40) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const std::size_t size = std::min(
                bytes.size() - at, std::uniform_int_distribution<std::size_t>(1, largest)(random));
            if (::send(fd, bytes.data() + at, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size))
                throw std::runtime_error("cannot write to the backend");
            at += size;
            if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    static std::string readToEnd(int fd) {
        std::string answer;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        return answer;
    }

    // One exchange: the framed `payload` out in pieces, the raw answer back.
    std::string exchangeRaw(const std::string& payload) {
        const int fd = connectSocket();
        try {
            sendChunked(fd, std::to_string(payload.size()) + "\n" + payload);
        } catch (...) {
            ::close(fd);
            throw;
        }
        std::string answer = readToEnd(fd);
        ::close(fd);
        return answer;
    }

    // One exchange whose answer must be framed exactly: its payload.
    std::string exchange(const std::string& payload) {
        const std::string raw = exchangeRaw(payload);
        const std::size_t lineEnd = raw.find('\n');
        if (lineEnd == std::string::npos || lineEnd == 0 ||
            raw.find_first_not_of("0123456789") != lineEnd ||
            std::stoul(raw.substr(0, lineEnd)) != raw.size() - lineEnd - 1)
            throw std::runtime_error("badly framed answer: " + raw.substr(0, 200));
        return raw.substr(lineEnd + 1);
    }

private:
    std::mt19937 random;
    std::string path;
};

}  // namespace yb::test
