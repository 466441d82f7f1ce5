// Namespace sandbox for tests that must touch fixed system names.
#include "support/sandbox.h"

#include <fcntl.h>
#include <net/if.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>

namespace yb::test {
namespace {

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "sandbox: %s: %s\n", what.c_str(), std::strerror(errno));
    std::fflush(nullptr);
    _exit(99);
}

void bringUpLoopback() {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) die("socket");
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    if (::ioctl(fd, SIOCGIFFLAGS, &ifr) < 0) die("SIOCGIFFLAGS lo");
    ifr.ifr_flags |= IFF_UP | IFF_RUNNING;
    if (::ioctl(fd, SIOCSIFFLAGS, &ifr) < 0) die("SIOCSIFFLAGS lo");
    ::close(fd);
}

const char* getenvOr(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool underTmp(const std::string& path) { return path.rfind("/tmp/", 0) == 0; }

// The directories that already carry an overlay of the sandbox.
std::set<std::string>& overlaid() {
    static std::set<std::string> dirs;
    return dirs;
}

// Gives `dir` a writable layer kept in `layer` (on a private /tmp).
void overlayIn(const std::string& dir, const std::string& layer) {
    std::error_code ec;
    std::filesystem::create_directories(layer + "/upper", ec);
    std::filesystem::create_directories(layer + "/work", ec);
    const std::string data =
        "lowerdir=" + dir + ",upperdir=" + layer + "/upper,workdir=" + layer + "/work";
    if (::mount("overlay", dir.c_str(), "overlay", 0, data.c_str()) != 0)
        die("mount overlay on " + dir);
}

void mountOverlay(const std::string& dir) {
    if (overlaid().insert(dir).second) overlayIn(dir, "/tmp/.sandbox-overlay" + dir);
}

// A mount point that the machine lacks is made inside an overlay of its
// nearest existing parent, so that no test leaves an empty directory behind
// in the machine's own tree.
void makeMountPoint(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    while (!std::filesystem::exists(parent, ec)) parent = parent.parent_path();
    if (!underTmp(parent.string() + "/")) {
        if (parent == "/") die("no mount point for " + path + " outside the machine's root");
        mountOverlay(parent.string());
    }
    std::filesystem::create_directories(path, ec);
    if (ec) die("mkdir " + path);
}

void mountTmpfs(const std::string& dir, const char* mode = "mode=0755") {
    makeMountPoint(dir);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, mode) != 0)
        die("mount tmpfs on " + dir);
}

// Where the installer keeps state of its own outside /tmp, made (owner only)
// by any run of it: the sandbox's own, unless the test covers it itself.
const char* const installerCacheDir = "/var/cache/vellomark_installer";

// Whether a mount the test asks for covers `path` (is it or a folder above it).
bool covered(const std::string& path, const SandboxOptions& options) {
    std::vector<std::string> mounts = options.tmpfsDirs;
    mounts.insert(mounts.end(), options.overlayDirs.begin(), options.overlayDirs.end());
    for (const auto& bind : options.bindMounts) mounts.push_back(bind.second);
    for (const auto& mount : mounts)
        if (path == mount || path.rfind(mount + "/", 0) == 0) return true;
    return false;
}

// The tree being tested (sources, build, current directory) may itself live
// under /tmp, as a fresh clone often does: keep those paths reachable through
// the new tmpfs by binding them back from descriptors opened beforehand.
struct KeptPath {
    std::string path;
    int fd;
};

// Whether `path` lies in one of `folders`.
bool under(const std::string& path, const std::vector<std::string>& folders) {
    for (const auto& folder : folders)
        if (path.rfind(folder + "/", 0) == 0) return true;
    return false;
}

std::vector<KeptPath> openPathsUnder(const std::vector<std::string>& hidden) {
    std::vector<std::string> paths = {YB_SANDBOX_SOURCE_DIR, YB_SANDBOX_BINARY_DIR};
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    if (!ec) paths.push_back(cwd.string());
    std::vector<KeptPath> kept;
    for (const auto& path : paths) {
        if (!under(path, hidden)) continue;
        int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) die("open " + path);
        kept.push_back({path, fd});
    }
    return kept;
}

void bindBack(const std::vector<KeptPath>& kept) {
    for (const auto& [path, fd] : kept) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        const std::string source = "/proc/self/fd/" + std::to_string(fd);
        if (::mount(source.c_str(), path.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            die("bind back " + path);
        ::close(fd);
    }
}

// Sets up the mounts and the network of the namespaces made by the caller's
// unshare, in the first process of the new PID namespace.
void enter(const SandboxOptions& options) {
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) die("make / private");
    // A /proc of the namespace's own: ps, pidof and /proc/<pid> inside see its
    // processes under the numbers they know each other by.
    if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
        die("mount proc");
    const auto kept = openPathsUnder({"/tmp"});
    std::string cwd;
    {
        std::error_code ec;
        cwd = std::filesystem::current_path(ec).string();
    }
    if (::mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        die("mount tmpfs on /tmp");
    bindBack(kept);
    if (underTmp(cwd) && ::chdir(cwd.c_str()) != 0) die("chdir " + cwd);
    std::vector<std::string> dirs = options.tmpfsDirs;
    if (options.privateHome) dirs.push_back(homeDirectory());
    // Every mount point first: an overlay made for a missing one must not
    // cover a mount made before it.
    const bool ownCache = !covered(installerCacheDir, options);
    if (ownCache) makeMountPoint(installerCacheDir);
    for (const auto& dir : dirs) makeMountPoint(dir);
    for (const auto& bind : options.bindMounts) makeMountPoint(bind.second);
    if (ownCache) mountTmpfs(installerCacheDir, "mode=0700");
    for (const auto& dir : dirs) mountTmpfs(dir);
    for (const auto& [source, target] : options.bindMounts) {
        makeMountPoint(target);
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            die("bind " + source + " on " + target);
    }
    for (const auto& dir : options.overlayDirs) mountOverlay(dir);
    bringUpLoopback();
}

// Every namespace of a sandbox. The new PID namespace takes the next child of
// the process that makes it as its first process.
constexpr int namespaces = CLONE_NEWNS | CLONE_NEWIPC | CLONE_NEWNET | CLONE_NEWPID;

// A process's end as an exit code: its own, or 128 plus the number of the
// signal that ended it.
int exitCode(int status) {
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

int endOf(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) die("waitpid");
    }
    return exitCode(status);
}

