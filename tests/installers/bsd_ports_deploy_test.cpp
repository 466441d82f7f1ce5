// Ports trees put in place with real tar and find in the sandbox: time stamps,
// one archive's extraction and merge, the system ports (local, downloaded from
// 127.0.0.1, swapped in whole), the product ports with their 60-minute skip,
// and the removal of the temporary directories at the end of the run.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <utime.h>

#include <atomic>
#include <ctime>
#include <filesystem>

#include "components/component_manager.h"
#include "freebsd_world.h"
#include "installers/bsd_ports_configurator.h"
#include "installers_test_support.h"
#include "support/caught.h"
#include "support/test_server.h"

namespace {

namespace fb = yb::test::freebsd;
using yb::test::caught;
using yb::test::TestServer;

class BSDPortsDeployTest : public yb::test::InstallerLogTest {
protected:
    void SetUp() override {
        InstallerLogTest::SetUp();
        fb::batchOptions();
        yb::test::sampleRepo();
    }
};

// While set, every entry this process lists says DT_UNKNOWN, as file systems
// without types in their directories say; the count tells the listing was seen.
std::atomic<bool> unknownTypes{false};
std::atomic<int> relabelled{0};

}  // namespace

extern "C" dirent* readdir(DIR* dir) {
    using Next = dirent* (*)(DIR*);
    static const Next next = reinterpret_cast<Next>(::dlsym(RTLD_NEXT, "readdir"));
    dirent* entry = next(dir);
    if (entry && unknownTypes) {
        entry->d_type = DT_UNKNOWN;
        ++relabelled;
    }
    return entry;
}

