// Shared pieces of the download tests: scratch directories, catalogue texts in
// errors, and servers whose certificate the client trusts.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/messages.h"
#include "support/file_text.h"
#include "support/handshake.h"
#include "support/sandbox.h"
#include "support/test_server.h"

namespace yb::test {

// The catalogue text of `key` up to its first placeholder: what an error built
// from it contains, whatever the language tables hold.
inline std::string catalogStem(const char* key) {
    const std::string& text = Messages::getMessage(key);
    return text.substr(0, text.find('%'));
}

// A fresh directory in the build tree, removed with everything in it. Not under
// /tmp, so that it can be seen from inside the sandbox too (which has a /tmp of
// its own).
class ScratchDir {
public:
    ScratchDir() {
        const std::string parent = std::string(YB_BINARY_DIR) + "/test-scratch";
        std::filesystem::create_directories(parent);
        std::string t = parent + "/scratch-XXXXXX";
        if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed in " + parent);
        path_ = t;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A scratch directory with "www/" to serve and "target/" to download into.
class DownloadDirs : public ::testing::Test {
protected:
    DownloadDirs() : dir(scratch.path()), www(dir + "/www/"), target(dir + "/target/") {
        std::filesystem::create_directories(www + "sub");
        std::filesystem::create_directories(target);
        std::ofstream(www + "abc.txt") << "abc";
        std::ofstream(www + "sub/data.bin") << std::string(300000, 'd');
    }

    // The files in `target`, to see that nothing partial stays behind.
    std::vector<std::string> targetNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(target))
            if (!e.is_directory()) names.push_back(e.path().lexically_relative(target).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDir scratch;
    std::string dir;
    std::string www;
    std::string target;
};

// Whether the server has been sent a request whose line (see
// TestServer::requests) starts with `start`: what a test that acts while a
// transfer is under way waits for.
inline bool asked(const TestServer& server, const std::string& start) {
    for (const std::string& line : server.requests())
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// Runs `body` with a server of `kind` on `root`. HTTPS runs in the namespace
// sandbox, where the server's certificate takes the place of the system's
// trusted certificates (/etc/ssl/certs, where libcurl looks), so the client
// checks it like any other.
inline void withServer(TestServer::Kind kind, TestServer::Options options,
                       const std::function<void(TestServer&)>& body) {
    if (kind != TestServer::Kind::Https) {
        TestServer server(kind, options);
        body(server);
        return;
    }
    if (!sandboxAvailable()) GTEST_SKIP() << "needs root for private namespaces";
    YB_IN_SANDBOX([&] {
        TestServer server(kind, options);
        // The system's trust store holds this one certificate, in this sandbox.
        ASSERT_EQ(::mount("tmpfs", "/etc/ssl/certs", "tmpfs", 0, "mode=0755"), 0);
        std::filesystem::copy_file(server.certificateFile(), "/etc/ssl/certs/ca-certificates.crt");
        body(server);
    });
}

}  // namespace yb::test
