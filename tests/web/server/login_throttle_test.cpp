// The sharing out of the web login's password checks, on a clock of the
// test's own: a few at once, one per address, and longer and longer waits for
// an address that keeps sending wrong passwords.
#include "web/server/login_throttle.h"

#include <gtest/gtest.h>

namespace yb::test {
namespace {

using namespace std::chrono_literals;
using Clock = LoginThrottle::Clock;

const Clock::time_point start{};

TEST(LoginThrottle, AFewChecksAtOnceAndOnePerAddress) {
    LoginThrottle throttle;
    EXPECT_EQ(throttle.admit("a", start), 0s);
    EXPECT_EQ(throttle.admit("a", start), 1s) << "one at a time per address";
    for (const char* address : {"b", "c", "d"}) EXPECT_EQ(throttle.admit(address, start), 0s);
    EXPECT_EQ(throttle.admit("e", start), 1s) << "four at once in all";
    throttle.finish("b", true, false, start);
    EXPECT_EQ(throttle.admit("e", start), 0s);
    EXPECT_EQ(throttle.admit("b", start), 1s) << "the place went to another address";
}

TEST(LoginThrottle, WrongPasswordsInARowMakeTheAddressWaitLongerAndLonger) {
    LoginThrottle throttle;
    Clock::time_point now = start;
    // The wait before each check, after the wrong passwords so far.
    const std::chrono::seconds waits[] = {0s, 0s, 0s, 1s, 2s, 4s, 8s, 16s, 32s, 60s, 60s};
    for (const auto wait : waits) {
        if (wait > 0s) {
            EXPECT_EQ(throttle.admit("a", now), wait);
            EXPECT_EQ(throttle.admit("a", now + wait - 500ms), 1s) << "rounded up";
            EXPECT_EQ(throttle.admit("b", now), 0s) << "another address does not wait";
            throttle.finish("b", true, false, now);
        }
        now += wait;
        ASSERT_EQ(throttle.admit("a", now), 0s);
        throttle.finish("a", false, true, now);
    }
    // The right password ends the waits; a check PAM could not make is no
    // wrong password.
    now += 60s;
    ASSERT_EQ(throttle.admit("a", now), 0s);
    throttle.finish("a", true, false, now);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(throttle.admit("a", now), 0s) << i;
        throttle.finish("a", false, i >= 2, now);
    }
    EXPECT_EQ(throttle.admit("a", now), 0s);
}

TEST(LoginThrottle, OldFailuresAreForgottenAndTheTableStaysSmall) {
    LoginThrottle::Limits limits;
    limits.freeFailures = 0;
    limits.addresses = 2;
    LoginThrottle throttle(limits);
    for (const char* address : {"a", "b"}) {
        ASSERT_EQ(throttle.admit(address, start), 0s);
        throttle.finish(address, false, true, start);
    }
    EXPECT_EQ(throttle.admit("a", start), 1s);
    // A third address takes the place of the one whose failure lies furthest back.
    ASSERT_EQ(throttle.admit("c", start + 1ms), 0s);
    throttle.finish("c", false, true, start + 1ms);
    EXPECT_EQ(throttle.admit("a", start + 2ms), 0s);
    throttle.finish("a", true, false, start + 2ms);
    EXPECT_EQ(throttle.admit("c", start + 2ms), 1s);
    // After a quarter of an hour a failure no longer counts.
    EXPECT_EQ(throttle.admit("c", start + 901s), 0s);
    throttle.finish("c", false, true, start + 901s);
    EXPECT_EQ(throttle.admit("c", start + 901s), 1s) << "counted from one again";
}

}  // namespace
}  // namespace yb::test
