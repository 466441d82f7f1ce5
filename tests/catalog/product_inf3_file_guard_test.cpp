// The guard that announces a build description changed on the server while a
// failed run was using it.
#include "catalog/product_inf3_file_guard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "catalog_test_support.h"
#include "core/interrupt.h"
#include "core/messages.h"
#include "support/caught.h"

namespace {

using yb::test::caught;
using yb::test::LogCapture;
using yb::test::ScratchDir;

// Tests ProductInf3FileGuard, which fetches a build description through a FileFetcher and takes a
// sum of it, then, if a run fails while the guard lives, fetches it again and compares. A changed
// sum sets the static newBuildAvailable and logs the new_build_avail message once. The fixture
// writes the description into a scratch directory that the fetcher uses as its source, and each
// test edits, removes or replaces that file while the guard lives. The check happens either as the
// guard is destroyed during exception unwinding or through an explicit checkAfterFailure, which
// stops any later check; a cancelled run, or a file that can't be fetched or read, ends as no
// change.
class Guard : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static and outlives each test, so it is cleared before every one.
        ProductInf3FileGuard::newBuildAvailable = false;
        dir.write("tavik/b.inf3", "<build/>");
    }
    void TearDown() override { resetInterrupt(); }

    // Runs `during` while a guard on tavik/b.inf3 lives, then fails when `fail`.
    void useGuard(const std::function<void()>& during, bool fail) {
        try {
            // The fetched copy is the very file in the scratch directory, so edits to it are what
            // the second fetch sees.
            ProductInf3FileGuard guard(fetcher, "tavik/b.inf3");
            EXPECT_EQ(guard.local_path, dir.path("tavik/b.inf3"));
            during();
            // Throwing inside the try destroys the guard during unwinding, which is when the
            // failure check runs.
            if (fail) throw std::runtime_error("the installation failed");
        } catch (const std::runtime_error&) {
        }
    }
    // New content gives a different sum from the text written in SetUp.
    void changeDescription() { dir.write("tavik/b.inf3", "<build version=\"2\"/>"); }

    ScratchDir dir;
    FileFetcher fetcher{SourceUrl(dir.path()), "/nonexistent/"};
};

TEST_F(Guard, AChangedDescriptionIsAnnouncedWhenTheRunFails) {
    LogCapture log;
    useGuard([&] { changeDescription(); }, true);
    EXPECT_TRUE(ProductInf3FileGuard::newBuildAvailable);
    const std::string text = log.text();
    const std::string line = Messages::getMessage("new_build_avail") + "\n";
    ASSERT_NE(text.find(line), std::string::npos);
    // The first and last positions agree only when the message appears exactly once.
    EXPECT_EQ(text.find(line), text.rfind(line)) << "once";
}

TEST_F(Guard, AnOwnerThatCatchesTheFailureItselfHasItCheckedOnce) {
    LogCapture log;
    try {
        ProductInf3FileGuard guard(fetcher, "tavik/b.inf3");
        try {
            changeDescription();
            throw std::runtime_error("the installation failed");
        } catch (const std::runtime_error&) {
            // Caught while the guard lives on: nothing unwinds it.
            EXPECT_FALSE(ProductInf3FileGuard::newBuildAvailable);
            // The owner runs the check itself while the guard still lives, since no unwinding has
            // reached it yet.
            guard.checkAfterFailure();
            EXPECT_TRUE(ProductInf3FileGuard::newBuildAvailable);
        }
        // This unwinding destroys the guard after its explicit check, and it must not report the
        // change a second time.
        throw std::runtime_error("the failure goes on");
    } catch (const std::runtime_error&) {
    }
    const std::string text = log.text();
    const std::string line = Messages::getMessage("new_build_avail") + "\n";
    ASSERT_NE(text.find(line), std::string::npos);
    EXPECT_EQ(text.find(line), text.rfind(line)) << "once, not again when unwound";
}

TEST_F(Guard, NothingWithoutAFailureOrAChange) {
    LogCapture log;
    // A change with no failure is never checked, and a failure with no change finds equal sums.
    useGuard([&] { changeDescription(); }, false);
    useGuard([] {}, true);
    EXPECT_FALSE(ProductInf3FileGuard::newBuildAvailable);
    EXPECT_EQ(log.text().find(Messages::getMessage("new_build_avail")), std::string::npos);
}

TEST_F(Guard, ACancelledRunIsNotChecked) {
    // These three calls put the process into the cancelled state, so the guard skips its check
    // although the description changed; TearDown clears that state.
    requestInterrupt(SIGINT);
    acknowledgeInterrupt();
    InterruptState::raise();
    useGuard([&] { changeDescription(); }, true);
    EXPECT_FALSE(ProductInf3FileGuard::newBuildAvailable);
}

TEST_F(Guard, AFailingSecondFetchDoesNotEscapeTheUnwinding) {
    LogCapture log;
    // With the file gone the second fetch fails during unwinding; the error is logged rather than
    // thrown, since a throw from a destructor while unwinding would end the program.
    useGuard([&] { std::filesystem::remove(dir.path("tavik/b.inf3")); }, true);
    EXPECT_FALSE(ProductInf3FileGuard::newBuildAvailable);
    EXPECT_NE(log.text().find("Cannot check tavik/b.inf3 for a new build: " +
                              formatMessage("err_misfile", dir.path("tavik/b.inf3"))),
              std::string::npos)
        << log.text();
}

TEST_F(Guard, AMissingDescriptionFailsTheConstruction) {
    // Construction fetches at once, so a missing description throws before any guard exists.
    error e = caught([&] { ProductInf3FileGuard(fetcher, "tavik/none.inf3"); });
    EXPECT_EQ(e.get_messages(), formatMessage("err_misfile", dir.path("tavik/none.inf3")) + "\n");
}

// A description that opens but cannot be read (here the process's own memory
// file, whose first page is unmapped) has no sum.
void makeUnreadable(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/proc/self/mem", path);
}

TEST_F(Guard, AnUnreadableFirstCopyFailsTheConstruction) {
    makeUnreadable(dir.path("tavik/b.inf3"));
    error e = caught([&] { ProductInf3FileGuard(fetcher, "tavik/b.inf3"); });
    // The sum of the first copy can't be taken, so construction fails with err_md5_pre rather than
    // going on without a sum.
    EXPECT_EQ(e.get_messages(), formatMessage("err_md5_pre", dir.path("tavik/b.inf3")) + "\n");
    EXPECT_EQ(e.e_class, 4);
}

TEST_F(Guard, AnUnreadableSecondCopyIsReportedAsNoChange) {
    LogCapture log;
    // When the second copy has no sum, the guard logs err_chk_md5 with the path and reports no new
    // build.
    useGuard([&] { makeUnreadable(dir.path("tavik/b.inf3")); }, true);
    EXPECT_FALSE(ProductInf3FileGuard::newBuildAvailable);
    EXPECT_NE(
        log.text().find(Messages::getMessage("err_chk_md5") + dir.path("tavik/b.inf3") + "\n"),
        std::string::npos)
        << log.text();
}

}  // namespace
