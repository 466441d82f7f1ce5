// The package sources of one run: product sources per build, the user's
// additional sources, the answers the back ends read and the build-wide
// settings of the descriptions.
#include "sources/source_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/messages.h"
#include "packages/repository.h"
#include "packages/source_sys.h"
#include "sources/source_directory.h"
#include "sources/source_repodata.h"
#include "sources/source_sys_std.h"
#include "sources/source_tavik.h"
#include "sources_test_support.h"
#include "support/caught.h"
#include "support/download_support.h"
#include "support/sandbox.h"
#include "sys/host_utils.h"

namespace {

namespace fs = std::filesystem;
using yb::test::catalogStem;
using yb::test::caught;
using yb::test::LoadedBuild;
using yb::test::sampleRepo;

const char* const kDebian = "tavik/debian/10.0.0-debian-12-x86_64.inf3";
using yb::test::kCentos;
const char* const kWebloom = "webloom/rpm/4.2.0-centos-7-x86_64.inf3";
using yb::test::kFreebsd;

// The sources as their printed forms, in order.
std::vector<std::string> printed(const SourceManager& manager) {
    std::vector<std::string> result;
    for (const auto& source : manager.sources) {
        std::ostringstream text;
        if (dynamic_cast<const SourceTavik*>(source.get()))
            text << *source;
        else if (dynamic_cast<const SourceRepodata*>(source.get()))
            text << "repodata";
        else if (dynamic_cast<const SourceDirectory*>(source.get()))
            text << "directory";
        else if (dynamic_cast<const SourceSysStd*>(source.get()))
            text << "standard";
        result.push_back(text.str());
    }
    return result;
}

class SourceManagerTest : public yb::test::SourcesTest {
protected:
    void TearDown() override {
        Options::instance().useProductUpdates = true;
        SourcesTest::TearDown();
    }

