// The record of a package tool's work on rpm's database, against real rpm in
// the sandbox (its database in the private home, the record under the
// sandbox's /var): plain rpm commands play the tool that was cut short, the
// tool that ended well and the administrator who installs again.
#include "installers/rpm_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/error.h"
#include "installers_test_support.h"
#include "rpm_builder.h"
#include "rpm_md_world.h"
#include "support/caught.h"
#include "sys/command_line.h"
#include "sys/shell_quote.h"

namespace {

using yb::test::appRecipe;
using yb::test::caught;
using yb::test::commandOutput;
using yb::test::libRecipe;
using yb::test::RpmRecipe;
using yb::test::RpmSet;
namespace fs = std::filesystem;

class RpmJournalTest : public yb::test::InstallerLogTest {
protected:
    static void SetUpTestSuite() { rpms = new RpmSet({libRecipe, appRecipe}); }
    // In the sandbox: an empty package database.
    static void emptyDatabase() { commandOutput("rpm --initdb 2>&1"); }
    static void TearDownTestSuite() { delete rpms; }

    // rpm -U with `options` on the recipes' files: the tool's work.
    static void rpmU(const std::string& options, std::initializer_list<RpmRecipe> recipes) {
        std::string command = "rpm -U --nodeps " + options;
        for (const RpmRecipe& recipe : recipes) command += " " + shellQuote(rpms->path(recipe));
        commandOutput(command + " 2>&1");
    }
    static const std::string unfinishedApp;
    static RpmSet* rpms;
};

RpmSet* RpmJournalTest::rpms = nullptr;
const std::string RpmJournalTest::unfinishedApp =
    "The installation of these packages did not finish: yb-app. Run 'yum reinstall yb-app' as "
    "root, then start the installation again.";

// What the tool wrote before it was cut short is unfinished, what was there
// before is not; it stays so, for the failed run and the runs after it, until
// the administrator installs it again.
TEST_F(RpmJournalTest, WhatACutToolWroteIsUnfinishedUntilInstalledAgain) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            emptyDatabase();
            rpmU("", {libRecipe});
            RpmJournal journal({"yb-app"}, "yum reinstall");
            rpmU("", {appRecipe});  // and then the tool is cut short
            error failed(4, 1, 1, 2);
            failed << "the tool failed";
            journal.reportUnfinished(failed);
            EXPECT_EQ(failed.get_messages(), unfinishedApp + "\nthe tool failed\n");
            EXPECT_EQ(failed.e_class, 4);
            for (int run = 0; run < 2; ++run)
                EXPECT_EQ(caught([] { RpmJournal::requireFinished(); }).get_messages(),
                          unfinishedApp + "\n");

            rpmU("--replacepkgs", {appRecipe});
            RpmJournal::requireFinished();
            EXPECT_FALSE(fs::exists(RpmJournal::path));
        },
        yb::test::rpmMdSandbox());
}

// A tool that wrote nothing before it failed, and a tool that ended well,
// leave nothing behind; a package that was removed since is not unfinished.
TEST_F(RpmJournalTest, NothingWrittenOrEndedWellOrRemovedLeavesNothing) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            emptyDatabase();
            error failed(6, 1, 3, 3);
            RpmJournal({"yb-lib"}, "yum reinstall").reportUnfinished(failed);
            EXPECT_EQ(failed.parts.size(), 1u);
            EXPECT_FALSE(fs::exists(RpmJournal::path));

            RpmJournal ended({"yb-lib"}, "");
            rpmU("", {libRecipe});
            ended.confirm("rpm", "");
            EXPECT_FALSE(fs::exists(RpmJournal::path));

            RpmJournal cut({"yb-app"}, "");
            rpmU("", {appRecipe});
            EXPECT_NE(caught([] { RpmJournal::requireFinished(); })
                          .get_messages()
                          .find("yb-app. Install them again from their package files with 'rpm -U "
                                "--replacepkgs'"),
                      std::string::npos);
            commandOutput("rpm -e --nodeps yb-app 2>&1");
            RpmJournal::requireFinished();
            EXPECT_FALSE(fs::exists(RpmJournal::path));
        },
        yb::test::rpmMdSandbox());
}

// The repair names the unfinished packages and installs them again with the
// command it is given; one that fails leaves them named.
TEST_F(RpmJournalTest, RepairInstallsTheUnfinishedPackagesAgain) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            const CommandLine reinstall{"sh", "-c",
                                        "for name; do rpm -U --nodeps --replacepkgs " +
                                            shellQuote(rpms->dir()) +
                                            "/$name-*.rpm || exit 1; done",
                                        "reinstall"};
            emptyDatabase();
            EXPECT_FALSE(RpmJournal::repair(reinstall, "yum reinstall"));

            RpmJournal cut({"yb-app"}, "yum reinstall");
            rpmU("", {appRecipe});
            const error failed =
                caught([] { RpmJournal::repair(CommandLine{"false"}, "yum reinstall"); });
            EXPECT_NE(failed.get_messages().find(unfinishedApp), std::string::npos)
                << failed.get_messages();

            clearLog();
            EXPECT_TRUE(RpmJournal::repair(reinstall, "yum reinstall"));
            EXPECT_NE(logText().find("left packages unfinished: yb-app\n"), std::string::npos)
                << logText();
            EXPECT_FALSE(fs::exists(RpmJournal::path));
        },
        yb::test::rpmMdSandbox());
}

}  // namespace
