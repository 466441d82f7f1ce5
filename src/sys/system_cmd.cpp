#include "sys/system_cmd.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/fork_guard.h"
#include "core/log.h"
#include "sys/command_line.h"
#include "sys/exec_cmd.h"

void SystemCmd::StderrLogger::operator()() const {
    const OwnThread counted;
    char block[4096];
    for (;;) {
        ssize_t got = 0;
        {
            const ParkedThread waiting;
            got = ::read(readFd, block, sizeof block);
        }
        if (got > 0) {
            Log(0).write_raw(block, static_cast<int>(got));
        } else if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        } else {
            return;
        }
    }
}

SystemCmd::SystemCmd(const std::string& command, open_mode_t mode, bool checkStatus)
    : commandLine(command), checkStatus(checkStatus), programName(getCommandName(command)) {
    begin(mode, [&](const ChildProcess::Streams& streams) {
        return std::make_unique<ChildProcess>(command, streams);
    });
}

SystemCmd::SystemCmd(const CommandLine& command, open_mode_t mode, bool checkStatus)
    : commandLine(command.text()), checkStatus(checkStatus), programName(command.program()) {
    begin(mode, [&](const ChildProcess::Streams& streams) {
        return std::make_unique<ChildProcess>(command, streams);
    });
}

template <class Start>
void SystemCmd::begin(open_mode_t mode, Start start) {
    Log(2) << "yarrowby: read output of " << commandLine << "\n";
    ChildProcess::Streams streams;
    streams.err = errPipe.in();
    if (mode == READ) {
        streams.in = ChildProcess::devNull;
        streams.out = outPipe.in();
    } else {
        streams.in = outPipe.out();
    }
    try {
        child = start(streams);
    } catch (error& e) {
        e.e_repeat = 2;
        e.e_state = 1;
        e.e_support = 1;
        throw;
    }
    errPipe.closeIn();
    if (mode == READ) {
        outPipe.closeIn();
        outFile = ::fdopen(outPipe.out(), "r");
    } else {
        outPipe.closeOut();
        outFile = ::fdopen(outPipe.in(), "w");
    }
    if (outFile == nullptr)
        throw error(4, 2, 1, 1) << "SystemCmd: Can't create FILE from FD: " << std::strerror(errno);
    // The stream owns the descriptor from now on.
    if (mode == READ)
        outPipe.releaseOut();
    else
        outPipe.releaseIn();
    errThread = std::jthread(StderrLogger{errPipe.out()});
}

SystemCmd::~SystemCmd() {
    if (finished) return;
    try {
        finish();
    } catch (const error& e) {
        Log(0) << "Error: " << e.get_messages();
    } catch (const std::exception& e) {
        Log(0) << "Error: " << e.what() << "\n";
    }
}

int SystemCmd::wait() {
    int status = child->wait();
    return WIFSIGNALED(status) ? 127 : WEXITSTATUS(status);
}

void SystemCmd::logOutput(bool atLevel0) {
    char block[4096];
    size_t got;
    while (outFile && (got = std::fread(block, 1, sizeof block, outFile)) > 0)
        Log(atLevel0 ? 0 : 1).write_raw(block, static_cast<int>(got));
}

void SystemCmd::close() {
    if (finished) return;
    finish();
}

void SystemCmd::finish() {
    finished = true;
    Log(3) << "SystemCmd::~SystemCmd() entry \n";
    if (outFile) {
        std::fclose(outFile);
        outFile = nullptr;
    }
    int code = 127;
    try {
        code = wait();
    } catch (...) {
        if (errThread.joinable()) errThread.join();
        throw;
    }
    // Ends once every holder of the error pipe's write end (the command and
    // whatever it left running) has closed it.
    if (errThread.joinable()) errThread.join();
    if (checkStatus && code != 0)
        throw error(4, 2, 2, 2) << "yarrowby: Error in execution of " << programName;
    Log(3) << "SystemCmd::~SystemCmd() out \n";
}
