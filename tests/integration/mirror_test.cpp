// The repository mirror against real servers on 127.0.0.1: the sample product
// repository copied over HTTP and FTP and compared with the served tree file by
// file, servers that answer 404, break the connection in the middle of a file
// or stall, a mirror made by the installer's mirror mode that a batch
// installation then installs from, and the mirror of an RPM build that dnf
// installs from, before and after updates that fail.
#include "sources/mirror.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalog/build_manager.h"
#include "core/error.h"
#include "core/fileops.h"
#include "core/interrupt.h"
#include "core/lock.h"
#include "core/log_fixture.h"
#include "core/messages.h"
#include "driver/status_server.h"
#include "installers/rpm_md_world.h"
#include "sample_host.h"
#include "sources/mirror_update.h"
#include "support/caught.h"
#include "support/sample_repo.h"
#include "support/test_server.h"
#include "sys/downloader.h"
#include "sys/file_fetcher.h"

using yb::test::BackgroundPython;
using yb::test::caught;
using yb::test::ProgramRun;
using yb::test::said;
using yb::test::SampleHost;
using yb::test::sampleRepo;
using yb::test::TestServer;

namespace {

const std::string deb12 = "10.0.0-debian-12-x86_64.inf3";

// A fresh directory in the build tree for one mirror, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        const std::string parent = std::string(YB_BINARY_DIR) + "/test-scratch";
        std::filesystem::create_directories(parent);
        std::string name = parent + "/mirror-XXXXXX";
        if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed in " + parent);
        path_ = name;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::vector<std::string> filesBelow(const std::string& dir) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(dir)) return names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) names.push_back(e.path().lexically_relative(dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Copies the builds `requested` of the catalogue `catalogue` served at `url`
// into `target`, as one update of the mirror (as the mirror mode does).
void mirrorFrom(const std::string& url, const std::string& catalogue, const std::string& target,
                const std::vector<Mirror::Request>& requested) {
    FileFetcher fetcher(SourceUrl(url + catalogue), target);
    fetcher.quiet = true;
    MirrorUpdate update(fetcher);
    BuildManager manager(fetcher, fileops::basename(catalogue));
    Mirror mirror(fetcher, requested);
    manager.accept(mirror);
    mirror.commit();
    update.commit();
}

// Every file below `dir` with its content.
std::map<std::string, std::string> contentsBelow(const std::string& dir) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : filesBelow(dir))
        contents[name] = yb::test::readFile(dir + "/" + name);
    return contents;
}

// Every file of the mirror equals the served one, and `expected` are there.
void expectServedCopies(const std::string& target, const std::string& served,
                        const std::vector<std::string>& expected, const std::string& what) {
    const std::vector<std::string> files = filesBelow(target);
    for (const std::string& name : files)
        EXPECT_EQ(yb::test::runQuietly({"cmp", target + "/" + name, served + "/" + name}), 0)
            << what << ": " << name;
    for (const std::string& name : expected)
        EXPECT_EQ(std::count(files.begin(), files.end(), name), 1) << what << ": " << name;
}

class MirrorServers : public LogFixture {};

TEST_F(MirrorServers, DebianReleaseWithItsAddonsOverHttpAndFtpIsACopyOfTheServedTree) {
    const std::vector<std::string> expected = {
        "products.inf3",
        "tavik/product.inf3",
        "tavik/debian/" + deb12,
        "tavik/debian/pool/10.0.0/tavik-base_10.0.0-1_amd64.deb",
        "tavik/debian/pool/10.0.0/tavik-bootstrap_10.0.0-1_all.deb",
        "tavik/debian/pool/10.0.0/headers.gz",
        "tavik/debian/updates/10.0.0/tavik-core_10.0.0-2_amd64.deb",
        "tavik/debian/thirdparty/vm-php82_8.2.10-1_amd64.deb",
        "tavik/debian/dists/tavik-10.0.0/all/binary-amd64/Packages.gz",
        "addons/antivirus/1.0.0-debian-12-x86_64.inf3",
        "addons/antivirus/dists/antivirus-1.0.0/all/binary-amd64/Packages.gz",
        "addons/backup/1.2.0-debian-12-x86_64.inf3",
    };
    for (auto kind : {TestServer::Kind::Http, TestServer::Kind::Ftp}) {
        const char* what = kind == TestServer::Kind::Http ? "http" : "ftp";
        ScratchDir target;
        TestServer server(kind, {sampleRepo()});
        mirrorFrom(server.url(), "products.inf3", target.path(), {{"tavik-10.0.0", deb12}});
        expectServedCopies(target.path(), sampleRepo(), expected, what);
        // Only the requested build of the release.
        const auto files = filesBelow(target.path());
        EXPECT_EQ(
            std::count(files.begin(), files.end(), "tavik/debian/10.0.0-debian-11-x86_64.inf3"), 0);
    }
}

