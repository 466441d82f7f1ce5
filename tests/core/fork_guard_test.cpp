// The check that comes before a fork whose child runs library code: only the
// forking thread of ours may be running; parked threads stay parked until the
// fork is done.
#include "core/fork_guard.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <thread>

#include "core/error.h"
#include "support/handshake.h"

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

    // Whether the thread sleeps on a lock or condition that is not its own
    // (its only other one is the guard's, at the end of its park).
    bool waitsOnAnotherLock() const {
        std::ifstream in("/proc/self/task/" + std::to_string(tid.load()) + "/syscall");
        long number = -1;
        std::string word;
        if (!(in >> number >> word) || number != SYS_futex) return false;
        const auto address = std::stoull(word, nullptr, 16);
        auto inside = [address](const auto& object) {
            const auto start = reinterpret_cast<std::uintptr_t>(&object);
            return address >= start && address < start + sizeof object;
        };
        return !inside(mutex) && !inside(changed);
    }

private:
    void body() {
        const OwnThread counted;
        tid = static_cast<pid_t>(::syscall(SYS_gettid));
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
    std::atomic<pid_t> tid{0};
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
        EXPECT_TRUE(yb::test::eventually([&helper] { return helper.waitsOnAnotherLock(); }))
            << "the helper is held where it leaves its park";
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

// A thread busy when the guard comes is waited for until it parks: it parks
// only once the forking thread sleeps in the guard's wait, having found it
// running. (The guard's patience only ends a test that would hang.)
TEST(ForkGuard, WaitsForABusyThreadToPark) {
    Helper helper;
    const auto forking = static_cast<pid_t>(::syscall(SYS_gettid));
    std::thread parkOnceWaitedFor([&helper, forking] {
        EXPECT_TRUE(yb::test::eventually(
            [forking] { return yb::test::sleepsIn(forking, {SYS_futex}); }, 120));
        helper.tell(Helper::State::parked);
    });
    { const ForkGuard alone("test child", 5min); }
    parkOnceWaitedFor.join();
}

}  // namespace