[[noreturn]] void runBody(const std::function<void()>& body) {
    int code = 0;
    try {
        body();
        if (::testing::Test::HasFailure()) code = 1;
    } catch (const std::exception& e) {
        std::cerr << "sandbox: body threw: " << e.what() << std::endl;
        code = 2;
    } catch (...) {
        std::cerr << "sandbox: body threw an unknown exception" << std::endl;
        code = 2;
    }
    std::cout.flush();
    std::fflush(nullptr);
    _exit(code);
}

// The first process of the PID namespace: sets up the sandbox, runs the body
// as its child and reaps every process orphaned inside (a detached installer,
// its status server) until the body ends. Its own end then makes the kernel
// kill whatever the body left running. The body is not this process itself, as
// the first process of a namespace ignores the signals it has no handler for
// and inherits every orphan, whose zombies stay until someone reaps them.
[[noreturn]] void runInit(const std::function<void()>& body, const SandboxOptions& options) {
    // Ends with the process outside that waits for it (and so with the test).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        enter(options);
    } catch (const std::exception& e) {
        std::cerr << "sandbox: " << e.what() << std::endl;
        _exit(99);
    }
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t bodyPid = ::fork();
    if (bodyPid < 0) die("fork");
    if (bodyPid == 0) runBody(body);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, 0);
        if (ended < 0 && errno == EINTR) continue;
        if (ended < 0) die("waitpid");
        if (ended == bodyPid) _exit(exitCode(status));
    }
}

}  // namespace

bool sandboxAvailable() {
    static const bool available = [] {
        if (::geteuid() != 0) return false;
        pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) _exit(::unshare(namespaces) == 0 ? 0 : 1);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return available;
}

std::string homeDirectory() {
    const passwd* pw = ::getpwuid(::geteuid());
    return pw && pw->pw_dir ? pw->pw_dir : "/root";
}

void isolateTestProgram() {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS | CLONE_NEWIPC) != 0) return;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) die("make / private");
    // The home directory as the password database names it (the installer's)
    // and as HOME does (rpm's database, a browser's profile).
    std::vector<std::string> homes;
    std::error_code ec;
    for (const std::string& home : {homeDirectory(), std::string(getenvOr("HOME"))})
        if (!home.empty() && home != "/" && std::filesystem::is_directory(home, ec) &&
            std::find(homes.begin(), homes.end(), home) == homes.end())
            homes.push_back(home);
    std::vector<std::string> hidden = homes;
    hidden.push_back("/tmp");
    const auto kept = openPathsUnder(hidden);
    const std::string cwd = std::filesystem::current_path(ec).string();
    if (::mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        die("mount tmpfs on /tmp");
    for (const auto& dir : homes)
        if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=0700") != 0)
            die("mount tmpfs on " + dir);
    bindBack(kept);
    if (under(cwd, hidden) && ::chdir(cwd.c_str()) != 0) die("chdir " + cwd);
    // The installer's cache folder, empty and the program's own; whatever
    // else lands in /var/cache goes to a layer on the private /tmp. Not
    // recorded as a sandbox's overlay: a sandbox makes its own.
    overlayIn("/var/cache", "/tmp/.test-program-overlay/var/cache");
    std::filesystem::create_directories(installerCacheDir, ec);
    mountTmpfs(installerCacheDir, "mode=0700");
    // The installer's state folder (the record of a package transaction in
    // progress) is in /var/lib: what a run writes there goes to a layer too.
    overlayIn("/var/lib", "/tmp/.test-program-overlay/var/lib");
}

::testing::AssertionResult runInSandbox(const std::function<void()>& body,
                                        const SandboxOptions& options) {
    std::fflush(nullptr);
    std::cout.flush();
    const pid_t test = ::getpid();
    pid_t pid = ::fork();
    if (pid < 0) return ::testing::AssertionFailure() << "fork: " << std::strerror(errno);
    if (pid == 0) {
        // Stays outside the new PID namespace and waits for its first process;
        // ends with the test, also when that one is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != test) _exit(99);
        if (::unshare(namespaces) != 0) die("unshare");
        const pid_t init = ::fork();
        if (init < 0) die("fork");
        if (init == 0) runInit(body, options);
        _exit(endOf(init));
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return ::testing::AssertionFailure() << "waitpid failed";
    }
    const int code = exitCode(status);
    if (code == 0) return ::testing::AssertionSuccess();
    if (code > 128)
        return ::testing::AssertionFailure() << "sandboxed body died of signal " << code - 128;
    return ::testing::AssertionFailure() << "sandboxed body failed (exit status " << code << ")";
}

}  // namespace yb::test
