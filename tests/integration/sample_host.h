// A Debian server for end-to-end runs of the built installer. Inside the
// sandbox, /etc, /var, /usr and /opt are overlays over the machine's and the
// home directory is private, so the real apt-get, dpkg and shell scripts that a
// run starts change only the sandbox. APT sees a local stand-in of the Debian
// mirror alone (tests/repo/apt_stand_in.sh), and the sample product repository
// is served over HTTP on the sandbox's 127.0.0.1. The update server's name
// resolves to 127.0.0.1 there too, where a second server on port 80 takes the
// usage statistics that runs post when they are switched on.
#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/driver_test_support.h"
#include "support/sample_repo.h"
#include "support/sandbox.h"
#include "support/test_server.h"

namespace yb::test {

// The sandbox of a sample host.
inline SandboxOptions sampleHostOptions() {
    SandboxOptions options;
    options.overlayDirs = {"/etc", "/var", "/usr", "/opt"};
    options.privateHome = true;
    return options;
}

// Made inside the sandbox body: points APT at the stand-in mirror and starts
// the repository server; the server stops with the object.
class SampleHost {
public:
    // `misbehave`: hostile answers of the repository server (see
    // TestServer::Options::misbehave); `repository`: the directory it serves.
    explicit SampleHost(const std::vector<std::string>& misbehave = {},
                        const std::string& repository = sampleRepo()) {
        const std::string standIn = std::string(YB_SOURCE_DIR) +
                                    "/tests/repo/apt_stand_in.sh /var/lib/yarrowby-test/debian";
        if (std::system(("bash " + standIn + " >/dev/null").c_str()) != 0)
            throw std::runtime_error("cannot set up the APT stand-in: " + standIn);
        // As administrators keep a sources file whose lines carry passwords:
        // every run must leave it so.
        if (::chown("/etc/apt/sources.list", 0, 4) != 0 ||
            ::chmod("/etc/apt/sources.list", 0640) != 0)
            throw std::runtime_error("cannot restrict /etc/apt/sources.list");
        TestServer::Options served{repository};
        served.misbehave = misbehave;
        server = std::make_unique<TestServer>(TestServer::Kind::Http, served);
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        writeFile("/tmp/sample-host.hosts", "127.0.0.1 localhost\n127.0.0.1 " + std::string(name) +
                                                "\n127.0.0.1 autoinstall.vellomark.com\n");
        if (::mount("/tmp/sample-host.hosts", "/etc/hosts", nullptr, MS_BIND, nullptr) != 0)
            throw std::runtime_error("cannot map the update server's name");
        TestServer::Options updates{"/tmp"};
        updates.port = 80;
        updateServer = std::make_unique<TestServer>(TestServer::Kind::Http, updates);
    }

    // The products source for the catalogue file `catalogue` of the repository.
    std::string source(const std::string& catalogue = "products.inf3") const {
        return server->url() + catalogue;
    }

    // The installer with `args` after --source; its run's log is kept for
    // the test's messages.
    ProgramRun run(const std::vector<std::string>& args,
                   const std::string& catalogue = "products.inf3") const {
        std::vector<std::string> all = {"--source", source(catalogue)};
        all.insert(all.end(), args.begin(), args.end());
        return runYarrowby(all);
    }

    // Installed packages whose name begins with `prefix`: name -> version.
    static std::map<std::string, std::string> installed(const std::string& prefix) {
        std::map<std::string, std::string> packages;
        const ProgramRun query = runProgram(
            {"/usr/bin/dpkg-query", "-W", "-f", "${db:Status-Abbrev} ${Package} ${Version}\n"},
            cleanEnvironment());
        const std::string list = query.status == 0 ? query.out : "";
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t end = list.find('\n', start);
            if (end == std::string::npos) end = list.size();
            char status[8], name[256], version[256];
            const std::string line = list.substr(start, end - start);
            if (std::sscanf(line.c_str(), "%7s %255s %255s", status, name, version) == 3 &&
                std::string(status) == "ii" && std::string(name).rfind(prefix, 0) == 0)
                packages[name] = version;
            start = end + 1;
        }
        return packages;
    }

    // Runs from here on post their usage statistics (the user's rc file asks
    // for them), which the update server's stand-in records.
    static void switchStatisticsOn() {
        ::mkdir((homeDirectory() + "/.config").c_str(), 0700);
        writeFile(homeDirectory() + "/.config/.yarrowbyrc", "SEND_EXECUTION_SUMMARY=yes\n");
    }

    // The usage-statistics posts the server received, one body each.
    std::vector<std::string> statistics() const {
        std::vector<std::string> bodies;
        for (const auto& line : updateServer->requests()) {
            const std::string head = "POST /yb_statistic.php ";
            if (line.rfind(head, 0) == 0) bodies.push_back(line.substr(head.size()));
        }
        return bodies;
    }

    // The requests the repository server received.
    std::vector<std::string> requests() const { return server->requests(); }

private:
    std::unique_ptr<TestServer> server;
    std::unique_ptr<TestServer> updateServer;
};

}  // namespace yb::test
