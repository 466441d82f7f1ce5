// Helpers of the driver tests: running a program (the built installer, a python
// client) with its output captured, and a second process that holds the
// installer's single-instance lock.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/lock.h"
#include "driver/status_server.h"
#include "support/exec_image.h"
#include "support/file_text.h"
#include "support/handshake.h"
#include "sys/options.h"

namespace yb::test {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it died of a signal
    int signal = 0;   // the signal that ended it
    std::string out;
    std::string err;
};

// The built installer.
inline std::string yarrowbyBinary() { return std::string(YB_BINARY_DIR) + "/src/program/yarrowby"; }

// The options of the test process, read from a command line without options.
inline Options& testOptions() {
    static char name[] = "yb_driver_tests";
    static char* argv[] = {name, nullptr};
    if (!Options::programArgv) {
        Options::programArgc = 1;
        Options::programArgv = argv;
    }
    return Options::instance();
}

// A small clean environment: the sanitizer settings of the test run, PATH
// (with `pathFirst` in front when given) and the C locale, then `extra`.
inline std::vector<std::string> cleanEnvironment(const std::vector<std::string>& extra = {},
                                                 const std::string& pathFirst = "") {
    std::vector<std::string> env;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    std::string path = "/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";
    if (!pathFirst.empty()) path = pathFirst + ":" + path;
    env.push_back("PATH=" + path);
    env.push_back("LANG=C");
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Runs `argv` (argv[0] a path) with `env`, `input` on its standard input, and
// collects both output streams until the program ends. The program leads a
// process group of its own, as a shell makes a job: what a terminal's Ctrl+C
// sends (SIGINT to the whole group) can be sent to it and its children alone.
inline ProgramRun runProgram(const std::vector<std::string>& argv,
                             const std::vector<std::string>& env, const std::string& input = "") {
    ProgramRun run;
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return run;
    const ExecImage image(argv, env);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        image.exec();
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) {
    }
    ::close(in[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

// The installer with `args`, in a clean environment plus `env`.
inline ProgramRun runYarrowby(const std::vector<std::string>& args,
                              const std::vector<std::string>& env = {},
                              const std::string& pathFirst = "") {
    std::vector<std::string> argv = {yarrowbyBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, cleanEnvironment(env, pathFirst));
}

// python3 running `script` with `args`.
inline ProgramRun runPython(const std::string& script, const std::vector<std::string>& args = {},
                            const std::string& input = "") {
    std::vector<std::string> argv = {"/usr/bin/python3", "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, cleanEnvironment(), input);
}

// Whether a real XML parser (python's expat) reads the text as one document.
inline bool wellFormed(const std::string& text) {
    return runPython(
               "import sys, xml.dom.minidom\n"
               "xml.dom.minidom.parseString(sys.stdin.buffer.read())\n",
               {}, text)
               .status == 0;
}

inline void writeFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
    }
    ::chmod(path.c_str(), mode);
}

// A python script running in the background from its first line of output
// until this object goes away (its standard input is then closed, and it is
// sent SIGTERM unless `untilInputEnds`).
class BackgroundPython {
public:
    BackgroundPython(const std::string& script, const std::vector<std::string>& args,
                     bool untilInputEnds = false)
        : untilInputEnds_(untilInputEnds) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        std::vector<std::string> argv = {"/usr/bin/python3", "-c", script};
        argv.insert(argv.end(), args.begin(), args.end());
        const ExecImage image(std::move(argv), ExecImage::currentEnvironmentWith({}));
        pid_ = ::fork();
        if (pid_ == 0) {
            // Ends with the test that started it, also when that one dies.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            image.exec();
        }
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') firstLine_ += c;
        ::close(out[0]);
    }
    ~BackgroundPython() {
        if (input_ >= 0) ::close(input_);
        if (pid_ <= 0) return;
        if (!untilInputEnds_) ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    BackgroundPython(const BackgroundPython&) = delete;
    BackgroundPython& operator=(const BackgroundPython&) = delete;

    const std::string& firstLine() const { return firstLine_; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    bool untilInputEnds_;
    std::string firstLine_;
};

// A second process that holds a write lock on one byte of the installer's
// lock file, as another installer would, until this object goes away.
class LockHolder : public BackgroundPython {
public:
    explicit LockHolder(int byte)
        : BackgroundPython(
              "import fcntl, os, sys\n"
              "fd = os.open('/tmp/zdn-installer.lock', os.O_WRONLY | os.O_CREAT, 0o600)\n"
              "fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, int(sys.argv[1]))\n"
              "print('locked', flush=True)\n"
              "sys.stdin.read()\n",
              {std::to_string(byte)}, true) {}

    bool locked() const { return firstLine() == "locked"; }
};

// Everything a run said, for the failure messages and the searches.
inline std::string said(const ProgramRun& run) { return run.out + run.err; }

inline bool says(const ProgramRun& run, const std::string& what) {
    return said(run).find(what) != std::string::npos;
}

// The status server that every run leaves behind for its clients.
inline void stopLeftovers() {
    EXPECT_TRUE(eventually([] { return Lock::test(0) == 0; })) << "an installer still runs";
    stopStatusServer();
}

// The files of a directory with their owners, groups, modes and contents.
inline std::map<std::string, std::string> fileContents(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        struct stat st {};
        if (!entry.is_regular_file() || ::stat(entry.path().c_str(), &st) != 0) continue;
        files[entry.path()] = std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " +
                              std::to_string(st.st_mode & 07777) + "\n" + readFile(entry.path());
    }
    return files;
}

}  // namespace yb::test
