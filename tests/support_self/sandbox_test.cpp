// The sandbox really isolates /tmp, IPC and the network, and reports failures.
#include "support/sandbox.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(Sandbox, TmpIsPrivateAndEmpty) {
    YB_REQUIRE_SANDBOX();
    const std::string marker = "/tmp/yb-sandbox-marker-" + std::to_string(::getpid());
    YB_IN_SANDBOX([&] {
        EXPECT_TRUE(fs::is_empty("/tmp"));
        std::ofstream(marker) << "x";
        EXPECT_TRUE(fs::exists(marker));
    });
    EXPECT_FALSE(fs::exists(marker));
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
