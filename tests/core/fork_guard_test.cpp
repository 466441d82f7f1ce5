// The check that comes before a fork whose child runs library code: only the
// forking thread of ours may be running; parked threads stay parked until the
// fork is done.
#include "core/fork_guard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/error.h"

namespace {

using namespace std::chrono_literals;

// A thread of ours that runs, or parks, as the test tells it.
class Helper {
public:
    Helper() : thread([this] { body(); }) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return started; });
    }
    ~Helper() {
        tell(State::done);
        thread.join();
    }
    enum class State { running, parked, done };
    void tell(State next) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            wanted = next;
        }
        changed.notify_all();
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this, next] { return now == next || next == State::done; });
    }
    std::atomic<bool> leftPark{false};

private:
    void body() {
        const OwnThread counted;
        std::unique_lock<std::mutex> lock(mutex);
        started = true;
        changed.notify_all();
        for (;;) {
            changed.wait(lock, [this] { return wanted != now; });
            if (wanted == State::done) return;
            if (wanted == State::parked) {
                lock.unlock();
                {
                    const ParkedThread waiting;
                    lock.lock();
                    now = State::parked;
                    changed.notify_all();
                    changed.wait(lock, [this] { return wanted != State::parked; });
                    lock.unlock();
                }
                leftPark = true;
                lock.lock();
            }
            now = State::running;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    State wanted = State::running;
    State now = State::running;
    std::thread thread;
};

TEST(ForkGuard, OnlyTheForkingThreadMayRun) {
    EXPECT_EQ(ForkGuard::runningThreads(), 1);
    { const ForkGuard alone("test child"); }

    Helper helper;
    EXPECT_EQ(ForkGuard::runningThreads(), 2);
    try {
        const ForkGuard alone("test child", 50ms);
        ADD_FAILURE() << "no error";
    } catch (const error& e) {
        EXPECT_EQ(e.get_messages(),
                  "Cannot start the test child: 1 other thread(s) of the installer are running.\n");
        EXPECT_EQ(e.e_class, 3);
    }

    // Parked, it does not count, and it stays parked while the guard is held.
    helper.tell(Helper::State::parked);
    EXPECT_EQ(ForkGuard::runningThreads(), 1);
    std::thread wake;
    {
        const ForkGuard alone("test child");
        wake = std::thread([&helper] { helper.tell(Helper::State::running); });
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(helper.leftPark);
    }
    // The guard has ended: the helper leaves its wait.
    wake.join();
    EXPECT_TRUE(helper.leftPark);
    EXPECT_EQ(ForkGuard::runningThreads(), 2);
}

// The web interface's way: the installation thread forks while the main
// thread is parked waiting for the next request.
TEST(ForkGuard, ABackgroundThreadMayForkWhileTheMainThreadIsParked) {
    auto forkFromThread = [] {
        bool refused = false;
        std::thread worker([&refused] {
            const OwnThread counted;
            try {
                const ForkGuard alone("RPM transaction", 50ms);
            } catch (const error&) {
                refused = true;
            }
        });
        worker.join();
        return refused;
    };
    EXPECT_TRUE(forkFromThread());
    const ParkedThread waitingForARequest;
    EXPECT_FALSE(forkFromThread());
}

// A thread busy for a moment is waited for until it parks.
TEST(ForkGuard, WaitsForABusyThreadToPark) {
    Helper helper;
    std::thread parkSoon([&helper] {
        std::this_thread::sleep_for(100ms);
        helper.tell(Helper::State::parked);
    });
    { const ForkGuard alone("test child", 5s); }
    parkSoon.join();
}

}  // namespace
