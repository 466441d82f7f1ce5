#include "installers/qx_packet_gate.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

EnvironmentError::EnvironmentError(const std::string& text, int errorNumber)
    : message(withSystemText(text, errorNumber)), error_number(errorNumber) {}

EnvironmentError::~EnvironmentError() = default;

PacketGate::~PacketGate() = default;

std::unique_ptr<PacketGate> PacketGate::create(int channel) {
    return std::make_unique<PacketGateImpl>(channel);
}

volatile std::sig_atomic_t PacketGateImpl::stopWaiting = 0;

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
    LinkRequest link{};
    link.channel = channel;
    link.requestReadEnd = request[0];
    link.answerWriteEnd = answer[1];
    if (::ioctl(device, linkAttachRequest, &link) != 0) {
        const int saved = errno;
        ::close(device);
        ::close(request[0]);
        ::close(answer[1]);
        // The two ends kept above are closed by nobody else: the object is not built.
        ::close(request_fd);
        ::close(answer_fd);
        throw IOError("ioctl", saved);
    }
    // The kernel holds the agent's ends now.
    ::close(device);
    ::close(request[0]);
    ::close(answer[1]);
}

PacketGateImpl::PacketGateImpl(int answerFd, int requestFd)
    : answer_fd(answerFd), request_fd(requestFd) {}

PacketGateImpl::~PacketGateImpl() {
    closeQuietly(answer_fd);
    closeQuietly(request_fd);
}

void PacketGateImpl::send(const std::string& message) {
    // One write of the text and its NUL, so that a message is never
    // interleaved with another writer's; only an interruption before anything
    // was written is tried again.
    const std::size_t length = message.size() + 1;
    ssize_t written;
    do {
        written = ::write(request_fd, message.c_str(), length);
    } while (written < 0 && errno == EINTR && !stopWaiting);
    if (written <= 0 || static_cast<std::size_t>(written) < length) {
        throw IOError("write", written < 0 ? errno : 0);
    }
}

std::string PacketGateImpl::receive() {
    for (;;) {
        const std::size_t nul = buffer.find('\0', searched);
        if (nul != std::string::npos) {
            std::string message = buffer.substr(0, nul);
            buffer.erase(0, nul + 1);
            searched = 0;
            return message;
        }
        searched = buffer.size();
        char chunk[100];
        ssize_t got;
        do {
            got = ::read(answer_fd, chunk, sizeof chunk);
        } while (got < 0 && errno == EINTR && !stopWaiting);
        if (got < 0) throw IOError("read", errno);
        if (got == 0) throw IOError("read", EPIPE);
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace qx
