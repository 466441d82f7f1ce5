#include "installers/qx_packet_gate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace qx {

namespace {

std::string withSystemText(const std::string& text, int errorNumber) {
    if (errorNumber == 0) return text;
    return text + ": " + std::strerror(errorNumber);
}

void closeQuietly(int fd) {
    if (fd >= 0) ::close(fd);
}

// Neither pipe blocks: every wait is poll's, bounded by the deadline.
bool makeNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Waits until `fd` is ready for `events` (or its other end is gone), in
// slices after which `stop` is asked. Raises IOError(`what`) with ETIMEDOUT at
// the deadline, ECANCELED when `stop` says so, and the system's error when
// the wait fails; a signal only ends a slice early.
void waitReady(int fd, short events, const char* what, PacketGate::Clock::time_point deadline,
               const std::function<bool()>& stop) {
    for (;;) {
        if (stop && stop()) throw IOError(what, ECANCELED);
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - PacketGate::Clock::now());
        if (left.count() <= 0) throw IOError(what, ETIMEDOUT);
        const long long slice =
            stop ? std::min<long long>(left.count(), PacketGate::waitSlice.count())
                 : std::min<long long>(left.count(), INT_MAX);
        pollfd wanted{fd, events, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(slice));
        if (ready < 0 && errno != EINTR) throw IOError(what, errno);
        if (ready > 0) return;
    }
}

}  // namespace

EnvironmentError::EnvironmentError(const std::string& text, int errorNumber)
    : message(withSystemText(text, errorNumber)), error_number(errorNumber) {}

EnvironmentError::~EnvironmentError() = default;

PacketGate::~PacketGate() = default;

std::unique_ptr<PacketGate> PacketGate::create(int channel) {
    return std::make_unique<PacketGateImpl>(channel);
}

PacketGateImpl::PacketGateImpl(int channel) {
    const int device = ::open(linkDevicePath, O_WRONLY | O_CLOEXEC);
    if (device < 0) throw OSError("open", errno);
    int request[2], answer[2];
    if (::pipe2(request, O_CLOEXEC) != 0) {
        const int saved = errno;
        ::close(device);
        throw OSError("pipe", saved);
    }
    if (::pipe2(answer, O_CLOEXEC) != 0) {
        const int saved = errno;
        ::close(device);
        ::close(request[0]);
        ::close(request[1]);
        throw OSError("pipe", saved);
    }
    request_fd = request[1];
    answer_fd = answer[0];
    // On a failure below the object is not built, so nobody else closes the
    // two ends kept above.
    const auto closeAll = [&] {
        for (int fd : {device, request[0], answer[1], request_fd, answer_fd}) ::close(fd);
    };
    if (!makeNonBlocking(answer_fd) || !makeNonBlocking(request_fd)) {
        const int saved = errno;
        closeAll();
        throw OSError("pipe", saved);
    }
    LinkRequest link{};
    link.channel = channel;
    link.requestReadEnd = request[0];
    link.answerWriteEnd = answer[1];
    if (::ioctl(device, linkAttachRequest, &link) != 0) {
        const int saved = errno;
        closeAll();
        throw IOError("ioctl", saved);
    }
    // The kernel holds the agent's ends now.
    ::close(device);
    ::close(request[0]);
    ::close(answer[1]);
}

PacketGateImpl::PacketGateImpl(int answerFd, int requestFd)
    : answer_fd(answerFd), request_fd(requestFd) {
    if (!makeNonBlocking(answer_fd) || !makeNonBlocking(request_fd)) {
        const int saved = errno;
        closeQuietly(answer_fd);
        closeQuietly(request_fd);
        throw OSError("pipe", saved);
    }
}

PacketGateImpl::~PacketGateImpl() {
    closeQuietly(answer_fd);
    closeQuietly(request_fd);
}

void PacketGateImpl::send(const std::string& message, Clock::time_point deadline) {
    // The text and its NUL; an agent that takes in less than the whole at
    // once (a message larger than the pipe holds) is waited for.
    const char* data = message.c_str();
    std::size_t left = message.size() + 1;
    while (left > 0) {
        const ssize_t written = ::write(request_fd, data, left);
        if (written > 0) {
            data += written;
            left -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitReady(request_fd, POLLOUT, "write", deadline, stopWaiting);
            continue;
        }
        throw IOError("write", written < 0 ? errno : 0);
    }
}

std::string PacketGateImpl::receive(Clock::time_point deadline) {
    for (;;) {
        const std::size_t nul = buffer.find('\0', searched);
        if (nul != std::string::npos) {
            std::string message = buffer.substr(0, nul);
            buffer.erase(0, nul + 1);
            searched = 0;
            return message;
        }
        searched = buffer.size();
        if (buffer.size() >= maxMessageSize) {
            // No answer is this long: the agent is not speaking the protocol.
            buffer.clear();
            searched = 0;
            throw IOError("read", EMSGSIZE);
        }
        // The deadline is checked before every read, so that an agent that
        // keeps sending, a byte at a time, cannot stretch the wait.
        if (Clock::now() >= deadline) throw IOError("read", ETIMEDOUT);
        char chunk[100];
        const ssize_t got = ::read(answer_fd, chunk, sizeof chunk);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitReady(answer_fd, POLLIN, "read", deadline, stopWaiting);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IOError("read", errno);
        if (got == 0) throw IOError("read", EPIPE);
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace qx
