// Starts and stops the loopback servers of test_server.py.
#include "support/test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace yb::test {
namespace {

namespace fs = std::filesystem;

const char* const kPython = "/usr/bin/python3";

// Named from the source tree's root: __FILE__ may be relative to the build
// directory (ccache rewrites it), and tests run from other directories.
std::string scriptPath() {
    return std::string(YB_SANDBOX_SOURCE_DIR) + "/tests/support/test_server.py";
}

std::vector<char*> argvOf(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Waits for the child for up to `timeout`; true when it was reaped.
bool reap(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR)) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        ::usleep(10000);
    }
}

void terminate(pid_t pid) {
    ::kill(pid, SIGTERM);
    if (!reap(pid, std::chrono::seconds(5))) {
        ::kill(pid, SIGKILL);
        reap(pid, std::chrono::seconds(5));
    }
}

}  // namespace

int runQuietly(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto argv = argvOf(args);
    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TestServer::TestServer(Kind kind, Options options) : kind_(kind) {
    char dirTemplate[] = "/tmp/yb-test-server-XXXXXX";
    if (!::mkdtemp(dirTemplate)) throw std::runtime_error("mkdtemp failed");
    dir_ = dirTemplate;
    log_ = dir_ + "/requests.log";
    std::ofstream(log_).close();

    const char* kinds[] = {"http", "https", "ftp", "proxy"};
    std::vector<std::string> args = {kPython, scriptPath(), "--kind", kinds[static_cast<int>(kind)],
                                     "--log", log_};
    if (kind != Kind::Proxy) args.insert(args.end(), {"--root", options.root});
    if (options.port != 0) args.insert(args.end(), {"--port", std::to_string(options.port)});
    for (const auto& rule : options.misbehave) args.insert(args.end(), {"--misbehave", rule});
    if (!options.user.empty())
        args.insert(args.end(), {"--user", options.user, "--password", options.password});
    if (kind == Kind::Https && !options.certificate.empty()) {
        cert_ = options.certificate;
        args.insert(args.end(), {"--cert", cert_, "--key", cert_});
    } else if (kind == Kind::Https) {
        cert_ = dir_ + "/cert.pem";
        const std::string key = dir_ + "/key.pem";
        if (runQuietly({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                        "-out", cert_, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                        "subjectAltName=IP:127.0.0.1,DNS:localhost"}) != 0) {
            fs::remove_all(dir_);
            throw std::runtime_error("openssl could not make the test certificate");
        }
        args.insert(args.end(), {"--cert", cert_, "--key", key});
    }

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        fs::remove_all(dir_);
        throw std::runtime_error("pipe failed");
    }
    auto argv = argvOf(args);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // The server must not outlive a test that dies without unwinding.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) _exit(127);
        int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        ::dup2(devnull, 0);
        ::dup2(out[1], 1);
        ::execv(kPython, argv.data());
        _exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
        ::close(out[0]);
        fs::remove_all(dir_);
        throw std::runtime_error("fork failed");
    }

    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[64];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
    if (port_ <= 0) {
        stop();
        throw std::runtime_error("the test server did not start: " + line);
    }
}

TestServer::~TestServer() { stop(); }

void TestServer::stop() {
    if (pid_ > 0) terminate(pid_);
    pid_ = -1;
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        dir_.clear();
    }
}

std::string TestServer::url() const {
    const char* schemes[] = {"http", "https", "ftp", "http"};
    const std::string hostPort = "127.0.0.1:" + std::to_string(port_);
    if (kind_ == Kind::Proxy) return hostPort;
    return std::string(schemes[static_cast<int>(kind_)]) + "://" + hostPort + "/";
}

std::vector<std::string> TestServer::requests() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace yb::test
