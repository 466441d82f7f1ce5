/*
 * Starts external commands with posix_spawn and tracks each child until it is reaped. Both command
 * constructors build a SpawnSetup for descriptors, signal mask, signal defaults and session or
 * process group, spawn, and pass the result to spawned(), which raises on a lack of resources or
 * turns any other failure into a child already ended with status 127 << 8. reap() is the only
 * place that calls waitpid, records the status, sets isReaped and closes the pidfd; tryReap, wait,
 * waitExit, terminate and the destructor all build on it. detach() hands the waitpid to a
 * background thread instead.
 */
#include "sys/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "core/error.h"
#include "core/fork_guard.h"
#include "core/log.h"
#include "core/messages.h"
#include "sys/command_line.h"

extern char** environ;

namespace {

// posix_spawn makes the child with vfork semantics and runs nothing but
// async-signal-safe steps in it, so starting a command is safe in a process
// with threads and costs no copy of the installer's memory.
class SpawnSetup {
public:
    SpawnSetup(const ChildProcess::Streams& streams, RunKind kind) {
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawnattr_init(&attributes);
        // The index is the child's descriptor number (0, 1, 2). inherit (-1) adds no action, so
        // the child keeps the installer's stream; for example out = 7 becomes dup2(7, 1).
        const int targets[3] = {streams.in, streams.out, streams.err};
        for (int target = 0; target < 3; ++target) {
            int source = targets[target];
            if (source == ChildProcess::devNull)
                ::posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_RDWR, 0);
            else if (source >= 0)
                ::posix_spawn_file_actions_adddup2(&actions, source, target);
        }
        // Descriptors that some library opened without close-on-exec must not
        // leak into commands (a daemon started by one would hold them forever).
        ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);

        // A signal blocked in the calling thread, or SIGPIPE ignored by the
        // installer, must not change how the command behaves.
        sigset_t empty;
        sigemptyset(&empty);
        ::posix_spawnattr_setsigmask(&attributes, &empty);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        ::posix_spawnattr_setsigdefault(&attributes, &defaults);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        // A package transaction always gets a new session and ignores ownProcessGroup, which is
        // why leadsItsGroup is false for it.
        if (kind == RunKind::packageTransaction) {
            flags |= POSIX_SPAWN_SETSID;
        } else if (streams.ownProcessGroup) {
            flags |= POSIX_SPAWN_SETPGROUP;
            ::posix_spawnattr_setpgroup(&attributes, 0);
        }
        ::posix_spawnattr_setflags(&attributes, flags);
    }
    ~SpawnSetup() {
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

ChildProcess::ChildProcess(const std::string& command, const Streams& streams, RunKind kind)
    : runKind(kind), leadsItsGroup(streams.ownProcessGroup && kind != RunKind::packageTransaction) {
    SpawnSetup setup(streams, kind);
    // posix_spawn takes non-const char*, so the texts are copied into strings that stay alive
    // until the call returns.
    std::string shell = "sh", option = "-c", text = command;
    char* argv[] = {shell.data(), option.data(), text.data(), nullptr};
    const int result =
        ::posix_spawn(&childPid, "/bin/sh", &setup.actions, &setup.attributes, argv, environ);
    spawned(result, nullptr);
}

ChildProcess::ChildProcess(const CommandLine& command, const Streams& streams, RunKind kind)
    : runKind(kind), leadsItsGroup(streams.ownProcessGroup && kind != RunKind::packageTransaction) {
    // Without words there is no program to run, so this is checked before any spawn set-up is
    // made.
    if (command.words.empty()) throw error(3, 1, 1, 3) << internalErrorText("child_process", 90);
    SpawnSetup setup(streams, kind);
    std::vector<std::string> words = command.words;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The installer's environment with the command's assignments in place of
    // the variables of the same names.
    std::vector<std::string> assignments = command.environment;
    std::vector<char*> envp;
    // An entry is dropped when any assignment has the same name, and the assignments are appended
    // at the end; with LANG=C inherited and the assignment LANG=en_US.UTF-8, envp holds only the
    // latter. An entry without '=' is compared by its whole text.
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view current(*entry);
        const std::string_view name = current.substr(0, current.find('='));
        bool replaced = false;
        for (const std::string& assignment : assignments)
            replaced =
                replaced || std::string_view(assignment).substr(0, assignment.find('=')) == name;
        if (!replaced) envp.push_back(*entry);
    }
    for (std::string& assignment : assignments) envp.push_back(assignment.data());
    envp.push_back(nullptr);

    const int result = ::posix_spawnp(&childPid, argv[0], &setup.actions, &setup.attributes,
                                      argv.data(), envp.data());
    // The size counts each word plus its terminating NUL; for {"apt-get", "install", "a"} that is
    // 8 + 8 + 2 = 18 bytes with 2 arguments. The environment is not counted.
    if (result == E2BIG) {
        std::size_t bytes = 0;
        for (const std::string& word : command.words) bytes += word.size() + 1;
        throw error(4, 1, 1, 2) << "The command " << command.program() << " with "
                                << command.words.size() - 1 << " arguments (" << bytes
                                << " bytes) is longer than the system allows";
    }
    spawned(result, &command);
}

