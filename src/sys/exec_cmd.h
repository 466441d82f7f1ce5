// Running external commands, through the shell or directly: to their end with the output in
// the log (executeCommand), with a short output captured (getCommandOutput),
// or detached (launchCommand).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sys/child_process.h"

class CommandLine;

// Runs "/bin/sh -c command" to its end with standard input from /dev/null,
// copying its standard output and error into the log (level 0 when
// `outputAtLevel0`, else 2) as they arrive. A cancel request (interrupt state)
// stops an ordinary command: SIGTERM, SIGKILL after ChildProcess::killDelay,
// then "user_canceled" is raised. A package transaction is not started when a
// cancel is already pending ("user_canceled" at once); one that runs when the
// cancel comes gets no signal: the runner says, in the console and the log,
// that it waits for the package manager to finish its current step, goes on
// copying the output until the command ends, and then raises "user_canceled",
// unless the command ended with 0: then its work is whole, 0 is returned, and
// the cancel (seen, not yet raised) stops the next command of any kind or the
// next check point.
// Returns the exit code; with `checkStatus` a non-zero code raises instead
// (127: "err_exec_cmd_not_found"). A command ended by a signal with no cancel
// pending raises "err_exec_signal" (4, 2, 0, 2). Several may run at once, in
// several threads.
int executeCommand(const char* command, bool outputAtLevel0, bool checkStatus,
                   RunKind kind = RunKind::ordinary);
// The same for a command run without a shell (see CommandLine); the log shows
// its text. A program that cannot be run counts as exit code 127.
int executeCommand(const CommandLine& command, bool outputAtLevel0, bool checkStatus,
                   RunKind kind = RunKind::ordinary);

// Starts "/bin/sh -c command" with its standard output and error discarded and
// returns at once; the child is reaped in the background. Raises only when no
// process can be made.
void launchCommand(const std::string& command);

// The standard output of "command arguments" (just `command` when `arguments`
// is empty), one entry per line of at most 4095 characters, each trimmed of
// white space at both ends. Raises `error` (4, 2, 2, 2) when the command cannot
// start or exits with a code other than 0.
std::vector<std::string> getCommandOutput(const std::string& command, const std::string& arguments);
// The first entry of getCommandOutput; raises "err_empty_output" with the
// command's name when there is none.
std::string getCommandOutputFirstLine(const std::string& command, const std::string& arguments);

// The program a command line runs, for error texts: the first blank-separated
// word that is not "env", not "sh" and holds no '='; the whole text when there
// is none.
std::string getCommandName(const std::string& commandLine);

// A command whose standard output is read through `pipeFile`; its standard
// input is /dev/null and its error output the installer's own.
class PopenStream {
public:
    // Raises `error` (4, 2, 2, 2) "yarrowby: Can't execute " + name when the
    // command cannot start.
    PopenStream(const std::string& command, bool ignoreStatus);
    // A safety net when close() was not called: a failure is only logged.
    ~PopenStream();
    PopenStream(const PopenStream&) = delete;
    PopenStream& operator=(const PopenStream&) = delete;

    // Closes the stream and waits for the command; unless `ignoreStatus`,
    // raises `error` (4, 2, 2, 2) "yarrowby: Error in execution of " + name
    // when it did not exit with 0.
    void close();

    FILE* pipeFile = nullptr;
    const std::string commandText;
    const bool ignoreStatus;

private:
    std::unique_ptr<ChildProcess> child;
    bool closed = false;
};
