// The one way the installer starts an external command: "/bin/sh -c command",
// or a program with its argument words directly, in a child process that inherits no descriptor but
// the three it is given, with a clean signal mask, and that is always reaped. A child that the
// installer forked itself is watched and reaped the same way.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

class CommandLine;

// What a command is to the run that starts it, which decides what a cancel of
// the run does to it.
enum class RunKind {
    // Ended on a cancel: SIGTERM, then SIGKILL after ChildProcess::killDelay.
    // Queries, downloads, index refreshes: stopping them loses nothing.
    ordinary,
    // A package tool that changes the package database (apt-get, dpkg, rpm,
    // yum, zypper, up2date, a port's installation): stopped half-way it leaves
    // packages half installed. It runs in a session of its own, so that the
    // terminal's Ctrl+C or hang-up reaches the installer alone; the installer
    // never signals it and waits for its end, whatever ends the installer's
    // run.
    packageTransaction,
};

class ChildProcess {
public:
    // What the child gets as standard input, output and error: a descriptor of
    // the installer's, or one of these two.
    static constexpr int inherit = -1;  // the installer's own stream
    static constexpr int devNull = -2;  // "/dev/null", opened read-write
    struct Streams {
        int in = inherit;
        int out = inherit;
        int err = inherit;
        // The command and what it starts make a process group of their own,
        // which signal() reaches whole: a shell's signal would otherwise stop
        // the shell and leave the tool it started running. Only for commands
        // that never use the terminal (a pager in a group of its own would be
        // stopped at its first look at the keyboard). A package transaction
        // has a session of its own anyway.
        bool ownProcessGroup = false;
    };

    // How long a command may take to end after SIGTERM before it gets SIGKILL.
    static constexpr std::chrono::milliseconds killDelay{5000};

    // Starts the command. When no process can be made, logs at level 1 the
    // text of "err_exec_forkfail" with the system's reason and raises `error`
    // (4, 1, 0, 2) with that text. When "/bin/sh" itself cannot be run, logs
    // the text of "err_exec_systemfail" with the reason and yields a child that
    // has already ended with exit code 127, as the shell does for a missing
    // command.
    ChildProcess(const std::string& command, const Streams& streams,
                 RunKind kind = RunKind::ordinary);
    // Starts the program of `command` directly, without a shell, with the
    // command's assignments added to the environment. The same failures as
    // above; a program that cannot be run (not found, not executable) is
    // logged at level 1 and yields a child that has ended with exit code 127,
    // and a command longer than the system allows raises `error` (4, 1, 1, 2).
    ChildProcess(const CommandLine& command, const Streams& streams,
                 RunKind kind = RunKind::ordinary);
    // Takes charge of a child that the caller made itself with fork (one that
    // runs installer code rather than a command): it is watched, reaped and,
    // when still running at destruction, ended as a started command of its
    // kind is. A package transaction makes its own session itself.
    explicit ChildProcess(pid_t forked, RunKind kind = RunKind::ordinary);
    // A child not yet reaped is reaped: an ordinary one after SIGTERM, then
    // SIGKILL after killDelay; a package transaction once it has ended by
    // itself. Never raises.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return childPid; }
    RunKind kind() const { return runKind; }
    // A descriptor that polls readable once the child has ended (-1 when the
    // kernel offers none; then poll with a time-out and call tryReap).
    int exitFd() const { return pidFd; }
    bool reaped() const { return isReaped; }
    // The raw status word of the ended child; valid once reaped.
    int status() const { return waitStatus; }

    // Reaps the child when it has ended; returns reaped().
    bool tryReap();
    // Waits for the child to end and returns the raw status word.
    int wait();
    // Sends a signal to the child while it is not reaped.
    void signal(int signalNumber);
    // SIGTERM, then SIGKILL when it has not ended after `grace`; reaps it.
    // A package transaction gets no signal: this waits for its end.
    void terminate(std::chrono::milliseconds grace);
    // Hands the child to a background thread that reaps it whenever it ends.
    void detach();

private:
    bool reap(bool block);
    bool waitExit(std::chrono::milliseconds timeout);
    void closePidFd();
    // Takes posix_spawn's `result`: a lack of resources is an error, any
    // other failure is logged (naming the program of a `direct` command)
    // and the child counts as exited with 127, as a shell reports a command
    // it cannot run.
    void spawned(int result, const CommandLine* direct);

    RunKind runKind = RunKind::ordinary;
    bool leadsItsGroup = false;
    pid_t childPid = 0;
    int pidFd = -1;
    bool isReaped = false;
    int waitStatus = 0;
};
