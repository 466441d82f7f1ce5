// The status record in shared memory (read by a second process), its
// containment of failures, and the interrupt state.
#include "core/progress.h"

#include <sys/shm.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/child_process.h"
#include "core/error.h"
#include "core/interrupt.h"
#include "core/log_fixture.h"
#include "core/messages.h"
#include "support/sandbox.h"

namespace {

// The exact text logged each time the segment under the key cannot be used; the foreign-segment
// test expects it twice over.
const std::string kNoShm =
    "Error: Can't create/access to shm segment: Operation not permitted\n"
    "Remove status reporter feature will unavailable.\n";

// Opens a fresh ProgressSegment, as a separate reader would, and returns the record by value, so
// the result keeps the fields as they were at the call.
StatusRecord snapshot() {
    ProgressSegment segment;
    return segment.record();
}

// Derives from LogFixture so the tests can compare what Log::mail_buffer and Log::early_buffer
// collected.
class ProgressTest : public LogFixture {};

TEST_F(ProgressTest, StagesAndSteps) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        Progress progress;
        // stage(3, 10) announces ten steps, but twelve follow and the record shows step_count 12,
        // so the count grows with the steps once they pass the announced number.
        progress.stage(3, 10);
        for (int i = 0; i < 12; ++i) progress.step("id" + std::to_string(i), "title");
        StatusRecord r = snapshot();
        EXPECT_EQ(r.stage, 3u);
        EXPECT_EQ(r.stage_count, 4u);
        EXPECT_STREQ(r.stage_id, "download");
        EXPECT_EQ(r.stage_title, Messages::getMessage("progress_stage_download"));
        EXPECT_EQ(r.step, 12u);
        EXPECT_EQ(r.step_count, 12u);
        EXPECT_STREQ(r.step_id, "id11");

        // Stage 5 has no table entry: stage_id keeps "download", while the step fields still start
        // over at 0 and an empty id.
        progress.stage(5, 0);
        r = snapshot();
        EXPECT_EQ(r.stage, 5u);
        EXPECT_STREQ(r.stage_id, "download") << "no table entry: the old texts stay";
        EXPECT_EQ(r.step, 0u);
        EXPECT_STREQ(r.step_id, "");

        // A 100-character id keeps 79 characters and a 10000-character error keeps 8095; fail()
        // sets finished and failed together.
        progress.step(std::string(100, 'i'), "t");
        progress.fail(std::string(10000, 'e'));
        r = snapshot();
        EXPECT_EQ(std::string(r.step_id), std::string(79, 'i'));
        EXPECT_EQ(std::string(r.error_text), std::string(8095, 'e'));
        EXPECT_EQ(r.finished, 1);
        EXPECT_EQ(r.failed, 1);

        // stage(0, 0) starts a new run: finished and failed drop to 0 and the id becomes "init",
        // yet error_text is left as fail() wrote it.
        progress.stage(0, 0);
        r = snapshot();
        EXPECT_EQ(r.finished, 0);
        EXPECT_EQ(r.failed, 0);
        EXPECT_STREQ(r.stage_id, "init");
        EXPECT_EQ(std::string(r.error_text).size(), 8095u) << "the old error text stays";

        // finish() sets finished alone, so a reader can tell success (1, 0) from failure (1, 1).
        progress.finish();
        EXPECT_EQ(snapshot().finished, 1);
        EXPECT_EQ(snapshot().failed, 0);
    });
}

TEST_F(ProgressTest, AnotherProcessReadsTheRecord) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        Progress progress;
        progress.stage(4, 2);
        // The free function writes the same record as the Progress object, and the title also goes
        // to Log::mail_buffer with a newline.
        reportProgressStep("pkg", "Installing tavik-core");
        progress.setCookie("c00kie");
        // The child attaches on its own and exits 0 only if every checked field matches, so
        // finish() returning 0 proves the data crossed processes.
        ChildProcess reader([] {
            ProgressSegment segment;
            const StatusRecord& r = segment.record();
            const bool same = segment.isAttached() && r.stage == 4 && r.step == 1 &&
                              std::string(r.stage_id) == "inst" &&
                              std::string(r.step_title) == "Installing tavik-core" &&
                              std::string(r.cookie) == "c00kie";
            return same ? 0 : 1;
        });
        EXPECT_EQ(reader.finish(), 0);
        EXPECT_EQ(Log::mail_buffer.str(), "Installing tavik-core\n");

        // Size 0 and no flags only look up an existing segment, so a negative id would mean the
        // record never left this process.
        const int id = ::shmget(ProgressSegment::key, 0, 0);
        ASSERT_GE(id, 0);
        struct shmid_ds info {};
        ASSERT_EQ(::shmctl(id, IPC_STAT, &info), 0);
        EXPECT_EQ(info.shm_segsz, 20564u);
        EXPECT_EQ(info.shm_perm.mode & 0777, 0600u) << "no other user may forge or read it";
    });
}

