// A real nginx on 127.0.0.1 serving a directory, optionally behind HTTP Basic
// authentication: for the clients that must send a user and password to a
// package repository. It listens on a free port, runs in the foreground as a
// child of the test, and is stopped with the object on every path.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace yb::test {

// Everything nginx writes (configuration, logs, temporary bodies, the user list) stays under one
// private directory, which is removed at the end.
class NginxServer {
public:
    // Serves `root`; with a non-empty `user` every request needs those
    // credentials. Throws std::runtime_error when nginx does not come up.
    explicit NginxServer(const std::string& root, const std::string& user = "",
                         const std::string& password = "") {
        // mkdtemp fills in the XXXXXX in place, so the template has to be a writable array.
        char pattern[] = "/tmp/yb_nginx.XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        // One user:{PLAIN}password line, the form auth_basic_user_file reads for a password kept
        // as it is.
        if (!user.empty()) std::ofstream(dir_ + "/users") << user << ":{PLAIN}" << password << "\n";
        // Each attempt takes a new free port, and pid_ stays -1 until nginx answers on one. If
        // another process takes the port between freePort and nginx's bind, that costs only one
        // attempt.
        for (int attempt = 0; attempt < 5 && pid_ < 0; ++attempt) start(root, !user.empty());
        // A throwing constructor runs no destructor, so the directory is removed here.
        if (pid_ < 0) {
            std::filesystem::remove_all(dir_);
            throw std::runtime_error("nginx did not start");
        }
    }
    ~NginxServer() {
        // pid_ is positive only once nginx has accepted a connection. The child is reaped after
        // SIGTERM, so no zombie is left.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    // Port 0 lets the kernel pick an unused loopback port, which getsockname reads back. Closing
    // the socket frees the port, so another process may take it before nginx does. Returns 0 when
    // binding fails.
    static int freePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }
    // A connect that succeeds shows that something listens on the port; the connection is closed
    // at once.
    static bool accepts(int port) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    void start(const std::string& root, bool withAuth) {
        port_ = freePort();
        const std::string conf = dir_ + "/nginx.conf";
        // daemon off and master_process off keep nginx as this very child, so the kept pid is the
        // one that SIGTERM and waitpid must reach. The pid file, logs and temp paths point into
        // dir_, so no default location is written.
        std::ofstream(conf) << "daemon off;\nmaster_process off;\npid " << dir_ << "/nginx.pid;\n"
                            << "error_log " << dir_ << "/error.log;\n"
                            << "events { worker_connections 64; }\n"
                            << "http {\n  access_log off;\n"
                            << "  client_body_temp_path " << dir_ << "/body;\n"
                            << "  proxy_temp_path " << dir_ << "/proxy;\n"
                            << "  fastcgi_temp_path " << dir_ << "/fastcgi;\n"
                            << "  uwsgi_temp_path " << dir_ << "/uwsgi;\n"
                            << "  scgi_temp_path " << dir_ << "/scgi;\n"
                            << "  server {\n    listen 127.0.0.1:" << port_ << ";\n"
                            << "    root " << root << ";\n"
                            << (withAuth
                                    ? "    auth_basic \"packages\";\n    auth_basic_user_file " +
                                          dir_ + "/users;\n"
                                    : std::string())
                            << "  }\n}\n";
        // Passed with -e, so errors met before nginx reads the configuration also land in dir_.
        const std::string errorLog = dir_ + "/startup.log";
        pid_t pid = ::fork();
        // If execl fails, the child ends with 127, which the waitpid below sees as an early end.
        if (pid == 0) {
            ::execl("/usr/sbin/nginx", "nginx", "-e", errorLog.c_str(), "-p", dir_.c_str(), "-c",
                    conf.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid < 0) return;
        // Up to 200 checks 25 ms apart, about 5 seconds. A child still silent after that is killed
        // and reaped, leaving pid_ at -1.
        for (int i = 0; i < 200; ++i) {
            if (accepts(port_)) {
                pid_ = pid;
                return;
            }
            if (::waitpid(pid, nullptr, WNOHANG) == pid) return;  // port taken meanwhile
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace yb::test
