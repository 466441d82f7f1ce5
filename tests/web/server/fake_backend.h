// A stand-in for the installer's web backend in tests of the web-server child:
// it listens on the backend's socket, answers each framed request from a table
// of canned answers by command, and records what it was asked.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace yb::test {

class FakeBackend {
public:
    // command -> answer document; a command not in the table gets an error answer.
    using Answers = std::map<std::string, std::string>;

    explicit FakeBackend(Answers answers, std::string path = "/tmp/yarrowby_webui_socket")
        : answers(std::move(answers)), path(std::move(path)) {
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, this->path.c_str(), sizeof address.sun_path - 1);
        ::unlink(this->path.c_str());
        if (listener < 0 ||
            ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 8) != 0)
            throw std::runtime_error("fake backend: cannot listen on " + this->path);
        worker = std::thread([this] { serve(); });
    }
    ~FakeBackend() {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        worker.join();
        ::unlink(path.c_str());
    }
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex);
        return seen;
    }
    void setAnswer(const std::string& command, const std::string& answer) {
        std::lock_guard lock(mutex);
        answers[command] = answer;
    }
    // Answers for `command` taken one per request, in order; the last one
    // then stays the answer.
    void setSequence(const std::string& command, std::vector<std::string> sequence) {
        std::lock_guard lock(mutex);
        sequences[command] = std::move(sequence);
    }

    static std::string commandOf(const std::string& request) {
        const std::string marker = "<command value=\"";
        const auto at = request.find(marker);
        if (at == std::string::npos) return "";
        const auto start = at + marker.size();
        return request.substr(start, request.find('"', start) - start);
    }

private:
    void serve() {
        while (!stopping) {
            const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            std::string buffer;
            char chunk[4096];
            for (;;) {
                const auto newline = buffer.find('\n');
                if (newline != std::string::npos &&
                    buffer.size() - newline - 1 >= std::stoul(buffer.substr(0, newline)))
                    break;
                const ssize_t n = ::read(connection, chunk, sizeof chunk);
                if (n <= 0) break;
                buffer.append(chunk, static_cast<std::size_t>(n));
            }
            const auto newline = buffer.find('\n');
            const std::string request =
                newline == std::string::npos ? "" : buffer.substr(newline + 1);
            std::string answer;
            {
                std::lock_guard lock(mutex);
                seen.push_back(request);
                auto sequence = sequences.find(commandOf(request));
                if (sequence != sequences.end() && sequence->second.size() > 1) {
                    answers[sequence->first] = sequence->second.front();
                    sequence->second.erase(sequence->second.begin());
                } else if (sequence != sequences.end() && sequence->second.size() == 1) {
                    answers[sequence->first] = sequence->second.front();
                }
                const auto found = answers.find(commandOf(request));
                answer = found != answers.end()
                             ? found->second
                             : "<yarrowby status=\"error\" error_message=\"unknown command\" />";
            }
            const std::string framed = std::to_string(answer.size()) + "\n" + answer;
            [[maybe_unused]] const ssize_t written =
                ::write(connection, framed.data(), framed.size());
            ::close(connection);
        }
    }

    Answers answers;
    std::map<std::string, std::vector<std::string>> sequences;
    std::string path;
    int listener = -1;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::vector<std::string> seen;
    std::thread worker;
};

}  // namespace yb::test
