// Switching the product sources of builds after the selection: lazy add-ons
// gain theirs when a component of theirs is checked, builds with nothing
// checked lose theirs, and the configurator reconfigures once per change.
#include "sources/lazy_addon_processor.h"

#include <gtest/gtest.h>

#include "packages/repository.h"
#include "sources/source_manager.h"
#include "sources/source_tavik.h"
#include "sources_test_support.h"
#include "support/caught.h"

namespace {

using yb::test::caught;
using yb::test::CountingConfigurator;
using yb::test::LoadedBuild;
using yb::test::sampleRepo;

// Description paths of the base release and two add-ons, all Debian 12 x86_64 builds.
const char* const kTavik = "tavik/debian/10.0.0-debian-12-x86_64.inf3";
const char* const kBackup = "addons/backup/1.2.0-debian-12-x86_64.inf3";
const char* const kAntivirus = "addons/antivirus/1.0.0-debian-12-x86_64.inf3";

class LazyAddonProcessorTest : public yb::test::SourcesTest {
protected:
    // The builds whose product sources are in the set, by release id, in order.
    std::vector<std::string> sources() const {
        std::vector<std::string> result;
        // Each source is named through its operator<<, as in "TavikSource_b_tavik-10.0.0".
        for (const auto& source : manager.sources) {
            std::ostringstream text;
            text << *source;
            result.push_back(text.str());
        }
        return result;
    }
    // The processor is told about every component of the tree, and only commit() changes the
    // sources. A null configurator is allowed.
    void run(SystemSpecificConfigurator* configurator) {
        LazyAddonProcessor processor(&fetcher, &manager, configurator);
        tree.acceptComponents(processor);
        processor.commit();
    }