TEST_F(MirrorServers, RpmBuildCopiesTheYumMetadataThatRepomdNamesOverHttpAndFtp) {
    // Every file of the three metadata directories, under the names that
    // createrepo_c gave them, and every package that the metadata lists, also
    // those that the build does not name.
    std::vector<std::string> expected = {"tavik/rpm/10.0.0/dist/tavik-base-10.0.0-1.noarch.rpm",
                                         "tavik/rpm/10.0.0/dist/tavik-legacy-ui-9.0.0-1.noarch.rpm",
                                         "tavik/rpm/10.0.0/updates/tavik-core-10.0.0-2.noarch.rpm",
                                         "tavik/rpm/thirdparty/vm-php82-8.2.10-1.noarch.rpm"};
    for (const char* dir : {"10.0.0/dist", "10.0.0/updates", "thirdparty"}) {
        const std::string repodata = std::string("tavik/rpm/") + dir + "/repodata";
        for (const std::string& name : filesBelow(sampleRepo() + "/rpmmd/" + repodata))
            expected.push_back(repodata + "/" + name);
    }
    for (auto kind : {TestServer::Kind::Http, TestServer::Kind::Ftp}) {
        ScratchDir target;
        TestServer server(kind, {sampleRepo()});
        mirrorFrom(server.url(), "rpmmd/products.inf3", target.path(),
                   {{"tavik-10.0.0", "10.0.0-centos-7-x86_64.inf3"}});
        expectServedCopies(target.path(), sampleRepo() + "/rpmmd", expected,
                           kind == TestServer::Kind::Http ? "http" : "ftp");
    }
}

