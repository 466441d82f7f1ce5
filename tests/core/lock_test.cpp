// The single-instance lock between real processes, on its real path inside a
// private /tmp.
#include "core/lock.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "core/caught.h"
#include "core/child_process.h"
#include "core/log_fixture.h"
#include "core/messages.h"
#include "core/temp_dir.h"
#include "support/sandbox.h"

namespace fs = std::filesystem;

namespace {

// Exercises the single-instance lock between real processes inside the sandbox's private /tmp. A
// holder process blocks a second non-waiting lock, and a waiting lock returns once its holder lets
// go. Two locks on one byte in one process share the lock file, and a planted or unusable lock
// file is refused. Error cases compare the catalogue text and the error's four numbers through
// expectNumbers. Descriptors are counted through /proc/self/fd to see when the lock file is
// closed.
void expectNumbers(const error& e, int c, int r, int s, int support) {
    EXPECT_EQ(e.e_class, c);
    EXPECT_EQ(e.e_repeat, r);
    EXPECT_EQ(e.e_state, s);
    EXPECT_EQ(e.e_support, support);
}

// The error_code overload of read_symlink returns an empty path instead of throwing, so an entry
// whose link cannot be read is simply not counted.
int openDescriptorsOfTheLockFile() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (fs::read_symlink(entry.path(), ignored) == Lock::path) ++count;
    }
    return count;
}

class LockTest : public LogFixture {};

TEST_F(LockTest, AnotherProcessHoldsTheInstanceByte) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        ChildProcess holder([] {
            // Static, so the lock is not released when the lambda returns; the parent's attempt on
            // byte 0 below must fail while the holder still runs.
            static Lock held(0, false);
            return 0;
        });
        ASSERT_TRUE(holder.ready());
        const error e = caught([] { Lock second(0, false); });
        EXPECT_EQ(e.get_messages(), Messages::getMessage("err_lock_locked") + "\n");
        expectNumbers(e, 4, 2, 1, 1);
        // test reports the pid of another process holding the byte, and 0 for byte 1, which nobody
        // holds.
        EXPECT_EQ(Lock::test(0), holder.pid());
        EXPECT_EQ(Lock::test(1), 0);
        EXPECT_EQ(holder.finish(), 0);

        // Once the holder has finished, byte 0 is free and can be taken without waiting.
        Lock mine(0, false);
        EXPECT_EQ(Lock::test(0), 0) << "the caller's own lock never counts";
        struct stat st {};
        ASSERT_EQ(::stat(Lock::path, &st), 0);
        // The lock file is created with mode 0600, and nothing is ever written into it.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 0);
    });
}

TEST_F(LockTest, BadByte) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // Byte 3 is refused by both the constructor and test; unary plus turns each captureless
        // lambda into a function pointer so both fit one initializer list.
        for (auto action : {+[] { Lock l(3, false); }, +[] { Lock::test(3); }}) {
            const error e = caught(action);
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_bad_semnum") + "\n");
            expectNumbers(e, 3, 1, 1, 3);
        }
    });
}

TEST_F(LockTest, WaitingLockReturnsAfterTheRelease) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // A plain fork: the child reports through marker files that it holds byte 2 and, 300 ms
        // later, that it is about to release it.
        const pid_t pid = ::fork();
        if (pid == 0) {
            {
                Lock held(2, false);
                writeFile("/tmp/held", "");
                ::usleep(300000);
                writeFile("/tmp/released", "");
            }
            ::_exit(0);
        }
        while (!fs::exists("/tmp/held")) ::usleep(1000);
        {
            // With wait set, the constructor blocks until the child's scope ends, so the marker
            // written just before the release must already exist.
            Lock waited(2, true);
            EXPECT_TRUE(fs::exists("/tmp/released"));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    });
}

TEST_F(LockTest, SameByteTwiceInOneProcess) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // Held through a unique_ptr so it can be released first while second stays alive.
        auto first = std::make_unique<Lock>(1, false);
        Lock second(1, false);
        auto otherProcessTakes = [] {
            ChildProcess other([] {
                try {
                    Lock attempt(1, false);
                    return 0;
                } catch (const error&) {
                    return 1;
                }
            });
            // True only when a separate process could take byte 1 without waiting.
            return other.finish() == 0;
        };
        EXPECT_FALSE(otherProcessTakes());
        first.reset();
        EXPECT_TRUE(otherProcessTakes()) << "the first release frees the byte";
        // While second is alive, exactly one descriptor of the lock file stays open.
        EXPECT_EQ(openDescriptorsOfTheLockFile(), 1);
        second.release();
        EXPECT_EQ(openDescriptorsOfTheLockFile(), 0) << "closed with the last lock";
    });
}

// The fixed name in /tmp must not lead anywhere else.
TEST_F(LockTest, UnsafeOrMissingLockFileIsRefused) {
    YB_REQUIRE_SANDBOX();
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string reason;
    };
    const Case cases[] = {
        {"symlink", [] { fs::create_symlink("/tmp/elsewhere", Lock::path); }, "a symbolic link"},
        {"foreign",
         [] {
             writeFile(Lock::path, "");
             ASSERT_EQ(::chown(Lock::path, 65534, 65534), 0);
         },
         "owned by another user"},
        // A pipe without a reader must not hang the start-up.
        {"fifo", [] { ASSERT_EQ(::mkfifo(Lock::path, 0600), 0); }, std::strerror(ENXIO)},
        // A second name of another file would let the lock write there.
        {"hard link",
         [] {
             writeFile("/tmp/elsewhere-file", "");
             fs::create_hard_link("/tmp/elsewhere-file", Lock::path);
         },
         "not a regular file with a single name"},
        {"read-only /tmp",
         [] { ASSERT_EQ(::mount(nullptr, "/tmp", nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0); },
         std::strerror(EROFS)},
    };
    for (const Case& c : cases) {
        // Each case runs in its own sandbox so the planted file or the remount does not carry into
        // the next one.
        YB_IN_SANDBOX([&] {
            c.prepare();
            const error e = caught([] { Lock l(0, false); });
            EXPECT_EQ(e.get_messages(), formatMessage("err_lock_file", Lock::path, c.reason) + "\n")
                << c.what;
            expectNumbers(e, 4, 1, 1, 2);
            // Nothing may have been created at the symlink's target by following it.
            EXPECT_FALSE(fs::exists("/tmp/elsewhere"));
            // No second attempt: later requests fail on the missing descriptor.
            const error again = caught([] { Lock l(0, false); });
            EXPECT_EQ(again.get_messages(),
                      formatMessage("err_lock_failed", Lock::path, std::strerror(EBADF)) + "\n");
            const error test = caught([] { Lock::test(0); });
            EXPECT_EQ(test.get_messages(),
                      formatMessage("err_lock_test", Lock::path, std::strerror(EBADF)) + "\n");
        });
    }
}

}  // namespace
