#include "core/fork_guard.h"

#include <dirent.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "core/error.h"

namespace {

struct Census {
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;  // threads of ours beside the main thread
    int parked = 0;   // threads of ours, the main thread included, that are parked
    bool forking = false;
};

Census& census() {
    static Census* c = new Census;  // outlives every thread that uses it
    return *c;
}

// The threads of the process, whoever started them; -1 when /proc cannot say.
int processThreads() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(tasks);
    return count;
}

// Threads running now: every thread of the process (a thread that did not
// count itself in is still running) less the parked ones.
int running(const Census& c) {
    const int counted = 1 + c.started;
    const int threads = std::max(processThreads(), counted);
    return threads - c.parked;
}

}  // namespace

OwnThread::OwnThread() {
    Census& c = census();
    std::unique_lock<std::mutex> lock(c.mutex);
    c.changed.wait(lock, [&c] { return !c.forking; });
    ++c.started;
}

OwnThread::~OwnThread() {
    Census& c = census();
    std::lock_guard<std::mutex> lock(c.mutex);
    --c.started;
    c.changed.notify_all();
}

ParkedThread::ParkedThread() {
    Census& c = census();
    std::lock_guard<std::mutex> lock(c.mutex);
    ++c.parked;
    c.changed.notify_all();
}

ParkedThread::~ParkedThread() {
    Census& c = census();
    std::unique_lock<std::mutex> lock(c.mutex);
    c.changed.wait(lock, [&c] { return !c.forking; });
    --c.parked;
}

ForkGuard::ForkGuard(const char* child, std::chrono::milliseconds patience) {
    Census& c = census();
    std::unique_lock<std::mutex> lock(c.mutex);
    c.changed.wait(lock, [&c] { return !c.forking; });
    // Another thread busy for a moment (the web interface's main thread
    // answering a page) is waited for until it parks again.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int now = running(c);
    while (now != 1 && std::chrono::steady_clock::now() < deadline) {
        c.changed.wait_for(lock, std::chrono::milliseconds(20));
        if (!c.forking) now = running(c);
    }
    if (c.forking) {
        c.changed.wait(lock, [&c] { return !c.forking; });
        now = running(c);
    }
    if (now != 1)
        throw error(3, 1, 1, 3) << "Cannot start the " << child << ": " << now - 1
                                << " other thread(s) of the installer are running.";
    c.forking = true;
}

ForkGuard::~ForkGuard() {
    Census& c = census();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.forking = false;
    c.changed.notify_all();
}

int ForkGuard::runningThreads() {
    Census& c = census();
    std::lock_guard<std::mutex> lock(c.mutex);
    return running(c);
}
