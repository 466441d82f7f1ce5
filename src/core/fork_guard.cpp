#include "core/fork_guard.h"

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

ForkGuard::ForkGuard(const char* child) {
    Census& c = census();
    std::unique_lock<std::mutex> lock(c.mutex);
    c.changed.wait(lock, [&c] { return !c.forking; });
    const int running = 1 + c.started - c.parked;
    if (running != 1)
        throw error(3, 1, 1, 3) << "Cannot start the " << child << ": " << running - 1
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
    return 1 + c.started - c.parked;
}
