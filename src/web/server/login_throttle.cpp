/*
 * Rations password checks per client address under one mutex. admit, called before a check, marks
 * the address's record checking and counts it in running; finish, called after with the same
 * address, undoes both and then counts a wrong password or drops the record. waitAfter turns the
 * failure count into a doubling wait, and forgetOld bounds the map before a new address is added.
 */
#include "web/server/login_throttle.h"

#include <algorithm>
#include <cstdint>

std::chrono::seconds LoginThrottle::waitAfter(int failures) const {
    if (failures <= limits.freeFailures) return std::chrono::seconds(0);
    // With the default limits (2 free failures, 1 s first wait, 60 s longest), 3 failures wait 1
    // s, 4 wait 2 s and 5 wait 4 s; from 9 failures (64 s) the cap of 60 s holds. Capping the
    // shift at 30 keeps it within range.
    const int doublings = std::min(failures - limits.freeFailures - 1, 30);
    const std::chrono::seconds wait = limits.firstWait * (std::int64_t{1} << doublings);
    return std::min(wait, limits.longestWait);
}

void LoginThrottle::forgetOld(Clock::time_point now) {
    std::erase_if(records, [&](const auto& entry) {
        // A record with a check running is never dropped, so finish can still clear its flag.
        return !entry.second.checking && now - entry.second.lastFailure > limits.remembered;
    });
    if (records.size() < limits.addresses) return;
    // Full: the address whose last failure lies furthest back makes room.
    auto oldest = records.end();
    for (auto it = records.begin(); it != records.end(); ++it)
        if (!it->second.checking &&
            (oldest == records.end() || it->second.lastFailure < oldest->second.lastFailure))
            oldest = it;
    if (oldest != records.end()) records.erase(oldest);
}

std::chrono::seconds LoginThrottle::admit(const std::string& address, Clock::time_point now) {
    constexpr std::chrono::seconds soon(1);
    std::lock_guard lock(mutex);
    auto record = records.find(address);
    if (record != records.end()) {
        if (record->second.checking) return soon;
        // A failure older than `remembered` no longer counts: the count restarts, though the
        // record stays.
        if (now - record->second.lastFailure > limits.remembered) record->second.failures = 0;
        const auto ready = record->second.lastFailure + waitAfter(record->second.failures);
        if (now < ready)
            return std::max(soon, std::chrono::ceil<std::chrono::seconds>(ready - now));
    }
    if (running >= limits.atOnce) return soon;
    if (record == records.end()) {
        forgetOld(now);
        record = records.emplace(address, Record{}).first;
    }
    record->second.checking = true;
    ++running;
    return std::chrono::seconds(0);
}

void LoginThrottle::finish(const std::string& address, bool accepted, bool wrongPassword,
                           Clock::time_point now) {
    std::lock_guard lock(mutex);
    --running;
    const auto record = records.find(address);
    if (record == records.end()) return;
    record->second.checking = false;
    if (!accepted && wrongPassword) {
        ++record->second.failures;
        record->second.lastFailure = now;
    } else if (accepted || record->second.failures == 0) {
        records.erase(record);
    }
}

LoginThrottle& LoginThrottle::ofLoginPage() {
    static auto* throttle = new LoginThrottle;  // used until the process ends
    return *throttle;
}
