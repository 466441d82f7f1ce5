// The APT configurator: source lines, the reading of "apt-cache policy", the
// proxy for APT, and, with the real APT tools in a sandbox, the sources
// written and put back in both layouts of /etc/apt, the release check and the
// package questions.
#include "installers/debian_apt_configurator.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "apt_world.h"
#include "core/messages.h"
#include "installers_test_support.h"
#include "packages/deb_package.h"
#include "support/caught.h"
#include "sys/downloader.h"

namespace {

using yb::test::AptWorld;
using yb::test::caught;
using yb::test::readFile;
using yb::test::snapshot;
using yb::test::TavikDebianBuild;
using yb::test::writeText;

class DebianAPTConfiguratorTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        Log::file_level = 3;
    }
    static std::string logText() { return Log::early_buffer.str(); }
    static void clearLog() { Log::early_buffer.str(""); }
};

TEST_F(DebianAPTConfiguratorTest, SourceLines) {
    struct Case {
        const char* location;
        const char* aptRepository;
        const char* aptSource;
        const char* catalogDir;
        const char* line;
    };
    const std::string vendorWord = Opsys()->os_vendor == "Ubuntu" ? "ubuntu" : "debian";
    const Case cases[] = {
        {"http://updates.example/products/", "", "debian tavik-10.0.0 all", "tavik",
         "deb http://updates.example/products/tavik/debian tavik-10.0.0 all"},
        {"http://updates.example/products/", "", "debian tavik-10.0.0 all", "",
         "deb http://updates.example/products/debian tavik-10.0.0 all"},
        {"/media/cdrom/products/", "", "debian tavik-10.0.0 all", "tavik",
         "deb file:///media/cdrom/products/tavik/debian tavik-10.0.0 all"},
        // A location that names a file: its directory is cut before the part
        // of the APT source after the first '/'.
        {"http://mirror.example/vm/debian/products.inf3", "", "vm/debian tavik all", "",
         "deb http://mirror.example/vm/vm/debian tavik all"},
        {"http://mirror.example/vm/products.inf3", "", "vm/debian tavik all", "",
         "deb http://mirror.example/vm/vm/debian tavik all"},
        {"http://mirror.example/products.inf3", "", "debian tavik all", "tavik",
         "deb http://mirror.example/tavik/debian tavik all"},
        // The deprecated attribute.
        {"http://updates.example/products", "tavik-9", "", "x", ""},
        {"/srv/products/products.inf3", "tavik-9", "", "x", ""},
        {"http://updates.example/", "", "", "tavik", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location + std::string(" ") + c.aptSource);
        DebianAPTConfigurator configurator(SourceUrl(c.location), nullptr, nullptr);
        std::string expected = c.line;
        if (std::string(c.aptRepository) == "tavik-9") {
            expected = std::string(c.location).front() == '/'
                           ? "deb file:///srv/products/" + vendorWord + " tavik-9/"
                           : "deb http://updates.example/products/" + vendorWord + " tavik-9/";
        }
        EXPECT_EQ(configurator.getSourceLine(c.aptRepository, c.aptSource, c.catalogDir), expected);
    }
    EXPECT_NE(logText().find("Warning: deprecated attribute from config used: apt_repository"),
              std::string::npos);
}

