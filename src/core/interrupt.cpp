// State and signal live in one lock-free atomic word, so a signal handler can
// store both at once and every transition is one compare-and-set.
#include "core/interrupt.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

namespace {

// (signal << 2) | state
std::atomic<int> word{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Written to by every request, so that a wait for input wakes whichever
// thread the signal reached; made by the first wait.
std::atomic<int> wakeRead{-1};
std::atomic<int> wakeWrite{-1};

int stateOf(int value) { return value & 3; }
int pack(int signal, int state) { return (signal << 2) | state; }

// Moves from any of `from` to `to`, keeping the signal.
bool transition(std::initializer_list<int> from, int to) {
    int current = word.load();
    for (;;) {
        bool allowed = false;
        for (int state : from) allowed = allowed || stateOf(current) == state;
        if (!allowed) return false;
        if (word.compare_exchange_weak(current, pack(current >> 2, to))) return true;
    }
}

}  // namespace

namespace InterruptState {

State state() { return static_cast<State>(stateOf(word.load())); }
int signal() { return word.load() >> 2; }
bool raise() { return transition({requested, acknowledged}, raised); }

}  // namespace InterruptState

void requestInterrupt(int signal) {
    int expected = InterruptState::idle;
    if (!word.compare_exchange_strong(expected, pack(signal, InterruptState::requested))) return;
    const int wake = wakeWrite.load();
    if (wake >= 0) {
        const int saved = errno;
        (void)!::write(wake, "!", 1);
        errno = saved;
    }
}

InputWait waitForInput(int fd, int timeoutMs) {
    if (wakeRead.load() < 0) {
        static const bool made = [] {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
            wakeRead.store(ends[0]);
            wakeWrite.store(ends[1]);
            return true;
        }();
        (void)made;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Looked at after the wake-up pipe exists: a request made from here on
        // leaves a byte in it.
        if (InterruptState::state() == InterruptState::requested) return InputWait::interrupt;
        int left = -1;
        if (timeoutMs >= 0) {
            const auto remaining =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (remaining <= 0) return InputWait::timedOut;
            left = static_cast<int>(remaining);
        }
        pollfd watched[2] = {{fd, POLLIN, 0}, {wakeRead.load(), POLLIN, 0}};
        const int count = watched[1].fd >= 0 ? 2 : 1;
        const int ready = ::poll(watched, count, left);
        if (ready < 0 && errno != EINTR) return InputWait::failed;
        if (InterruptState::state() == InterruptState::requested) return InputWait::interrupt;
        if (ready > 0 && watched[0].revents != 0) return InputWait::ready;
        if (ready > 0 && count == 2 && watched[1].revents != 0) {
            // Bytes of requests since handled are dropped here; the state
            // says whether one is still waiting.
            char drained[64];
            while (::read(watched[1].fd, drained, sizeof drained) > 0) {
            }
        }
    }
}

bool acknowledgeInterrupt() {
    return transition({InterruptState::requested}, InterruptState::acknowledged);
}

bool isInterrupted() { return InterruptState::state() == InterruptState::raised; }

void resetInterrupt() { word.store(0); }

void clearRaisedInterrupt() {
    int current = word.load();
    while (stateOf(current) == InterruptState::raised && !word.compare_exchange_weak(current, 0)) {
    }
}