// A server of `root` whose files named in the arguments misbehave: "404"
// answers Not Found, "cut" sends half the file and closes the connection,
// "stall" sends half and then nothing more, after making the file named by
// "@stalled" when there is one. Prints its port first.
const char* const faultyServer = R"(
import http.server, os, socket, socketserver, sys, time
root = sys.argv[1]
faults = dict(a.split("=", 1) for a in sys.argv[2:])
stalled = faults.pop("@stalled", None)
class H(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def __init__(self, *a, **k):
        super().__init__(*a, directory=root, **k)
    def log_message(self, *a):
        pass
    def do_GET(self):
        name = self.path.lstrip("/")
        fault = faults.get(name)
        if fault is None:
            return super().do_GET()
        if fault == "404":
            self.send_error(404)
            return
        body = open(os.path.join(root, name), "rb").read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[: len(body) // 2])
        self.wfile.flush()
        if fault == "stall":
            if stalled:
                open(stalled, "w").close()
            time.sleep(3600)
        self.connection.shutdown(socket.SHUT_RDWR)
        self.close_connection = True
class S(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
s = S(("127.0.0.1", 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)";

TEST_F(MirrorServers, ServerFaultsEndTheMirrorAndLeaveNoPartialFile) {
    const std::string core = "tavik/debian/pool/10.0.0/tavik-core_10.0.0-1_amd64.deb";
    const std::string primary = [] {
        for (const std::string& name :
             filesBelow(sampleRepo() + "/rpmmd/tavik/rpm/10.0.0/updates/repodata"))
            if (name.find("primary.xml") != std::string::npos)
                return "rpmmd/tavik/rpm/10.0.0/updates/repodata/" + name;
        return std::string();
    }();
    ASSERT_FALSE(primary.empty());
    struct Case {
        const char* what;
        std::string fault;
        std::string catalogue;
        Mirror::Request request;
        std::string partial;  // the file that must not stay under its name
    };
    const std::vector<Case> cases = {
        {"package not found", core + "=404", "products.inf3", {"tavik-10.0.0", deb12}, core},
        {"connection broken", core + "=cut", "products.inf3", {"tavik-10.0.0", deb12}, core},
        // A metadata file that repomd.xml names is missing: an error, not a
        // warning that leaves the mirror without it.
        {"yum metadata not found",
         primary + "=404",
         "rpmmd/products.inf3",
         {"tavik-10.0.0", "10.0.0-centos-7-x86_64.inf3"},
         primary.substr(std::string("rpmmd/").size())},
    };
    for (const Case& c : cases) {
        ScratchDir target;
        BackgroundPython server(faultyServer, {sampleRepo(), c.fault});
        const std::string url = "http://127.0.0.1:" + server.firstLine() + "/";
        const error e = caught([&] { mirrorFrom(url, c.catalogue, target.path(), {c.request}); });
        EXPECT_EQ(e.e_class, 1) << c.what << ": " << e.get_messages();
        EXPECT_NE(e.get_messages().find(fileops::basename(c.partial)), std::string::npos)
            << c.what << ": " << e.get_messages();
        const std::string dir = fileops::dirname(target.path() + "/" + c.partial);
        for (const std::string& name : filesBelow(dir))
            EXPECT_EQ(name.find(fileops::basename(c.partial)), std::string::npos)
                << c.what << ": " << name;
    }

    // A stalled transfer ends when the run is cancelled, as a cancel and not
    // as a warning; nothing of the file stays.
    ScratchDir target, markers;
    const std::string stalled = markers.path() + "/stalled";
    BackgroundPython server(faultyServer, {sampleRepo(), core + "=stall", "@stalled=" + stalled});
    const std::string url = "http://127.0.0.1:" + server.firstLine() + "/";
    std::thread cancel([&stalled] {
        if (yb::test::eventually([&] { return std::filesystem::exists(stalled); }, 120))
            requestInterrupt(SIGINT);
    });
    const error e = caught([&] {
        mirrorFrom(url, "products.inf3", target.path(), {{"tavik-10.0.0", deb12}});
    });
    cancel.join();
    resetInterrupt();
    EXPECT_NE(e.get_messages().find(Messages::getMessage("user_canceled")), std::string::npos)
        << e.get_messages();
    for (const std::string& name : filesBelow(target.path() + "/tavik/debian/pool/10.0.0"))
        EXPECT_EQ(name.find("tavik-core_10.0.0-1"), std::string::npos) << name;
}

class MirrorInstall : public ::testing::Test {
protected:
    void SetUp() override { YB_REQUIRE_SANDBOX(); }
};

TEST_F(MirrorInstall, MirrorModeCopyShowsTheSameReleasesAndInstallsTavik) {
    YB_IN_SANDBOX(
        [] {
            SampleHost host;
            const std::string mirror = "/var/lib/yarrowby-mirror";
            ProgramRun run = host.run(
                {"--target", mirror, "--select-release-id", "tavik-10.0.0", "--mirror-os", deb12});
            ASSERT_EQ(run.status, 0) << said(run);
            EXPECT_NE(said(run).find("Updating the mirror for tavik/debian/" + deb12),
                      std::string::npos)
                << said(run);

            TestServer copy(TestServer::Kind::Http, {mirror});
            const std::string source = copy.url() + "products.inf3";
            const ProgramRun served = host.run({"--show-releases", "--enable-xml-output"});
            const ProgramRun mirrored = yb::test::runYarrowby(
                {"--source", source, "--show-releases", "--enable-xml-output"});
            EXPECT_EQ(mirrored.status, 0) << said(mirrored);
            EXPECT_EQ(mirrored.out, served.out);
            // The directory itself as the products source.
            const ProgramRun local = yb::test::runYarrowby(
                {"--source", mirror + "/products.inf3", "--show-releases", "--enable-xml-output"});
            EXPECT_EQ(local.out, served.out) << said(local);

            run = yb::test::runYarrowby({"--source", source, "--select-product-id", "tavik",
                                         "--select-release-id", "tavik-10.0.0",
                                         "--installation-type", "typical"});
            ASSERT_EQ(run.status, 0) << said(run);
            const std::map<std::string, std::string> typical = {{"tavik-base", "10.0.0-1"},
                                                                {"tavik-bootstrap", "10.0.0-1"},
                                                                {"tavik-core", "10.0.0-1"},
                                                                {"tavik-mail", "10.0.0-1"},
                                                                {"tavik-web", "10.0.0-1"}};
            EXPECT_EQ(SampleHost::installed("tavik"), typical);
            // The status server that every run leaves behind for its clients.
            yb::test::stopLeftovers();
        },
        yb::test::sampleHostOptions());
}

// dnf installs `name` from the yum repository in the directory `dir` into the
// sandbox's root; its exit status, its output in /tmp/dnf.out.
int dnfFrom(const std::string& dir, const std::string& name) {
    return std::system(("/usr/bin/dnf --installroot=/ --releasever=1 --nogpgcheck -y --refresh "
                        "--repofrompath=mirror," +
                        shellQuote(dir) + " --repo=mirror install " + name + " >/tmp/dnf.out 2>&1")
                           .c_str());
}

// The mirror of an RPM build is a yum repository that dnf uses whole; an update
// that cannot be made whole (new metadata that cannot be copied, a build
// description that names a wrong MD5) leaves every file of it as it was, byte
// for byte, still usable; a complete update replaces it, and the metadata
// files that only the old repomd.xml named go.
TEST_F(MirrorInstall, RpmMirrorIsAYumRepositoryThatAFailedUpdateKeeps) {
    YB_IN_SANDBOX(
        yb::test::reportingErrors([] {
            yb::test::RpmMdWorld world;
            const std::string mirror = "/tmp/mirror";
            const std::string dist = mirror + "/tavik/rpm/10.0.0/dist";
            const Mirror::Request centos = {"tavik-10.0.0", "10.0.0-centos-7-x86_64.inf3"};
            mirrorFrom(world.products.url(), "rpmmd/products.inf3", mirror, {centos});
            EXPECT_EQ(dnfFrom(dist, "tavik-legacy-ui"), 0) << yb::test::readFile("/tmp/dnf.out");
            const std::string repomd = yb::test::readFile(dist + "/repodata/repomd.xml");
            const std::map<std::string, std::string> files = contentsBelow(mirror);
            ASSERT_EQ(files.count("tavik/rpm/10.0.0/dist/tavik-web-10.0.0-1.noarch.rpm"), 1u);

            // The server's next state: its dist directory with new metadata,
            // changed by `change` (given the directory).
            const std::string www = "/tmp/www";
            const std::string served = www + "/rpmmd/tavik/rpm/10.0.0/dist";
            auto publish = [&](const std::function<void(const std::string&)>& change) {
                std::filesystem::remove_all(www);
                std::filesystem::create_directories(www);
                std::filesystem::copy(sampleRepo() + "/rpmmd", www + "/rpmmd",
                                      std::filesystem::copy_options::recursive);
                yb::test::commandOutput("createrepo_c --quiet --checksum sha512 " + served +
                                        " 2>&1");
                change(served);
            };
            yb::test::RpmSet extra({yb::test::RpmRecipe{"tavik-extra", "10.0.0"}});
            struct Case {
                const char* what;
                std::function<void(const std::string&)> change;
            };
            const std::vector<Case> cases = {
                {"the primary list is missing",
                 [](const std::string& dir) {
                     for (const std::string& name : filesBelow(dir + "/repodata"))
                         if (name.find("primary.xml") != std::string::npos)
                             std::filesystem::remove(dir + "/repodata/" + name);
                 }},
                {"a listed package is missing",
                 [&](const std::string& dir) {
                     const std::string rpm = dir + "/tavik-extra-10.0.0-1.noarch.rpm";
                     std::filesystem::copy_file(extra.dir() + "/tavik-extra-10.0.0-1.noarch.rpm",
                                                rpm);
                     yb::test::commandOutput("createrepo_c --quiet " + dir + " 2>&1");
                     std::filesystem::remove(rpm);
                 }},
                {"the build description names a wrong MD5 for tavik-web",
                 [](const std::string& dir) {
                     const std::string inf3 = dir + "/../../10.0.0-centos-7-x86_64.inf3";
                     std::string text = yb::test::readFile(inf3);
                     const std::size_t web = text.find("file=\"tavik-web-10.0.0-1.noarch.rpm\"");
                     const std::size_t md5 = text.find("md5=\"", web);
                     ASSERT_NE(md5, std::string::npos);
                     text.replace(md5 + 5, 32, std::string(32, '0'));
                     yb::test::writeText(inf3, text);
                 }},
            };
            for (const Case& c : cases) {
                publish(c.change);
                TestServer server(TestServer::Kind::Http, {www});
                caught([&] { mirrorFrom(server.url(), "rpmmd/products.inf3", mirror, {centos}); });
                EXPECT_EQ(yb::test::readFile(dist + "/repodata/repomd.xml"), repomd) << c.what;
                EXPECT_EQ(contentsBelow(mirror), files) << c.what;
                EXPECT_EQ(dnfFrom(dist, "tavik-base"), 0) << c.what << "\n"
                                                          << yb::test::readFile("/tmp/dnf.out");
                yb::test::commandOutput("rpm -e tavik-base 2>&1");
            }

            publish([](const std::string&) {});
            TestServer server(TestServer::Kind::Http, {www});
            mirrorFrom(server.url(), "rpmmd/products.inf3", mirror, {centos});
            EXPECT_EQ(yb::test::readFile(dist + "/repodata/repomd.xml"),
                      yb::test::readFile(served + "/repodata/repomd.xml"));
            EXPECT_EQ(filesBelow(dist + "/repodata"), filesBelow(served + "/repodata"));
            EXPECT_EQ(dnfFrom(dist, "tavik-base"), 0) << yb::test::readFile("/tmp/dnf.out");
        }),
        yb::test::rpmMdSandbox());
}

}  // namespace