TEST_F(DebianAPTConfiguratorTest, PolicyLinesGiveReleaseSectionsAndCdrom) {
    struct Case {
        const char* vendor;
        const char* version;
        std::vector<std::string> lines;
        bool found;
        std::set<std::string> sections;
        bool cdrom;
    };
    const Case cases[] = {
        // The old form: the section is the last field.
        {"Debian",
         "5.0.4",
         {"     release v=5.0.4,o=Debian,a=stable,l=Debian,c=main\n"},
         true,
         {"main"},
         false},
        // APT 2 ends with the architecture; a point release of Debian 7 and
        // later is served by every archive of its release.
        {"Debian",
         "12.11",
         {" 500 http://deb.debian.org/debian bookworm/main amd64 Packages\n",
          "     release v=12.15,o=Debian,a=oldstable,n=bookworm,l=Debian,c=main,b=amd64\n",
          "     release "
          "v=12,o=Debian,a=oldstable-security,n=bookworm-security,c=contrib,b=amd64\n"},
         true,
         {"main", "contrib"},
         false},
        {"Debian",
         "12.11",
         {"     release v=11.9,o=Debian,a=oldoldstable,n=bullseye,l=Debian,c=main,b=amd64\n",
          "     release v=120.1,o=Debian,c=main,b=amd64\n"},
         false,
         {"main"},
         false},
        // Before Debian 7 the point number names the release.
        {"Debian", "6.0.10", {"     release v=6.1.0,o=Debian,c=main\n"}, false, {"main"}, false},
        {"Ubuntu",
         "10.04",
         {"     release v=10.04,o=Ubuntu,a=lucid,n=lucid,l=Ubuntu,c=universe,b=amd64\n"},
         true,
         {"universe"},
         false},
        {"Ubuntu",
         "22.04",
         {"     release v=22.10,o=Ubuntu,c=main,b=amd64\n"},
         false,
         {"main"},
         false},
        // A CD/DVD source counts even without a release line.
        {"Debian",
         "12.11",
         {" 500 cdrom://[Debian GNU/Linux 12.11.0] bookworm/main amd64 Packages\n",
          "     release a=now\n"},
         false,
         {},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vendor) + " " + c.version + " " + c.lines.front());
        DebianAPTConfigurator::PolicyScan scan(c.vendor, c.version);
        for (const auto& line : c.lines) scan.addLine(line);
        EXPECT_EQ(scan.releaseFound, c.found);
        EXPECT_EQ(scan.sections, c.sections);
        EXPECT_EQ(scan.cdrom, c.cdrom);
    }
    EXPECT_EQ(DebianAPTConfigurator::PolicyScan("Ubuntu", "10.04").shortVersion(), "10.04");
    EXPECT_EQ(DebianAPTConfigurator::PolicyScan("Debian", "5.0.4").shortVersion(), "5.0");
}

// The proxy reaches APT through http_proxy, its credentials percent-encoded.
TEST_F(DebianAPTConfiguratorTest, ProxyEnvironment) {
    const Downloader::Proxy saved = Downloader::proxy;
    const char* before = std::getenv("http_proxy");
    const std::string savedValue = before ? before : "";
    struct Case {
        Downloader::Proxy proxy;
        const char* value;
    };
    const Case cases[] = {
        {{"proxy.example", 3128, "", ""}, "http://proxy.example:3128"},
        {{"proxy.example", 8080, "ann", "s3cret"}, "http://ann:s3cret@proxy.example:8080"},
        {{"10.0.0.1", 3128, "dom\\ann@corp", "p:w/d@#%"},
         "http://dom%5Cann%40corp:p%3Aw%2Fd%40%23%25@10.0.0.1:3128"},
    };
    for (const auto& c : cases) {
        ::unsetenv("http_proxy");
        Downloader::proxy = c.proxy;
        DebianAPTConfigurator(SourceUrl("http://u.example/"), nullptr, nullptr)
            .setProxyEnvironment();
        ASSERT_NE(std::getenv("http_proxy"), nullptr);
        EXPECT_STREQ(std::getenv("http_proxy"), c.value);
    }
    ::setenv("http_proxy", "unchanged", 1);
    Downloader::proxy = {};
    DebianAPTConfigurator(SourceUrl("http://u.example/"), nullptr, nullptr).setProxyEnvironment();
    EXPECT_STREQ(std::getenv("http_proxy"), "unchanged");
    EXPECT_EQ(logText().find("s3cret"), std::string::npos);

    Downloader::proxy = saved;
    if (before)
        ::setenv("http_proxy", savedValue.c_str(), 1);
    else
        ::unsetenv("http_proxy");
}

// With the real tools: the machine's /etc/apt is compared before and after.
class AptSandboxTest : public DebianAPTConfiguratorTest {
protected:
    void SetUp() override {
        DebianAPTConfiguratorTest::SetUp();
        yb::test::sampleRepo();
        machineEtcApt = snapshot("/etc/apt");
    }
    void TearDown() override {
        EXPECT_EQ(snapshot("/etc/apt"), machineEtcApt) << "the machine's /etc/apt changed";
        DebianAPTConfiguratorTest::TearDown();
    }
    std::map<std::string, std::string> machineEtcApt;
};