namespace {

// A configurator whose sources are all local, for the tests of the ports
// tree alone.
struct LocalConfigurator {
    Repository repository;
    SourceManager sources{&repository};
    UnattendedQuestions nobody;
    BSDPortsConfigurator configurator{
        &repository, nullptr, {}, &sources, FileFetcher(SourceUrl("/tmp/"), "/tmp/f/"), nobody};
};

void setAge(const std::string& path, long seconds) {
    const std::time_t when = std::time(nullptr) - seconds;
    utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST_F(BSDPortsDeployTest, TimeStampsAndThePrivateDirectory) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            fb::setUpHost();
            LocalConfigurator local;
            BSDPortsConfigurator& configurator = local.configurator;
            EXPECT_TRUE(configurator.isTimeStampExpired("op", 3600));
            configurator.touchTimeStamp("op");
            const std::string stamp = "/var/db/yarrowby/yarrowby_last_op";
            struct stat st {};
            ASSERT_EQ(::stat(stamp.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            ASSERT_EQ(::stat("/var/db/yarrowby", &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            EXPECT_FALSE(std::filesystem::exists("/tmp/yarrowby_last_op"));

            const std::pair<long, bool> ages[] = {
                {0, false}, {3599, false}, {3600, false}, {3601, true}, {-600, false}};
            for (const auto& [age, expired] : ages) {
                setAge(stamp, age);
                EXPECT_EQ(configurator.isTimeStampExpired("op", 3600), expired) << age;
            }
            configurator.touchTimeStamp("op");  // an existing stamp gets the time of now
            EXPECT_FALSE(configurator.isTimeStampExpired("op", 3600));

            // A planted directory of another owner is refused.
            std::filesystem::remove_all("/var/db/yarrowby");
            std::filesystem::create_directories("/var/db/yarrowby");
            ASSERT_EQ(::chown("/var/db/yarrowby", 1, 1), 0);
            const error e = caught([&] { configurator.touchTimeStamp("op"); });
            EXPECT_EQ(e.e_class, 4);
        },
        fb::sandbox());
}

TEST_F(BSDPortsDeployTest, OneArchiveIsExtractedAndMergedIntoTheTree) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            LocalConfigurator local;
            BSDPortsConfigurator& configurator = local.configurator;
            fb::portsTree();
            fb::port("www/old", "old", "1.0");
            fb::port("www/apache24", "apache", "2.4.1");
            fb::writeText("/usr/ports/www/apache24/files/stale.patch", "stale\n");

            // The tree two levels down (usr/ports) is found; its category merges
            // with the tree's, its port replaces the old one whole.
            fb::makeArchive(
                "/tmp/fbsd/a.tgz",
                {{"usr/ports/www/apache24/Makefile", fb::portMakefile("apache", "2.4.58")},
                 {"usr/ports/www/nginx/Makefile", fb::portMakefile("nginx", "1.24")},
                 {"usr/ports/INDEX-7", "index\n"}});
            std::string tmp;
            configurator.extractPortsArchive("/tmp/fbsd/a.tgz", tmp);
            EXPECT_EQ(tmp.rfind("/usr/ports/tmp_extract_ports_", 0), 0u) << tmp;
            EXPECT_TRUE(std::filesystem::exists("/usr/ports/www/old/Makefile"));
            EXPECT_TRUE(std::filesystem::exists("/usr/ports/www/nginx/Makefile"));
            EXPECT_FALSE(std::filesystem::exists("/usr/ports/www/apache24/files/stale.patch"));
            EXPECT_NE(fb::readFile("/usr/ports/www/apache24/Makefile").find("2.4.58"),
                      std::string::npos);
            EXPECT_EQ(fb::readFile("/usr/ports/INDEX-7"), "index\n");
            EXPECT_NE(logText().find("Extracting of /tmp/fbsd/a.tgz takes "), std::string::npos);

            struct Case {
                const char* name;
                std::map<std::string, std::string> files;  // empty: no archive at all
                std::string firstPart;
            };
            fb::writeText("/tmp/fbsd/empty.tgz", "");
            const Case cases[] = {
                {"/tmp/fbsd/missing.tgz",
                 {},
                 formatMessage("err_no_portbal", "/tmp/fbsd/missing.tgz")},
                {"/tmp/fbsd/empty.tgz",
                 {},
                 formatMessage("err_empty_portbal", "/tmp/fbsd/empty.tgz")},
                {"/tmp/fbsd/deep.tgz",
                 {{"a/b/ports/Makefile", ""}},
                 formatMessage("err_unpack_noports", "/tmp/fbsd/deep.tgz")},
            };
            for (const auto& c : cases) {
                if (!c.files.empty()) fb::makeArchive(c.name, c.files);
                const error e = caught([&] { configurator.extractPortsArchive(c.name, tmp); });
                EXPECT_EQ(e.parts.back(), c.firstPart);
            }
            fb::writeText("/tmp/fbsd/broken.tgz", "not an archive");
            error e =
                caught([&] { configurator.extractPortsArchive("/tmp/fbsd/broken.tgz", tmp); });
            EXPECT_EQ(e.parts.back(), formatMessage("err_unpack_ports", "/tmp/fbsd/broken.tgz"));
            EXPECT_EQ(e.parts.size(), 2u);

            // Moved in, but no Makefile at the top of the tree: every entry
            // goes back, the old ones of the same names included.
            std::filesystem::remove("/usr/ports/Makefile");
            const std::string before = fb::treeListing("/usr/ports");
            fb::makeArchive("/tmp/fbsd/nomake.tgz", {{"ports/misc/x/Makefile", "x"},
                                                     {"ports/INDEX-7", "new index\n"},
                                                     {"ports/www/apache24/Makefile", "new\n"}});
            e = caught([&] { configurator.extractPortsArchive("/tmp/fbsd/nomake.tgz", tmp); });
            EXPECT_EQ(e.get_messages(), formatMessage("err_ports_makefile", "/usr/ports") + "\n");
            EXPECT_EQ(fb::treeListing("/usr/ports"), before);
        },
        fb::sandbox());
}

