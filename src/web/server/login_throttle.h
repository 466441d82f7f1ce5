// How the web login shares out its password checks. A check through PAM may
// take seconds (a wrong password waits out PAM's failure delay) and holds a
// worker of the server meanwhile, so only a few run at once, one at a time
// per client address, and an address that keeps sending wrong passwords
// waits longer and longer before its next check. A login that may not be
// checked now is not held anywhere: it is answered at once with how long to
// wait.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        int atOnce = 4;                        // checks running at once, all addresses
        int freeFailures = 2;                  // wrong passwords in a row without a wait
        std::chrono::seconds firstWait{1};     // after the next one; doubles with each
        std::chrono::seconds longestWait{60};  //
        std::chrono::seconds remembered{900};  // a failure counts for this long
        std::size_t addresses = 4096;          // addresses remembered at most
    };

    LoginThrottle() : LoginThrottle(Limits{}) {}
    explicit LoginThrottle(const Limits& limits) : limits(limits) {}

    // Lets a check for `address` begin at `now`: 0 when it may, else how
    // long to wait (at least a second) before asking again.
    std::chrono::seconds admit(const std::string& address, Clock::time_point now);
    // The end of a check that admit let begin; `wrongPassword` when PAM
    // refused the password (a check that could not be made is no failure).
    void finish(const std::string& address, bool accepted, bool wrongPassword,
                Clock::time_point now);

    // The throttle of the web server's login page.
    static LoginThrottle& ofLoginPage();

private:
    struct Record {
        int failures = 0;
        Clock::time_point lastFailure{};
        bool checking = false;
    };
    std::chrono::seconds waitAfter(int failures) const;
    void forgetOld(Clock::time_point now);

    Limits limits;
    std::mutex mutex;
    std::map<std::string, Record> records;
    int running = 0;
};
