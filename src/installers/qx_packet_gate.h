// The message channel to the container product's agent. Inside a container the
// kernel hands the agent one end of each of two pipes through the link device;
// the installer writes its requests into one pipe and reads the agent's answers
// from the other. Messages are texts ended by a NUL byte; the channel knows
// nothing of what they say. The exceptions of the channel are the small family
// of this back end, derived from the standard exception, not from `error`.
#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace qx {

// A failure of the channel: the given text, and ": " with the system's text
// for the error number when it is not 0.
class EnvironmentError : public std::exception {
public:
    EnvironmentError(const std::string& text, int errorNumber);
    ~EnvironmentError() override;
    const char* what() const noexcept override { return message.c_str(); }

    std::string message;
    int error_number;
};

// The device could not be opened or the pipes made.
class OSError : public EnvironmentError {
public:
    using EnvironmentError::EnvironmentError;
};

// Attaching, writing or reading failed (end of file included).
class IOError : public EnvironmentError {
public:
    using EnvironmentError::EnvironmentError;
};

// The 52-byte argument of the attach request.
struct LinkRequest {
    int reserved0;
    int reserved1;
    int channel;
    int requestReadEnd;  // handed to the agent
    int answerWriteEnd;  // handed to the agent
    int padding[8];
};
static_assert(sizeof(LinkRequest) == 52);

// The attach request on the link device: write direction, 52 bytes, type 0x60, number 3.
inline constexpr unsigned long linkAttachRequest = 0x40346003UL;
inline constexpr const char* linkDevicePath = "/etc/qx/dev/qxlink";

class PacketGate {
public:
    using Clock = std::chrono::steady_clock;

    // The longest message the channel takes in: no answer of the agent comes
    // near it, and an agent that sends without end cannot make the installer
    // hold more than this.
    static constexpr std::size_t maxMessageSize = std::size_t{16} * 1024 * 1024;

    // How long a wait of the channel goes on before it asks stopWaiting again.
    static constexpr std::chrono::milliseconds waitSlice{200};

    // Opens the channel through the link device (a PacketGateImpl).
    static std::unique_ptr<PacketGate> create(int channel);

    // Sends one message, its text and a NUL, waiting at most until `deadline`
    // for the agent to take it in. Raises IOError("write") when it is not
    // written whole: with ETIMEDOUT at the deadline (an agent that stopped
    // reading), 32 (a broken pipe) when the agent closed its end, ECANCELED
    // when stopWaiting ended the wait.
    virtual void send(const std::string& message, Clock::time_point deadline) = 0;
    // The next message, without its NUL, once it is complete; waits at most
    // until `deadline` for the whole of it, however the agent spreads its
    // bytes. Raises IOError("read") on a failed read; with error number 32 (a
    // broken pipe) when the agent closed its end, ETIMEDOUT when the message
    // is not complete at the deadline, ECANCELED when stopWaiting ended the
    // wait, and EMSGSIZE when it grows past maxMessageSize without its NUL (its
    // bytes are dropped then). A wait that a signal interrupts goes on.
    virtual std::string receive(Clock::time_point deadline) = 0;
    virtual ~PacketGate() = 0;

    // Asked at least every waitSlice while a send or a receive waits, and
    // after a signal interrupted the wait: true ends the wait (ECANCELED).
    // Empty: a wait ends only at its deadline or with the channel.
    std::function<bool()> stopWaiting;
};

class PacketGateImpl : public PacketGate {
public:
    // Opens the link device and attaches two new pipes as channel `channel`.
    // Raises OSError("open"), OSError("pipe") or IOError("ioctl").
    explicit PacketGateImpl(int channel);
    // A channel over two descriptors that are already connected to an agent
    // (the pipes of an agent started by the caller); both are owned from now
    // on, and neither blocks any more.
    PacketGateImpl(int answerFd, int requestFd);
    ~PacketGateImpl() override;
    PacketGateImpl(const PacketGateImpl&) = delete;
    PacketGateImpl& operator=(const PacketGateImpl&) = delete;

    void send(const std::string& message, Clock::time_point deadline) override;
    std::string receive(Clock::time_point deadline) override;

private:
    int answer_fd = -1;
    int request_fd = -1;
    std::string buffer;
    // Where the search for the next NUL goes on.
    std::size_t searched = 0;
};

}  // namespace qx
