// The world of the Debian back-end tests: the machine's own apt-get, apt-cache,
// dpkg and debconf, run in a sandbox where /etc, /usr and /var lie under
// overlays (so the machine's package database and APT configuration never
// change) and /opt and /run are empty; the sample product repository and a
// stand-in of the system's distribution (an APT suite whose Release file
// names the running OS release) served over HTTP on 127.0.0.1. APT is pointed
// at the stand-in alone and told to accept the unsigned test suites.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/log_fixture.h"
#include "sample_build_world.h"
#include "support/file_text.h"
#include "support/file_tree.h"
#include "support/sample_repo.h"
#include "support/sandbox.h"
#include "support/test_server.h"
#include "sys/opsys.h"

namespace yb::test {

// The sandbox of an APT test.
inline SandboxOptions aptSandbox() {
    SandboxOptions options;
    options.overlayDirs = {"/etc", "/usr", "/var"};
    options.tmpfsDirs = {"/opt", "/run"};
    return options;
}

// Inside the sandbox only.
class AptWorld {
public:
    enum class Layout {
        SourcesList,    // the system's line in /etc/apt/sources.list
        ListDirectory,  // no sources.list: the line in sources.list.d (as on this machine)
    };

    // `systemVersion` is the release the stand-in serves (the running one
    // when empty), with the sections `components`.
    explicit AptWorld(Layout layout, std::string systemVersion = "",
                      const std::string& components = "main contrib non-free")
        : products(TestServer::Kind::Http, {sampleRepo()}) {
        addLoopbackAddress();
        if (systemVersion.empty()) systemVersion = Opsys()->version;
        const std::string mirror = "/tmp/system-mirror";
        const std::string command = "/usr/bin/python3 '" + std::string(YB_SOURCE_DIR) +
                                    "/tests/repo/make_repo.py' --system-suite " + mirror +
                                    " bookworm '" + systemVersion + "' " + components;
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
        system = std::make_unique<TestServer>(TestServer::Kind::Http, TestServer::Options{mirror});
        systemLine = "deb " + system->url() + " bookworm " + components;

        for (const auto& entry : std::filesystem::directory_iterator("/etc/apt/sources.list.d"))
            std::filesystem::remove(entry.path());
        std::filesystem::remove("/etc/apt/sources.list");
        // The hooks after an index refresh (AppStream, PackageKit) take
        // seconds and have nothing to do here.
        writeText("/etc/apt/apt.conf.d/99yb-test",
                  "Acquire::AllowInsecureRepositories \"true\";\n"
                  "#clear APT::Update::Post-Invoke-Success;\n");
        if (layout == Layout::SourcesList)
            writeText("/etc/apt/sources.list", "# the system's distribution\n" + systemLine + "\n");
        else
            writeText("/etc/apt/sources.list.d/system.list", systemLine + "\n");
    }

    // The product repository as the products source location.
    std::string productsUrl() const { return products.url(); }

    TestServer products;
    std::unique_ptr<TestServer> system;
    std::string systemLine;

private:
    // APT resolves host names with AI_ADDRCONFIG, which finds no IPv4 address
    // in a namespace whose only one is 127.0.0.1: a second loopback address
    // lets it connect to 127.0.0.1.
    static void addLoopbackAddress() {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0) throw std::runtime_error("socket");
        ifreq request{};
        std::strncpy(request.ifr_name, "lo:yb", IFNAMSIZ - 1);
        auto* address = reinterpret_cast<sockaddr_in*>(&request.ifr_addr);
        address->sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.2", &address->sin_addr);
        const bool done = ::ioctl(fd, SIOCSIFADDR, &request) == 0;
        ::close(fd);
        if (!done) throw std::runtime_error("cannot add 127.0.0.2 to lo");
    }
};

// Tavik 10's Debian 12 build of the sample repository with its description
// loaded, and a source set holding its product distribution.
struct TavikDebianBuild : TavikSampleBuild {
    // `descriptions` is the repository whose copy of the build description is
    // read (the sample repository unless a test changed a copy of it).
    explicit TavikDebianBuild(const std::string& location = sampleRepo(),
                              const std::string& descriptions = sampleRepo())
        : TavikSampleBuild({"Linux", "Debian", "12", "x86_64", "bookworm",
                            "tavik/debian/10.0.0-debian-12-x86_64.inf3", "tavik"},
                           location, descriptions, "/tmp/yb-fetched") {}
};

}  // namespace yb::test