TEST_F(AptSandboxTest, WithoutSourcesListTheLinesGoToAListFileOfTheirOwn) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            AptWorld world(AptWorld::Layout::ListDirectory);
            const auto before = snapshot("/etc/apt");
            const std::string listFile = "/etc/apt/sources.list.d/50kl_yarrowby.list";
            {
                TavikDebianBuild tavik;
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                EXPECT_EQ(caught([&] { configurator.getPackageInfo("tavik-core"); }).get_messages(),
                          Messages::getMessage("err_sysconf_init") + "\n");
                configurator.configure();
                EXPECT_TRUE(configurator.apt_conf_d_used);
                EXPECT_FALSE(configurator.sources_list_modified);
                EXPECT_FALSE(configurator.cdrom_in_sources);
                EXPECT_FALSE(std::filesystem::exists("/etc/apt/sources.list"));
                const std::string expected =
                    std::string(
                        "## This is temporary appended by Yarrowby for \n"
                        "## specify source of product's packages for APT.\n") +
                    "deb " + world.productsUrl() + "tavik/debian tavik-10.0.0 all\n";
                EXPECT_EQ(readFile(listFile), expected);

                const Package* core = configurator.getPackageInfo("tavik-core");
                ASSERT_NE(core, nullptr);
                EXPECT_NE(dynamic_cast<const DebPackage*>(core), nullptr);
                EXPECT_EQ(core->getVersion()->toString(), "10.0.0-2");
                EXPECT_EQ(const_cast<Package*>(core)->getFileName(), "package_from_apt_cache");
                EXPECT_EQ(core->getType(), 'u');
                EXPECT_STREQ(std::getenv("LC_ALL"), "C");
                EXPECT_EQ(configurator.getPackageInfo("yb-no-such-package"), nullptr);
                // A name Debian does not allow is the repository's fault, not a
                // package that is merely missing.
                const error refused =
                    caught([&] { configurator.getPackageInfo("tavik-core; touch /tmp/injected"); });
                EXPECT_EQ(refused.get_messages(),
                          "The package name 'tavik-core; touch /tmp/injected' is not a Debian "
                          "package name.\n");
                EXPECT_EQ(refused.e_class, 1);
                EXPECT_FALSE(std::filesystem::exists("/tmp/injected"));

                configurator.reconfigure();
                EXPECT_EQ(readFile(listFile), expected);
                clearLog();
            }
            EXPECT_FALSE(std::filesystem::exists(listFile));
            EXPECT_EQ(logText().find("Synchronizing"), std::string::npos)
                << "no index refresh after the list file is removed";
            EXPECT_EQ(snapshot("/etc/apt"), before);
        },
        yb::test::aptSandbox());
}

TEST_F(AptSandboxTest, SourcesListGetsOneBlockAndIsPutBack) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            AptWorld world(AptWorld::Layout::SourcesList);
            const auto before = snapshot("/etc/apt");
            const std::string original = readFile("/etc/apt/sources.list");
            {
                TavikDebianBuild tavik;
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                configurator.configure();
                EXPECT_TRUE(configurator.sources_list_modified);
                EXPECT_FALSE(configurator.apt_conf_d_used);
                const std::string withBlock = original +
                                              "\n## This is temporary appended by Yarrowby for \n"
                                              "## specify source of product's packages for APT.\n"
                                              "deb " +
                                              world.productsUrl() +
                                              "tavik/debian tavik-10.0.0 all\n";
                EXPECT_EQ(readFile("/etc/apt/sources.list"), withBlock);
                EXPECT_EQ(readFile("/etc/apt/sources.list.yb_back"), original);
                EXPECT_FALSE(std::filesystem::exists("/etc/apt/sources.list.d/50kl_yarrowby.list"));
                ASSERT_NE(configurator.getPackageInfo("tavik-web"), nullptr);

                configurator.reconfigure();
                EXPECT_EQ(readFile("/etc/apt/sources.list"), withBlock);
                clearLog();
            }
            EXPECT_EQ(snapshot("/etc/apt"), before);
            EXPECT_NE(logText().find("Synchronizing"), std::string::npos)
                << "the index is refreshed after the file is put back";
        },
        yb::test::aptSandbox());
}