    yb::test::ScratchDir scratch;
    Repository repository;
    FileFetcher fetcher{SourceUrl(sampleRepo()), "/nonexistent-target"};
    SourceManager manager{&repository};
};

TEST_F(SourceManagerTest, ProductSourcesOfABuildFollowItsDescriptionAndTheUpdatesSwitch) {
    LoadedBuild debian("tavik", "10.0.0", kDebian, "tavik");
    LoadedBuild webloom("webloom", "4.2.0", kWebloom, "webloom");
    manager.addBuildSources(fetcher, debian.build);
    manager.addBuildSources(fetcher, webloom.build);
    EXPECT_EQ(printed(manager), (std::vector<std::string>{
                                    "TavikSource_b_tavik-10.0.0", "TavikSource_u_tavik-10.0.0",
                                    "TavikSource_t_tavik-10.0.0", "TavikSource_b_webloom-4.2.0"}));
    EXPECT_NE(dynamic_cast<SourceDistTavik*>(manager.sources[0].get()), nullptr);
    EXPECT_EQ(repository.sources.size(), 4u);

    Options::instance().useProductUpdates = false;
    SourceManager withoutUpdates(&repository);
    withoutUpdates.addBuildSources(fetcher, debian.build);
    EXPECT_EQ(printed(withoutUpdates), (std::vector<std::string>{"TavikSource_b_tavik-10.0.0",
                                                                 "TavikSource_t_tavik-10.0.0"}));
}

TEST_F(SourceManagerTest, AnswersForTheBackEnds) {
    LoadedBuild debian("tavik", "10.0.0", kDebian, "tavik");
    LoadedBuild centos("tavik", "10.0.0", kCentos, "tavik");
    manager.addBuildSources(fetcher, debian.build);
    manager.addBuildSources(fetcher, centos.build);
    const std::vector<SourceManager::AptSource> apt = manager.getAptSources();
    ASSERT_EQ(apt.size(), 2u);
    EXPECT_EQ(apt[0].aptSource, "debian tavik-10.0.0 all");
    EXPECT_EQ(apt[0].osReleaseName, debian.build->buildInfFile->build.os_release_name);
    EXPECT_EQ(apt[0].aptRepository, debian.build->buildInfFile->build.apt_repository);
    EXPECT_EQ(apt[0].buildDirectory, "tavik");
    const std::string base = fetcher.sources.front();
    EXPECT_EQ(manager.getBuildUrls(),
              (std::vector<std::string>{base + "tavik/debian/pool/10.0.0/",
                                        base + "tavik/rpm/10.0.0/centos7/"}));
    EXPECT_EQ(manager.getUpdatesUrls(),
              (std::vector<std::string>{base + "tavik/debian/updates/10.0.0/",
                                        base + "tavik/rpm/10.0.0/centos7-updates/"}));
}

TEST_F(SourceManagerTest, EmptyAnswersAreInternalErrors) {
    struct Case {
        std::function<void()> ask;
        const char* where;
    } cases[] = {
        {[&] { manager.getBuildUrls(); }, " SourceManager, line 128."},
        {[&] { manager.getUpdatesUrls(); }, " SourceManager, line 144."},
        {[&] { manager.getPortsArchives(); }, " SourceManager, line 170."},
        {[&] { manager.getAptSources(); }, " SourceManager, line 197."},
    };
    for (const Case& c : cases) {
        error e = caught(c.ask);
        EXPECT_EQ(e.e_class, 3);
        EXPECT_EQ(e.e_support, 3);
        EXPECT_NE(e.get_messages().find(c.where), std::string::npos) << e.get_messages();
    }
}

TEST_F(SourceManagerTest, PortsArchivesOfAllBuildsEachOnce) {
    LoadedBuild first("tavik", "10.0.0", kFreebsd, "tavik");
    LoadedBuild second("tavik", "10.0.0", kFreebsd, "tavik");
    manager.addBuildSources(fetcher, first.build);
    manager.addBuildSources(fetcher, second.build);
    EXPECT_EQ(manager.getPortsArchives(),
              (std::vector<std::string>{"tavik/freebsd/10.0.0/ports-tavik-10.0.0.tgz",
                                        "tavik/freebsd/10.0.0/ports-thirdparty.tgz"}));
}

TEST_F(SourceManagerTest, DroppingABuildRemovesItsSourcesAndPackages) {
    LoadedBuild debian("tavik", "10.0.0", kDebian, "tavik");
    LoadedBuild centos("tavik", "10.0.0", kCentos, "tavik");
    manager.addBuildSources(fetcher, debian.build);
    manager.addBuildSources(fetcher, centos.build);
    repository.getFullInfo();
    ASSERT_EQ(repository.pkgList.size(), 9u + 4u);

    // A build without sources changes nothing.
    manager.dropBuildSources(std::make_shared<Build>(nullptr, "", "", "", "", "", "", "", ""));
    EXPECT_EQ(manager.sources.size(), 5u);
    EXPECT_EQ(logText().find("DEBUG: drop "), std::string::npos);

    manager.dropBuildSources(debian.build);
    ASSERT_EQ(manager.sources.size(), 2u);
    for (const auto& source : manager.sources)
        EXPECT_EQ(dynamic_cast<const SourceTavik&>(*source).getBuild(), centos.build);
    ASSERT_EQ(repository.pkgList.size(), 4u);
    for (const Package* p : repository.pkgList)
        EXPECT_EQ(p->getFileName().substr(p->getFileName().size() - 4), ".rpm");
    const std::string log = logText();
    for (const char* kind : {"b", "u", "t"})
        EXPECT_NE(log.find(std::string("DEBUG: drop TavikSource_") + kind + "_tavik-10.0.0\n"),
                  std::string::npos);
    EXPECT_EQ(repository.sources.size(), 2u);
}

TEST_F(SourceManagerTest, AdditionalSourcesByType) {
    const std::string yum = scratch.path() + "/yum/os-1";
    fs::create_directories(yum + "/repodata");
    std::ofstream(yum + "/repodata/repomd.xml") << "<repomd/>";
    const std::string rpms = scratch.path() + "/rpms";
    fs::create_directories(rpms);

    manager.addAdditionalSources({}, scratch.path());
    EXPECT_TRUE(manager.sources.empty());

    std::vector<Options::AdditionalSource> list = {
        {"repodata", 10, yum, "", ""},
        {"repomd", 500, yum + "/", "", ""},
        {"directory", 1, rpms, "someone", "secret"},
        {"apt", 1, "/srv/apt", "", ""},
    };
    error e = caught([&] { manager.addAdditionalSources(list, scratch.path()); });
    EXPECT_EQ(e.e_class, 2);
    EXPECT_EQ(e.e_support, 2);
    EXPECT_EQ(e.get_messages(), Messages::getMessage("err_malfrm_src") + "\n");
    EXPECT_NE(logText().find("Incorrect additional source type: apt\n"), std::string::npos);
    EXPECT_EQ(printed(manager), (std::vector<std::string>{"repodata", "repodata", "directory"}));
}

TEST_F(SourceManagerTest, CacheDirectoriesOfDifferentUrlsNeverCollide) {
    const std::string a = SourceManager::cacheName("/srv/yum/os-1");
    const std::string b = SourceManager::cacheName("/srv/yum/os_1");
    const std::string c = SourceManager::cacheName("/srv/yum/os:1");
    EXPECT_EQ(a.rfind("_srv_yum_os-1_", 0), 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(a, SourceManager::cacheName("/srv/yum/os-1"));
    // No password in a directory name.
    EXPECT_EQ(SourceManager::cacheName("http://u:hunter2@example.com/yum").find("hunter2"),
              std::string::npos);
}

TEST_F(SourceManagerTest, TheSystemSourceReadsTheGivenTree) {
    yb::test::ListTree tree;
    manager.addSystemSource(&tree);
    EXPECT_EQ(printed(manager), (std::vector<std::string>{"standard"}));
    repository.getBriefInfo();  // an empty tree adds nothing
    EXPECT_TRUE(repository.pkgList.empty());
}

TEST_F(SourceManagerTest, RereadingAsksTheInstalledFreebsdPackagesAgain) {
    manager.rereadSysPkg();  // no such reader: nothing happens
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // The stand-in pkg_info of the package tests lists what the file holds.
        setEnv("PATH", YB_FIXTURES_DIR "/packages/bin:" + getEnv("PATH"));
        setEnv("YB_PKG_INFO_LIST", "/tmp/pkg_info.txt");
        setEnv("YB_PKG_INFO_ARGS", "/tmp/pkg_info.args");
        std::ofstream("/tmp/pkg_info.txt") << "perl-5.8.9_3 Perl\n";
        Repository repository;
        SourceSysPkg installed(&repository);
        SourceManager manager(&repository);
        repository.getBriefInfo();
        std::ofstream("/tmp/pkg_info.txt") << "perl-5.10.1 Perl\n";
        manager.rereadSysPkg();
        ASSERT_EQ(repository.pkgList.size(), 1u);
        EXPECT_EQ(repository.pkgList[0]->getVersion()->toString(), "5.10.1-0");
    });
}

