// State and signal live in one lock-free atomic word, so a signal handler can
// store both at once and every transition is one compare-and-set.
#include "core/interrupt.h"

#include <atomic>

namespace {

// (signal << 2) | state
std::atomic<int> word{0};
static_assert(std::atomic<int>::is_always_lock_free);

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
    word.compare_exchange_strong(expected, pack(signal, InterruptState::requested));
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