// APT lines may carry passwords: a sources file of 0640 root:adm stays so,
// while the run edits it (the file and its backup) and after it, however the
// run ends, and so does everything else under /etc/apt.
TEST_F(AptSandboxTest, SourcesListKeepsItsOwnerModeAndContentHoweverTheRunEnds) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            AptWorld world(AptWorld::Layout::SourcesList);
            yb::test::restrictToAdm("/etc/apt/sources.list");
            TavikDebianBuild tavik;
            for (const yb::test::RunEnd end : yb::test::allRunEnds) {
                const auto before = yb::test::fileStates({"/etc/apt"});
                yb::test::runEnding(
                    end,
                    [&] {
                        auto configurator = std::make_shared<DebianAPTConfigurator>(
                            SourceUrl(world.productsUrl()), nullptr, &tavik.sources);
                        configurator->configure();
                        return configurator;
                    },
                    [] {
                        EXPECT_NE(readFile("/etc/apt/sources.list").find("tavik-10.0.0"),
                                  std::string::npos);
                        for (const char* path :
                             {"/etc/apt/sources.list", "/etc/apt/sources.list.yb_back"})
                            EXPECT_EQ(yb::test::ownerAndMode(path), "0:4 0640") << path;
                    });
                EXPECT_EQ(yb::test::fileStates({"/etc/apt"}), before) << yb::test::nameOf(end);
            }
        },
        yb::test::aptSandbox());
}

// A sources file that holds every line already is left alone; a backup left
// over by an interrupted run is put back first when the file still holds an
// appended block, and left aside when somebody removed the block since.
// A build description whose apt_source holds a line break (written as the
// character reference &#10;, which the XML reader turns into one) would add a
// line of the server's choosing to APT's sources: it is refused with a clear
// error before anything under /etc/apt is written.
TEST_F(AptSandboxTest, ALineBreakInTheAptSourceIsRefusedBeforeAnythingIsWritten) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            const std::string config = "tavik/debian/10.0.0-debian-12-x86_64.inf3";
            std::string description = readFile(yb::test::sampleRepo() + "/" + config);
            const std::string plain = "apt_source=\"debian tavik-10.0.0 all\"";
            const std::size_t at = description.find(plain);
            ASSERT_NE(at, std::string::npos);
            description.replace(at, plain.size(),
                                "apt_source=\"debian tavik-10.0.0 all&#10;deb "
                                "http://intruder.example/ evil main\"");
            std::filesystem::create_directories("/tmp/hostile/tavik/debian");
            writeText("/tmp/hostile/" + config, description);

            for (auto layout : {AptWorld::Layout::SourcesList, AptWorld::Layout::ListDirectory}) {
                AptWorld world(layout);
                const auto before = snapshot("/etc/apt");
                TavikDebianBuild tavik(world.productsUrl(), "/tmp/hostile");
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                const std::string text = caught([&] { configurator.configure(); }).get_messages();
                EXPECT_NE(text.find("line break"), std::string::npos) << text;
                EXPECT_NE(text.find("all\\x0adeb http://intruder.example/"), std::string::npos)
                    << text;
                EXPECT_EQ(snapshot("/etc/apt"), before);
            }
            EXPECT_EQ(logText().find("intruder.example/ evil main'"), std::string::npos)
                << "the line is not logged as a source line either";
        },
        yb::test::aptSandbox());
}

TEST_F(AptSandboxTest, ExistingLinesAndLeftOvers) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            AptWorld world(AptWorld::Layout::SourcesList);
            const std::string original = readFile("/etc/apt/sources.list");
            const std::string productLine =
                "deb " + world.productsUrl() + "tavik/debian tavik-10.0.0 all";
            const std::string marker =
                "\n## This is temporary appended by Yarrowby for \n"
                "## specify source of product's packages for APT.\n";
            TavikDebianBuild tavik;
            {
                writeText("/etc/apt/sources.list", original + "  " + productLine + "  \n");
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                configurator.configure();
                EXPECT_FALSE(configurator.sources_list_modified);
                EXPECT_FALSE(std::filesystem::exists("/etc/apt/sources.list.yb_back"));
                clearLog();
            }
            EXPECT_EQ(readFile("/etc/apt/sources.list"), original + "  " + productLine + "  \n");
            EXPECT_EQ(logText().find("Synchronizing"), std::string::npos);

            // Interrupted earlier: the block of an older line and the backup.
            writeText("/etc/apt/sources.list.yb_back", original);
            writeText("/etc/apt/sources.list", original + marker + "deb http://old.example/ x y\n");
            {
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                configurator.configure();
                EXPECT_EQ(readFile("/etc/apt/sources.list"),
                          original + marker + productLine + "\n");
            }
            EXPECT_EQ(readFile("/etc/apt/sources.list"), original);
            EXPECT_FALSE(std::filesystem::exists("/etc/apt/sources.list.yb_back"));

            // Put in order by hand since: kept as it is, and the old backup
            // keeps a name of its own that this run's backup does not take.
            const std::string edited = original + "# edited by the administrator\n";
            writeText("/etc/apt/sources.list.yb_back", original);
            writeText("/etc/apt/sources.list", edited);
            {
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                configurator.configure();
                EXPECT_EQ(readFile("/etc/apt/sources.list.yb_back"), edited);
                configurator.reconfigure();
                EXPECT_EQ(readFile("/etc/apt/sources.list.yb_back"), edited);
            }
            EXPECT_EQ(readFile("/etc/apt/sources.list"), edited);
            EXPECT_EQ(readFile("/etc/apt/sources.list.yb_back.1"), original);
            EXPECT_NE(logText().find("no longer holds the lines that Yarrowby appended; it is "
                                     "left as it is, and its earlier content stays in "
                                     "/etc/apt/sources.list.yb_back.1\n"),
                      std::string::npos)
                << logText();

            // The block removed by hand during the run: the file stays, and so
            // does this run's backup, under the next free name.
            {
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                configurator.configure();
                writeText("/etc/apt/sources.list", edited + "# more\n");
            }
            EXPECT_EQ(readFile("/etc/apt/sources.list"), edited + "# more\n");
            EXPECT_EQ(readFile("/etc/apt/sources.list.yb_back.1"), original);
            EXPECT_EQ(readFile("/etc/apt/sources.list.yb_back.2"), edited);
            EXPECT_FALSE(std::filesystem::exists("/etc/apt/sources.list.yb_back"));
        },
        yb::test::aptSandbox());
}