// Listed without types, a category is still looked up as a directory and
// merged, and a symbolic link to a directory is moved in as the link it is.
TEST_F(BSDPortsDeployTest, EntriesOfUnknownTypeAreLookedUp) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            fb::setUpHost();
            LocalConfigurator local;
            BSDPortsConfigurator& configurator = local.configurator;
            fb::portsTree();
            fb::port("www/old", "old", "1.0");
            const std::string source = std::string(fb::dir) + "/untyped";
            fb::writeText(source + "/ports/www/nginx/Makefile", fb::portMakefile("nginx", "1.24"));
            std::filesystem::create_symlink("www", source + "/ports/web");
            ASSERT_EQ(std::system(("tar czf /tmp/fbsd/untyped.tgz -C " + source + " .").c_str()),
                      0);

            std::string tmp;
            unknownTypes = true;
            try {
                configurator.extractPortsArchive("/tmp/fbsd/untyped.tgz", tmp);
            } catch (const error& e) {
                ADD_FAILURE() << e.get_messages();
            }
            unknownTypes = false;
            EXPECT_GT(relabelled, 0);
            EXPECT_TRUE(std::filesystem::exists("/usr/ports/www/old/Makefile"));
            EXPECT_TRUE(std::filesystem::exists("/usr/ports/www/nginx/Makefile"));
            EXPECT_TRUE(std::filesystem::is_symlink("/usr/ports/web"));
        },
        fb::sandbox());
}

