#include "sys/exec_cmd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/format.hpp>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "core/error.h"
#include "core/interrupt.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "sys/command_line.h"
#include "sys/host_utils.h"
#include "sys/pipe.h"

namespace {

using Clock = std::chrono::steady_clock;

// The interrupt state is looked at no less often than this while a command runs.
constexpr int pollIntervalMs = 750;
// Without a process descriptor the end of the child is noticed by polling.
constexpr int reapPollMs = 10;
// Reads per turn of the loop: a command that writes without pause must not
// keep the runner from noticing a cancel.
constexpr int readsPerTurn = 64;
// After the end of the command, what it left in the pipe (at most the pipe's
// capacity) is read; a process it left running cannot keep the runner here.
constexpr int readsAfterEnd = 256;

// Reads and logs what the pipe holds, up to `maxReads` blocks. Returns false
// once the pipe reports end of file.
bool drainPipe(int fd, int level, int maxReads) {
    char block[4096];
    for (int reads = 0; reads < maxReads;) {
        ssize_t got = ::read(fd, block, sizeof block);
        if (got > 0) {
            Log(level).write_raw(block, static_cast<int>(got));
            ++reads;
        } else if (got == 0) {
            return false;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN) {
            return true;
        } else {
            int readError = errno;
            Log(1) << Messages::getMessage("err_exec_pipenoread") << " ("
                   << std::strerror(readError) << ")."
                   << "\n";
            throw error(4, 1, 0, 2) << Messages::getMessage("err_exec_pipenoread");
        }
    }
    return true;
}

// The body of both executeCommand forms: `start` makes the child with the
// streams it is given; `command` is the text logged, `name` the program that
// errors name.
template <class Start>
int runLogged(const std::string& command, const std::string& name, bool outputAtLevel0,
              bool checkStatus, RunKind kind, Start start) {
    const bool transaction = kind == RunKind::packageTransaction;
    // A cancel that came first keeps a transaction from ever starting; one
    // that an earlier transaction outlived (seen, not yet raised) keeps any
    // command from starting.
    if (transaction || InterruptState::state() == InterruptState::acknowledged)
        Progress::checkInterrupt();
    Log(2) << "Execute command " << command << "\n";
    // Declared before the pipe, so that on a failure of the runner the pipe
    // closes first: a package transaction is then awaited without a full
    // pipe holding it.
    std::unique_ptr<ChildProcess> started;
    std::optional<Pipe> output;
    try {
        output.emplace();
    } catch (const error&) {
        int pipeError = errno;
        Log(1) << Messages::getMessage("err_exec_pipefail") << " (" << std::strerror(pipeError)
               << ")."
               << "\n";
        throw error(4, 1, 0, 2) << Messages::getMessage("err_exec_pipefail");
    }
    ChildProcess::Streams streams;
    streams.in = ChildProcess::devNull;
    streams.out = output->in();
    streams.err = output->in();
    streams.ownProcessGroup = true;
    started = start(streams);
    ChildProcess& child = *started;
    output->closeIn();
    const int fd = output->out();
    if (::fcntl(fd, F_SETFL, O_NONBLOCK) != 0) {
        int fcntlError = errno;
        Log(1) << Messages::getMessage("err_exec_pipenoblock") << " (" << std::strerror(fcntlError)
               << ")."
               << "\n";
        throw error(4, 1, 0, 2) << Messages::getMessage("err_exec_pipenoblock");
    }

    const int level = outputAtLevel0 ? 0 : 2;
    bool pipeOpen = true;
    bool cancelled = false;
    std::optional<Clock::time_point> killAt;
    bool killed = false;
    for (;;) {
        if (!child.reaped()) {
            if (!cancelled && acknowledgeInterrupt()) {
                cancelled = true;
                if (transaction) {
                    // Its output is still read to the end: a tool whose pipe
                    // closed would die of SIGPIPE in the middle of its work.
                    Log(3) << "DEBUG: the package transaction is not signalled; waiting for its "
                              "end because Vellomark Installer was canceled by user.\n";
                    reportWaitForPackageManager();
                } else {
                    Log(3) << "DEBUG: send SIGTERM to child process because Vellomark Installer "
                              "was canceled by user.\n";
                    child.signal(SIGTERM);
                    killAt = Clock::now() + ChildProcess::killDelay;
                }
            }
            if (killAt && !killed && Clock::now() >= *killAt) {
                child.signal(SIGKILL);
                killed = true;
            }
        }
        if (pipeOpen)
            pipeOpen = drainPipe(fd, level, child.reaped() ? readsAfterEnd : readsPerTurn);
        if (child.reaped()) break;
        if (child.tryReap()) {
            Log(3) << "executeCommand: arrive SIGCHLD, " << child.pid() << "\n";
            continue;  // read what the command wrote before it ended
        }
        pollfd waitFor[2];
        nfds_t count = 0;
        if (pipeOpen) waitFor[count++] = pollfd{fd, POLLIN, 0};
        if (child.exitFd() >= 0) waitFor[count++] = pollfd{child.exitFd(), POLLIN, 0};
        int timeout = child.exitFd() >= 0 ? pollIntervalMs : reapPollMs;
        if (killAt && !killed) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - Clock::now());
            timeout = std::max(0, std::min<int>(timeout, static_cast<int>(left.count()) + 1));
        }
        ::poll(waitFor, count, timeout);
    }
    output.reset();

    const int status = child.status();
    // After a cancel the command's end, however it came, is the cancel; but a
    // package transaction that did its work whole returns as such, so that the
    // caller can take note of what it installed: the cancel, seen and not yet
    // raised, stops the next command or check point.
    const bool whole = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (cancelled && !(transaction && whole)) Progress::checkInterrupt();
    if (WIFSIGNALED(status)) {
        // A cancel requested but not yet seen here (a signal that reached
        // the command and the installer at once) is the cause.
        Progress::checkInterrupt();
        Log(1) << Messages::getMessage("err_exec_signal") << " (" << WTERMSIG(status) << ")"
               << "\n";
        throw error(4, 2, 0, 2) << Messages::getMessage("err_exec_signal");
    }
    const int code = WEXITSTATUS(status);
    if (!checkStatus || code == 0) return code;
    if (code == 127) throw error(4, 1, 0, 3) << formatMessage("err_exec_cmd_not_found", name);
    throw error() << boost::format("Command %s exited with non-zero status (%s).") % name % code;
}

}  // namespace

