// The sandbox really isolates /tmp, IPC, the network and processes, and reports
// failures.
#include "support/sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace fs = std::filesystem;

TEST(Sandbox, TmpIsPrivate) {
    YB_REQUIRE_SANDBOX();
    const std::string outside = "/tmp/yb-sandbox-outside-" + std::to_string(::getpid());
    const std::string inside = "/tmp/yb-sandbox-inside-" + std::to_string(::getpid());
    std::ofstream(outside) << "x";
    YB_IN_SANDBOX([&] {
        EXPECT_FALSE(fs::exists(outside));
        std::ofstream(inside) << "x";
        EXPECT_TRUE(fs::exists(inside));
    });
    EXPECT_FALSE(fs::exists(inside));
    fs::remove(outside);
}

// A fresh clone may well live under /tmp: its sources and build stay reachable.
TEST(Sandbox, TreeUnderTestStaysReachable) {
    YB_REQUIRE_SANDBOX();
    const auto cwd = fs::current_path();
    YB_IN_SANDBOX([&] {
        EXPECT_TRUE(fs::exists(std::string(YB_SOURCE_DIR) + "/CMakeLists.txt"));
        EXPECT_TRUE(fs::exists(YB_BINARY_DIR));
        EXPECT_EQ(fs::current_path(), cwd);
    });
}

TEST(Sandbox, SharedMemoryIsPrivate) {
    YB_REQUIRE_SANDBOX();
    const key_t key = 0x5ab0c;
    YB_IN_SANDBOX([&] {
        int id = ::shmget(key, 64, IPC_CREAT | IPC_EXCL | 0600);
        EXPECT_GE(id, 0);
    });
    EXPECT_LT(::shmget(key, 64, 0), 0);
}

TEST(Sandbox, FailuresInsideAreReported) {
    YB_REQUIRE_SANDBOX();
    EXPECT_FALSE(yb::test::runInSandbox([] { throw std::runtime_error("boom"); }));
}

TEST(Sandbox, PrivateHomeHidesFiles) {
    YB_REQUIRE_SANDBOX();
    const std::string home = yb::test::homeDirectory();
    YB_IN_SANDBOX([&] { EXPECT_TRUE(fs::is_empty(home)); }, {.privateHome = true});
}

// The numbers of the processes /proc shows.
std::set<int> listedProcesses() {
    std::set<int> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") == std::string::npos) pids.insert(std::stoi(name));
    }
    return pids;
}

// Starts `program 600` detached (double fork, own session) so that it outlives
// its starter, as the installer's background run and its status server do.
pid_t startDetached(const char* program) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    const pid_t starter = ::fork();
    if (starter == 0) {
        ::setsid();
        const pid_t detached = ::fork();
        if (detached == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            for (int fd : {0, 1, 2}) ::dup2(null, fd);
            ::execl(program, program, "600", nullptr);
            _exit(127);
        }
        _exit(::write(ends[1], &detached, sizeof detached) == sizeof detached ? 0 : 1);
    }
    ::close(ends[1]);
    pid_t detached = -1;
    if (::read(ends[0], &detached, sizeof detached) != sizeof detached) detached = -1;
    ::close(ends[0]);
    ::waitpid(starter, nullptr, 0);
    return detached;
}

TEST(Sandbox, ProcSeesOnlyTheSandboxsProcesses) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        EXPECT_EQ(fs::read_symlink("/proc/self"), std::to_string(::getpid()));
        // The sandbox's first process and the body.
        EXPECT_EQ(listedProcesses(), (std::set<int>{1, ::getpid()}));
    });
}

// Whatever the body starts ends with it, and an orphan that ends before is
// reaped rather than left a zombie that still answers kill(pid, 0).
TEST(Sandbox, ProcessesStartedInsideEndWithTheBody) {
    YB_REQUIRE_SANDBOX();
    // The process left behind holds the write end: the read end hangs up only
    // once it is gone.
    int alive[2];
    ASSERT_EQ(::pipe(alive), 0);
    YB_IN_SANDBOX([&] {
        ::close(alive[0]);
        const pid_t left = startDetached("/bin/sleep");
        ::close(alive[1]);
        ASSERT_GT(left, 0);
        EXPECT_EQ(::kill(left, 0), 0);

        const pid_t orphan = startDetached("/bin/false");
        ASSERT_GT(orphan, 0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool reaped = false;
        while (!(reaped = ::kill(orphan, 0) != 0) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(reaped) << "the orphan that ended is still there";
    });
    ::close(alive[1]);
    pollfd gone{alive[0], POLLIN, 0};
    EXPECT_EQ(::poll(&gone, 1, 0), 1);
    EXPECT_TRUE(gone.revents & POLLHUP) << "a process started in the sandbox still runs";
    ::close(alive[0]);
}
