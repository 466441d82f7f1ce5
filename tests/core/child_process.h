// A forked helper process for tests of locks and shared state between real
// processes: it runs `body`, tells the parent it is ready, and waits until the
// parent lets it go (or until the parent's end).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

class ChildProcess {
public:
    // `body` runs in the child; its return value becomes the exit status
    // after the parent called finish() (or went away).
    explicit ChildProcess(const std::function<int()>& body) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int status = body();
            char c = 1;
            if (::write(ready[1], &c, 1) != 1) ::_exit(99);
            while (::read(release[0], &c, 1) > 0) {
            }
            ::_exit(status);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseFd_ = release[1];
        char c;
        ready_ = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~ChildProcess() { finish(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool ready() const { return ready_; }

    // Lets the child go and returns its exit status (-1 when it did not exit).
    int finish() {
        if (releaseFd_ >= 0) ::close(releaseFd_);
        releaseFd_ = -1;
        if (pid_ <= 0) return -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool ready_ = false;
};
