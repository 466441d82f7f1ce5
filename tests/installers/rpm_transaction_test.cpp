// RPM transactions run by real librpm in a child process, against a private RPM
// database in the sandbox, with packages built here by rpmbuild.
#include "installers/rpm_transaction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/fork_guard.h"
#include "core/interrupt.h"
#include "core/messages.h"
#include "installers_test_support.h"
#include "packages/rpm_package.h"
#include "rpm_builder.h"
#include "support/caught.h"
#include "support/handshake.h"
#include "sys/shell_quote.h"

namespace {

using yb::test::caught;
using yb::test::installedRpms;
using yb::test::rpmInstall;
using yb::test::RpmRecipe;
using yb::test::rpmSandbox;
using yb::test::RpmSet;
using Names = std::set<std::string>;

const RpmRecipe oldPkg{"yb-old", "1.0"};
const RpmRecipe newPkg{"yb-new", "2.0", "1", {}, {}, {"yb-old < 2.0"}};
const RpmRecipe lib{"yb-lib", "1.0"};
const RpmRecipe app{"yb-app", "1.0", "1", {"yb-lib >= 1.0"}};
const RpmRecipe broken{"yb-broken", "1.0", "1", {"yb-missing"}};
// Its %pre tells that rpm runs it, then waits long enough for a cancel to arrive.
const std::string slowStarted = "/tmp/yb-slow-started";
const RpmRecipe slow{
    "yb-slow", "1.0", "1", {},
    {},        {},    {},  "io.open('" + slowStarted + "', 'w'):close()\nposix.sleep(60)"};

class RpmTransactionTest : public yb::test::InstallerLogTest {
protected:
    static void SetUpTestSuite() { rpms = new RpmSet({oldPkg, newPkg, lib, app, broken, slow}); }
    static void TearDownTestSuite() { delete rpms; }

    static std::unique_ptr<Package> package(const RpmRecipe& recipe) {
        auto p = std::make_unique<RPMPackage>(recipe.name, recipe.version + "-" + recipe.release);
        p->setFileName(rpms->path(recipe));
        return p;
    }

    static RpmSet* rpms;
};

RpmSet* RpmTransactionTest::rpms = nullptr;

TEST_F(RpmTransactionTest, ReplacesRemovedPackagesAndInstallsTheRest) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            rpmInstall({rpms->path(oldPkg)});
            auto replacement = package(newPkg);
            auto library = package(lib);
            auto application = package(app);
            runRpmTransactionInChild([&](RpmTransaction& t) {
                t.remove("yb-old");
                t.remove("yb-never-installed");  // selects nothing: no error
                t.add(*replacement);
                t.add(*application);
                t.add(*library);
            });
            EXPECT_EQ(installedRpms(), (Names{"yb-new-2.0-1", "yb-app-1.0-1", "yb-lib-1.0-1"}));
            const std::string log = logText();
            EXPECT_NE(log.find("Committing changes..."), std::string::npos) << log;
            EXPECT_NE(log.find("yb-new-2.0-1"), std::string::npos) << log;  // progress lines
            EXPECT_NE(log.find("Installation with rpm transaction OK\n"), std::string::npos);
        },
        rpmSandbox());
}

TEST_F(RpmTransactionTest, PackageSignedWithAnUnknownKeyIsAccepted) {
    YB_REQUIRE_SANDBOX();
    auto library = package(lib);
    library->setFileName(rpms->signedCopy(lib));
    ASSERT_NE(yb::test::commandOutput("rpm -K --dbpath " + shellQuote(rpms->dir() + "/db") + " " +
                                      shellQuote(library->getFileName()) + " 2>&1 || true")
                  .find("SIGNATURES NOT OK"),
              std::string::npos);
    YB_IN_SANDBOX(
        [&] {
            runRpmTransactionInChild([&](RpmTransaction& t) { t.add(*library); });
            EXPECT_EQ(installedRpms(), Names{"yb-lib-1.0-1"});
        },
        rpmSandbox());
}