TEST_F(ProgressTest, WideOpenSegmentOfOursIsNarrowed) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // The segment exists before any Progress with mode 0666 and our own uid; the first step()
        // must narrow it to 0600.
        const int id = ::shmget(ProgressSegment::key, ProgressSegment::size, IPC_CREAT | 0666);
        ASSERT_GE(id, 0);
        Progress().step("a", "b");
        struct shmid_ds info {};
        ASSERT_EQ(::shmctl(id, IPC_STAT, &info), 0);
        EXPECT_EQ(info.shm_perm.mode & 0777, 0600u);
    });
}

// A segment planted under the key by another user is not used: the installer
// goes on with its own record, which nobody else sees.
TEST_F(ProgressTest, ForeignSegmentFallsBackToTheLocalRecord) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        const int id = ::shmget(ProgressSegment::key, ProgressSegment::size, IPC_CREAT | 0666);
        ASSERT_GE(id, 0);
        struct shmid_ds info {};
        ASSERT_EQ(::shmctl(id, IPC_STAT, &info), 0);
        // Giving the segment to uid 65534 makes it foreign, so Progress must not write into it.
        info.shm_perm.uid = 65534;
        ASSERT_EQ(::shmctl(id, IPC_SET, &info), 0);

        Progress progress;
        progress.stage(1, 10);
        progress.step("s", "local");
        EXPECT_EQ(Log::mail_buffer.str(), kNoShm + kNoShm);
        // The snapshot still sees "local", so every ProgressSegment in this process falls back to
        // the same private record.
        const StatusRecord r = snapshot();
        EXPECT_STREQ(r.step_title, "local");

        // Attached read-only to show the planted segment kept its zeroed step and empty title.
        auto* planted = static_cast<StatusRecord*>(::shmat(id, nullptr, SHM_RDONLY));
        ASSERT_NE(planted, reinterpret_cast<void*>(-1));
        EXPECT_EQ(planted->step, 0u);
        EXPECT_STREQ(planted->step_title, "");
        ::shmdt(planted);
    });
}

TEST_F(ProgressTest, FailuresAreContained) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        Log::file_level = 2;
        // A symlink at the lock path makes each call below fail inside; stage, step, finish and
        // fail only log the failure, while setCookie lets the error through.
        std::filesystem::create_symlink("/tmp/elsewhere", Lock::path);
        Progress progress;
        progress.stage(1, 1);
        progress.step("a", "b");
        progress.finish();
        progress.fail("x");
        EXPECT_EQ(Log::early_buffer.str(),
                  "Progress::stage() was interrupted by exception\n"
                  "Progress::step() was interrupted by exception\n"
                  "Progress::finish() was interrupted by exception\n"
                  "Progress::fail() was interrupted by exception\n");
        EXPECT_THROW(progress.setCookie("c"), error);
    });
}

TEST_F(ProgressTest, MarkedSegmentGoesWithTheLastDetach) {
    YB_REQUIRE_SANDBOX();
    YB_IN_SANDBOX([] {
        // The temporary Progress is gone at the end of the statement, so the block's segment is
        // the last attachment when it detaches.
        Progress().step("a", "b");
        {
            ProgressSegment segment;
            segment.markForRemoval();
        }
        // markForRemoval() takes effect at the last detach: the lookup by key now fails.
        EXPECT_LT(::shmget(ProgressSegment::key, 0, 0), 0);
        EXPECT_EQ(snapshot().step, 0u) << "the next access makes a new, empty segment";
    });
}

// The interrupt state is global, so it is reset before and after each test to keep one test's
// request from reaching the next.
class Interrupt : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        resetInterrupt();
    }
    void TearDown() override {
        resetInterrupt();
        LogFixture::TearDown();
    }
};

