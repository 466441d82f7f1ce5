// Runs part of a test inside private mount, IPC, network and PID namespaces
// with a fresh tmpfs on /tmp, so that code using its real fixed names (/tmp
// files, the shared-memory key, fixed ports, files under the home directory)
// touches nothing of the machine's and tests can run side by side, and so that
// nothing the part starts (a detached installer, a status server) outlives it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace yb::test {

struct SandboxOptions {
    // Directories hidden under an empty tmpfs of their own (e.g. "/etc/apt",
    // the home directory). Created first when missing.
    std::vector<std::string> tmpfsDirs = {};
    // Bind mounts made after the tmpfs mounts: source, target.
    std::vector<std::pair<std::string, std::string>> bindMounts = {};
    // Also hide the effective user's home directory (from the password database).
    bool privateHome = false;
    // Directories that get a writable layer (overlayfs, kept on the sandbox's
    // /tmp) after the other mounts: the body adds, changes and removes files
    // there (a stand-in in /usr/bin, a file under /etc) while the machine's
    // stay as they are. Each must exist.
    std::vector<std::string> overlayDirs = {};
};

// True when this process may create the namespaces (it runs as root, as CI does).
bool sandboxAvailable();

// Forks; the child makes new mount, IPC, network and PID namespaces. Their
// first process mounts the namespace's own /proc, a tmpfs on /tmp and on the
// installer's cache folder (/var/cache/vellomark_installer), the requested
// directories, brings loopback up and runs `body` in a child of its
// own, reaping the processes orphaned inside; when the body ends, the kernel
// kills every process still in the namespace before this returns.
// GoogleTest failures inside the body are printed by the child as usual; the
// result fails when the body failed an assertion, threw, or the child died.
::testing::AssertionResult runInSandbox(const std::function<void()>& body,
                                        const SandboxOptions& options = {});

// The effective user's home directory from the password database.
std::string homeDirectory();

// Called first thing by every test program: when it may (as root), the program
// takes private mount and IPC namespaces with an empty /tmp, home directory and
// installer's cache folder of its own, and /var/cache and /var/lib under layers
// of its own. So whatever its tests do outside a sandbox (the installer's lock,
// cache, state and shared-memory record, rpm's database in the home directory, a browser's
// profile, scratch files) stays out of the machine and out of every other test
// program running beside it, and nothing the machine holds there changes a
// result. Must run before any thread starts.
void isolateTestProgram();

}  // namespace yb::test

// Skips the current test when namespaces cannot be made here.
#define YB_REQUIRE_SANDBOX()                                                                      \
    do {                                                                                          \
        if (!::yb::test::sandboxAvailable()) GTEST_SKIP() << "needs root for private namespaces"; \
    } while (0)

// Runs the statements in a sandbox and fails the test when they failed there.
#define YB_IN_SANDBOX(...) EXPECT_TRUE(::yb::test::runInSandbox(__VA_ARGS__))