    Repository repository;
    FileFetcher fetcher{SourceUrl(sampleRepo()), "/nonexistent-target"};
    SourceManager manager{&repository};
    yb::test::ListTree tree;
    CountingConfigurator configurator;
    LoadedBuild tavik{"tavik", "10.0.0", kTavik, "tavik"};
    LoadedBuild backup{"tavik-backup", "1.2.0", kBackup, "addons"};
    LoadedBuild antivirus{"tavik-antivirus", "1.0.0", kAntivirus, "addons"};
};

TEST_F(LazyAddonProcessorTest, ALazyAddonWithACheckedComponentGainsItsSources) {
    // The base build has its sources before the walk, so only the add-on counts as a change.
    manager.addBuildSources(fetcher, tavik.build);
    tree.add(tavik.build, "core", true);
    tree.add(backup.build, "backup-agent", false);
    // One checked component of the add-on is enough for the whole build to gain its source. The
    // source is appended after the base build's three.
    tree.add(backup.build, "backup-ui", true);
    run(&configurator);
    EXPECT_EQ(sources(), (std::vector<std::string>{
                             "TavikSource_b_tavik-10.0.0", "TavikSource_u_tavik-10.0.0",
                             "TavikSource_t_tavik-10.0.0", "TavikSource_b_tavik-backup-1.2.0"}));
    EXPECT_EQ(configurator.reconfigures, 1);
    const std::string log = logText();
    EXPECT_NE(log.find("DEBUG: Determining components that need to be obtained from additional "
                       "repositories...\n"),
              std::string::npos);
    // The build is printed the same way the processor prints it, so the activation line can be
    // searched for exactly.
    std::ostringstream build;
    build << *backup.build;
    EXPECT_NE(log.find("DEBUG: activating repositories from " + build.str() + ".\n"),
              std::string::npos);
    EXPECT_NE(log.find("Info: dynamic components selection was changed, reconfiguring sources.\n"),
              std::string::npos);
}

TEST_F(LazyAddonProcessorTest, NothingToSwitchLogsNothingAndDoesNotReconfigure) {
    manager.addBuildSources(fetcher, tavik.build);
    tree.add(tavik.build, "core", true);
    tree.add(tavik.build, "web", false);
    tree.add(backup.build, "backup-agent", false);
    // Clearing the log buffer leaves only the processor's own lines to compare.
    Log::early_buffer.str("");
    run(&configurator);
    // The three sources are the base build's, which keeps them because its "core" component is
    // checked. The add-on had none and has nothing checked, so nothing changes.
    EXPECT_EQ(manager.sources.size(), 3u);
    EXPECT_EQ(configurator.reconfigures, 0);
    EXPECT_EQ(logText(),
              "DEBUG: Determining components that need to be obtained from additional "
              "repositories...\n");
}

TEST_F(LazyAddonProcessorTest, ABuildWithNothingCheckedLosesItsSourcesAndPackages) {
    manager.addBuildSources(fetcher, tavik.build);
    manager.addBuildSources(fetcher, antivirus.build);
    // Loading the packages before the walk lets the test see that dropping the base build also
    // drops its packages.
    repository.getFullInfo();
    const size_t before = repository.pkgList.size();
    tree.add(tavik.build, "core", false);
    tree.add(tavik.build, "web", false);
    // Two changes, one reconfiguration.
    tree.add(backup.build, "backup-agent", true);
    tree.add(antivirus.build, "antivirus", true);
    run(&configurator);
    // The base build, with nothing checked, loses its three sources. The antivirus keeps its
    // source, and the backup add-on's source is appended after it.
    EXPECT_EQ(sources(), (std::vector<std::string>{"TavikSource_b_tavik-antivirus-1.0.0",
                                                   "TavikSource_b_tavik-backup-1.2.0"}));
    EXPECT_EQ(configurator.reconfigures, 1);
    EXPECT_LT(repository.pkgList.size(), before);
    // The remaining packages all came from the antivirus build. The backup add-on gained its
    // source after getFullInfo ran, so none of its packages were loaded.
    for (const Package* p : repository.pkgList)
        EXPECT_EQ(dynamic_cast<const SourceTavik*>(p->source)->getBuild(), antivirus.build);
}

TEST_F(LazyAddonProcessorTest, WithoutAConfiguratorSourcesChangeSilently) {
    tree.add(backup.build, "backup-agent", true);
    // With no configurator the sources still change, but no "Info:" line is logged.
    run(nullptr);
    EXPECT_EQ(manager.sources.size(), 1u);
    EXPECT_EQ(logText().find("Info: "), std::string::npos);
}

TEST_F(LazyAddonProcessorTest, TheDestructorSwitchesWhenCommitWasForgottenButNotWhileUnwinding) {
    tree.add(backup.build, "backup-agent", true);
    {
        // No commit() is called, so the destructor performs the switch: one source and one
        // reconfiguration.
        LazyAddonProcessor processor(&fetcher, &manager, &configurator);
        tree.acceptComponents(processor);
    }
    EXPECT_EQ(manager.sources.size(), 1u);
    EXPECT_EQ(configurator.reconfigures, 1);

    // A walk that fails: its error reaches the caller alone, nothing is switched.
    manager.dropBuildSources(backup.build);
    // Reports one checked component of the add-on and then throws. The processor is destroyed
    // during unwinding, so its destructor must not switch anything.
    struct FailingTree : ComponentTree {
        std::shared_ptr<Build> build;
        void acceptComponents(Visitor& visitor) const override {
            visitor.visitComponent(Component("x", "x", "", {}), build, true);
            throw error(4, 1, 1, 2) << "walk failed";
        }
    } failing;
    failing.build = backup.build;
    error e = caught([&] {
        LazyAddonProcessor processor(&fetcher, &manager, &configurator);
        failing.acceptComponents(processor);
        processor.commit();
    });
    // Only the walk's message reaches the caller, with nothing added by the processor. The
    // reconfiguration count stays at the 1 from the block above.
    EXPECT_EQ(e.get_messages(), "walk failed\n");
    EXPECT_TRUE(manager.sources.empty());
    EXPECT_EQ(configurator.reconfigures, 1);
}

TEST_F(LazyAddonProcessorTest, ErrorsOfTheSwitchingReachTheCaller) {
    // A build without a loaded description cannot get sources.
    auto bare = std::make_shared<Build>(tavik.release, "Linux", "Debian", "12", "x86_64", "", "",
                                        "x.inf3", "");
    tree.add(bare, "bare", true);
    LazyAddonProcessor processor(&fetcher, &manager, &configurator);
    tree.acceptComponents(processor);
    // The switching happens in commit(), so the error for the build without a loaded description
    // comes from there, not from the walk. It has class 3, and the configurator is never called.
    error e = caught([&] { processor.commit(); });
    EXPECT_EQ(e.e_class, 3);
    EXPECT_EQ(configurator.reconfigures, 0);
}

}  // namespace
