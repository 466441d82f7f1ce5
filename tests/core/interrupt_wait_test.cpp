// Waiting for input ends for the input, for a cancel requested at any moment
// from any thread, or at its limit.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "core/interrupt.h"
#include "support/handshake.h"

namespace {

struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
};

TEST(WaitForInput, EndsForInputForACancelAskedEvenBeforeAndAtItsLimit) {
    resetInterrupt();
    Pipe silent;
    EXPECT_EQ(waitForInput(silent.ends[0], 20), InputWait::timedOut);
    // A cancel asked before the wait began ends it at once, with no limit.
    requestInterrupt(SIGINT);
    EXPECT_EQ(waitForInput(silent.ends[0], -1), InputWait::interrupt);
    resetInterrupt();
    // Its wake-up is not taken for a later one.
    EXPECT_EQ(waitForInput(silent.ends[0], 20), InputWait::timedOut);
    ASSERT_EQ(::write(silent.ends[1], "x", 1), 1);
    EXPECT_EQ(waitForInput(silent.ends[0], -1), InputWait::ready);
    // A hung-up writer is for the read to find.
    Pipe closed;
    ::close(closed.ends[1]);
    closed.ends[1] = -1;
    EXPECT_EQ(waitForInput(closed.ends[0], -1), InputWait::ready);
}

void onTestSignal(int signal) { requestInterrupt(signal); }

// The waiting thread holds the signal, so it can only be caught by another
// one: the wait must end all the same, where a wait that only broke off for
// a signal of its own would sleep until its limit.
TEST(WaitForInput, ASignalCaughtByAnotherThreadEndsTheWait) {
    resetInterrupt();
    struct sigaction action {};
    action.sa_handler = onTestSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGUSR2, &action, &previous), 0);
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGUSR2);
    sigset_t savedMask;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &held, &savedMask), 0);
    const pid_t waiter = static_cast<pid_t>(::syscall(SYS_gettid));
    Pipe silent;
    std::thread catcher([waiter] {
        sigset_t mine;
        sigemptyset(&mine);
        sigaddset(&mine, SIGUSR2);
        ::pthread_sigmask(SIG_UNBLOCK, &mine, nullptr);
        yb::test::eventually(
            [waiter] { return yb::test::sleepsIn(waiter, yb::test::waitingCalls()); });
        ::pthread_kill(::pthread_self(), SIGUSR2);
    });
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForInput(silent.ends[0], 120000), InputWait::interrupt);
    // Ended by the signal, not by the limit that only keeps a fault from hanging.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(110));
    catcher.join();
    EXPECT_EQ(InterruptState::signal(), SIGUSR2);
    ::pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
    ::sigaction(SIGUSR2, &previous, nullptr);
    resetInterrupt();
}

}  // namespace