TEST_F(BSDPortsDeployTest, SystemPortsAreSwappedInWhole) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            const auto server = fb::serve(repo);
            fb::FreeBsdBuild build(server->url(), repo);
            BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                              *build.fetcher, build.nobody);
            fb::portsTree();
            fb::port("www/old", "old", "1.0");

            clearLog();
            configurator.deploySystemPorts("");
            EXPECT_EQ(logText(), "");

            // A shipped archive whose date would add a line to UPDATING is
            // refused before the tree changes.
            const std::string shipped = build.sources.portsArchiveUrl;
            const std::string date = build.sources.portsArchiveDate;
            build.sources.portsArchiveDate = date + "\nYB_EXTRACTED_PORTS_DATE: 2099-01-01";
            error refused = caught([&] { configurator.deploySystemPorts(shipped); });
            EXPECT_EQ(refused.parts.back(), Messages::getMessage("err_sysports_install"));
            EXPECT_TRUE(std::filesystem::exists("/usr/ports/www/old"));
            EXPECT_FALSE(std::filesystem::exists("/usr/ports/UPDATING"));
            build.sources.portsArchiveDate = date;

            // Downloaded from the products source (the shipped archive): the old
            // tree is gone, the marker written once, the download removed.
            configurator.deploySystemPorts(shipped);
            EXPECT_FALSE(std::filesystem::exists("/usr/ports/www/old"));
            EXPECT_TRUE(std::filesystem::exists("/usr/ports/lang/perl5.8/Makefile"));
            EXPECT_EQ(fb::readFile("/usr/ports/UPDATING"),
                      "Ports news\n\nYB_EXTRACTED_PORTS_DATE: 2023-11-14\n");
            EXPECT_EQ(configurator.getExtractedPortsDate(), fb::portsDate);
            EXPECT_FALSE(std::filesystem::exists("/var/db/yarrowby/ports.tgz"));
            EXPECT_FALSE(std::filesystem::exists("/tmp/ports.tgz"));

            // A local archive is used in place and kept; another archive writes
            // no marker.
            const std::string local = repo + "/tavik/freebsd/10.0.0/updates/ports.tgz";
            configurator.deploySystemPorts(local);
            EXPECT_TRUE(std::filesystem::exists(local));
            EXPECT_EQ(fb::readFile("/usr/ports/UPDATING"), "Ports news\n");

            // An archive without the "ports" tree leaves the old tree in place.
            fb::makeArchive("/tmp/fbsd/other.tgz", {{"other/Makefile", ""}});
            error e = caught([&] { configurator.deploySystemPorts("/tmp/fbsd/other.tgz"); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_sysports_install"));
            EXPECT_TRUE(std::filesystem::exists("/usr/ports/lang/perl5.8/Makefile"));

            for (const char* bad : {"ports.tgz", "ftp://mirror.example/pub/"}) {
                e = caught([&] { configurator.deploySystemPorts(bad); });
                EXPECT_EQ(e.get_messages(), Messages::getMessage("err_sysports_install") + "\n" +
                                                Messages::getMessage("err_bad_ports_url") + "\n")
                    << bad;
                EXPECT_EQ(e.e_class, 2);
            }
            // A relative path is a URL: its download fails.
            e = caught([&] { configurator.deploySystemPorts("tmp/ports.tgz"); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_sysports_install"));

            // A ports directory of another name: extracted beside, moved in.
            ::setenv("PORTSDIR", "/tmp/fbsd/tree", 1);
            BSDPortsConfigurator other(&build.repository, nullptr, {}, &build.sources,
                                       *build.fetcher, build.nobody);
            other.deploySystemPorts(local);
            EXPECT_EQ(other.sysports_tmpdir.rfind("/tmp/fbsd/tree/tmp_extract_ports_", 0), 0u);
            EXPECT_TRUE(std::filesystem::exists("/tmp/fbsd/tree/lang/perl5.8/Makefile"));
        },
        fb::sandbox());
}

TEST_F(BSDPortsDeployTest, ProductPortsAndTheirSixtyMinutes) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            fb::portsTree();
            {
                BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                                  *build.fetcher, build.nobody);
                configurator.deployProductPorts();
                EXPECT_EQ(configurator.extracted_product.size(), 2u);
                EXPECT_EQ(configurator.fetched_ports_archives.size(), 2u);
                EXPECT_TRUE(std::filesystem::exists("/usr/ports/kelvor/tavik/Makefile"));
                EXPECT_TRUE(std::filesystem::exists("/usr/ports/www/apache24/Makefile"));
                const auto archives = build.sources.getPortsArchives();
                EXPECT_EQ(fb::readFile("/var/db/yarrowby/yarrowby_list_product_ports.last"),
                          archives[0] + archives[1]);

                // Unchanged within the hour: only the skip line.
                clearLog();
                configurator.deployProductPorts();
                EXPECT_EQ(logText(),
                          "skip extract products ports- it was done less than 60 minutes ago\n");
                EXPECT_EQ(configurator.extracted_product.size(), 2u);

                // Another list (reordered) within the hour: deployed again.
                fb::writeText("/var/db/yarrowby/yarrowby_list_product_ports.last",
                              archives[1] + archives[0]);
                configurator.deployProductPorts();
                EXPECT_EQ(configurator.extracted_product.size(), 4u);
                for (const auto& dir : configurator.extracted_product)
                    EXPECT_TRUE(std::filesystem::exists(dir));

                // Leftovers of an earlier run: a directory goes, a file stays.
                std::filesystem::create_directories("/usr/ports/tmp_extract_ports_OLD123/x");
                fb::writeText("/usr/ports/tmp_extract_ports_file", "keep\n");
            }
            std::vector<std::string> left;
            for (const auto& entry : std::filesystem::directory_iterator("/usr/ports"))
                if (entry.path().filename().string().rfind("tmp_extract_ports_", 0) == 0)
                    left.push_back(entry.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{"tmp_extract_ports_file"});
            EXPECT_EQ(logText().find("Notice: remove orphaned temporary directory "
                                     "/usr/ports/tmp_extract_ports_file"),
                      std::string::npos);
            EXPECT_NE(logText().find("Notice: remove orphaned temporary directory "
                                     "/usr/ports/tmp_extract_ports_OLD123\n"),
                      std::string::npos);
        },
        fb::sandbox());
}