TEST_F(SourceManagerTest, PortsArchiveWithTheNewestDate) {
    manager.setPortsArchive("first", "2010-01-05");
    manager.setPortsArchive("older", "2009-12-31");
    EXPECT_EQ(manager.portsArchiveUrl, "first");
    manager.setPortsArchive("same-day", "2010-01-05");
    EXPECT_EQ(manager.portsArchiveUrl, "same-day");
    manager.setPortsArchive("undated", "");
    EXPECT_EQ(manager.portsArchiveUrl, "same-day");
    EXPECT_EQ(manager.portsArchiveDate, "2010-01-05");
}

TEST_F(SourceManagerTest, SettingsOfTheDescriptions) {
    SourceManager::Settings& settings = *manager.settings;
    settings.addForceRemovePackage("sendmail");
    settings.addForceRemovePackage("exim");
    settings.addForceRemovePackage("sendmail");
    EXPECT_EQ(settings.forceRemovePackages, (std::vector<std::string>{"sendmail", "exim"}));

    using PortMap = std::map<std::string, std::string>;
    settings.addPortOptions({"www/apache24", PortMap{{"SSL", "on"}, {"IPV6", "off"}}});
    settings.addPortOptions({"www/apache24", PortMap{{"IPV6", "off"}, {"SSL", "on"}}});
    EXPECT_EQ(logText().find("Warning"), std::string::npos);
    settings.addPortOptions({"www/apache24", PortMap{{"SSL", "off"}}});
    settings.addPortOptions({"mail/exim", PortMap{}});
    settings.addPortOptions({"mail/exim", PortMap{{"SPF", "on"}}});
    EXPECT_EQ(settings.portOptions.at("www/apache24"), (PortMap{{"IPV6", "off"}, {"SSL", "on"}}));
    EXPECT_TRUE(settings.portOptions.at("mail/exim").empty());
    const std::string log = logText();
    EXPECT_NE(log.find("Warning: Options for port is differ: \"www/apache24\":(IPV6=off,SSL=on) "
                       "from previous config and \"www/apache24\":(SSL=off) try set now.\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\"mail/exim\":(empty) from previous config and \"mail/exim\":(SPF=on)"),
              std::string::npos);
}

TEST_F(SourceManagerTest, OsTemplateName) {
    SourceManager::Settings& settings = *manager.settings;
    const Opsys fedora("Linux", "FedoraCore", "6", "x86_64", "");
    EXPECT_EQ(settings.getOSTemplateName(fedora), "fedora-core-6-x86_64");
    EXPECT_EQ(settings.getOSTemplateName(Opsys("Linux", "CentOS", "5", "i686", "")),
              "centos-5-x86");
    EXPECT_NE(logText().find("Warning: name of Nimbo template was generated and may not match "
                             "with reality\n"),
              std::string::npos);
    EXPECT_TRUE(settings.osTemplateName.empty());

    settings.setOSTemplateName("centos-5-x86");
    settings.setOSTemplateName("centos-5-x86");
    EXPECT_EQ(settings.getOSTemplateName(fedora), "centos-5-x86");
    error e = caught([&] { settings.setOSTemplateName("centos-5-x86_64"); });
    EXPECT_EQ(e.e_class, 1);
    EXPECT_EQ(e.get_messages(),
              "OS template name is already defined as centos-5-x86 (try set name "
              "centos-5-x86_64)\n");
}

TEST_F(SourceManagerTest, DestructionTakesTheSourcesOutOfTheRepository) {
    LoadedBuild debian("tavik", "10.0.0", kDebian, "tavik");
    {
        SourceManager local(&repository);
        local.addBuildSources(fetcher, debian.build);
        repository.getFullInfo();
        EXPECT_FALSE(repository.pkgList.empty());
    }
    EXPECT_TRUE(repository.pkgList.empty());
    EXPECT_TRUE(repository.sources.empty());
}

}  // namespace
