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
// stops it: SIGTERM, SIGKILL after ChildProcess::killDelay, then "user_canceled"
// is raised. Returns the exit code; with `checkStatus` a non-zero code raises
// instead (127: "err_exec_cmd_not_found"). A shell ended by a signal, with no
// cancel pending, counts as exit code 1. Several may run at once, in several threads.
int executeCommand(const char* command, bool outputAtLevel0, bool checkStatus);
// The same for a command run without a shell (see CommandLine); the log shows
// its text. A program that cannot be run counts as exit code 127.
int executeCommand(const CommandLine& command, bool outputAtLevel0, bool checkStatus);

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