void ChildProcess::spawned(int result, const CommandLine* direct) {
    if (result == EAGAIN || result == ENOMEM) {
        Log(1) << Messages::getMessage("err_exec_forkfail") << " (" << std::strerror(result) << ")."
               << "\n";
        throw error(4, 1, 0, 2) << Messages::getMessage("err_exec_forkfail");
    }
    if (result != 0) {
        Log(1) << (direct ? "Cannot run " + direct->program()
                          : Messages::getMessage("err_exec_systemfail"))
               << " (" << std::strerror(result) << ").\n";
        // A zero pid with isReaped set makes signal(), reap() and the destructor do nothing, and
        // 127 << 8 decodes as exit code 127.
        childPid = 0;
        isReaped = true;
        waitStatus = 127 << 8;
        return;
    }
    // The pid cannot be reused before we reap it, so this names our child.
    pidFd = static_cast<int>(::syscall(SYS_pidfd_open, childPid, 0));
}

ChildProcess::ChildProcess(pid_t forked, RunKind kind) : runKind(kind), childPid(forked) {
    // leadsItsGroup stays false here, so signals go to this pid alone; a failed pidfd_open leaves
    // -1 and waitExit then polls by sleeping.
    pidFd = static_cast<int>(::syscall(SYS_pidfd_open, childPid, 0));
}

ChildProcess::~ChildProcess() {
    // For a package transaction, terminate() blocks until the child ends by itself; an error from
    // reap is logged rather than thrown out of the destructor.
    if (!isReaped && childPid > 0) {
        try {
            terminate(killDelay);
        } catch (const error& e) {
            Log(0) << "Error: " << e.get_messages();
        }
    }
    closePidFd();
}

void ChildProcess::closePidFd() {
    if (pidFd >= 0) ::close(pidFd);
    pidFd = -1;
}

bool ChildProcess::reap(bool block) {
    if (isReaped) return true;
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(childPid, &status, block ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    // Zero comes only from WNOHANG while the child is still running.
    if (result == 0) return false;
    // This also covers -1, for example ECHILD when the child was already reaped elsewhere.
    if (result != childPid) {
        // Someone else reaped our child (SIGCHLD ignored, or a wait for any
        // child): its status is lost.
        isReaped = true;
        waitStatus = 127 << 8;
        closePidFd();
        throw error(3, 1, 1, 3) << internalErrorText("exec_cmd", 118);
    }
    isReaped = true;
    waitStatus = status;
    closePidFd();
    return true;
}

bool ChildProcess::tryReap() { return reap(false); }

int ChildProcess::wait() {
    reap(true);
    return waitStatus;
}

void ChildProcess::signal(int signalNumber) {
    // A negative pid makes kill signal the whole process group.
    if (!isReaped && childPid > 0) ::kill(leadsItsGroup ? -childPid : childPid, signalNumber);
}

bool ChildProcess::waitExit(std::chrono::milliseconds timeout) {
    using clock = std::chrono::steady_clock;
    // The deadline is fixed once. Each pass tries a reap, then waits at most the time left, on the
    // pidfd or in 10 ms sleeps; with 5000 ms allowed and a child that ends at 1200 ms, the poll
    // wakes, the reap succeeds and the result is true.
    const auto deadline = clock::now() + timeout;
    while (!reap(false)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        if (left.count() <= 0) return false;
        if (pidFd >= 0) {
            pollfd entry{pidFd, POLLIN, 0};
            ::poll(&entry, 1, static_cast<int>(left.count()));
        } else {
            std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
        }
    }
    return true;
}

void ChildProcess::terminate(std::chrono::milliseconds grace) {
    if (isReaped) return;
    // The transaction is never signalled; this waits for its own end.
    if (runKind == RunKind::packageTransaction) {
        reap(true);
        return;
    }
    signal(SIGTERM);
    if (waitExit(grace)) return;
    signal(SIGKILL);
    reap(true);
}

void ChildProcess::detach() {
    if (isReaped) return;
    pid_t pid = childPid;
    // The thread holds only the pid, so it keeps no reference to this object.
    std::thread([pid] {
        const OwnThread counted;
        const ParkedThread waiting;
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // From here status() keeps its earlier value, not the child's real status, and neither
    // signal() nor the destructor touches the child again.
    isReaped = true;
    closePidFd();
}