// A deployment that fails anywhere leaves the tree as it was, byte for byte:
// the old ports that an earlier archive of the same deployment replaced come
// back (the old product ports among them), and so do the entries that the
// failing archive or the system ports swap had moved before the failure.
TEST_F(BSDPortsDeployTest, AFailedDeploymentLeavesTheTreeAsItWas) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            fb::portsTree();
            fb::port("kelvor/tavik", "tavik", "9.0.0");
            fb::port("kelvor/ports-common", "ports-common", "0.9");
            fb::port("www/apache24", "apache", "2.2.0");
            fb::writeText("/usr/ports/www/apache24/files/patch-old", "old patch\n");
            fb::port("www/old", "old", "1.0");
            ASSERT_EQ(::chown("/usr/ports/kelvor/tavik/Makefile", 1, 4), 0);
            BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                              *build.fetcher, build.nobody);
            const auto archives = build.sources.getPortsArchives();
            ASSERT_EQ(archives.size(), 2u);

            // The second archive cannot be unpacked, after the first was merged.
            std::string before = fb::treeListing("/usr/ports");
            const std::string second = repo + "/" + archives[1];
            const std::string good = fb::readFile(second);
            fb::writeText(second, "not an archive");
            const error e = caught([&] { configurator.deployProductPorts(); });
            EXPECT_EQ(e.parts.back(), Messages::getMessage("err_prodports_install"));
            EXPECT_EQ(fb::treeListing("/usr/ports"), before);
            EXPECT_TRUE(configurator.isTimeStampExpired("deployProductPorts", 3600));
            fb::writeText(second, good);

            // A port of the second archive cannot be moved aside (a file
            // system is mounted on it), after the first was merged.
            const std::string busy = "/usr/ports/www/apache24";
            ASSERT_NE(archives[1].find("thirdparty"), std::string::npos);
            ASSERT_EQ(::mount("tmpfs", busy.c_str(), "tmpfs", 0, nullptr), 0);
            fb::port("www/apache24", "apache", "2.2.0");
            before = fb::treeListing("/usr/ports");
            EXPECT_THROW(configurator.deployProductPorts(), std::filesystem::filesystem_error);
            EXPECT_EQ(fb::treeListing("/usr/ports"), before);
            ::umount(busy.c_str());

            // The system ports swap meets an old entry it cannot move aside,
            // among others that it moved already.
            fb::writeText("/usr/ports/distfiles/keep.tgz", "distfile\n");
            ASSERT_EQ(::mount("tmpfs", "/usr/ports/distfiles", "tmpfs", 0, nullptr), 0);
            fb::writeText("/usr/ports/zzz/Makefile", "last\n");
            before = fb::treeListing("/usr/ports");
            EXPECT_THROW(
                configurator.deploySystemPorts(repo + "/tavik/freebsd/10.0.0/updates/ports.tgz"),
                std::filesystem::filesystem_error);
            EXPECT_EQ(fb::treeListing("/usr/ports"), before);
            ::umount("/usr/ports/distfiles");
        },
        fb::sandbox());
}

TEST_F(BSDPortsDeployTest, ReconfigureExtractsAgainAndCleanupGoesOnAfterAFailure) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [this] {
            fb::setUpHost();
            const std::string repo = fb::freebsdRepository();
            fb::FreeBsdBuild build(repo, repo);
            fb::portsTree();
            std::vector<std::string> dirs;
            {
                BSDPortsConfigurator configurator(&build.repository, nullptr, {}, &build.sources,
                                                  *build.fetcher, build.nobody);
                configurator.deployProductPorts();
                configurator.reconfigure();
                configurator.reconfigure();
                EXPECT_EQ(configurator.extracted_product.size(), 6u);
                EXPECT_EQ(configurator.fetched_ports_archives.size(), 2u);
                dirs = configurator.extracted_product;
                // The first directory cannot be removed: a file system is mounted in it.
                std::filesystem::create_directories(dirs[0] + "/busy");
                ASSERT_EQ(::mount("tmpfs", (dirs[0] + "/busy").c_str(), "tmpfs", 0, nullptr), 0);
            }
            EXPECT_NE(logText().find(Messages::getMessage("err_rm_tmpdir") + dirs[0] + ": "),
                      std::string::npos);
            for (std::size_t i = 1; i < dirs.size(); ++i)
                EXPECT_FALSE(std::filesystem::exists(dirs[i])) << dirs[i];
            ::umount((dirs[0] + "/busy").c_str());
        },
        fb::sandbox());
}

}  // namespace