int executeCommand(const char* command, bool outputAtLevel0, bool checkStatus, RunKind kind) {
    return runLogged(command, getCommandName(command), outputAtLevel0, checkStatus, kind,
                     [&](const ChildProcess::Streams& streams) {
                         return std::make_unique<ChildProcess>(command, streams, kind);
                     });
}

int executeCommand(const CommandLine& command, bool outputAtLevel0, bool checkStatus,
                   RunKind kind) {
    return runLogged(command.text(), command.program(), outputAtLevel0, checkStatus, kind,
                     [&](const ChildProcess::Streams& streams) {
                         return std::make_unique<ChildProcess>(command, streams, kind);
                     });
}

void launchCommand(const std::string& command) {
    Log(2) << "Execute command " << command << "\n";
    ChildProcess::Streams streams;
    streams.out = ChildProcess::devNull;
    streams.err = ChildProcess::devNull;
    ChildProcess child(command, streams);
    child.detach();
}

std::string getCommandName(const std::string& commandLine) {
    size_t at = 0;
    for (;;) {
        while (at < commandLine.size() && commandLine[at] == ' ') ++at;
        if (at >= commandLine.size()) return commandLine;
        size_t end = commandLine.find(' ', at);
        if (end == std::string::npos) end = commandLine.size();
        std::string word = commandLine.substr(at, end - at);
        if (word != "env" && word != "sh" && word.find('=') == std::string::npos) return word;
        at = end;
    }
}

PopenStream::PopenStream(const std::string& command, bool ignoreStatus)
    : commandText(command), ignoreStatus(ignoreStatus) {
    Log(2) << "yarrowby: read output of " << command << " with popen\n";
    try {
        Pipe output;
        ChildProcess::Streams streams;
        streams.in = ChildProcess::devNull;
        streams.out = output.in();
        child = std::make_unique<ChildProcess>(command, streams);
        output.closeIn();
        pipeFile = ::fdopen(output.out(), "r");
        if (pipeFile == nullptr) throw error() << std::strerror(errno);
        output.releaseOut();
    } catch (const error& e) {
        Log(2) << "popen error: " << e.get_messages();
        throw error(4, 2, 2, 2) << "yarrowby: Can't execute " << getCommandName(command);
    }
}

PopenStream::~PopenStream() {
    if (closed) return;
    try {
        close();
    } catch (const error& e) {
        Log(2) << "Error: " << e.get_messages();
    }
}

void PopenStream::close() {
    if (closed) return;
    closed = true;
    if (pipeFile) std::fclose(pipeFile);
    pipeFile = nullptr;
    const int status = child->wait();
    if (status != 0) {
        const std::string name = getCommandName(commandText);
        Log(2) << "pclose error: exit status " << status << "\n";
        Log(2) << "Execution of '" << name << "' failed - exit code not zero"
               << "\n";
        if (!ignoreStatus) throw error(4, 2, 2, 2) << "yarrowby: Error in execution of " << name;
    }
    Log(2) << "yarrowby: pclose OK\n";
}

std::vector<std::string> getCommandOutput(const std::string& command,
                                          const std::string& arguments) {
    const std::string text = arguments.empty() ? command : command + " " + arguments;
    Log(3) << "Get output from command '" << text << "'"
           << "\n";
    PopenStream stream(text, false);
    std::vector<std::string> lines;
    char line[4096];
    while (std::fgets(line, sizeof line, stream.pipeFile) != nullptr) {
        trimCString(line);
        lines.emplace_back(line);
    }
    stream.close();
    return lines;
}

std::string getCommandOutputFirstLine(const std::string& command, const std::string& arguments) {
    std::vector<std::string> lines = getCommandOutput(command, arguments);
    if (lines.empty()) throw error() << formatMessage("err_empty_output", getCommandName(command));
    return lines.front();
}
