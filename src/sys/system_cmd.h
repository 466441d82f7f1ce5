// Commands whose output the installer parses while they run (package queries,
// package lists, control data): the caller reads the command's standard output
// through a stdio stream, and a thread copies its error output into the log.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "sys/child_process.h"
#include "sys/pipe.h"

class CommandLine;

class SystemCmd {
public:
    enum open_mode_t {
        READ = 0,   // the caller reads the command's standard output
        WRITE = 1,  // the caller writes the command's standard input
    };

    // Copies what arrives on one descriptor into the log at level 0, block by
    // block, until end of file.
    struct StderrLogger {
        int readFd;
        void operator()() const;
    };

    // Starts "/bin/sh -c command" with the data stream in `outFile` and, in
    // READ mode, standard input from /dev/null. Raises `error` when the pipes,
    // the process or the stream cannot be made (what was made is released).
    SystemCmd(const std::string& command, open_mode_t mode, bool checkStatus);
    // The same for a command run without a shell (see CommandLine);
    // `commandLine` holds its text.
    SystemCmd(const CommandLine& command, open_mode_t mode, bool checkStatus);
    // A safety net for a run that close() did not end: ends it the same way,
    // but logs a failure at level 0 instead of raising.
    ~SystemCmd();
    SystemCmd(const SystemCmd&) = delete;
    SystemCmd& operator=(const SystemCmd&) = delete;

    // Waits for the command (once) and returns its exit code; 127 when it was
    // ended by a signal.
    int wait();
    // Copies the rest of the output into the log in blocks of at most 4096
    // bytes, at level 0 or 1.
    void logOutput(bool atLevel0);
    // Ends the run: closes the stream (a command still writing gets a broken
    // pipe), waits for the command and for its error output to end, and, with
    // `checkStatus`, raises `error` (4, 2, 2, 2) "yarrowby: Error in execution
    // of " + the command's name when its exit code is not 0.
    void close();

    const std::string commandLine;
    // The data stream: read it (READ) or write it (WRITE) until close().
    FILE* outFile = nullptr;
    const bool checkStatus;

private:
    // Makes the pipes and starts the child that `start` makes with the streams
    // it is given.
    template <class Start>
    void begin(open_mode_t mode, Start start);
    void finish();

    // The program that errors name.
    const std::string programName;

    Pipe outPipe;
    Pipe errPipe;
    std::unique_ptr<ChildProcess> child;
    // Declared after the pipes: it reads errPipe and must end before it closes.
    std::jthread errThread;
    bool finished = false;
};