TEST_F(AptSandboxTest, ReleaseCheckAgainstTheSystemSuite) {
    YB_REQUIRE_SANDBOX();
    const Opsys system;
    if (system->os_vendor != "Debian") GTEST_SKIP() << "the section rules checked are Debian's";
    YB_IN_SANDBOX(
        [&] {
            {
                AptWorld world(AptWorld::Layout::ListDirectory, "", "main");
                TavikDebianBuild tavik;
                DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                   &tavik.sources);
                configurator.configure();
                EXPECT_NE(logText().find("Warning: not connected 'contrib' repository section\n"),
                          std::string::npos);
                EXPECT_NE(logText().find("Warning: not connected 'non-free' repository section\n"),
                          std::string::npos);
            }
            clearLog();
            {
                AptWorld world(AptWorld::Layout::SourcesList, "3.1");
                const auto before = snapshot("/etc/apt");
                {
                    TavikDebianBuild tavik;
                    DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                                       &tavik.sources);
                    const error e = caught([&] { configurator.configure(); });
                    EXPECT_EQ(e.get_messages(), "Not found source for system packages (release " +
                                                    system->version +
                                                    ") in APT software sources configuration\n");
                    EXPECT_FALSE(configurator.isConfigured());
                    EXPECT_TRUE(configurator.sources_list_modified);
                }
                EXPECT_EQ(snapshot("/etc/apt"), before);
                EXPECT_EQ(logText().find("not connected"), std::string::npos);
            }
        },
        yb::test::aptSandbox());
}

TEST_F(AptSandboxTest, LocalRepositoryAndNoAptDirectory) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            AptWorld world(AptWorld::Layout::ListDirectory);
            {
                TavikDebianBuild tavik;
                DebianAPTConfigurator configurator(SourceUrl(yb::test::sampleRepo()), nullptr,
                                                   &tavik.sources);
                configurator.configure();
                EXPECT_EQ(readFile("/etc/apt/sources.list.d/50kl_yarrowby.list"),
                          std::string(DebianAPTConfigurator::markerLine1) +
                              DebianAPTConfigurator::markerLine2 + "deb file://" +
                              yb::test::sampleRepo() + "/tavik/debian tavik-10.0.0 all\n");
                const Package* base = configurator.getPackageInfo("tavik-base");
                ASSERT_NE(base, nullptr);
                EXPECT_EQ(base->getVersion()->toString(), "10.0.0-1");
            }
            std::filesystem::remove_all("/etc/apt/sources.list.d");
            TavikDebianBuild tavik;
            DebianAPTConfigurator configurator(SourceUrl(world.productsUrl()), nullptr,
                                               &tavik.sources);
            EXPECT_EQ(caught([&] { configurator.configure(); }).get_messages(),
                      "Can't configure APT sources\n");
        },
        yb::test::aptSandbox());
}

}  // namespace
