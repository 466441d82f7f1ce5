// RPM transactions run by real librpm in a child process, against a private RPM
// database in the sandbox, with packages built here by rpmbuild.
#include "installers/rpm_transaction.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

#include "core/fork_guard.h"
#include "core/interrupt.h"
#include "core/messages.h"
#include "core/progress.h"
#include "installers_test_support.h"
#include "packages/rpm_package.h"
#include "rpm_builder.h"
#include "support/caught.h"
#include "sys/shell_quote.h"

namespace {

using yb::test::appRecipe;
using yb::test::caught;
using yb::test::installedRpms;
using yb::test::libRecipe;
using yb::test::rpmInstall;
using yb::test::RpmRecipe;
using yb::test::rpmSandbox;
using yb::test::RpmSet;
using NameSet = std::set<std::string>;

// yb-new obsoletes yb-old below 2.0 (the sixth field is `obsoletes`), so installing it replaces
// yb-old 1.0.
const RpmRecipe oldPkg{"yb-old", "1.0"};
const RpmRecipe newPkg{"yb-new", "2.0", "1", {}, {}, {"yb-old < 2.0"}};
// No recipe provides yb-missing, so rpm's dependency check always fails for this package.
const RpmRecipe broken{"yb-broken", "1.0", "1", {"yb-missing"}};
// Its %post, run inside the transaction's process, notes that process's
// session and waits at a FIFO until the test lets it through.
RpmRecipe heldInPost() {
    // The Lua pattern skips the pid, the parenthesised command name (%b()), the state, the parent
    // pid and the process group, and captures the session id. Opening the FIFO for reading blocks
    // until a writer opens it, and the read blocks until a line arrives.
    RpmRecipe held{"yb-slow", "1.0"};
    held.postLua =
        "local stat = io.open('/proc/self/stat'):read('*l')\n"
        "local session = stat:match('^%d+ %b() %S+ %d+ %d+ (%d+)')\n"
        "local out = io.open('/tmp/yb-post-session', 'w')\n"
        "out:write(session)\n"
        "out:close()\n"
        "io.open('/tmp/yb-post-gate'):read('*l')";
    return held;
}
const RpmRecipe slow = heldInPost();

class RpmTransactionTest : public yb::test::InstallerLogTest {
protected:
    static void SetUpTestSuite() {
        // The six recipes have distinct names, so a single rpmbuild run builds them all into one
        // directory, once for the whole suite.
        rpms = new RpmSet({oldPkg, newPkg, libRecipe, appRecipe, broken, slow});
    }
    static void TearDownTestSuite() { delete rpms; }

    // The version string joins version and release, for example "2.0-1" for yb-new. The file name
    // points at the package built in the suite's RpmSet.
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
            // yb-old is installed with plain rpm as the starting state that the transaction must
            // replace.
            rpmInstall({rpms->path(oldPkg)});
            auto replacement = package(newPkg);
            auto library = package(libRecipe);
            auto application = package(appRecipe);
            // yb-app is added before the yb-lib it requires. The expected result shows that the
            // order of the add() calls need not follow dependencies.
            runRpmTransactionInChild([&](RpmTransaction& t) {
                t.remove("yb-old");
                t.remove("yb-never-installed");  // selects nothing: no error
                t.add(*replacement);
                t.add(*application);
                t.add(*library);
            });
            EXPECT_EQ(installedRpms(), (NameSet{"yb-new-2.0-1", "yb-app-1.0-1", "yb-lib-1.0-1"}));
            const std::string log = logText();
            EXPECT_NE(log.find("Committing changes..."), std::string::npos) << log;
            // The package's full name appears in the log only through the transaction's progress
            // lines.
            EXPECT_NE(log.find("yb-new-2.0-1"), std::string::npos) << log;  // progress lines
            EXPECT_NE(log.find("Installation with rpm transaction OK\n"), std::string::npos);
        },
        rpmSandbox());
}

TEST_F(RpmTransactionTest, PackageSignedWithAnUnknownKeyIsAccepted) {
    YB_REQUIRE_SANDBOX();
    auto library = package(libRecipe);
    library->setFileName(rpms->signedCopy(libRecipe));
    // rpm -K checks against the set's build database, which knows no key, so the premise
    // "signatures not OK" is asserted first. "|| true" keeps rpm -K's non-zero exit from failing
    // commandOutput.
    ASSERT_NE(yb::test::commandOutput("rpm -K --dbpath " + shellQuote(rpms->dir() + "/db") + " " +
                                      shellQuote(library->getFileName()) + " 2>&1 || true")
                  .find("SIGNATURES NOT OK"),
              std::string::npos);
    YB_IN_SANDBOX(
        [&] {
            runRpmTransactionInChild([&](RpmTransaction& t) { t.add(*library); });
            EXPECT_EQ(installedRpms(), NameSet{"yb-lib-1.0-1"});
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
            // The four fields of the error are compared together in one vector, so a mismatch
            // shows all of them at once.
            EXPECT_EQ((std::vector{e.e_class, e.e_repeat, e.e_state, e.e_support}),
                      (std::vector{6, 1, 3, 3}));
            std::string log = logText();
            EXPECT_NE(log.find("yb-missing is needed by yb-broken-1.0-1"), std::string::npos)
                << log;
            EXPECT_NE(log.find("ERROR: " + Messages::getMessage("err_rpmtrans_check")),
                      std::string::npos)
                << log;
            // The check fails before anything is committed, so the commit line never appears.
            EXPECT_EQ(log.find("Committing changes..."), std::string::npos);

            auto missingFile = package(libRecipe);
            // A path that cannot be opened is reported by name in the log. Neither attempt leaves
            // any package installed.
            missingFile->setFileName("/nonexistent/yb-lib-1.0-1.noarch.rpm");
            caught(
                [&] { runRpmTransactionInChild([&](RpmTransaction& t) { t.add(*missingFile); }); });
            EXPECT_NE(logText().find("ERROR: Unable to install the package "
                                     "/nonexistent/yb-lib-1.0-1.noarch.rpm because opening "
                                     "package file failed."),
                      std::string::npos);
            EXPECT_EQ(installedRpms(), NameSet{});
        },
        rpmSandbox());
}