TEST_F(Interrupt, FirstRequestWinsAndIsRaisedOnce) {
    Progress::checkInterrupt();  // idle: nothing
    // The second request finds one pending and is dropped: signal() stays 2.
    requestInterrupt(2);
    requestInterrupt(1);
    EXPECT_EQ(InterruptState::signal(), 2);
    // Only the first acknowledge reports the request; isInterrupted() stays false until
    // checkInterrupt() raises it.
    EXPECT_TRUE(acknowledgeInterrupt());
    EXPECT_FALSE(acknowledgeInterrupt());
    EXPECT_FALSE(isInterrupted());
    try {
        // Raising throws the user_canceled error with class 2, repeat 2, state 2, support 1, and
        // logs the signal number.
        Progress::checkInterrupt();
        ADD_FAILURE() << "not raised";
    } catch (const error& e) {
        EXPECT_EQ(e.get_messages(), Messages::getMessage("user_canceled") + "\n");
        EXPECT_EQ(e.get_report(), e.get_messages());
        EXPECT_EQ(e.e_class, 2);
        EXPECT_EQ(e.e_repeat, 2);
        EXPECT_EQ(e.e_state, 2);
        EXPECT_EQ(e.e_support, 1);
    }
    EXPECT_EQ(Log::early_buffer.str(),
              "\n" + Messages::getMessage("Yarrowby") +
                  " process has received termination signal and stopped working (signal number "
                  "2).\n");
    // Once raised, a second check throws nothing, and further requests leave the raised state as
    // it is.
    Progress::checkInterrupt();
    EXPECT_TRUE(isInterrupted());
    requestInterrupt(15);
    EXPECT_TRUE(isInterrupted());
    resetInterrupt();
    EXPECT_FALSE(isInterrupted());
    EXPECT_EQ(InterruptState::state(), InterruptState::idle);
}

// A front end that reported the cancel and goes on clears a raised one, so the
// next Ctrl+C cancels again; a request not yet raised is not lost by it.
TEST_F(Interrupt, ClearingARaisedCancelLetsTheNextRequestThroughButKeepsAPendingOne) {
    // Clearing only undoes a raised cancel: requested and acknowledged states survive it, so a
    // pending cancel is still thrown.
    requestInterrupt(2);
    clearRaisedInterrupt();
    EXPECT_EQ(InterruptState::state(), InterruptState::requested);
    EXPECT_TRUE(acknowledgeInterrupt());
    clearRaisedInterrupt();
    EXPECT_EQ(InterruptState::state(), InterruptState::acknowledged);
    EXPECT_THROW(Progress::checkInterrupt(), error);
    requestInterrupt(2);
    EXPECT_FALSE(acknowledgeInterrupt()) << "a raised cancel swallows further requests";
    clearRaisedInterrupt();
    // After the clear the state is idle, so the next request is raised anew.
    EXPECT_EQ(InterruptState::state(), InterruptState::idle);
    requestInterrupt(2);
    EXPECT_THROW(Progress::checkInterrupt(), error);
}

TEST_F(Interrupt, WebCancelHasNoSignalNumber) {
    // Signal 0 marks a cancel that came from no signal; the logged line then has no signal number.
    requestInterrupt(0);
    EXPECT_THROW(Progress::checkInterrupt(), error);
    EXPECT_EQ(Log::early_buffer.str(),
              "\n" + Messages::getMessage("Yarrowby") +
                  " process has received termination signal and stopped working.\n");
}

TEST_F(Interrupt, SignalHandlerRequests) {
    struct sigaction action {
    }, old{};
    // The handler only calls requestInterrupt, the same path a real signal takes.
    action.sa_handler = [](int signal) { requestInterrupt(signal); };
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &old), 0);
    ::raise(SIGUSR1);
    ::sigaction(SIGUSR1, &old, nullptr);
    EXPECT_EQ(InterruptState::state(), InterruptState::requested);
    EXPECT_EQ(InterruptState::signal(), SIGUSR1);
    EXPECT_THROW(Progress::checkInterrupt(), error);
}

TEST_F(Interrupt, ExactlyOneThreadLearnsOfARequest) {
    // Two hundred rounds give the two racing threads many chances to both see the request if
    // acknowledging were not atomic.
    for (int round = 0; round < 200; ++round) {
        resetInterrupt();
        requestInterrupt(2);
        std::atomic<int> learned{0};
        // learned is atomic so the two threads' additions cannot be lost.
        auto runner = [&] { learned += acknowledgeInterrupt() ? 1 : 0; };
        std::thread a(runner), b(runner);
        a.join();
        b.join();
        ASSERT_EQ(learned, 1);
    }
}

}  // namespace
