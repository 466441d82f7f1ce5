// The sandbox really isolates /tmp, IPC and the network, and reports failures.
#include "support/sandbox.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