TEST_F(RpmTransactionTest, RemoverIsRefusedAsInstallElement) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            // A package of type 'd' that carries obsoletes is refused by add(); the message sends
            // the caller to remove().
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
            auto library = package(libRecipe);
            // Far more than a pipe holds, written before anything else happens.
            runRpmTransactionInChild([&](RpmTransaction& t) {
                // About 480,000 bytes go out before the add, and fflush pushes them past stdio's
                // buffer. A log that lost or reordered output would fail the search below.
                for (int i = 0; i < 20000; ++i) std::printf("line %05d of the child\n", i);
                std::fflush(stdout);
                t.add(*library);
            });
            const std::string log = logText();
            std::size_t at = 0;
            // Each search starts where the previous line was found, so the lines must be present
            // both whole and in order.
            for (int i = 0; i < 20000; ++i) {
                char line[40];
                std::snprintf(line, sizeof line, "line %05d of the child\n", i);
                at = log.find(line, at);
                ASSERT_NE(at, std::string::npos) << line;
            }
            EXPECT_EQ(installedRpms(), NameSet{"yb-lib-1.0-1"});
        },
        rpmSandbox());
}

TEST_F(RpmTransactionTest, ChildEndedBySignal) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            // SIGKILL cannot be caught, so the child always ends by that signal and never by its
            // own exit.
            error e = caught(
                [&] { runRpmTransactionInChild([](RpmTransaction&) { ::raise(SIGKILL); }); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("err_rpmtrans_sig") + "\n");
            EXPECT_EQ(e.e_class, 4);
        },
        rpmSandbox());
}

// A cancel while the transaction runs a package's script: the transaction is
// not signalled (nor reached by the terminal's Ctrl+C, in a session of its
// own) and installs the package whole; the cancel is raised afterwards.
TEST_F(RpmTransactionTest, CancelLetsTheTransactionFinishAndLeavesNoChild) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            // Clears any interrupt state left by earlier tests in this process.
            resetInterrupt();
            auto waits = package(slow);
            ASSERT_EQ(::mkfifo("/tmp/yb-post-gate", 0600), 0);
            std::thread user([] {
                int fd;
                {
                    // Waits, outside our code, through the fork of the transaction.
                    const ParkedThread parked;
                    // Opening the FIFO for writing blocks until the %post opens it for reading, so
                    // once open returns the script is inside %post.
                    fd = ::open("/tmp/yb-post-gate", O_WRONLY);  // the %post is there
                }
                requestInterrupt(SIGINT);
                // The gate stays shut until the cancel is acknowledged, so the cancel is seen
                // while the transaction is still running and not after it ends.
                while (InterruptState::state() != InterruptState::acknowledged)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ::write(fd, "go\n", 3);
                ::close(fd);
            });
            // The call returns normally despite the cancel; the package's script finishes and the
            // package is installed.
            runRpmTransactionInChild([&](RpmTransaction& t) { t.add(*waits); });
            user.join();
            EXPECT_EQ(installedRpms(), NameSet{"yb-slow-1.0-1"});
            EXPECT_NE(logText().find(Messages::getMessage("wait_package_manager_step")),
                      std::string::npos)
                << logText();
            long session = 0;
            std::ifstream("/tmp/yb-post-session") >> session;
            EXPECT_NE(session, 0);
            // A non-zero value shows the %post ran. A value different from the test's own session
            // shows that the transaction ran in a session of its own.
            EXPECT_NE(session, ::getsid(0));
            errno = 0;
            // With WNOHANG, -1 with ECHILD means no child process, finished or running, is left
            // over.
            EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
            EXPECT_EQ(errno, ECHILD);
            // The cancel that was held back is raised only now, as user_canceled.
            const error e = caught([] { Progress::checkInterrupt(); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("user_canceled") + "\n");
            resetInterrupt();
        },
        rpmSandbox());
}

// A cancel that comes before the transaction keeps it from starting.
TEST_F(RpmTransactionTest, PendingCancelKeepsTheTransactionFromStarting) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX(
        [&] {
            resetInterrupt();
            // The cancel is pending before runRpmTransactionInChild is called.
            requestInterrupt(0);
            auto one = package(libRecipe);
            const error e =
                caught([&] { runRpmTransactionInChild([&](RpmTransaction& t) { t.add(*one); }); });
            EXPECT_EQ(e.get_messages(), Messages::getMessage("user_canceled") + "\n");
            EXPECT_EQ(installedRpms(), NameSet{});
            // No transaction was there to meet the cancel.
            EXPECT_EQ(logText().find("the RPM transaction"), std::string::npos) << logText();
            resetInterrupt();
        },
        rpmSandbox());
}

}  // namespace