TEST_F(RpmTransactionTest, FailureInsideTheChildIsReportedWithItsMessages) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            auto needsMissing = package(broken);
            error e = caught([&] {
                runRpmTransactionInChild([&](RpmTransaction& t) { t.add(*needsMissing); });
            });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_rpmtrans_failed") + "\n");
            EXPECT_EQ((std::vector{e.e_class, e.e_repeat, e.e_state, e.e_support}),
                      (std::vector{6, 1, 3, 3}));
            std::string log = logText();
            EXPECT_NE(log.find("yb-missing is needed by yb-broken-1.0-1"), std::string::npos)
                << log;
            EXPECT_NE(log.find("ERROR: " + Messages::getMessage("err_rpmtrans_check")),
                      std::string::npos)
                << log;
            EXPECT_EQ(log.find("Committing changes..."), std::string::npos);

            auto missingFile = package(lib);
            missingFile->setFileName("/nonexistent/yb-lib-1.0-1.noarch.rpm");
            caught(
                [&] { runRpmTransactionInChild([&](RpmTransaction& t) { t.add(*missingFile); }); });
            EXPECT_NE(logText().find("ERROR: Unable to install the package "
                                     "/nonexistent/yb-lib-1.0-1.noarch.rpm because opening "
                                     "package file failed."),
                      std::string::npos);
            EXPECT_EQ(installedRpms(), Names{});
        },
        rpmSandbox());
}

TEST_F(RpmTransactionTest, RemoverIsRefusedAsInstallElement) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            Package remover("dummy_obsoleter_yb-old", "0.0");
            remover.setType('d');
            remover.addObsoletes("yb-old");
            RpmTransaction transaction;
            error e = caught([&] { transaction.add(remover); });
            EXPECT_EQ(e.get_messages(),
                      "RpmTransaction::add(): pkg is dummyRemover, use 'remove()' method "
                      "instead.\n");
            EXPECT_EQ(e.e_class, 3);
        },
        rpmSandbox());
}

TEST_F(RpmTransactionTest, ChildOutputIsCopiedWhole) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            auto library = package(lib);
            // Far more than a pipe holds, written before anything else happens.
            runRpmTransactionInChild([&](RpmTransaction& t) {
                for (int i = 0; i < 20000; ++i) std::printf("line %05d of the child\n", i);
                std::fflush(stdout);
                t.add(*library);
            });
            const std::string log = logText();
            std::size_t at = 0;
            for (int i = 0; i < 20000; ++i) {
                char line[40];
                std::snprintf(line, sizeof line, "line %05d of the child\n", i);
                at = log.find(line, at);
                ASSERT_NE(at, std::string::npos) << line;
            }
            EXPECT_EQ(installedRpms(), Names{"yb-lib-1.0-1"});
        },
        rpmSandbox());
}

TEST_F(RpmTransactionTest, ChildEndedBySignal) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            error e = caught(
                [&] { runRpmTransactionInChild([](RpmTransaction&) { ::raise(SIGKILL); }); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_rpmtrans_sig") + "\n");
            EXPECT_EQ(e.e_class, 4);
        },
        rpmSandbox());
}

TEST_F(RpmTransactionTest, CancelStopsTheTransactionAndLeavesNoChild) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            resetInterrupt();
            auto waits = package(slow);
            // The user's cancel once rpm runs the scriptlet. Until then the
            // canceller only looks for a file, parked, so that the
            // transaction's child may be forked meanwhile.
            std::thread canceller([] {
                bool started = false;
                {
                    const ParkedThread waiting;
                    started = yb::test::eventually(
                        [] { return std::filesystem::exists(slowStarted); }, 60);
                }
                if (started) requestInterrupt(SIGINT);
            });
            const auto start = std::chrono::steady_clock::now();
            error e = caught(
                [&] { runRpmTransactionInChild([&](RpmTransaction& t) { t.add(*waits); }); });
            canceller.join();
            EXPECT_EQ(e.get_messages(), Messages::getMessage("user_canceled") + "\n");
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
            errno = 0;
            EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
            EXPECT_EQ(errno, ECHILD);
            EXPECT_EQ(installedRpms(), Names{});
            resetInterrupt();
        },
        rpmSandbox());
}

}  // namespace
